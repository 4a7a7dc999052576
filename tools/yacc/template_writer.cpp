#include "yacc/template_writer.h"
namespace yacc {
const char* TemplateFileName(Target target) {
  switch (target) {
    case Target::Scheme: return "yacc.stpl";
    case Target::Delphi: return "yacc.dtpl";
    case Target::CSharp: return "yacc.ctpl";
    case Target::Java: return "yacc.jtpl";
    default: return "";
  }
}
const char* OutputFileName(Target target) {
  switch (target) {
    case Target::Scheme: return "yacc.ss";
    case Target::Delphi: return "yacc.pas";
    case Target::CSharp: return "yacc.cs";
    case Target::Java: return "yacc.java";
    default: return "y.tab.c";
  }
}
bool WriteTemplateParser(const YGrammar&, const LalrTables&, Target, const std::string&, std::string*,
                         std::string* err) {
  *err = "not yet";
  return false;
}
}  // namespace yacc
