// Reading the grammar notation, and the small model operations.
//
// The notation is free text: rules "Name -> alternatives", alternatives
// separated by "|", symbols by spaces, terminals optionally in single
// quotes.  Line breaks carry no meaning (the text is joined into one line
// after "%" comment lines are emptied), so a rule ends only where the next
// "->" begins and the word right before that arrow is the next rule's name.
//
// A symbol without quotes is a nonterminal exactly when some rule carries
// its name (or it is "EPSILON"), which the reader cannot know before it has
// seen every left side: it therefore collects the rule names first and
// classifies symbols in a second reading.  Quotes make a symbol a terminal
// even when a rule is named like it.
//
// After each rule text the rule's alternatives are put in the order the
// editor shows and the exports write: more terminals first, alternatives
// without self-reference before those with, then by terminal texts; then
// empty-word alternatives are swapped towards the end.  The comparison is
// not a strict weak ordering (texts are compared only up to the shorter
// length), so a merge sort that never leaves its bounds does the sorting.
#include <algorithm>
#include <map>
#include <set>

#include "common/utf8.h"
#include "grammar/grammar.h"

namespace ludrix::grammar {
namespace {

// Characters a range may span at most; larger ranges leave the "..." as an
// alternative without items, like a range that spans nothing.
constexpr uint32_t kMaxRange = 4096;

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

// For every character, whether it lies inside a quoted section; the quotes
// themselves count as inside.  A quote preceded by a backslash is text.
std::vector<bool> QuotedMap(const std::string& text) {
  std::vector<bool> quoted(text.size(), false);
  bool inside = false;
  for (size_t i = 0; i < text.size(); ++i) {
    bool quote = text[i] == '\'' && (i == 0 || text[i - 1] != '\\');
    if (quote && !inside) {
      inside = true;
      quoted[i] = true;
    } else if (quote && inside) {
      quoted[i] = true;
      inside = false;
    } else {
      quoted[i] = inside;
    }
  }
  return quoted;
}

std::vector<std::string> SplitOutsideQuotes(const std::string& text, char separator) {
  std::vector<bool> quoted = QuotedMap(text);
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == separator && !quoted[i])
      parts.emplace_back();
    else
      parts.back() += text[i];
  }
  return parts;
}

// Decodes the first UTF-8 character of s; a stray byte stands for itself.
uint32_t FirstCodePoint(const std::string& s) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  uint32_t c = b(0);
  size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  if (len == 1 || s.size() < len) return c;
  uint32_t cp = c & (0x7F >> len);
  for (size_t i = 1; i < len; ++i) {
    if ((b(i) & 0xC0) != 0x80) return c;
    cp = (cp << 6) | (b(i) & 0x3F);
  }
  return cp;
}

bool Contains(const ARightSide& side, const std::string& name) {
  return std::any_of(side.Items.begin(), side.Items.end(),
                     [&](const ARightSideItem& i) { return i.Nonterminal == name; });
}

int TerminalCount(const ARightSide& side) {
  return static_cast<int>(std::count_if(side.Items.begin(), side.Items.end(),
                                        [](const ARightSideItem& i) { return !i.Terminal.empty(); }));
}

// The reading order of alternatives; see the file comment.
bool Before(const ARightSide& a, const ARightSide& b, const std::string& rule) {
  int ta = TerminalCount(a), tb = TerminalCount(b);
  if (ta != tb) return ta > tb;
  bool sa = Contains(a, rule), sb = Contains(b, rule);
  if (sa != sb) return !sa;
  size_t n = std::min(a.Items.size(), b.Items.size());
  for (size_t i = 0; i < n; ++i) {
    const std::string& x = a.Items[i].Terminal;
    const std::string& y = b.Items[i].Terminal;
    if (x != y) return x < y;
  }
  return false;
}

