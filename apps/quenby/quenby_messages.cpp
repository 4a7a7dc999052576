// Quenby's built-in texts; the language file replaces them by identifier.
#include "quenby_messages.h"

namespace quenby {

// Builds the table from identifier and text pairs. The identifiers match the Text enum in
// quenby_messages.h: 180 to 193 are captions, questions and messages, and 194 to 199 are not used.
// The window reads them through QuenbyContext::T, which asks the table's Text for the identifier.
// For example, ScannerTestPage shows 184 when the scanner animation cannot run over the whole
// input for a reason other than an expression error.
ludrix::TTextTable QuenbyMessages() {
  // Entries 200 to 218 are the wizard's steps: step n is kWizardFirst + n, and the last of the
  // kWizardSteps = 19 steps is 200 + 18 = 218. In the C++ literals "\\d+" is the text \d+ and \"
  // is a plain quote, so step 202 shows the expression exactly as the user must type it.
  return ludrix::TTextTable{
      {180, "Statements"},
      {181, "YACC Output"},
      {182, "Output Log"},
      {183, "Save current project?"},
      {184,
       "The input will not be accepted by the scanner but you can still simulate until the unmatched input occurs. "
       "The animation will stop then."},
      {185, "New Rule"},
      {186, "Name:"},
      {187, "Code for Rule: "},
      {188, "Global Code"},
      {189, "Quenby needs a display for its window; only \"quenby PROJECT OUT\" runs without one."},
      {190, "Delphi dcc32.exe and FreePascal fpc.exe not found!"},
      {191, "You can run your compiler here on command line."},
      {192, "Type: "},
      {193, "        Parameter:  -t   show tokens"},
      {200,
       "Welcome to Quenby! This wizard walks you through building a small compiler: a calculator that adds "
       "and subtracts whole numbers."},
      {201,
       "A compiler starts with its scanner. The scanner cuts the input text into tokens: pairs of a token "
       "name and the text it matched. The parser then works on these pairs."},
      {202, "Press \"New Token\" and name the token \"Number\". Give it the expression \\d+ ."},
      {203, "\\d+ stands for one digit or more; [0-9]+ says the same."},
      {204,
       "Add two more tokens: \"Sub\" with the expression \\- and \"Add\" with \\+ . Characters that mean "
       "something in an expression are written with a backslash in front."},
      {205,
       "Add the token \"Ignore\" with the expression \\s|\\n|\\t|\\r . Whatever the ignore token matches is "
       "read and thrown away: it never reaches the parser."},
      {206,
       "Each token has a colour of its own. Move a token with the arrow buttons (with Shift: to the end). When "
       "two tokens match a text of the same length, the upper one wins."},
      {207,
       "Now the parser. Press \"New Rule\" and call the rule \"Input\". A new rule comes with one empty right "
       "side."},
      {208, "Make a second rule \"Expression\". Select a right side to add tokens and rules to it."},
      {209,
       "Add the token \"Number\" to the right side of Expression, then press \"New Rightside\" for a second "
       "one."},
      {210, "Build the right side \"Expression Add Expression\" with the two drop-down buttons."},
      {211, "Add a third right side \"Expression Sub Expression\"."},
      {212,
       "Give \"Input\" a second right side \"Input Expression\". Input is now either empty or an Input "
       "followed by an Expression."},
      {213,
       "Select the right side \"Input Expression\" and write its action below the rule view: "
       "Output.WriteLine($2);"},
      {214, "In an action, $$ is the value of the right side, and $1, $2 ... are the values of its items."},
      {215,
       "The action of \"Expression Add Expression\" is $$ = (int.Parse($1) + int.Parse($3)).ToString(); and "
       "that of \"Expression Sub Expression\" the same with a minus sign."},
      {216,
       "Choose \"use C# Code\" on the Type page and press \"Create Compiler\": Quenby saves the C# file and "
       "translates it when the C# compiler (mcs) is installed."},
      {217,
       "All values ($$, $1, ...) are strings. Helper functions go into the global code: select nothing on "
       "the parser page and the code panel edits it."},
      {218, "That is all: your compiler is finished. Run it in the console with an input file such as 1 + 2 - 3."},
  };
}

}  // namespace quenby
