// The automaton model: records, look-ups, editing operations, clean-ups,
// deep copies and tokenizing of input words.  The undo history lives in
// automaton_history.cpp, so the model itself never touches its file format.
//
// Every operation keeps the model's invariants: alphabets hold each symbol
// once and stay sorted, labels of every transition stay sorted, and arrays
// lose elements by moving their last element into the freed slot.  Look-ups
// return the first match in the current array order.
//
// Readers fill an automaton with tens of thousands of records in one go.
// The plain operations would make that quadratic (every name look-up scans
// all states, every new label re-sorts every transition), so between
// BeginBulkLoad and EndBulkLoad the model keeps name indexes that preserve
// "first match in array order" (an entry is only ever added, never
// replaced), sorts only the transition that changed and sorts alphabets
// once before their order is first needed; new labels are sorted when the
// bulk load ends or when the reader calls SortConditions before it looks
// labels up.  The end result is the same as with the plain operations,
// because sorting by the full label key does not depend on when it runs.
#include "automaton/automaton.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <unordered_map>
#include <unordered_set>

#include "automaton/automaton_history.h"
#include "automaton/stored_size_layout.h"

namespace ludrix {

namespace {

// Shown through ShowMessage when a stack or tape alphabet is asked to take the exact string
// kEpsilon.
const char* const kMessageEpsilonNotAllowed = "The value \"EPSILON\" is not allowed here!";
// Shown by AddTransition when the state already has a transition to that target; the existing
// transition is returned instead of a second one.
const char* const kMessageOneTransition = "You can only create one transition to each state!";

// IsKind for the operations a reader calls per record: the kind names'
// lengths are known here, which spares measuring them on every call.
bool KindIs(const std::string& kind, std::string_view name) { return kind == name; }

// Lowers only the ASCII letters A to Z; every other byte, including bytes above 127, is copied
// unchanged, so the result has the same length as the input.
std::string Lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Labels are ordered by Read, Write, TopOfStack and Output.  Turing labels
// that differ only in their head move would otherwise tie, and their order
// would depend on how they were entered, so a saved file would not read back
// in the same order: the direction breaks such ties.
bool LessCondition(const std::unique_ptr<ACondition>& a, const std::unique_ptr<ACondition>& b) {
  // Each field is compared as a whole string, and the first field that differs decides; later
  // fields are only consulted on a tie.
  if (int c = a->Read.compare(b->Read)) return c < 0;
  if (int c = a->Write.compare(b->Write)) return c < 0;
  if (int c = a->TopOfStack.compare(b->TopOfStack)) return c < 0;
  if (int c = a->Output.compare(b->Output)) return c < 0;
  // The cast makes the comparison of direction characters unsigned, so the order does not depend
  // on whether char is signed.
  return static_cast<unsigned char>(a->Direction) < static_cast<unsigned char>(b->Direction);
}

// Removes element i by moving the last element into its slot.
template <typename T>
void RemoveMoveLast(std::vector<T>& v, size_t i) {
  // The last element is only moved when it is not the one removed, which avoids a self-move. Order
  // is not kept: removing index 0 from [a, b, c] leaves [c, b].
  if (i + 1 != v.size()) v[i] = std::move(v.back());
  v.pop_back();
}

// Stable, so symbols that compare as equal, such as "A" and "a", keep the order in which they were
// added.
void SortAlphabet(std::vector<std::unique_ptr<AAlphabetItem>>& alphabet) {
  std::stable_sort(alphabet.begin(), alphabet.end(),
                   [](const auto& a, const auto& b) { return CompareAlphabetSymbols(a->Value, b->Value) < 0; });
}

// Matches case-sensitively and returns the first hit in array order, although the ordering used
// for sorting ignores case.
AAlphabetItem* FindSymbol(const std::vector<std::unique_ptr<AAlphabetItem>>& alphabet, const std::string& s) {
  for (const auto& item : alphabet) {
    if (item->Value == s) return item.get();
  }
  return nullptr;
}

// Longest symbol of the alphabet that is a prefix of word; an earlier
// symbol wins over a later one of the same length.
const std::string* LongestPrefix(const std::vector<std::unique_ptr<AAlphabetItem>>& alphabet, const std::string& word) {
  // Empty symbols are skipped, so a match always consumes at least one character. Example: with
  // alphabet {"a", "ab"} and word "abc", both match, and "ab" is returned because it is longer.
  const std::string* best = nullptr;
  for (const auto& item : alphabet) {
    const std::string& v = item->Value;
    if (v.empty() || v.size() > word.size()) continue;
    if (word.compare(0, v.size(), v) != 0) continue;
    if (!best || v.size() > best->size()) best = &v;
  }
  return best;
}

std::string NextToken(const std::vector<std::unique_ptr<AAlphabetItem>>& alphabet, std::string& word) {
  // Leading spaces are removed first; a word made only of spaces is emptied and yields "".
  size_t blanks = word.find_first_not_of(' ');
  word.erase(0, blanks == std::string::npos ? word.size() : blanks);
  if (word.empty()) return "";
  const std::string* best = LongestPrefix(alphabet, word);
  // When no symbol matches, the whole rest of the word is dropped, so a caller that loops until
  // the word is empty always ends. Example: with alphabet {"a", "ab"}, " abx" yields "ab" and
  // leaves "x"; the next call yields "" and leaves "".
  if (!best) {
    word.clear();
    return "";
  }
  std::string token = *best;
  word.erase(0, token.size());
  return token;
}

}  // namespace

// ---------------------------------------------------------------------------
// Name markup

std::string PlainName(const std::string& name) {
  // Drops every '_' and '^' marker and every byte of value 255; all other characters keep their
  // order.
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    // The byte is compared as unsigned char, because a plain char may be signed.
    if (c == '_' || c == '^' || static_cast<unsigned char>(c) == 255) continue;
    out += c;
  }
  return out;
}

