// The Scheme program of an automaton.  Every line is written with its
// exact number of leading blanks, so the output is a fixed text for a
// given automaton (up to the random example line): the program keeps the
// shape its readers know, one procedure per state, each closed by its own
// last line.
//
// The nondeterministic kinds try alternatives with "clone-and-run", which
// runs a state on a copy of the tape, inside an "or": the first branch
// that accepts wins.  An NEA's tape also carries the trail of the states
// its branch entered at the current position through epsilon moves (a
// move that reads empties it), and an epsilon clone names the state it
// leaves: a clone that would enter a state of that trail again gives up,
// so epsilon cycles and self-loops end.  No answer is lost by that, since
// an accepting branch that goes round an epsilon cycle has a shorter twin
// that leaves the cycle out.  Pushdown tapes carry a stack object that refuses to
// grow beyond 1024 entries, so a runaway push ends with an error instead
// of exhausting memory.
#include "automaton/automaton_scheme_code.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <set>

namespace ludrix {
namespace {

const std::string kRule(59, ';');

bool SpecialInitial(char c) { return std::string("!$%&*/:<=>?^_~").find(c) != std::string::npos; }
bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// A plain R6RS identifier in ASCII: written as it stands.
bool PlainIdentifier(const std::string& s) {
  if (s.empty()) return false;
  if (s == "+" || s == "-" || s == "...") return true;
  if (!Letter(s[0]) && !SpecialInitial(s[0])) return false;
  return std::all_of(s.begin() + 1, s.end(), [](char c) {
    return Letter(c) || Digit(c) || SpecialInitial(c) || c == '+' || c == '-' || c == '.' || c == '@';
  });
}

// A small non-negative integer reads back as itself, and "case" compares
// numbers with eqv?, so digit symbols stay numbers as users type them.
bool PlainNumber(const std::string& s) {
  if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), Digit)) return false;
  return s == "0" || s[0] != '0';
}

// The next code point of UTF-8 text; a byte that starts no valid sequence
// stands for itself (Latin-1), so any byte string gets a spelling.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
  const unsigned char c = s[i];
  const int extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xC0 && c < 0xE0 ? 1 : 0;
  if (extra == 0) {
    ++i;
    return c;
  }
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
      ++i;
      return c;
    }
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

// Any text as one identifier: the characters a plain identifier may hold
// at their place stay, every other one becomes an R6RS inline hex escape
// ("q 0" is written q\x20;0), which Chez reads back as the same symbol.
std::string Escaped(const std::string& s) {
  std::string out;
  char hex[16];
  for (size_t i = 0; i < s.size();) {
    const bool initial = i == 0;
    const char c = s[i];
    const bool keep = (c & 0x80) == 0 && (Letter(c) || SpecialInitial(c) ||
                                          (!initial && (Digit(c) || c == '+' || c == '-' || c == '.' || c == '@')));
    if (keep) {
      out += c;
      ++i;
      continue;
    }
    std::snprintf(hex, sizeof hex, "\\x%X;", static_cast<unsigned>(NextCodePoint(s, i)));
    out += hex;
  }
  return out;
}

// Names the generated program binds or relies on; a state procedure of the
// same name would shadow them.
const std::set<std::string>& ReservedNames() {
  static const std::set<std::string> names = {
      "input",      "tape",      "t",       "start",      "write",  "message",   "left-part",
      "right-part", "stack",     "st",      "symbol-top", "answer", "stepcount", "clone-and-run",
      "mp-stack",   "trail",     "from",    "memq",       "cddr",   "DFA",       "NFA",
      "MOORE",      "MEALY",     "DKA",     "NKA",        "TM",     "DFATape",   "NFATape",
      "MOORETape",  "MEALYTape", "DKATape", "NKATape",    "TMTape", "lambda",    "letrec",
      "let",        "case",      "else",    "if",         "or",     "printf",    "list",
      "append",     "reverse",   "car",     "cdr",        "cadr",   "caadr",     "cadadr",
      "caddr",      "cons",      "set!",    "equal?",     "eq?",    "not",       "null?",
      "length",     "error",     "quote",   "define",     ">",      "+",         "=>",
      "and",        "begin",     "when",    "unless",     "do",     "cond",      "let*"};
  return names;
}

