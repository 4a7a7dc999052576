// State elimination on a copy of a finite automaton.
//
// The copy is made deterministic and minimal first, so that the number of
// states to eliminate is as small as the language allows, and the trap
// state goes (it contributes nothing to the expression).  A fresh start and
// a fresh single end state with empty-word moves frame the automaton; then
// states are removed one at a time, every path K -> E -> T being replaced by
// a move K -> T labelled Rin (loop)* (Rout).  Each transition keeps a single
// label text, which is tidied after every step because the texts otherwise
// grow with every elimination.  States with a move to the end go first,
// which tends to keep the texts short.
//
// The empty word and the operator characters inside symbols travel as
// marker bytes until the end, so that the rewriting never mistakes a symbol
// for structure.  The finished text goes through TRE for its normal form;
// when an alphabet symbol itself contains an operator character TRE cannot
// read it back, and the tidied text is returned as it is instead.
#include "regex/automaton_to_regex.h"

#include <algorithm>
#include <chrono>

#include "automaton/automaton_transformation.h"
#include "automaton/automaton_validater.h"
#include "common/replace_all.h"
#include "regex/regular_expression.h"

namespace ludrix {
namespace expression_terms {
namespace {

const std::string kEps(1, kEpsilonMarker);

// Matching ")" for every "(" (npos when unmatched), in one pass.
std::vector<size_t> Matches(const std::string& s) {
  std::vector<size_t> match(s.size(), std::string::npos), open;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '(') open.push_back(i);
    if (s[i] == ')' && !open.empty()) {
      match[open.back()] = i;
      open.pop_back();
    }
  }
  return match;
}

// The parts of s between its top-level "|".
std::vector<std::string> SplitTopLevel(const std::string& s) {
  std::vector<std::string> parts{""};
  int depth = 0;
  for (char c : s) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == '|' && depth == 0) {
      parts.emplace_back();
      continue;
    }
    parts.back() += c;
  }
  return parts;
}

bool HasTopLevelBar(const std::string& s) { return SplitTopLevel(s).size() > 1; }

bool EnclosedWhole(const std::string& s) { return !s.empty() && s[0] == '(' && Match(s, 0) == s.size() - 1; }

// "(X)<op>" followed by more copies of "(X)<op>", X without parentheses:
// the run becomes one "(X)<op>" (star) or "(X)(X)<op>" (plus).
bool CollapseRepeatedGroups(std::string& s, char op) {
  bool changed = false;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '(') {
      ++i;
      continue;
    }
    size_t close = s.find_first_of("()", i + 1);
    if (close == std::string::npos || s[close] != ')' || close == i + 1 || close + 1 >= s.size() ||
        s[close + 1] != op) {
      ++i;
      continue;
    }
    std::string unit = s.substr(i, close + 2 - i);
    size_t end = close + 2;
    while (s.compare(end, unit.size(), unit) == 0) end += unit.size();
    if (end == close + 2) {
      ++i;
      continue;
    }
    std::string replacement = op == '*' ? unit : s.substr(i, close + 1 - i) + unit;
    s.replace(i, end - i, replacement);
    changed = true;
    i += replacement.size();
  }
  return changed;
}

}  // namespace

size_t Match(const std::string& s, size_t i) {
  int depth = 0;
  for (size_t k = i; k < s.size(); ++k) {
    if (s[k] == '(') ++depth;
    if (s[k] == ')' && --depth == 0) return k;
  }
  return std::string::npos;
}

std::string StripDoubleParens(const std::string& s) {
  // Removing the outer pair of ((X)) leaves its own outer pair doubled if
  // it had one, so one pass that drops every pair directly wrapping another
  // pair reaches what repeated single removals reach.
  std::vector<size_t> match = Matches(s);
  std::vector<bool> drop(s.size(), false);
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] == '(' && s[i + 1] == '(' && match[i] != std::string::npos && match[i + 1] != std::string::npos &&
        match[i + 1] + 1 == match[i]) {
      drop[i] = drop[match[i]] = true;
    }
  }
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (!drop[i]) out += s[i];
  }
  return out;
}

