// Writers that hand a grammar to documents and to the sibling programs.
//
// The production list is the editor's own layout of the grammar; the formal
// definition and the LaTeX eqnarray wrap it for documents.  The compiler-
// compiler receives a project whose tokens are the grammar's terminals
// (as escaped regular expressions) and whose rules mirror the grammar's
// rules; names become identifiers there, so every character that cannot
// stand in an identifier is spelled "Char" + its code.  The automaton editor
// receives a nondeterministic finite automaton for a right-regular grammar
// (one state per rule, plus a final state for rules that can end with one
// terminal) and otherwise the classic three-state pushdown automaton that
// expands rules on the stack and matches terminals against the input.
//
// The automaton is built as records and written by the automaton writer in
// its as-built form: alphabets and labels stay in the grammar's order
// (terminals as they first occur, rules as listed), which is the order the
// editor has always received them in; the editor sorts them when it reads
// the file.  The records are therefore filled directly rather than through
// AddInputSymbol and AddCondition, which would sort them on the way in.
#include <algorithm>
#include <memory>
#include <set>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "common/atomic_file.h"
#include "common/xml_parser.h"
#include "grammar/grammar.h"

namespace ludrix::grammar {
namespace {

constexpr char kCrLf[] = "\r\n";

bool NeedsQuotes(const std::string& terminal) {
  return terminal.find("->") != std::string::npos || terminal.find(' ') != std::string::npos ||
         terminal.find('|') != std::string::npos;
}

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  if (from.empty()) return s;
  for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
  return s;
}

std::string IdentifierForm(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
      out += static_cast<char>(c);
    else
      out += "Char" + std::to_string(c);
  }
  return out;
}

std::string ExpressionForm(const std::string& text) {
  static const std::string special = "$()*+-.?[\\]^{}";
  std::string out;
  for (char c : text) {
    if (special.find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out;
}

std::string Unescape(std::string s) {
  for (const char* e :
       {"\\+", "\\.", "\\(", "\\)", "\\[", "\\]", "\\*", "\\-", "\\^", "\\$", "\\{", "\\}", "\\?", "\\\\"})
    s = ReplaceAll(s, e, std::string(1, e[1]));
  return s;
}

std::string LatexForm(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '\\'), s.end());
  std::string out;
  for (char c : s) {
    if (c == '#' || c == '$' || c == '&') out += '\\';
    out += c;
  }
  return out;
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  for (size_t k = 0; k < parts.size(); ++k) out += (k ? separator : "") + parts[k];
  return out;
}

}  // namespace

std::string LayOutProductions(const std::vector<WrittenRule>& rules) {
  size_t w = 0;
  for (const auto& rule : rules) w = std::max(w, rule.name.size());
  std::string list;
  for (const auto& rule : rules) {
    const std::vector<std::string>& alternatives = rule.alternatives;
    bool long_one = false;
    for (const auto& alternative : alternatives) long_one = long_one || alternative.size() >= 20;
    std::string text = rule.name + std::string(w - rule.name.size(), ' ') + " -> ";
    if (long_one) {
      for (size_t k = 0; k < alternatives.size(); ++k) {
        if (k > 0) text += std::string(w + 1, ' ') + " | ";
        text += alternatives[k] + kCrLf;
      }
      if (!alternatives.empty()) text.resize(text.size() - 2);
    } else {
      size_t running = 0;
      for (size_t k = 0; k < alternatives.size(); ++k) {
        if (k > 0) text += "| ";
        text += alternatives[k];
        running += alternatives[k].size();
        if (running > 25 && k + 1 < alternatives.size()) {
          text += kCrLf + std::string(w + 2, ' ');
          running = 0;
        }
      }
    }
    list += text + kCrLf;
  }
  return list;
}

std::string TGrammar::ProductionList() const {
  // Terminals that would read back as something else are quoted as well:
  // those named like a rule or "EPSILON", and "..." (a range).
  auto written = [this](const ARightSide& side) {
    std::string text;
    for (const auto& item : side.Items) {
      if (item.Terminal.empty()) {
        text += item.Nonterminal + " ";
      } else {
        bool quote = NeedsQuotes(item.Terminal) || FindRule(item.Terminal) != nullptr || item.Terminal == kEpsilon ||
                     item.Terminal == "...";
        text += quote ? "'" + item.Terminal + "' " : item.Terminal + " ";
      }
    }
    return text;
  };
  std::vector<WrittenRule> rules;
  for (const auto& rule : Rules) {
    rules.push_back({rule.Name, {}});
    for (const auto& side : rule.RightSides) rules.back().alternatives.push_back(written(side));
  }
  return LayOutProductions(rules);
}