namespace {
// Replaces only the leftmost occurrence and reports whether one was found; the loops in HtmlName
// rely on that result to stop.
bool ReplaceFirst(std::string& s, const std::string& from, const std::string& to) {
  size_t p = s.find(from);
  if (p == std::string::npos) return false;
  s.replace(p, from.size(), to);
  return true;
}
}  // namespace

std::string HtmlName(const std::string& name) {
  std::string s = name;
  // Doubled markers stand for themselves: collapse them until nothing changes.
  for (;;) {
    // The copy lets the loop detect a round that changed nothing; a collapse can create a new
    // doubled pair, so a single round is not always enough.
    std::string before = s;
    while (ReplaceFirst(s, "__", "_")) {
    }
    while (ReplaceFirst(s, "^^", "^")) {
    }
    // Each round makes the string shorter or leaves it as it was, so the loop always ends.
    if (s == before) break;
  }
  while (ReplaceFirst(s, "_", "<sub>")) s += "</sub>";
  while (ReplaceFirst(s, "^", "<sup>")) s += "</sup>";
  // Each marker opens a tag, and its closing tag is appended at the end of the whole string.
  // Example: "q_1" becomes "q<sub>1</sub>", and "a_b_c" becomes "a<sub>b<sub>c</sub></sub>".
  return s;
}

// Returns a negative, zero or positive value. Symbols are ordered case-insensitively, and any
// spelling of "epsilon" sorts after every other symbol. Example: "b", "EPSILON", "A" sort to "A",
// "b", "EPSILON".
int CompareAlphabetSymbols(const std::string& a, const std::string& b) {
  if (a == b) return 0;
  // Strings that differ only in case give 0 here, so the stable sort keeps their insertion order.
  std::string la = Lower(a), lb = Lower(b);
  bool ea = la == "epsilon", eb = lb == "epsilon";
  if (ea != eb) return ea ? 1 : -1;
  // Two different spellings of epsilon, such as "Epsilon" and "EPSILON", count as equal.
  if (ea && eb) return 0;
  return la.compare(lb);
}

// ---------------------------------------------------------------------------
// Bulk-load indexes

namespace {
// Combines the owner pointer's hash and the target name's hash, so equal target names under
// different states usually hash apart.
struct TransitionKeyHash {
  size_t operator()(const std::pair<const AStatement*, std::string>& key) const {
    return std::hash<const AStatement*>()(key.first) * 31 + std::hash<std::string>()(key.second);
  }
};
}  // namespace

// Exists only between BeginBulkLoad and EndBulkLoad. While it is set, the name look-ups consult
// these maps instead of scanning the arrays.
struct TAutomaton::BulkIndex {
  // Maps each state name to the first state with that name, matching the result of the linear scan
  // in FindState.
  std::unordered_map<std::string, AStatement*> states;
  // Keyed by owning state and target name, the same pair FindTransition searches on.
  std::unordered_map<std::pair<const AStatement*, std::string>, ATransition*, TransitionKeyHash> transitions;
  // The reverse link from a transition to its state, which lets StateOfTransition skip a scan over
  // every state.
  std::unordered_map<const ATransition*, AStatement*> owners;
  std::unordered_map<std::string, AAlphabetItem*> input;
  std::unordered_map<std::string, AAlphabetItem*> stack;
  // Set when a symbol is added without sorting. AddState and AddCondition sort before they read
  // the first stack symbol, and EndBulkLoad sorts as well.
  bool alphabets_dirty = false;
  // Set when a label is added without sorting its transition; EndBulkLoad then sorts every
  // transition.
  bool labels_dirty = false;
  // A private layout that shapes curves from stored sizes while the load runs, in place of the
  // configured layout_.
  StoredSizeLayout layout;
};

// Indexes what the arrays already hold. emplace never overwrites, so for duplicate names the
// earliest element stays indexed, as a linear scan would find it. A second call discards the old
// index and rebuilds it.
void TAutomaton::BeginBulkLoad() {
  bulk_ = std::make_unique<BulkIndex>();
  for (const auto& s : Automaton.States) {
    bulk_->states.emplace(s->Name, s.get());
    for (const auto& t : s->Transitions) {
      bulk_->transitions.emplace(std::make_pair(s.get(), t->Target), t.get());
      bulk_->owners.emplace(t.get(), s.get());
    }
  }
  for (const auto& i : Automaton.Alphabet) bulk_->input.emplace(i->Value, i.get());
  for (const auto& i : Automaton.StackAlphabet) bulk_->stack.emplace(i->Value, i.get());
}

