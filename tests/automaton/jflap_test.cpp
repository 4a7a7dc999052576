// The import of JFLAP finite-automaton files: both file shapes, the
// geometry of opposite transitions, and what is refused or ignored.
#include <gtest/gtest.h>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "automaton/automaton_xml.h"

namespace ludrix {
namespace {

// Builds the path from LUDRIX_SOURCE_DIR rather than from the working directory, so the fixtures
// are found wherever the test binary runs.
std::string Fixture(const std::string& name) {
  return std::string(LUDRIX_SOURCE_DIR) + "/tests/automaton/fixtures/" + name;
}

// Flattens every transition in state order, then transition order, as source>target, a colon, each
// read followed by a comma, and the transition's layout offset in brackets, each entry ending in a
// space. For example, q0 to q1 reading a and b at (0,-25) gives "q0>q1:a,b,(0,-25) ". One string
// then checks labels, their order and the bow geometry at once.
std::string Labels(const TAutomaton& a) {
  std::string out;
  for (const auto& s : a.Automaton.States) {
    for (const auto& t : s->Transitions) {
      out += s->Name + ">" + t->Target + ":";
      for (const auto& c : t->Conditions) out += c->Read + ",";
      out += "(" + std::to_string(t->Layout.Left) + "," + std::to_string(t->Layout.Top) + ") ";
    }
  }
  return out;
}

TEST(JflapImport, ReadsAJflap4File) {
  RecordingPrompter prompter;
  TAutomaton a(prompter);
  a.AddStackSymbol("kept");  // the import leaves the second alphabet alone
  std::string err;
  // ASSERT rather than EXPECT, since the checks below index States and would run past the end if
  // the load failed.
  ASSERT_TRUE(LoadAutomatonFile(Fixture("jflap4.jff"), a, &err)) << err;
  EXPECT_TRUE(prompter.messages.empty());
  EXPECT_EQ(a.GetKind(), kKindNEA);
  ASSERT_EQ(a.Automaton.States.size(), 3u);
  const AStatement& q0 = *a.Automaton.States[0];
  EXPECT_EQ(q0.Name, "q0");
  EXPECT_EQ(q0.Layout.Left, 60);  // 10.5 + 50, half to even
  EXPECT_EQ(q0.Layout.Top, 62);   // 11.5 + 50
  EXPECT_EQ(a.Automaton.States[2]->Layout.Top, 210);
  EXPECT_EQ(a.Automaton.InitialState, "q0");
  EXPECT_FALSE(q0.Final);
  EXPECT_TRUE(a.Automaton.States[1]->Final);
  EXPECT_EQ(a.Automaton.Alphabet.size(), 3u);
  EXPECT_EQ(a.Automaton.StackAlphabet.size(), 1u);
  // q0 and q1 lie nearly on one line (dx 140 > dy 1): the pair bows by 25
  // across it, and the visit from q1, the later state, decides the signs.
  EXPECT_EQ(Labels(a), "q0>q1:a,b,(0,-25) q1>q0:b,(0,25) q1>q2:EPSILON,(0,0) q2>q2:ab,(0,-120) ");
}

TEST(JflapImport, ReadsTheWrappedFormOfLaterVersions) {
  TAutomaton a;
  std::string err;
  ASSERT_TRUE(LoadAutomatonFile(Fixture("jflap6.jff"), a, &err)) << err;
  ASSERT_EQ(a.Automaton.States.size(), 2u);
  EXPECT_EQ(a.Automaton.InitialState, "q0");
  // One above the other: dy > dx, so the bow is sideways.
  EXPECT_EQ(Labels(a), "q0>q1:0,(-25,0) q1>q0:EPSILON,(25,0) q1>q1:1,(0,-120) ");
}

TEST(JflapImport, BowsOppositeTransitionsByTheirGeometry) {
  struct Case {
    const char* x1;
    const char* y1;
    std::string expected;
  };
  // The second state sits at (0, 0) and, visited last, gets the positive
  // offsets; 25 * 50 / 100 = 12.5 rounds to the even 12.
  const Case cases[] = {
      {"100", "50", "q0>q1:a,(-12,-25) q1>q0:a,(12,25) "},
      {"50", "100", "q0>q1:a,(-25,-12) q1>q0:a,(25,12) "},
      {"0", "0", "q0>q1:a,(-25,-25) q1>q0:a,(25,25) "},
      {"30", "-10", "q0>q1:a,(-8,-25) q1>q0:a,(8,25) "},
  };
  // Each case builds a two-state document in memory, with both states reading a to each other, so
  // only the first state's position changes. For (30, -10) the bow on x comes out as 25 * 10 / 30
  // = 8.3, which the expected string holds as 8.
  for (const Case& c : cases) {
    std::string doc = std::string("<structure><type>fa</type><state id=\"0\"><x>") + c.x1 + "</x><y>" + c.y1 +
                      "</y></state><state id=\"1\"><x>0</x><y>0</y></state>"
                      "<transition><from>0</from><to>1</to><read>a</read></transition>"
                      "<transition><from>1</from><to>0</to><read>a</read></transition></structure>";
    TAutomaton a;
    // The message pointer is nullptr here, since the case only checks the resulting labels.
    ASSERT_TRUE(TAutomatonXML(a).ImportJFLAPText(doc, nullptr));
    EXPECT_EQ(Labels(a), c.expected) << c.x1 << "," << c.y1;
  }
}

TEST(JflapImport, RefusesWhatItCannotRead) {
  struct Case {
    std::string doc;
    std::string message_start;
    size_t states;  // what the import keeps
  };
  // The first document names its type only after a state, so when it is refused the nine old
  // states are already gone and one state is left. The second is cut off, fails as text before
  // anything is read, and keeps all nine.
  const Case cases[] = {
      {"<structure><state id=\"0\"/><type>turing</type><state id=\"1\"/></structure>",
       "This seems not to be JFLAP FinitAutomaton definition!", 1},
      {"<structure><type>fa</type>", "This is not a valid JFLAP automaton file!\r\rReason:\r", 9},
  };
  for (const Case& c : cases) {
    RecordingPrompter prompter;
    TAutomaton a(prompter);
    // Nine old states show whether a refused import kept the automaton, cleared it or partly
    // refilled it.
    for (int i = 0; i < 9; ++i) a.AddState("old" + std::to_string(i));
    TAutomatonXML xml(a);
    std::string err;
    EXPECT_FALSE(xml.ImportJFLAPText(c.doc, &err));
    // rfind with position 0 tests that err starts with the message, because the second message
    // goes on with the parser's reason.
    EXPECT_EQ(err.rfind(c.message_start, 0), 0u) << err;
    EXPECT_TRUE(prompter.messages.empty()) << "the reader leaves telling the user to its caller";
    EXPECT_EQ(a.Automaton.States.size(), c.states);
  }
  TAutomaton a;
  std::string err;
  // The file loader passes on the type message unchanged, with nothing added before or after it.
  EXPECT_FALSE(LoadAutomatonFile(Fixture("turing.jff"), a, &err));
  EXPECT_EQ(err, "This seems not to be JFLAP FinitAutomaton definition!");
  err.clear();
  EXPECT_FALSE(TAutomatonXML(a).ImportJFLAP(Fixture("none.jff"), &err));
  EXPECT_EQ(err, "") << "a missing file is the caller's to report";
}

TEST(JflapImport, TransitionsNeedBothEndsAndIgnoreUnknownParts) {
  TAutomaton a;
  ASSERT_TRUE(TAutomatonXML(a).ImportJFLAPText(
      "<structure><type>fa</type><state id=\"0\"><x>1e2</x><y>bad</y><unknown/></state>"
      "<transition><read>a</read><from>0</from><to>0</to><read>b</read></transition>"
      "<transition><from>0</from><to>7</to><read>c</read></transition></structure>",
      nullptr));
  // 1e2 is read as 100 and moved by the usual 50, which gives 150. The unreadable y leaves Top at
  // 0, not at 50.
  EXPECT_EQ(a.Automaton.States[0]->Layout.Left, 150);
  EXPECT_EQ(a.Automaton.States[0]->Layout.Top, 0);
  // Of the two reads in the first transition only b remains. The transition to the unknown id 7 is
  // dropped, so its read c never enters the alphabet either.
  EXPECT_EQ(Labels(a), "q0>q0:b,(0,-120) ");
  ASSERT_EQ(a.Automaton.Alphabet.size(), 1u);
}

}  // namespace
}  // namespace ludrix
