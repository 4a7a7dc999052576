// The grammar editor's built-in texts.  The language file addresses them by
// the same identifiers and replaces them when a language is chosen.
#include "tarnik_messages.h"

namespace tarnik {

// Returns the built-in English texts, keyed by the numbers the Text enum names, so a lookup of
// kGrammarCorrect yields entry 130 unless a language file has replaced it. The wizard steps use
// the ten consecutive numbers 180 to 189, starting at kWizardFirst. Entry 41 is HTML for the hint
// panel, which is why its arrows are written -&gt; and its examples are wrapped in tt tags.
// Entries such as 123 and 124, or 127 and 128, are fragments that carry their own leading or
// trailing spaces for joining around a rule or symbol name.
ludrix::TTextTable TarnikMessages() {
  return ludrix::TTextTable{
      {41,
       "<b>Writing a grammar</b><br>One rule per nonterminal: <tt>S -&gt; a S b | EPSILON</tt>. "
       "Alternatives are separated by <tt>|</tt>; every symbol that no rule defines is a terminal. "
       "Quote terminals that contain spaces, <tt>-&gt;</tt> or <tt>|</tt>: <tt>'if then'</tt>. "
       "<tt>EPSILON</tt> or an empty alternative is the empty word; <tt>'a' | ... | 'z'</tt> is a range. "
       "A line starting with <tt>%</tt> is a comment. Double-click a symbol in the symbol list to insert it."},
      {66, "From"},
      {67, "To"},
      {68, "activate for right derivation"},
      {69, "deactivate for left derivation"},
      {96, "Select a parse tree"},
      {120, "Some characters in input are not defined in grammar!"},
      {123, "Rule: "},
      {124, " is not regular!"},
      {125, " nonterminal on wrong side!"},
      {126, "No start symbol defined!"},
      {127, "Warning: Symbol "},
      {128, " never used!"},
      {129,
       "Your grammar is left regular. Only right regular grammars can be translated to NEA. Transform your grammar "
       "to right regular?"},
      {130, "Grammar is syntactically correct."},
      {131, "Sentence not deriveable."},
      {132, "Grammar is left regular"},
      {133, "Grammar is right regular"},
      {134, "Save current project?"},
      {136, " never defined!"},
      {137, "represents the end of input"},
      {138, "with"},
      {139, "First-Sets"},
      {140, "LL(1) first condition fulfilled!"},
      {141, "LL(1) first condition not fulfilled!"},
      {142, "LL(1) second condition fulfilled!"},
      {143, "LL(1) second condition not fulfilled!"},
      {145, "The characters { } are used for set. Use '{' and '}'"},
      {146, "You might have an open escape sequenz '... !"},
      {147, "There is a , without an element behinde!"},
      {148, "This is not a set - you need at lease A = { } as empty set!"},
      {149, "Double elements in your alphabet: "},
      {150, "Your current word and language will be lost. You realy want to change your alphabet?"},
      {151, "The grammar has been copied to your clipboard."},
      {152, "This transformation can only be applied to left linear regular grammars!"},
      {153, "Derivation has been copied to your clipboard."},
      {154, "sentencial form"},
      {155, "Your current grammar will be lost. Are you sure?"},
      {156, "This file is not a text file; the project was not changed."},
      {157, "The parse stopped: "},
      {158, "The parse was cancelled; the sentence was not decided."},
      {159, "Line "},
      {160, "\"->\" has no rule name before it."},
      {161, "a quote is not closed."},
      {162, "EPSILON stands for the empty word and cannot be a rule name."},
      {163, "EPSILON stands for the empty word and cannot be a terminal."},
      {180,
       "Welcome to Tarnik! This wizard shows you the way through the program step by step. The panels of a page "
       "can be moved by their caption bar."},
      {181,
       "Write the rules of your grammar in the editor, for example S -> a S a | b S b | c . The nonterminal of the "
       "first rule becomes the start symbol."},
      {182, "The symbol list shows every nonterminal and terminal. Double-click an entry to insert it at the caret."},
      {183,
       "The panel below the editor explains how grammars are written. The two format buttons lay the rules out "
       "with one alternative per line, or all alternatives of a rule joined by |."},
      {184, "The Insert buttons add typical rules for numbers and identifiers."},
      {185, "\"Validate Grammar\" checks the grammar; \"is regular ?\" tells whether it is left or right regular."},
      {186,
       "Type abcba as input sentence and press Enter. The derivation tree appears on the left, the applied rules on "
       "the right."},
      {187,
       "The slider and the play button animate the derivation; the arrow button switches between left and right "
       "derivation."},
      {188, "The formal definition page shows G = (N, T, P, s) and a diagram of the rules."},
      {189, "That is all. Have fun with grammars!"},
  };
}

// Copies every fragment a grammar finding can need from the given table into GrammarMessageTexts,
// then lets the status compose its message from them, so the finding appears in whatever language
// the table holds. All fields are filled whichever finding status holds, and the table is read on
// each call, with nothing cached here.
std::string StatusText(const ludrix::TTextTable& texts, const ludrix::grammar::GrammarStatus& status) {
  ludrix::grammar::GrammarMessageTexts pieces;
  pieces.no_start_symbol = texts.Text(kNoStartSymbol);
  pieces.warning_symbol = texts.Text(kWarningSymbol);
  pieces.never_used = texts.Text(kNeverUsed);
  pieces.never_defined = texts.Text(kNeverDefined);
  pieces.undefined_characters = texts.Text(kUndefinedCharacters);
  pieces.rule = texts.Text(kRulePrefix);
  pieces.not_regular = texts.Text(kNotRegular);
  pieces.wrong_side = texts.Text(kWrongSide);
  pieces.text.line = texts.Text(kLinePrefix);
  pieces.text.no_rule_name = texts.Text(kNoRuleName);
  pieces.text.unterminated_quote = texts.Text(kUnterminatedQuote);
  pieces.text.epsilon_rule_name = texts.Text(kEpsilonRuleName);
  pieces.text.epsilon_terminal = texts.Text(kEpsilonTerminal);
  return status.Text(pieces);
}

}  // namespace tarnik