void TAutomaton::EndBulkLoad() {
  // The flags are read before the reset, because the reset destroys them. The sorts then run on
  // the plain, index-free model.
  bool alphabets = bulk_ && bulk_->alphabets_dirty;
  bool labels = bulk_ && bulk_->labels_dirty;
  bulk_.reset();
  if (alphabets) SortAlphabets();
  if (labels) SortConditions();
}

// ---------------------------------------------------------------------------
// Creation and kind

TAutomaton::TAutomaton() : prompter_(nullptr), layout_(nullptr) {
  // One silent prompter serves every automaton built without a prompter, so messages from such
  // automata are dropped.
  static SilentPrompter silent;
  prompter_ = &silent;
  // Installs the owned StoredSizeLayout, so layout_ is never null after construction.
  SetLayout(nullptr);
}

// Only the address is stored, so the prompter must outlive this automaton; ShowMessage calls
// through it.
TAutomaton::TAutomaton(Prompter& prompter) : TAutomaton() { prompter_ = &prompter; }

TAutomaton::~TAutomaton() = default;

// ---------------------------------------------------------------------------
// Copies

namespace {
template <typename T>
std::vector<std::unique_ptr<T>> CopyAll(const std::vector<std::unique_ptr<T>>& from) {
  // Each element is copy-constructed into a new unique_ptr, so the copy owns its elements apart
  // from the source.
  std::vector<std::unique_ptr<T>> out;
  out.reserve(from.size());
  for (const auto& item : from) out.push_back(std::make_unique<T>(*item));
  return out;
}
}  // namespace

// States and transitions are rebuilt field by field, because their vectors of unique_ptr cannot be
// copied directly. Transitions refer to targets by name, so no links need re-pointing in the copy.
AAutomaton CopyAutomaton(const AAutomaton& a) {
  AAutomaton out;
  out.Kind = a.Kind;
  out.Alphabet = CopyAll(a.Alphabet);
  out.StackAlphabet = CopyAll(a.StackAlphabet);
  out.States.reserve(a.States.size());
  for (const auto& s : a.States) {
    auto state = std::make_unique<AStatement>();
    state->Name = s->Name;
    state->Output = s->Output;
    state->Final = s->Final;
    state->Layout = s->Layout;
    state->Transitions.reserve(s->Transitions.size());
    for (const auto& t : s->Transitions) {
      auto transition = std::make_unique<ATransition>();
      transition->Target = t->Target;
      transition->Layout = t->Layout;
      transition->Conditions = CopyAll(t->Conditions);
      state->Transitions.push_back(std::move(transition));
    }
    out.States.push_back(std::move(state));
  }
  out.Comments = CopyAll(a.Comments);
  out.InitialState = a.InitialState;
  out.InitialChar = a.InitialChar;
  out.Layout = a.Layout;
  return out;
}

void TAutomaton::CopyFrom(const TAutomaton& other) {
  // A self-copy is a no-op and does not advance generation_.
  if (&other == this) return;
  // Advanced on each copy from another automaton. The prompter, layout and bulk index stay with
  // this object.
  ++generation_;
  Automaton = CopyAutomaton(other.Automaton);
  SimulationInputs = other.SimulationInputs;
  Notepad = other.Notepad;
}

// A non-null layout is only pointed to and must outlive this automaton. Null falls back to the
// owned StoredSizeLayout, which is created once and reused.
void TAutomaton::SetLayout(AutomatonLayout* layout) {
  if (layout) {
    layout_ = layout;
    return;
  }
  if (!own_layout_) own_layout_ = std::make_unique<StoredSizeLayout>();
  layout_ = own_layout_.get();
}

// Routed to the prompter given at construction, or to the shared silent one.
void TAutomaton::ShowMessage(const std::string& text) { prompter_->Message(text); }

void TAutomaton::SetKind(const std::string& kind) {
  // The kind is stored first, so the branches below, and AddStackSymbol's check, see the new kind.
  Automaton.Kind = kind;
  // Finite automata of these kinds use no second alphabet, so it is dropped.
  if (kind == kKindDEA || kind == kKindNEA) ClearStackAlphabet();
  if (kind == kKindMOORE || kind == kKindMEALY) {
    for (const auto& s : Automaton.States) s->Final = false;
    // Moore and Mealy machines lose their final flags and InitialChar.
    Automaton.InitialChar.clear();
  }
  // Every input symbol of a Turing machine is a tape symbol too; a machine
  // that became one keeps that rule like one built as a Turing machine (and
  // so reads back from its own file unchanged).
  if (kind == kKindTM) {
    // The symbols are copied out first, because AddStackSymbol may call SortAlphabets, which
    // reorders Alphabet while it is being iterated. An input symbol equal to kEpsilon is refused
    // with a message, as in AddStackSymbol.
    std::vector<std::string> symbols;
    for (const auto& i : Automaton.Alphabet) symbols.push_back(i->Value);
    for (const auto& s : symbols) AddStackSymbol(s);
  }
}

// ---------------------------------------------------------------------------
// Look-ups

AAlphabetItem* TAutomaton::FindInputSymbol(const std::string& s) const {
  // During a bulk load the index gives the same first match as a scan would, but in constant time.
  if (bulk_) {
    auto it = bulk_->input.find(s);
    return it == bulk_->input.end() ? nullptr : it->second;
  }
  return FindSymbol(Automaton.Alphabet, s);
}

