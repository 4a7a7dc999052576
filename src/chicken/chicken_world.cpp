// The rules of the chicken world, tick by tick.
//
// A tick handles the chickens in list order; a chicken appended by a
// decision during the tick (a second matching label) is handled in the same
// tick, after the others, so it stands still where it was copied until its
// own action begins.  Each chicken does exactly one thing per tick, in this
// order of precedence: turn one eighth, walk one step, advance a pick-up,
// or stand idle (which ends its "acted" mark, so it may decide again in the
// next tick).  Actions only take effect on an idle chicken; a decision
// still moves the chicken's state, so the automaton runs on even when an
// action had to be dropped.
#include "chicken/chicken_world.h"

#include <algorithm>
#include <cstdlib>

namespace ludrix::chicken {

namespace {

struct RulePrefix {
  const char* text;
  Need tree;
  Need grain;
};

const RulePrefix kPrefixes[] = {
    {"(Tree,Grain) : ", Need::Required, Need::Required},
    {"(Tree,no Grain) : ", Need::Required, Need::Forbidden},
    {"(no Tree,Grain) : ", Need::Forbidden, Need::Required},
    {"(no Tree,no Grain) : ", Need::Forbidden, Need::Forbidden},
    {"(Tree) : ", Need::Required, Need::Any},
    {"(no Tree) : ", Need::Forbidden, Need::Any},
    {"(Grain) : ", Need::Any, Need::Required},
    {"(no Grain) : ", Need::Any, Need::Forbidden},
    {"( ) : ", Need::Any, Need::Any},
};

const Action kActions[] = {Action::None, Action::Forward, Action::TurnLeft, Action::TurnRight, Action::PickUp};

bool Holds(Need need, bool present) { return need == Need::Any || (need == Need::Required) == present; }

// A dimension of the program: digits (blanks around them allowed), at least
// 1 and at most kMaxFieldSide; anything else counts as 1.
int ReadSide(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t");
  size_t end = text.find_last_not_of(" \t");
  if (begin == std::string::npos) return 1;
  std::string digits = text.substr(begin, end - begin + 1);
  if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return 1;
  int value = std::stoi(digits);
  return std::clamp(value, 1, kMaxFieldSide);
}

int Wrap(int value, int size) { return ((value % size) + size) % size; }

}  // namespace

const std::vector<std::string>& ActionNames() {
  static const std::vector<std::string> names = {"none", "forward", "turn left", "turn right", "pick up"};
  return names;
}

bool ParseRule(const std::string& label, TRule* rule) {
  if (label == kEpsilon) {
    *rule = TRule{};
    return true;
  }
  for (const RulePrefix& p : kPrefixes) {
    std::string prefix = p.text;
    if (label.compare(0, prefix.size(), prefix) != 0) continue;
    std::string action = label.substr(prefix.size());
    const auto& names = ActionNames();
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] != action) continue;
      *rule = TRule{p.tree, p.grain, kActions[i]};
      return true;
    }
    return false;
  }
  return false;
}

std::string ComposeRuleLabel(const std::string& tree, const std::string& grain, const std::string& action) {
  if (tree.empty() && grain.empty()) return action == "none" ? std::string(kEpsilon) : "( ) : " + action;
  if (tree.empty()) return "(" + grain + ") : " + action;
  if (grain.empty()) return "(" + tree + ") : " + action;
  return "(" + tree + "," + grain + ") : " + action;
}

TRuleChoice PreselectRule(const std::string& label) {
  TRuleChoice choice;
  auto occurs = [&](const std::string& text) { return label.size() > 1 && label.find(text, 1) != std::string::npos; };
  for (const char* tree : {"Tree", "no Tree"})
    if (occurs(tree)) choice.tree = tree;
  for (const char* grain : {"Grain", "no Grain"})
    if (occurs(grain)) choice.grain = grain;
  for (const std::string& action : ActionNames())
    if (occurs(action)) choice.action = action;
  return choice;
}

