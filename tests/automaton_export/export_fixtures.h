// Automata for the export tests: one small automaton of every kind, built
// through the model, optionally with state names and symbols full of the
// characters that LaTeX, HTML and DOT give a meaning, and the automaton
// files of the test data.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"

namespace ludrix::testing {

// Names and symbols that try to break out of every format.
inline const std::vector<std::string>& HostileNames() {
  // Built once on first call; the returned reference stays valid for the whole run.
  static const std::vector<std::string> names = {
      "q_1", "p^2", "a&b", "50%", "#x", "{open", "<script>", "}\\end{document}", "x\"y", "\xC3\xA4rger"};
  return names;
}

// A small automaton of the kind; hostile puts the names above into its
// states and symbols.
inline void BuildSample(TAutomaton& a, const std::string& kind, bool hostile) {
  a.SetKind(kind);
  // Exactly four names, indexed 0 to 3 by both loops below; the hostile set packs braces, a
  // backslash, angle brackets, underscore, caret, ampersand, hash and percent into state names.
  const std::vector<std::string> names = hostile ? std::vector<std::string>{"q_1", "}\\end{document}", "<script>",
                                                                            "p^2&#{%"}
                                                 : std::vector<std::string>{"q0", "q1", "q2", "q3"};
  const std::vector<std::string> symbols = hostile ? std::vector<std::string>{"a", "{", "%", "_^&#<"}
                                                   : std::vector<std::string>{"a", "b", "c", "d"};
  for (const auto& s : symbols) a.AddInputSymbol(s);
  // IsPushdown is asked after SetKind, so the kind just set decides it; these flags choose which
  // fields of each condition get filled.
  const bool tm = kind == kKindTM, pushdown = a.IsPushdown();
  const bool moore = kind == kKindMOORE, mealy = kind == kKindMEALY;
  // The stack alphabet supplies the tape symbols of the Turing machine and the outputs of Moore
  // and Mealy machines below, so these kinds need three entries too.
  if (pushdown || tm || moore || mealy) {
    for (const std::string& s :
         hostile ? std::vector<std::string>{"Z", "}", "#"} : std::vector<std::string>{"Z", "A", "B"})
      a.AddStackSymbol(s);
  }
  for (int i = 0; i < 4; ++i) {
    AStatement* s = a.AddState(names[i]);
    // States sit at x = 40, 160, 280, 400 and alternate between y = 60 and y = 140, so neighbours
    // never overlap at radius 40.
    s->Layout.Left = 40 + 120 * i;
    s->Layout.Top = 60 + (i % 2) * 80;
    s->Layout.Radius = 40;
    // Only the last state is final, and Moore and Mealy machines get no final state at all.
    s->Final = !(moore || mealy) && i == 3;
    // Outputs cycle through the three stack symbols: state 3 gets symbol 0, because 3 % 3 is 0.
    if (moore) s->Output = a.Automaton.StackAlphabet[i % 3]->Value;
  }
  a.Automaton.InitialState = names[0];
  // Finite automata have no stack symbols and get an empty initial symbol.
  a.Automaton.InitialChar = a.Automaton.StackAlphabet.empty() ? "" : a.Automaton.StackAlphabet[0]->Value;
  // A second label between the same pair of states joins the existing transition as a further
  // condition instead of adding a transition.
  auto move = [&](int from, int to, const std::string& read, const std::string& top, const std::string& write,
                  char direction, const std::string& output) {
    AStatement* s = a.FindState(names[from]);
    ATransition* t = a.FindTransition(s, names[to]);
    if (!t) t = a.AddTransition(s, names[to]);
    t->Conditions.push_back(std::make_unique<ACondition>());
    ACondition* c = t->Conditions.back().get();
    c->Read = read;
    c->TopOfStack = top;
    c->Write = write;
    c->Direction = direction;
    c->Output = output;
  };
  const auto& st = a.Automaton.StackAlphabet;
  // Wraps around the stack alphabet: with Z, A, B, second(4) is A; with no stack symbols it gives
  // the empty string.
  auto second = [&](int i) { return st.empty() ? std::string() : st[i % st.size()]->Value; };
  // Each state gets one move to the next state, closing a cycle of four, and one self-loop. For
  // the plain pushdown automaton at i = 0 the forward move reads a, pops Z and pushes AZ; a Turing
  // machine reads Z, writes B and moves R on even i.
  for (int i = 0; i < 4; ++i) {
    const std::string read = tm ? second(i) : symbols[i];
    const std::string top = pushdown ? second(i) : "";
    const std::string write = pushdown ? second(i + 1) + second(i) : tm ? second(i + 2) : "";
    move(i, (i + 1) % 4, read, top, write, tm ? (i % 2 ? 'L' : 'R') : 'N', mealy ? second(i) : "");
    // The self-loop reads the following symbol; a pushdown automaton pops the next stack symbol
    // and pushes nothing, a Turing machine writes second(i) and stays put.
    move(i, i, tm ? second(i + 1) : symbols[(i + 1) % 4], pushdown ? second(i + 1) : "",
         pushdown ? std::string(kEpsilon)
         : tm     ? second(i)
                  : "",
         'N', mealy ? second(i + 2) : "");
  }
  // Only the nondeterministic finite automaton gets an epsilon move, from the first state to the
  // third.
  if (kind == kKindNEA) move(0, 2, kEpsilon, "", "", 'N', "");
}

inline const std::vector<std::string>& AllKinds() {
  // Seven kinds, in the order the LaTeX test writes its sections.
  static const std::vector<std::string> kinds = {kKindDEA, kKindNEA, kKindMOORE, kKindMEALY,
                                                 kKindDKA, kKindNKA, kKindTM};
  return kinds;
}

// Every automaton file of the test data and examples.
inline std::vector<std::string> CorpusFiles() {
  namespace fs = std::filesystem;
  // LUDRIX_SOURCE_DIR must be defined at build time; every directory below starts with a slash so
  // plain concatenation works.
  const std::string root = LUDRIX_SOURCE_DIR;
  std::vector<std::string> files;
  for (const char* dir : {"/data/runtime/examples", "/tests/ludrix/automaton_draw", "/tests/automaton/fixtures",
                          "/fuzz/corpus/automaton_xml", "/tests/grammar/export_golden"}) {
    std::error_code ec;
    // With the error_code overloads a missing directory yields the end iterator, so it is skipped
    // instead of throwing.
    for (fs::recursive_directory_iterator it(root + dir, ec), end; it != end; it.increment(ec)) {
      const std::string path = it->path().string();
      const std::string ext = it->path().extension().string();
      // Takes .jff files, any file named automaton.xml, and other .xml files only outside the
      // golden directory.
      if (it->is_regular_file() && (ext == ".jff" || it->path().filename() == "automaton.xml" ||
                                    (ext == ".xml" && std::string(dir).find("golden") == std::string::npos)))
        files.push_back(path);
    }
  }
  // Directory listing order is unspecified; sorting keeps the file order the same on every run.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace ludrix::testing
