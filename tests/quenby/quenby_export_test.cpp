// The exports to the other programs: terminal texts, the pushdown
// automaton document, the grammar text with its layout and quoting, and the
// T-diagrams of generated compilers.
#include <gtest/gtest.h>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "common/atomic_file.h"
#include "common/xml_parser.h"
#include "grammar/grammar.h"
#include "grammar/grammar_dump.h"
#include "quenby/quenby_export.h"

namespace ludrix::quenby {
namespace {

// Each expression is classified as literal or not. Only the literal ones are unescaped, because
// the text is defined only for them.
TEST(QuenbyExport, LiteralExpressionsAndTheirTexts) {
  struct Case {
    const char* expression;
    bool literal;
    const char* text;
  };
  // A backslash before punctuation makes that character literal, and the class escapes \d, \D, \S
  // and \W do not. A two-character escaped backslash consumes the backslash, so in the last three
  // cases the plus or bracket that follows it is live again, unless a further backslash escapes
  // it.
  const Case cases[] = {
      {"begin", true, "begin"},
      {"\\+", true, "+"},
      {"\\.\\(\\)\\[\\]\\*\\-\\^\\$\\{\\}\\?", true, ".()[]*-^${}?"},
      {"a\\\\b", true, "a\\b"},
      {":=", true, ":="},
      {"a b", true, "a b"},
      {"\\t", true, "\\t"},  // an escape the text keeps as written
      {"", true, ""},
      {"\\d+", false, ""},
      {"\\D", false, ""},
      {"x\\S", false, ""},
      {"\\W", false, ""},
      {"a|b", false, ""},
      {"a+", false, ""},
      {"a*", false, ""},
      {"a?", false, ""},
      {"[ab]", false, ""},
      {"(ab)", false, ""},
      {".", false, ""},
      {"^a", false, ""},
      {"a$", false, ""},
      // An escaped backslash does not escape what follows it.
      {"\\\\+", false, ""},
      {"\\\\(", false, ""},
      {"\\\\\\+", true, "\\+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(IsLiteralExpression(c.expression), c.literal);
    if (c.literal) {
      EXPECT_EQ(UnescapeLiteral(c.expression), c.text);
    }
  }
  // A literal token shows its unescaped text and any other token its name. The empty expression
  // counts as literal, but its empty text falls back to the name.
  EXPECT_EQ(TerminalText({1, "Add", "\\+"}), "+");
  EXPECT_EQ(TerminalText({2, "Number", "\\d+"}), "Number");
  EXPECT_EQ(TerminalText({3, "Empty", ""}), "Empty");
}

// Tokens IGNORE, Number and Add (an escaped plus); Sum -> Number More,
// More -> Add Number More | (empty).
void BuildSums(TQuenby& q) {
  // IGNORE is added first so the tests can check that the exports leave it out.
  q.Scanner.AddToken("IGNORE", "\\s+", kNewTokenColor);
  std::int32_t number = q.Scanner.AddToken("Number", "\\d+", kNewTokenColor)->ID;
  std::int32_t add = q.Scanner.AddToken("Add", "\\+", kNewTokenColor)->ID;
  ARule* sum = q.Parser.AddRule("Sum", kNewRuleColor);
  ARule* more = q.Parser.AddRule("More", kNewRuleColor);
  ARightSide* s = q.Parser.AddRightSide(*sum);
  q.Parser.AddTokenItem(*s, number);
  q.Parser.AddRuleItem(*s, more->ID);
  ARightSide* m = q.Parser.AddRightSide(*more);
  q.Parser.AddTokenItem(*m, add);
  q.Parser.AddTokenItem(*m, number);
  q.Parser.AddRuleItem(*m, more->ID);
  // The second, empty right side of More makes the grammar end; the automaton turns it into a
  // transition that writes EPSILON.
  q.Parser.AddRightSide(*more);
}

// The automaton is the textbook top-down one. Start pushes the first rule over $. Work matches
// each terminal against the stack top and expands each right side. Halt is reached on $. The stack
// alphabet is $, then the terminals, then the rules in order.
TEST(QuenbyExport, PushdownAutomatonDocument) {
  RecordingPrompter p;
  TQuenby q(p);
  BuildSums(q);
  std::string text;
  ASSERT_TRUE(PushdownAutomatonText(q, &text));
  const std::string expected =
      "<AUTOMATON>\n"
      "    <TYPE value=\"NKA\"/>\n"
      "    <ALPHABET>\n"
      "        <ITEM value=\"Number\"/>\n"
      "        <ITEM value=\"+\"/>\n"
      "    </ALPHABET>\n"
      "    <STACKALPHABET>\n"
      "        <ITEM value=\"$\"/>\n"
      "        <ITEM value=\"Number\"/>\n"
      "        <ITEM value=\"+\"/>\n"
      "        <ITEM value=\"Sum\"/>\n"
      "        <ITEM value=\"More\"/>\n"
      "    </STACKALPHABET>\n"
      "    <STATE name=\"Start\" finalstate=\"false\">\n"
      "        <TRANSITION target=\"Work\">\n"
      "            <LABEL read=\"EPSILON\" topofstack=\"$\" write=\"Sum$\"/>\n"
      "        </TRANSITION>\n"
      "    </STATE>\n"
      "    <STATE name=\"Work\" finalstate=\"false\">\n"
      "        <TRANSITION target=\"Halt\">\n"
      "            <LABEL read=\"EPSILON\" topofstack=\"$\" write=\"EPSILON\"/>\n"
      "        </TRANSITION>\n"
      "        <TRANSITION target=\"Work\">\n"
      "            <LABEL read=\"Number\" topofstack=\"Number\" write=\"EPSILON\"/>\n"
      "            <LABEL read=\"+\" topofstack=\"+\" write=\"EPSILON\"/>\n"
      "            <LABEL read=\"EPSILON\" topofstack=\"Sum\" write=\"NumberMore\"/>\n"
      "            <LABEL read=\"EPSILON\" topofstack=\"More\" write=\"+NumberMore\"/>\n"
      "            <LABEL read=\"EPSILON\" topofstack=\"More\" write=\"EPSILON\"/>\n"
      "        </TRANSITION>\n"
      "    </STATE>\n"
      "    <STATE name=\"Halt\" finalstate=\"true\"/>\n"
      "    <INITIALSTATE value=\"Start\"/>\n"
      "    <STACKINITIALCHAR value=\"$\"/>\n"
      "    <LAYOUT>\n"
      "        <STATELAYOUT name=\"Start\">\n"
      "            <LEFT value=\"150\"/>\n"
      "            <TOP value=\"100\"/>\n"
      "            <RADIUS value=\"50\"/>\n"
      "        </STATELAYOUT>\n"
      "        <STATELAYOUT name=\"Work\">\n"
      "            <LEFT value=\"350\"/>\n"
      "            <TOP value=\"100\"/>\n"
      "            <RADIUS value=\"50\"/>\n"
      "            <TRANSITIONLAYOUT target=\"Work\" drawvertical=\"true\">\n"
      "                <TOP value=\"400\"/>\n"
      "            </TRANSITIONLAYOUT>\n"
      "        </STATELAYOUT>\n"
      "        <STATELAYOUT name=\"Halt\">\n"
      "            <LEFT value=\"550\"/>\n"
      "            <TOP value=\"100\"/>\n"
      "            <RADIUS value=\"50\"/>\n"
      "        </STATELAYOUT>\n"
      "    </LAYOUT>\n"
      "</AUTOMATON>\n";
  ASSERT_NE(text.find("<AUTOMATON>"), std::string::npos) << text;
  // Only the part from the root element on is compared, so anything the writer puts before it does
  // not affect the test.
  EXPECT_EQ(text.substr(text.find("<AUTOMATON>")), expected);
  // The ignore token is nowhere in the document.
  EXPECT_EQ(text.find("IGNORE"), std::string::npos);
  // The ignore token's expression must not leak in either, not even through the whitespace class.
  EXPECT_EQ(text.find("\\s"), std::string::npos);

  // The file reads back with the layout and the labels as written.
  std::string path = testing::TempDir() + "quenby_export_sums.xml";
  // The file's states lie 200 pixels apart in one row, and the self-loop on Work is drawn
  // vertically at top 400. Loading it back checks that the layout and the labels survive the file
  // format.
  ASSERT_TRUE(ExportPushdownAutomaton(q, path));
  TAutomaton a;
  std::string err;
  ASSERT_TRUE(LoadAutomatonFile(path, a, &err)) << err;
  AStatement* work = a.FindState("Work");
  ASSERT_NE(work, nullptr);
  ATransition* loop = a.FindTransition(work, "Work");
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->Layout.Top, 400);
  EXPECT_TRUE(loop->Layout.DrawVertical);
  // This condition is More's empty alternative: read nothing, pop More and write nothing.
  EXPECT_NE(a.FindPDACondition(loop, kEpsilon, "More", kEpsilon), nullptr);

  // Without rules there is nothing to export, and an existing file stays.
  TQuenby empty(p);
  // The failed export must leave the file from the earlier export untouched, which the read-back
  // compares byte for byte.
  EXPECT_FALSE(ExportPushdownAutomaton(empty, path, &err));
  EXPECT_EQ(err, "No rules defined!");
  std::string kept;
  ASSERT_TRUE(ReadWholeFile(path, &kept, nullptr));
  EXPECT_EQ(kept, text);
}

// A rule per line of the table: symbols as "T:name" (token) or rule names.
struct GrammarCase {
  // This label appears in the trace when a case fails.
  const char* name;
  // The pairs are token name and expression, added in this order.
  std::vector<std::pair<std::string, std::string>> tokens;
  // Each rule has a list of alternatives, and each alternative lists its symbols. A symbol with
  // the T: prefix names a token and anything else names a rule.
  std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> rules;
  std::string text;
};

// All rules are added before any right side, so an item can refer to a rule that comes later in
// the table, like More inside Sum. Every symbol name must exist in the case, because the lookups
// are dereferenced directly.
void BuildGrammar(const GrammarCase& c, TQuenby& q) {
  for (const auto& [name, expression] : c.tokens) q.Scanner.AddToken(name, expression, kNewTokenColor);
  for (const auto& rule : c.rules) q.Parser.AddRule(rule.first, kNewRuleColor);
  for (size_t r = 0; r < c.rules.size(); ++r) {
    for (const auto& symbols : c.rules[r].second) {
      // The rule is taken by position, which matches the table because the rules were added in
      // table order.
      ARightSide* side = q.Parser.AddRightSide(*q.Parser.Rules[r]);
      for (const std::string& s : symbols) {
        // rfind with a start of 0 checks for the T: prefix without searching the rest of the
        // string.
        if (s.rfind("T:", 0) == 0)
          q.Parser.AddTokenItem(*side, q.Scanner.FindTokenByName(s.substr(2))->ID);
        else
          q.Parser.AddRuleItem(*side, q.Parser.FindRuleByName(s)->ID);
      }
    }
  }
}

TEST(QuenbyExport, GrammarTextLayoutAndQuoting) {
  // Rule names are padded to the longest one. Tokens that are not literal print as "...". Each
  // symbol is followed by a space, and every line ends in CR LF. When alternatives go on
  // continuation lines, the bar is indented under the arrow. The case names give the length limits
  // at which alternatives move to separate lines.
  const std::vector<GrammarCase> cases = {
      {"names padded, open tokens as dots, empty alternative",
       {{"Number", "\\d+"}, {"Add", "\\+"}},
       {{"Sum", {{"T:Number", "More"}}}, {"More", {{"T:Add", "T:Number", "More"}, {}}}},
       "Sum  -> ... More \r\n"
       "More -> + ... More | \r\n"},
      {"an alternative of 20 characters puts each on its own line",
       {{"Kw", "procedure"}, {"Id", "[a-z]+"}, {"Semi", ";"}},
       {{"Decl", {{"T:Kw", "T:Id", "T:Semi", "Body"}, {"T:Semi"}}}, {"Body", {{"T:Semi"}}}},
       "Decl -> procedure ... ; Body \r\n"
       "      | ; \r\n"
       "Body -> ; \r\n"},
      {"19 characters stay on one line",
       {{"Kw", "procedu"}, {"Id", "[a-z]+"}, {"Semi", ";"}},
       {{"Decl", {{"T:Kw", "T:Id", "T:Semi", "Body"}, {"T:Semi"}}}, {"Body", {{"T:Semi"}}}},
       "Decl -> procedu ... ; Body | ; \r\n"
       "Body -> ; \r\n"},
      {"a line breaks once its alternatives pass 25 characters",
       {{"A", "aaaaaaaaa"}, {"B", "bbbbbbbbb"}, {"C", "ccccccccc"}, {"D", "ddddddddd"}},
       {{"S", {{"T:A"}, {"T:B"}, {"T:C"}, {"T:D"}}}},
       "S -> aaaaaaaaa | bbbbbbbbb | ccccccccc \r\n"
       "   | ddddddddd \r\n"},
      {"quotes for spaces, arrows, bars, rule names, EPSILON and a lone dots alternative",
       {{"Sp", "a b"},
        {"Arrow", "->"},
        {"Bar", "x\\|y"},
        {"Word", "S"},
        {"Eps", "EPSILON"},
        {"Id", "[a-z]+"},
        {"Dots", "\\.\\.\\."}},
       {{"S", {{"T:Sp", "T:Arrow"}, {"T:Bar"}, {"T:Word", "T:Eps"}}}, {"V", {{"T:Id"}, {"T:Id", "T:Dots"}}}},
       "S -> 'a b' '->' | 'x\\|y' | 'S' 'EPSILON' \r\n"
       "V -> '...' | ... ... \r\n"},
  };
  for (const GrammarCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingPrompter p;
    TQuenby q(p);
    BuildGrammar(c, q);
    const std::string text = GrammarText(q);
    EXPECT_EQ(text, c.text);
    // Read back by the grammar editor, the rules are the project's.
    grammar::TGrammar g;
    // Parsing the exported text back checks that the quoting and the line breaks keep each rule
    // and each alternative count intact.
    g.ParseGrammar(text);
    ASSERT_EQ(g.Rules.size(), c.rules.size());
    for (size_t r = 0; r < c.rules.size(); ++r) {
      EXPECT_EQ(g.Rules[r].Name, c.rules[r].first);
      EXPECT_EQ(g.Rules[r].RightSides.size(), c.rules[r].second.size()) << grammar::Dump(g);
    }
  }
  RecordingPrompter p;
  TQuenby empty(p);
  std::string err;
  // The grammar export refuses an empty project with the same message as the automaton export.
  EXPECT_FALSE(ExportGrammarText(empty, testing::TempDir() + "quenby_export_none.txt", &err));
  EXPECT_EQ(err, "No rules defined!");
}

std::string Attr(xmlNodePtr e, const char* name) { return TXMLParser::Attribute(e, name).value_or("<none>"); }

std::string ChildValue(xmlNodePtr e, const char* name) {
  xmlNodePtr child = TXMLParser::FirstChildElement(e, name);
  return child ? Attr(child, "value") : "<none>";
}

// The diagram as one line per element: kind, ID, the values that matter.
std::string DiagramDump(const std::string& text) {
  // The dump ignores whitespace and indentation, so the cases compare structure and values. The
  // exact text layout is checked separately after the loop.
  TXMLParser xml;
  if (!xml.LoadXML(text)) return "not XML: " + xml.ParseError().reason;
  std::string dump;
  xmlNodePtr root = xml.Root();
  dump += TXMLParser::Name(root) + "\n";
  for (xmlNodePtr group : TXMLParser::ChildElements(root)) {
    dump += TXMLParser::Name(group) + ":";
    for (xmlNodePtr e : TXMLParser::ChildElements(group)) {
      const std::string kind = TXMLParser::Name(e);
      dump += " [" + Attr(e, "value");
      // Language entries are told apart by their label and extensions, so those attributes are
      // added to the dump.
      if (kind == "LANGUAGE") dump += "|" + Attr(e, "label") + "|" + Attr(e, "defaultextension");
      for (xmlNodePtr field : TXMLParser::ChildElements(e)) {
        const std::string name = TXMLParser::Name(field);
        // A LAYOUT child is condensed to @X,Y. Any other child becomes name=value.
        if (name == "LAYOUT")
          dump += " @" + ChildValue(field, "X") + "," + ChildValue(field, "Y");
        else
          dump += " " + name + "=" + Attr(field, "value");
      }
      dump += "]";
    }
    dump += "\n";
  }
  return dump;
}

TEST(QuenbyExport, TDiagramsOfTheFourTargets) {
  struct Case {
    TargetLanguage target;
    std::string source;
    std::string dump;
  };
  // C# and Delphi compile to native programs that run on M, with no interpreter. C# runs through
  // mono on the .exe next to the source, and Delphi runs the file without its extension. A folder
  // with a space is quoted in the command.
  const std::vector<Case> cases = {
      {TargetLanguage::CSharp, "/home/u/my compilers/calc.cs",
       "TDIAGRAM\n"
       "LANGUAGES: [Textfile|Txt|.txt] [Binary Executables|M|.exe;.com]\n"
       "PROGRAMS: [1 FILENAME= RUNNINGON= LABELTEXT=P LANGUAGE=Textfile @120,72]"
       " [2 FILENAME= RUNNINGON= LABELTEXT=P' LANGUAGE=Textfile @312,72]\n"
       "INTERPRETERS:\n"
       "COMPILERS: [0 NAME=calc.cs FILENAME=mono \"/home/u/my compilers/calc.exe\" %InFile %OutFile RUNNINGON=M "
       "OUTPUTFORMAT=%OutFile INPUTLANGUAGE=Textfile OUTPUTLANGUAGE=Textfile WRITTENIN=Binary Executables @168,120]\n"
       "EAS:\n"
       "COMMENTS: [3 TEXT=calc.cs @192,252] [4 TEXT=Inputfile @120,24] [5 TEXT=Outputfile @312,24]\n"},
      {TargetLanguage::Delphi, "/home/u/my compilers/calc.dpr",
       "TDIAGRAM\n"
       "LANGUAGES: [Textfile|Txt|.txt] [Binary Executables|M|.exe;.com]\n"
       "PROGRAMS: [1 FILENAME= RUNNINGON= LABELTEXT=P LANGUAGE=Textfile @120,72]"
       " [2 FILENAME= RUNNINGON= LABELTEXT=P' LANGUAGE=Textfile @312,72]\n"
       "INTERPRETERS:\n"
       "COMPILERS: [0 NAME=calc.dpr FILENAME=\"/home/u/my compilers/calc\" %InFile %OutFile RUNNINGON=M "
       "OUTPUTFORMAT=%OutFile INPUTLANGUAGE=Textfile OUTPUTLANGUAGE=Textfile WRITTENIN=Binary Executables @168,120]\n"
       "EAS:\n"
       "COMMENTS: [3 TEXT=calc.dpr @192,252] [4 TEXT=Inputfile @120,24] [5 TEXT=Outputfile @312,24]\n"},
      {TargetLanguage::Scheme, "/tmp/calc.ss",
       "TDIAGRAM\n"
       "LANGUAGES: [Scheme|S|.ss] [Textfile|Txt|.txt] [Binary Executables|M|.exe;.com]\n"
       "PROGRAMS: [2 FILENAME= RUNNINGON= LABELTEXT=P LANGUAGE=Textfile @120,60]"
       " [3 FILENAME= RUNNINGON= LABELTEXT=P' LANGUAGE=Textfile @312,60]\n"
       "INTERPRETERS: [1 FILENAME=scheme --script %InFile RUNNINGON=M INPUTLANGUAGE=Scheme "
       "WRITTENIN=Binary Executables @216,204]\n"
       "COMPILERS: [0 NAME=calc.ss FILENAME=/tmp/calc.ss %InFile %OutFile RUNNINGON= OUTPUTFORMAT=%outfile "
       "INPUTLANGUAGE=Textfile OUTPUTLANGUAGE=Textfile WRITTENIN=Scheme @168,108]\n"
       "EAS:\n"
       "COMMENTS: [4 TEXT=Scheme Interpreter @276,228] [5 TEXT=Inputfile @120,24] [6 TEXT=Outputfile @312,24]"
       " [7 TEXT=calc.ss @204,72]\n"},
      {TargetLanguage::Java, "/tmp/a&b <x>/Calc.java",
       "TDIAGRAM\n"
       "LANGUAGES: [Java|Java|.java] [Java Bytecode|BC|.class] [Textfile|Txt|.txt] [Binary Executables|M|.exe;.com]\n"
       "PROGRAMS: [2 FILENAME= RUNNINGON= LABELTEXT=P LANGUAGE=Textfile @120,60]"
       " [3 FILENAME= RUNNINGON= LABELTEXT=P' LANGUAGE=Textfile @312,60]\n"
       "INTERPRETERS: [1 FILENAME=java -cp %InFilePath %InFileNoExtNoPath RUNNINGON=M INPUTLANGUAGE=Java Bytecode "
       "WRITTENIN=Binary Executables @216,204]\n"
       "COMPILERS: [0 NAME=Calc.class FILENAME=\"/tmp/a&b <x>/Calc.class\" %InFile %OutFile RUNNINGON= "
       "OUTPUTFORMAT=%outfile INPUTLANGUAGE=Textfile OUTPUTLANGUAGE=Textfile WRITTENIN=Java Bytecode @168,108]\n"
       "EAS:\n"
       "COMMENTS: [4 TEXT=Java Interpreter @276,228] [5 TEXT=Inputfile @120,24] [6 TEXT=Outputfile @312,24]"
       " [7 TEXT=Calc.class @204,72]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const std::string text = TDiagramText(c.target, c.source);
    EXPECT_EQ(DiagramDump(text), c.dump);
    // Unlike the automaton document, the diagram text must start directly with the root element.
    EXPECT_EQ(text.rfind("<TDIAGRAM>\n    <LANGUAGES>\n        <LANGUAGE value=", 0), 0u) << text;
  }
  // Plain text lines, four spaces a level; a folder with a space gives a
  // command starting with an escaped quote.
  const std::string delphi = TDiagramText(TargetLanguage::Delphi, "/home/u/my compilers/calc.dpr");
  // The quotes around the path are written as &quot; entities inside the attribute.
  EXPECT_NE(delphi.find("        <COMPILER value=\"0\">\n"
                        "            <NAME value=\"calc.dpr\"/>\n"
                        "            <FILENAME value=\"&quot;/home/u/my compilers/calc&quot; %InFile %OutFile\"/>\n"
                        "            <RUNNINGON value=\"M\"/>\n"),
            std::string::npos)
      << delphi;
  // An empty group is written as a self-closing element.
  EXPECT_NE(delphi.find("    <INTERPRETERS/>\n"), std::string::npos);
  EXPECT_NE(TDiagramText(TargetLanguage::Scheme, "/tmp/calc.ss")
                .find("            <LAYOUT>\n                <X value=\"168\"/>\n                <Y value=\"108\"/>\n"),
            std::string::npos);
}

// InDiagramOrder lists the targets as C#, Delphi, Scheme, Java, whatever order they were
// remembered in. Remembering a target again replaces its path, as the second Java call shows.
TEST(QuenbyExport, OneDiagramPerRememberedCompilerInTheirOrder) {
  RememberedCompilers remembered;
  EXPECT_TRUE(remembered.Empty());
  remembered.Remember(TargetLanguage::Java, "/p/Calc.java");
  remembered.Remember(TargetLanguage::CSharp, "/p/calc.cs");
  using Files = std::vector<std::pair<TargetLanguage, std::string>>;
  EXPECT_EQ(remembered.InDiagramOrder(),
            (Files{{TargetLanguage::CSharp, "/p/calc.cs"}, {TargetLanguage::Java, "/p/Calc.java"}}));
  remembered.Remember(TargetLanguage::Scheme, "/p/calc.ss");
  remembered.Remember(TargetLanguage::Delphi, "/p/calc.dpr");
  remembered.Remember(TargetLanguage::Java, "/q/Other.java");
  EXPECT_EQ(remembered.InDiagramOrder(), (Files{{TargetLanguage::CSharp, "/p/calc.cs"},
                                                {TargetLanguage::Delphi, "/p/calc.dpr"},
                                                {TargetLanguage::Scheme, "/p/calc.ss"},
                                                {TargetLanguage::Java, "/q/Other.java"}}));
  remembered.Forget();
  // Forget clears every remembered target.
  EXPECT_TRUE(remembered.InDiagramOrder().empty());

  // An unwritable place fails and says why.
  std::string err;
  // Writing into a folder that does not exist fails, and the error text is filled in.
  EXPECT_FALSE(ExportTDiagram(TargetLanguage::Java, "/p/Calc.java", "/nonexistent/dir/d.xml", &err));
  EXPECT_FALSE(err.empty());
}

}  // namespace
}  // namespace ludrix::quenby