AAlphabetItem* TAutomaton::FindStackSymbol(const std::string& s) const {
  if (bulk_) {
    auto it = bulk_->stack.find(s);
    return it == bulk_->stack.end() ? nullptr : it->second;
  }
  return FindSymbol(Automaton.StackAlphabet, s);
}

// Exact, case-sensitive name match; the first state in array order wins.
AStatement* TAutomaton::FindState(const std::string& name) const {
  if (bulk_) {
    auto it = bulk_->states.find(name);
    return it == bulk_->states.end() ? nullptr : it->second;
  }
  for (const auto& s : Automaton.States) {
    if (s->Name == name) return s.get();
  }
  return nullptr;
}

// A null state gives null, so a chained look-up such as FindTransition(FindState(x), y) needs no
// separate check.
ATransition* TAutomaton::FindTransition(const AStatement* state, const std::string& target) const {
  if (!state) return nullptr;
  if (bulk_) {
    auto it = bulk_->transitions.find(std::make_pair(state, target));
    return it == bulk_->transitions.end() ? nullptr : it->second;
  }
  for (const auto& t : state->Transitions) {
    if (t->Target == target) return t.get();
  }
  return nullptr;
}

// Labels are kept sorted, so among several labels with the same Read, the smallest by the label
// order is returned.
ACondition* TAutomaton::FindCondition(const ATransition* t, const std::string& read) const {
  if (!t) return nullptr;
  for (const auto& c : t->Conditions) {
    if (c->Read == read) return c.get();
  }
  return nullptr;
}

// An empty write or direction matches anything. Direction is compared as a one-character string,
// so a direction argument longer than one character never matches.
ACondition* TAutomaton::FindTMCondition(const ATransition* t, const std::string& read, const std::string& direction,
                                        const std::string& write) const {
  if (!t) return nullptr;
  for (const auto& c : t->Conditions) {
    if (c->Read != read) continue;
    if (!write.empty() && c->Write != write) continue;
    if (!direction.empty() && std::string(1, c->Direction) != direction) continue;
    return c.get();
  }
  return nullptr;
}

// An empty top matches anything. Otherwise only the first stack token of TopOfStack is compared.
// Example: with stack symbols {"A", "AB"}, TopOfStack "ABA" starts with token "AB".
ACondition* TAutomaton::FindPDACondition(const ATransition* t, const std::string& read, const std::string& top,
                                         const std::string& write) const {
  if (!t) return nullptr;
  for (const auto& c : t->Conditions) {
    if (c->Read != read) continue;
    if (!write.empty() && c->Write != write) continue;
    if (!top.empty()) {
      std::string rest = c->TopOfStack;
      if (NextStackToken(rest) != top) continue;
    }
    return c.get();
  }
  return nullptr;
}

// n counts from zero among the labels that read the same symbol; a negative n, or an n past the
// last such label, gives null.
ACondition* TAutomaton::FindNthCondition(const ATransition* t, const std::string& read, int n) const {
  if (!t || n < 0) return nullptr;
  for (const auto& c : t->Conditions) {
    if (c->Read != read) continue;
    if (n == 0) return c.get();
    --n;
  }
  return nullptr;
}

// TopOfStack must match exactly as a whole, while an empty read acts as a wildcard.
ACondition* TAutomaton::FindConditionByTop(const ATransition* t, const std::string& read,
                                           const std::string& top) const {
  if (!t) return nullptr;
  for (const auto& c : t->Conditions) {
    if (c->TopOfStack != top) continue;
    if (!read.empty() && c->Read != read) continue;
    return c.get();
  }
  return nullptr;
}

// Outside a bulk load this scans every transition of every state.
AStatement* TAutomaton::StateOfTransition(const ATransition* t) const {
  if (!t) return nullptr;
  if (bulk_) {
    auto it = bulk_->owners.find(t);
    return it == bulk_->owners.end() ? nullptr : it->second;
  }
  for (const auto& s : Automaton.States) {
    for (const auto& x : s->Transitions) {
      if (x.get() == t) return s.get();
    }
  }
  return nullptr;
}