void MergeSort(std::vector<ARightSide>& v, const std::string& rule) {
  if (v.size() < 2) return;
  std::vector<ARightSide> left(std::make_move_iterator(v.begin()),
                               std::make_move_iterator(v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2)));
  std::vector<ARightSide> right(std::make_move_iterator(v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2)),
                                std::make_move_iterator(v.end()));
  MergeSort(left, rule);
  MergeSort(right, rule);
  v.clear();
  size_t i = 0, j = 0;
  while (i < left.size() || j < right.size()) {
    if (j == right.size() || (i < left.size() && !Before(right[j], left[i], rule)))
      v.push_back(std::move(left[i++]));
    else
      v.push_back(std::move(right[j++]));
  }
}

void OrderAlternatives(ARule& rule) {
  MergeSort(rule.RightSides, rule.Name);
  auto& sides = rule.RightSides;
  for (size_t i = 0; i + 1 < sides.size(); ++i) {
    if (!sides[i].Items.empty() && sides[i].Items.front().IsEpsilon()) std::swap(sides[i], sides.back());
  }
}

struct RuleText {
  std::string name;
  std::string right;
};

// Cuts the joined text into rule texts at every "->" outside quotes.
std::vector<RuleText> SplitRules(const std::string& text) {
  std::vector<bool> quoted = QuotedMap(text);
  std::vector<size_t> arrows;
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '-' && text[i + 1] == '>' && !quoted[i] && !quoted[i + 1]) arrows.push_back(i);
  std::vector<RuleText> rules;
  size_t start = 0;
  for (size_t k = 0; k < arrows.size(); ++k) {
    RuleText rule;
    rule.name = Trim(text.substr(start, arrows[k] - start));
    size_t right_begin = arrows[k] + 2;
    if (k + 1 < arrows.size()) {
      // The next rule's name is the word before the next arrow.
      size_t end = arrows[k + 1];
      size_t word_end = end;
      while (word_end > right_begin && text[word_end - 1] == ' ') --word_end;
      size_t word_begin = word_end;
      while (word_begin > right_begin && !(text[word_begin - 1] == ' ' && !quoted[word_begin - 1])) --word_begin;
      rule.right = text.substr(right_begin, word_begin - right_begin);
      start = word_begin;
    } else {
      rule.right = text.substr(right_begin);
    }
    rules.push_back(std::move(rule));
  }
  return rules;
}

// Puts a blank before every opening and after every closing quote.
std::string SpaceQuotes(const std::string& piece) {
  std::string out;
  bool inside = false;
  for (size_t i = 0; i < piece.size(); ++i) {
    bool quote = piece[i] == '\'' && (i == 0 || piece[i - 1] != '\\');
    if (quote && !inside) {
      out += " '";
      inside = true;
    } else if (quote) {
      out += "' ";
      inside = false;
    } else {
      out += piece[i];
    }
  }
  return out;
}

}  // namespace

bool ARightSide::IsEmptyWord() const {
  return std::all_of(Items.begin(), Items.end(), [](const ARightSideItem& i) { return i.IsEpsilon(); });
}

TGrammar::TGrammar(Prompter* prompter) { SetPrompter(prompter); }

void TGrammar::SetPrompter(Prompter* prompter) {
  static SilentPrompter silent;
  prompter_ = prompter != nullptr ? prompter : &silent;
}

