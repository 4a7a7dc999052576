// Splitting a sentence into terminals and presenting one of its derivations.
//
// Sentences are typed without separators, so the splitter searches for a
// sequence of terminals that spells the sentence: at each position it tries
// every terminal that is a prefix of the rest, shortest first, and keeps the
// first complete split in that order.  Positions from which no split exists
// are remembered, which keeps the search linear in the sentence length
// times the number of terminals instead of exponential.  A quoted part
// ('...') must be one terminal exactly; spaces are dropped unless some
// terminal contains one.
//
// The parser lists the first trees; a derivation request takes the selected
// one, writes its rule lines and sentential forms and copies its tree.
#include <algorithm>
#include <set>

#include "grammar/grammar.h"

namespace ludrix::grammar {
namespace {

constexpr char kQuoteMark = '\xFF';

}  // namespace

bool TGrammar::TokenizeInput(const std::string& sentence, GrammarStatus* status) {
  Parser.Tokens.assign(1, "");
  std::string text = sentence;
  size_t b = text.find_first_not_of(' ');
  text = b == std::string::npos ? "" : text.substr(b, text.find_last_not_of(' ') - b + 1);
  if (text.empty()) return true;
  std::vector<std::string> terminals = Terminals();
  std::stable_sort(terminals.begin(), terminals.end(),
                   [](const std::string& a, const std::string& c) { return a.size() < c.size(); });
  std::set<std::string> terminal_set(terminals.begin(), terminals.end());
  if (!HasSpacedTerminal()) text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  std::replace(text.begin(), text.end(), '\'', kQuoteMark);

  // choice[p]: the terminal taken at p on the way to a complete split.
  std::vector<std::string> choice(text.size());
  std::vector<bool> dead(text.size() + 1, false);
  std::vector<bool> done(text.size() + 1, false);
  auto search = [&](auto&& self, size_t p) -> bool {
    if (p == text.size() || done[p]) return true;
    if (dead[p]) return false;
    if (text[p] == kQuoteMark) {
      size_t close = text.find(kQuoteMark, p + 1);
      size_t end = close == std::string::npos ? text.size() : close;
      std::string literal = text.substr(p + 1, end - p - 1);
      size_t next = close == std::string::npos ? text.size() : close + 1;
      if (terminal_set.count(literal) && self(self, next)) {
        choice[p] = literal;
        done[p] = true;
        return true;
      }
    } else {
      for (const auto& t : terminals) {
        if (text.compare(p, t.size(), t) != 0) continue;
        if (self(self, p + t.size())) {
          choice[p] = t;
          done[p] = true;
          return true;
        }
      }
    }
    dead[p] = true;
    return false;
  };
  // The search recurses once per terminal of the split; settling positions
  // from the end first keeps the depth small for very long sentences.
  for (size_t p = text.size(); p-- > 0;) {
    if (p % 256 == 0) search(search, p);
  }
  if (!search(search, 0)) {
    if (status) *status = {GrammarMessage::kUndefinedCharacters, ""};
    return false;
  }
  for (size_t p = 0; p < text.size();) {
    const std::string& t = choice[p];
    Parser.Tokens.push_back("'" + t + "'");
    p += text[p] == kQuoteMark ? t.size() + 2 : t.size();
  }
  return true;
}

namespace {

bool Derive(TGrammar& g, const std::string& sentence, bool rightmost, GrammarStatus* status) {
  TEarleyParser& parser = g.Parser;
  g.DerivationLines.Clear();
  g.SententialForms.Clear();
  g.Root.reset();
  if (sentence != g.LastSentence || parser.Trees.empty()) {
    g.LastSentence = sentence;
    if (!g.TokenizeInput(sentence, status)) {
      g.LastSentence = kNoSentence;
      return false;
    }
    if (!parser.ParseSentence(g.SymbolRules())) {
      g.LastSentence = kNoSentence;
      return false;
    }
  }
  int available = static_cast<int>(parser.Trees.size());
  if (g.SelectedTree > available || g.SelectedTree < 1) g.SelectedTree = 1;
  if (available == 0) return true;
  const TWayItem& tree = *parser.Trees[static_cast<size_t>(g.SelectedTree - 1)];
  auto order = TEarleyParser::ExpansionOrder(tree, rightmost);
  for (size_t k = 1; k < order.size(); ++k) g.DerivationLines.Add(TEarleyParser::RuleLine(*order[k]));
  for (const auto& form : TEarleyParser::SententialForms(tree, rightmost)) g.SententialForms.Add(form);
  g.Root = TEarleyParser::CopyTree(tree);
  return true;
}

}  // namespace

bool TGrammar::DeriveLeftmost(const std::string& sentence, GrammarStatus* status) {
  return Derive(*this, sentence, false, status);
}

bool TGrammar::DeriveRightmost(const std::string& sentence, GrammarStatus* status) {
  return Derive(*this, sentence, true, status);
}

}  // namespace ludrix::grammar
