// Import of JFLAP finite automata (.jff).
//
// JFLAP writes <structure> with a <type> ("fa" for finite automata), then
// <state id=".."> elements with <x>, <y> and the empty markers <initial/> and
// <final/>, then <transition> elements with <from>, <to> and <read>; an
// empty <read/> is an epsilon move.  Versions after 4 wrap the states and
// transitions in an <automaton> element, which is read the same way.
//
// States become "q" + id at JFLAP's coordinates shifted by 50 pixels (so
// that states at the edge are not cut off), rounded half to even.  JFLAP
// draws opposite transitions as separate arcs; here they would lie on top of
// each other, so each such pair is bowed apart by 25 pixels across the line
// between the two states.
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "automaton/automaton_xml.h"
#include "automaton/stored_size_layout.h"
#include "common/atomic_file.h"
#include "common/xml_parser.h"

namespace ludrix {

namespace {

using X = TXMLParser;

bool Is(xmlNodePtr element, const char* name) {
  return element->type == XML_ELEMENT_NODE && element->name &&
         std::strcmp(reinterpret_cast<const char*>(element->name), name) == 0;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// A coordinate with "." as decimal separator, whatever the locale.
bool ParseCoordinate(const std::string& text, double* out) {
  std::string t = Trim(text);
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  double v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// Bows every pair of opposite transitions apart; each pair is visited from
// both ends and the later visit decides.
void BowOppositeTransitions(TAutomaton& a) {
  for (const auto& s : a.Automaton.States) {
    for (const auto& t : s->Transitions) {
      if (t->Target == s->Name) continue;
      AStatement* u = a.FindState(t->Target);
      ATransition* back = a.FindTransition(u, s->Name);
      if (!back) continue;
      double dx = std::fabs(static_cast<double>(s->Layout.Left) - u->Layout.Left);
      double dy = std::fabs(static_cast<double>(s->Layout.Top) - u->Layout.Top);
      if (dx == 0) dx = 0.000001;
      if (dy == 0) dy = 0.000001;
      int32_t left, top;
      if (dx > dy) {
        left = RoundHalfEven(25 * dy / dx);
        top = 25;
      } else {
        left = 25;
        top = RoundHalfEven(25 * dx / dy);
      }
      t->Layout.Left = left;
      t->Layout.Top = top;
      back->Layout.Left = -left;
      back->Layout.Top = -top;
    }
  }
}

}  // namespace

bool TAutomatonXML::ImportJFLAP(const std::string& file_name, std::string* err) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file_name, ec)) return false;
  std::string text, reason;
  if (!ReadWholeFile(file_name, &text, &reason)) {
    if (err) *err = std::string(kMessageInvalidJFLAPFile) + reason;
    return false;
  }
  return ImportJFLAPText(text, err);
}

bool TAutomatonXML::ImportJFLAPText(const std::string& text, std::string* err) {
  TXMLParser xml;
  if (!xml.LoadXML(text)) {
    if (err) *err = std::string(kMessageInvalidJFLAPFile) + xml.ParseError().reason;
    return false;
  }
  TAutomaton& a = a_;
  a.ClearStates();
  a.ClearAlphabet();
  a.Automaton.Kind = kKindNEA;
  a.BeginBulkLoad();

  bool refused = false;
  // Reads the states and transitions of one element: the document element,
  // or the <automaton> element that later JFLAP versions put inside it.
  auto visit = [&](xmlNodePtr parent, auto& self) -> void {
    for (xmlNodePtr e = parent->children; e && !refused; e = e->next) {
      if (Is(e, "type")) {
        if (X::Text(e) != "fa") {
          if (err) *err = kMessageNotJFLAPFiniteAutomaton;
          refused = true;
        }
      } else if (Is(e, "automaton")) {
        self(e, self);
      } else if (Is(e, "state")) {
        AStatement* s = a.AddState("q" + X::Attribute(e, "id").value_or(""));
        s->Final = false;
        for (xmlNodePtr f = e->children; f; f = f->next) {
          double v;
          if (Is(f, "final")) {
            s->Final = true;
          } else if (Is(f, "initial")) {
            a.Automaton.InitialState = s->Name;
          } else if (Is(f, "x")) {
            if (ParseCoordinate(X::Text(f), &v)) s->Layout.Left = RoundHalfEven(v + 50);
          } else if (Is(f, "y")) {
            if (ParseCoordinate(X::Text(f), &v)) s->Layout.Top = RoundHalfEven(v + 50);
          }
        }
      } else if (Is(e, "transition")) {
        AStatement* from = nullptr;
        std::string to_name;
        AStatement* to = nullptr;
        for (xmlNodePtr f = e->children; f; f = f->next) {
          if (Is(f, "from")) {
            from = a.FindState("q" + Trim(X::Text(f)));
          } else if (Is(f, "to")) {
            to_name = "q" + Trim(X::Text(f));
            to = a.FindState(to_name);
          } else if (Is(f, "read")) {
            if (!from || !to) continue;
            std::string read = X::Text(f);
            if (!read.empty() && !a.FindInputSymbol(read)) a.AddInputSymbol(read);
            ATransition* t = a.FindTransition(from, to->Name);
            if (!t) t = a.AddTransition(from, to->Name);
            a.AddCondition(t, read.empty() ? kEpsilon : read);
          }
        }
      }
    }
  };
  visit(xml.Root(), visit);
  BowOppositeTransitions(a);
  a.EndBulkLoad();
  return !refused;
}

}  // namespace ludrix
