#include <gtest/gtest.h>

#include <filesystem>

#include "common/atomic_file.h"
#include "common/xml_parser.h"
#include "regex/regular_expression.h"

namespace ludrix {
namespace {

// Canonical dump of an automaton document: the root's element names in
// order, then one line per state in document order with its moves, then the
// placement of every state.
std::string Dump(const std::string& xml_text) {
  TXMLParser xml;
  if (!xml.LoadXML(xml_text)) return "<unreadable>";
  std::string elements, states, layout;
  for (xmlNodePtr e : TXMLParser::ChildElements(xml.Root())) {
    std::string name = TXMLParser::Name(e);
    if (elements.empty() || elements.substr(elements.rfind(' ') + 1) != name) elements += " " + name;
    if (name == "STATE") {
      states += TXMLParser::Attribute(e, "name").value_or("?");
      if (TXMLParser::Attribute(e, "finalstate") == "true") states += "!";
      states += ":";
      for (xmlNodePtr t : TXMLParser::ChildElements(e, "TRANSITION")) {
        states += " " + TXMLParser::Attribute(t, "target").value_or("?") + "/";
        for (xmlNodePtr l : TXMLParser::ChildElements(t, "LABEL")) {
          std::string read = TXMLParser::Attribute(l, "read").value_or("?");
          states += read == "EPSILON" ? "e" : read;
        }
      }
      states += "\n";
    }
    if (name == "INITIALSTATE") states += "initial " + TXMLParser::Attribute(e, "value").value_or("?") + "\n";
    if (name == "LAYOUT") {
      for (xmlNodePtr s : TXMLParser::ChildElements(e, "STATELAYOUT")) {
        layout += TXMLParser::Attribute(s, "name").value_or("?") + "@" +
                  TXMLParser::Attribute(TXMLParser::FirstChildElement(s, "LEFT"), "value").value_or("?") + "," +
                  TXMLParser::Attribute(TXMLParser::FirstChildElement(s, "TOP"), "value").value_or("?") + " ";
      }
    }
  }
  return elements.substr(1) + "\n" + states + layout;
}

std::string Build(const std::string& text) {
  TRE tree;
  tree.Parse(text, {"a", "b"});
  return Dump(tree.BuildAutomaton());
}

TEST(RegexBuildAutomaton, StateNamesMovesAndPlacement) {
  struct Case {
    std::string text;
    std::string dump;
  };
  const Case cases[] = {
      {"a",
       "TYPE ALPHABET STATE INITIALSTATE LAYOUT\n"
       "s: s_2/e\n"
       "f!:\n"
       "s_1: f_1/a\n"
       "f_1: f_2/e\n"
       "s_2: s_1/e\n"
       "f_2: f/e\n"
       "initial s\n"
       "s@100,100 f@400,100 s_1@200,100 f_1@300,100 s_2@200,200 f_2@300,200 "},
      // The loop of a star goes from the old end to the successors of the
      // start, and the new end f3 takes over the way out.
      {"a*",
       "TYPE ALPHABET STATE INITIALSTATE LAYOUT\n"
       "s: s_2/e\n"
       "f!:\n"
       "s_1: f_1/a\n"
       "f_1: f_2/e\n"
       "s_2: s_1/e f3/e\n"
       "f_2: s_1/e f3/e\n"
       "f3: f/e\n"
       "initial s\n"
       "s@100,100 f@400,100 s_1@200,100 f_1@300,100 s_2@200,200 f_2@300,200 f3@400,100 "},
      {"a+b",
       "TYPE ALPHABET STATE INITIALSTATE LAYOUT\n"
       "s: s1/e\n"
       "f!:\n"
       "s1: s_3/e s_5/e\n"
       "f1: f/e\n"
       "s_2: f_2/a\n"
       "f_2: f_3/e\n"
       "s_3: s_2/e\n"
       "f_3: f1/e\n"
       "s_4: f_4/b\n"
       "f_4: f_5/e\n"
       "s_5: s_4/e\n"
       "f_5: f1/e\n"
       "initial s\n"
       "s@100,100 f@550,100 s1@200,100 f1@450,100 s_2@300,150 f_2@400,150 s_3@300,250 f_3@400,250 "
       "s_4@300,300 f_4@400,300 s_5@300,400 f_5@400,400 "},
      // Concatenation chains the parts with epsilon moves, 50 pixels apart;
      // the whole expression is a group, so f sits 50 pixels behind it.
      {"ab",
       "TYPE ALPHABET STATE INITIALSTATE LAYOUT\n"
       "s: s_2/e\n"
       "f!:\n"
       "s_1: f_1/a\n"
       "f_1: f_2/e\n"
       "s_2: s_1/e\n"
       "f_2: s_4/e\n"
       "s_3: f_3/b\n"
       "f_3: f_4/e\n"
       "s_4: s_3/e\n"
       "f_4: f/e\n"
       "initial s\n"
       "s@100,100 f@600,100 s_1@200,100 f_1@300,100 s_2@200,200 f_2@300,200 s_3@400,100 f_3@500,100 "
       "s_4@400,200 f_4@500,200 "},
      // An invalid expression gives two unconnected states.
      {"a+",
       "TYPE ALPHABET STATE INITIALSTATE LAYOUT\n"
       "s:\n"
       "f!:\n"
       "initial s\n"
       "s@100,100 f@300,100 "},
  };
  for (const Case& c : cases) EXPECT_EQ(Build(c.text), c.dump) << c.text;
}

TEST(RegexBuildAutomaton, WritesTheAlphabetAndSavesTheFile) {
  TRE tree;
  tree.Parse("ab+c", {"c", "ab", "a"});
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "ludrix_regex_build";
  std::filesystem::create_directories(dir);
  std::string path = (dir / "built.xml").string();
  std::string text = tree.BuildAutomaton(path);
  TXMLParser xml;
  ASSERT_TRUE(xml.LoadXML(text));
  std::vector<std::string> items;
  for (xmlNodePtr i : TXMLParser::ChildElements(TXMLParser::FirstChildElement(xml.Root(), "ALPHABET"), "ITEM")) {
    items.push_back(TXMLParser::Attribute(i, "value").value_or(""));
  }
  EXPECT_EQ(items, (std::vector<std::string>{"c", "ab", "a"}));
  EXPECT_EQ(TXMLParser::Attribute(TXMLParser::FirstChildElement(xml.Root(), "TYPE"), "value"), "NEA");
  std::string saved;
  ASSERT_TRUE(ReadWholeFile(path, &saved, nullptr));
  EXPECT_EQ(Dump(saved), Dump(text));
  EXPECT_NE(saved.find("\n    <STATE"), std::string::npos) << "the saved file is indented";
  std::string error;
  tree.BuildAutomaton((dir / "missing" / "x.xml").string(), &error);
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ludrix
