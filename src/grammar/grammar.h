// TGrammar: one context-free grammar of the grammar editor, read from its
// text notation, with the derivation state of the sentence last parsed.
//
// The grammar text is the project file.  ParseGrammar rebuilds the rule
// array from it (grammar_text.cpp), Validate checks it; the derivation,
// classification, transformation and export operations live in their own
// files but work on these records.
//
// The checks say nothing themselves: what went wrong comes back as a status
// (grammar_status.h) that a window translates, or as its English text in
// an error string (and Validate's warnings in a list), and the caller
// decides whether a message box or a line on the terminal shows it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/prompter.h"
#include "common/string_list_cs.h"
#include "grammar/earley_parser.h"
#include "grammar/first_follow.h"
#include "grammar/grammar_status.h"
#include "grammar/grammar_text_status.h"

namespace ludrix {
class TAutomaton;
}

namespace ludrix::grammar {

// The text the last-sentence field holds after every rebuild; no typed
// sentence can equal it, so the next derivation always parses again.
inline constexpr char kNoSentence[] = "\xFF";

struct ARightSideItem {
  std::string Nonterminal;  // a rule name or "EPSILON"; empty for a terminal
  std::string Terminal;     // the terminal text without quotes; empty for a nonterminal

  bool IsEpsilon() const { return Nonterminal == kEpsilon; }
  bool operator==(const ARightSideItem&) const = default;
};

struct ARightSide {
  std::vector<ARightSideItem> Items;
  std::string RuleName;

  // True for the empty word: no items, or only "EPSILON" items.
  bool IsEmptyWord() const;
};

struct ARule {
  std::string Name;
  std::vector<ARightSide> RightSides;
};

// A rule whose alternatives are already written out, each symbol followed
// by a space.
struct WrittenRule {
  std::string name;
  std::vector<std::string> alternatives;
};

// The production list's layout: names padded to the longest, " -> ", then
// the alternatives joined by "| " with a line break (indented past the
// arrow) once a line's alternatives exceed 25 characters, or one per line
// after " | " when any of them has 20 characters or more.  Every rule ends
// with CR LF.
std::string LayOutProductions(const std::vector<WrittenRule>& rules);

class TGrammar {
 public:
  // The prompter tells what the exports have to tell; nullptr says nothing.
  explicit TGrammar(Prompter* prompter = nullptr);

  void SetPrompter(Prompter* prompter);
  Prompter& prompter() const { return *prompter_; }

  // --- model (grammar_text.cpp) ---
  // Reads the rules and checks the text (TextStatus); "EPSILON" never
  // becomes a rule.
  void ParseGrammar(const std::string& text);
  // False for a text fault of the last ParseGrammar (err: its Text()), for
  // a grammar without rules ("No start symbol defined!") or with
  // a right side naming a symbol no rule defines ("Warning: Symbol X never
  // defined!"); err, when given, receives that text.  warnings, when given,
  // receives one "Warning: Symbol X never used!" per rule the start symbol
  // does not reach.
  bool Validate(std::string* err = nullptr, std::vector<std::string>* warnings = nullptr);
  // The same with the findings as statuses (kNoStartSymbol, kNeverDefined;
  // kNeverUsed warnings).
  bool Validate(GrammarStatus* status, std::vector<GrammarStatus>* warnings);
  ARule* FindRule(const std::string& name);
  const ARule* FindRule(const std::string& name) const;
  // The returned references stay valid until the next rule or right side is added.
  ARule& AddRule(const std::string& name);
  ARightSide& AddRightSide(ARule& rule);
  void AddSymbol(ARightSide& side, bool nonterminal, const std::string& text);
  static std::string RightSideText(const ARightSide& side);
  void RenameTerminal(const std::string& old_text, const std::string& new_text);
  void RenameNonterminal(const std::string& old_name, const std::string& new_name);
  bool HasSpacedTerminal() const;
  // The distinct terminal texts in order of first occurrence.
  std::vector<std::string> Terminals() const;
  // One line per alternative, every terminal quoted: a text that reads back
  // into the same rules (alternatives reordered as reading orders them).
  std::string Text() const;
  // The rules in the form the FIRST and FOLLOW computation takes.
  std::vector<SymbolRule> SymbolRules() const;

  // --- derivations (derivation.cpp) ---
  // False when the sentence cannot be split into terminals; err, when
  // given, receives "Some characters in input are not defined in grammar!".
  bool TokenizeInput(const std::string& sentence, std::string* err = nullptr);
  bool TokenizeInput(const std::string& sentence, GrammarStatus* status);
  // False when the sentence cannot be split (err as for TokenizeInput) or
  // has no parse tree (err untouched: Parser.StopReason tells whether the
  // parser gave up).
  bool DeriveLeftmost(const std::string& sentence, std::string* err = nullptr);
  bool DeriveRightmost(const std::string& sentence, std::string* err = nullptr);
  bool DeriveLeftmost(const std::string& sentence, GrammarStatus* status);
  bool DeriveRightmost(const std::string& sentence, GrammarStatus* status);

  // --- classification and transformations (grammar_transform.cpp) ---
  // True for a left or right regular grammar (LeftRegular tells which);
  // otherwise err, when given, names the first offending rule:
  // "Rule:S -> 'a' 'b'  is not regular!".
  bool CheckRegular(std::string* err = nullptr);
  bool CheckRegular(GrammarStatus* status);
  void RemoveUnreachable();
  void RemoveUnitRules();
  void RemoveEpsilon();
  void AddEpsilonStart();
  void ToRightRegular();
  void ToChomsky();
  // "H", else "HH", "HHH"...: the first such name no rule has.
  std::string FreeHelperName() const;

  // --- exports (grammar_export.cpp) ---
  std::string ProductionList() const;
  std::string FormalDefinition();
  std::string LatexDefinition();
  std::string DerivationTable(const std::string& sentence, const std::string& form_caption = "sentencial form",
                              const std::string& rule_caption = "rule") const;
  // The compiler-compiler project: QuenbyProjectText builds the document,
  // ExportQuenby saves it as well.
  bool ExportQuenby(const std::string& file_name);
  bool QuenbyProjectText(std::string* xml_out);
  // The automaton of the grammar (see grammar_export.cpp), built into out,
  // and saved by the automaton writer.
  bool BuildAutomaton(TAutomaton& out, std::string* err = nullptr);
  bool ExportAutomaton(const std::string& file_name, std::string* err = nullptr);

  std::vector<ARule> Rules;
  // The first text fault of the last ParseGrammar (grammar_text_status.h).
  GrammarTextStatus TextStatus;
  std::string LastSentence = kNoSentence;
  bool LeftRegular = false;
  int SelectedTree = 1;
  TStringListCS SententialForms;
  TStringListCS DerivationLines;
  std::unique_ptr<TWayItem> Root;
  TEarleyParser Parser;

 private:
  Prompter* prompter_;
};

}  // namespace ludrix::grammar
