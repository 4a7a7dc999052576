// The chicken world's rules: reading a program, reading labels as rules,
// the rule editor's label texts, the percepts on a wrapping field, the
// moves tick by tick, nondeterminism multiplying chickens, and invariants
// that hold on random worlds driven by random rule automata.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "chicken/chicken_drawing.h"
#include "chicken/chicken_world.h"

namespace ludrix::chicken {
namespace {

// Field as text, row by row: "B" tree, "K" grain, "." empty.
std::string FieldText(const TChickenWorld& w) {
  std::string s;
  for (int r = 0; r < w.Height(); ++r) {
    for (int c = 0; c < w.Width(); ++c) s += w.Tree(c, r) ? 'B' : w.Grain(c, r) ? 'K' : '.';
    s += '/';
  }
  return s;
}

std::string ChickenText(const TChickenWorld& w) {
  std::string s;
  for (const AChicken& c : w.Chickens())
    s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.direction) + ")";
  return s;
}

TEST(ChickenWorld, LoadsPrograms) {
  struct Case {
    const char* program;
    int width, height;
    const char* field;
    const char* chickens;
  } cases[] = {
      {"3,2,BKCxyz", 3, 2, "BK./.../", "(64,0,0)"},
      // CR and LF are not tiles; a short program leaves the rest empty
      {"2,3,B\r\nK\nC", 2, 3, "BK/../../", "(0,32,0)"},
      // no chicken in the program: one in the middle of the field
      {"4,2,BB", 4, 2, "BB../..../", "(64,32,0)"},
      {"", 1, 1, "./", "(16,16,0)"},
      // malformed, missing, zero and negative sizes count as 1
      {"x,2,BK", 1, 2, "B/K/", "(16,32,0)"},
      {"2", 2, 1, "../", "(32,16,0)"},
      {"0,-3,K", 1, 1, "K/", "(16,16,0)"},
      {" 2 ,1,CC", 2, 1, "../", "(0,0,0)(32,0,0)"},
      // tiles past the field are ignored
      {"1,1,KBBBC", 1, 1, "K/", "(16,16,0)"},
  };
  for (const Case& c : cases) {
    TChickenWorld w;
    w.Load(c.program);
    EXPECT_EQ(w.Width(), c.width) << c.program;
    EXPECT_EQ(w.Height(), c.height) << c.program;
    EXPECT_EQ(FieldText(w), c.field) << c.program;
    EXPECT_EQ(ChickenText(w), c.chickens) << c.program;
  }
}

TEST(ChickenWorld, BoundsWhatAProgramMayAsk) {
  // a lesson comes from a server: a huge size or a field full of chickens
  // must not exhaust memory or exceed the chicken limit
  TChickenWorld w;
  w.Load("1000000,999999999999," + std::string(300, 'C'));
  EXPECT_EQ(w.Width(), 1);  // seven digits and more are malformed
  EXPECT_EQ(w.Height(), 1);
  w.Load("5000,3," + std::string(300, 'C'));
  EXPECT_EQ(w.Width(), kMaxFieldSide);
  EXPECT_EQ(w.Height(), 3);
  EXPECT_EQ(w.Chickens().size(), static_cast<size_t>(kMaxChickens));
}

TEST(ChickenWorld, AnyProgramLoadsIntoABoundedField) {
  // a program is whatever the lesson server sent: random bytes, commas
  // and digits in any order give a field within bounds with 1 to 101
  // chickens, and ticking it stays within the field
  std::mt19937 random(5);
  const std::string alphabet = "0123456789,,,-+ BKC\r\n\xF0";
  for (int round = 0; round < 300; ++round) {
    std::string program;
    const int length = random() % 40;
    for (int i = 0; i < length; ++i)
      program += round % 2 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
    TChickenWorld w;
    w.Load(program);
    ASSERT_GE(w.Width(), 1);
    ASSERT_LE(w.Width(), kMaxFieldSide);
    ASSERT_GE(w.Height(), 1);
    ASSERT_LE(w.Height(), kMaxFieldSide);
    ASSERT_GE(w.Chickens().size(), 1u);
    ASSERT_LE(w.Chickens().size(), static_cast<size_t>(kMaxChickens));
    w.Act(Action::Forward);
    for (int tick = 0; tick < 20; ++tick) w.Tick(nullptr, false, 16);
    for (const AChicken& c : w.Chickens()) {
      ASSERT_GE(c.x, -16);
      ASSERT_LT(c.x, w.Width() * kTileSize);
    }
  }
}

TEST(ChickenRules, ReadsLabels) {
  const Need A = Need::Any, R = Need::Required, F = Need::Forbidden;
  struct Case {
    const char* label;
    bool rule;
    TRule expected;
  } cases[] = {
      {"(Tree,Grain) : forward", true, {R, R, Action::Forward}},
      {"(Tree,no Grain) : turn left", true, {R, F, Action::TurnLeft}},
      {"(no Tree,Grain) : pick up", true, {F, R, Action::PickUp}},
      {"(no Tree,no Grain) : turn right", true, {F, F, Action::TurnRight}},
      {"(Tree) : none", true, {R, A, Action::None}},
      {"(no Tree) : forward", true, {F, A, Action::Forward}},
      {"(Grain) : pick up", true, {A, R, Action::PickUp}},
      {"(no Grain) : forward", true, {A, F, Action::Forward}},
      {"( ) : forward", true, {A, A, Action::Forward}},
      {"EPSILON", true, {A, A, Action::None}},
      // no rule: another spelling, another action, trailing text, plain symbols
      {"(tree) : forward", false, {}},
      {"(Tree) : jump", false, {}},
      {"(Tree) : forward ", false, {}},
      {"(Grain,Tree) : forward", false, {}},
      {"()  : forward", false, {}},
      {"a", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    TRule rule;
    EXPECT_EQ(ParseRule(c.label, &rule), c.rule) << c.label;
    if (c.rule) {
      EXPECT_EQ(rule, c.expected) << c.label;
    }
  }
}

TEST(ChickenRules, EditorLabelsReadBackAsTheChosenRule) {
  // every choice of the rule editor writes a label that reads back as
  // that rule, and opening the editor on it preselects the same choice
  const std::vector<std::string> trees = {"", "Tree", "no Tree"}, grains = {"", "Grain", "no Grain"};
  auto need = [](const std::string& choice) {
    return choice.empty() ? Need::Any : choice.rfind("no ", 0) == 0 ? Need::Forbidden : Need::Required;
  };
  for (const std::string& tree : trees)
    for (const std::string& grain : grains)
      for (size_t a = 0; a < ActionNames().size(); ++a) {
        const std::string& action = ActionNames()[a];
        std::string label = ComposeRuleLabel(tree, grain, action);
        TRule rule;
        ASSERT_TRUE(ParseRule(label, &rule)) << label;
        EXPECT_EQ(rule.tree, need(tree)) << label;
        EXPECT_EQ(rule.grain, need(grain)) << label;
        EXPECT_EQ(static_cast<size_t>(rule.action), a) << label;
        TRuleChoice choice = PreselectRule(label);
        if (label == kEpsilon) continue;  // "EPSILON" names no choice: all start empty
        EXPECT_EQ(choice.tree, tree) << label;
        EXPECT_EQ(choice.grain, grain) << label;
        EXPECT_EQ(choice.action, action) << label;
      }
  EXPECT_EQ(ComposeRuleLabel("", "", "none"), "EPSILON");
  EXPECT_EQ(ComposeRuleLabel("", "", "forward"), "( ) : forward");
  TRuleChoice epsilon = PreselectRule("EPSILON");
  EXPECT_EQ(epsilon.tree + epsilon.grain + epsilon.action, "none");
}

// An automaton whose labels are rules, given as "source label target" lines.
struct RuleAutomaton {
  TAutomaton a;
  RuleAutomaton(const std::string& initial, const std::vector<std::vector<std::string>>& moves,
                const std::vector<std::string>& finals = {}) {
    a.SetKind(kKindMEALY);
    for (const auto& m : moves) {
      for (const std::string& name : {m[0], m[2]})
        if (!a.FindState(name)) a.AddState(name);
      AStatement* s = a.FindState(m[0]);
      ATransition* t = a.FindTransition(s, m[2]);
      if (!t) t = a.AddTransition(s, m[2]);
      a.AddCondition(t, m[1]);
    }
    for (const std::string& f : finals) a.FindState(f)->Final = true;
    a.Automaton.InitialState = initial;
  }
};

std::vector<TChickenPose> RunTicks(TChickenWorld& w, const TAutomaton* a, int ticks, bool running = true,
                                   int step = 2) {
  std::vector<TChickenPose> last;
  for (int i = 0; i < ticks; ++i) last = w.Tick(a, running, step);
  return last;
}

TEST(ChickenMoves, TreeAheadWrapsAtEveryEdge) {
  TChickenWorld w;
  w.Load("3,3,.B.B.B.B.");  // trees in the middle of each edge
  struct Case {
    int column, row, direction;
    bool tree;
  } cases[] = {
      {1, 0, 0, true},   // north of row 0 is row 2: (1,2) has a tree
      {0, 0, 0, false},  // (0,2)
      {0, 1, 6, true},   // west of column 0 is column 2: (2,1)
      {2, 1, 2, true},   // east of column 2 is column 0: (0,1)
      {1, 2, 4, true},   // south of row 2 is row 0: (1,0)
      {1, 1, 4, true},   // (1,2)
  };
  for (const Case& c : cases) {
    AChicken chicken;
    chicken.x = c.column * 32;
    chicken.y = c.row * 32;
    chicken.direction = c.direction;
    EXPECT_EQ(w.TreeAhead(chicken), c.tree) << c.column << "," << c.row << " facing " << c.direction;
  }
}

TEST(ChickenMoves, WalkingOffAnEdgeReentersAtTheOther) {
  // north from row 0 and east from the last column, at every step size
  for (int step : {2, 4, 8, 16}) {
    TChickenWorld w;
    w.Load("3,4,C");
    w.Act(Action::Forward);
    RunTicks(w, nullptr, 60, false, step);
    AChicken c = w.Chickens()[0];
    EXPECT_TRUE(c.Idle()) << step;
    EXPECT_EQ(c.x, 0) << step;
    EXPECT_EQ(c.y, 3 * 32) << step;

    w.Load("3,1,..C");
    w.Act(Action::TurnRight);
    RunTicks(w, nullptr, 2, false, step);
    w.Act(Action::Forward);
    RunTicks(w, nullptr, 60, false, step);
    c = w.Chickens()[0];
    EXPECT_TRUE(c.Idle()) << step;
    EXPECT_EQ(c.x, 0) << step;
    EXPECT_EQ(c.direction, 2) << step;
  }
}

TEST(ChickenMoves, ForwardTakesOneTickPerStepWithinTheField) {
  for (int step : {2, 4, 8, 16}) {
    TChickenWorld w;
    w.Load("1,3,.C.");
    w.Act(Action::Forward);
    int ticks = 0;
    while (!w.Chickens()[0].Idle() && ticks < 100) {
      auto poses = w.Tick(nullptr, false, step);
      EXPECT_EQ(poses[0].sprite, Sprite::Walking);
      ++ticks;
    }
    EXPECT_EQ(ticks, 32 / step);
    EXPECT_EQ(w.Chickens()[0].y, 0);
  }
}

TEST(ChickenMoves, TurnLeftThenRightReturnsAfterFourTicks) {
  TChickenWorld w;
  w.Load("2,2,C");
  w.Act(Action::TurnLeft);
  std::vector<int> seen;
  for (int i = 0; i < 2; ++i) {
    w.Tick(nullptr, false, 2);
    seen.push_back(w.Chickens()[0].direction);
  }
  w.Act(Action::TurnRight);
  for (int i = 0; i < 2; ++i) {
    w.Tick(nullptr, false, 2);
    seen.push_back(w.Chickens()[0].direction);
  }
  EXPECT_EQ(seen, (std::vector<int>{7, 6, 7, 0}));
  EXPECT_TRUE(w.Chickens()[0].Idle());
}

TEST(ChickenMoves, PickUpTakesEightTicksAndEatsOnlyAGrain) {
  for (const char* program : {"2,1,C.", "2,1,K."}) {
    TChickenWorld w;
    w.Load(program);
    w.Chickens()[0].x = w.Chickens()[0].target_x = 0;
    w.Act(Action::PickUp);
    for (int i = 1; i <= 8; ++i) {
      auto poses = w.Tick(nullptr, false, 2);
      EXPECT_EQ(poses[0].sprite, Sprite::Picking);
      EXPECT_EQ(w.Chickens()[0].picking, i < 8) << i;
      EXPECT_EQ(w.Grain(0, 0), program[4] == 'K' && i < 8) << program << " tick " << i;
    }
    EXPECT_EQ(w.Tick(nullptr, false, 2)[0].sprite, Sprite::Standing);
    EXPECT_EQ(FieldText(w), "../");
  }
}

TEST(ChickenMoves, ActionsWaitForAnIdleChicken) {
  TChickenWorld w;
  w.Load("3,3,....C");
  w.Act(Action::TurnRight);
  w.Act(Action::Forward);  // still turning: dropped
  RunTicks(w, nullptr, 10, false);
  EXPECT_EQ(ChickenText(w), "(32,32,2)");
}

TEST(ChickenDecisions, TwoHoldingLabelsMakeASecondChicken) {
  RuleAutomaton r("q0", {{"q0", "( ) : turn left", "q1"}, {"q0", "(no Tree) : turn right", "q2"}});
  TChickenWorld w;
  w.Load("3,3,....C");
  w.StartIn(r.a);
  auto poses = w.Tick(&r.a, true, 2);
  ASSERT_EQ(w.Chickens().size(), 2u);
  ASSERT_EQ(poses.size(), 2u);
  const AChicken &first = w.Chickens()[0], &copy = w.Chickens()[1];
  // the copy stands where the first one stood, in the other state
  EXPECT_EQ(copy.x, 32);
  EXPECT_EQ(copy.y, 32);
  EXPECT_NE(first.state, copy.state);
  std::vector<std::string> states = {first.state, copy.state};
  std::sort(states.begin(), states.end());
  EXPECT_EQ(states, (std::vector<std::string>{"q1", "q2"}));
  RunTicks(w, &r.a, 3, false);
  std::vector<int> directions = {w.Chickens()[0].direction, w.Chickens()[1].direction};
  std::sort(directions.begin(), directions.end());
  EXPECT_EQ(directions, (std::vector<int>{2, 6}));
}

TEST(ChickenDecisions, EpsilonFiresEveryTickWithoutMoving) {
  RuleAutomaton r("q0", {{"q0", "EPSILON", "q1"}, {"q1", "EPSILON", "q0"}});
  TChickenWorld w;
  w.Load("2,2,C");
  w.StartIn(r.a);
  std::string states;
  for (int i = 0; i < 4; ++i) {
    w.Tick(&r.a, true, 2);
    states += w.Chickens()[0].state;
  }
  EXPECT_EQ(states, "q1q0q1q0");
  EXPECT_EQ(ChickenText(w), "(0,0,0)");
  EXPECT_EQ(w.Chickens().size(), 1u);
}

TEST(ChickenDecisions, PerceptsChooseTheRuleAndAFinalStateStops) {
  // walk north until a tree is ahead, then turn right and stop for good
  RuleAutomaton r("walk", {{"walk", "(no Tree) : forward", "walk"}, {"walk", "(Tree) : turn right", "done"}}, {"done"});
  TChickenWorld w;
  w.Load("1,5,B...C");
  w.StartIn(r.a);
  RunTicks(w, &r.a, 200);
  ASSERT_EQ(w.Chickens().size(), 1u);
  EXPECT_EQ(w.Chickens()[0].state, "done");
  EXPECT_EQ(ChickenText(w), "(0,32,2)");
}

TEST(ChickenDecisions, NoStateNoDecision) {
  // loaded but not started, or started in an automaton without initial state
  RuleAutomaton r("", {{"q0", "( ) : forward", "q0"}});
  TChickenWorld w;
  w.Load("2,2,C");
  RunTicks(w, &r.a, 5);
  w.StartIn(r.a);
  RunTicks(w, &r.a, 5);
  EXPECT_EQ(ChickenText(w), "(0,0,0)");
}

TEST(ChickenDecisions, ChickensMultiplyUpToTheLimit) {
  RuleAutomaton r("q", {{"q", "( ) : turn left", "q"}, {"q", "(no Grain) : turn right", "q"}});
  TChickenWorld w;
  w.Load("4,4,C");
  w.StartIn(r.a);
  for (int i = 0; i < 60; ++i) {
    w.Tick(&r.a, true, 2);
    ASSERT_LE(w.Chickens().size(), static_cast<size_t>(kMaxChickens));
  }
  EXPECT_EQ(w.Chickens().size(), static_cast<size_t>(kMaxChickens));
}

TEST(ChickenSpeed, IntervalAndStepFollowTheSlider) {
  struct Case {
    int position, interval, step;
  } cases[] = {{1, 90, 2}, {50, 41, 2}, {81, 10, 2}, {82, 9, 4}, {86, 5, 4},
               {87, 4, 8}, {89, 2, 8},  {90, 1, 16}, {0, 90, 2}, {200, 1, 16}};
  for (const Case& c : cases) {
    EXPECT_EQ(TChickenWorld::IntervalOf(c.position), c.interval) << c.position;
    EXPECT_EQ(TChickenWorld::StepOf(TChickenWorld::IntervalOf(c.position)), c.step) << c.position;
  }
}

// Records the extent of everything drawn.
class ExtentCanvas : public Canvas {
 public:
  int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
  int shapes = 0;
  void Add(int x, int y) {
    left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
  }
  int TextWidth(const std::string&) override { return 0; }
  int TextHeight(const std::string&) override { return 0; }
  void TextOut(int x, int y, const std::string&) override { Add(x, y); }
  void Ellipse(int x1, int y1, int x2, int y2) override { Box(x1, y1, x2, y2); }
  void Rectangle(int x1, int y1, int x2, int y2) override { Box(x1, y1, x2, y2); }
  void FillRect(const TRect& r) override { Box(r.left, r.top, r.right, r.bottom); }
  void Polygon(const std::vector<TPoint>& p) override { Points(p); }
  void Polyline(const std::vector<TPoint>& p) override { Points(p); }
  void PolyBezier(const std::vector<TPoint>& p) override { Points(p); }
  void MoveTo(int x, int y) override { Add(x, y); }
  void LineTo(int x, int y) override {
    Add(x, y);
    ++shapes;
  }

 private:
  void Box(int x1, int y1, int x2, int y2) {
    Add(x1, y1);
    Add(x2, y2);
    ++shapes;
  }
  void Points(const std::vector<TPoint>& p) {
    for (const TPoint& q : p) Add(q.x, q.y);
    ++shapes;
  }
};

TEST(ChickenDrawing, SpritesStayInTheirBoxes) {
  for (Sprite sprite : {Sprite::Standing, Sprite::Walking, Sprite::Flying, Sprite::Picking}) {
    const int directions = sprite == Sprite::Standing ? 8 : 4;
    for (int d = 0; d < directions; ++d)
      for (int frame = 0; frame < 8; ++frame) {
        ExtentCanvas canvas;
        DrawChicken(canvas, {sprite, d, frame, 100, 200});
        EXPECT_GT(canvas.shapes, 4);
        EXPECT_GE(canvas.left, 100);
        EXPECT_GE(canvas.top, 200);
        EXPECT_LE(canvas.right, 164);
        EXPECT_LE(canvas.bottom, 264);
      }
  }
  for (int v = 0; v < 8; ++v) {
    ExtentCanvas canvas;
    DrawFloor(canvas, 32, 64, v);
    if (v < 3) DrawTree(canvas, 32, 64, v);
    DrawGrain(canvas, 32, 64);
    EXPECT_GE(canvas.left, 32);
    EXPECT_GE(canvas.top, 64);
    EXPECT_LE(canvas.right, 64);
    EXPECT_LE(canvas.bottom, 96);
  }
}

TEST(ChickenWorld, RandomWorldsKeepTheirInvariants) {
  // random fields driven by random rule automata: positions stay in the
  // wrap band, directions in range, the chicken count within its limit,
  // grains only disappear, and an idle chicken stands on its start grid
  // (tile corners, or the half-tile grid of a chicken put in the middle)
  std::mt19937 random(17);
  const std::vector<std::string> trees = {"", "Tree", "no Tree"}, grains = {"", "Grain", "no Grain"};
  for (int round = 0; round < 40; ++round) {
    const int width = 1 + random() % 5, height = 1 + random() % 5;
    std::string program = std::to_string(width) + "," + std::to_string(height) + ",";
    for (int i = 0; i < width * height; ++i) program += "BKC..."[random() % 6];
    TChickenWorld w;
    w.Load(program);

    TAutomaton a;
    a.SetKind(kKindMEALY);
    const int states = 1 + random() % 3;
    for (int s = 0; s < states; ++s) a.AddState("q" + std::to_string(s));
    for (int s = 0; s < states; ++s)
      for (int k = 0; k < 2; ++k) {
        AStatement* from = a.Automaton.States[s].get();
        std::string target = "q" + std::to_string(random() % states);
        ATransition* t = a.FindTransition(from, target);
        if (!t) t = a.AddTransition(from, target);
        a.AddCondition(t, ComposeRuleLabel(trees[random() % 3], grains[random() % 3],
                                           ActionNames()[random() % ActionNames().size()]));
      }
    a.Automaton.InitialState = "q0";
    w.StartIn(a);

    int grain_count = 0;
    for (int r = 0; r < height; ++r)
      for (int c = 0; c < width; ++c) grain_count += w.Grain(c, r);
    const int step = 2 << (random() % 4);
    for (int tick = 0; tick < 150; ++tick) {
      auto poses = w.Tick(&a, true, step);
      ASSERT_EQ(poses.size(), w.Chickens().size());
      ASSERT_LE(w.Chickens().size(), static_cast<size_t>(kMaxChickens));
      for (const AChicken& c : w.Chickens()) {
        ASSERT_GE(c.x, -16) << program;
        ASSERT_LT(c.x, width * 32) << program;
        ASSERT_GE(c.y, -16) << program;
        ASSERT_LT(c.y, height * 32) << program;
        ASSERT_TRUE(c.direction >= 0 && c.direction < 8);
        if (c.Idle()) {
          ASSERT_EQ(c.x % 16, 0) << program;
          ASSERT_EQ(c.y % 16, 0) << program;
        }
      }
      int now = 0;
      for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) now += w.Grain(c, r);
      ASSERT_LE(now, grain_count);
      grain_count = now;
    }
  }
}

}  // namespace
}  // namespace ludrix::chicken
