// The expression pipeline from expression to minimal automaton: every stage
// keeps the language, the kinds and progress of the stages, the size limit.
#include "regex/regex_pipeline.h"

#include <gtest/gtest.h>

#include "language_reference.h"
#include "regex/regular_expression.h"

namespace ludrix {
namespace {

using regex_test::Language;

// Every stage accepts exactly the words PCRE2 finds in the expression, and
// the last one has as many states as the minimal automaton of the language
// (without its dead state, which the pipeline drops as "Trap").
TEST(RegexPipeline, EveryStageKeepsTheLanguageAndTheLastIsMinimal) {
  struct Setting {
    std::vector<std::string> alphabet;
    bool separate;
    size_t max_length;
    int count;
    uint32_t seed;
  };
  const Setting settings[] = {
      {{"a", "b"}, false, 8, 120, 3},
      {{"a", "b", "ab"}, true, 6, 60, 5},
  };
  const RegexStage stages[] = {RegexStage::Epsilon, RegexStage::WithoutEpsilon, RegexStage::Deterministic,
                               RegexStage::Minimal};
  for (const Setting& setting : settings) {
    regex_test::ExprGenerator generator(setting.seed, setting.alphabet.size());
    for (int n = 0; n < setting.count; ++n) {
      regex_test::ExprPtr e = generator.Make(3);
      std::string text = TRE::Normalize(regex_test::Notation(*e, setting.alphabet, setting.separate), setting.alphabet);
      Language expected = regex_test::PcreLanguage(regex_test::Pattern(*e), setting.alphabet.size(),
                                                   setting.max_length);
      for (RegexStage stage : stages) {
        SilentPrompter prompter;
        TAutomaton epsilon(prompter), result(prompter);
        std::string error;
        ASSERT_TRUE(RegexPipeline().Run(text, setting.alphabet, stage, epsilon, result, &error))
            << text << ": " << error;
        ASSERT_EQ(regex_test::NfaFromAutomaton(result).Accepted(setting.alphabet, setting.max_length), expected)
            << text << " at stage " << static_cast<int>(stage);
        if (stage != RegexStage::Minimal) continue;
        EXPECT_EQ(result.GetKind(), "NEA");
        auto [minimal, dead] = regex_test::MinimalStateCount(regex_test::NfaFromAutomaton(epsilon), setting.alphabet);
        EXPECT_EQ(result.Automaton.States.size(), minimal - (dead ? 1 : 0)) << text;
        for (size_t i = 0; i < result.Automaton.States.size(); ++i) {
          EXPECT_EQ(result.Automaton.States[i]->Name, "q_" + std::to_string(i));
        }
      }
    }
  }
}

TEST(RegexPipeline, StagesKindsAndProgress) {
  RecordingPrompter prompter;
  TAutomaton epsilon(prompter), result(prompter);
  std::vector<std::string> seen;
  RegexPipeline pipeline;
  pipeline.progress = [&](const std::string& text, int step) { seen.push_back(std::to_string(step) + " " + text); };
  std::vector<std::pair<int, int>> removal;
  pipeline.removal_progress = [&](int position, int maximum) { removal.push_back({position, maximum}); };
  ASSERT_TRUE(pipeline.Run("(a+b)*a", {"a", "b"}, RegexStage::Minimal, epsilon, result));
  EXPECT_EQ(seen, (std::vector<std::string>{"1 Erstelle NEA mit Epsilon Übergängen...",
                                            "2 Erstelle NEA ohne Epsilon Übergängen...", "3 Erstelle DEA aus NEA...",
                                            "4 Erstelle Minimal-DEA..."}));
  EXPECT_EQ(epsilon.GetKind(), "NEA");
  EXPECT_EQ(epsilon.Automaton.InitialState, "s");
  EXPECT_EQ(result.Automaton.States.size(), 2u);
  EXPECT_EQ(result.Automaton.InitialState, "q_0");
  EXPECT_TRUE(prompter.messages.empty());
  // The epsilon removal reports its three passes over the states.
  const int removal_max = 3 * (static_cast<int>(epsilon.Automaton.States.size()) - 1);
  ASSERT_FALSE(removal.empty());
  EXPECT_EQ(removal.front(), std::make_pair(0, removal_max));
  EXPECT_EQ(removal.size(), static_cast<size_t>(3 * epsilon.Automaton.States.size() + 1));

  TAutomaton dea(prompter), dea_epsilon(prompter);
  ASSERT_TRUE(pipeline.Run("ab", {"a", "b"}, RegexStage::Deterministic, dea_epsilon, dea));
  EXPECT_EQ(dea.GetKind(), "DEA");
  EXPECT_NE(dea.FindState("Trap"), nullptr);

  std::string error;
  EXPECT_FALSE(pipeline.Run("a+", {"a", "b"}, RegexStage::Minimal, dea_epsilon, dea, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(pipeline.too_large);
}

// An epsilon automaton of 301 states still goes through every stage; one of
// 302 states stops after the first with the message, which the pipeline
// hands back rather than showing it.
TEST(RegexPipeline, SizeLimit) {
  auto expression = [](int stars) {
    // s and f, four states per symbol, one per star.
    std::string text;
    for (int i = 0; i < 74; ++i) text += i < stars ? "a*" : "a";
    return text;
  };
  for (int stars : {3, 4}) {
    RecordingPrompter prompter;
    TAutomaton epsilon(prompter), result(prompter);
    RegexPipeline pipeline;
    std::string error;
    bool done = pipeline.Run(expression(stars), {"a"}, RegexStage::Minimal, epsilon, result, &error);
    EXPECT_EQ(epsilon.Automaton.States.size(), static_cast<size_t>(298 + stars));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(pipeline.too_large, stars == 4);
    if (stars == 3) {
      EXPECT_TRUE(done);
      EXPECT_EQ(error, "");
    } else {
      EXPECT_FALSE(done);
      EXPECT_EQ(error, kMessageTooManyStatements);
    }
  }
}

}  // namespace
}  // namespace ludrix
