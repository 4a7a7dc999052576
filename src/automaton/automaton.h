// TAutomaton: the in-memory automaton of all seven kinds that the editor
// edits and the expression pipeline builds.
//
// The content is a tree of plain records (AAutomaton > AStatement >
// ATransition > ACondition, plus alphabets and comments).  Every array holds
// owned records through unique_ptr so that a record pointer handed out by a
// look-up stays valid until that record itself is deleted, even when the
// array grows or another element is removed.  Removal moves the last element
// into the freed slot, so array order is not creation order; every
// "first match" look-up and every writer uses the current array order.
//
// Companions (drawing, validation, simulation, transformations, XML, the
// undo history) are separate classes that hold a TAutomaton& and work on
// the records directly; the model itself knows none of them.  The undo
// calls below are kept on the automaton for its users' convenience but are
// implemented by the history (automaton_history.cpp), which is the only
// place that turns the automaton into its file format.  It talks to the user only
// through the injected Prompter, and reaches the automatic placement of
// states and curves through the AutomatonLayout seam.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/canvas.h"
#include "common/prompter.h"

namespace ludrix {

// The reserved word for the empty word; never an alphabet symbol.
inline constexpr const char* kEpsilon = "EPSILON";

// Automaton kind codes; every kind-dependent rule compares against these.
inline constexpr const char* kKindDEA = "DEA";
inline constexpr const char* kKindNEA = "NEA";
inline constexpr const char* kKindMOORE = "MOORE";
inline constexpr const char* kKindMEALY = "MEALY";
inline constexpr const char* kKindDKA = "DKA";
inline constexpr const char* kKindNKA = "NKA";
inline constexpr const char* kKindTM = "TM";

// Light grey, the fill of a new state.
inline constexpr TColor kDefaultStateColor = RGBColor(221, 221, 221);

// Layout of a state, transition, label, comment or the automaton itself.
// For a transition Left/Top are the offset of the curve's control point from
// the straight line; for a state the top-left corner of the circle's square.
// What a view shows besides (zoom, selection, pointer marks) is kept by the
// view in a TGraphViewState (graph_view_state.h), not here.
struct ALayout {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Radius = 0;
  TColor Color = 0;
  int32_t PenWidth = 0;
  TColor PenColor = 0;
  int32_t FontSize = 0;
  TColor FontColor = 0;
  std::string ArrowSize;  // "very small", "small", "normal", "large", "very large", "none"
  bool DrawVertical = false;
  int32_t Width = 0;
  int32_t Height = 0;
};

struct AAlphabetItem {
  std::string Value;
};

// One label of a transition.
struct ACondition {
  std::string Read;        // "EPSILON" for an epsilon move
  char Direction = 'N';    // TM head move: 'L', 'R' or 'N'
  std::string Write;       // TM: symbol written; DKA/NKA: push string
  std::string TopOfStack;  // DKA/NKA: the symbol popped
  std::string Output;      // MEALY output
  ALayout Layout;          // Left/Top: position of the label text
};

// All moves from one state to one target.
struct ATransition {
  std::string Target;
  std::vector<std::unique_ptr<ACondition>> Conditions;
  ALayout Layout;
};

struct AStatement {
  std::string Name;
  std::string Output;  // MOORE output
  bool Final = false;
  std::vector<std::unique_ptr<ATransition>> Transitions;
  ALayout Layout;
};

struct AComment {
  std::string Text;
  ALayout Layout;
};

struct AAutomaton {
  std::string Kind = kKindDEA;
  std::vector<std::unique_ptr<AAlphabetItem>> Alphabet;
  // Stack (DKA, NKA), output (MOORE, MEALY) or tape (TM) alphabet.
  std::vector<std::unique_ptr<AAlphabetItem>> StackAlphabet;
  std::vector<std::unique_ptr<AStatement>> States;
  std::vector<std::unique_ptr<AComment>> Comments;
  std::string InitialState;
  std::string InitialChar;  // stack initial symbol (DKA, NKA) or blank (TM)
  ALayout Layout;
};

class TAutomaton;
class TAutomatonHistory;

// Deep copy of the records: every owned record is duplicated, so the copy
// shares nothing with the original.
AAutomaton CopyAutomaton(const AAutomaton& a);

// The automatic arrangement of states and curves.  It belongs to the
// drawing, which measures text blocks before it places anything; the model
// needs it when a transition gets an opposite, when a label is added to a
// curve that still has its automatic shape, and when a document without
// layout is read.  Until a drawing installs its own, the model uses
// StoredSizeLayout (stored_size_layout.h), which applies the same rules to
// the text sizes stored in the records.
class AutomatonLayout {
 public:
  virtual ~AutomatonLayout() = default;
  virtual void ArrangeAll(TAutomaton& a) = 0;
  virtual void PlaceState(TAutomaton& a, AStatement& s) = 0;
  // Gives the transition its automatic curve; returns false for a loop or
  // when nothing could be computed.
  virtual bool ComputeCurve(TAutomaton& a, AStatement& source, ATransition& t) = 0;
  // True when the transition and its reverse both exist and both still have
  // (within 2 pixels) the offsets ComputeCurve would give.
  virtual bool HasAutoCurve(TAutomaton& a, AStatement& source, ATransition& t) = 0;
};

// Name markup: "_" starts a subscript and "^" a superscript.
std::string PlainName(const std::string& name);
std::string HtmlName(const std::string& name);

// Orders alphabet symbols: any spelling of "epsilon" last, the rest by their
// lower-case forms.  Returns <0, 0, >0.
int CompareAlphabetSymbols(const std::string& a, const std::string& b);

class TAutomaton {
 public:
  // Messages go to the prompter; without one they are dropped.
  TAutomaton();
  explicit TAutomaton(Prompter& prompter);
  ~TAutomaton();
  TAutomaton(const TAutomaton&) = delete;
  TAutomaton& operator=(const TAutomaton&) = delete;

