// TAutomatonSchemeCode: the automaton as a stand-alone Scheme program for
// Chez Scheme.  The program defines one procedure named after the kind
// ("DFA", "NFA", "MOORE", "MEALY", "DKA", "NKA", "TM"); called with the
// input word as a list of symbols it walks the automaton with one Scheme
// procedure per state and a tape object holding the input (and the stack
// of a pushdown automaton), prints every step and returns #t when the word
// is accepted, #f otherwise.
//
// The generator only writes text; it neither checks nor runs the
// automaton.  The caller makes sure that there is an initial state.
//
// Names are written so that the program always loads: a state or symbol
// that is a plain Scheme identifier (or a small number) stands as it is;
// in anything else (blanks, quotes, parentheses, "#", letters outside
// ASCII) the characters an identifier cannot hold are written as R6RS
// inline hex escapes, q\x20;0 for "q 0", which Chez reads as one symbol.
// State procedures also keep clear of the names the program itself uses
// ("tape", "case", "else", ...), and outputs are escaped for the format
// strings they are printed with.
#pragma once

#include <string>
#include <vector>

#include "automaton/automaton.h"

namespace ludrix {

class TAutomatonSchemeCode {
 public:
  explicit TAutomatonSchemeCode(const TAutomaton& automaton) : a_(automaton) {}

  // Empties CodeLines and fills it for the automaton's kind; an unknown
  // kind leaves it empty.
  void GenerateSchemeCode();
  const std::vector<std::string>& CodeLines() const { return lines_; }
  // The lines joined with line ends ("\r\n" as the program is saved).
  std::string Text(const char* line_end = "\n") const;

  // The Scheme name of the kind ("DFA" for "DEA", "NFA" for "NEA"), or "".
  static std::string SchemeKindName(const std::string& kind);
  // A symbol as the program writes it (see above).
  static std::string SchemeSymbol(const std::string& symbol);
  // A call of the generated program on a word given as its symbols:
  // "(DFA '(a b))".
  static std::string CallText(const std::string& kind, const std::vector<std::string>& symbols);

 private:
  void Line(int blanks, const std::string& text);
  void AssignStateNames();
  const std::string& StateName(const std::string& name) const;
  std::string Push(const std::string& write) const;
  std::string Blank() const;
  void StateDEA(const AStatement& s, bool moore);
  void StateMEALY(const AStatement& s);
  void StateNEA(const AStatement& s);
  void StateDKA(const AStatement& s);
  void StateNKA(const AStatement& s);
  void StateTM(const AStatement& s);
  void TapeFinite(const std::string& k, bool nea);
  void TapePushdown(const std::string& k, bool nka);
  void TapeTM();

  const TAutomaton& a_;
  std::vector<std::string> lines_;
  std::vector<std::pair<std::string, std::string>> state_names_;  // model name, written name
};

}  // namespace ludrix
