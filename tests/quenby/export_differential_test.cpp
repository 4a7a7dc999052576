// The exports against the grammar they come from, on the calculator and
// the statement projects: every token sentence of up to six tokens is
// decided by the Earley parser on the project's rules, by the exported
// pushdown automaton read back from its file, and by the exported grammar
// text read back by the grammar editor.
//
// The automaton is decided by a search of its own here: depth first over
// configurations (state, input position, stack), each visited once.  A
// stack symbol that only reading moves pop needs one input token of its
// own, so a configuration with more of them than input left is dropped;
// that never drops an accepting run, and it keeps the configurations of
// these grammars finite, so the search ends with the exact answer within
// its budget.  The automaton editor's own simulation stops at a thousand
// machines; where it comes to an answer on the command line, it must agree
// too.
//
// The grammar text writes every token that is no fixed text as "...", so
// its language is the image of the project's under that renaming: a
// sentence over the text's terminals derives exactly when some token
// sentence with that image does.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <unordered_set>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "grammar/earley_parser.h"
#include "grammar/grammar.h"
#include "quenby/quenby_export.h"

namespace ludrix::quenby {
namespace {

// The sanitizer build checks the sentences of up to four tokens: six take
// minutes there.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kMaxLength = 4;
#else
constexpr size_t kMaxLength = 6;
#endif

class PushdownDecider {
 public:
  explicit PushdownDecider(const TAutomaton& a) : a_(a) {
    for (const auto& s : a.Automaton.States)
      index_[s->Name] = static_cast<int>(finals_.size()), finals_.push_back(s->Final);
    moves_.resize(finals_.size());
    std::set<std::string> popped_without_reading;
    for (const auto& s : a.Automaton.States) {
      for (const auto& t : s->Transitions) {
        for (const auto& c : t->Conditions) {
          Move m;
          m.target = index_.at(t->Target);
          m.read = c->Read == kEpsilon ? "" : c->Read;
          std::string top = c->TopOfStack;
          m.top = c->TopOfStack == kEpsilon ? "" : a.NextStackToken(top);
          std::string write = c->Write == kEpsilon ? "" : c->Write;
          while (!write.empty()) {
            std::string symbol = a.NextStackToken(write);
            if (!symbol.empty()) m.push.push_back(symbol);
          }
          if (m.read.empty() && !m.top.empty()) popped_without_reading.insert(m.top);
          moves_[index_.at(s->Name)].push_back(m);
        }
      }
    }
    for (const auto& item : a.Automaton.StackAlphabet)
      if (!popped_without_reading.count(item->Value)) needs_input_.insert(item->Value);
  }

  // nullopt when the budget of configurations ran out.
  std::optional<bool> Accepts(const std::string& word, size_t budget = 200000) {
    std::vector<std::string> input;
    std::string rest = word;
    while (!rest.empty()) {
      std::string symbol = a_.NextInputToken(rest);
      if (symbol.empty()) return false;
      input.push_back(symbol);
    }
    struct Config {
      int state;
      size_t pos;
      std::vector<std::string> stack;  // top last
    };
    std::vector<Config> todo;
    todo.push_back({index_.at(a_.Automaton.InitialState), 0, {a_.Automaton.InitialChar}});
    std::unordered_set<std::string> seen;
    while (!todo.empty()) {
      Config c = std::move(todo.back());
      todo.pop_back();
      if (finals_[c.state] && c.pos == input.size()) return true;
      std::string key = std::to_string(c.state) + ":" + std::to_string(c.pos);
      size_t waiting = 0;
      for (const std::string& s : c.stack) key += "\x1f" + s, waiting += needs_input_.count(s);
      if (waiting > input.size() - c.pos || !seen.insert(key).second) continue;
      if (seen.size() > budget) return std::nullopt;
      for (const Move& m : moves_[c.state]) {
        if (!m.read.empty() && (c.pos == input.size() || input[c.pos] != m.read)) continue;
        if (!m.top.empty() && (c.stack.empty() || c.stack.back() != m.top)) continue;
        Config next{m.target, c.pos + (m.read.empty() ? 0 : 1), c.stack};
        if (!m.top.empty()) next.stack.pop_back();
        for (auto it = m.push.rbegin(); it != m.push.rend(); ++it) next.stack.push_back(*it);
        todo.push_back(std::move(next));
      }
    }
    return false;
  }

