// The project model: file round trips, reading of foreign files, schema
// validation and the undo history against a reference history.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "common/atomic_file.h"
#include "quenby/quenby.h"
#include "quenby/quenby_dump.h"

namespace ludrix::quenby {
namespace {

std::string Fixture(const std::string& name) {
  return std::string(LUDRIX_SOURCE_DIR) + "/tests/quenby/fixtures/" + name;
}

// The prefix keeps these files apart from those of other tests in the shared temporary folder.
std::string TempPath(const std::string& name) { return testing::TempDir() + "quenby_" + name; }

// A small project with every kind of content the file carries.
void BuildSample(TQuenby& q) {
  q.CodeType = "C#";
  q.ParserType = "LL(1)";
  std::int32_t num = q.Scanner.AddToken("Number", "\\d+", 0xE1FFFF)->ID;
  // The Str expression holds quotes, <, & and >, which must survive the XML round trip unchanged.
  std::int32_t quote = q.Scanner.AddToken("Str", "\"[^\"]*\"<&>", 0xFF)->ID;
  // 0x1234567 has seven hex digits, one more than #RRGGBB, and must still be kept whole.
  q.Scanner.AddToken("ignore", "[\\s\\r\\n\\t]+", 0x1234567);
  // Indented and empty code lines check that inner white space survives the round trip.
  q.Parser.GlobalCode = {"int x;", "    indented();", "", "last"};
  q.Parser.AddRule("Input", 0xFFE1FF);
  std::int32_t expr = q.Parser.AddRule("Expression", 0x00FF00)->ID;
  ARule& input = *q.Parser.Rules[0];
  ARightSide* s1 = q.Parser.AddRightSide(input);
  q.Parser.AddRuleItem(*s1, expr);
  q.Parser.AddTokenItem(*s1, quote);
  s1->Code = {"$$ = $1 + $2;", "  //Output.WriteLine($$);"};
  // An empty right side with no code is kept and shows as () in the dump.
  q.Parser.AddRightSide(input);  // empty word, no code
  ARightSide* s3 = q.Parser.AddRightSide(*q.Parser.Rules[1]);
  q.Parser.AddTokenItem(*s3, num);
  s3->Code = {"$$ = $1;", "\tx = 1;"};
}

TEST(QuenbyProject, SavedFileReadsBackAndSavesToTheSameBytes) {
  RecordingPrompter p;
  TQuenby q(p);
  BuildSample(q);
  std::string path = TempPath("sample.xml");
  ASSERT_TRUE(q.Save(path));
  std::string first;
  ASSERT_TRUE(ReadWholeFile(path, &first, nullptr));
  // rfind at position 0 tests that the file starts with this header.
  EXPECT_EQ(first.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<QUENBY>\n    <CODETYPE value=\"C#\"/>\n"
                        "    <PARSERTYPE value=\"LL(1)\"/>\n    <SCANNER>\n        <READ value=\"\\d+\" "
                        "token=\"Number\" color=\"#E1FFFF\"/>",
                        0),
            0u)
      << first;
  // Colours below six digits are padded, 0xFF giving #0000FF, while the seven-digit value keeps
  // all seven.
  EXPECT_NE(first.find("color=\"#0000FF\""), std::string::npos);
  EXPECT_NE(first.find("color=\"#1234567\""), std::string::npos);