// ---------------------------------------------------------------- field

size_t TChickenWorld::Index(int column, int row) const {
  return static_cast<size_t>(Wrap(row, height_)) * width_ + Wrap(column, width_);
}

void TChickenWorld::AppendChicken(int x, int y) {
  AChicken c;
  c.x = c.target_x = x;
  c.y = c.target_y = y;
  chickens_.push_back(c);
}

void TChickenWorld::Load(const std::string& program) {
  size_t first = program.find(',');
  size_t second = first == std::string::npos ? std::string::npos : program.find(',', first + 1);
  width_ = ReadSide(program.substr(0, first));
  height_ = first == std::string::npos ? 1 : ReadSide(program.substr(first + 1, second - first - 1));
  std::string tiles = second == std::string::npos ? std::string() : program.substr(second + 1);

  const size_t count = static_cast<size_t>(width_) * height_;
  tree_.assign(count, false);
  grain_.assign(count, false);
  chickens_.clear();
  size_t cell = 0;
  for (char ch : tiles) {
    if (cell >= count) break;
    if (ch == '\r' || ch == '\n') continue;
    int column = static_cast<int>(cell % width_), row = static_cast<int>(cell / width_);
    if (ch == 'B') tree_[cell] = true;
    if (ch == 'K') grain_[cell] = true;
    if (ch == 'C' && chickens_.size() < static_cast<size_t>(kMaxChickens))
      AppendChicken(column * kTileSize, row * kTileSize);
    ++cell;
  }
  if (chickens_.empty()) AppendChicken(16 * width_, 16 * height_);
}

void TChickenWorld::StartIn(const TAutomaton& a) {
  const std::string& initial = a.Automaton.InitialState;
  for (AChicken& c : chickens_) {
    c.has_state = !initial.empty() && a.FindState(initial) != nullptr;
    c.state = c.has_state ? initial : std::string();
  }
}

bool TChickenWorld::TreeAhead(const AChicken& c) const {
  int column = c.x / kTileSize, row = c.y / kTileSize;
  switch (c.direction) {
    case 0: --row; break;
    case 2: ++column; break;
    case 4: ++row; break;
    case 6: --column; break;
    default: break;  // while turning the chicken faces no side; it looks at its own tile
  }
  return Tree(column, row);
}

bool TChickenWorld::GrainHere(const AChicken& c) const { return Grain(c.x / kTileSize, c.y / kTileSize); }

// ---------------------------------------------------------------- speed

int TChickenWorld::IntervalOf(int speed_position) { return 91 - std::clamp(speed_position, 1, 90); }

int TChickenWorld::StepOf(int interval_ms) {
  if (interval_ms == 1) return 16;
  if (interval_ms < 5) return 8;
  if (interval_ms < 10) return 4;
  return 2;
}

// ---------------------------------------------------------------- moves

void TChickenWorld::Perform(AChicken& c, Action action) {
  if (!c.Idle()) return;
  switch (action) {
    case Action::Forward:
      switch (c.direction) {
        case 0: c.target_y = c.y - kTileSize; break;
        case 2: c.target_x = c.x + kTileSize; break;
        case 4: c.target_y = c.y + kTileSize; break;
        case 6: c.target_x = c.x - kTileSize; break;
        default: break;
      }
      break;
    case Action::TurnLeft: c.target_direction = Wrap(c.direction - 2, 8); break;
    case Action::TurnRight: c.target_direction = Wrap(c.direction + 2, 8); break;
    case Action::PickUp:
      c.picking = true;
      c.frame = 0;
      break;
    case Action::None: break;
  }
}

void TChickenWorld::Act(Action action) {
  if (!chickens_.empty()) Perform(chickens_.back(), action);
}

