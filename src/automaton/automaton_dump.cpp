// The canonical automaton text (see automaton_dump.h).  Only fields that
// the automaton's kind gives a meaning are written, so the dump of a
// finite automaton stays short enough to be an expected value in a test,
// and two automata that mean the same thing dump to the same text
// whatever their layout, zoom or selection.
#include "automaton/automaton_dump.h"

namespace ludrix {
namespace {

std::string Label(const AAutomaton& a, const ACondition& c) {
  if (a.Kind == kKindMEALY) return c.Read + "/" + c.Output;
  if (a.Kind == kKindDKA || a.Kind == kKindNKA) return c.Read + "," + c.TopOfStack + "/" + c.Write;
  if (a.Kind == kKindTM) return c.Read + "/" + c.Write + "," + std::string(1, c.Direction);
  return c.Read;
}

}  // namespace

std::string Dump(const TAutomaton& automaton) {
  const AAutomaton& a = automaton.Automaton;
  std::string out = a.Kind + " initial " + a.InitialState;
  if (a.Kind == kKindDKA || a.Kind == kKindNKA) out += " stack " + a.InitialChar;
  if (a.Kind == kKindTM) out += " blank " + a.InitialChar;
  out += "\n";
  // Pushdown and TM labels hold commas themselves.
  const char* separator = a.Kind == kKindDKA || a.Kind == kKindNKA || a.Kind == kKindTM ? "; " : ",";
  for (const auto& s : a.States) {
    out += s->Name;
    if (a.Kind == kKindMOORE) out += "[" + s->Output + "]";
    out += s->Final ? "*:" : ":";
    for (const auto& t : s->Transitions) {
      out += " " + t->Target + "(";
      for (size_t k = 0; k < t->Conditions.size(); ++k) out += (k ? separator : "") + Label(a, *t->Conditions[k]);
      out += ")";
    }
    out += "\n";
  }
  return out;
}

}  // namespace ludrix
