// "ludrix automaton validate | convert | equivalent | run": verdicts, the
// messages on the right stream, exit codes and the files written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "automaton/automaton_file.h"
#include "automaton/finite_automaton_support.h"
#include "command.h"
#include "ludrix_outcome.h"

namespace ludrix::cli {
namespace {

namespace fs = std::filesystem;
using ludrix::testing::Build;
using ludrix::testing::Dump;

// Each test works in its own temporary directory named after the test, so files from different
// tests cannot collide.
class AutomatonAlgorithmCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("ludrix_algo_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clearing first removes whatever an aborted earlier run left behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Builds an automaton from the moves text with the given finals, over {a, b} unless another
  // alphabet is given, and saves it into the test directory.
  std::string Save(const std::string& name, const std::string& kind, const std::string& moves,
                   const std::vector<std::string>& finals, const std::vector<std::string>& alphabet = {"a", "b"}) {
    TAutomaton a;
    Build(a, kind, alphabet, moves, finals);
    return Save(name, a);
  }
  std::string Save(const std::string& name, const TAutomaton& a) {
    std::string path = (dir_ / name).string();
    std::string err;
    // EXPECT is used rather than ASSERT because the function returns a value; a failed save is
    // recorded and the path is still returned.
    EXPECT_TRUE(SaveAutomatonFile(a, path, &err)) << err;
    return path;
  }
  std::string Load(const std::string& path) {
    TAutomaton a;
    std::string err;
    EXPECT_TRUE(LoadAutomatonFile(path, a, &err)) << err;
    // The dump lists the kind and the initial state, then each state, marked "*" when final, with
    // its targets and their symbols.
    return Dump(a);
  }

  fs::path dir_;
};

TEST_F(AutomatonAlgorithmCommands, Validate) {
  const std::string good = Save("good.xml", "DEA", "q0>q1:a,b q1>q1:a,b", {"q1"});
  // q1 has no move on b, so this DEA is incomplete; the double file reads a twice on one
  // transition.
  const std::string partial = Save("partial.xml", "DEA", "q0>q1:a,b q1>q1:a", {"q1"});
  const std::string double_read = Save("double.xml", "NEA", "q0>q1:a,a", {"q1"});
  const std::string out = (dir_ / "completed.xml").string();
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;
  };
  // Exit code 0 means valid and 1 invalid; 2 means the file cannot be loaded, and then nothing is
  // printed on standard output.
  const Case cases[] = {
      {{"automaton", "validate", good}, 0, "DEA seems to be valid!\n"},
      {{"automaton", "validate", partial}, 1, "DEA seems to be invalid!\n"},
      {{"automaton", "validate", double_read},
       1,
       "Double labels at transition: q0 -> q1 !\nNEA seems to be invalid!\n"},
      {{"automaton", "validate", partial, "--complete", "-o", out}, 0, "DEA seems to be valid!\n"},
      {{"automaton", "validate", (dir_ / "missing.xml").string()}, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[2]);
    Outcome o = Ludrix(c.args);
    EXPECT_EQ(o.code, c.code) << o.err;
    EXPECT_EQ(o.out, c.out);
  }
  // Completion adds a Trap state that takes q1's missing b and loops on every symbol, while the
  // input file keeps its partial form.
  EXPECT_EQ(Load(out), "DEA initial q0\nq0: q1(a,b)\nq1*: q1(a) Trap(b)\nTrap: Trap(a,b)\n");
  EXPECT_EQ(Load(partial), "DEA initial q0\nq0: q1(a,b)\nq1*: q1(a)\n");
}

TEST_F(AutomatonAlgorithmCommands, Convert) {
  const std::string nea = Save("nea.xml", "NEA", "q0>q0:a q0>q1:a q2>q1:b", {"q1"});
  const std::string eps = Save("eps.xml", "NEA", "q0>q1:EPSILON q1>q2:a", {"q2"});
  const std::string dea = Save("dea.xml", "DEA", "q0>q1:a q0>q2:b q1>q3:a,b q2>q3:a,b q3>q3:a,b", {"q3"});
  const std::string partial = Save("partial.xml", "DEA", "q0>q1:a,b q1>q1:a", {"q1"});
  const std::string out = (dir_ / "out.xml").string();

  // The subset construction starts from q0: a leads to {q0, q1}, named "q0-q1" and final, and b
  // leads to the empty set, which becomes Trap. q2 is unreachable and disappears.
  Outcome o = Ludrix({"automaton", "convert", nea, "--to", "dea", "-o", out});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(Load(out), "DEA initial q0\nq0: q0-q1(a) Trap(b)\nq0-q1*: q0-q1(a) Trap(b)\nTrap: Trap(a,b)\n");
  // The arrangement placed the states.
  TAutomaton placed;
  std::string err;
  ASSERT_TRUE(LoadAutomatonFile(out, placed, &err));
  EXPECT_EQ(placed.Automaton.States[0]->Layout.Left, 100);
  EXPECT_EQ(placed.Automaton.States[0]->Layout.Top, 100);

  // Without -o the result goes to standard output as automaton text that LoadAutomatonText reads
  // back.
  o = Ludrix({"automaton", "convert", eps, "--to", "nea"});
  ASSERT_EQ(o.code, 0) << o.err;
  TAutomaton from_text;
  ASSERT_TRUE(LoadAutomatonText(o.out, from_text, &err)) << err;
  // Removing the epsilon move lets q0 read a straight into q2, and q1, now unreachable, is
  // dropped.
  EXPECT_EQ(Dump(from_text), "NEA initial q0\nq0: q2(a)\nq2*:\n");

  const std::string with_trap = Save("trap.xml", "DEA", "q0>q1:a q0>t:b q1>q1:a,b t>t:a,b", {"q1"});
  o = Ludrix({"automaton", "convert", with_trap, "--to", "nea", "-o", out});
  ASSERT_EQ(o.code, 0) << o.err;
  // Turning the DEA into an NEA drops the non-final state t, which only loops, together with the
  // move into it.
  EXPECT_EQ(Load(out), "NEA initial q0\nq0: q1(a)\nq1*: q1(a,b)\n");

  o = Ludrix({"automaton", "convert", dea, "--to", "min", "-o", out});
  ASSERT_EQ(o.code, 0) << o.err;
  // q1 and q2 are both non-final and both go to q3 on a and b, so minimization merges them into
  // q1.
  EXPECT_EQ(Load(out), "DEA initial q0\nq0: q1(a,b)\nq1: q3(a,b)\nq3*: q3(a,b)\n");

  // The incomplete DEA cannot be minimized and exits 1. With --complete it is completed first, and
  // the completed automaton comes out as the result.
  o = Ludrix({"automaton", "convert", partial, "--to", "min"});
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find("Can not minimize an invalid automaton!"), std::string::npos);
  o = Ludrix({"automaton", "convert", partial, "--to", "min", "--complete", "-o", out});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(Load(out), "DEA initial q0\nq0: q1(a,b)\nq1*: q1(a) Trap(b)\nTrap: Trap(a,b)\n");

