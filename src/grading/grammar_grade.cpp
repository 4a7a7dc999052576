// The bounded language of a grammar and the grade of a grammar.
//
// Instead of parsing every word over the terminals (|T|^N of them, most
// derived by neither grammar), the words are generated: for each length
// from 0 to N, the words of that length every nonterminal derives are
// found together, from the tables of the shorter lengths, by splitting the
// length over the symbols of each alternative.  Empty and unit rules make
// a nonterminal's words of a length depend on words of the same length, so
// each length is repeated until no table changes (a least fixed point).
//
// Every word carries the number of its parse trees, capped at 2:
// count(A, w) is the sum over alternatives and splits of w of the product
// of the parts' counts.  Capping commutes with these sums and products of
// non-negative integers, so the capped iteration reaches min(count, 2)
// after finitely many rounds even where a cycle of unit rules gives a word
// infinitely many trees; 2 then reads as "ambiguous".  The cost is the
// number of (alternative, split, word) combinations, which for the usual
// exercise grammars is a small multiple of the language's size; max_words
// bounds the tables for grammars over many terminals.
#include "grading/grammar_grade.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "automaton/automaton.h"

namespace ludrix {
namespace {

using grammar::TGrammar;

constexpr int kNoSymbol = -1;

// An alternative in numbers: a terminal as its number, a nonterminal as
// 256 + its rule index; EPSILON left out.  A symbol that can derive
// nothing (unknown terminal, undefined nonterminal) marks the alternative
// dead.
struct Alternative {
  std::vector<int> items;
  bool dead = false;
};

struct Tables {
  // words[rule][length]: word -> capped count
  std::vector<std::vector<std::unordered_map<std::string, uint8_t>>> words;
  std::size_t total = 0;
};

class Generator {
 public:
  Generator(const std::vector<std::vector<Alternative>>& rules, int max_length, std::size_t max_words)
      : rules_(rules), max_length_(max_length), max_words_(max_words) {
    tables_.words.assign(rules.size(), std::vector<std::unordered_map<std::string, uint8_t>>(max_length + 1));
  }

  bool Run() {
    for (int length = 0; length <= max_length_; ++length) {
      for (bool changed = true; changed;) {
        changed = false;
        for (size_t r = 0; r < rules_.size(); ++r) {
          std::unordered_map<std::string, uint8_t> fresh;
          for (const Alternative& alt : rules_[r])
            if (!alt.dead) Expand(alt, 0, length, std::string(), 1, fresh);
          if (too_large_) return false;
          auto& old = tables_.words[r][length];
          if (fresh != old) {
            tables_.total += fresh.size() - std::min(fresh.size(), old.size());
            old.swap(fresh);
            changed = true;
            if (tables_.total > max_words_) return false;
          }
        }
      }
    }
    return true;
  }

  Tables& tables() { return tables_; }

 private:
  void Expand(const Alternative& alt, size_t i, int remaining, const std::string& prefix, int count,
              std::unordered_map<std::string, uint8_t>& out) {
    if (i == alt.items.size()) {
      if (remaining != 0) return;
      uint8_t& c = out[prefix];
      c = static_cast<uint8_t>(std::min(2, c + count));
      if (out.size() > max_words_) too_large_ = true;
      return;
    }
    const int symbol = alt.items[i];
    if (symbol < 256) {
      if (remaining < 1) return;
      Expand(alt, i + 1, remaining - 1, prefix + static_cast<char>(symbol), count, out);
      return;
    }
    const auto& table = tables_.words[symbol - 256];
    for (int l = 0; l <= remaining && !too_large_; ++l) {
      for (const auto& [word, c] : table[l]) {
        Expand(alt, i + 1, remaining - l, prefix + word, std::min(2, count * c), out);
      }
    }
  }