std::string TGrammar::FormalDefinition() {
  if (!Validate()) return {};
  std::vector<std::string> names;
  for (const auto& rule : Rules) names.push_back(rule.Name);
  std::string text = std::string("G = (N, T, P, s)") + kCrLf + kCrLf;
  text += "N = {" + Join(names, ", ") + "}" + kCrLf;
  text += "T = {" + Join(Terminals(), ", ") + "}" + kCrLf;
  text += std::string("P = {") + kCrLf;
  std::string list = ProductionList();
  for (size_t p = 0; p < list.size();) {
    size_t end = list.find(kCrLf, p);
    text += "   " + list.substr(p, end - p) + kCrLf;
    p = end + 2;
  }
  text += std::string("}") + kCrLf;
  text += "s = " + Rules.front().Name + kCrLf;
  return text;
}

std::string TGrammar::LatexDefinition() {
  if (!Validate()) return {};
  std::vector<std::string> names, terminals;
  for (const auto& rule : Rules) names.push_back(LatexForm(rule.Name));
  for (const auto& t : Terminals()) terminals.push_back("\\texttt{" + LatexForm(t) + "}");
  std::string text = std::string("$G = (N, T, P, s)$ \\\\") + kCrLf + kCrLf + "\\begin{eqnarray*}" + kCrLf;
  text += "N & = & \\{" + Join(names, ",\\ ") + "\\}\\\\" + kCrLf;
  text += "T & = & \\{" + Join(terminals, ",\\ ") + "\\}\\\\" + kCrLf;
  text += std::string("P & = & \\{") + kCrLf;
  for (size_t r = 0; r < Rules.size(); ++r) {
    std::string line = "   ";
    if (r > 0) line += " & & \\ \\ ";
    line += LatexForm(Rules[r].Name) + " \\rightarrow ";
    size_t sum = 0;
    const auto& sides = Rules[r].RightSides;
    for (size_t a = 0; a < sides.size(); ++a) {
      std::string alternative, plain;
      for (const auto& item : sides[a].Items) {
        if (item.IsEpsilon()) {
          alternative += "\\varepsilon ";
          plain += "EPSILON ";
        } else if (item.Terminal.empty()) {
          alternative += LatexForm(item.Nonterminal) + "\\ ";
          plain += item.Nonterminal + " ";
        } else {
          std::string t = LatexForm(item.Terminal);
          alternative += NeedsQuotes(item.Terminal) ? "\\texttt{\"" + t + "\"}\\ " : "\\texttt{" + t + "}\\ ";
          plain += item.Terminal + " ";
        }
      }
      sum += plain.size();
      if (a > 0 && sum > 30) {
        line += std::string("\\\\") + kCrLf + "    & & \\hspace{0.4cm}";
        sum = plain.size();
      }
      if (a > 0) line += "\\mid\\ ";
      line += alternative;
    }
    text += line + "\\\\" + kCrLf;
  }
  text += std::string("  &   & \\}\\\\") + kCrLf;
  text += "s & = & " + LatexForm(Rules.front().Name) + kCrLf;
  text += std::string("\\end{eqnarray*}") + kCrLf + kCrLf;
  return text;
}

std::string TGrammar::DerivationTable(const std::string& sentence, const std::string& form_caption,
                                      const std::string& rule_caption) const {
  auto convert = [](const std::string& s) {
    std::string t = ReplaceAll(LatexForm(s), "->", "\\rightarrow");
    std::string out;
    for (size_t p = 0; p < t.size();) {
      size_t close = t[p] == '\'' ? t.find('\'', p + 1) : std::string::npos;
      if (close != std::string::npos) {
        out += "\\texttt{" + t.substr(p + 1, close - p - 1) + "}";
        p = close + 1;
      } else {
        out += t[p++];
      }
    }
    return ReplaceAll(out, " ", "\\ ");
  };
  auto trimmed = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  std::vector<std::string> forms, rules;
  for (int k = 0; k < SententialForms.Count(); ++k) forms.push_back(SententialForms[k]);
  // The rule applied to each form; a form with "EPSILON" in place and the
  // form that drops it follow the same rule line.
  for (int k = 0; k < DerivationLines.Count(); ++k) {
    std::string line = trimmed(DerivationLines[k]);
    rules.push_back(line);
    if (line.size() >= 7 && line.compare(line.size() - 7, 7, kEpsilon) == 0) rules.push_back("");
  }
  rules.resize(forms.size());
  std::vector<std::string> converted;
  for (const auto& f : forms) converted.push_back(convert(f));
  std::string text = form_caption + " " + sentence + ": $" + Join(converted, " \\Rightarrow ") + "$\\\\\n\n";
  text += "\\begin{tabular}{l|l}\n";
  text += " " + form_caption + " & " + rule_caption + "\\\\\\hline\n";
  for (size_t k = 0; k < forms.size(); ++k) text += " $" + converted[k] + "$ & $" + convert(rules[k]) + "$\\\\\n";
  text += "\\end{tabular}\n\n";
  return text;
}