  // Replaces the content (records, simulation inputs, notepad) with a deep
  // copy of other's.  The prompter, the layout and the undo history stay
  // this automaton's own.
  void CopyFrom(const TAutomaton& other);

  void SetPrompter(Prompter& prompter) { prompter_ = &prompter; }
  Prompter& GetPrompter() const { return *prompter_; }
  // nullptr restores the built-in StoredSizeLayout.  The layout object must
  // outlive its use by this automaton.
  void SetLayout(AutomatonLayout* layout);
  AutomatonLayout& GetLayout() const { return *layout_; }

  // The content.  Companions read and write these records directly.
  AAutomaton Automaton;
  // Input words stored with the project.
  std::vector<std::string> SimulationInputs;
  std::string Notepad;

  // Kind.
  std::string GetKind() const { return Automaton.Kind; }
  void SetKind(const std::string& kind);
  bool IsKind(const char* kind) const { return Automaton.Kind == kind; }
  bool IsPushdown() const { return IsKind(kKindDKA) || IsKind(kKindNKA); }

  // Look-ups: the first match in array order, or nullptr.
  AAlphabetItem* FindInputSymbol(const std::string& s) const;
  AAlphabetItem* FindStackSymbol(const std::string& s) const;
  AStatement* FindState(const std::string& name) const;
  ATransition* FindTransition(const AStatement* state, const std::string& target) const;
  ACondition* FindCondition(const ATransition* t, const std::string& read) const;
  // Empty write or direction match anything.
  ACondition* FindTMCondition(const ATransition* t, const std::string& read, const std::string& direction,
                              const std::string& write) const;
  // Empty top or write match anything; top is compared with the first stack
  // token of the label's TopOfStack.
  ACondition* FindPDACondition(const ATransition* t, const std::string& read, const std::string& top,
                               const std::string& write) const;
  ACondition* FindNthCondition(const ATransition* t, const std::string& read, int n) const;
  ACondition* FindConditionByTop(const ATransition* t, const std::string& read, const std::string& top) const;
  AStatement* StateOfTransition(const ATransition* t) const;
  ATransition* TransitionOfCondition(const ACondition* c) const;