// No index covers labels, so this always scans every label in the automaton.
ATransition* TAutomaton::TransitionOfCondition(const ACondition* c) const {
  if (!c) return nullptr;
  for (const auto& s : Automaton.States) {
    for (const auto& t : s->Transitions) {
      for (const auto& x : t->Conditions) {
        if (x.get() == c) return t.get();
      }
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Adding

AAlphabetItem* TAutomaton::AddInputSymbol(const std::string& s) {
  // An empty symbol is refused with null, and an existing symbol is returned instead of a
  // duplicate.
  if (s.empty()) return nullptr;
  if (AAlphabetItem* existing = FindInputSymbol(s)) return existing;
  auto item = std::make_unique<AAlphabetItem>();
  item->Value = s;
  AAlphabetItem* raw = item.get();
  Automaton.Alphabet.push_back(std::move(item));
  // The index entry is added so that a repeat of the same symbol within the load finds this item;
  // sorting waits for the flag.
  if (bulk_) {
    bulk_->input.emplace(s, raw);
    bulk_->alphabets_dirty = true;
  } else {
    SortAlphabets();
  }
  // In a Turing machine every input symbol is also a tape symbol.
  if (IsKind(kKindTM)) AddStackSymbol(s);
  return raw;
}

// The same rules as AddInputSymbol, but the exact string kEpsilon is refused with a message. The
// check is case-sensitive, so other spellings of epsilon pass.
AAlphabetItem* TAutomaton::AddStackSymbol(const std::string& s) {
  if (s.empty()) return nullptr;
  if (s == kEpsilon) {
    ShowMessage(kMessageEpsilonNotAllowed);
    return nullptr;
  }
  if (AAlphabetItem* existing = FindStackSymbol(s)) return existing;
  auto item = std::make_unique<AAlphabetItem>();
  item->Value = s;
  AAlphabetItem* raw = item.get();
  Automaton.StackAlphabet.push_back(std::move(item));
  if (bulk_) {
    bulk_->stack.emplace(s, raw);
    bulk_->alphabets_dirty = true;
  } else {
    SortAlphabets();
  }
  return raw;
}

AStatement* TAutomaton::AddState(const std::string& name) {
  // A Moore state takes the first stack symbol as its output, so a pending sort has to run first
  // for that symbol to match the plain path.
  if (bulk_ && bulk_->alphabets_dirty) {
    SortAlphabets();
    bulk_->alphabets_dirty = false;
  }
  auto s = std::make_unique<AStatement>();
  s->Name = name;
  s->Final = false;
  if (KindIs(Automaton.Kind, kKindMOORE) && !Automaton.StackAlphabet.empty())
    s->Output = Automaton.StackAlphabet[0]->Value;
  ALayout& l = s->Layout;
  l.Left = 0;
  l.Top = 0;
  // These are the default geometry and style of a new state; the position is left at the origin
  // for the layout to place.
  l.Radius = 30;
  l.Color = kDefaultStateColor;
  l.PenWidth = 1;
  l.PenColor = 0;
  l.FontSize = 10;
  l.FontColor = 0;
  l.Width = 30;
  l.Height = 30;
  AStatement* raw = s.get();
  Automaton.States.push_back(std::move(s));
  if (bulk_) bulk_->states.emplace(name, raw);
  return raw;
}

// A null state gives null. A second transition to the same target is refused: the existing one is
// returned after a message.
ATransition* TAutomaton::AddTransition(AStatement* state, const std::string& target) {
  if (!state) return nullptr;
  if (ATransition* existing = FindTransition(state, target)) {
    ShowMessage(kMessageOneTransition);
    return existing;
  }
  auto t = std::make_unique<ATransition>();
  t->Target = target;
  ALayout& l = t->Layout;
  // Self-loops start above their state: with the default radius of 30, Top is -120.
  bool loop = target == state->Name;
  l.Left = 0;
  l.Top = loop ? -4 * state->Layout.Radius : 0;
  l.Radius = 20;
  l.Width = 20;
  l.Height = 20;
  l.FontSize = state->Layout.FontSize;
  l.FontColor = state->Layout.FontColor;
  l.PenWidth = 1;
  l.PenColor = 0;
  l.ArrowSize = "normal";
  // Labels are laid out vertically except in automata of the kinds DEA, NEA and MOORE.
  l.DrawVertical = !(KindIs(Automaton.Kind, kKindDEA) || KindIs(Automaton.Kind, kKindNEA) ||
                     KindIs(Automaton.Kind, kKindMOORE));
  ATransition* raw = t.get();
  state->Transitions.push_back(std::move(t));
  if (bulk_) {
    bulk_->transitions.emplace(std::make_pair(state, target), raw);
    bulk_->owners.emplace(raw, state);
  }
  // A transition that now has an opposite with a straight line: bow both.
  AStatement* other = FindState(target);
  ATransition* back = FindTransition(other, state->Name);
  if (back && back->Layout.Left == 0 && back->Layout.Top == 0) {
    ComputeCurve(raw);
    ComputeCurve(back);
  }
  return raw;
}

ACondition* TAutomaton::AddCondition(ATransition* t, const std::string& read) {
  if (!t) return nullptr;
  // The defaults below read the first stack symbol, so a pending sort runs first.
  if (bulk_ && bulk_->alphabets_dirty) {
    SortAlphabets();
    bulk_->alphabets_dirty = false;
  }
  // Checked before the label is added. Only a transition whose curve was automatic is re-curved
  // afterwards, so a hand-shaped curve stays as it was.
  bool automatic = HasAutoCurve(t);
  auto c = std::make_unique<ACondition>();
  c->Read = read;
  // 'N' is the default head move of a Turing machine label.
  c->Direction = 'N';
  const auto& stack = Automaton.StackAlphabet;
  if ((KindIs(Automaton.Kind, kKindDKA) || KindIs(Automaton.Kind, kKindNKA)) && !stack.empty())
    c->TopOfStack = stack[0]->Value;
  // Defaults by kind: a Turing label writes back what it reads, pushdown labels write kEpsilon,
  // and Mealy labels output the first stack symbol.
  if (KindIs(Automaton.Kind, kKindTM)) {
    c->Write = read;
  } else if (KindIs(Automaton.Kind, kKindDKA) || KindIs(Automaton.Kind, kKindNKA)) {
    c->Write = kEpsilon;
  }
  if (KindIs(Automaton.Kind, kKindMEALY) && !stack.empty()) c->Output = stack[0]->Value;
  ALayout& l = c->Layout;
  l.FontSize = t->Layout.FontSize;
  l.FontColor = t->Layout.FontColor;
  ACondition* raw = c.get();
  t->Conditions.push_back(std::move(c));
  // In a bulk load only the flag is set; otherwise every transition is re-sorted, not just this
  // one.
  if (bulk_) {
    bulk_->labels_dirty = true;
  } else {
    SortConditions();
  }
  if (automatic) ComputeCurve(t);
  return raw;
}

// Comments are not indexed or sorted; they are just appended with their default style.
AComment* TAutomaton::AddComment(const std::string& text) {
  auto c = std::make_unique<AComment>();
  c->Text = text;
  ALayout& l = c->Layout;
  l.FontSize = 10;
  l.FontColor = 0;
  l.Width = 1;
  l.Height = 1;
  AComment* raw = c.get();
  Automaton.Comments.push_back(std::move(c));
  return raw;
}

// ---------------------------------------------------------------------------
// Deleting

bool TAutomaton::DeleteInputSymbol(const std::string& s) {
  // Removes the first item with an exact match. Labels that read the symbol stay;
  // PurgeUnknownReads can remove them later.
  auto& v = Automaton.Alphabet;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i]->Value == s) {
      RemoveMoveLast(v, i);
      return true;
    }
  }
  return false;
}