void TGrammar::ParseGrammar(const std::string& source) {
  TextStatus = CheckGrammarText(source);
  // One long line: tabs become blanks, "%" lines are emptied, line breaks vanish.
  std::string text;
  size_t pos = 0;
  while (pos <= source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string::npos) end = source.size();
    std::string line = source.substr(pos, end - pos);
    if (!line.empty() && line[0] == '%') line.clear();
    if (pos > 0) text += ' ';
    text += line;
    pos = end + 1;
  }
  std::replace(text.begin(), text.end(), '\t', ' ');
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());

  std::vector<RuleText> rule_texts = SplitRules(text);
  std::set<std::string> names{kEpsilon};
  for (const auto& r : rule_texts)
    if (!r.name.empty()) names.insert(r.name);
  auto is_name = [&](const std::string& s) { return names.count(s) > 0; };

  Rules.clear();
  // Rule positions by name: the editor rebuilds on every keystroke, and a
  // search through the rules per rule text would grow with the square of
  // a long grammar.
  std::map<std::string, size_t> position;
  for (const auto& r : rule_texts) {
    // "EPSILON -> ..." is a text fault (TextStatus); its alternatives go
    // nowhere rather than make the empty word a nonterminal.
    if (r.name.empty() || r.name == kEpsilon) continue;
    auto [at, added] = position.emplace(r.name, Rules.size());
    if (added) AddRule(r.name);
    ARule* rule = &Rules[at->second];
    std::vector<std::string> pieces = SplitOutsideQuotes(r.right, '|');
    auto add_side = [&](ARightSide side) {
      side.RuleName = rule->Name;
      bool known = std::any_of(rule->RightSides.begin(), rule->RightSides.end(),
                               [&](const ARightSide& s) { return s.Items == side.Items; });
      if (!known) rule->RightSides.push_back(std::move(side));
    };
    for (size_t p = 0; p < pieces.size(); ++p) {
      std::string piece = Trim(pieces[p]);
      if (piece == "...") {
        // A range between two terminal neighbours: every character strictly between.
        ARightSide side;
        if (p > 0 && p + 1 < pieces.size()) {
          std::string left = Trim(pieces[p - 1]), right = Trim(pieces[p + 1]);
          if (!left.empty() && !right.empty() && !is_name(left) && !is_name(right)) {
            auto unquote = [](std::string s) {
              if (s.size() >= 2 && s.front() == '\'') s = s.substr(1, s.size() - 2);
              return s;
            };
            left = unquote(left);
            right = unquote(right);
            if (!left.empty() && !right.empty()) {
              uint32_t from = FirstCodePoint(left), to = FirstCodePoint(right);
              if (to > from + 1 && to - from - 1 <= kMaxRange) {
                for (uint32_t c = from + 1; c < to; ++c) {
                  if (c >= 0xD800 && c <= 0xDFFF) continue;  // surrogates are no characters
                  ARightSide one;
                  std::string character;
                  AppendUtf8(character, c);
                  one.Items.push_back({"", character});
                  add_side(std::move(one));
                }
                continue;
              }
            }
          }
        }
        add_side(std::move(side));
        continue;
      }
      std::vector<std::string> symbols = SplitOutsideQuotes(Trim(SpaceQuotes(pieces[p])), ' ');
      ARightSide side;
      bool any = false;
      for (auto symbol : symbols) {
        symbol = Trim(symbol);
        if (symbol.empty()) continue;
        any = true;
        if (symbol[0] == '\'') {
          std::string inner = symbol.size() >= 2 ? symbol.substr(1, symbol.size() - 2) : std::string();
          if (!inner.empty()) side.Items.push_back({"", inner});
        } else if (is_name(symbol)) {
          side.Items.push_back({symbol, ""});
        } else {
          side.Items.push_back({"", symbol});
        }
      }
      if (!any) side.Items.push_back({kEpsilon, ""});
      add_side(std::move(side));
    }
    OrderAlternatives(*rule);
  }
  LastSentence = kNoSentence;
}

bool TGrammar::Validate(GrammarStatus* status, std::vector<GrammarStatus>* warnings) {
  if (!TextStatus.ok()) {
    if (status) *status = {GrammarMessage::kText, "", TextStatus};
    return false;
  }
  if (Rules.empty()) {
    if (status) *status = {GrammarMessage::kNoStartSymbol, ""};
    return false;
  }
  // the first rule of each name, as FindRule finds it
  std::map<std::string, const ARule*> by_name;
  for (const auto& r : Rules) by_name.emplace(r.Name, &r);
  auto find = [&by_name](const std::string& name) -> const ARule* {
    auto it = by_name.find(name);
    return it == by_name.end() ? nullptr : it->second;
  };
  if (warnings) {
    std::set<std::string> reached;
    std::vector<std::string> stack{Rules.front().Name};
    reached.insert(Rules.front().Name);
    while (!stack.empty()) {
      const ARule* rule = find(stack.back());
      stack.pop_back();
      if (rule == nullptr) continue;
      for (const auto& side : rule->RightSides)
        for (const auto& item : side.Items)
          if (!item.Nonterminal.empty() && reached.insert(item.Nonterminal).second) stack.push_back(item.Nonterminal);
    }
    for (size_t r = 1; r < Rules.size(); ++r)
      if (Rules[r].Name != kEpsilon && !reached.count(Rules[r].Name))
        warnings->push_back({GrammarMessage::kNeverUsed, Rules[r].Name});
  }
  for (const auto& rule : Rules)
    for (const auto& side : rule.RightSides)
      for (const auto& item : side.Items) {
        if (item.Nonterminal.empty() || item.Nonterminal == rule.Name || item.IsEpsilon()) continue;
        if (find(item.Nonterminal) == nullptr) {
          if (status) *status = {GrammarMessage::kNeverDefined, item.Nonterminal};
          return false;
        }
      }
  return true;
}

