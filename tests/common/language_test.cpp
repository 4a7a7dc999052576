// Language files: the remembered choice, the fallback, tips, parse errors,
// and the language files shipped beside the programs.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "common/language.h"
#include "common/text_table.h"

namespace ludrix {
namespace {

namespace fs = std::filesystem;

// A language file in a temporary folder, and a language object whose
// dispatcher records what it was handed.
class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name gives each running test process its own folder.
    dir_ = fs::temp_directory_path() / ("ludrix_language_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Every call writes the same Test.lang, so each write replaces the one before. Binary mode keeps
  // the bytes exactly as given.
  std::string Write(const std::string& text) {
    std::string path = (dir_ / "Test.lang").string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // The dispatcher appends each (id, value) it receives to "got", in order.
  TLanguage Make(TLanguage::Options options = {}) {
    return TLanguage(
        settings, [this](int id, const std::string& v) { got.emplace_back(id, v); }, options);
  }

  MemorySettingsStore settings;
  std::vector<std::pair<int, std::string>> got;
  fs::path dir_;
};

using Pairs = std::vector<std::pair<int, std::string>>;

// The remembered FRENCH is not in the file, and there is no GERMAN to fall back to. Initialise
// still succeeds but dispatches nothing. The comment between the languages is not a menu entry.
TEST_F(LanguageTest, RemembersChoiceAndFallsBackOnlyToGerman) {
  std::string path =
      Write("<LANG><ENGLISH><T id=\"1\">File</T></ENGLISH><!-- note --><POLISH><T id=\"1\">Plik</T></POLISH></LANG>");
  settings.values["Language"] = "FRENCH";
  TLanguage lang = Make();
  EXPECT_TRUE(lang.Initialise(path));
  EXPECT_TRUE(got.empty()) << "no GERMAN to fall back to";
  EXPECT_EQ(*lang.MenuEntries(), (std::vector<std::string>{"ENGLISH", "POLISH"}));
  // A name differing only in case is not found, and nothing is dispatched.
  EXPECT_FALSE(lang.Apply("English")) << "names compare case-sensitively";
  EXPECT_TRUE(got.empty());

  // Choose applies the language and stores its name under "Language".
  lang.Choose("POLISH");
  EXPECT_EQ(got, (Pairs{{1, "Plik"}}));
  EXPECT_EQ(settings.values["Language"], "POLISH");

  // With a read-only store, Choose still applies ENGLISH, but the stored choice stays POLISH.
  settings.read_only = true;
  got.clear();
  lang.Choose("ENGLISH");
  EXPECT_EQ(got, (Pairs{{1, "File"}})) << "applied even when it cannot be remembered";
  EXPECT_EQ(settings.values["Language"], "POLISH");
}

TEST_F(LanguageTest, StartsInEnglishWithoutRememberedChoice) {
  // GERMAN comes first in the file, yet an empty remembered choice starts in ENGLISH.
  std::string path = Write("<L><GERMAN><T id=\"2\">Datei</T></GERMAN><ENGLISH><T id=\"2\">File</T></ENGLISH></L>");
  settings.values["Language"] = "";
  TLanguage lang = Make();
  lang.Initialise(path);
  EXPECT_EQ(got, (Pairs{{2, "File"}}));
}

TEST_F(LanguageTest, EntryValuesAndIdentifiers) {
  // From the expectations: entity references are handed on as written. Only the first child node
  // becomes the value, so " tail<i>x</i>" is dropped. An empty element gives "". Entries without
  // an id or whose id is not a plain number are skipped, as is the oversized id. "+5" is read as
  // 5.
  std::string path = Write(
      "<L><ENGLISH>"
      "<T id=\"1\">Open</T>"
      "<T id=\"2\">Load &amp; Save &lt;x&gt; \"q\"</T>"
      "<T id=\"3\"><b>bold</b> tail<i>x</i></T>"
      "<T id=\"4\"/>"
      "<T>no id</T><T id=\"x7\">bad</T><T id=\"7x\">bad</T><T id=\"\">bad</T><T id=\"99999999999\">big</T>"
      "<T id=\"+5\">plus</T>"
      "</ENGLISH></L>");
  TLanguage lang = Make();
  lang.Initialise(path);
  EXPECT_EQ(got,
            (Pairs{{1, "Open"}, {2, "Load &amp; Save &lt;x&gt; \"q\""}, {3, "<b>bold</b>"}, {4, ""}, {5, "plus"}}));
}

TEST_F(LanguageTest, GermanFallbackAndStartPageTips) {
  std::string path = Write(
      "<L><ENGLISH><T id=\"300\">tip one</T><T id=\"301\">tip two</T><T id=\"1\">Type</T></ENGLISH>"
      "<GERMAN><T id=\"300\">Tipp</T><T id=\"1\">Typ</T></GERMAN></L>");
  // KLINGON is unknown, so GERMAN is applied, but the current language reads ENGLISH. The tips are
  // the applied language's entries with ids 300 to 320, in file order.
  settings.values["Language"] = "KLINGON";
  TLanguage lang = Make({.start_page_tips = true});
  lang.Initialise(path);
  EXPECT_EQ(got, (Pairs{{300, "Tipp"}, {1, "Typ"}}));
  EXPECT_EQ(lang.CurrentLanguage(), "ENGLISH") << "the fallback is remembered as English";
  EXPECT_EQ(lang.Tips(), std::vector<std::string>{"Tipp"});

  // Applying twice yields two tips, not four: the tip list is rebuilt on each Apply.
  lang.Apply("ENGLISH");
  lang.Apply("ENGLISH");
  EXPECT_EQ(lang.CurrentLanguage(), "ENGLISH");
  EXPECT_EQ(lang.Tips(), (std::vector<std::string>{"tip one", "tip two"})) << "rebuilt, not doubled";
  // RandomTip only ever returns one of the current tips.
  std::mt19937 random(7);
  for (int i = 0; i < 10; ++i) {
    std::string tip = lang.RandomTip(random);
    EXPECT_TRUE(tip == "tip one" || tip == "tip two") << tip;
  }
}

TEST_F(LanguageTest, OtherProgramsKeepTheNameOfTheLanguageApplied) {
  // Without start_page_tips, the current language is the name actually applied, and an id of 300
  // collects no tip.
  std::string path = Write("<L><GERMAN><T id=\"300\">x</T></GERMAN></L>");
  TLanguage lang = Make();
  lang.Initialise(path);
  EXPECT_EQ(lang.CurrentLanguage(), "GERMAN");
  EXPECT_TRUE(lang.Tips().empty());
}

TEST_F(LanguageTest, MissingFileAndParseErrors) {
  {
    TLanguage lang = Make();
    std::string err;
    // A missing file fails with the error text left empty. The menu stays without a value, so
    // Apply finds nothing.
    EXPECT_FALSE(lang.Initialise((dir_ / "none.lang").string(), &err));
    EXPECT_FALSE(lang.MenuEntries().has_value()) << "the menu stays as built";
    EXPECT_FALSE(lang.Apply("ENGLISH"));
    EXPECT_TRUE(err.empty()) << "a missing file is no error";
  }
  {
    // The closing tag does not match. The message starts with "Language Error:\r" and carries the
    // offending source line after a "\r". Nothing is dispatched.
    std::string path = Write("<L>\n<ENGLISH><T id=\"1\">x</U>\n</L>\n");
    TLanguage lang = Make();
    std::string m;
    EXPECT_FALSE(lang.Initialise(path, &m));
    EXPECT_EQ(m.rfind("Language Error:\r", 0), 0u) << m;
    EXPECT_NE(m.find("\r<ENGLISH><T id=\"1\">x</U>"), std::string::npos) << m;
    EXPECT_FALSE(lang.MenuEntries().has_value());
    EXPECT_TRUE(got.empty());
  }
  {
    // An empty root reads successfully and yields an empty menu, not a missing one.
    std::string path = Write("<L/>");
    TLanguage lang = Make();
    EXPECT_TRUE(lang.Initialise(path));
    ASSERT_TRUE(lang.MenuEntries().has_value());
    EXPECT_TRUE(lang.MenuEntries()->empty()) << "an empty root disables the menu";
  }
}

TEST(TextTable, BuiltInTextsUntilReplaced) {
  // Only ids given at construction or through Define are known. Set returns false for an unknown
  // id and stores nothing, and an unknown id reads as "". Define with "" makes an id known without
  // any text.
  TTextTable messages{{198, "Save current Project?"}, {189, "This is not a valid automaton file!\r\rReason:\r"}};
  messages.Define(130, "");
  EXPECT_EQ(messages[198], "Save current Project?");
  EXPECT_EQ(messages[189], "This is not a valid automaton file!\r\rReason:\r");
  EXPECT_TRUE(messages.Has(130));
  EXPECT_EQ(messages[130], "") << "type information has no built-in text";
  EXPECT_FALSE(messages.Has(236));
  EXPECT_FALSE(messages.Set(236, "x"));
  EXPECT_EQ(messages[236], "");
  EXPECT_TRUE(messages.Set(198, "Projekt speichern?"));
  EXPECT_EQ(messages[198], "Projekt speichern?");
  EXPECT_TRUE(messages.Set(130, "DEA"));
  EXPECT_EQ(messages[130], "DEA");
}

// The language files shipped beside the programs.
std::map<std::string, std::map<int, std::string>> ReadFile(const std::string& program) {
  // Returns each language's entries keyed by id. The dispatcher writes wherever "target" points.
  // "scratch" takes the starting language applied during Initialise, then "target" is moved to
  // each menu name's map before that name is applied.
  std::map<std::string, std::map<int, std::string>> result;
  std::string path = std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/" + LanguageFileName(program);
  MemorySettingsStore settings;
  std::map<int, std::string>* target = nullptr;
  TLanguage lang(settings, [&](int id, const std::string& v) {
    // A repeated id within one language fails the test, and the later value wins.
    EXPECT_EQ(target->count(id), 0u) << program << " repeats id " << id;
    (*target)[id] = v;
  });
  std::map<int, std::string> scratch;
  target = &scratch;
  std::string err;
  EXPECT_TRUE(lang.Initialise(path, &err)) << path;
  EXPECT_EQ(err, "") << program;
  // A file that did not read gives an empty map, so the callers' checks fail instead of crashing.
  if (!lang.MenuEntries()) return result;
  for (const std::string& name : *lang.MenuEntries()) {
    target = &result[name];
    lang.Apply(name);
  }
  return result;
}

// For each program, ENGLISH and GERMAN must carry exactly the same ids, and at least five of them.
TEST(LanguageFiles, EveryProgramHasEnglishAndGermanForTheSameTexts) {
  for (const char* program : {"Kelvane", "Sorvel", "Tarnik", "Quenby", "Ostrel"}) {
    auto file = ReadFile(program);
    ASSERT_TRUE(file.count("ENGLISH") && file.count("GERMAN")) << program;
    std::set<int> english, german;
    for (auto& [id, v] : file["ENGLISH"]) english.insert(id);
    for (auto& [id, v] : file["GERMAN"]) german.insert(id);
    EXPECT_EQ(english, german) << program;
    EXPECT_GE(english.size(), 5u) << program;
  }
}

TEST(LanguageFiles, KelvaneEnglishCoversItsWholeTable) {
  auto file = ReadFile("Kelvane");
  std::set<int> expected;
  auto range = [&](int a, int b) {
    for (int i = a; i <= b; ++i) expected.insert(i);
  };
  range(1, 7), range(10, 15), range(20, 36), range(40, 52), range(55, 57), range(60, 67), range(70, 76);
  range(80, 90), range(95, 108), range(110, 116), range(120, 136), range(150, 162), range(170, 177);
  range(180, 235), range(240, 247), range(250, 259), range(261, 281), range(292, 320);
  range(520, 527);  // the Export Image window and the hand-overs
  range(430, 443);  // the workbook's own texts (timeout, password, chicken controls, server address)
  // the simulation's start and stop captions and the texts of the graph
  // tool bar (captions included), the start banner, the outline and the
  // Scheme code window
  range(330, 344);
  // the frame's shared controls (Online FAQ, the question before a running
  // job is stopped), the minimisation and check verdicts, the "Input"
  // header and the protected-lesson mark
  range(530, 533), expected.insert(37), expected.insert(444), expected.insert(900);
  // This checks the range list itself, so a mistyped bound shows up here instead of as a mismatch
  // below.
  ASSERT_EQ(expected.size(), 299u);
  std::set<int> english;
  for (auto& [id, v] : file["ENGLISH"]) english.insert(id);
  EXPECT_EQ(english, expected);

  // That the built-in messages read as the English file has them is the
  // editor's own test (tests/kelvane/messages_test.cpp).
  EXPECT_EQ(file["ENGLISH"][1], "Automaton Editor");
  // The GERMAN and POLISH languages of the same file are read as well, and the Polish text must
  // come through as UTF-8.
  EXPECT_EQ(file["GERMAN"][198], "Aktuelles Projekt speichern?");
  EXPECT_EQ(file["POLISH"][198], "Zapisać bieżący projekt?");
}

}  // namespace
}  // namespace ludrix