bool TAutomaton::DeleteStackSymbol(const std::string& s) {
  auto& v = Automaton.StackAlphabet;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i]->Value == s) {
      RemoveMoveLast(v, i);
      return true;
    }
  }
  return false;
}

// index must be valid. The name is copied before removal, because the state is destroyed with it.
void TAutomaton::DeleteStateAt(size_t index) {
  auto& states = Automaton.States;
  AStatement* victim = states[index].get();
  const std::string name = victim->Name;
  // Transitions from other states into the victim are removed. The victim's own transitions,
  // self-loops included, go with it.
  for (const auto& s : states) {
    if (s.get() == victim) continue;
    auto& ts = s->Transitions;
    for (size_t i = 0; i < ts.size();) {
      if (ts[i]->Target == name) {
        RemoveMoveLast(ts, i);
      } else {
        ++i;
      }
    }
  }
  RemoveMoveLast(states, index);
  // When the initial state is deleted, the state that now sits first becomes the initial one.
  // Example: deleting the initial state q0 from [q0, q1, q2] moves q2 into slot 0, so q2 becomes
  // initial.
  if (Automaton.InitialState == name) Automaton.InitialState = states.empty() ? "" : states[0]->Name;
}

// Only the first state with that name is deleted.
bool TAutomaton::DeleteState(const std::string& name) {
  auto& states = Automaton.States;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i]->Name == name) {
      DeleteStateAt(i);
      return true;
    }
  }
  return false;
}

bool TAutomaton::DeleteTransition(AStatement* state, const std::string& target) {
  if (!state) return false;
  auto& ts = state->Transitions;
  for (size_t i = 0; i < ts.size(); ++i) {
    if (ts[i]->Target == target) {
      RemoveMoveLast(ts, i);
      return true;
    }
  }
  return false;
}

bool TAutomaton::DeleteCondition(ATransition* t, const std::string& read) {
  if (!t) return false;
  return DeleteConditionItem(t, FindCondition(t, read));
}

// Removal by moving the last label breaks this transition's order, so the labels are re-sorted.
// SortConditions re-sorts every transition.
bool TAutomaton::DeleteConditionItem(ATransition* t, ACondition* c) {
  if (!t || !c) return false;
  auto& cs = t->Conditions;
  for (size_t i = 0; i < cs.size(); ++i) {
    if (cs[i].get() == c) {
      RemoveMoveLast(cs, i);
      SortConditions();
      return true;
    }
  }
  return false;
}

bool TAutomaton::DeleteComment(AComment* c) {
  auto& cs = Automaton.Comments;
  for (size_t i = 0; i < cs.size(); ++i) {
    if (cs[i].get() == c) {
      RemoveMoveLast(cs, i);
      return true;
    }
  }
  return false;
}

bool TAutomaton::ClearAlphabet() {
  bool any = !Automaton.Alphabet.empty();
  Automaton.Alphabet.clear();
  return any;
}

bool TAutomaton::ClearStackAlphabet() {
  bool any = !Automaton.StackAlphabet.empty();
  Automaton.StackAlphabet.clear();
  return any;
}

bool TAutomaton::ClearStates() {
  // Deleting the first state over and over empties the array; the initial
  // state, when it is one of the states, moves along and ends as "".  Doing
  // it in one step avoids the quadratic cascade over all transitions.
  auto& states = Automaton.States;
  if (states.empty()) return false;
  // The initial name is cleared only when it names an existing state; an initial name that matches
  // no state is kept.
  for (const auto& s : states) {
    if (s->Name == Automaton.InitialState) {
      Automaton.InitialState.clear();
      break;
    }
  }
  states.clear();
  return true;
}

bool TAutomaton::ClearComments() {
  bool any = !Automaton.Comments.empty();
  Automaton.Comments.clear();
  return any;
}