  TQuenby r(p);
  r.NewProject();
  ASSERT_TRUE(r.Load(path));
  EXPECT_EQ(r.Serialise(), q.Serialise());
  // Number (#E1FFFF) and Input (#FFE1FF) show no colour in the dump, while the other colours are
  // listed.
  EXPECT_EQ(Dump(r),
            "code C# parser LL(1)\n"
            "token Number = \\d+\n"
            "token Str = \"[^\"]*\"<&> color #0000FF\n"
            "token ignore = [\\s\\r\\n\\t]+ color #1234567\n"
            "global: int x;\n"
            "global:     indented();\n"
            "global: \n"
            "global: last\n"
            "Input -> Expression Str | ()\n"
            "  Input.1: $$ = $1 + $2;\n"
            "  Input.1:   //Output.WriteLine($$);\n"
            "Expression -> Number color #00FF00\n"
            "  Expression.1: $$ = $1;\n"
            "  Expression.1: \tx = 1;\n");
  EXPECT_EQ(r.Parser.GlobalCode, q.Parser.GlobalCode);
  EXPECT_EQ(r.Parser.Rules[0]->RightSides[0]->Code, q.Parser.Rules[0]->RightSides[0]->Code);
  EXPECT_EQ(r.Parser.Rules[1]->RightSides[0]->Code, q.Parser.Rules[1]->RightSides[0]->Code);
  EXPECT_EQ(r.Scanner.Tokens[1]->Color, 0xFFu);
  EXPECT_EQ(r.Scanner.Tokens[2]->Color, 0x1234567u);
  EXPECT_EQ(r.Scanner.Tokens[1]->Expression, "\"[^\"]*\"<&>");
  std::string second_path = TempPath("sample2.xml");
  ASSERT_TRUE(r.Save(second_path));
  std::string second;
  ASSERT_TRUE(ReadWholeFile(second_path, &second, nullptr));
  // Saving what was read gives the same bytes as the first save.
  EXPECT_EQ(first, second);
  EXPECT_TRUE(p.messages.empty());

