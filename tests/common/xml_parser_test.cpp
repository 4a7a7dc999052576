// TXMLParser: pretty printing, reading with the indentation dropped, parse
// errors with reason, line and source text, no entity expansion, node
// helpers, atomic saving and schema validation.
#include "common/xml_parser.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/atomic_file.h"

namespace ludrix {
namespace {

// The declaration is not copied from the input: the input has a space before "?>" and the expected
// text has none. Each child then sits on its own line with four spaces, and a newline ends the
// document.
TEST(XmlParser, PrettyPrintIndentsEachChildAndTheClosingTag) {
  TXMLParser xml;
  ASSERT_TRUE(xml.LoadXML("<?xml version=\"1.0\" encoding=\"utf-8\" ?><ROOT><A/><B/></ROOT>"));
  xml.PrettyPrint();
  EXPECT_EQ(xml.Xml(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ROOT>\n    <A/>\n    <B/>\n</ROOT>\n");
}

TEST(XmlParser, PrettyPrintNestsAndIndentsTwiceWhenCalledTwice) {
  TXMLParser xml;
  ASSERT_TRUE(xml.LoadXML("<R><A><B x=\"1\"/></A></R>"));
  xml.PrettyPrint();
  // RootXml() gives the root element alone, with no declaration and, unlike Xml(), no trailing
  // newline.
  EXPECT_EQ(xml.RootXml(), "<R>\n    <A>\n        <B x=\"1\"/>\n    </A>\n</R>");
  // A second PrettyPrint keeps the whitespace added by the first and indents around it again, so a
  // line holding only eight spaces appears. Calling it twice is therefore not the same as calling
  // it once.
  xml.PrettyPrint();
  EXPECT_NE(xml.RootXml().find("\n        \n"), std::string::npos);
}

TEST(XmlParser, ReadingAnIndentedDocumentDropsTheIndentation) {
  TXMLParser xml;
  ASSERT_TRUE(xml.LoadXML("<R>\n    <A> text </A>\n    <B/>\n</R>"));
  // Text made only of whitespace between elements is dropped on load. The spaces around "text"
  // survive because that node holds other characters too.
  EXPECT_EQ(xml.RootXml(), "<R><A> text </A><B/></R>");
}

TEST(XmlParser, ParseErrorsGiveReasonLineAndSourceText) {
  struct Case {
    const char* text;
    int line;
    const char* source;
  };
  const Case cases[] = {
      {"<R><A></R>", 1, "<R><A></R>"},
      {"<R>\n<A x=1/>\n</R>", 2, "<A x=1/>"},
      {"", 1, ""},
      {"plain text", 1, "plain text"},
  };
  for (const Case& c : cases) {
    TXMLParser xml;
    EXPECT_FALSE(xml.LoadXML(c.text)) << c.text;
    EXPECT_FALSE(xml.HasDocument());
    EXPECT_FALSE(xml.ParseError().reason.empty()) << c.text;
    EXPECT_EQ(xml.ParseError().line, c.line) << c.text;
    EXPECT_EQ(xml.ParseError().source_text, c.source) << c.text;
  }
}

TEST(XmlParser, ExternalEntitiesAreNotExpanded) {
  TXMLParser xml;
  ASSERT_TRUE(xml.LoadXML("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e SYSTEM \"/etc/passwd\">]><r>&e;</r>"));
  // Expanding the entity would put the named file's contents into the root's text. The word root
  // does not appear there, so the reference was left unresolved.
  EXPECT_EQ(TXMLParser::Text(xml.Root()).find("root"), std::string::npos);
}

TEST(XmlParser, AttributesAndChildrenRoundTrip) {
  TXMLParser xml;
  ASSERT_TRUE(xml.LoadXML("<R/>"));
  xmlNodePtr a = TXMLParser::AppendElement(xml.Root(), "A");
  // The value holds <, & and a quote, which serialising must escape and loading must turn back, as
  // the check on children[0] shows.
  TXMLParser::SetAttribute(a, "value", "x<&\"y");
  TXMLParser::AppendText(TXMLParser::AppendElement(xml.Root(), "B"), "1 & 2");
  TXMLParser back;
  ASSERT_TRUE(back.LoadXML(xml.Xml()));
  auto children = TXMLParser::ChildElements(back.Root());
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(TXMLParser::Attribute(children[0], "value"), "x<&\"y");
  // A missing attribute gives std::nullopt, not an empty string.
  EXPECT_EQ(TXMLParser::Attribute(children[0], "missing"), std::nullopt);
  EXPECT_EQ(TXMLParser::Text(children[1]), "1 & 2");
}

TEST(XmlParser, SaveIsAtomicAndValidatesAgainstASchema) {
  auto dir = std::filesystem::temp_directory_path() / "ludrix_xml_test";
  std::filesystem::create_directories(dir);
  std::string xsd = (dir / "r.xsd").string();
  // The schema lets R hold any number of A elements and nothing else, so the second document, with
  // B, must fail and name B in its message.
  ASSERT_TRUE(WriteFileAtomically(xsd,
                                  "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                                  "<xs:element name=\"R\"><xs:complexType><xs:sequence>"
                                  "<xs:element name=\"A\" maxOccurs=\"unbounded\"/>"
                                  "</xs:sequence></xs:complexType></xs:element></xs:schema>",
                                  nullptr));
  TXMLParser xml;
  ASSERT_TRUE(xml.LoadXML("<R><A/></R>"));
  std::string err;
  EXPECT_TRUE(xml.Validate(xsd, &err)) << err;
  ASSERT_TRUE(xml.LoadXML("<R><B/></R>"));
  EXPECT_FALSE(xml.Validate(xsd, &err));
  EXPECT_NE(err.find("B"), std::string::npos) << err;

  std::string out = (dir / "out.xml").string();
  // The saved file is pretty printed with a version-only declaration, although the loaded text had
  // neither whitespace nor a declaration.
  ASSERT_TRUE(xml.SaveToFile(out, &err)) << err;
  std::string text;
  ASSERT_TRUE(ReadWholeFile(out, &text, &err));
  EXPECT_EQ(text, "<?xml version=\"1.0\"?>\n<R>\n    <B/>\n</R>\n");
  // Saving does not create missing folders; it returns false instead.
  EXPECT_FALSE(xml.SaveToFile((dir / "no/such/folder/x.xml").string(), &err));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ludrix