  const std::vector<std::vector<Alternative>>& rules_;
  int max_length_;
  std::size_t max_words_;
  Tables tables_;
  bool too_large_ = false;
};

std::vector<std::string> WordSymbols(const std::string& word, const std::vector<std::string>& terminals) {
  std::vector<std::string> symbols;
  for (char c : word) symbols.push_back(terminals[static_cast<unsigned char>(c)]);
  return symbols;
}

}  // namespace

std::vector<std::string> JointTerminals(const TGrammar& a, const TGrammar& b) {
  std::vector<std::string> terminals = a.Terminals();
  for (const std::string& t : b.Terminals())
    if (std::find(terminals.begin(), terminals.end(), t) == terminals.end()) terminals.push_back(t);
  std::stable_sort(terminals.begin(), terminals.end(),
                   [](const std::string& x, const std::string& y) { return CompareAlphabetSymbols(x, y) < 0; });
  return terminals;
}

bool DeriveBoundedLanguage(const TGrammar& g, const std::vector<std::string>& terminals, int max_length,
                           std::size_t max_words, BoundedLanguage* out, std::string* err) {
  if (terminals.size() > 255) {
    if (err) *err = "more than 255 terminals";
    return false;
  }
  std::map<std::string, int> rule_index, terminal_index;
  for (size_t r = 0; r < g.Rules.size(); ++r) rule_index.emplace(g.Rules[r].Name, static_cast<int>(r));
  for (size_t t = 0; t < terminals.size(); ++t) terminal_index.emplace(terminals[t], static_cast<int>(t));
  std::vector<std::vector<Alternative>> rules(g.Rules.size());
  for (size_t r = 0; r < g.Rules.size(); ++r) {
    for (const auto& side : g.Rules[r].RightSides) {
      Alternative alt;
      for (const auto& item : side.Items) {
        if (item.IsEpsilon()) continue;
        int symbol = kNoSymbol;
        if (item.Nonterminal.empty()) {
          if (auto it = terminal_index.find(item.Terminal); it != terminal_index.end()) symbol = it->second;
        } else if (auto it = rule_index.find(item.Nonterminal); it != rule_index.end()) {
          symbol = 256 + it->second;
        }
        if (symbol == kNoSymbol) alt.dead = true;
        alt.items.push_back(symbol);
      }
      rules[r].push_back(std::move(alt));
    }
  }
  out->by_length.assign(max_length + 1, {});
  if (rules.empty()) return true;
  Generator generator(rules, max_length, max_words);
  if (!generator.Run()) {
    if (err)
      *err = "more than " + std::to_string(max_words) + " words up to length " + std::to_string(max_length) +
             "; a smaller --max-length grades it";
    return false;
  }
  out->by_length = std::move(generator.tables().words[0]);
  return true;
}

GrammarGrade GradeGrammar(TGrammar& submission, const BoundedLanguage& solution_language,
                          const std::vector<std::string>& terminals, const GrammarGradeOptions& options) {
  GrammarGrade grade;
  BoundedLanguage mine;
  if (!DeriveBoundedLanguage(submission, terminals, options.max_length, options.max_words, &mine, &grade.error)) {
    grade.too_large = true;
    return grade;
  }
  const double k = static_cast<double>(terminals.size());
  double total = 0.0;
  int lengths = 0;
  std::vector<std::string> only_mine, only_theirs, ambiguous;
  for (int n = 0; n <= options.max_length; ++n) {
    const auto& a = mine.by_length[n];
    const auto& b = solution_language.by_length[n];
    std::vector<std::string> here_mine, here_theirs;
    for (const auto& [word, count] : a) {
      if (!b.count(word)) here_mine.push_back(word);
      if (count > 1) ambiguous.push_back(word);
    }
    for (const auto& entry : b)
      if (!a.count(entry.first)) here_theirs.push_back(entry.first);
    grade.only_submission += here_mine.size();
    grade.only_solution += here_theirs.size();
    std::sort(here_mine.begin(), here_mine.end());
    std::sort(here_theirs.begin(), here_theirs.end());
    for (auto& w : here_mine)
      if (only_mine.size() < options.listed) only_mine.push_back(w);
    for (auto& w : here_theirs)
      if (only_theirs.size() < options.listed) only_theirs.push_back(w);
    const double words = std::pow(k, n);
    total += 1.0 - static_cast<double>(here_mine.size() + here_theirs.size()) / words;
    ++lengths;
    if (terminals.empty()) break;
  }
  grade.agreement = total / lengths;
  grade.same = grade.only_submission == 0 && grade.only_solution == 0;
  for (const auto& w : only_mine) grade.witnesses.push_back({WordSymbols(w, terminals), false, ""});
  for (const auto& w : only_theirs) grade.witnesses.push_back({WordSymbols(w, terminals), true, ""});
  // The parser counts the trees of the shortest ambiguous words exactly.
  std::stable_sort(ambiguous.begin(), ambiguous.end(), [](const std::string& x, const std::string& y) {
    return x.size() != y.size() ? x.size() < y.size() : x < y;
  });
  const auto rules = submission.SymbolRules();
  for (size_t i = 0; i < ambiguous.size() && i < options.listed_ambiguous; ++i) {
    std::vector<std::string> word = WordSymbols(ambiguous[i], terminals);
    submission.Parser.Tokens.assign(1, "");
    for (const std::string& t : word) submission.Parser.Tokens.push_back("'" + t + "'");
    submission.Parser.ParseSentence(rules);
    grade.ambiguous.push_back("\"" + WordText(word) + "\" has " + submission.Parser.Count.Text() + " parse trees");
  }
  if (ambiguous.size() > options.listed_ambiguous)
    grade.ambiguous.push_back(std::to_string(ambiguous.size() - options.listed_ambiguous) +
                              " more ambiguous words up to length " + std::to_string(options.max_length));
  return grade;
}

}  // namespace ludrix