std::string Group(const std::string& s) {
  std::string t = StripDoubleParens(s);
  if (EnclosedWhole(s)) return t;
  if (HasTopLevelBar(s)) return "(" + s + ")";
  return t;
}

std::string DropEpsilons(const std::string& alternative) {
  std::string out;
  int depth = 0;
  bool seen = false;
  for (char c : alternative) {
    bool top = depth == 0;
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (top && c == kEpsilonMarker) {
      if (seen) continue;
      seen = true;
    }
    out += c;
  }
  bool other = false;
  depth = 0;
  for (char c : out) {
    if (depth == 0 && c != '(' && c != ')' && c != kEpsilonMarker) other = true;
    if (c == '(') ++depth;
    if (c == ')') --depth;
  }
  if (!other) return out;
  std::string result;
  depth = 0;
  for (char c : out) {
    bool top = depth == 0;
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (top && c == kEpsilonMarker) continue;
    result += c;
  }
  return result;
}

std::string Union(const std::string& s) {
  std::vector<std::string> alternatives = SplitTopLevel(s);
  bool again = true;
  while (again) {
    again = false;
    for (size_t i = 0; i < alternatives.size() && !again; ++i) {
      alternatives[i] = DropEpsilons(alternatives[i]);
      for (size_t j = 0; j < alternatives.size(); ++j) {
        if (j != i && alternatives[j] == alternatives[i]) {
          alternatives.erase(alternatives.begin() + static_cast<std::ptrdiff_t>(j));
          again = true;
          break;
        }
      }
    }
  }
  std::string out;
  for (size_t i = 0; i < alternatives.size(); ++i) out += (i ? "|" : "") + alternatives[i];
  return alternatives.size() > 1 ? "(" + out + ")" : out;
}

std::string Tidy(const std::string& input) {
  static const std::pair<std::string, std::string> kRewrites[] = {
      {"||", "|"},         {"(|", "("},        {"|)", ")"},        {kEps + "(", "("},         {")" + kEps, ")"},
      {kEps + kEps, kEps}, {kEps + "*", kEps}, {kEps + "+", kEps}, {"(" + kEps + ")*", kEps}, {"(" + kEps + ")+", kEps},
      {"()*", ""},         {"()+", ""},        {"()", ""},
  };
  std::string s = input;
  for (bool changed = true; changed;) {
    std::string before = s;
    for (const auto& [from, to] : kRewrites) s = ReplaceAll(s, from, to);
    changed = s != before;
  }
  for (bool changed = true; changed;) {
    std::string before = s;
    s = Union(StripDoubleParens(s));
    while (CollapseRepeatedGroups(s, '*')) {
    }
    while (CollapseRepeatedGroups(s, '+')) {
    }
    changed = s != before;
  }
  return s;
}

}  // namespace expression_terms

namespace {

using namespace expression_terms;

const char* const kNewStart = "___NEWSTART___";
const char* const kNewEnd = "___NEWEND___";

void SortLabels(ATransition& t) {
  std::stable_sort(t.Conditions.begin(), t.Conditions.end(),
                   [](const auto& a, const auto& b) { return a->Read < b->Read; });
}

void AddLabel(ATransition& t, const std::string& read) {
  auto c = std::make_unique<ACondition>();
  c->Read = read;
  t.Conditions.push_back(std::move(c));
  SortLabels(t);
}

ATransition& AddMove(AStatement& source, const std::string& target) {
  auto t = std::make_unique<ATransition>();
  t->Target = target;
  source.Transitions.push_back(std::move(t));
  return *source.Transitions.back();
}

ATransition* MoveTo(AStatement& source, const std::string& target) {
  for (auto& t : source.Transitions) {
    if (t->Target == target) return t.get();
  }
  return nullptr;
}

// Every transition ends up with one label holding the union of its labels.
void JoinLabels(TAutomaton& c) {
  for (auto& state : c.Automaton.States) {
    for (auto& t : state->Transitions) {
      if (t->Conditions.empty()) continue;
      std::string text = t->Conditions[0]->Read;
      for (size_t k = 1; k < t->Conditions.size(); ++k) text += "|" + Group(t->Conditions[k]->Read);
      t->Conditions.resize(1);
      t->Conditions[0]->Read = Group(Tidy(Group(Union(text))));
    }
  }
}

class Eliminator {
 public:
  Eliminator(TAutomaton& copy, Prompter& prompter, const ToRegularExpressionOptions& options)
      : c_(copy), prompter_(prompter), options_(options), started_(std::chrono::steady_clock::now()) {}

