// Inputs the fuzz targets once broke, replayed with the same checks the
// targets make, so a fault that was fixed stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "common/atomic_file.h"
#include "common/language.h"
#include "common/xml_parser.h"

namespace ludrix {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Inputs(const std::string& target) {
  std::vector<std::string> result;
  fs::path dir = fs::path(LUDRIX_SOURCE_DIR) / "fuzz" / "regressions" / target;
  if (!fs::is_directory(dir)) return result;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string text, err;
    if (entry.is_regular_file() && ReadWholeFile(entry.path().string(), &text, &err)) result.push_back(text);
  }
  return result;
}

TEST(FuzzRegressions, XmlParserRoundTrips) {
  for (const std::string& text : Inputs("xml_parser")) {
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

TEST(FuzzRegressions, LanguageFilesApplyEveryLanguage) {
  for (const std::string& text : Inputs("language_file")) {
    MemorySettingsStore settings;
    TLanguage language(settings, [](int, const std::string&) {}, {.start_page_tips = true});
    if (!language.InitialiseFromText(text) || !language.MenuEntries()) continue;
    for (const std::string& name : *language.MenuEntries()) language.Apply(name);
  }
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
