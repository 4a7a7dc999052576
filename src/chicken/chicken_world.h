// The chicken world: a small field of 32-pixel tiles with trees and grains
// over which chickens walk, steered by the transition labels of an
// automaton.  Each label is a rule "(percepts) : action"; a chicken whose
// state has a label whose percepts hold takes that transition and performs
// the action.  Every matching label fires, so a nondeterministic automaton
// multiplies the chickens (at most kMaxChickens of them).
//
// The world is pure rules and numbers: a tick advances every chicken by one
// animation step and returns what each chicken looks like in that step
// (TChickenPose), which the drawing (chicken_drawing.h) turns into sprites.
// A chicken refers to its state by name, looked up in the automaton at each
// decision, so editing or replacing the automaton never leaves a chicken
// holding a dangling record.
#pragma once

#include <string>
#include <vector>

#include "automaton/automaton.h"

namespace ludrix::chicken {

inline constexpr int kTileSize = 32;
inline constexpr int kMaxChickens = 101;
// Bounds for a field read from a lesson: the program comes from a server,
// and a field larger than this would only exhaust memory.
inline constexpr int kMaxFieldSide = 256;

enum class Action { None, Forward, TurnLeft, TurnRight, PickUp };
// What a percept must be for a rule to fire.
enum class Need { Any, Required, Forbidden };

// A transition label read as a rule.
struct TRule {
  Need tree = Need::Any;   // tree on the tile ahead
  Need grain = Need::Any;  // grain on the chicken's own tile
  Action action = Action::None;
  friend bool operator==(const TRule&, const TRule&) = default;
};

// Reads a label's read text as a rule; false for a label that is no rule
// (it then never fires).
bool ParseRule(const std::string& label, TRule* rule);
// The label text of the rule editor: tree is "Tree", "no Tree" or empty,
// grain "Grain", "no Grain" or empty, action one of ActionNames().
std::string ComposeRuleLabel(const std::string& tree, const std::string& grain, const std::string& action);
// The choices the rule editor preselects for a label: each choice whose
// text occurs in the label after its first character, the last match of
// each list winning; empty (or "none") where nothing occurs.
struct TRuleChoice {
  std::string tree;
  std::string grain;
  std::string action = "none";
};
TRuleChoice PreselectRule(const std::string& label);
const std::vector<std::string>& ActionNames();

struct AChicken {
  int x = 0;  // pixels; the tile is (x div 32, y div 32)
  int y = 0;
  int frame = 0;
  int target_direction = 0;
  int direction = 0;  // eighth turns: 0 north, 2 east, 4 south, 6 west
  int target_x = 0;
  int target_y = 0;
  bool picking = false;
  bool acted = false;
  bool has_state = false;
  std::string state;  // name of the chicken's state, when has_state

  bool Idle() const { return x == target_x && y == target_y && direction == target_direction && !picking; }
};

enum class Sprite { Standing, Walking, Flying, Picking };

// How one chicken is drawn after a tick: sprite, its direction (0 to 7 for
// the standing chicken, 0 to 3 main directions for the others), its frame,
// and the top-left corner of the 64 x 64 picture.
struct TChickenPose {
  Sprite sprite = Sprite::Standing;
  int direction = 0;
  int frame = 0;
  int left = 0;
  int top = 0;
  friend bool operator==(const TChickenPose&, const TChickenPose&) = default;
};

class TChickenWorld {
 public:
  // Reads a chicken program: "W,H," then one character per tile, row by
  // row ("B" tree, "K" grain, "C" a chicken starts here), CR and LF skipped.
  void Load(const std::string& program);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Tree(int column, int row) const { return tree_[Index(column, row)]; }
  bool Grain(int column, int row) const { return grain_[Index(column, row)]; }
  std::vector<AChicken>& Chickens() { return chickens_; }
  const std::vector<AChicken>& Chickens() const { return chickens_; }

  // Every chicken starts in the automaton's initial state (none when the
  // automaton has no initial state).
  void StartIn(const TAutomaton& a);

  // Speed slider position (1 to 90): tick interval 91 - position ms; the
  // walking step grows as the interval shrinks.
  static int IntervalOf(int speed_position);
  static int StepOf(int interval_ms);

  // One tick.  With running set (and an automaton), idle chickens decide
  // first.  Returns one pose per chicken, in list order.
  std::vector<TChickenPose> Tick(const TAutomaton* a, bool running, int step);

  // The manual controls act on the current chicken (the last of the list)
  // exactly as the action would.
  void Act(Action action);

  // Percepts of a chicken.
  bool TreeAhead(const AChicken& c) const;
  bool GrainHere(const AChicken& c) const;

 private:
  size_t Index(int column, int row) const;
  void Decide(size_t index, const TAutomaton& a);
  void Perform(AChicken& c, Action action);
  void Walk(AChicken& c, int step);
  void AppendChicken(int x, int y);

  int width_ = 1;
  int height_ = 1;
  std::vector<bool> tree_ = {false};
  std::vector<bool> grain_ = {false};
  std::vector<AChicken> chickens_;
};

}  // namespace ludrix::chicken