ARule* TGrammar::FindRule(const std::string& name) {
  for (auto& r : Rules)
    if (r.Name == name) return &r;
  return nullptr;
}

const ARule* TGrammar::FindRule(const std::string& name) const {
  for (const auto& r : Rules)
    if (r.Name == name) return &r;
  return nullptr;
}

ARule& TGrammar::AddRule(const std::string& name) {
  Rules.push_back({name, {}});
  return Rules.back();
}

ARightSide& TGrammar::AddRightSide(ARule& rule) {
  rule.RightSides.push_back({{}, rule.Name});
  return rule.RightSides.back();
}

void TGrammar::AddSymbol(ARightSide& side, bool nonterminal, const std::string& text) {
  if (text.empty()) return;
  if (nonterminal)
    side.Items.push_back({text, ""});
  else
    side.Items.push_back({"", text});
}

std::string TGrammar::RightSideText(const ARightSide& side) {
  std::string text;
  for (const auto& item : side.Items)
    text += item.Terminal.empty() ? item.Nonterminal + " " : "'" + item.Terminal + "' ";
  return text;
}

void TGrammar::RenameTerminal(const std::string& old_text, const std::string& new_text) {
  for (auto& rule : Rules)
    for (auto& side : rule.RightSides)
      for (auto& item : side.Items)
        if (item.Terminal == old_text && !old_text.empty()) item.Terminal = new_text;
}

void TGrammar::RenameNonterminal(const std::string& old_name, const std::string& new_name) {
  if (old_name.empty()) return;
  for (auto& rule : Rules) {
    if (rule.Name == old_name) rule.Name = new_name;
    for (auto& side : rule.RightSides) {
      if (side.RuleName == old_name) side.RuleName = new_name;
      for (auto& item : side.Items)
        if (item.Nonterminal == old_name) item.Nonterminal = new_name;
    }
  }
}

bool TGrammar::HasSpacedTerminal() const {
  for (const auto& t : Terminals())
    if (t.find(' ') != std::string::npos) return true;
  return false;
}

std::vector<std::string> TGrammar::Terminals() const {
  std::vector<std::string> terminals;
  std::set<std::string> seen;
  for (const auto& rule : Rules)
    for (const auto& side : rule.RightSides)
      for (const auto& item : side.Items)
        if (!item.Terminal.empty() && seen.insert(item.Terminal).second) terminals.push_back(item.Terminal);
  return terminals;
}

std::string TGrammar::Text() const {
  std::string text;
  for (const auto& rule : Rules)
    for (const auto& side : rule.RightSides) text += rule.Name + " -> " + RightSideText(side) + "\n";
  return text;
}

std::vector<SymbolRule> TGrammar::SymbolRules() const {
  std::vector<SymbolRule> rules;
  for (const auto& rule : Rules) {
    SymbolRule r{rule.Name, {}};
    for (const auto& side : rule.RightSides) {
      SymbolString s;
      for (const auto& item : side.Items)
        s.push_back(item.Terminal.empty() ? GrammarSymbol{item.Nonterminal, false}
                                          : GrammarSymbol{item.Terminal, true});
      r.alternatives.push_back(std::move(s));
    }
    rules.push_back(std::move(r));
  }
  return rules;
}

}  // namespace ludrix::grammar