  void Pause() {
    if (options_.pause) options_.pause(c_);
  }

  // False when the user chose to stop.
  bool GoOn() {
    if (asked_) return true;
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    if (elapsed <= options_.question_after_seconds) return true;
    asked_ = true;
    return prompter_.AskYesNo(kQuestionLongRegularExpression);
  }

  AStatement* ChooseVictim() {
    AStatement* fallback = nullptr;
    for (auto& s : c_.Automaton.States) {
      if (s->Name == kNewStart || s->Name == kNewEnd) continue;
      if (MoveTo(*s, kNewEnd)) return s.get();
      if (!fallback) fallback = s.get();
    }
    return fallback;
  }

  bool Eliminate(AStatement& victim) {
    const std::string name = victim.Name;
    ATransition* loop = MoveTo(victim, name);
    std::string loop_text = loop && !loop->Conditions.empty() ? "(" + loop->Conditions[0]->Read + ")*" : "";
    for (size_t k = 0; k < c_.Automaton.States.size(); ++k) {
      AStatement& source = *c_.Automaton.States[k];
      if (source.Name == name) continue;
      ATransition* in = MoveTo(source, name);
      if (!in || in->Conditions.empty()) continue;
      std::string rin = in->Conditions[0]->Read;
      for (size_t o = 0; o < victim.Transitions.size(); ++o) {
        ATransition& out = *victim.Transitions[o];
        if (out.Target == name || out.Conditions.empty()) continue;
        std::string text = rin + loop_text + "(" + out.Conditions[0]->Read + ")";
        ATransition* direct = MoveTo(source, out.Target);
        if (direct) {
          if (!direct->Conditions.empty()) {
            direct->Conditions[0]->Read = "(" + direct->Conditions[0]->Read + ")";
          }
        } else {
          direct = &AddMove(source, out.Target);
        }
        AddLabel(*direct, text);
        Pause();
      }
      JoinLabels(c_);
      if (!GoOn()) return false;
    }
    c_.DeleteState(name);
    JoinLabels(c_);
    Pause();
    return true;
  }

 private:
  TAutomaton& c_;
  Prompter& prompter_;
  const ToRegularExpressionOptions& options_;
  std::chrono::steady_clock::time_point started_;
  bool asked_ = false;
};

// A state that nothing leads to (other than the new start) is deleted, one
// at a time, since each deletion can orphan another.
void DropUnreachedStates(TAutomaton& c) {
  for (bool again = true; again;) {
    again = false;
    for (auto& s : c.Automaton.States) {
      if (s->Name == kNewStart) continue;
      bool targeted = false;
      for (auto& other : c.Automaton.States) {
        if (MoveTo(*other, s->Name)) {
          targeted = true;
          break;
        }
      }
      if (!targeted) {
        c.DeleteState(std::string(s->Name));
        again = true;
        break;
      }
    }
  }
}

bool HasOperatorCharacter(const std::string& symbol) { return symbol.find_first_of("+|()*") != std::string::npos; }

}  // namespace

