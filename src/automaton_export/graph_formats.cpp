// TikZ, DOT and JFLAP writers of the transition graph.
//
// Positions: a state's layout holds the top-left corner of its circle and
// the circle's diameter; TikZ and DOT get the centre (TikZ in centimetres
// at 40 pixels per centimetre, y pointing up).  JFLAP stores a point per
// state that its import here reads back as the corner shifted by 50
// pixels, so the export shifts it back and a file read, written and read
// again gives the same automaton.
//
// Every user text passes the escaping of its format (document_escape.h).
// Labels use the notation of the drawing: "a" for finite automata, "a/b"
// for Mealy outputs, "a,A/BA" for pushdown moves and "a/b,R" for Turing
// machines, with "EPSILON" as the epsilon sign.
#include "automaton_export/graph_formats.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "automaton_export/document_escape.h"
#include "common/xml_parser.h"

namespace ludrix {

namespace {

struct Point {
  double x, y;
};

Point CentreOf(const AStatement& s) {
  const double d = s.Layout.Radius > 0 ? s.Layout.Radius : 40;
  return {s.Layout.Left + d / 2, s.Layout.Top + d / 2};
}

std::string Number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  std::string s = buffer;
  // "." whatever the locale: snprintf uses the C locale's point here, but
  // a host program may have changed LC_NUMERIC.
  for (char& c : s)
    if (c == ',') c = '.';
  return s;
}

int IndexOf(const TAutomaton& a, const std::string& name) {
  for (size_t i = 0; i < a.Automaton.States.size(); ++i)
    if (a.Automaton.States[i]->Name == name) return static_cast<int>(i);
  return -1;
}

// One label as plain parts: read, and what the kind adds.
std::string TikzSymbol(const std::string& s) {
  if (s == kEpsilon || s.empty()) return "$\\varepsilon$";
  return "\\texttt{" + LatexTextSymbol(s) + "}";
}

std::string TikzLabel(const TAutomaton& a, const ACondition& c) {
  std::string out = TikzSymbol(c.Read);
  if (a.IsKind(kKindMEALY)) out += "/" + TikzSymbol(c.Output);
  if (a.IsPushdown()) out += "," + TikzSymbol(c.TopOfStack) + "/" + TikzSymbol(c.Write);
  if (a.IsKind(kKindTM)) out += "/" + TikzSymbol(c.Write) + "," + LatexTextSymbol(std::string(1, c.Direction));
  return out;
}

std::string PlainSymbol(const std::string& s) { return s == kEpsilon ? "\xCE\xB5" : s; }

std::string PlainLabel(const TAutomaton& a, const ACondition& c) {
  std::string out = PlainSymbol(c.Read);
  if (a.IsKind(kKindMEALY)) out += "/" + PlainSymbol(c.Output);
  if (a.IsPushdown()) out += "," + PlainSymbol(c.TopOfStack) + "/" + PlainSymbol(c.Write);
  if (a.IsKind(kKindTM)) out += "/" + PlainSymbol(c.Write) + "," + std::string(1, c.Direction);
  return out;
}

// Which way a curve bends, seen from its source: +1 left, -1 right, 0 straight.
int BendSide(const TAutomaton& a, const AStatement& s, const ATransition& t) {
  const AStatement* u = a.FindState(t.Target);
  if (!u) return 0;
  const Point p = CentreOf(s), q = CentreOf(*u);
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double cross = dx * t.Layout.Top - dy * t.Layout.Left;  // screen coordinates, y down
  if (std::fabs(cross) > 1e-9) return cross < 0 ? 1 : -1;
  // Straight but with a way back: bend both to their left so they part.
  if (a.FindTransition(u, s.Name)) return 1;
  return 0;
}

}  // namespace

