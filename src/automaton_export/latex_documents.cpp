// LaTeX of the formal definition and the transition table.
//
// Names and symbols go through the escaping of document_escape.h, so the
// code compiles whatever the user called a state.  The table is computed
// here from the records rather than from the transformation's table, since
// the Turing machine cells need the write symbol and head move of every
// move, which that table does not carry.
#include "automaton_export/latex_documents.h"

#include "automaton_export/document_escape.h"

namespace ludrix {

namespace {

// Line ending of every line this file writes, so a definition or table pasted elsewhere carries CR
// LF throughout.
const char* kCrLf = "\r\n";

// Pushdown automata and Turing machines get a third set from StackAlphabet in the definition, and
// their InitialChar follows the initial state.
bool HasSecondAlphabet(const TAutomaton& a) { return a.IsPushdown() || a.IsKind(kKindTM); }
bool IsOutputMachine(const TAutomaton& a) { return a.IsKind(kKindMOORE) || a.IsKind(kKindMEALY); }

// Comma-separated with each value escaped by LatexSymbol; an empty list gives an empty string.
std::string JoinSymbols(const std::vector<std::unique_ptr<AAlphabetItem>>& items) {
  std::string out;
  for (const auto& item : items) {
    if (!out.empty()) out += ",";
    out += LatexSymbol(item->Value);
  }
  return out;
}

// Unescaped, with a comma after every value including the last; only its length is used, by
// OutputSetTooLong.
std::string PlainSymbols(const std::vector<std::unique_ptr<AAlphabetItem>>& items) {
  std::string out;
  for (const auto& item : items) out += item->Value + ",";
  return out;
}

// Drops a "," standing directly before the closing parenthesis.
std::string CloseTuple(std::string text) {
  // The definition of an output machine ends with its initial state or InitialChar plus ",", since
  // no final-state set follows; "...,q0," becomes "...,q0)".
  if (!text.empty() && text.back() == ',') text.pop_back();
  return text + ")";
}

struct Move {
  const AStatement* target;
  const ACondition* label;
};

// Every move of a state reading symbol, in transition and label order.
std::vector<Move> MovesOn(const TAutomaton& a, const AStatement& s, const std::string& symbol) {
  std::vector<Move> out;
  for (const auto& t : s.Transitions) {
    const AStatement* target = a.FindState(t->Target);
    if (!target) continue;
    for (const auto& c : t->Conditions)
      if (c->Read == symbol) out.push_back({target, c.get()});
  }
  return out;
}

// One row per label: δ(state, read, top), then the target and push string; EPSILON or an empty top
// or push prints as \varepsilon. A DKA row uses "=", any other pushdown kind "\ni", since its
// result is one element of a set.
std::string PushdownTable(const TAutomaton& a) {
  std::string out = std::string("\\begin{eqnarray*}") + kCrLf;
  const bool dka = a.IsKind(kKindDKA);
  for (const auto& s : a.Automaton.States) {
    for (const auto& t : s->Transitions) {
      for (const auto& c : t->Conditions) {
        out += "\\delta(" + LatexMathName(s->Name) + ",";
        out += c->Read == kEpsilon ? "\\varepsilon," : LatexSymbol(c->Read) + ",";
        out += c->TopOfStack == kEpsilon || c->TopOfStack.empty() ? "\\varepsilon)" : LatexSymbol(c->TopOfStack) + ")";
        out += dka ? " & = & (" : " & \\ni & (";
        out += LatexMathName(t->Target) + ",";
        out += c->Write == kEpsilon || c->Write.empty() ? "\\varepsilon)" : LatexSymbol(c->Write) + ")";
        out += std::string("\\\\") + kCrLf;
      }
    }
  }
  return out + "\\end{eqnarray*}" + kCrLf;
}

// Removes the "\\" that ends the last row before the table closes.
void DropLastRowBreak(std::string& rows) {
  // Each row ends with " \\" and CR LF, so the last "\\" is that of the final row; erasing it
  // leaves " " and CR LF. With no rows nothing changes.
  size_t at = rows.rfind("\\\\");
  if (at != std::string::npos) rows.erase(at, 2);
}

std::string MooreOutputTable(const TAutomaton& a) {
  std::string out = std::string("\\begin{tabular}{l|l}") + kCrLf + "$\\lambda$ & Output \\\\" + kCrLf + "\\hline" +
                    kCrLf;
  std::string rows;
  for (const auto& s : a.Automaton.States)
    rows += "$" + LatexMathName(s->Name) + "$ & " + LatexSymbol(s->Output) + " \\\\" + kCrLf;
  DropLastRowBreak(rows);
  return out + rows + "\\end{tabular}" + kCrLf;
}

std::string MealyOutputTable(const TAutomaton& a) {
  std::string out = "\\begin{tabular}{l|";
  // One left-aligned column per input symbol after the state column.
  for (size_t i = 0; i < a.Automaton.Alphabet.size(); ++i) out += "l ";
  out += std::string("}") + kCrLf + "$\\lambda$";
  for (const auto& item : a.Automaton.Alphabet) out += " & $" + LatexSymbol(item->Value) + "$";
  out += std::string(" \\\\") + kCrLf + "\\hline" + kCrLf;
  std::string rows;
  for (const auto& s : a.Automaton.States) {
    rows += "$" + LatexMathName(s->Name) + "$";
    for (const auto& item : a.Automaton.Alphabet) {
      std::vector<Move> moves = MovesOn(a, *s, item->Value);
      rows += " & ";
      // Only the first move's Output is printed; a symbol without a move leaves its cell empty.
      if (!moves.empty()) rows += LatexSymbol(moves.front().label->Output);
    }
    rows += std::string(" \\\\") + kCrLf;
  }
  DropLastRowBreak(rows);
  return out + rows + "\\end{tabular}" + kCrLf;
}

}  // namespace

bool HasEpsilonLabel(const TAutomaton& a) {
  for (const auto& s : a.Automaton.States)
    for (const auto& t : s->Transitions)
      for (const auto& c : t->Conditions)
        if (c->Read == kEpsilon) return true;
  return false;
}

bool OutputSetTooLong(const TAutomaton& a) {
  std::string before;
  for (const auto& s : a.Automaton.States) before += s->Name + ",";
  before += PlainSymbols(a.Automaton.Alphabet);
  // The output set's plain text is compared with three times that of state names and input
  // symbols: states q0,q1 and alphabet a,b give "q0,q1,a,b," of 10 characters, so an output text
  // over 30 characters counts as too long.
  return PlainSymbols(a.Automaton.StackAlphabet).size() > 3 * before.size();
}

std::string DefinitionLatex(const TAutomaton& a) {
  std::string states;
  for (const auto& s : a.Automaton.States) {
    if (!states.empty()) states += ",";
    states += LatexMathName(s->Name);
  }
  std::string text = "$M = (\\{" + states + "\\},\\{" + JoinSymbols(a.Automaton.Alphabet);
  if (HasSecondAlphabet(a)) text += "\\},\\{" + JoinSymbols(a.Automaton.StackAlphabet);
  text += "\\},";
  // Output machines show Δ or the output set taken from StackAlphabet, then δ and λ; other kinds
  // show only δ.
  if (IsOutputMachine(a)) {
    if (OutputSetTooLong(a)) {
      text += "\\Delta,\\delta,\\lambda";
    } else {
      text += "\\{" + JoinSymbols(a.Automaton.StackAlphabet) + "\\},\\delta,\\lambda";
    }
  } else {
    text += "\\delta";
  }
  text += "," + LatexMathName(a.Automaton.InitialState) + ",";
  if (HasSecondAlphabet(a)) text += LatexSymbol(a.Automaton.InitialChar) + ",";
  // Output machines get no final-state set, which leaves a trailing "," for CloseTuple to remove.
  if (!IsOutputMachine(a)) {
    std::string finals;
    for (const auto& s : a.Automaton.States) {
      if (!s->Final) continue;
      if (!finals.empty()) finals += ",";
      finals += LatexMathName(s->Name);
    }
    text += "\\{" + finals + "\\}";
  }
  return CloseTuple(text) + "$";
}

std::string TableLatex(const TAutomaton& a) {
  if (a.IsPushdown()) return PushdownTable(a);
  const bool tm = a.IsKind(kKindTM);
  const bool nea = a.IsKind(kKindNEA);
  std::vector<std::string> columns;
  // A Turing machine's columns are its StackAlphabet symbols, every other kind uses the input
  // alphabet.
  for (const auto& item : tm ? a.Automaton.StackAlphabet : a.Automaton.Alphabet) columns.push_back(item->Value);
  if (nea && HasEpsilonLabel(a)) columns.push_back(kEpsilon);

  std::string out = "\\begin{tabular}{l|";
  for (size_t i = 0; i < columns.size(); ++i) out += "c ";
  out += std::string("}") + kCrLf + "$\\delta$";
  for (const std::string& col : columns) out += " & $" + (col == kEpsilon ? "\\varepsilon" : LatexSymbol(col)) + "$";
  out += std::string(" \\\\") + kCrLf + "\\hline" + kCrLf;

  std::string rows;
  for (const auto& s : a.Automaton.States) {
    rows += "$" + LatexMathName(s->Name) + "$";
    for (const std::string& col : columns) {
      std::vector<Move> moves = MovesOn(a, *s, col);
      std::string cell;
      // A Turing machine cell lists (target, write, direction) triples, others list target names,
      // joined by ", " in the order MovesOn returns them.
      for (const Move& m : moves) {
        if (!cell.empty()) cell += ", ";
        if (tm) {
          cell += "$(" + LatexMathName(m.target->Name) + "," + LatexSymbol(m.label->Write) + "," +
                  LatexTextSymbol(std::string(1, m.label->Direction)) + ")$";
        } else {
          cell += LatexMathName(m.target->Name);
        }
      }
      // An empty Turing machine cell prints "-", an NEA cell is always a set so an empty one reads
      // \{\}, and any other kind leaves an empty math cell.
      if (tm) {
        rows += cell.empty() ? " & - " : " & " + cell + " ";
      } else if (nea) {
        rows += " & $\\{" + cell + "\\}$ ";
      } else {
        rows += " & $" + cell + "$";
      }
    }
    rows += std::string(" \\\\") + kCrLf;
  }
  DropLastRowBreak(rows);
  out += rows + "\\end{tabular}" + kCrLf;
  // The output table follows the transition table after one blank line.
  if (a.IsKind(kKindMOORE)) out += kCrLf + MooreOutputTable(a);
  if (a.IsKind(kKindMEALY)) out += kCrLf + MealyOutputTable(a);
  return out;
}

std::string LatexFileText(const std::string& code) {
  return std::string("% You can use \\input{thisfile} to embed this definition") + kCrLf + "% or use Copy&Paste" +
         kCrLf + code;
}

}  // namespace ludrix
