// The automaton XML format: the exact written document, kind-dependent
// parts, defaults left out, reader rules, unreadable documents leaving the
// automaton alone, byte-exact round trips and the snapshot stream.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "automaton/automaton_xml.h"
#include "model_random.h"

namespace ludrix {
namespace {

// Puts a body between the XML declaration and the AUTOMATON root with no newline or indentation in
// between, so the reader tests feed compact text and not the indented form the writer produces.
std::string Wrap(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<AUTOMATON>" + body + "</AUTOMATON>\n";
}

// Layout defaults to true, so the LAYOUT section is part of the text unless a test passes false.
std::string Saved(const TAutomaton& a, bool layout = true) { return AutomatonFileText(a, layout); }

// The symbols "b", "a" and the loop's labels "b", "a" are added in that order but are expected
// back as a then b. The empty simulation input is dropped from SIMULATIONINPUT. The comment text
// has its <, >, & and " escaped. RGBColor(255, 0, 0) comes out as $0000FF, so red lands in the
// last two hex digits.
TEST(AutomatonXml, WritesTheExactDocument) {
  TAutomaton a;
  a.SetKind(kKindDEA);
  a.AddInputSymbol("b");
  a.AddInputSymbol("a");
  AStatement* q0 = a.AddState("q0");
  AStatement* q1 = a.AddState("q1");
  q1->Final = true;
  q1->Layout.Top = 120;
  a.Automaton.InitialState = "q0";
  a.AddCondition(a.AddTransition(q0, "q1"), "a");
  ATransition* loop = a.AddTransition(q1, "q1");
  a.AddCondition(loop, "b");
  a.AddCondition(loop, "a")->Layout.Left = 7;
  loop->Layout.ArrowSize = "large";
  a.SimulationInputs = {"ab", "", "ba"};
  a.Notepad = "two\nlines";
  AComment* c = a.AddComment("note <1> & \"2\"");
  c->Layout.Left = 5;
  c->Layout.FontColor = RGBColor(255, 0, 0);
  EXPECT_EQ(Saved(a),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<AUTOMATON>\n"
            "    <TYPE value=\"DEA\"/>\n"
            "    <ALPHABET>\n"
            "        <ITEM value=\"a\"/>\n"
            "        <ITEM value=\"b\"/>\n"
            "    </ALPHABET>\n"
            "    <STATE name=\"q0\" finalstate=\"false\">\n"
            "        <TRANSITION target=\"q1\">\n"
            "            <LABEL read=\"a\"/>\n"
            "        </TRANSITION>\n"
            "    </STATE>\n"
            "    <STATE name=\"q1\" finalstate=\"true\">\n"
            "        <TRANSITION target=\"q1\">\n"
            "            <LABEL read=\"a\"/>\n"
            "            <LABEL read=\"b\"/>\n"
            "        </TRANSITION>\n"
            "    </STATE>\n"
            "    <INITIALSTATE value=\"q0\"/>\n"
            "    <LAYOUT>\n"
            "        <STATELAYOUT name=\"q0\">\n"
            "            <TRANSITIONLAYOUT target=\"q1\" drawvertical=\"false\"/>\n"
            "        </STATELAYOUT>\n"
            "        <STATELAYOUT name=\"q1\">\n"
            "            <TOP value=\"120\"/>\n"
            "            <TRANSITIONLAYOUT target=\"q1\" drawvertical=\"false\">\n"
            "                <TOP value=\"-120\"/>\n"
            "                <ARROWSIZE value=\"large\"/>\n"
            "                <LABELLAYOUT read=\"a\">\n"
            "                    <LEFT value=\"7\"/>\n"
            "                </LABELLAYOUT>\n"
            "            </TRANSITIONLAYOUT>\n"
            "        </STATELAYOUT>\n"
            "        <SIMULATIONINPUT>\n"
            "            <INPUT value=\"ab\"/>\n"
            "            <INPUT value=\"ba\"/>\n"
            "        </SIMULATIONINPUT>\n"
            "        <NOTEPAD>two\nlines</NOTEPAD>\n"
            "        <COMMENTS>\n"
            "            <COMMENT text=\"note &lt;1&gt; &amp; &quot;2&quot;\" x=\"5\" y=\"0\" size=\"10\" "
            "color=\"$0000FF\"/>\n"
            "        </COMMENTS>\n"
            "    </LAYOUT>\n"
            "</AUTOMATON>\n");
  // Without layout the document ends after the initial state.
  std::string bare = Saved(a, false);
  // Every layout element is gone, including the STATELAYOUT and TRANSITIONLAYOUT elements that
  // would otherwise be written even for default layouts.
  EXPECT_EQ(bare.find("LAYOUT"), std::string::npos);
  // The closing root tag directly follows INITIALSTATE, so nothing else is written after it.
  EXPECT_NE(bare.find("<INITIALSTATE value=\"q0\"/>\n</AUTOMATON>\n"), std::string::npos);
}

// The kind decides the second alphabet, the state and label attributes and
// how a label's layout names it.
TEST(AutomatonXml, KindDependentParts) {
  // One row per automaton kind. Each field is a substring the saved document must contain;
  // "second" names the only second alphabet allowed.
  struct Case {
    const char* kind;
    const char* second;        // element of the second alphabet, "" for none
    const char* label;         // the LABEL element
    const char* label_layout;  // start of the LABELLAYOUT element
    const char* extra;         // something else the document must hold
  };
  // DEA checks finalstate and NEA checks that LAYOUT follows INITIALSTATE. MOORE puts the output
  // on the state, MEALY puts it on the label with an empty write in its layout, and the pushdown
  // kinds write an empty push as EPSILON. TM writes the direction 'R' as RIGHT in LABEL but as R
  // in LABELLAYOUT.
  const Case cases[] = {
      {kKindDEA, "", "<LABEL read=\"x\"/>", "<LABELLAYOUT read=\"x\">", "<STATE name=\"s\" finalstate=\"true\">"},
      {kKindNEA, "", "<LABEL read=\"x\"/>", "<LABELLAYOUT read=\"x\">", "<INITIALSTATE value=\"s\"/>\n    <LAYOUT>"},
      {kKindMOORE, "OUTPUTALPHABET", "<LABEL read=\"x\"/>", "<LABELLAYOUT read=\"x\">",
       "<STATE name=\"s\" output=\"Y\" finalstate=\"false\">"},
      {kKindMEALY, "OUTPUTALPHABET", "<LABEL read=\"x\" output=\"Y\"/>", "<LABELLAYOUT read=\"x\" write=\"\">",
       "finalstate=\"false\""},
      {kKindDKA, "STACKALPHABET", "<LABEL read=\"x\" topofstack=\"Y\" write=\"EPSILON\"/>",
       "<LABELLAYOUT read=\"x\" write=\"EPSILON\" topofstack=\"Y\">", "<STACKINITIALCHAR value=\"Y\"/>"},
      {kKindNKA, "STACKALPHABET", "<LABEL read=\"x\" topofstack=\"Y\" write=\"EPSILON\"/>",
       "<LABELLAYOUT read=\"x\" write=\"EPSILON\" topofstack=\"Y\">", "<STACKINITIALCHAR value=\"Y\"/>"},
      {kKindTM, "TAPEALPHABET", "<LABEL read=\"x\" direction=\"RIGHT\" write=\"x\"/>",
       "<LABELLAYOUT read=\"x\" write=\"x\" direction=\"R\">", "<TAPEINITIALCHAR value=\"Y\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TAutomaton a;
    a.SetKind(c.kind);
    a.AddInputSymbol("x");
    // The symbol "Y" goes through AddStackSymbol for every kind with a second alphabet. The
    // expected documents show it under OUTPUTALPHABET for MOORE and MEALY and under TAPEALPHABET
    // for TM.
    if (std::string(c.second) != "") a.AddStackSymbol("Y");
    AStatement* s = a.AddState("s");
    s->Final = true;
    // Moore and Mealy rows expect finalstate="false", so the state is set back to non-final for
    // them.
    if (a.IsKind(kKindMOORE) || a.IsKind(kKindMEALY)) s->Final = false;
    a.Automaton.InitialState = "s";
    // InitialChar is set for every kind, but the check at 195 expects it written only for TM, DKA
    // and NKA.
    a.Automaton.InitialChar = "Y";
    ATransition* t = a.AddTransition(s, "s");
    ACondition* l = a.AddCondition(t, "x");
    // The direction is set on every label, yet only the TM row expects it to show up.
    l->Direction = 'R';
    l->Write = a.IsKind(kKindTM) ? "x" : "";  // a pushdown push of nothing is written "EPSILON"
    // A non-default Top gives the label a LABELLAYOUT element, which is how the label_layout
    // strings get into the document at all.
    l->Layout.Top = 3;
    std::string doc = Saved(a);
    EXPECT_NE(doc.find(c.label), std::string::npos) << doc;
    EXPECT_NE(doc.find(c.label_layout), std::string::npos) << doc;
    EXPECT_NE(doc.find(c.extra), std::string::npos) << doc;
    // For each of the three second alphabets, the document holds it exactly when it is this row's
    // "second", so no kind writes an alphabet meant for another.
    for (const char* second : {"STACKALPHABET", "OUTPUTALPHABET", "TAPEALPHABET"}) {
      EXPECT_EQ(doc.find(second) != std::string::npos, std::string(second) == c.second) << second;
    }
    EXPECT_EQ(doc.find("INITIALCHAR") != std::string::npos,
              a.IsKind(kKindTM) || a.IsKind(kKindDKA) || a.IsKind(kKindNKA));
    // The label's layout finds its label again.
    TAutomaton b;
    // Reading back checks that the LABELLAYOUT, identified by its read/write/direction attributes,
    // attaches to the right condition; Top 3 must arrive there.
    ASSERT_TRUE(LoadAutomatonText(doc, b, nullptr));
    EXPECT_EQ(b.Automaton.States[0]->Transitions[0]->Conditions[0]->Layout.Top, 3);
    // Writing the read automaton again must give the same bytes.
    EXPECT_EQ(Saved(b), doc);
  }
}

TEST(AutomatonXml, DefaultsAreLeftOutAndChangesWritten) {
  TAutomaton a;
  AStatement* s = a.AddState("s");
  a.AddTransition(s, "t");
  a.AddState("t");
  std::string doc = Saved(a);
  // With untouched layouts, "s" still gets a STATELAYOUT holding its TRANSITIONLAYOUT. "t", which
  // has no transitions, becomes a self-closed STATELAYOUT.
  EXPECT_NE(doc.find("<STATELAYOUT name=\"s\">\n            <TRANSITIONLAYOUT target=\"t\" drawvertical=\"false\"/>\n"
                     "        </STATELAYOUT>\n        <STATELAYOUT name=\"t\"/>"),
            std::string::npos)
      << doc;
  // The fields come out in a fixed order: LEFT, TOP, RADIUS, COLOR, PENWIDTH, PENCOLOR, FONTSIZE,
  // FONTCOLOR. Colors are written as $ plus six hex digits, so PenColor 1 becomes $000001.
  s->Layout = {};  // every field away from the defaults of a new state
  s->Layout.Radius = 31;
  s->Layout.Color = 0x123456;
  s->Layout.PenWidth = 2;
  s->Layout.PenColor = 1;
  s->Layout.FontSize = 11;
  s->Layout.FontColor = 0xABCDEF;
  s->Layout.Left = -1;
  s->Layout.Top = 1;
  doc = Saved(a);
  EXPECT_NE(doc.find("<STATELAYOUT name=\"s\">\n"
                     "            <LEFT value=\"-1\"/>\n"
                     "            <TOP value=\"1\"/>\n"
                     "            <RADIUS value=\"31\"/>\n"
                     "            <COLOR value=\"$123456\"/>\n"
                     "            <PENWIDTH value=\"2\"/>\n"
                     "            <PENCOLOR value=\"$000001\"/>\n"
                     "            <FONTSIZE value=\"11\"/>\n"
                     "            <FONTCOLOR value=\"$ABCDEF\"/>\n"
                     "            <TRANSITIONLAYOUT"),
            std::string::npos)
      << doc;
}

// Result of Load. The automaton is built with a reference to the prompter in the same object.
struct Loaded {
  bool ok;
  std::unique_ptr<TAutomaton> a;
  RecordingPrompter prompter;
};

std::unique_ptr<Loaded> Load(const std::string& doc) {
  // The object is heap-allocated so that the prompter's address, which the automaton was given,
  // stays fixed when the result is returned.
  auto r = std::make_unique<Loaded>();
  r->a = std::make_unique<TAutomaton>(r->prompter);
  r->ok = TAutomatonXML(*r->a).LoadFromText(doc, nullptr);
  return r;
}

// The reader clamps or drops bad values instead of failing. LEFT 20000 and a transition LEFT of
// -10001 become 0 while TOP -10000 is kept. RADIUS 0 and 1001 fall back to 50, and an unparsable
// FONTSIZE falls back to 10. Layout for a missing label, target or state ("none", "nowhere",
// "ghost") is ignored.
TEST(AutomatonXml, ReaderRules) {
  const std::string two_states =
      "<TYPE value=\"DEA\"/><STATE name=\"p\" finalstate=\"false\"><TRANSITION target=\"q\"><LABEL "
      "read=\"a\"/></TRANSITION></STATE><STATE name=\"q\" terminalstate=\"true\"/><INITIALSTATE value=\"p\"/>";
  // Out-of-range values and a file without layout.
  auto r = Load(Wrap(two_states + "<LAYOUT><STATELAYOUT name=\"p\"><LEFT value=\"20000\"/><TOP value=\"-10000\"/>"
                                  "<RADIUS value=\"0\"/><COLOR value=\"255\"/><PENCOLOR value=\"$ff\"/>"
                                  "<FONTSIZE value=\"x\"/><TRANSITIONLAYOUT target=\"q\" drawvertical=\"true\">"
                                  "<LEFT value=\"-10001\"/><TOP value=\"9\"/><ARROWSIZE value=\"odd\"/>"
                                  "<LABELLAYOUT read=\"a\"><TOP value=\"12\"/><FONTCOLOR value=\"$1\"/></LABELLAYOUT>"
                                  "<LABELLAYOUT read=\"none\"><TOP value=\"13\"/></LABELLAYOUT>"
                                  "</TRANSITIONLAYOUT><TRANSITIONLAYOUT target=\"nowhere\"/></STATELAYOUT>"
                                  "<STATELAYOUT name=\"ghost\"><LEFT value=\"5\"/></STATELAYOUT>"
                                  "<STATELAYOUT name=\"q\"><RADIUS value=\"1001\"/></STATELAYOUT></LAYOUT>"));
  ASSERT_TRUE(r->ok);
  const AStatement& p = *r->a->Automaton.States[0];
  const AStatement& q = *r->a->Automaton.States[1];
  EXPECT_TRUE(q.Final);  // terminalstate of older files
  EXPECT_FALSE(p.Final);
  EXPECT_EQ(p.Layout.Left, 0);
  EXPECT_EQ(p.Layout.Top, -10000);
  EXPECT_EQ(p.Layout.Radius, 50);
  EXPECT_EQ(q.Layout.Radius, 50);
  // COLOR "255" is read as a decimal number, while PENCOLOR "$ff" is read as hex; both give 255.
  EXPECT_EQ(p.Layout.Color, 255u);
  EXPECT_EQ(p.Layout.PenColor, 255u);
  EXPECT_EQ(p.Layout.FontSize, 10);
  const ATransition& t = *p.Transitions[0];
  EXPECT_TRUE(t.Layout.DrawVertical);
  EXPECT_EQ(t.Layout.Left, 0);
  EXPECT_EQ(t.Layout.Top, 9);
  // ARROWSIZE is taken as written, even an unknown value such as "odd".
  EXPECT_EQ(t.Layout.ArrowSize, "odd");
  EXPECT_EQ(t.Conditions[0]->Layout.Top, 12);
  // "$1" reads as hex 1 without the six-digit padding the writer uses.
  EXPECT_EQ(t.Conditions[0]->Layout.FontColor, 1u);

  // No LAYOUT: the default arrangement; an empty LAYOUT: everything at 0/0.
  auto arranged = Load(Wrap(two_states));
  ASSERT_TRUE(arranged->ok);
  // Without a LAYOUT element the reader places the states itself: p at Left 100, and q at Left
  // 200, Top 100.
  EXPECT_EQ(arranged->a->Automaton.States[0]->Layout.Left, 100);
  EXPECT_EQ(arranged->a->Automaton.States[1]->Layout.Left, 200);
  EXPECT_EQ(arranged->a->Automaton.States[1]->Layout.Top, 100);
  // An empty LAYOUT counts as layout that is present, so nothing is arranged and every position
  // stays 0/0.
  auto empty_layout = Load(Wrap(two_states + "<LAYOUT/>"));
  ASSERT_TRUE(empty_layout->ok);
  for (const auto& s : empty_layout->a->Automaton.States) {
    EXPECT_EQ(s->Layout.Left, 0);
    EXPECT_EQ(s->Layout.Top, 0);
  }
}

TEST(AutomatonXml, ReadingReplacesContentAndKeepsWhatTheDocumentLeavesOut) {
  RecordingPrompter prompter;
  TAutomaton a(prompter);
  a.SetKind(kKindDKA);
  a.AddStackSymbol("old");
  a.AddInputSymbol("old");
  a.AddComment("old");
  a.AddState("old");
  a.Notepad = "kept";
  a.SimulationInputs = {"kept"};
  a.Automaton.InitialChar = "kept";
  // The document brings a new kind, a stack alphabet whose second item "EPSILON" is refused, an
  // empty write, two TRANSITIONs to the same target and an unknown element. It has no ALPHABET,
  // NOTEPAD, COMMENTS or STACKINITIALCHAR.
  ASSERT_TRUE(TAutomatonXML(a).LoadFromText(Wrap("<TYPE value=\"NKA\"/><STACKALPHABET><ITEM value=\"#\"/><ITEM "
                                                 "value=\"EPSILON\"/></STACKALPHABET>"
                                                 "<STATE name=\"s\" finalstate=\"true\"><TRANSITION "
                                                 "target=\"s\"><LABEL read=\"a\" topofstack=\"#\" write=\"\"/>"
                                                 "</TRANSITION><TRANSITION target=\"s\"><LABEL read=\"b\" "
                                                 "topofstack=\"#\" write=\"##\"/></TRANSITION></STATE>"
                                                 "<UNKNOWN/>"),
                                            nullptr));
  // The kind, both alphabets, comments and states are replaced by the document's content. The old
  // "old" entries vanish even though the document names no input alphabet.
  EXPECT_EQ(a.GetKind(), kKindNKA);
  ASSERT_EQ(a.Automaton.StackAlphabet.size(), 1u);
  EXPECT_EQ(a.Automaton.StackAlphabet[0]->Value, "#");
  EXPECT_TRUE(a.Automaton.Alphabet.empty());
  EXPECT_TRUE(a.Automaton.Comments.empty());
  ASSERT_EQ(a.Automaton.States.size(), 1u);
  // Notepad and InitialChar come through unchanged because the document holds no element for them.
  EXPECT_EQ(a.Notepad, "kept");
  EXPECT_EQ(a.Automaton.InitialChar, "kept");
  // A second TRANSITION to the same target joins the first, with the model's message.
  const ATransition& t = *a.Automaton.States[0]->Transitions.at(0);
  ASSERT_EQ(a.Automaton.States[0]->Transitions.size(), 1u);
  ASSERT_EQ(t.Conditions.size(), 2u);
  // An empty write on a pushdown label is stored as "EPSILON", as the writer later shows it.
  EXPECT_EQ(t.Conditions[0]->Write, "EPSILON");
  EXPECT_EQ(t.Conditions[1]->Write, "##");
  // The refused stack symbol is reported before the merged transition, matching the order of the
  // document.
  EXPECT_EQ(prompter.messages, (std::vector<std::string>{"The value \"EPSILON\" is not allowed here!",
                                                         "You can only create one transition to each state!"}));
}

TEST(AutomatonXml, UnreadableDocumentsLeaveTheAutomatonAlone) {
  // The cases are an empty text, an unclosed root, an unclosed TYPE, a different root element and
  // text that is not XML.
  const std::string cases[] = {"", "<AUTOMATON>", "<AUTOMATON><TYPE value=\"DEA\"></AUTOMATON>", "<REGEXP/>",
                               "not xml at all"};
  for (const std::string& doc : cases) {
    RecordingPrompter prompter;
    TAutomaton a(prompter);
    a.AddState("mine");
    TAutomatonXML xml(a);
    std::string err;
    EXPECT_FALSE(xml.LoadFromText(doc, &err)) << doc;
    // The reason starts with a fixed heading whose lines are separated by carriage returns.
    EXPECT_EQ(err.rfind("This is not a valid automaton file!\r\rReason:\r", 0), 0u) << doc;
    // Something must follow the heading, so each failure carries its own reason.
    EXPECT_GT(err.size(), std::string("This is not a valid automaton file!\r\rReason:\r").size());
    EXPECT_TRUE(prompter.messages.empty()) << "the reader leaves telling the user to its caller";
    // The state added before the failed read is still the only one.
    ASSERT_EQ(a.Automaton.States.size(), 1u);
  }
  RecordingPrompter prompter;
  TAutomaton a(prompter);
  std::string err;
  // A file that is not there makes Load return false but leaves err empty and tells the prompter
  // nothing, unlike LoadAutomatonFile at 417, which names the file.
  EXPECT_FALSE(TAutomatonXML(a).Load("does-not-exist.xml", &err));
  EXPECT_EQ(err, "");
  EXPECT_TRUE(prompter.messages.empty());
}

TEST(AutomatonXml, RandomAutomataRoundTripByteForByte) {
  // Seeds 1 to 300 give the same random automata on every run, so a failing seed can be replayed.
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    testing::RandomAutomata random(seed);
    TAutomaton a;
    random.Fill(a);
    for (bool layout : {true, false}) {
      std::string first = Saved(a, layout);
      TAutomaton b;
      std::string err;
      ASSERT_TRUE(LoadAutomatonText(first, b, &err)) << err;
      // Saving what was read must reproduce the first save byte for byte, in both the layout and
      // the bare form.
      ASSERT_EQ(Saved(b, layout), first);
    }
    // Snapshot into an automaton that holds something else entirely.
    TAutomaton c;
    // A seed offset of 10000 gives c unrelated content, so Restore must replace everything rather
    // than merge.
    testing::RandomAutomata other(seed + 10000);
    other.Fill(c);
    ASSERT_TRUE(c.Restore(a.Snapshot()));
    EXPECT_EQ(Saved(c), Saved(a));
    EXPECT_EQ(c.Notepad, a.Notepad);
    // The snapshot of the restored automaton must equal the original's, including the parts Saved
    // does not show, such as the notepad checked above.
    EXPECT_EQ(c.Snapshot(), a.Snapshot());
  }
}

TEST(AutomatonXml, SnapshotStreamIsLengthPrefixedUnindentedXml) {
  TAutomaton a;
  a.AddState("\xC3\xA4");
  std::string snap = a.Snapshot();
  ASSERT_GE(snap.size(), 4u);
  // The first four bytes are a little-endian length. The top byte is widened to uint32_t before
  // the 24-bit shift, because the promoted int could otherwise overflow. A 300-byte text gives 2C
  // 01 00 00.
  uint32_t n = static_cast<unsigned char>(snap[0]) | static_cast<unsigned char>(snap[1]) << 8 |
               static_cast<unsigned char>(snap[2]) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(snap[3])) << 24;
  EXPECT_EQ(n, snap.size() - 4);
  std::string text = snap.substr(4);
  // No newline followed by a space means the snapshot XML is not indented.
  EXPECT_EQ(text.find("\n "), std::string::npos);
  // The UTF-8 bytes of the name are written as they are, not as a character reference.
  EXPECT_NE(text.find("<STATE name=\"\xC3\xA4\" finalstate=\"false\"/>"), std::string::npos);
  // The snapshot keeps the layout.
  EXPECT_NE(text.find("<LAYOUT>"), std::string::npos);
  TAutomaton b;
  // "ab" is shorter than the length prefix, and the second case is one byte shorter than its
  // prefix claims; Restore must refuse both.
  for (const std::string& broken : {std::string("ab"), snap.substr(0, snap.size() - 1)}) {
    EXPECT_FALSE(b.Restore(broken));
  }
}

TEST(AutomatonXml, SavingIsAtomicAndReportsFailure) {
  // A fixed folder under the system temp directory, created here and removed at the end.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "ludrix-model-xml-test";
  std::filesystem::create_directories(dir);
  std::string path = (dir / "a.xml").string();
  TAutomaton a;
  a.AddState("s");
  std::string err;
  ASSERT_TRUE(SaveAutomatonFile(a, path, &err)) << err;
  TAutomaton b;
  ASSERT_TRUE(LoadAutomatonFile(path, b, &err)) << err;
  EXPECT_EQ(Saved(b), Saved(a));
  // Saving into a folder that does not exist fails and fills err.
  EXPECT_FALSE(SaveAutomatonFile(a, (dir / "missing" / "a.xml").string(), &err));
  EXPECT_FALSE(err.empty());
  std::string missing;
  EXPECT_FALSE(LoadAutomatonFile((dir / "none.xml").string(), b, &missing));
  // The error for a missing file names that file.
  EXPECT_NE(missing.find("none.xml"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ludrix