bool TGrammar::ExportQuenby(const std::string& file_name) {
  std::string text;
  if (!QuenbyProjectText(&text)) return false;
  std::string err;
  if (!WriteFileAtomically(file_name, text, &err)) {
    prompter_->Message(err);
    return false;
  }
  return true;
}

bool TGrammar::QuenbyProjectText(std::string* xml_out) {
  if (Rules.empty()) {
    prompter_->Message("No start symbol defined!");
    return false;
  }
  std::vector<std::string> terminals = Terminals();
  std::set<std::string> terminal_set(terminals.begin(), terminals.end());
  auto token_name = [](const std::string& t) {
    std::string id = IdentifierForm(t);
    return !t.empty() && t[0] >= '0' && t[0] <= '9' ? "T_" + id : id;
  };
  auto rule_name = [&](const std::string& n) {
    std::string id = IdentifierForm(n);
    return terminal_set.count(n) || (!n.empty() && n[0] >= '0' && n[0] <= '9') ? "Rule_" + id : id;
  };
  TXMLParser xml;
  xml.LoadXML("<?xml version=\"1.0\" encoding=\"utf-8\" ?><QUENBY/>");
  xmlNodePtr root = xml.Root();
  TXMLParser::SetAttribute(TXMLParser::AppendElement(root, "CODETYPE"), "value", "C#");
  xmlNodePtr scanner = TXMLParser::AppendElement(root, "SCANNER");
  for (const auto& t : terminals) {
    xmlNodePtr read = TXMLParser::AppendElement(scanner, "READ");
    TXMLParser::SetAttribute(read, "value", ExpressionForm(t));
    TXMLParser::SetAttribute(read, "token", token_name(t));
    TXMLParser::SetAttribute(read, "color", "#E1FFFF");
  }
  if (!HasSpacedTerminal()) {
    xmlNodePtr read = TXMLParser::AppendElement(scanner, "READ");
    TXMLParser::SetAttribute(read, "value", "[\\r\\n\\t\\s]");
    TXMLParser::SetAttribute(read, "token", "IGNORE");
    TXMLParser::SetAttribute(read, "color", "#E1FFFF");
  }
  TXMLParser::AppendElement(root, "GLOBALCODE");
  xmlNodePtr rules = TXMLParser::AppendElement(root, "RULES");
  for (const auto& rule : Rules) {
    xmlNodePtr element = TXMLParser::AppendElement(rules, "RULE");
    TXMLParser::SetAttribute(element, "name", rule_name(rule.Name));
    TXMLParser::SetAttribute(element, "color", "#FFE1FF");
    for (const auto& side : rule.RightSides) {
      xmlNodePtr right = TXMLParser::AppendElement(element, "RIGHTSIDE");
      for (const auto& item : side.Items) {
        if (item.IsEpsilon()) continue;
        if (item.Terminal.empty())
          TXMLParser::SetAttribute(TXMLParser::AppendElement(right, "RULE"), "name", rule_name(item.Nonterminal));
        else
          TXMLParser::SetAttribute(TXMLParser::AppendElement(right, "TOKEN"), "name", token_name(item.Terminal));
      }
      TXMLParser::AppendElement(right, "CODE");
    }
  }
  // Indented as a saved file is.
  xml.PrettyPrint();
  if (xml_out != nullptr) *xml_out = xml.Xml();
  return true;
}

namespace {

void AddItem(std::vector<std::unique_ptr<AAlphabetItem>>& alphabet, const std::string& value) {
  alphabet.push_back(std::make_unique<AAlphabetItem>());
  alphabet.back()->Value = value;
}

// A label with the defaults AddCondition gives, appended without sorting.
ACondition* AddLabel(ATransition* t, const std::string& read) {
  auto c = std::make_unique<ACondition>();
  c->Read = read;
  c->Layout.FontSize = t->Layout.FontSize;
  c->Layout.FontColor = t->Layout.FontColor;
  t->Conditions.push_back(std::move(c));
  return t->Conditions.back().get();
}

void AddPushdownLabel(ATransition* t, const std::string& read, const std::string& top, const std::string& write) {
  ACondition* c = AddLabel(t, read);
  c->TopOfStack = top;
  c->Write = write;
}

}  // namespace

