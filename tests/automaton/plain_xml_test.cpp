// The plain XML reader: which documents it takes and which it leaves to
// libxml2, and that the automaton reader reads every document alike on
// both ways (random automata of every kind, and damaged copies of a
// document, where both ways must agree on success and on the result).
#include <gtest/gtest.h>

#include <random>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "automaton/plain_xml.h"
#include "model_random.h"

namespace ludrix {
namespace {

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// The same document with an empty comment after the declaration: the plain
// reader refuses comments, so the automaton reader takes libxml2's way.
std::string ViaLibxml(const std::string& text) {
  if (text.compare(0, kDeclaration.size(), kDeclaration) != 0) return "<!---->" + text;
  return kDeclaration + "<!---->" + text.substr(kDeclaration.size());
}

TEST(PlainXml, TakesThePlainFormAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    bool taken;
  };
  const Case cases[] = {
      {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<A><B x=\"1\" y='2'/>\n\t<C></C></A>\n", true},
      {"<?xml version=\"1.0\" encoding=\"utf-8\" ?><A/>", true},
      {"<A  x = \"&lt;&gt;&amp;&quot;&apos;\" >\r\n</A >", true},
      {"", false},
      {"   ", false},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><A/>", false},
      {"<?xml version=\"1.1\"?><A/>", false},
      {" <?xml version=\"1.0\"?><A/>", false},
      {"<?xml-stylesheet href=\"a\"?><A/>", false},
      {"<!DOCTYPE A><A/>", false},
      {"<A><!-- note --></A>", false},
      {"<A><![CDATA[x]]></A>", false},
      {"<A><?pi x?></A>", false},
      {"<A>text</A>", false},
      {"<A x=\"&#65;&#x20AC;&#9;&#10;&#13;\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\"/>", true},
      {"<A x=\"&#0;\"/>", false},
      {"<A x=\"&#xD800;\"/>", false},
      {"<A x=\"&#65\"/>", false},
      {"<A x=\"&#;\"/>", false},
      {"<A x=\"\xC3\"/>", false},
      {"<A x=\"\xC0\xA4\"/>", false},
      {"<A x=\"\xED\xA0\x80\"/>", false},
      {"<A x=\"\xEF\xBF\xBE\"/>", false},
      {"<A x=\"\xC2\x85\"/>", false},
      {"<A x=\"&unknown;\"/>", false},
      {"<A x=\"a & b\"/>", false},
      {"<A x=\"tab\there\"/>", false},
      {"<A x=\"a<b\"/>", false},
      {"<A x=\"1\"y=\"2\"/>", false},
      {"<A x=\"1\" x=\"2\"/>", false},
      {"<A x=1/>", false},
      {"<A x=\"1/>", false},
      {"<a:A/>", false},
      {"<A xmlns:a=\"u\"/>", false},
      {"<A></B>", false},
      {"<A><B></A></B>", false},
      {"<A>", false},
      {"<A/><B/>", false},
      {"<A/>x", false},
      {"</A>", false},
      {"<1A/>", false},
      {"<A/ >", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PlainXml xml;
    EXPECT_EQ(xml.Parse(c.text), c.taken);
  }
  PlainXml deep;
  std::string nested;
  for (int i = 0; i < 100; ++i) nested += "<A>";
  for (int i = 0; i < 100; ++i) nested += "</A>";
  EXPECT_FALSE(deep.Parse(nested));
}

TEST(PlainXml, TreeOfElementsAndAttributes) {
  PlainXml xml;
  ASSERT_TRUE(xml.Parse("<R a='x &amp; y'>\n  <S/>\n  <T b=\"2\"><U/></T>\n</R>"));
  const PlainXml::Node r = xml.Root();
  EXPECT_EQ(xml.Name(r), "R");
  EXPECT_EQ(xml.Attribute(r, "a").value_or("?"), "x & y");
  EXPECT_FALSE(xml.Attribute(r, "b"));
  const PlainXml::Node s = xml.FirstChild(r);
  EXPECT_EQ(xml.Name(s), "S");
  EXPECT_EQ(xml.FirstChild(s), -1);
  const PlainXml::Node t = xml.Next(s);
  EXPECT_EQ(xml.Name(t), "T");
  EXPECT_EQ(xml.Attribute(t, "b").value_or("?"), "2");
  EXPECT_EQ(xml.Name(xml.FirstChild(t)), "U");
  EXPECT_EQ(xml.Next(t), -1);
}

// Character references at the edges: beyond U+10FFFF (also where 32 bits
// would wrap round to "A"), more than eight digits, surrogates and zero.
// The plain reader leaves every one to libxml2, so both ways take the same
// references and refuse the others with the same message.
TEST(PlainXml, CharacterReferencesReadAlikeOnBothWays) {
  TAutomaton a;
  a.SetKind(kKindDEA);
  a.AddInputSymbol("a");
  AStatement* q = a.AddState("q_0");
  a.AddCondition(a.AddTransition(q, "q_0"), "a");
  a.Automaton.InitialState = "q_0";
  const std::string text = AutomatonFileText(a);
  struct Case {
    const char* reference;
    const char* name;  // what the state is called when the reference is taken, or nullptr
    const char* reason;
    bool plain;  // the plain reader takes the document itself
  };
  const Case cases[] = {
      {"&#x100000041;", nullptr, "out of bounds", false},
      {"&#4294967361;", nullptr, "out of bounds", false},
      {"&#x110000;", nullptr, "out of bounds", false},
      {"&#1114112;", nullptr, "out of bounds", false},
      {"&#xD800;", nullptr, "invalid xmlChar value 55296", false},
      {"&#57343;", nullptr, "invalid xmlChar value 57343", false},
      {"&#0;", nullptr, "invalid xmlChar value 0", false},
      {"&#x0;", nullptr, "invalid xmlChar value 0", false},
      {"&#000000065;", "qA", nullptr, false},
      {"&#x0000000041;", "qA", nullptr, false},
      {"&#x41;", "qA", nullptr, true},
      {"&#00000065;", "qA", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    std::string document = text;
    for (size_t at = document.find("\"q_0\""); at != std::string::npos; at = document.find("\"q_0\"", at))
      document.replace(at + 1, 3, std::string("q") + c.reference);
    EXPECT_EQ(PlainXml().Parse(document), c.plain);
    TAutomaton one, other;
    std::string plain_err, libxml_err;
    const bool first = LoadAutomatonText(document, one, &plain_err);
    const bool second = LoadAutomatonText(ViaLibxml(document), other, &libxml_err);
    EXPECT_EQ(first, c.name != nullptr);
    EXPECT_EQ(second, c.name != nullptr);
    if (c.name) {
      ASSERT_EQ(one.Automaton.States.size(), 1u);
      EXPECT_EQ(one.Automaton.States[0]->Name, c.name);
      EXPECT_EQ(one.Snapshot(), other.Snapshot());
    } else {
      EXPECT_EQ(plain_err, libxml_err);
      EXPECT_NE(plain_err.find(c.reason), std::string::npos) << plain_err;
    }
  }
}

// The written form of random automata of every kind (names with markup
// characters, blanks, tabs and umlauts included) reads the same on both
// ways; most of them take the plain way, the others fall back.
TEST(PlainXml, AutomatonReaderReadsAlikeOnBothWays) {
  int plain = 0;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    testing::RandomAutomata random(seed);
    TAutomaton a;
    random.Fill(a);
    for (bool layout : {true, false}) {
      const std::string text = AutomatonFileText(a, layout);
      plain += PlainXml().Parse(text) ? 1 : 0;
      TAutomaton one, other;
      std::string err;
      ASSERT_TRUE(LoadAutomatonText(text, one, &err)) << err;
      ASSERT_TRUE(LoadAutomatonText(ViaLibxml(text), other, &err)) << err;
      EXPECT_EQ(one.Snapshot(), other.Snapshot());
      EXPECT_EQ(AutomatonFileText(one), AutomatonFileText(other));
    }
  }
  EXPECT_GT(plain, 400);
}

// A document with every part the reader knows, in plain ASCII, damaged one
// byte at a time: both ways take it or both refuse it, and what they take
// reads alike.
TEST(PlainXml, DamagedDocumentsReadAlikeOnBothWays) {
  TAutomaton a;
  a.SetKind(kKindDKA);
  a.AddInputSymbol("a");
  a.AddInputSymbol("<b>");
  a.AddStackSymbol("Z");
  AStatement* q0 = a.AddState("q_0");
  AStatement* q1 = a.AddState("q&1 \xC3\xA4\t");
  q1->Final = true;
  q1->Layout.Left = 250;
  q1->Layout.Color = 0x123456;
  ATransition* t = a.AddTransition(q0, "q&1 \xC3\xA4\t");
  ACondition* c = a.AddCondition(t, "a");
  c->TopOfStack = "Z";
  c->Write = "\"ZZ\"";
  c->Layout.Left = 7;
  a.AddCondition(a.AddTransition(q1, "q_0"), "<b>");
  a.Automaton.InitialState = "q_0";
  a.Automaton.InitialChar = "Z";
  a.AddComment("note")->Layout.Left = 40;
  a.SimulationInputs = {"ab", "a"};
  const std::string text = AutomatonFileText(a);
  ASSERT_TRUE(PlainXml().Parse(text));

  std::mt19937 random(7);
  const std::string replacements = "<>/\"'&=; \t\na!?#x-\xC3\xA4\xBF";
  int taken = 0;
  for (int round = 0; round < 1500; ++round) {
    std::string damaged = text;
    const size_t at = kDeclaration.size() + random() % (text.size() - kDeclaration.size());
    switch (random() % 3) {
      case 0: damaged.erase(at, 1); break;
      case 1: damaged.insert(at, 1, replacements[random() % replacements.size()]); break;
      default: damaged[at] = replacements[random() % replacements.size()];
    }
    SCOPED_TRACE(damaged);
    TAutomaton one, other;
    const bool first = LoadAutomatonText(damaged, one, nullptr);
    const bool second = LoadAutomatonText(ViaLibxml(damaged), other, nullptr);
    ASSERT_EQ(first, second);
    if (!first) continue;
    ++taken;
    ASSERT_EQ(one.Snapshot(), other.Snapshot());
  }
  EXPECT_GT(taken, 100);
}

}  // namespace
}  // namespace ludrix
