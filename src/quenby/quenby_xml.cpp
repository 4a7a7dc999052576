// The project file (root "QUENBY") and the snapshot text.  Writing and
// reading share one element order: CODETYPE, PARSERTYPE, SCANNER,
// GLOBALCODE, RULES.  The reader walks the root's children in document
// order, so SCANNER has to come before RULES for token items to find their
// tokens; rule items may name rules defined later in the file and are
// resolved once every rule is read.
//
// Code text is written as lines each ended by CR LF.  The serialiser turns
// every CR into a character reference, which the parser gives back
// unchanged, and the reader trims the text, so the indentation the
// pretty-printer puts around the code does not grow over save cycles and a
// saved file reads and saves back to the same bytes.
#include <sys/stat.h>

#include "common/atomic_file.h"
#include "common/xml_parser.h"
#include "quenby/quenby.h"

namespace ludrix::quenby {

class QuenbyXml {
 public:
  static void Build(const TQuenby& q, TXMLParser& xml);
  static bool Read(TQuenby& q, TXMLParser& xml);
};

namespace {

std::string Trim(const std::string& s) {
  size_t b = 0;
  size_t e = s.size();
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

void AppendCode(xmlNodePtr element, const std::vector<std::string>& lines) {
  std::string text = JoinLinesCrLf(lines);
  if (!text.empty()) TXMLParser::AppendText(element, text);
}

long FileSize(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return -1;
  return static_cast<long>(st.st_size);
}

}  // namespace

void QuenbyXml::Build(const TQuenby& q, TXMLParser& xml) {
  xml.LoadXML("<?xml version=\"1.0\" encoding=\"utf-8\"?><QUENBY/>");
  xmlNodePtr root = xml.Root();
  TXMLParser::SetAttribute(TXMLParser::AppendElement(root, "CODETYPE"), "value", q.CodeType);
  TXMLParser::SetAttribute(TXMLParser::AppendElement(root, "PARSERTYPE"), "value", q.ParserType);
  xmlNodePtr scanner = TXMLParser::AppendElement(root, "SCANNER");
  for (const auto& t : q.Scanner.Tokens) {
    xmlNodePtr read = TXMLParser::AppendElement(scanner, "READ");
    TXMLParser::SetAttribute(read, "value", t->Expression);
    TXMLParser::SetAttribute(read, "token", t->Name);
    TXMLParser::SetAttribute(read, "color", ColorText(t->Color));
  }
  AppendCode(TXMLParser::AppendElement(root, "GLOBALCODE"), q.Parser.GlobalCode);
  xmlNodePtr rules = TXMLParser::AppendElement(root, "RULES");
  TQuenby& mq = const_cast<TQuenby&>(q);  // look-ups only
  for (const auto& r : q.Parser.Rules) {
    xmlNodePtr rule = TXMLParser::AppendElement(rules, "RULE");
    TXMLParser::SetAttribute(rule, "name", r->Name);
    TXMLParser::SetAttribute(rule, "color", ColorText(r->Color));
    for (const auto& side : r->RightSides) {
      xmlNodePtr rs = TXMLParser::AppendElement(rule, "RIGHTSIDE");
      for (const ARightSideItem& item : side->Items) {
        if (item.TokenRef != -1) {
          const AToken* t = mq.Scanner.FindTokenByID(item.TokenRef);
          TXMLParser::SetAttribute(TXMLParser::AppendElement(rs, "TOKEN"), "name", t ? t->Name : "");
        } else {
          const ARule* target = mq.Parser.FindRuleByID(item.RuleRef);
          TXMLParser::SetAttribute(TXMLParser::AppendElement(rs, "RULE"), "name", target ? target->Name : "");
        }
      }
      AppendCode(TXMLParser::AppendElement(rs, "CODE"), side->Code);
    }
  }
}

bool QuenbyXml::Read(TQuenby& q, TXMLParser& xml) {
  Prompter& prompter = q.prompter();
  q.Parser.Rules.clear();
  q.Scanner.Tokens.clear();
  q.ParserType = "LALR(1)";
  auto color_of = [&](xmlNodePtr e, TColor* out) {
    std::string text = TXMLParser::Attribute(e, "color").value_or("");
    auto c = ParseColorText(text);
    if (!c) {
      prompter.Message("'" + text + "' is not a valid colour value.");
      return false;
    }
    *out = *c;
    return true;
  };
  for (xmlNodePtr child : TXMLParser::ChildElements(xml.Root())) {
    std::string name = TXMLParser::Name(child);
    if (name == "SCANNER") {
      for (xmlNodePtr read : TXMLParser::ChildElements(child, "READ")) {
        TColor color;
        if (!color_of(read, &color)) return false;
        q.Scanner.AddToken(TXMLParser::Attribute(read, "token").value_or(""),
                           TXMLParser::Attribute(read, "value").value_or(""), color);
      }
    } else if (name == "GLOBALCODE") {
      q.Parser.GlobalCode = SplitLines(Trim(TXMLParser::Text(child)));
    } else if (name == "RULES") {
      for (xmlNodePtr rule_element : TXMLParser::ChildElements(child, "RULE")) {
        TColor color;
        if (!color_of(rule_element, &color)) return false;
        ARule* rule = q.Parser.AddRule(TXMLParser::Attribute(rule_element, "name").value_or(""), color);
        if (!rule) continue;
        for (xmlNodePtr rs : TXMLParser::ChildElements(rule_element, "RIGHTSIDE")) {
          ARightSide& side = *q.Parser.AddRightSide(*rule);
          for (xmlNodePtr item : TXMLParser::ChildElements(rs)) {
            std::string kind = TXMLParser::Name(item);
            std::string item_name = TXMLParser::Attribute(item, "name").value_or("");
            if (kind == "TOKEN") {
              if (AToken* t = q.Scanner.FindTokenByName(item_name)) {
                ARightSideItem it;
                it.TokenRef = t->ID;
                side.Items.push_back(it);
              }
            } else if (kind == "RULE") {
              ARightSideItem it;
              it.Name = item_name;
              side.Items.push_back(it);
            } else if (kind == "CODE") {
              side.Code = SplitLines(Trim(TXMLParser::Text(item)));
            }
          }
        }
      }
    } else if (name == "CODETYPE") {
      q.CodeType = TXMLParser::Attribute(child, "value").value_or("");
    } else if (name == "PARSERTYPE") {
      q.ParserType = TXMLParser::Attribute(child, "value").value_or("");
    }
  }
  for (const auto& rule : q.Parser.Rules) {
    for (const auto& side : rule->RightSides) {
      for (ARightSideItem& item : side->Items) {
        if (item.RuleRef != -1 || item.TokenRef != -1) continue;
        ARule* target = q.Parser.FindRuleByName(item.Name);
        if (!target) target = q.Parser.Rules.front().get();
        item.RuleRef = target->ID;
        item.Name.clear();
      }
    }
  }
  q.ClearSelection();
  return true;
}

std::string TQuenby::Serialise() const {
  TXMLParser xml;
  QuenbyXml::Build(*this, xml);
  return xml.Xml();
}

std::string TQuenby::FileText() const {
  TXMLParser xml;
  QuenbyXml::Build(*this, xml);
  xml.PrettyPrint();
  return xml.Xml();
}

bool TQuenby::Save(const std::string& file_name, std::string* err) {
  if (!WriteFileAtomically(file_name, FileText(), err)) return false;
  ClearHistory();
  return true;
}

bool TQuenby::Load(const std::string& file_name) {
  std::string schema = ProgramFolder + "Quenby.xsd";
  bool validate = FileSize(schema) > 0;
  if (FileSize(file_name) < 0) return false;
  TXMLParser xml;
  if (!xml.Load(file_name)) {
    prompter_.Message("Error opening file: (Line: " + std::to_string(xml.ParseError().line) + ") " +
                      xml.ParseError().reason);
    return false;
  }
  std::string err;
  if (validate && !xml.Validate(schema, &err)) {
    // Validate tells "line N: reason"; the message puts the line first.
    std::string line = "0";
    if (err.rfind("line ", 0) == 0) {
      size_t colon = err.find(": ");
      if (colon != std::string::npos) {
        line = err.substr(5, colon - 5);
        err = err.substr(colon + 2);
      }
    }
    prompter_.Message("Error opening file: (Line: " + line + ") " + err);
    return false;
  }
  if (TXMLParser::Name(xml.Root()) != "QUENBY") {
    // Any other document would leave an empty project that looks opened.
    prompter_.Message("Error opening file: (Line: 1) the root element is not QUENBY");
    return false;
  }
  return QuenbyXml::Read(*this, xml);
}

bool TQuenby::LoadFromText(const std::string& text) {
  TXMLParser xml;
  if (!xml.LoadXML(text)) {
    prompter_.Message("Error opening file: (Line: " + std::to_string(xml.ParseError().line) + ") " +
                      xml.ParseError().reason);
    return false;
  }
  return QuenbyXml::Read(*this, xml);
}

}  // namespace ludrix::quenby