  // An NEA has no minimal NEA the command could promise: it says so
  // instead of handing back the input, and --to dea is the minimal DEA.
  const std::string before = Load(out);
  // Exit 2 comes with a hint to use --to dea, and the output file keeps what it held.
  o = Ludrix({"automaton", "convert", nea, "--to", "min", "-o", out});
  EXPECT_EQ(o.code, 2);
  EXPECT_NE(o.err.find("--to dea"), std::string::npos) << o.err;
  EXPECT_EQ(Load(out), before);
  const std::string mealy = Save("mealy.xml", "MEALY", "q0>q0:a", {});
  EXPECT_EQ(Ludrix({"automaton", "convert", mealy, "--to", "min"}).code, 2);

  // Converting to the same kind, naming an unknown target or leaving out --to all exit 2.
  EXPECT_EQ(Ludrix({"automaton", "convert", dea, "--to", "dea"}).code, 2);
  EXPECT_EQ(Ludrix({"automaton", "convert", dea, "--to", "xyz"}).code, 2);
  EXPECT_EQ(Ludrix({"automaton", "convert", dea}).code, 2);
}

TEST_F(AutomatonAlgorithmCommands, Equivalent) {
  // even accepts an even count of a's. even2 tracks the same count with y and z: x stands for zero
  // a's and z for every later even count.
  const std::string even = Save("even.xml", "DEA", "e>o:a o>e:a e>e:b o>o:b", {"e"});
  const std::string even2 = Save("even2.xml", "NEA", "x>y:a y>z:a z>y:a x>x:b y>y:b z>z:b", {"x", "z"});
  const std::string odd = Save("odd.xml", "DEA", "e>o:a o>e:a e>e:b o>o:b", {"o"});
  const std::string ab = Save("ab.xml", "NEA", "q0>q1:a q1>q2:b", {"q2"});
  const std::string aa = Save("aa.xml", "NEA", "q0>q1:a q1>q2:a", {"q2"});
  TAutomaton moore;
  Build(moore, "MOORE", {"a"}, "q0>q0:a", {});
  const std::string moore_file = Save("moore.xml", moore);
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;
  };
  const Case cases[] = {
      {{"automaton", "equivalent", even, even2}, 0, "equivalent\n"},
      {{"automaton", "equivalent", even, odd}, 1, "not equivalent\nwitness: EPSILON (accepted by " + even + " only)\n"},
      {{"automaton", "equivalent", ab, aa}, 1, "not equivalent\nwitness: a a (accepted by " + aa + " only)\n"},
      {{"automaton", "equivalent", even, moore_file}, 2, ""},
  };
  // A witness is written with spaces between its symbols, EPSILON for the empty word, and the file
  // that accepts it. The MOORE machine cannot be compared, so it exits 2 with nothing printed.
  for (const auto& c : cases) {
    Outcome o = Ludrix(c.args);
    EXPECT_EQ(o.code, c.code) << o.err;
    EXPECT_EQ(o.out, c.out);
  }
}