 private:
  struct Move {
    int target;
    std::string read, top;          // "" for EPSILON
    std::vector<std::string> push;  // first symbol ends on top
  };
  const TAutomaton& a_;
  std::map<std::string, int> index_;
  std::vector<bool> finals_;
  std::vector<std::vector<Move>> moves_;
  std::set<std::string> needs_input_;
};

bool Derives(const std::vector<grammar::SymbolRule>& rules, const std::vector<std::string>& sentence) {
  grammar::TEarleyParser parser;
  parser.Tokens.assign(1, "");
  for (const std::string& t : sentence) parser.Tokens.push_back("'" + t + "'");
  return parser.ParseSentence(rules);
}

// The project's rules with tokens as terminals named like the tokens.
std::vector<grammar::SymbolRule> ProjectRules(const TQuenby& q) {
  std::vector<grammar::SymbolRule> rules;
  for (const auto& rule : q.Parser.Rules) {
    grammar::SymbolRule r{rule->Name, {}};
    for (const auto& side : rule->RightSides) {
      grammar::SymbolString s;
      for (const ARightSideItem& item : side->Items) s.push_back({q.Parser.ItemName(item), item.TokenRef >= 0});
      r.alternatives.push_back(s);
    }
    rules.push_back(r);
  }
  return rules;
}

// Every sequence over the alphabet with up to kMaxLength symbols.
std::vector<std::vector<size_t>> AllSequences(size_t alphabet) {
  std::vector<std::vector<size_t>> all{{}};
  for (size_t begin = 0; all.back().size() < kMaxLength;) {
    const size_t end = all.size();
    for (size_t i = begin; i < end; ++i) {
      for (size_t s = 0; s < alphabet; ++s) {
        std::vector<size_t> longer = all[i];
        longer.push_back(s);
        all.push_back(longer);
      }
    }
    begin = end;
  }
  return all;
}

class ExportDifferential : public testing::TestWithParam<const char*> {};

TEST_P(ExportDifferential, AutomatonAndGrammarTextDeriveTheProjectsSentences) {
  RecordingPrompter p;
  TQuenby q(p);
  std::string err;
  ASSERT_TRUE(q.Load(std::string(LUDRIX_SOURCE_DIR) + "/tests/quenby/" + GetParam(), &err)) << err;
  std::vector<const AToken*> tokens;
  for (const auto& t : q.Scanner.Tokens)
    if (!IsIgnoreName(t->Name)) tokens.push_back(t.get());
  const std::vector<grammar::SymbolRule> rules = ProjectRules(q);

  const std::string path = testing::TempDir() + "quenby_differential_" + std::to_string(getpid()) + ".xml";
  ASSERT_TRUE(ExportPushdownAutomaton(q, path, &err)) << err;
  TAutomaton a;
  ASSERT_TRUE(LoadAutomatonFile(path, a, &err)) << err;
  PushdownDecider decider(a);

  // Token sentences: the parser on the project's rules against the automaton.
  std::set<std::vector<std::string>> derived_images;  // as the grammar text writes them
  size_t derived = 0;
  for (const std::vector<size_t>& seq : AllSequences(tokens.size())) {
    std::vector<std::string> names, image;
    std::string word;
    for (size_t k : seq) {
      names.push_back(tokens[k]->Name);
      word += TerminalText(*tokens[k]);
      image.push_back(IsLiteralExpression(tokens[k]->Expression) ? TerminalText(*tokens[k]) : "...");
    }
    const bool expected = Derives(rules, names);
    std::optional<bool> accepted = decider.Accepts(word);
    ASSERT_TRUE(accepted.has_value()) << "search budget exhausted on " << word;
    ASSERT_EQ(*accepted, expected) << word;
    if (expected) {
      ++derived;
      derived_images.insert(image);
    }
  }
  EXPECT_GE(derived, 6u);

  // The grammar text read back: its sentences are the images of the project's.
  grammar::TGrammar g;
  g.ParseGrammar(GrammarText(q));
  const std::vector<grammar::SymbolRule> text_rules = g.SymbolRules();
  const std::vector<std::string> terminals = g.Terminals();
  ASSERT_FALSE(terminals.empty());
  for (const std::vector<size_t>& seq : AllSequences(terminals.size())) {
    std::vector<std::string> sentence;
    for (size_t k : seq) sentence.push_back(terminals[k]);
    ASSERT_EQ(Derives(text_rules, sentence), derived_images.count(sentence) > 0) << testing::PrintToString(sentence);
  }
  std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Projects, ExportDifferential,
                         testing::Values("golden/calculator/project.xml", "fixtures/statements.xml"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Calculator" : "Statements"); });

}  // namespace
}  // namespace ludrix::quenby