void TChickenWorld::Decide(size_t index, const TAutomaton& a) {
  {
    const AChicken& c = chickens_[index];
    if (c.acted || !c.has_state) return;
  }
  // The state and the percepts are those at the start of the decision: the
  // chicken's own state moves with its first firing label.
  const AStatement* state = a.FindState(chickens_[index].state);
  if (!state || state->Final) return;
  const bool tree = TreeAhead(chickens_[index]);
  const bool grain = GrainHere(chickens_[index]);
  bool fired = false;
  for (const auto& t : state->Transitions) {
    for (const auto& condition : t->Conditions) {
      TRule rule;
      if (!ParseRule(condition->Read, &rule)) continue;
      if (!Holds(rule.tree, tree) || !Holds(rule.grain, grain)) continue;
      size_t actor = index;
      if (fired) {
        if (chickens_.size() < static_cast<size_t>(kMaxChickens)) {
          AChicken copy = chickens_[index];
          copy.target_direction = copy.direction;
          copy.target_x = copy.x;
          copy.target_y = copy.y;
          chickens_.push_back(copy);
        }
        actor = chickens_.size() - 1;
      }
      fired = true;
      AChicken& c = chickens_[actor];
      c.acted = true;
      c.has_state = true;
      c.state = t->Target;
      Perform(c, rule.action);
    }
  }
}

void TChickenWorld::Walk(AChicken& c, int step) {
  ++c.frame;
  const int w = width_ * kTileSize, h = height_ * kTileSize;
  if (c.x < -15) {
    c.x = w - 17;
    c.target_x = w - kTileSize;
  }
  if (c.y < -15) {
    c.y = h - 17;
    c.target_y = h - kTileSize;
  }
  if (c.x >= w - 16) {
    c.x = -15;
    c.target_x = 0;
  }
  if (c.y >= h - 16) {
    c.y = -15;
    c.target_y = 0;
  }
  while (c.x % step != 0) ++c.x;
  while (c.y % step != 0) ++c.y;
  // never past the target, whatever the step
  auto towards = [step](int from, int to) {
    if (std::abs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
  };
  if (c.x != c.target_x)
    c.x = towards(c.x, c.target_x);
  else if (c.y != c.target_y)
    c.y = towards(c.y, c.target_y);
}

std::vector<TChickenPose> TChickenWorld::Tick(const TAutomaton* a, bool running, int step) {
  step = std::max(1, step);
  std::vector<TChickenPose> poses;
  // chickens_ may grow while the loop runs; the index keeps it valid
  for (size_t i = 0; i < chickens_.size(); ++i) {
    if (running && a) Decide(i, *a);
    AChicken& c = chickens_[i];
    TChickenPose pose;
    if (c.direction != c.target_direction) {
      int ahead = Wrap(c.target_direction - c.direction, 8);
      c.direction = Wrap(c.direction + (ahead <= 4 ? 1 : -1), 8);
      pose.sprite = Sprite::Standing;
      pose.direction = c.direction;
    } else if (c.x != c.target_x || c.y != c.target_y) {
      Walk(c, step);
      int column = std::clamp((c.x + 16) / kTileSize, 0, width_ - 1);
      int row = std::clamp((c.y + 16) / kTileSize, 0, height_ - 1);
      bool flying = Tree(column, row);
      pose.sprite = flying ? Sprite::Flying : Sprite::Walking;
      pose.direction = c.direction / 2;
      pose.frame = flying ? c.frame % 4 : c.frame % 8;
    } else if (c.picking) {
      if (++c.frame >= 8) {
        c.frame = 0;
        c.picking = false;
        if (GrainHere(c)) grain_[Index(c.x / kTileSize, c.y / kTileSize)] = false;
      }
      pose.sprite = Sprite::Picking;
      pose.direction = c.direction / 2;
      pose.frame = c.frame % 8;
    } else {
      pose.sprite = Sprite::Standing;
      pose.direction = c.direction;
      c.acted = false;
    }
    pose.left = c.x - 16;
    pose.top = c.y - 28;
    poses.push_back(pose);
  }
  return poses;
}

}  // namespace ludrix::chicken