// An output as the text of a format string: quotes and backslashes
// escaped, "~" doubled, and each written backslash-n turned into "~n".
std::string FormatText(const std::string& output) {
  std::string out;
  for (size_t i = 0; i < output.size(); ++i) {
    const char c = output[i];
    if (c == '\\' && i + 1 < output.size() && output[i + 1] == 'n') {
      out += "~n";
      ++i;
    } else if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (c == '~') {
      out += "~~";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string TAutomatonSchemeCode::SchemeKindName(const std::string& kind) {
  if (kind == kKindDEA) return "DFA";
  if (kind == kKindNEA) return "NFA";
  if (kind == kKindMOORE || kind == kKindMEALY || kind == kKindDKA || kind == kKindNKA || kind == kKindTM) return kind;
  return "";
}

std::string TAutomatonSchemeCode::SchemeSymbol(const std::string& symbol) {
  if (PlainIdentifier(symbol) || PlainNumber(symbol)) return symbol;
  return Escaped(symbol);
}

std::string TAutomatonSchemeCode::CallText(const std::string& kind, const std::vector<std::string>& symbols) {
  std::string list;
  for (const std::string& s : symbols) list += (list.empty() ? "" : " ") + SchemeSymbol(s);
  return "(" + SchemeKindName(kind) + " '(" + list + "))";
}

std::string TAutomatonSchemeCode::Text(const char* line_end) const {
  std::string out;
  for (const std::string& l : lines_) out += l + line_end;
  return out;
}

void TAutomatonSchemeCode::Line(int blanks, const std::string& text) {
  lines_.push_back(std::string(blanks, ' ') + text);
}

void TAutomatonSchemeCode::AssignStateNames() {
  state_names_.clear();
  std::set<std::string> used;
  for (const auto& s : a_.Automaton.States) {
    const std::string& name = s->Name;
    std::string base;
    if (PlainIdentifier(name) && !ReservedNames().count(name)) {
      base = name;
    } else if (PlainIdentifier(name)) {
      base = "state-" + name;
    } else {
      base = name;
    }
    // two model names may meet in one written name ("state-t" and a
    // reserved "t"): number the later ones
    std::string candidate = base;
    for (int n = 2; used.count(candidate) || ReservedNames().count(candidate); ++n)
      candidate = base + "~" + std::to_string(n);
    used.insert(candidate);
    state_names_.emplace_back(name, PlainIdentifier(candidate) ? candidate : Escaped(candidate));
  }
}

const std::string& TAutomatonSchemeCode::StateName(const std::string& name) const {
  for (const auto& [model, written] : state_names_)
    if (model == name) return written;
  // a target that names no state: written so that the program still loads
  static thread_local std::string missing;
  missing = SchemeSymbol(name);
  return missing;
}

// The initial character as a symbol; without one the empty symbol, so the
// program still reads.
std::string TAutomatonSchemeCode::Blank() const {
  return a_.Automaton.InitialChar.empty() ? "||" : SchemeSymbol(a_.Automaton.InitialChar);
}

std::string TAutomatonSchemeCode::Push(const std::string& write) const {
  std::string rest = write, out;
  for (;;) {
    std::string token = a_.NextStackToken(rest);
    if (token.empty()) break;
    out += " " + SchemeSymbol(token);
  }
  return out;
}

void TAutomatonSchemeCode::GenerateSchemeCode() {
  lines_.clear();
  const std::string kind = a_.GetKind();
  const std::string k = SchemeKindName(kind);
  if (k.empty()) return;
  AssignStateNames();
  const bool moore = kind == kKindMOORE, mealy = kind == kKindMEALY;
  Line(0, kRule);
  if (moore || mealy) {
    Line(0, ";;; " + k + " Machine");
  } else {
    Line(0, ";;; " + k);
  }
  std::string example;
  for (int i = 0; i < 5; ++i) example += (i ? " " : "") + SchemeSymbol(a_.RandomInputSymbol());
  Line(0, ";;; example: (" + k + " '(" + example + "))");
  Line(0, kRule);
  Line(0, "(define " + k);
  Line(2, "(lambda (input)");
  Line(4, "(letrec");
  bool first = true;
  for (const auto& s : a_.Automaton.States) {
    const std::string open = "(" + StateName(s->Name) + " (lambda (tape)";
    if (first) {
      Line(6, "(" + open);
    } else {
      Line(7, open);
    }
    first = false;
    if (kind == kKindDEA || moore) {
      StateDEA(*s, moore);
    } else if (mealy) {
      StateMEALY(*s);
    } else if (kind == kKindNEA) {
      StateNEA(*s);
    } else if (kind == kKindDKA) {
      StateDKA(*s);
    } else if (kind == kKindNKA) {
      StateNKA(*s);
    } else {
      StateTM(*s);
    }
  }
  std::string init;
  if (kind == kKindDKA || kind == kKindNKA) {
    TapePushdown(k, kind == kKindNKA);
    init = "(t (list 'init! (list (list '$) (append input (list '$))) (list '" + Blank() + ")))";
  } else if (kind == kKindTM) {
    TapeTM();
    const std::string b = Blank();
    init = "(t (list 'init! (list (list '" + b + ") (append input (list '" + b + ")))))";
  } else {
    TapeFinite(k, kind == kKindNEA);
    init = "(t (list 'init! (list (list '$) (append input (list '$)))))";
  }
  Line(6, "(let ((t (" + k + "Tape)))");
  Line(8, init);
  Line(8, "(" + StateName(a_.Automaton.InitialState) + " t)))))");
  Line(0, kRule);
  Line(0, "");
}

// ------------------------------------------------------------- state bodies

void TAutomatonSchemeCode::StateDEA(const AStatement& s, bool moore) {
  if (moore) {
    Line(13, "(printf \"" + FormatText(s.Output) + "\" )");
  } else {
    Line(13, "(printf \"~a: ~a~n\" '" + StateName(s.Name) + " (tape '(show)))");
  }
  Line(13, "(case (tape '(read))");
  for (const auto& t : s.Transitions)
    for (const auto& c : t->Conditions)
      Line(15, "((" + SchemeSymbol(c->Read) + ") (tape '(right!)) (" + StateName(t->Target) + " tape))");
  if (s.Final || moore) Line(15, "(($) #t)");
  Line(15, "(else #f))))");
}

void TAutomatonSchemeCode::StateMEALY(const AStatement& s) {
  Line(13, "(case (tape '(read))");
  for (const auto& t : s.Transitions)
    for (const auto& c : t->Conditions)
      Line(15, "((" + SchemeSymbol(c->Read) + ") (tape '(right!)) (printf \"" + FormatText(c->Output) + "\" ) (" +
                   StateName(t->Target) + " tape))");
  Line(15, "(($) #t)");
  Line(15, "(else #f))))");
}

void TAutomatonSchemeCode::StateNEA(const AStatement& s) {
  Line(13, "(printf \"~a: ~a~n\" '" + StateName(s.Name) + " (tape '(show)))");
  std::vector<std::string> symbol_lines;
  for (const auto& item : a_.Automaton.Alphabet) {
    const std::string& symbol = item->Value;
    if (symbol == kEpsilon) continue;
    std::vector<std::string> targets;
    for (const auto& t : s.Transitions)
      for (const auto& c : t->Conditions)
        if (c->Read == symbol) {
          targets.push_back(t->Target);
          break;
        }
    const std::string head = "((" + SchemeSymbol(symbol) + ") (tape '(right!)) ";
    if (targets.size() == 1) {
      symbol_lines.push_back(std::string(15, ' ') + head + "(" + StateName(targets[0]) + " tape))");
    } else if (targets.size() > 1) {
      symbol_lines.push_back(std::string(15, ' ') + head + "(or (clone-and-run " + StateName(targets[0]) + " tape)");
      for (size_t i = 1; i < targets.size(); ++i)
        symbol_lines.push_back(std::string(41, ' ') + "(clone-and-run " + StateName(targets[i]) + " tape)" +
                               (i + 1 == targets.size() ? "))" : ""));
    }
  }
  bool epsilon = false;
  for (const auto& t : s.Transitions) epsilon |= a_.FindCondition(t.get(), kEpsilon) != nullptr;
  if (epsilon) {
    Line(13, "(or ");
    for (const auto& t : s.Transitions)
      if (a_.FindCondition(t.get(), kEpsilon))
        Line(15, "(clone-and-run " + StateName(t->Target) + " tape " + StateName(s.Name) + ")");
    Line(15, "(case (tape '(read))");
    lines_.insert(lines_.end(), symbol_lines.begin(), symbol_lines.end());
    if (s.Final) Line(15, "(($) #t)");
    Line(15, "(else #f)))))");
  } else {
    Line(13, "(case (tape '(read))");
    lines_.insert(lines_.end(), symbol_lines.begin(), symbol_lines.end());
    if (s.Final) Line(15, "(($) #t)");
    Line(15, "(else #f))))");
  }
}

void TAutomatonSchemeCode::StateDKA(const AStatement& s) {
  Line(13, "(printf \"~a: ~a Stack:~a~n\" '" + StateName(s.Name) + " (tape '(show)) (tape '(showstack)))");
  Line(13, "(let ((symbol-top (tape '(read))))");
  if (s.Final) Line(13, "(if (eq? (car symbol-top) '$) #t ");
  Line(13, "(case (cadr symbol-top)");
  std::vector<std::string> groups;
  for (const auto& t : s.Transitions)
    for (const auto& c : t->Conditions)
      if (std::find(groups.begin(), groups.end(), c->TopOfStack) == groups.end()) groups.push_back(c->TopOfStack);
  for (const std::string& top : groups) {
    Line(15, top == kEpsilon ? "('() (case (car symbol-top)" : "((" + SchemeSymbol(top) + ") (case (car symbol-top)");
    // A move that reads nothing is the group's last resort: a deterministic
    // automaton has no reading move beside it for the same top.  It keeps
    // the input where it is and only replaces the popped top.
    std::string epsilon_move;
    for (const auto& t : s.Transitions)
      for (const auto& c : t->Conditions) {
        if (c->TopOfStack != top) continue;
        const std::string push = c->Write == kEpsilon ? "()" : "(" + Push(c->Write) + ")";
        if (c->Read == kEpsilon) {
          if (epsilon_move.empty())
            epsilon_move = "(else (tape '(push*! " + push + ")) (" + StateName(t->Target) + " tape))))";
          continue;
        }
        Line(19, "((" + SchemeSymbol(c->Read) + ") (tape '(right! " + push + ")) (" + StateName(t->Target) + " tape))");
      }
    Line(19, epsilon_move.empty() ? "(else #f)))" : epsilon_move);
  }
  Line(15, s.Final ? "(else #f))))))" : "(else #f)))))");
}

void TAutomatonSchemeCode::StateNKA(const AStatement& s) {
  Line(13, "(printf \"~a: ~a   Stack:~a~n\" '" + StateName(s.Name) + " (tape '(show)) (tape '(showstack)))");
  Line(13, "(let ((symbol-top (tape '(read))))");
  if (s.Final) Line(13, "(if (eq? (car symbol-top) '$) #t ");
  Line(13, "(or");
  auto each = [&](auto&& f) {
    for (const auto& t : s.Transitions)
      for (const auto& c : t->Conditions) f(*t, *c);
  };
  each([&](const ATransition& t, const ACondition& c) {
    if (c.TopOfStack != kEpsilon || c.Read != kEpsilon) return;
    if (c.Write != kEpsilon) {
      Line(13,
           "(clone-and-run " + StateName(t.Target) + " tape '(" + Push(c.Write) + ")) ;; Stack=Epsilon Input=Epsilon");
    } else {
      Line(13, "(clone-and-run " + StateName(t.Target) + " tape '())  ;; Stack=Epsilon Input=Epsilon");
    }
  });
  Line(14, "(case (car symbol-top) ;; Stack=Epsilon Input=? ");
  each([&](const ATransition& t, const ACondition& c) {
    if (c.TopOfStack != kEpsilon || c.Read == kEpsilon) return;
    const std::string push = c.Write == kEpsilon ? "" : Push(c.Write);
    Line(23, "((" + SchemeSymbol(c.Read) + ") (clone-and-run " + StateName(t.Target) + " tape '(" + push + "))");
  });
  Line(15, "(else #f))");
  Line(14, "(case (cadr symbol-top);; Stack=? Input=?");
  std::vector<std::string> groups;
  each([&](const ATransition&, const ACondition& c) {
    if (c.TopOfStack != kEpsilon && std::find(groups.begin(), groups.end(), c.TopOfStack) == groups.end())
      groups.push_back(c.TopOfStack);
  });
  for (const std::string& top : groups) {
    Line(15, "((" + SchemeSymbol(top) + ") (or ;; Stack=" + top + " Input=?");
    each([&](const ATransition& t, const ACondition& c) {
      if (c.TopOfStack != top || c.Read != kEpsilon) return;
      const std::string push = c.Write == kEpsilon ? "" : Push(c.Write);
      Line(23, "(clone-and-run " + StateName(t.Target) + " tape '(" + push + ")) ;; Stack=" + top + " Input=Epsilon");
    });
    Line(23, "(case (car symbol-top)");
    each([&](const ATransition& t, const ACondition& c) {
      if (c.TopOfStack != top || c.Read == kEpsilon) return;
      const std::string push = c.Write == kEpsilon ? "()" : "(" + Push(c.Write) + ")";
      Line(23, "((" + SchemeSymbol(c.Read) + ") (tape '(right! " + push + ")) (" + StateName(t.Target) +
                   " tape)) ;; Stack=" + top + " Input=" + c.Read);
    });
    Line(23, "(else #f))))");
  }
  Line(15, s.Final ? "(else #f)))))))" : "(else #f))))))");
}

void TAutomatonSchemeCode::StateTM(const AStatement& s) {
  Line(13, "(printf \"~a   ~a: ~a~n\" (tape '(step)) '" + StateName(s.Name) + " (tape '(show)))");
  if (s.Final) {
    Line(14, "#t))");
    return;
  }
  Line(13, "(case (tape '(read))");
  for (const auto& t : s.Transitions)
    for (const auto& c : t->Conditions) {
      std::string move;
      if (c->Direction == 'L') {
        move = "(tape '(left!)) ";
      } else if (c->Direction == 'R') {
        move = "(tape '(right!)) ";
      } else if (c->Direction != 'N') {
        continue;
      }
      Line(15, "((" + SchemeSymbol(c->Read) + ") (tape '(write! " + SchemeSymbol(c->Write) + " )) " + move + "(" +
                   StateName(t->Target) + " tape))");
    }
  Line(15, "(else #f))))");
}

// ------------------------------------------------------------------ tapes

void TAutomatonSchemeCode::TapeFinite(const std::string& k, bool nea) {
  if (nea) {
    Line(7, "(clone-and-run (lambda (start tape . from)");
    Line(24, ";; a clone never enters a state twice at one position through epsilon moves");
    Line(24, "(if (memq start (append from (tape '(trail))))");
    Line(26, "#f");
    Line(26, "(let ((t (NFATape)))");
    Line(28, "(t (list 'init! (tape '(show)) (cons start (append from (tape '(trail))))))");
    Line(28, "(start t)))))");
  }
  Line(7, "(" + k + "Tape (lambda ()");
  Line(9, "(let ((left-part  '($))");
  if (nea) {
    Line(15, "(right-part '($))");
    Line(15, "(trail '()))");
  } else {
    Line(15, "(right-part '($)))");
  }
  Line(13, "(lambda (message)");
  Line(15, "(case (car message)");
  Line(17, "((init!)");
  Line(18, "(set! left-part (reverse (caadr message)))");
  if (nea) {
    Line(18, "(set! right-part (cadadr message))");
    Line(18, "(set! trail (if (null? (cddr message)) '() (caddr message))))");
  } else {
    Line(18, "(set! right-part (cadadr message)))");
  }
  Line(17, "((right!)");
  if (nea) Line(18, "(set! trail '())");
  Line(18, "(set! left-part (cons (car right-part) left-part))");
  Line(18, "(if (not (equal? right-part '($)))");
  Line(20, "(set! right-part (cdr right-part))))");
  Line(17, "((show)");
  Line(18, "(list (reverse left-part) right-part))");
  if (nea) Line(17, "((trail) trail)");
  Line(17, "((read)");
  Line(18, "(car right-part))");
  Line(17, "(else (error 'tape \"unknown Message ~a\" (car message)))))))))");
}

void TAutomatonSchemeCode::TapePushdown(const std::string& k, bool nka) {
  const std::string e = nka ? "NKA" : "DKA";
  if (nka) {
    Line(7, "(clone-and-run (lambda (start tape write)");
    Line(24, "(let ((t (NKATape)))");
    Line(26, "(t (list 'init! (tape '(show)) (tape '(showstack))))");
    Line(26, "(t (list 'push*! write))");
    Line(26, "(start t))))");
  }
  Line(7, "(mp-stack (lambda ()");
  Line(9, "(let ((st '()))");
  Line(11, "(lambda message");
  Line(13, "(case (car message)");
  Line(15, "((init!) (set! st (cadr message)))");
  Line(15, "((show)  st)");
  Line(15, "((push*!) (if (> (length st) 1024)");
  Line(28, "(error '" + e + " \"Stack overflow!\")");
  Line(28, "(set! st (append (cadr message) st))))");
  Line(15, "((top)    (if (null? st) '() (car st)))");
  Line(15, "((pop!)   (let ((answer (if (null? st) '() (car st))))");
  Line(31, "(set! st (if (null? st) '() (cdr st)))");
  Line(32, "answer))");
  Line(15, "(else (error 'stack \"unknown Message ~a\" (car message))))))))");
  Line(7, "(" + k + "Tape (lambda ()");
  Line(9, "(let ((left-part  '($))");
  Line(15, "(right-part '($))");
  Line(15, "(stack (mp-stack)))");
  Line(13, "(lambda (message)");
  Line(15, "(case (car message)");
  Line(17, "((init!)");
  Line(18, "(set! left-part (reverse (caadr message)))");
  Line(18, "(set! right-part (cadadr message))");
  Line(18, "(stack 'init! (caddr message)))");
  Line(17, "((right!)");
  Line(18, "(set! left-part (cons (car right-part) left-part))");
  Line(18, "(if (not (equal? right-part '($)))");
  Line(20, "(set! right-part (cdr right-part)))");
  Line(18, "(stack 'push*! (cadr message)))");
  // (the deterministic kind needs it for its moves that read nothing)
  Line(17, "((push*!) (stack 'push*! (cadr message)))");
  Line(17, "((show)(list (reverse left-part) right-part))");
  Line(17, "((showstack)(stack 'show))");
  Line(17, "((read)(list (car right-part) (stack 'pop!)))");
  Line(17, "(else (error 'tape \"unknown Message ~a\" (car message)))))))))");
}

void TAutomatonSchemeCode::TapeTM() {
  const std::string b = Blank();
  Line(7, "(TMTape (lambda ()");
  Line(9, "(let ((left-part  '(" + b + "))");
  Line(15, "(right-part '(" + b + "))");
  Line(15, "(stepcount 0))");
  Line(13, "(lambda (message)");
  Line(15, "(case (car message)");
  Line(17, "((init!)");
  Line(18, "(set! left-part (reverse (caadr message)))");
  Line(18, "(set! right-part (cadadr message)))");
  Line(17, "((right!)");
  Line(18, "(set! left-part (cons (car right-part) left-part))");
  Line(18, "(if (not (equal? right-part '(" + b + ")))");
  Line(20, "(set! right-part (cdr right-part)))");
  Line(18, "(if (null? right-part) (set! right-part '(" + b + "))))");
  Line(17, "((left!)");
  Line(18, "(set! right-part (cons (car left-part) right-part))");
  Line(18, "(if (not (equal? left-part '(" + b + ")))");
  Line(20, "(set! left-part (cdr left-part)))");
  Line(18, "(if (null? left-part) (set! left-part '(" + b + "))))");
  Line(17, "((write!)");
  Line(18, "(set! right-part (append (list (cadr message)) (cdr right-part)))");
  Line(18, "(if (null? right-part) (set! right-part '(" + b + ")))");
  Line(18, "(if (null? left-part)  (set! left-part  '(" + b + "))))");
  Line(17, "((show)");
  Line(18, "(list (reverse left-part) right-part))");
  Line(17, "((step) stepcount)");
  Line(17, "((read)");
  Line(18, "(set! stepcount (+ stepcount 1))");
  Line(18, "(car right-part))");
  Line(17, "(else (error 'tape \"unknown Message ~a\" (car message)))))))))");
}

}  // namespace ludrix