std::string TikzPicture(const TAutomaton& a) {
  std::string out =
      "% needs \\usepackage{tikz} and \\usetikzlibrary{automata,positioning,arrows}\n"
      "\\begin{tikzpicture}[->,>=stealth,shorten >=1pt,auto,semithick,initial text=,"
      "every state/.style={minimum size=1cm}]\n";
  const auto& states = a.Automaton.States;
  for (size_t i = 0; i < states.size(); ++i) {
    const AStatement& s = *states[i];
    std::string style = "state";
    if (s.Name == a.Automaton.InitialState) style += ",initial";
    if (s.Final && !a.IsKind(kKindMOORE) && !a.IsKind(kKindMEALY)) style += ",accepting";
    const Point c = CentreOf(s);
    std::string text = "$" + LatexMathName(s.Name) + "$";
    if (a.IsKind(kKindMOORE)) text += "/" + TikzSymbol(s.Output);
    out += "  \\node[" + style + "] (s" + std::to_string(i) + ") at (" + Number(c.x / 40) + "," + Number(-c.y / 40) +
           ") {" + text + "};\n";
  }
  out += "  \\path";
  bool any = false;
  for (size_t i = 0; i < states.size(); ++i) {
    const AStatement& s = *states[i];
    for (const auto& t : s.Transitions) {
      const int j = IndexOf(a, t->Target);
      if (j < 0 || t->Conditions.empty()) continue;
      std::string label;
      for (const auto& c : t->Conditions) label += (label.empty() ? "" : ", ") + TikzLabel(a, *c);
      std::string edge;
      if (j == static_cast<int>(i)) {
        edge = "loop above";
      } else {
        const int side = BendSide(a, s, *t);
        edge = side > 0 ? "bend left=20" : side < 0 ? "bend right=20" : "";
      }
      out += "\n    (s" + std::to_string(i) + ") edge" + (edge.empty() ? "" : "[" + edge + "]") +
             " node[align=center] {" + label + "} (s" + std::to_string(j) + ")";
      any = true;
    }
  }
  out += any ? ";\n" : " ;\n";
  if (!any) out.erase(out.rfind("  \\path"));
  return out + "\\end{tikzpicture}\n";
}

std::string TikzDocument(const TAutomaton& a) {
  return "\\documentclass{article}\n\\usepackage[T1]{fontenc}\n\\usepackage{tikz}\n"
         "\\usetikzlibrary{automata,positioning,arrows}\n\\begin{document}\n" +
         TikzPicture(a) + "\\end{document}\n";
}

std::string DotGraph(const TAutomaton& a) {
  std::string out = "digraph automaton {\n  rankdir=LR;\n  node [shape=circle];\n";
  const auto& states = a.Automaton.States;
  const int initial = IndexOf(a, a.Automaton.InitialState);
  if (initial >= 0) out += "  start [shape=point, label=\"\"];\n  start -> s" + std::to_string(initial) + ";\n";
  const bool outputs_on_states = a.IsKind(kKindMOORE);
  for (size_t i = 0; i < states.size(); ++i) {
    const AStatement& s = *states[i];
    const Point c = CentreOf(s);
    const std::string label = DotNameLabel(s.Name, outputs_on_states ? "/" + s.Output : "");
    out += "  s" + std::to_string(i) + " [label=" + label +
           (s.Final && !outputs_on_states ? ", shape=doublecircle" : "") + ", pos=\"" + Number(c.x * 0.75) + "," +
           Number(-c.y * 0.75) + "\"];\n";
  }
  for (size_t i = 0; i < states.size(); ++i) {
    for (const auto& t : states[i]->Transitions) {
      const int j = IndexOf(a, t->Target);
      if (j < 0) continue;
      std::string label;
      for (const auto& c : t->Conditions) label += (label.empty() ? "" : ", ") + PlainLabel(a, *c);
      out += "  s" + std::to_string(i) + " -> s" + std::to_string(j) + " [label=" + DotString(label) + "];\n";
    }
  }
  return out + "}\n";
}

