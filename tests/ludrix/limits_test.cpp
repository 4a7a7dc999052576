// The command line at the limits of its algorithms: a parse-tree count that
// does not fit in 64 bits, and a language comparison that outgrows its
// state budget, each with the message the user sees.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "ludrix_outcome.h"

namespace ludrix::cli {
namespace {

class Limits : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("ludrix_limits_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name) { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(Limits, GrammarParseSaysWhenTheTreeCountPassesSixtyFourBits) {
  const std::string sum = Path("sum.txt");
  std::ofstream(sum) << "S -> E ';' E | E\nE -> E '+' E | 'a'\n";
  auto chain = [](int terms) {
    std::string s = "a";
    for (int k = 1; k < terms; ++k) s += "+a";
    return s;
  };
  const std::string kMore = "trees: more than 18446744073709551615";
  struct Case {
    std::string sentence, first_line;
  };
  const Case cases[] = {
      {chain(37), "trees: 11959798385860453492"},  // Catalan(36), the last that fits
      {chain(38), kMore},                          // a sum past the limit
      {chain(41), kMore},
      {chain(20) + ";" + chain(21), "trees: 11600528392993339800"},  // Catalan(19) * Catalan(20)
      {chain(21) + ";" + chain(21), kMore},                          // a product past the limit
  };
  for (const Case& c : cases) {
    const Outcome parse = Ludrix({"grammar", "parse", sum, c.sentence});
    EXPECT_EQ(parse.code, 0) << c.sentence;
    EXPECT_EQ(parse.out.substr(0, parse.out.find('\n')), c.first_line) << c.sentence;
  }
}

// Two counters without final states, of a's modulo 1415 and of b's modulo
// 1415: the same (empty) language, but 1415 * 1415 = 2,002,225 pairs of
// states to walk, just over the comparison's budget of two million.
TEST_F(Limits, AutomatonEquivalentStopsAtTheStateBudget) {
  const int n = 1415;
  for (const char* counted : {"a", "b"}) {
    TAutomaton a;
    a.AddInputSymbol("a");
    a.AddInputSymbol("b");
    const std::string other = std::string(counted) == "a" ? "b" : "a";
    for (int i = 0; i < n; ++i) a.AddState("c" + std::to_string(i));
    a.Automaton.InitialState = "c0";
    for (int i = 0; i < n; ++i) {
      AStatement* s = a.Automaton.States[static_cast<size_t>(i)].get();
      a.AddCondition(a.AddTransition(s, "c" + std::to_string((i + 1) % n)), counted);
      a.AddCondition(a.AddTransition(s, s->Name), other);
    }
    std::string err;
    ASSERT_TRUE(SaveAutomatonFile(a, Path(std::string(counted) + ".xml"), &err)) << err;
  }
  const Outcome r = Ludrix({"automaton", "equivalent", Path("a.xml"), Path("b.xml")});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("The comparison needs too many states; it was stopped."), std::string::npos) << r.err;
}

}  // namespace
}  // namespace ludrix::cli
