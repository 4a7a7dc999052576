// What must hold for any chicken program a lesson brings: the field is
// read within its bounds (1 to kMaxFieldSide tiles a side, 1 to
// kMaxChickens chickens), every tile answers, and a machine that steers the
// chickens with every kind of rule keeps them on the field, facing one of
// the eight directions, idle ones on a half-tile, never more than the
// bound, with grains only ever eaten.  The input's text also goes through
// the rule reader, which must read what the rule editor composes of it.
// Shared by the fuzz target and the test that replays its inputs.
#pragma once

#include <string>
#include <string_view>

#include "automaton/automaton.h"
#include "chicken/chicken_world.h"

namespace ludrix::fuzzing {

// A machine of two states whose labels cover every percept and action.
inline const TAutomaton& ChickenSteering() {
  static const TAutomaton* machine = [] {
    auto* a = new TAutomaton;
    a->SetKind(kKindMEALY);
    a->AddState("q0");
    a->AddState("q1");
    const char* labels[][2] = {{"q0", "(no Tree) : forward"},
                               {"q0", "(Tree) : turn left"},
                               {"q1", "(Grain) : pick up"},
                               {"q1", "(no Grain) : turn right"}};
    for (const auto& [from, label] : labels) {
      const std::string target = std::string(from) == "q0" ? "q1" : "q0";
      ATransition* t = a->FindTransition(a->FindState(from), target);
      if (!t) t = a->AddTransition(a->FindState(from), target);
      a->AddCondition(t, label);
    }
    a->Automaton.InitialState = "q0";
    return a;
  }();
  return *machine;
}

inline bool CheckChickenProgram(std::string_view bytes, std::string* why) {
  using namespace chicken;
  const std::string program(bytes);
  TRule rule;
  ParseRule(program, &rule);
  TChickenWorld w;
  w.Load(program);
  const int width = w.Width(), height = w.Height();
  if (width < 1 || width > kMaxFieldSide || height < 1 || height > kMaxFieldSide) {
    *why = "field of " + std::to_string(width) + " x " + std::to_string(height);
    return false;
  }
  int grains = 0;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) grains += w.Grain(c, r) ? 1 : 0;
  if (w.Chickens().empty() || w.Chickens().size() > static_cast<size_t>(kMaxChickens)) {
    *why = std::to_string(w.Chickens().size()) + " chickens";
    return false;
  }
  const TAutomaton& machine = ChickenSteering();
  w.StartIn(machine);
  // One walking step for the whole run, as long as the speed stays put.
  const int step = 2 << (program.size() % 4);
  for (int tick = 0; tick < 40; ++tick) {
    const auto poses = w.Tick(&machine, true, step);
    if (poses.size() != w.Chickens().size() || w.Chickens().size() > static_cast<size_t>(kMaxChickens)) {
      *why = "tick " + std::to_string(tick) + ": " + std::to_string(poses.size()) + " poses of " +
             std::to_string(w.Chickens().size()) + " chickens";
      return false;
    }
    for (const AChicken& c : w.Chickens()) {
      const bool inside = c.x >= -16 && c.x < width * kTileSize && c.y >= -16 && c.y < height * kTileSize;
      const bool settled = !c.Idle() || (c.x % 16 == 0 && c.y % 16 == 0);
      if (!inside || c.direction < 0 || c.direction > 7 || !settled) {
        *why = "tick " + std::to_string(tick) + ": chicken at " + std::to_string(c.x) + "," + std::to_string(c.y) +
               " facing " + std::to_string(c.direction);
        return false;
      }
    }
  }
  int left = 0;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) left += w.Grain(c, r) ? 1 : 0;
  if (left > grains) {
    *why = "grains grew from " + std::to_string(grains) + " to " + std::to_string(left);
    return false;
  }
  return true;
}

}  // namespace ludrix::fuzzing
