// The canonical project text (see quenby_dump.h).  Unlike the file it
// names items by what they refer to now, so a test reads renames, moves and
// deletions directly, and it leaves out what only the editor cares about
// (selection, undo history).
#include "quenby/quenby_dump.h"

namespace ludrix::quenby {

std::string Dump(const TQuenby& q) {
  std::string out = "code " + q.CodeType + " parser " + q.ParserType + "\n";
  for (const auto& t : q.Scanner.Tokens) {
    out += "token " + t->Name + " = " + t->Expression;
    if (t->Color != kNewTokenColor) out += " color " + ColorText(t->Color);
    out += "\n";
  }
  for (const std::string& line : q.Parser.GlobalCode) out += "global: " + line + "\n";
  for (const auto& r : q.Parser.Rules) {
    out += r->Name + " ->";
    for (size_t i = 0; i < r->RightSides.size(); ++i) {
      out += i ? " |" : "";
      const ARightSide& side = *r->RightSides[i];
      if (side.Items.empty()) out += " ()";
      for (const ARightSideItem& item : side.Items) {
        std::string name = q.Parser.ItemName(item);
        out += " " + (name.empty() ? "?" : name);
      }
    }
    if (r->Color != kNewRuleColor) out += " color " + ColorText(r->Color);
    out += "\n";
    for (size_t i = 0; i < r->RightSides.size(); ++i) {
      for (const std::string& line : r->RightSides[i]->Code) {
        out += "  " + r->Name + "." + std::to_string(i + 1) + ": " + line + "\n";
      }
    }
  }
  return out;
}

}  // namespace ludrix::quenby
