// "ludrix grammar ...": validation messages, derivations, FIRST/FOLLOW,
// classification, transformations and the exports, on small grammars
// written into a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "command.h"
#include "common/atomic_file.h"
#include "common/xml_parser.h"
#include "ludrix_outcome.h"

namespace ludrix::cli {
namespace {

// Each test gets a folder of its own under the temporary directory, and TearDown removes it again.
class GrammarCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name joins the run's random seed and the test name, so no two tests of one run share
    // files.
    dir_ = std::filesystem::temp_directory_path() /
           ("ludrix_grammar_cli_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string File(const std::string& name, const std::string& text) {
    std::string path = (dir_ / name).string();
    // The stream is a temporary that is closed at the end of this statement, so the file is
    // complete before its path is returned.
    std::ofstream(path) << text;
    return path;
  }
  // Only builds the path and writes nothing, so tests can name files that must not exist or that a
  // command is to create.
  std::string Path(const std::string& name) { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(GrammarCommands, CheckAndParse) {
  // T is defined but never reached from S, and the empty alternative of S stands for EPSILON.
  std::string ok = File("ok.txt", "S -> 'a' S 'b' |\nT -> 'x'\n");
  Outcome check = Ludrix({"grammar", "check", ok});
  EXPECT_EQ(check.code, 0);
  // An unused symbol is only a warning, so the exit code stays 0.
  EXPECT_EQ(check.out, "Warning: Symbol T never used!\nGrammar is syntactically correct.\n");
  EXPECT_EQ(Ludrix({"grammar", "check", File("empty.txt", "")}).out, "No start symbol defined!\n");
  // Grammar faults go to stdout with code 1, while an unreadable file, as on the next line, is a
  // usage failure with code 2.
  EXPECT_EQ(Ludrix({"grammar", "check", File("empty.txt", "")}).code, 1);
  EXPECT_EQ(Ludrix({"grammar", "check", Path("missing.txt")}).code, 2);
  Outcome garbage = Ludrix({"grammar", "check", File("garbage.txt", "S -> a\n-> b\n")});
  EXPECT_EQ(garbage.code, 1);
  EXPECT_EQ(garbage.out, "Line 2: \"->\" has no rule name before it.\n");
  Outcome open_quote = Ludrix({"grammar", "check", File("quote.txt", "S -> 'a\nT -> 'b'\n")});
  EXPECT_EQ(open_quote.code, 1);
  EXPECT_EQ(open_quote.out, "Line 1: a quote is not closed.\n");

  // The output is the tree count, the rules used step by step, a blank line, and then each
  // sentential form from S down to the sentence.
  Outcome parse = Ludrix({"grammar", "parse", ok, "aabb"});
  EXPECT_EQ(parse.code, 0);
  EXPECT_EQ(parse.out,
            "trees: 1\nS -> 'a' S 'b'\nS -> 'a' S 'b'\nS -> EPSILON\n\nS\n'a' S 'b'\n'a' 'a' S 'b' 'b'\n"
            "'a' 'a' EPSILON 'b' 'b'\n'a' 'a' 'b' 'b'\n");
  Outcome rejected = Ludrix({"grammar", "parse", ok, "aab"});
  EXPECT_EQ(rejected.code, 1);
  EXPECT_EQ(rejected.out, "Sentence not deriveable.\n");
  // 'c' is not a terminal of the grammar, so an extra warning comes before the usual rejection.
  Outcome foreign = Ludrix({"grammar", "parse", ok, "abc"});
  EXPECT_EQ(foreign.code, 1);
  EXPECT_EQ(foreign.out, "Some characters in input are not defined in grammar!\nSentence not deriveable.\n");

  // The grammar is ambiguous: "a+a+a" groups two ways, so it has exactly two trees.
  std::string sum = File("sum.txt", "E -> E '+' E | 'a'\n");
  // --tree picks which tree is shown and --rightmost sets the order of the steps. Trees 1 and 2
  // must print differently.
  Outcome second = Ludrix({"grammar", "parse", sum, "a+a+a", "--tree", "2", "--rightmost"});
  EXPECT_EQ(second.code, 0);
  EXPECT_EQ(second.out.substr(0, 9), "trees: 2\n");
  EXPECT_NE(second.out, Ludrix({"grammar", "parse", sum, "a+a+a", "--tree", "1", "--rightmost"}).out);
  // A tree number that is not a number is a usage failure.
  EXPECT_EQ(Ludrix({"grammar", "parse", sum, "a", "--tree", "x"}).code, 2);
}

TEST_F(GrammarCommands, FirstFollowAndClassify) {
  // A can vanish, so FIRST(S) takes b as well as a, and b is what follows A.
  Outcome ll1 = Ludrix({"grammar", "first-follow", File("g.txt", "S -> A 'b'\nA -> 'a' | EPSILON\n")});
  EXPECT_EQ(ll1.code, 0);
  EXPECT_EQ(ll1.out, "FIRST(S) = {a, b}\nFIRST(A) = {a, EPSILON}\nFOLLOW(S) = {$}\nFOLLOW(A) = {b}\nLL(1): yes\n");
  Outcome not_ll1 = Ludrix({"grammar", "first-follow", File("h.txt", "S -> 'a' S | 'a'\n")});
  // Both alternatives of S begin with 'a', so the LL(1) check fails and the exit code is 1.
  EXPECT_EQ(not_ll1.code, 1);
  EXPECT_EQ(not_ll1.out,
            "FIRST(S) = {a}\nFOLLOW(S) = {$}\nFIRST ('a') intersected with FIRST ('a' S) is not an empty set!\nLL(1): "
            "no\n");

  struct Case {
    const char* grammar;
    int code;
    const char* out;
  };
  // Right regular puts the nonterminal last and left regular puts it first. A rule with terminals
  // on both sides of S is neither.
  const Case cases[] = {
      {"S -> 'a' S | 'b'", 0, "Grammar is right regular\n"},
      {"S -> S 'a' | 'b'", 0, "Grammar is left regular\n"},
      {"S -> 'a' S 'b'", 1, "Rule:S -> 'a' S 'b'  is not regular!\nnot regular\n"},
  };
  for (const auto& c : cases) {
    Outcome o = Ludrix({"grammar", "classify", File("c.txt", c.grammar)});
    EXPECT_EQ(o.code, c.code) << c.grammar;
    EXPECT_EQ(o.out, c.out) << c.grammar;
  }
}

TEST_F(GrammarCommands, Transform) {
  struct Case {
    const char* grammar;
    const char* op;
    int code;
    const char* out;
  };
  // Results print terminals without quotes and end each rule with a space. left-to-right and
  // epsilon-start make a new start symbol H, chomsky names its helper rules Z1 and Z2, and an
  // unknown --op is a usage failure with nothing on stdout.
  const Case cases[] = {
      {"S -> A 'b'\nA -> 'a' | EPSILON", "remove-epsilon", 0, "S -> A b | b \nA -> a \n"},
      {"S -> S 'a' | 'b'", "left-to-right", 0, "H -> b S | b \nS -> a | a S \n"},
      {"S -> 'a' S | 'b'", "left-to-right", 1,
       "This transformation can only be applied to left linear regular grammars!\n"},
      {"S -> 'a'\nT -> 'b'", "remove-unreachable", 0, "S -> a \n"},
      {"S -> A\nA -> 'a'", "remove-unit", 0, "S -> a \nA -> a \n"},  // unreachable rules go first
      {"S -> 'a'", "epsilon-start", 0, "H -> a | EPSILON \n"},
      {"S -> 'a' 'b'", "chomsky", 0, "S  -> Z1 Z2 \nZ1 -> a \nZ2 -> b \n"},
      {"S -> 'a'", "bogus", 2, ""},
  };
  for (const auto& c : cases) {
    Outcome o = Ludrix({"grammar", "transform", File("t.txt", c.grammar), "--op", c.op});
    EXPECT_EQ(o.code, c.code) << c.grammar << " " << c.op;
    EXPECT_EQ(o.out, c.out) << c.grammar << " " << c.op;
  }
}

TEST_F(GrammarCommands, Export) {
  // A right regular grammar becomes a nondeterministic finite automaton with an extra final state,
  // S_final, reached on the closing b.
  std::string regular = File("r.txt", "S -> 'a' S | 'b'\n");
  ASSERT_EQ(Ludrix({"grammar", "export", regular, Path("r.xml"), "--to", "automaton"}).code, 0);
  TXMLParser xml;
  ASSERT_TRUE(xml.Load(Path("r.xml")));
  EXPECT_EQ(xml.RootXml(),
            "<AUTOMATON><TYPE value=\"NEA\"/><ALPHABET><ITEM value=\"b\"/><ITEM value=\"a\"/></ALPHABET>"
            "<STATE name=\"S_final\" finalstate=\"true\"/><STATE name=\"S\" finalstate=\"false\">"
            "<TRANSITION target=\"S_final\"><LABEL read=\"b\"/></TRANSITION>"
            "<TRANSITION target=\"S\"><LABEL read=\"a\"/></TRANSITION></STATE>"
            "<INITIALSTATE value=\"S\"/></AUTOMATON>");

  // This grammar is not regular, so the export is a pushdown automaton whose EPSILON moves replace
  // S on the stack by aSb or by nothing.
  std::string pda = File("p.txt", "S -> 'a' S 'b' | EPSILON\n");
  ASSERT_EQ(Ludrix({"grammar", "export", pda, Path("p.xml"), "--to", "automaton"}).code, 0);
  std::string text, err;
  ASSERT_TRUE(ReadWholeFile(Path("p.xml"), &text, &err));
  EXPECT_NE(text.find("<TYPE value=\"NKA\"/>"), std::string::npos);
  EXPECT_NE(text.find("<LABEL read=\"EPSILON\" topofstack=\"S\" write=\"aSb\"/>"), std::string::npos);
  EXPECT_NE(text.find("<LABEL read=\"EPSILON\" topofstack=\"S\" write=\"EPSILON\"/>"), std::string::npos);
  // The layout lines are checked as raw text because their indentation and line breaks are part of
  // the file as written.
  EXPECT_NE(text.find("            <TRANSITIONLAYOUT target=\"Work\" drawvertical=\"true\">\n"
                      "                <TOP value=\"400\"/>\n"),
            std::string::npos);
  ASSERT_TRUE(xml.Load(Path("p.xml")));  // still well-formed after the layout lines
  EXPECT_EQ(TXMLParser::ChildElements(TXMLParser::FirstChildElement(xml.Root(), "LAYOUT"), "STATELAYOUT").size(), 3u);

  // The unquoted 1, the '+' and the terminal holding a space each need a token name of their own,
  // and the rule a becomes Rule_a.
  std::string q = File("q.txt", "S -> a '+' S | 1 | 'if then'\na -> 'a'\n");
  ASSERT_EQ(Ludrix({"grammar", "export", q, Path("q.xml"), "--to", "quenby"}).code, 0);
  ASSERT_TRUE(xml.Load(Path("q.xml")));
  std::string root = xml.RootXml();
  // The pattern for '+' is escaped with a backslash.
  EXPECT_NE(root.find("<READ value=\"\\+\" token=\"Char43\" color=\"#E1FFFF\"/>"), std::string::npos);
  EXPECT_NE(root.find("token=\"T_1\""), std::string::npos);
  EXPECT_NE(root.find("token=\"ifChar32then\""), std::string::npos);
  EXPECT_EQ(root.find("IGNORE"), std::string::npos);  // a terminal holds a space
  EXPECT_NE(root.find("<RULE name=\"Rule_a\" color=\"#FFE1FF\">"), std::string::npos);
  // A right side lists its rules and tokens in order and ends in an empty CODE element.
  EXPECT_NE(root.find("<RIGHTSIDE><RULE name=\"Rule_a\"/><TOKEN name=\"Char43\"/><RULE "
                      "name=\"S\"/><CODE/></RIGHTSIDE>"),
            std::string::npos);
  // An empty grammar fails before anything is written, so no file appears.
  EXPECT_EQ(Ludrix({"grammar", "export", File("e.txt", ""), Path("e.xml"), "--to", "quenby"}).out,
            "No start symbol defined!\n");
  EXPECT_FALSE(std::filesystem::exists(Path("e.xml")));

  ASSERT_EQ(
      Ludrix({"grammar", "export", File("d.txt", "S -> 'a' S | 'b'\n"), Path("d.txt.out"), "--to", "definition"}).code,
      0);
  ASSERT_TRUE(ReadWholeFile(Path("d.txt.out"), &text, &err));
  // The definition export uses CRLF line ends and keeps a trailing space after the last
  // alternative.
  EXPECT_EQ(text, "G = (N, T, P, s)\r\n\r\nN = {S}\r\nT = {b, a}\r\nP = {\r\n   S -> b | a S \r\n}\r\ns = S\r\n");
  ASSERT_EQ(Ludrix({"grammar", "export", File("l.txt", "S -> 'a' S | EPSILON\n"), Path("l.tex"), "--to", "latex"}).code,
            0);
  ASSERT_TRUE(ReadWholeFile(Path("l.tex"), &text, &err));
  // EPSILON becomes \varepsilon, and each terminal is set in \texttt.
  EXPECT_EQ(text,
            "$G = (N, T, P, s)$ \\\\\r\n\r\n\\begin{eqnarray*}\r\nN & = & \\{S\\}\\\\\r\nT & = & "
            "\\{\\texttt{a}\\}\\\\\r\n"
            "P & = & \\{\r\n   S \\rightarrow \\texttt{a}\\ S\\ \\mid\\ \\varepsilon \\\\\r\n  &   & \\}\\\\\r\n"
            "s & = & S\r\n\\end{eqnarray*}\r\n\r\n");
  // As with the other exports, an empty grammar is a grammar fault with code 1, while an unknown
  // --to target is a usage failure with code 2.
  EXPECT_EQ(Ludrix({"grammar", "export", File("x.txt", ""), Path("x.tex"), "--to", "latex"}).code, 1);
  EXPECT_EQ(Ludrix({"grammar", "export", q, Path("x.tex"), "--to", "pdf"}).code, 2);
}

}  // namespace
}  // namespace ludrix::cli