bool TAutomaton::ClearTransitions(AStatement* state) {
  if (!state || state->Transitions.empty()) return false;
  state->Transitions.clear();
  return true;
}

// ---------------------------------------------------------------------------
// Renaming

std::string TAutomaton::RenameState(AStatement* state, const std::string& new_name) {
  // Returns the previous name, or "" for a null state. Transitions that pointed at the old name
  // and the initial state follow the rename.
  if (!state) return "";
  std::string old = state->Name;
  if (Automaton.InitialState == old) Automaton.InitialState = new_name;
  for (const auto& s : Automaton.States) {
    for (const auto& t : s->Transitions) {
      if (t->Target == old) t->Target = new_name;
    }
  }
  state->Name = new_name;
  return old;
}

bool TAutomaton::RenameInputSymbol(const std::string& old_symbol, const std::string& new_symbol) {
  // Turing machines are refused, because their input symbols are also tape symbols;
  // RenameStackSymbol renames the reads of a Turing machine as well.
  if (IsKind(kKindTM)) return false;
  AAlphabetItem* item = FindInputSymbol(old_symbol);
  if (!item) return false;
  item->Value = new_symbol;
  for (const auto& s : Automaton.States) {
    for (const auto& t : s->Transitions) {
      for (const auto& c : t->Conditions) {
        if (c->Read == old_symbol) c->Read = new_symbol;
      }
    }
  }
  // The new name can change both the alphabet order and the label order.
  SortAlphabets();
  SortConditions();
  return true;
}

bool TAutomaton::RenameStackSymbol(const std::string& old_symbol, const std::string& new_symbol) {
  AAlphabetItem* item = FindStackSymbol(old_symbol);
  if (!item) return false;
  item->Value = new_symbol;
  bool tm = IsKind(kKindTM);
  // A field is replaced only when it equals the old symbol as a whole, so a TopOfStack made of
  // several tokens keeps its contents.
  auto swap = [&](std::string& field) {
    if (field == old_symbol) field = new_symbol;
  };
  for (const auto& s : Automaton.States) {
    swap(s->Output);
    for (const auto& t : s->Transitions) {
      for (const auto& c : t->Conditions) {
        swap(c->Output);
        swap(c->Write);
        swap(c->TopOfStack);
        // Only in a Turing machine are reads tape symbols.
        if (tm) swap(c->Read);
      }
    }
  }
  SortAlphabets();
  SortConditions();
  return true;
}

// ---------------------------------------------------------------------------
// Clean-ups

void TAutomaton::PurgeUnknownReads() {
  for (const auto& s : Automaton.States) {
    for (const auto& t : s->Transitions) {
      auto& cs = t->Conditions;
      bool removed = false;
      for (size_t i = 0; i < cs.size();) {
        const std::string& r = cs[i]->Read;
        // Labels that read kEpsilon, or a symbol from either alphabet, are kept.
        if (r != kEpsilon && !FindInputSymbol(r) && !FindStackSymbol(r)) {
          RemoveMoveLast(cs, i);
          removed = true;
        } else {
          ++i;
        }
      }
      // Only transitions that actually lost a label are re-sorted.
      if (removed) SortConditionsOf(*t);
    }
  }
}

void TAutomaton::SortConditionsOf(ATransition& t) {
  // For pushdown kinds an empty Write becomes kEpsilon before sorting, because Write is part of
  // the sort key.
  if (KindIs(Automaton.Kind, kKindDKA) || KindIs(Automaton.Kind, kKindNKA)) {
    for (const auto& c : t.Conditions) {
      if (c->Write.empty()) c->Write = kEpsilon;
    }
  }
  // Most transitions are in order already (and have one label); sorting
  // would still ask for a buffer.
  if (std::is_sorted(t.Conditions.begin(), t.Conditions.end(), LessCondition)) return;
  std::stable_sort(t.Conditions.begin(), t.Conditions.end(), LessCondition);
}

void TAutomaton::SortConditions() {
  for (const auto& s : Automaton.States) {
    for (const auto& t : s->Transitions) SortConditionsOf(*t);
  }
}

void TAutomaton::SortAlphabets() {
  SortAlphabet(Automaton.Alphabet);
  SortAlphabet(Automaton.StackAlphabet);
}

void TAutomaton::NameUnnamedStates() {
  std::unordered_set<std::string> names;
  for (const auto& s : Automaton.States) names.insert(s->Name);
  // Names are only ever added, so the smallest free number never shrinks.
  long long n = 0;
  // Example: with names {"q0", "q2", "", ""}, the first unnamed state gets q1 and the second gets
  // q3. An empty initial state takes the first generated name.
  for (const auto& s : Automaton.States) {
    if (!s->Name.empty()) continue;
    while (names.count("q" + std::to_string(n))) ++n;
    s->Name = "q" + std::to_string(n);
    names.insert(s->Name);
    if (Automaton.InitialState.empty()) Automaton.InitialState = s->Name;
  }
}