  // White space around the whole code text is not kept.
  r.Parser.Rules[1]->RightSides[0]->Code = {"  a", "  b  "};
  ASSERT_TRUE(r.LoadFromText(r.Serialise()));
  // Only the edges of the whole code text are trimmed: the leading space of the first line and the
  // trailing space of the last go, the inner indentation of "  b" stays.
  EXPECT_EQ(r.Parser.Rules[1]->RightSides[0]->Code, (std::vector<std::string>{"a", "  b"}));
}

TEST(QuenbyProject, ReadsAGrammarExportAndResolvesReferences) {
  RecordingPrompter p;
  TQuenby q(p);
  q.NewProject();
  q.ParserType = "LL(1)";
  ASSERT_TRUE(q.Load(Fixture("tarnik_export.xml")));
  // The file has no parser type, so reading sets LALR(1) and replaces the LL(1) chosen before.
  EXPECT_EQ(q.ParserType, "LALR(1)");  // not in the file
  EXPECT_EQ(q.CodeType, "C#");
  ASSERT_EQ(q.Scanner.Tokens.size(), 3u);
  // The ignore token found here is the first token of the file.
  EXPECT_EQ(q.Scanner.FindIgnoreToken(), q.Scanner.Tokens[0].get());
  ASSERT_EQ(q.Parser.Rules.size(), 2u);
  const ARule& s = *q.Parser.Rules[0];
  // "t" names rule T defined later; "B" matches no token (case-sensitive)
  // and is dropped; "nowhere" resolves to the first rule.
  ASSERT_EQ(s.RightSides[0]->Items.size(), 2u);
  EXPECT_EQ(s.RightSides[0]->Items[1].RuleRef, q.Parser.Rules[1]->ID);
  ASSERT_EQ(s.RightSides[1]->Items.size(), 1u);
  EXPECT_EQ(s.RightSides[1]->Items[0].RuleRef, s.ID);
  EXPECT_EQ(s.RightSides[1]->Items[0].TokenRef, -1);
  // The dropped "B" leaves no trace in the side's text.
  EXPECT_EQ(q.Parser.RightSideText(*s.RightSides[0]), "a T");
}

TEST(QuenbyProject, ReadingProblems) {
  RecordingPrompter p;
  TQuenby q(p);
  q.NewProject();
  // A missing file fails without a message.
  EXPECT_FALSE(q.Load(TempPath("does_not_exist.xml")));
  EXPECT_TRUE(p.messages.empty());

  std::string bad = TempPath("bad.xml");
  ASSERT_TRUE(WriteFileAtomically(bad, "<?xml version=\"1.0\"?>\n<QUENBY>\n<SCANNER>\n</QUENBY>", nullptr));
  BuildSample(q);
  std::string before = q.Serialise();
  EXPECT_FALSE(q.Load(bad));
  ASSERT_EQ(p.messages.size(), 1u);
  EXPECT_EQ(p.messages[0].rfind("Error opening file: (Line: 4) ", 0), 0u) << p.messages[0];
  // A failed load leaves the project as it was, checked by comparing its text from before.
  EXPECT_EQ(q.Serialise(), before);

  // Refused names: the token and the rule with its right sides are skipped.
  p.messages.clear();
  // The load still succeeds: the bad token and the bad rule with its right side are skipped, each
  // with one message, and the rest is read.
  EXPECT_TRUE(q.LoadFromText(
      "<QUENBY><SCANNER><READ value=\"x\" token=\"a-b\" color=\"#E1FFFF\"/><READ value=\"y\" token=\"ok\" "
      "color=\"#E1FFFF\"/></SCANNER><RULES><RULE name=\"bad rule\" color=\"#FFE1FF\"><RIGHTSIDE><TOKEN "
      "name=\"ok\"/></RIGHTSIDE></RULE><RULE name=\"R\" color=\"#FFE1FF\"/></RULES></QUENBY>"));
  EXPECT_EQ(p.messages, (std::vector<std::string>{"Tokenname cannot include spaces or special chars!",
                                                  "Rulename cannot include spaces or special chars!"}));
  EXPECT_EQ(q.Scanner.Tokens.size(), 1u);
  ASSERT_EQ(q.Parser.Rules.size(), 1u);
  EXPECT_EQ(q.Parser.Rules[0]->Name, "R");

  // A colour that is not hexadecimal stops the reading with failure.
  EXPECT_FALSE(q.LoadFromText("<QUENBY><SCANNER><READ value=\"x\" token=\"a\" color=\"#XYZ\"/></SCANNER></QUENBY>"));
}

TEST(QuenbyProject, SchemaValidationUsesTheSchemaBesideTheProgram) {
  RecordingPrompter p;
  TQuenby q(p);
  // The schema is looked for in ProgramFolder; here it is the runtime data folder of the source
  // tree.
  q.ProgramFolder = std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/";
  BuildSample(q);
  std::string good = TempPath("valid.xml");
  ASSERT_TRUE(q.Save(good));
  EXPECT_TRUE(q.Load(good));
  EXPECT_TRUE(q.Load(Fixture("tarnik_export.xml")));
  EXPECT_TRUE(p.messages.empty()) << p.messages[0];

  std::string invalid = TempPath("invalid.xml");
  ASSERT_TRUE(WriteFileAtomically(invalid,
                                  "<?xml version=\"1.0\"?>\n<QUENBY>\n<SCANNER>\n<READ token=\"a\" "
                                  "color=\"#E1FFFF\" value=\"a\" extra=\"1\"/>\n</SCANNER>\n</QUENBY>\n",
                                  nullptr));
  EXPECT_FALSE(q.Load(invalid));
  ASSERT_EQ(p.messages.size(), 1u);
  EXPECT_EQ(p.messages[0].rfind("Error opening file: (Line: 4) ", 0), 0u) << p.messages[0];

  // An empty schema file counts as no schema.
  std::string folder = testing::TempDir() + "quenby_empty_schema/";
  std::filesystem::create_directories(folder);
  // An empty Quenby.xsd is written into a fresh folder, so the same invalid file then loads with
  // no message.
  std::ofstream(folder + "Quenby.xsd").close();
  q.ProgramFolder = folder;
  p.messages.clear();
  EXPECT_TRUE(q.Load(invalid));
  EXPECT_TRUE(p.messages.empty());
}

TEST(QuenbyProject, RenamesTravelIntoTheFileThroughIds) {
  RecordingPrompter p;
  TQuenby q(p);
  BuildSample(q);
  // Items hold IDs, not names, so renaming the token and the rule after the items were made still
  // changes the names written for Input's first side.
  q.Scanner.RenameToken(q.Scanner.Tokens[1]->ID, "Text");
  q.Parser.RenameRule(q.Parser.Rules[1]->ID, "Expr");
  std::string xml = q.Serialise();
  EXPECT_NE(xml.find("<RULE name=\"Expr\"/><TOKEN name=\"Text\"/>"), std::string::npos) << xml;
}

// Random edits and random undo/redo against a reference history that keeps
// every state and a cursor.
TEST(QuenbyProject, UndoRedoLandOnTheRecordedStates) {
  // A fixed seed makes every round replay the same edits.
  std::mt19937 rng(8);
  for (int round = 0; round < 20; ++round) {
    SilentPrompter p;
    TQuenby q(p);
    q.NewProject();
    std::vector<std::string> states{q.Serialise()};
    size_t cursor = 0;
    int names = 0;
    for (int step = 0; step < 40; ++step) {
      // Half the steps edit (0 to 2), a third undo (3 and 4) and a sixth redo (5).
      int action = static_cast<int>(rng() % 6);
      if (action <= 2) {
        // A snapshot is pushed before each edit, and that is the state Undo returns to.
        q.PushSnapshot();
        std::string name = "n" + std::to_string(names++);
        // Without any rule only a token can be added, since the other two edits need a rule.
        if (action == 0 || q.Parser.Rules.empty()) {
          q.Scanner.AddToken(name, "[a-z]", 0xE1FFFF);
        } else if (action == 1) {
          ARule* r = q.Parser.AddRule(name, 0xFFE1FF);
          q.Parser.AddRightSide(*r)->Code = {name};
        } else {
          ARule& r = *q.Parser.Rules[rng() % q.Parser.Rules.size()];
          // Every rule has a first right side, because rules are only made together with one
          // above.
          q.Parser.AddRuleItem(*r.RightSides[0], q.Parser.Rules[0]->ID);
        }
        // An edit after undos drops the states that could have been redone, as the project's
        // history must too.
        states.resize(cursor + 1);
        states.push_back(q.Serialise());
        ++cursor;
      } else if (action <= 4) {
        q.Undo();
        // Undo at the start of the history changes nothing, so the cursor stays at 0; Redo at the
        // end likewise.
        if (cursor > 0) --cursor;
      } else {
        q.Redo();
        if (cursor + 1 < states.size()) ++cursor;
      }
      ASSERT_EQ(q.Serialise(), states[cursor]) << "round " << round << " step " << step;
      ASSERT_EQ(q.CanUndo(), cursor > 0);
      ASSERT_EQ(q.CanRedo(), cursor + 1 < states.size());
    }
  }
}

// The stream is a four-byte length, low byte first, then the text: "abc" gives 03 00 00 00 and
// abc, seven bytes in all.
TEST(QuenbyProject, SnapshotStreamAndHelpers) {
  std::string stream = MakeSnapshotStream("abc");
  EXPECT_EQ(stream, std::string("\x03\x00\x00\x00"
                                "abc",
                                7));
  EXPECT_EQ(ReadSnapshotStream(stream), "abc");
  // A length of 5 with only three bytes behind it is rejected.
  EXPECT_EQ(ReadSnapshotStream(std::string("\x05\x00\x00\x00"
                                           "abc",
                                           7)),
            std::nullopt);
  EXPECT_EQ(ColorText(0xE1FFFF), "#E1FFFF");
  EXPECT_EQ(ColorText(0xFF), "#0000FF");
  // Lowercase hex digits are accepted; a lone # has no digits and gives nothing.
  EXPECT_EQ(ParseColorText("#0000ff"), 0xFFu);
  EXPECT_EQ(ParseColorText("#"), std::nullopt);
  // \r\n, \n and \r each end a line, a final line end adds no empty line, and an empty line in the
  // middle is kept.
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd\r\n"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace
}  // namespace ludrix::quenby