std::string ToRegularExpression(const TAutomaton& automaton, Prompter& prompter,
                                const ToRegularExpressionOptions& options) {
  if (automaton.Automaton.InitialState.empty()) return "";
  // Only finite automata have an expression.
  if (!automaton.IsKind(kKindDEA) && !automaton.IsKind(kKindNEA)) return "";
  SilentPrompter silent;
  TAutomaton c(silent);
  c.CopyFrom(automaton);
  if (!TAutomatonValidater(c).Validate(false)) return "";
  std::vector<std::string> alphabet;
  for (const auto& item : c.Automaton.Alphabet) alphabet.push_back(item->Value);

  TAutomatonTransformation transformation(c);
  if (c.IsKind(kKindNEA)) {
    transformation.RemoveEpsilon();
    if (!transformation.Determinize()) return "";
  }
  transformation.Minimize();
  c.DeleteState("Trap");
  c.Automaton.Kind = kKindNEA;
  bool any_final = false;
  for (const auto& s : c.Automaton.States) any_final |= s->Final;
  if (!any_final) return "";

  // Markers for the empty word and for operator characters in symbols.
  for (const auto& s : c.Automaton.States) {
    for (const auto& t : s->Transitions) {
      for (const auto& label : t->Conditions) {
        if (label->Read == kEpsilon) label->Read = kEps;
      }
    }
  }
  bool plain_symbols = true;
  for (const std::string& symbol : alphabet) {
    if (!HasOperatorCharacter(symbol)) continue;
    plain_symbols = false;
    std::string marked = symbol;
    marked = ReplaceAll(marked, "+", "\xFA");
    marked = ReplaceAll(marked, "|", "\xFB");
    marked = ReplaceAll(marked, "(", "\xFC");
    marked = ReplaceAll(marked, ")", "\xFD");
    marked = ReplaceAll(marked, "*", "\xFE");
    c.RenameInputSymbol(symbol, marked);
  }

  const std::string initial = c.Automaton.InitialState;
  AStatement* start = c.AddState(kNewStart);
  AddLabel(AddMove(*start, initial), kEps);
  c.Automaton.InitialState = kNewStart;
  Eliminator eliminator(c, prompter, options);
  eliminator.Pause();
  std::vector<AStatement*> finals;
  for (const auto& s : c.Automaton.States) {
    if (s->Final) finals.push_back(s.get());
  }
  AStatement* end = c.AddState(kNewEnd);
  end->Final = true;
  for (AStatement* s : finals) {
    s->Final = false;
    ATransition* t = MoveTo(*s, kNewEnd);
    AddLabel(t ? *t : AddMove(*s, kNewEnd), kEps);
  }
  eliminator.Pause();
  JoinLabels(c);
  eliminator.Pause();
  DropUnreachedStates(c);
  eliminator.Pause();

  while (AStatement* victim = eliminator.ChooseVictim()) {
    if (!eliminator.Eliminate(*victim)) return "";
  }

  AStatement* new_start = c.FindState(kNewStart);
  if (!new_start || new_start->Transitions.size() != 1 || new_start->Transitions[0]->Conditions.size() != 1) {
    return "";
  }
  std::string raw = new_start->Transitions[0]->Conditions[0]->Read;
  if (EnclosedWhole(raw)) raw = raw.substr(1, raw.size() - 2);
  // Unions become "+" while the symbols still hide their own "|".
  raw = ReplaceAll(raw, "|", "+");
  raw = ReplaceAll(raw, ")" + kEps + "(", ")(");
  raw = ReplaceAll(raw, ")*" + kEps, ")*");
  raw = ReplaceAll(raw, ")+" + kEps, ")+");
  raw = ReplaceAll(raw, kEps, kEpsilon);
  raw = ReplaceAll(raw, "\xFA", "+");
  raw = ReplaceAll(raw, "\xFB", "|");
  raw = ReplaceAll(raw, "\xFC", "(");
  raw = ReplaceAll(raw, "\xFD", ")");
  raw = ReplaceAll(raw, "\xFE", "*");
  if (!plain_symbols) return raw;
  std::string result = TRE::Normalize(raw, alphabet);
  eliminator.Pause();
  return result;
}

}  // namespace ludrix
