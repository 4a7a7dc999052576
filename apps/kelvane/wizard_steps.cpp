// Kelvane's introduction wizard: thirteen steps (language identifiers 150
// to 162), each with the page it talks about and its built-in English text.
#include "wizard_steps.h"

#include <utility>

#include "kelvane_pages.h"

namespace kelvane {

// The steps are built anew on each call from two static tables that run in parallel: the i-th text
// belongs with the i-th page. The result keeps the order in which the steps appear here.
std::vector<ludrix::ui::WizardStep> KelvaneWizardSteps() {
  // Each pair holds a step's language identifier and its built-in English text. The identifiers
  // run from 150 to 162 without gaps, one per step, in step order. Adding or removing a step here
  // also needs a matching entry in pages, because the loop below pairs the two tables by position
  // and reads pages with the same index.
  static const std::pair<int, const char*> builtin[] = {
      {150,
       "Welcome to Kelvane!\n\nThis wizard will show you how to create a simple automaton and will "
       "explain the interface of the editor on the way.\n\nUse the button at the right to go one step further."},
      {151,
       "First we need to set the type of the automaton we are going to create.\n\nClick on >>Set project type to...<< "
       "and check NEA in the upcoming menu.\n\nNote: You can also convert existing automata to other types at this "
       "place.\n\nUse the button at the right to go one step further."},
      {152,
       "Now we can create an alphabet for our automaton.\n\nYou can either create one by clicking the >>Add Alphabet "
       "Item<< button or by using one of the predefined alphabets.\n\nFor this example we can use the >>Predefined "
       "Alphabet<< button and select a,b,c.\n\nUse the button at the right to go one step further."},
      {153,
       "On this page you can create states, transitions and labels.\n\nClick now on >>Add State<< and you will get a "
       "gray box.\n\nCreate another state the same way.\n\nUse the button at the right to go one step further."},
      {154,
       "Click once on the first state panel to select it.\n\nClick now on >>Add Transition<< to create a connection "
       "between two states.\n\nSet the transition target >>Target:<< to Z2.\n\nUse the button at the right to go one "
       "step further."},
      {155,
       "Add a label to the new transition with the >>Add Label<< button on the left.\n\nYou can now select on of the "
       "alphabet items in the value box.\n\nCreate another label at the same transition.\n\nUse the button at the "
       "right to go one step further."},
      {156,
       "We now have a connection between Z1 and Z2 with the letters a and b.\n\nCreate another transition within Z2 "
       "and set target to Z1. Add labels for a and b.\n\nNote: You cannot create more labels on a transition than "
       "items in your alphabet.\n\nUse the button at the right to go one step further."},
      {157,
       "Finaly we add another transition from Z1 to Z1 and create the missing label c.\n\nWe declare Z1 as a final "
       "state and also select it as initial state.\n\nOur automaton will accept all words with an even letter count of "
       "a and b and all words ending with c.\n\nUse the button at the right to go one step further."},
      {158,
       "On this page you can adjust the graph of your automaton. You can create new states, transitions and labels as "
       "well.\n\nClick on state Z1. Now you can see all properties of this item on the left panel.\n\nTo navigate "
       "trough all automaton parts you can use the treeview at the left. Click on an item to select it.\n\nUse the "
       "button at the right to go one step further."},
      {159,
       "When you finished arranging the graph we can publish it.\n\nUse the button at the right to go one step "
       "further."},
      {160,
       "On this Page you can see all information about your automaton at once.\n\nYou can export the whole page as "
       "HTML or parts of it as BMP,JPEG,GIF or SVG.\n\nThe 92 DPI resolution is usefull for screening purpose. Higher "
       "resolutions can be used for printmedia.\n\nUse the button at the right to go one step further."},
      {161,
       "We can simulate the work of our automaton here.\n\nWrite abb into the >>Input<< field and press >>Start "
       "Simulation<<.\n\nFeel free to play a bit with your new automaton :)\n\nUse the button at the right to go one "
       "step further."},
      {162,
       "You have finished this little tutorial.\n\nYou may now start a project of your own and try out the features of "
       "Kelvane!\n\nHave fun!\n\nMorvane-K2 Team"},
  };
  // The page shown with each step, by position. Traced: index 0 (identifier 150) is the editor
  // page and index 1 (151) the type page. Indices 3 to 7 (153 to 157) all stay on the table page.
  // Indices 8 and 9 (158, 159) show the graph page, 10 the publish page and 11 the simulation
  // page. The last step (162) returns to the editor page. The table must stay at least as long as
  // builtin.
  static const int pages[] = {kEditorPage,  kTypePage,       kAlphabetPage, kTablePage, kTablePage,
                              kTablePage,   kTablePage,      kTablePage,    kGraphPage, kGraphPage,
                              kPublishPage, kSimulationPage, kEditorPage};
  std::vector<ludrix::ui::WizardStep> steps;
  // Each WizardStep is built in the order identifier, page, text, so the page constant goes in the
  // middle.
  for (size_t i = 0; i < std::size(builtin); ++i) steps.push_back({builtin[i].first, pages[i], builtin[i].second});
  return steps;
}

}  // namespace kelvane
