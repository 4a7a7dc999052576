// Inputs the fuzz targets once broke, replayed with the same checks the
// targets make, so a fault that was fixed stays fixed.
#include <gtest/gtest.h>

#include <utility>

#include "common/fuzz_inputs.h"
#include "common/language.h"
#include "common/xml_parser.h"

namespace ludrix {
namespace {

using testing::FuzzInput;
using testing::FuzzInputs;

TEST(FuzzRegressions, XmlParserRoundTrips) {
  for (const FuzzInput& input : FuzzInputs("xml_parser")) {
    SCOPED_TRACE(input.path);
    const std::string& text = input.text;
    TXMLParser xml;
    if (!xml.LoadXML(text)) continue;
    std::string root = xml.RootXml();
    TXMLParser again;
    ASSERT_TRUE(again.LoadXML(xml.Xml())) << again.ParseError().reason << "\n" << xml.Xml();
    EXPECT_EQ(again.RootXml(), root) << text;
    xml.PrettyPrint();
    TXMLParser indented;
    EXPECT_TRUE(indented.LoadXML(xml.Xml())) << indented.ParseError().reason;
  }
}

// Every language of a file that reads is applied and chosen, as the Help
// menu does, and checked against the document read on its own: the menu
// lists the root's elements in file order, a language hands its entries with
// a non-zero id to the dispatcher in file order, Kelvane collects the tips
// (ids 300 to 320), and a choice is remembered.  A file that does not read
// is reported.
TEST(FuzzRegressions, LanguageFilesApplyEveryLanguage) {
  int applied = 0;
  for (const FuzzInput& input : FuzzInputs("language_file")) {
    SCOPED_TRACE(input.path);
    MemorySettingsStore settings;
    std::vector<std::pair<int, std::string>> dispatched;
    TLanguage language(settings, [&](int id, const std::string& value) { dispatched.emplace_back(id, value); },
                       {.start_page_tips = true});
    std::string err;
    if (!language.InitialiseFromText(input.text, &err)) {
      EXPECT_EQ(err.rfind("Language Error:\r", 0), 0u) << err;
      EXPECT_FALSE(language.MenuEntries());
      continue;
    }
    TXMLParser reference;
    ASSERT_TRUE(reference.LoadXML(input.text));
    std::vector<xmlNodePtr> languages;
    std::vector<std::string> names;
    for (xmlNodePtr n = reference.Root() ? reference.Root()->children : nullptr; n; n = n->next) {
      if (n->type != XML_ELEMENT_NODE) continue;
      languages.push_back(n);
      names.push_back(TXMLParser::Name(n));
    }
    ASSERT_TRUE(language.MenuEntries());
    EXPECT_EQ(*language.MenuEntries(), names);
    for (const std::string& name : names) {
      xmlNodePtr element = nullptr;
      for (size_t k = 0; k < names.size() && !element; ++k)
        if (names[k] == name) element = languages[k];
      std::vector<std::pair<int, std::string>> expected;
      std::vector<std::string> tips;
      for (xmlNodePtr entry = element->children; entry; entry = entry->next) {
        if (entry->type != XML_ELEMENT_NODE) continue;
        const int id = TLanguage::EntryId(entry);
        const std::string value = entry->children ? TXMLParser::NodeXml(entry->children) : "";
        if (id >= 300 && id <= 320) tips.push_back(value);
        if (id != 0) expected.emplace_back(id, value);
      }
      dispatched.clear();
      ASSERT_TRUE(language.Apply(name)) << name;
      EXPECT_EQ(dispatched, expected) << name;
      EXPECT_EQ(language.Tips(), tips) << name;
      EXPECT_EQ(language.CurrentLanguage(), name);
      language.Choose(name);
      EXPECT_EQ(settings.Read("Language").value_or(""), name);
      ++applied;
    }
  }
  EXPECT_GT(applied, 0);  // the seeds hold languages that apply
}

TEST(FuzzRegressions, ALatin1FileIsWrittenBackAsUtf8) {
  TXMLParser xml;
  ASSERT_TRUE(xml.LoadXML("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r a=\"\xe4\">\xfc</r>"));
  EXPECT_EQ(xml.Xml(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r a=\"\xc3\xa4\">\xc3\xbc</r>\n");
  TXMLParser again;
  ASSERT_TRUE(again.LoadXML(xml.Xml()));
  EXPECT_EQ(again.RootXml(), xml.RootXml());
}

}  // namespace
}  // namespace ludrix
