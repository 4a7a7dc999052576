// The compiler-compiler project of a finite automaton or Moore machine.
//
// The project is built as the compiler-compiler's own model and written by
// its writer, so the file is whatever that program reads.  Every move
// X -a-> Y becomes the right side "a Y" of rule X, and "a" alone when Y is
// final (for a Moore machine always, since each prefix has an output);
// Moore machines carry their outputs in the semantic code of those right
// sides.  Rule names must be identifiers in the generated compiler, so a
// state name the compiler-compiler would refuse ("q0-q1" from the subset
// construction) has its forbidden characters replaced by "_".
#include "automaton_export/quenby_project_export.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "common/atomic_file.h"
#include "quenby/quenby.h"

namespace ludrix {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Rule names for the states, valid and unique without regard to case.
std::map<std::string, std::string> RuleNames(const TAutomaton& a) {
  std::map<std::string, std::string> out;
  std::set<std::string> used;
  for (const auto& s : a.Automaton.States) {
    std::string name = s->Name;
    if (!quenby::IsValidName(name) || name.empty()) {
      std::string fixed;
      for (char c : name) fixed += quenby::IsValidName(std::string(1, c)) ? c : '_';
      name = fixed.empty() ? "State" : fixed;
    }
    std::string candidate = name;
    for (int k = 1; used.count(Lower(candidate)); ++k) candidate = name + "_" + std::to_string(k);
    used.insert(Lower(candidate));
    out.emplace(s->Name, candidate);
  }
  return out;
}

}  // namespace

std::string QuenbyTokenName(const std::string& symbol) {
  std::string out = "T_";
  for (char c : symbol) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x80 && std::isalnum(u)) {
      out += c;
    } else {
      out += "Char" + std::to_string(static_cast<int>(u));
    }
  }
  return out;
}

std::string QuenbyTokenExpression(const std::string& symbol) {
  static const std::string kSpecial = "$()*+-.?[\\]^{}|/";
  std::string out;
  for (char c : symbol) {
    if (kSpecial.find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out;
}

std::string QuenbyProjectText(const TAutomaton& a) {
  SilentPrompter silent;
  quenby::TQuenby q(silent);
  q.NewProject();
  q.CodeType = "C#";
  q.Parser.GlobalCode.clear();
  const bool moore = a.IsKind(kKindMOORE);

  std::map<std::string, std::int32_t> token_of;
  for (const auto& item : a.Automaton.Alphabet) {
    quenby::AToken* t = q.Scanner.AddToken(QuenbyTokenName(item->Value), QuenbyTokenExpression(item->Value),
                                           quenby::kNewTokenColor);
    if (t) token_of.emplace(item->Value, t->ID);
  }

  const AStatement* initial = a.FindState(a.Automaton.InitialState);
  std::vector<const AStatement*> order;
  if (initial) order.push_back(initial);
  for (const auto& s : a.Automaton.States)
    if (s.get() != initial) order.push_back(s.get());
  std::map<std::string, std::string> names = RuleNames(a);
  std::map<std::string, std::int32_t> rule_of;
  for (const AStatement* s : order) {
    quenby::ARule* r = q.Parser.AddRule(names[s->Name], quenby::kNewRuleColor);
    if (r) rule_of.emplace(s->Name, r->ID);
  }

  for (const AStatement* s : order) {
    quenby::ARule* rule = q.Parser.FindRuleByID(rule_of[s->Name]);
    if (!rule) continue;
    const bool is_initial = s == initial;
    bool any = false;
    for (const auto& t : s->Transitions) {
      const AStatement* y = a.FindState(t->Target);
      if (!y) continue;
      for (const auto& c : t->Conditions) {
        any = true;
        auto add_token = [&](quenby::ARightSide& side) {
          if (c->Read == kEpsilon) return;
          auto it = token_of.find(c->Read);
          if (it != token_of.end()) q.Parser.AddTokenItem(side, it->second);
        };
        quenby::ARightSide* with_rule = q.Parser.AddRightSide(*rule);
        add_token(*with_rule);
        q.Parser.AddRuleItem(*with_rule, rule_of[y->Name]);
        if (moore) {
          with_rule->Code = {is_initial ? "Output.WriteLine(\"" + s->Output + y->Output + "\"+$2);"
                                        : "$$ = \"" + y->Output + "\"+$2;"};
        }
        if (y->Final || moore) {
          quenby::ARightSide* alone = q.Parser.AddRightSide(*rule);
          add_token(*alone);
          if (moore) {
            alone->Code = {is_initial ? "Output.WriteLine(\"" + s->Output + y->Output + "\");"
                                      : "$$ = \"" + y->Output + "\";"};
          }
        }
      }
    }
    if (!any && !is_initial) {
      quenby::ARightSide* side = q.Parser.AddRightSide(*rule);
      if (moore) side->Code = {"$$ = \"" + s->Output + "\";"};
    }
    if (moore && is_initial) {
      quenby::ARightSide* side = q.Parser.AddRightSide(*rule);
      side->Code = {"Output.WriteLine(\"" + s->Output + "\");"};
    }
  }
  return q.FileText();
}

bool ExportQuenbyProject(const TAutomaton& a, const std::string& file, std::string* err) {
  return WriteFileAtomically(file, QuenbyProjectText(a), err);
}

}  // namespace ludrix