bool TGrammar::BuildAutomaton(TAutomaton& a, std::string* err) {
  if (Rules.empty()) {
    prompter_->Message("No start symbol defined!");
    if (err) *err = "No start symbol defined!";
    return false;
  }
  const bool regular = CheckRegular();
  std::vector<std::string> terminals = Terminals();
  a.ClearStates();
  a.ClearAlphabet();
  a.ClearStackAlphabet();
  a.ClearComments();
  a.Automaton.Kind = regular ? kKindNEA : kKindNKA;
  for (const auto& t : terminals) AddItem(a.Automaton.Alphabet, Unescape(t));
  auto state = [&](const std::string& name, bool final_state) {
    AStatement* s = a.AddState(name);
    s->Final = final_state;
    return s;
  };
  if (regular) {
    for (const auto& rule : Rules) {
      const auto& sides = rule.RightSides;
      bool ends = std::any_of(sides.begin(), sides.end(),
                              [](const ARightSide& s) { return s.Items.size() == 1 && !s.Items[0].Terminal.empty(); });
      if (ends) state(rule.Name + "_final", true);
      bool empty = std::any_of(sides.begin(), sides.end(),
                               [](const ARightSide& s) { return !s.Items.empty() && s.Items[0].IsEpsilon(); });
      AStatement* s = state(rule.Name, empty);
      // One transition per target: a rule's first move to a state creates
      // it, later ones add labels.
      auto add = [&](const std::string& target, const std::string& read) {
        ATransition* t = nullptr;
        for (const auto& existing : s->Transitions) {
          if (existing->Target == target) t = existing.get();
        }
        if (!t) t = a.AddTransition(s, target);
        AddLabel(t, Unescape(read));
      };
      for (const auto& side : sides) {
        if (side.Items.size() == 2) {
          const auto& x = side.Items[0];
          const auto& y = side.Items[1];
          add(x.Terminal.empty() ? x.Nonterminal : y.Nonterminal, x.Terminal.empty() ? y.Terminal : x.Terminal);
        } else if (side.Items.size() == 1 && !side.Items[0].Terminal.empty()) {
          add(rule.Name + "_final", side.Items[0].Terminal);
        }
      }
    }
    a.Automaton.InitialState = Rules.front().Name;
    return true;
  }
  AddItem(a.Automaton.StackAlphabet, "$");
  for (const auto& t : terminals) AddItem(a.Automaton.StackAlphabet, Unescape(t));
  for (const auto& rule : Rules) AddItem(a.Automaton.StackAlphabet, rule.Name);
  // The three states in a row, with the loop of Work drawn below it.
  AStatement* start = state("Start", false);
  AStatement* work = state("Work", false);
  AStatement* halt = state("Halt", true);
  int left = 150;
  for (AStatement* s : {start, work, halt}) {
    s->Layout.Left = left;
    s->Layout.Top = 100;
    s->Layout.Radius = 50;
    left += 200;
  }
  AddPushdownLabel(a.AddTransition(start, "Work"), kEpsilon, "$", Rules.front().Name + "$");
  AddPushdownLabel(a.AddTransition(work, "Halt"), kEpsilon, "$", kEpsilon);
  ATransition* loop = a.AddTransition(work, "Work");
  loop->Layout.Left = 0;
  loop->Layout.Top = 400;
  for (const auto& t : terminals) AddPushdownLabel(loop, Unescape(t), Unescape(t), kEpsilon);
  for (const auto& rule : Rules)
    for (const auto& side : rule.RightSides) {
      std::string write;
      for (const auto& item : side.Items)
        if (!item.IsEpsilon()) write += item.Terminal.empty() ? item.Nonterminal : Unescape(item.Terminal);
      AddPushdownLabel(loop, kEpsilon, rule.Name, write.empty() ? std::string(kEpsilon) : write);
    }
  a.Automaton.InitialState = "Start";
  a.Automaton.InitialChar = "$";
  return true;
}

bool TGrammar::ExportAutomaton(const std::string& file_name, std::string* err) {
  TAutomaton a;
  if (!BuildAutomaton(a, err)) return false;
  AutomatonWriteOptions options;
  options.as_built = true;
  // A right-regular grammar's automaton goes without layout: the editor
  // arranges it on reading.
  options.with_layout = a.IsKind(kKindNKA);
  return SaveAutomatonFile(a, file_name, err, options);
}

}  // namespace ludrix::grammar