TEST_F(AutomatonAlgorithmCommands, Run) {
  const std::string ends_b = Save("ends_b.xml", "DEA", "q0>q0:a q0>q1:b q1>q0:a q1>q1:b", {"q1"});
  TAutomaton mealy;
  Build(mealy, "MEALY", {"a", "b"}, "q0>q0:a,b", {});
  // The single loop's conditions output 0 on a and 1 on b, so "abba" yields 0110.
  for (const auto& c : mealy.Automaton.States[0]->Transitions[0]->Conditions) c->Output = c->Read == "a" ? "0" : "1";
  const std::string mealy_file = Save("mealy.xml", mealy);
  const std::string loop = Save("loop.xml", "NEA", "q0>q1:EPSILON q1>q0:EPSILON", {"q0"});
  const std::string partial = Save("partial.xml", "DEA", "q0>q1:a,b q1>q1:a", {"q1"});
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;
  };
  const Case cases[] = {
      {{"automaton", "run", ends_b, "ab", "a b b", "ba", ""},
       1,
       "ab\taccepted\na b b\taccepted\nba\trejected\n\trejected\n"},
      {{"automaton", "run", ends_b, "ab", "--paths"}, 0, "ab\taccepted\nStates:\n\nq0 -> q0 -> q1\n"},
      {{"automaton", "run", ends_b, "ac"}, 1, "ac\trejected\n"},
      {{"automaton", "run", mealy_file, "abba"}, 0, "abba\taccepted\t0110\n"},
      {{"automaton", "run", loop, "a"}, 1, "a\tundecided\n"},
      {{"automaton", "run", partial, "a"}, 2, ""},
  };
  // Spaces between symbols are allowed and the empty word is rejected. Any rejected or undecided
  // word, such as the one on the epsilon loop, makes the exit code 1. --paths adds the states of
  // the run, and the invalid partial DEA exits 2 without output.
  for (const auto& c : cases) {
    Outcome o = Ludrix(c.args);
    EXPECT_EQ(o.code, c.code) << o.err;
    EXPECT_EQ(o.out, c.out);
  }
  // A symbol outside the alphabet rejects the word and is reported on the error stream.
  EXPECT_NE(Ludrix({"automaton", "run", ends_b, "ac"}).err.find("invalid characters"), std::string::npos);
}

// The pushdown automaton of an expression grammar guesses more than the
// simulation follows; its grammar answers instead, and the line says so.
TEST_F(AutomatonAlgorithmCommands, RunDecidesPushdownAutomataBeyondTheSimulation) {
  const std::string grammar = (dir_ / "expression.txt").string();
  // The expression grammar is exported as a pushdown automaton, which the run then checks against
  // three words.
  std::ofstream(grammar) << "E -> E + T | T\nT -> T * F | F\nF -> ( E ) | a\n";
  const std::string pda = (dir_ / "expression.xml").string();
  ASSERT_EQ(Ludrix({"grammar", "export", grammar, pda, "--to", "automaton"}).code, 0);
  Outcome o = Ludrix({"automaton", "run", pda, "a+a*a", "a+*a", "a"});
  // One rejected word makes the exit code 1, and the third column says the answer is exact even
  // though the simulation stopped at its limit.
  EXPECT_EQ(o.code, 1) << o.err;
  EXPECT_EQ(o.out,
            "a+a*a\taccepted\texact (the simulation stopped at its limit)\n"
            "a+*a\trejected\texact (the simulation stopped at its limit)\n"
            "a\taccepted\texact (the simulation stopped at its limit)\n");
  EXPECT_EQ(Ludrix({"automaton", "run", pda, "(a+a)*a"}).code, 0);
}

}  // namespace
}  // namespace ludrix::cli
