// The pipeline arranges its results through the model's bulk indexes, which
// turn the look-up of every transition's target into a hash look-up.  The
// picture must be the one the plain look-ups give: arranging the result
// again without the indexes leaves every byte of the file text unchanged.
// Random expressions, every stage that is arranged.
#include <gtest/gtest.h>

#include "automaton/automaton_file.h"
#include "language_reference.h"
#include "regex/regex_pipeline.h"
#include "regex/regular_expression.h"

namespace ludrix {
namespace {

TEST(RegexPipelineArrangement, BulkLookUpsGiveThePlainPicture) {
  const std::vector<std::string> alphabet = {"a", "b"};
  const RegexStage stages[] = {RegexStage::WithoutEpsilon, RegexStage::Deterministic, RegexStage::Minimal};
  regex_test::ExprGenerator generator(11, alphabet.size());
  for (int n = 0; n < 80; ++n) {
    regex_test::ExprPtr e = generator.Make(4);
    std::string text = TRE::Normalize(regex_test::Notation(*e, alphabet, false), alphabet);
    for (RegexStage stage : stages) {
      SilentPrompter prompter;
      TAutomaton epsilon(prompter), result(prompter);
      ASSERT_TRUE(RegexPipeline().Run(text, alphabet, stage, epsilon, result)) << text;
      const std::string piped = AutomatonFileText(result);
      result.ArrangeAll();
      ASSERT_EQ(piped, AutomatonFileText(result)) << text << " at stage " << static_cast<int>(stage);
    }
  }
}

// The window's guards are fields of the pipeline: without the epsilon
// limit a long expression reaches the subset construction, and the state
// budget stops that construction with its message.
TEST(RegexPipelineArrangement, GuardsAreSettable) {
  const std::vector<std::string> alphabet = {"a"};
  const std::string text = std::string(80, 'a');
  SilentPrompter prompter;
  TAutomaton epsilon(prompter), result(prompter);
  RegexPipeline window;
  EXPECT_FALSE(window.Run(text, alphabet, RegexStage::Deterministic, epsilon, result));
  EXPECT_TRUE(window.too_large);

  RegexPipeline unlimited;
  unlimited.epsilon_state_limit = 0;
  ASSERT_TRUE(unlimited.Run(text, alphabet, RegexStage::Deterministic, epsilon, result));
  const size_t states = result.Automaton.States.size();
  EXPECT_EQ(states, 82u);

  RegexPipeline budget;
  budget.epsilon_state_limit = 0;
  budget.state_budget = states - 1;
  std::string error;
  EXPECT_FALSE(budget.Run(text, alphabet, RegexStage::Deterministic, epsilon, result, &error));
  EXPECT_TRUE(budget.too_large);
  EXPECT_EQ(error, "The deterministic automaton would have more than 81 states; the conversion was stopped.");
  budget.state_budget = states;
  EXPECT_TRUE(budget.Run(text, alphabet, RegexStage::Deterministic, epsilon, result));
}

}  // namespace
}  // namespace ludrix
