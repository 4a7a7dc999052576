// What every generation does before any code is written: the offer of an
// IGNORE token, default semantic code for right sides without code, the
// LL(1) checks and the plan the generators share (action numbers, item
// lists, FIRST sets as token indices).
//
// FIRST and FOLLOW come from the grammar module: the project is handed
// over as a plain rule list, tokens as terminals named by their token
// names and rules as nonterminals, the first rule being the start symbol.
#include <algorithm>

#include "common/replace_all.h"
#include "common/work_folder.h"
#include "grammar/first_follow.h"
#include "quenby/compiler_generation.h"
#include "quenby/lalr_route.h"

namespace ludrix::quenby {
namespace {

// All-whitespace input gives "", and so does empty input.
std::string TrimSpace(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// True for a side with no lines and for one whose lines are all blank.
bool CodeIsEmpty(const ARightSide& side) {
  for (const std::string& line : side.Code) {
    if (!TrimSpace(line).empty()) return false;
  }
  return true;
}

// Rules keep project order, so index ri here matches Parser.Rules[ri] and ff.Rules()[ri]; Plan
// relies on that. The flag marks an item as a terminal when it refers to a token.
std::vector<grammar::SymbolRule> SymbolRules(TQuenby& q) {
  std::vector<grammar::SymbolRule> rules;
  for (const auto& r : q.Parser.Rules) {
    grammar::SymbolRule sr;
    sr.name = r->Name;
    for (const auto& side : r->RightSides) {
      grammar::SymbolString symbols;
      for (const ARightSideItem& item : side->Items) {
        symbols.push_back({q.Parser.ItemName(item), item.TokenRef != -1});
      }
      sr.alternatives.push_back(symbols);
    }
    rules.push_back(sr);
  }
  return rules;
}

}  // namespace

std::optional<TargetLanguage> TargetOf(const std::string& code_type) {
  if (code_type == "Scheme") return TargetLanguage::Scheme;
  if (code_type == "Java") return TargetLanguage::Java;
  if (code_type == "C#") return TargetLanguage::CSharp;
  if (code_type == "Delphi") return TargetLanguage::Delphi;
  return std::nullopt;
}

std::string CodeTypeOf(TargetLanguage target) {
  switch (target) {
    case TargetLanguage::Scheme: return "Scheme";
    case TargetLanguage::Java: return "Java";
    case TargetLanguage::CSharp: return "C#";
    case TargetLanguage::Delphi: return "Delphi";
  }
  return "";
}

std::string RewriteActionCode(const std::string& line) {
  std::string out = line;
  // Numbers run from 100 down to 0, and "$$" is replaced last. Example: "$$ = $1 + $12;" becomes
  // "__ = _1 + _12;" once "$12", then "$1", then "$$" are replaced.
  for (int k = 100; k >= 0; --k) out = ReplaceAll(out, "$" + std::to_string(k), "_" + std::to_string(k));
  return ReplaceAll(out, "$$", "__");
}

void TCompilerGenerator::OfferIgnoreToken() {
  // The question is asked at most once per project and never when an ignore token already exists.
  // The flag is set before asking, so a No is not asked again.
  if (ignore_asked_ || q_.Scanner.FindIgnoreToken()) return;
  ignore_asked_ = true;
  bool yes = q_.prompter().AskYesNo(
      "You have not defined an IGNORE Token yet.\r\nDo you want to ignore Spaces, Linefeeds and Tabs in your "
      "source language files?\r\n(If yes, an IGNORE Token will be created automatically for that purpose.)");
  if (yes) q_.Scanner.AddToken("IGNORE", "[\\s\\r\\n\\t]+", kNewTokenColor);
}

int TCompilerGenerator::FillDefaultCode(TargetLanguage target) {
  bool any = false;
  for (const auto& r : q_.Parser.Rules) {
    for (const auto& side : r->RightSides) any = any || CodeIsEmpty(*side);
  }
  // The first pass lets a project with nothing to fill skip the undo snapshot entirely.
  if (!any) return 0;
  q_.PushSnapshot();
  int count = 0;
  for (size_t ri = 0; ri < q_.Parser.Rules.size(); ++ri) {
    ARule& r = *q_.Parser.Rules[ri];
    for (size_t si = 0; si < r.RightSides.size(); ++si) {
      ARightSide& side = *r.RightSides[si];
      if (!CodeIsEmpty(side)) continue;
      size_t n = side.Items.size();
      std::string line;
      if (n == 0) {
        switch (target) {
          case TargetLanguage::Scheme: line = "(set! $$ \"\")"; break;
          case TargetLanguage::Delphi: line = "$$ := '';"; break;
          default: line = "$$ = \"\";"; break;
        }
      } else if (target == TargetLanguage::Scheme) {
        line = "(set! $$ (string-append ";
        for (size_t k = 1; k <= n; ++k) line += "$" + std::to_string(k) + " ";
        line += "))";
      } else {
        // Example: three items give "$$ = $1 + $2 + $3;", or with ":=" for Delphi. For Scheme the
        // earlier branch gives "(set! $$ (string-append $1 $2 $3 ))".
        line = target == TargetLanguage::Delphi ? "$$ := " : "$$ = ";
        for (size_t k = 1; k <= n; ++k) line += (k > 1 ? " + $" : "$") + std::to_string(k);
        line += ";";
      }
      side.Code = {line};
      // Only the first alternative of the first rule, the start symbol, gets the extra
      // commented-out output line.
      if (ri == 0 && si == 0) {
        side.Code.push_back(target == TargetLanguage::Scheme ? ";(display $$)" : "//Output.WriteLine($$);");
      }
      ++count;
    }
  }
  if (count > 0) {
    q_.prompter().Message("(" + std::to_string(count) +
                          ") yet undefined S-Attributes have been created automatically!");
  }
  return count;
}

bool TCompilerGenerator::CheckLL1() {
  grammar::FirstFollow ff(SymbolRules(q_));
  // Condition 2 is examined only when condition 1 yields no lines, so at most one headline reaches
  // the log.
  std::string lines = ff.FirstConditionLines('"');
  std::string headline = "LL(1) condition 1 not fulfilled, check your grammar in Tarnik!";
  if (lines.empty()) {
    lines = ff.SecondConditionLines();
    headline = "LL(1) condition 2 not fulfilled, check your grammar in Tarnik!";
  }
  if (lines.empty()) return true;
  Log.push_back(headline);
  Log.push_back("");
  for (const std::string& l : SplitLines(lines)) Log.push_back(l);
  return false;
}

GenerationPlan TCompilerGenerator::Plan() const {
  GenerationPlan plan;
  grammar::FirstFollow ff(SymbolRules(q_));
  const auto& tokens = q_.Scanner.Tokens;
  for (size_t i = 0; i < tokens.size(); ++i) {
    // The first token that IsIgnoreName accepts becomes the ignore token; any later ones are not
    // recorded.
    if (IsIgnoreName(tokens[i]->Name)) {
      plan.ignore_index = static_cast<int>(i);
      break;
    }
  }
  int action = 0;
  for (size_t ri = 0; ri < q_.Parser.Rules.size(); ++ri) {
    const ARule& r = *q_.Parser.Rules[ri];
    PlannedRule pr;
    pr.name = r.Name;
    for (size_t si = 0; si < r.RightSides.size(); ++si) {
      const ARightSide& side = *r.RightSides[si];
      PlannedAlternative alt;
      // Action numbers run on from 1 across all rules in order. Example: rules with 2 and then 3
      // alternatives get actions 1–2 and 3–5.
      alt.action = ++action;
      alt.side = &side;
      for (const ARightSideItem& item : side.Items) {
        alt.token_items.push_back(item.TokenRef != -1 ? q_.Scanner.IndexOfToken(item.TokenRef) : -1);
        alt.rule_items.push_back(item.TokenRef != -1 ? "" : q_.Parser.ItemName(item));
      }
      for (const std::string& t : ff.FirstOf(ff.Rules()[ri].alternatives[si])) {
        if (t == grammar::kEpsilon) continue;
        // FIRST terminals are matched back to token indices by name. A name that matches no token
        // is dropped without notice.
        for (size_t ti = 0; ti < tokens.size(); ++ti) {
          if (tokens[ti]->Name == t) {
            alt.first_tokens.push_back(static_cast<int>(ti));
            break;
          }
        }
      }
      // Only a zero empty_action is replaced, so the first alternative without items supplies the
      // rule's default.
      if (side.Items.empty() && pr.empty_action == 0) pr.empty_action = alt.action;
      pr.alternatives.push_back(alt);
    }
    plan.rules.push_back(pr);
  }
  plan.action_count = action;
  return plan;
}

std::string TCompilerGenerator::GenerateLL1(TargetLanguage target, const std::string& class_name) {
  GenerationPlan plan = Plan();
  std::string text;
  switch (target) {
    case TargetLanguage::CSharp: text = GenerateCSharp(q_, plan); break;
    case TargetLanguage::Java: text = GenerateJava(q_, plan, class_name); break;
    case TargetLanguage::Delphi: text = GenerateDelphi(q_, plan); break;
    case TargetLanguage::Scheme: text = GenerateScheme(q_, plan, SchemeLibraryPath()); break;
  }
  Log.push_back("Found " + std::to_string(plan.rules.size()) + " Rules.");
  Log.push_back("Found " + std::to_string(plan.action_count) + " different Actions.");
  return text;
}

std::optional<std::string> TCompilerGenerator::CreateCompiler(const std::string& class_name) {
  // No rules returns nullopt without writing anything to the log.
  if (q_.Parser.Rules.empty()) return std::nullopt;
  std::optional<TargetLanguage> target = TargetOf(q_.CodeType);
  if (!target) {
    Log.push_back("Unknown code type: " + q_.CodeType);
    return std::nullopt;
  }
  // The ignore token is offered before the default code is filled and before Plan runs, so a newly
  // added IGNORE token is already present when the plan finds the ignore index.
  OfferIgnoreToken();
  Log.clear();
  FillDefaultCode(*target);
  YaccLog.clear();
  // Any parser type other than "LL(1)" takes the LALR(1) route and skips CheckLL1.
  if (q_.ParserType != "LL(1)") {
    LalrOutcome lalr = RunLalrRoute(q_, *target, q_.ProgramFolder, WorkFolder.empty() ? FindWorkFolder() : WorkFolder,
                                    class_name);
    Log.insert(Log.end(), lalr.statements.begin(), lalr.statements.end());
    YaccLog = lalr.tool_output;
    return lalr.source;
  }
  if (!CheckLL1()) return std::nullopt;
  return GenerateLL1(*target, class_name);
}

}  // namespace ludrix::quenby