// In each round the earliest label that has a later label with the same Read is removed, and the
// labels are re-sorted. Example: reads [a, a, b] become [b, a], then [a, b] after sorting. Rounds
// repeat until every Read is unique.
void TAutomaton::RemoveDuplicateReads() {
  for (const auto& s : Automaton.States) {
    for (const auto& t : s->Transitions) {
      auto& cs = t->Conditions;
      for (;;) {
        size_t first = cs.size();
        for (size_t i = 0; i < cs.size() && first == cs.size(); ++i) {
          for (size_t j = i + 1; j < cs.size(); ++j) {
            if (cs[i]->Read == cs[j]->Read) {
              first = i;
              break;
            }
          }
        }
        if (first == cs.size()) break;
        RemoveMoveLast(cs, first);
        SortConditionsOf(*t);
      }
    }
  }
}

void TAutomaton::RemoveEpsilonSelfLoops() {
  // Pushdown automata are left unchanged.
  if (IsPushdown()) return;
  bool restart = true;
  while (restart) {
    restart = false;
    for (const auto& s : Automaton.States) {
      auto& ts = s->Transitions;
      for (size_t i = 0; i < ts.size() && !restart; ++i) {
        ATransition& t = *ts[i];
        if (t.Target != s->Name) continue;
        auto& cs = t.Conditions;
        for (size_t k = 0; k < cs.size();) {
          if (cs[k]->Read == kEpsilon) {
            RemoveMoveLast(cs, k);
          } else {
            ++k;
          }
        }
        SortConditionsOf(t);
        // A self-loop left without labels is removed, even one that had no labels to begin with.
        // The scan then restarts from the first state, because the removal moved another
        // transition into slot i.
        if (cs.empty()) {
          RemoveMoveLast(ts, i);
          restart = true;
        }
      }
      if (restart) break;
    }
  }
}

// ---------------------------------------------------------------------------
// Random input

std::string TAutomaton::RandomInputSymbol() const {
  const auto& alphabet = Automaton.Alphabet;
  if (alphabet.empty()) return "";
  // Each thread seeds its own engine once, so calls from several threads share no state.
  static thread_local std::mt19937 random{std::random_device{}()};
  // Every slot of the input alphabet is equally likely; "" is returned only when the alphabet is
  // empty.
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  return alphabet[pick(random)]->Value;
}

// ---------------------------------------------------------------------------
// Tokenizing

std::string TAutomaton::NextInputToken(std::string& word) const { return NextToken(Automaton.Alphabet, word); }

// Splits tokens from the stack alphabet, using the same longest-prefix rule as input words.
std::string TAutomaton::NextStackToken(std::string& word) const { return NextToken(Automaton.StackAlphabet, word); }

// Skips n tokens and returns the next one, or "" when the text runs out. Example: with stack
// symbols {"A", "B"}, "A B A" and n = 1 give "B".
std::string TAutomaton::NthStackToken(const std::string& text, int n) const {
  std::string rest = text;
  for (int i = 0; i < n && !rest.empty(); ++i) NextStackToken(rest);
  return NextStackToken(rest);
}

// The text before the replaced token is rebuilt from tokens alone, so spaces there are dropped.
// Example: "A B C", replacement "X" and n = 1 give "AX C".
std::string TAutomaton::ReplaceNthStackToken(const std::string& text, const std::string& replacement, int n) const {
  std::string rest = text;
  std::string head;
  for (int i = 0; i < n; ++i) head += NextStackToken(rest);
  NextStackToken(rest);
  return head + replacement + rest;
}

// Returns "" when the whole word splits into input symbols; otherwise it returns the suffix from
// the first place where nothing matches. Example: with alphabet {"a"}, "a a x a" gives "x a".
std::string TAutomaton::UntokenizableRest(const std::string& word) const {
  bool tm = IsKind(kKindTM);
  const std::string& blank = Automaton.InitialChar;
  size_t pos = 0;
  for (;;) {
    while (pos < word.size() && word[pos] == ' ') ++pos;
    if (pos == word.size()) return "";
    std::string rest = word.substr(pos);
    const std::string* best = LongestPrefix(Automaton.Alphabet, rest);
    if (best) {
      pos += best->size();
    } else if (tm && !blank.empty() && rest.compare(0, blank.size(), blank) == 0) {
      pos += blank.size();
    } else {
      return rest;
    }
  }
}

// ---------------------------------------------------------------------------
// Automatic arrangement

void TAutomaton::ArrangeAll() { layout_->ArrangeAll(*this); }

// A null state is ignored.
void TAutomaton::PlaceState(AStatement* state) {
  if (state) layout_->PlaceState(*this, *state);
}

// While a reader fills the automaton, curves are shaped from the stored
// sizes: the reader replaces them afterwards (from the document's layout or
// by ArrangeAll), and measuring text for every label would make reading
// quadratic.
bool TAutomaton::ComputeCurve(ATransition* t) {
  // A transition that belongs to no state gets no curve, and the call returns false.
  AStatement* source = StateOfTransition(t);
  if (!source) return false;
  AutomatonLayout& layout = bulk_ ? bulk_->layout : *layout_;
  return layout.ComputeCurve(*this, *source, *t);
}

// Measured with the same layout that ComputeCurve would use at that moment, so the answer is
// consistent with the curve being recomputed.
bool TAutomaton::HasAutoCurve(ATransition* t) {
  AStatement* source = StateOfTransition(t);
  if (!source) return false;
  AutomatonLayout& layout = bulk_ ? bulk_->layout : *layout_;
  return layout.HasAutoCurve(*this, *source, *t);
}

}  // namespace ludrix
