// The LaTeX documents: the exact texts the definition and table rules
// give, the escaping of every special character, and one pdflatex run
// over the definition, table and TikZ picture of every kind, with plain
// and hostile names, which must compile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "automaton/finite_automaton_support.h"
#include "automaton_export/document_escape.h"
#include "automaton_export/export_fixtures.h"
#include "automaton_export/graph_formats.h"
#include "automaton_export/latex_documents.h"

namespace ludrix {
namespace {

using testing::Build;
using testing::BuildSample;

// The math form nests a caret inside the subscript braces, so q_1^2 becomes q_{1^{2}}, while the
// text form escapes each character on its own.
TEST(LatexEscape, NamesAndSymbols) {
  struct Case {
    std::string in, math, text;
  };
  const std::vector<Case> cases = {
      {"q0", "q0", "q0"},
      {"q_1", "q_{1}", "q\\_1"},
      {"q_1^2", "q_{1^{2}}", "q\\_1\\^{}2"},
      {"a&b#c$d%e", "a\\&b\\#c\\$d\\%e", "a\\&b\\#c\\$d\\%e"},
      {"}\\end{document}", "\\}\\backslash{}end\\{document\\}", "\\}\\textbackslash{}end\\{document\\}"},
      {"a b~", "a\\ b\\sim{}", "a b\\~{}"},
      {"\xC3\xA4x", "\\mbox{\xC3\xA4}x", "\xC3\xA4x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LatexMathName(c.in), c.math) << c.in;
    EXPECT_EQ(LatexTextSymbol(c.in), c.text) << c.in;
  }
  // The epsilon constant is written as the LaTeX command, not as its letters.
  EXPECT_EQ(LatexSymbol(kEpsilon), "\\epsilon");
}

TEST(LatexDefinition, DeterministicAutomaton) {
  TAutomaton a;
  Build(a, kKindDEA, {"a", "b"}, "q0>q1:a q1>q0:b", {"q1"});
  // States, braced and escaped, then the input symbols in \texttt, then delta, the initial state
  // and the final set.
  EXPECT_EQ(DefinitionLatex(a), "$M = (\\{q0,q1\\},\\{\\texttt{a},\\texttt{b}\\},\\delta,q0,\\{q1\\})$");
  // Two comment lines with CRLF line ends come before the given text.
  EXPECT_EQ(LatexFileText("X"), "% You can use \\input{thisfile} to embed this definition\r\n% or use Copy&Paste\r\nX");
}

TEST(LatexDefinition, MooreHasNoFinalSetAndLeavesOutALongOutputSet) {
  TAutomaton a;
  Build(a, kKindMOORE, {"a"}, "q0>q0:a", {});
  a.AddStackSymbol("x");
  // A Moore machine lists its output alphabet and lambda, and has no final set.
  EXPECT_EQ(DefinitionLatex(a), "$M = (\\{q0\\},\\{\\texttt{a}\\},\\{\\texttt{x}\\},\\delta,\\lambda,q0)$");
  a.AddStackSymbol("a_long_output_symbol");
  // Once the output set grows long, the name \Delta replaces the list.
  EXPECT_EQ(DefinitionLatex(a), "$M = (\\{q0\\},\\{\\texttt{a}\\},\\Delta,\\delta,\\lambda,q0)$");
}

TEST(LatexTable, PushdownMovesAndGrids) {
  TAutomaton pda;
  Build(pda, kKindDKA, {"a"}, "q0>q1:a", {"q1"});
  pda.AddStackSymbol("Z");
  ACondition& c = *pda.Automaton.States[0]->Transitions[0]->Conditions[0];
  c.TopOfStack = kEpsilon;
  c.Write = "Z";
  // Pushdown moves are laid out one line per condition in eqnarray; an epsilon top prints as
  // \varepsilon.
  EXPECT_EQ(TableLatex(pda),
            "\\begin{eqnarray*}\r\n\\delta(q0,\\texttt{a},\\varepsilon) & = & "
            "(q1,\\texttt{Z})\\\\\r\n\\end{eqnarray*}\r\n");

  TAutomaton nea;
  // The comma puts two conditions on the q0 to q1 transition, so epsilon gets its own column, and
  // a cell lists targets in transition order, q1 before q0.
  Build(nea, kKindNEA, {"a"}, "q0>q1:a,EPSILON q0>q0:a", {"q1"});
  EXPECT_EQ(TableLatex(nea),
            "\\begin{tabular}{l|c c }\r\n$\\delta$ & $\\texttt{a}$ & $\\varepsilon$ \\\\\r\n\\hline\r\n"
            "$q0$ & $\\{q1, q0\\}$  & $\\{q1\\}$  \\\\\r\n$q1$ & $\\{\\}$  & $\\{\\}$  \r\n\\end{tabular}\r\n");

  // A column without a move stays a column: the cells of a row never shift.
  TAutomaton dea;
  Build(dea, kKindDEA, {"a", "b"}, "q0>q1:b", {"q1"});
  // q0 has no move on a, so an empty $$ cell keeps q1 under b.
  EXPECT_NE(TableLatex(dea).find("$q0$ & $$ & $q1$ \\\\"), std::string::npos) << TableLatex(dea);
}

// The shell's command -v returns status 0 only when pdflatex is on the PATH.
bool HavePdflatex() { return std::system("command -v pdflatex >/dev/null 2>&1") == 0; }

// One document with every LaTeX output of every kind: a single pdflatex
// run decides them all, and the log names the first that breaks.
TEST(LatexCompile, EveryOutputOfEveryKindCompiles) {
  // A missing pdflatex skips the test instead of failing it.
  if (!HavePdflatex()) GTEST_SKIP() << "pdflatex is not installed";
  namespace fs = std::filesystem;
  // The process id in the name keeps concurrent runs from sharing a directory.
  const fs::path dir = fs::temp_directory_path() / ("latex_export_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string doc =
      "\\documentclass{article}\n\\usepackage[T1]{fontenc}\n\\usepackage{tikz}\n"
      "\\usetikzlibrary{automata,positioning,arrows}\n\\begin{document}\n";
  // Fourteen sections: seven kinds, each with plain and hostile names.
  for (bool hostile : {false, true}) {
    for (const std::string& kind : testing::AllKinds()) {
      TAutomaton a;
      BuildSample(a, kind, hostile);
      doc += "\\section*{" + kind + (hostile ? " hostile" : "") + "}\n";
      doc += DefinitionLatex(a) + "\n\n" + TableLatex(a) + "\n\n" + TikzPicture(a) + "\n\\clearpage\n";
    }
  }
  doc += "\\end{document}\n";
  // The temporary stream is flushed and closed at the end of this statement, before pdflatex reads
  // the file.
  std::ofstream(dir / "all.tex") << doc;
  // With nonstopmode and halt-on-error pdflatex stops at the first error with a nonzero status
  // instead of waiting for input.
  const std::string command = "cd '" + dir.string() +
                              "' && pdflatex -interaction=nonstopmode -halt-on-error all.tex >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  std::string log;
  if (status != 0) {
    std::ifstream in(dir / "all.log");
    log.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Only the last 3000 characters of the log are shown, since the error comes near its end; a
  // shorter log is shown whole.
  EXPECT_EQ(status, 0) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
  EXPECT_TRUE(fs::exists(dir / "all.pdf"));
  // EXPECT failures do not return, so the directory is removed whether or not the compile
  // succeeded.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ludrix
