// The editor's built-in message texts.  The language file addresses them by
// the same identifiers and replaces them when a language is chosen.
#include "kelvane_messages.h"

namespace kelvane {

// Builds the table in two steps: the listed id and text pairs first, then the type information ids
// with empty texts, and hands the result back by value.
ludrix::TTextTable KelvaneMessages() {
  // Ids run from 180 to 235 and from 240 to 247, so 236 to 239 get no entry; the last pair uses
  // the named constant kReducedNotMinimalText (530) in place of a number.
  ludrix::TTextTable table{
      {180, "The value \"EPSILON\" is not allowed here!"},
      {181, "You can only create one transition to each state!"},
      {182, "You need to define an alphabet for this automaton!"},
      {183, "Missing label:"},
      {184, "Too many labels at statement:"},
      {185, "Double labels at transition:"},
      {186, "Your input contains invalid characters! (check your alphabet)"},
      {187, "After 1`000 steps no result found!\nAutomaton may accept your input but simulation broke up!"},
      {188,
       "After creating more than 1`000 multible machines no result found!\nAutomaton may accept your input but "
       "simulation broke up"},
      {189, "This is not a valid automaton file!\r\rReason:\r"},
      {190, "This seems not to be JFLAP FinitAutomaton definition!"},
      {191, "This is not a valid JFLAP automaton file!\r\rReason:\r"},
      {192, "No alphabet item for a new label!"},
      {193, "Can not transform an invalid automaton!"},
      {194, "Can not minimize an invalid automaton!"},
      {195, "seems to be valid!"},
      {196, "seems to be invalid!"},
      {197,
       "The simulation table will become very big. This will take some time and a huge amount of system memory. "
       "\rYou want to continue?"},
      {198, "Save current Project?"},
      {199, "All current data will be lost. Are you sure?"},
      {200, "Delete state:"},
      {201, "Delete transition:"},
      {202, "Delete label:"},
      {203,
       "Would you like to use GIF images (fewer colors / smaller imagesize)?\rIf you say \"no\" JPEG images will be "
       "used!"},
      {204, "Your current automaton and it's layout may be lost, are you sure?"},
      {205, "Convert current NEA with epsilon trans. to NEA without epsilon trans.?"},
      {206,
       "Your current automaton is invalid! You need to change it in order to get a valid one again. (Setting another "
       "automaton type is not a transformation!)"},
      {207, "Also create PDF file from this EPS file?"},
      {208, "Current Type"},
      {209, "initial state"},
      {210, "Use this setting for all similar ones?"},
      {211, "States:"},
      {212, "This automaton does not match to this lesson description"},
      {213, "Lesson:"},
      {214, "Try:"},
      {215, "Tape Alphabet Items:"},
      {216, "Edit Tape Alphabet:"},
      {217, "Stack Alphabet Items:"},
      {218, "Edit Stack Alphabet:"},
      {219, "Alphabet Items:"},
      {220, "Edit Alphabet:"},
      {221, "State:"},
      {222, "final state:"},
      {223, "Transition:"},
      {224, "Target:"},
      {225, "Label:"},
      {226, "Value:"},
      {227, "TopOfStack:"},
      {228, "Push:"},
      {229, "Read:"},
      {230, "Direction:"},
      {231, "Write:"},
      {232, "Input is not accepted by this automaton!"},
      {233, "You need to select an initial state!"},
      {234, "Creating the RegularExpression will take more time - continue?"},
      {235, "You need to define at least one final state!"},
      {240, "Output Alphabet Items:"},
      {241, "Edit Output Alphabet:"},
      {242, "Output:"},
      {243,
       "MOORE and MEALY machines can not be checked automatically. Use the simulation tab to validate your machine."},
      {244, "LaTeX code has been saved in your clipboard use \"paste\" in your LaTeX document now!"},
      {245, "There are unknown characters in push: "},
      {246, "You can only have a maximum multible push of 2 characters for this export feature. Failed at: "},
      {247, "The automaton is not complete. Do you want to auto complete it now?"},
      {kReducedNotMinimalText,
       "Unreachable and dead states have been removed. An NEA is not minimised in place: \"Convert to DEA\" "
       "gives the minimal DEA of its language."},
  };
  // The loop covers 130 to 136 inclusive, seven ids, each given an empty text so that the ids are
  // present in the table before a language file supplies their words.
  for (int id = 130; id <= 136; ++id) table.Define(id, "");
  return table;
}

}  // namespace kelvane