bool JflapText(const TAutomaton& a, std::string* text, std::string* err) {
  std::string type;
  if (a.IsKind(kKindDEA) || a.IsKind(kKindNEA)) type = "fa";
  if (a.IsPushdown()) type = "pda";
  if (a.IsKind(kKindTM)) type = "turing";
  if (a.IsKind(kKindMOORE)) type = "moore";
  if (a.IsKind(kKindMEALY)) type = "mealy";
  if (type.empty()) {
    if (err) *err = "JFLAP has no automaton of kind " + a.Automaton.Kind;
    return false;
  }
  const auto& states = a.Automaton.States;
  // Ids: the digits of names "q" + digits when every state has such a
  // distinct name (what the import makes of a JFLAP file), else positions.
  std::vector<std::string> ids;
  std::map<std::string, std::string> id_of;
  bool numbered = true;
  for (const auto& s : states) {
    const std::string& n = s->Name;
    bool digits = n.size() >= 2 && n[0] == 'q' && n.size() < 11;
    for (size_t k = 1; digits && k < n.size(); ++k) digits = n[k] >= '0' && n[k] <= '9';
    if (!digits || id_of.count(n.substr(1))) numbered = false;
    if (digits) id_of.emplace(n.substr(1), n);
  }
  std::map<std::string, std::string> state_id;
  for (size_t i = 0; i < states.size(); ++i)
    state_id.emplace(states[i]->Name, numbered ? states[i]->Name.substr(1) : std::to_string(i));

  TXMLParser xml;
  if (!xml.LoadXML("<structure/>")) {
    if (err) *err = "cannot create the document";
    return false;
  }
  xmlNodePtr root = xml.Root();
  TXMLParser::AppendText(TXMLParser::AppendElement(root, "type"), type);
  xmlNodePtr automaton = TXMLParser::AppendElement(root, "automaton");
  auto add_text = [](xmlNodePtr parent, const char* name, const std::string& value) {
    xmlNodePtr e = TXMLParser::AppendElement(parent, name);
    if (!value.empty()) TXMLParser::AppendText(e, value);
    return e;
  };
  for (const auto& s : states) {
    xmlNodePtr e = TXMLParser::AppendElement(automaton, "state");
    TXMLParser::SetAttribute(e, "id", state_id[s->Name]);
    TXMLParser::SetAttribute(e, "name", s->Name);
    add_text(e, "x", std::to_string(static_cast<long long>(s->Layout.Left) - 50) + ".0");
    add_text(e, "y", std::to_string(static_cast<long long>(s->Layout.Top) - 50) + ".0");
    if (s->Name == a.Automaton.InitialState) TXMLParser::AppendElement(e, "initial");
    if (s->Final) TXMLParser::AppendElement(e, "final");
    if (a.IsKind(kKindMOORE)) add_text(e, "output", s->Output);
  }
  auto symbol = [&](const std::string& v) { return v == kEpsilon ? std::string() : v; };
  // JFLAP's pushdown automata start with "Z" on the stack, so our initial
  // stack symbol and "Z" trade places token by token; a rest that is no
  // stack symbol is copied as it stands.
  auto stack_text = [&](const std::string& v) {
    if (v == kEpsilon) return std::string();
    const std::string& bottom = a.Automaton.InitialChar;
    if (bottom.empty() || bottom == "Z") return v;
    std::string rest = v, out;
    while (!rest.empty()) {
      std::string before = rest;
      std::string token = a.NextStackToken(rest);
      if (token.empty()) {
        size_t blanks = before.find_first_not_of(' ');
        if (blanks != std::string::npos) out += before.substr(blanks);
        break;
      }
      out += token == bottom ? "Z" : token == "Z" ? bottom : token;
    }
    return out;
  };
  for (const auto& s : states) {
    for (const auto& t : s->Transitions) {
      auto target = state_id.find(t->Target);
      if (target == state_id.end()) continue;
      for (const auto& c : t->Conditions) {
        xmlNodePtr e = TXMLParser::AppendElement(automaton, "transition");
        add_text(e, "from", state_id[s->Name]);
        add_text(e, "to", target->second);
        if (a.IsKind(kKindTM)) {
          auto blank = [&](const std::string& v) { return v == a.Automaton.InitialChar ? std::string() : v; };
          add_text(e, "read", blank(c->Read));
          add_text(e, "write", blank(c->Write));
          add_text(e, "move", c->Direction == 'N' ? "S" : std::string(1, c->Direction));
        } else {
          add_text(e, "read", symbol(c->Read));
        }
        if (a.IsPushdown()) {
          add_text(e, "pop", stack_text(c->TopOfStack));
          add_text(e, "push", stack_text(c->Write));
        }
        if (a.IsKind(kKindMEALY)) add_text(e, "transout", c->Output);
      }
    }
  }
  *text = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n" + xml.RootXml() + "\n";
  return true;
}

}  // namespace ludrix