  // Adding; each returns the new or the existing record (nullptr when
  // nothing was added and nothing existed).
  AAlphabetItem* AddInputSymbol(const std::string& s);
  AAlphabetItem* AddStackSymbol(const std::string& s);
  AStatement* AddState(const std::string& name);
  ATransition* AddTransition(AStatement* state, const std::string& target);
  ACondition* AddCondition(ATransition* t, const std::string& read);
  AComment* AddComment(const std::string& text);

  // Deleting; each returns whether something was deleted.  The last element
  // of the array takes the freed slot.
  bool DeleteInputSymbol(const std::string& s);
  bool DeleteStackSymbol(const std::string& s);
  bool DeleteState(const std::string& name);
  bool DeleteTransition(AStatement* state, const std::string& target);
  bool DeleteCondition(ATransition* t, const std::string& read);
  bool DeleteConditionItem(ATransition* t, ACondition* c);
  bool DeleteComment(AComment* c);
  bool ClearAlphabet();
  bool ClearStackAlphabet();
  bool ClearStates();
  bool ClearComments();
  bool ClearTransitions(AStatement* state);

  // Renaming.
  std::string RenameState(AStatement* state, const std::string& new_name);
  bool RenameInputSymbol(const std::string& old_symbol, const std::string& new_symbol);
  bool RenameStackSymbol(const std::string& old_symbol, const std::string& new_symbol);

  // Clean-ups.
  void PurgeUnknownReads();
  void SortConditions();
  void SortAlphabets();
  void NameUnnamedStates();
  void RemoveDuplicateReads();
  void RemoveEpsilonSelfLoops();

  std::string RandomInputSymbol() const;

  // Counts the times all records were rebuilt at once (Restore).  Views keep
  // record addresses for their selection; a new generation tells them that
  // those addresses are gone.
  uint64_t Generation() const { return generation_; }

  // Tokenizing words into symbols (longest prefix, earlier symbol wins ties).
  std::string NextInputToken(std::string& word) const;
  std::string NextStackToken(std::string& word) const;
  std::string NthStackToken(const std::string& text, int n) const;
  std::string ReplaceNthStackToken(const std::string& text, const std::string& replacement, int n) const;
  std::string UntokenizableRest(const std::string& word) const;

  // Automatic arrangement, through the installed AutomatonLayout.
  void ArrangeAll();
  void PlaceState(AStatement* state);
  bool ComputeCurve(ATransition* t);
  bool HasAutoCurve(ATransition* t);

  // Undo history of snapshots (automaton_history.h); the history is made
  // on first use.
  void ClearUndo();
  void RecordUndo();
  void Undo();
  void Redo();
  int UndoCount() const;
  int UndoPosition() const;
  bool CanUndo() const;
  bool CanRedo() const;
  const std::vector<std::string>& UndoSnapshots() const;
  TAutomatonHistory& History();

  // The whole automaton (content, simulation inputs, notepad) as a snapshot,
  // and back (automaton_history.h).  A working copy is made with CopyFrom.
  std::string Snapshot() const;
  bool Restore(const std::string& snapshot);

  // While a reader fills the automaton in one go, name look-ups use an
  // index, and new symbols and labels are sorted once (labels when
  // EndBulkLoad or SortConditions runs), so reading stays linear in the
  // document size.  Nothing may be renamed or deleted while it is on, and
  // label order is only valid after SortConditions.
  void BeginBulkLoad();
  void EndBulkLoad();

 private:
  void ShowMessage(const std::string& text);
  void SortConditionsOf(ATransition& t);
  void DeleteStateAt(size_t index);
  struct BulkIndex;

  Prompter* prompter_;
  AutomatonLayout* layout_;
  std::unique_ptr<AutomatonLayout> own_layout_;
  std::unique_ptr<TAutomatonHistory> history_;
  std::unique_ptr<BulkIndex> bulk_;
  uint64_t generation_ = 0;
};

}  // namespace ludrix
