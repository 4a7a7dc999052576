// The docking pass.
//
// Eleven rules say which two elements dock: each names the two kinds, the
// exact position of the second relative to the first (in model units, c =
// 48), a condition on languages, command lines and other docks, and the
// two references it sets.  The pass first validates every existing dock
// (clearing both sides of one whose partner is gone or whose rule no
// longer holds), then tries the rules in table order; a rule only fills
// references that are empty on both sides, and among several fitting
// partners the first in list order wins.
//
// Every rule fixes the partner's position exactly, so the partners are
// found through a position index per kind (a hash from the position to the
// elements standing there, chained in list order) instead of a scan over
// all pairs: the pass is linear in the number of elements.
//
// Validation runs rule by rule in table order, so every dock a condition
// reads (runnable through DockU from rules 1-3, a compiler's DockL from
// rules 4, 6 and 8) has been validated before it is read.  Establishing a
// dock can make an earlier decision stale (a compiler that becomes runnable
// through rule 3 may no longer be translated through rule 8), which an
// editor running the pass on every tick would settle on the next tick; as
// this pass runs only after a change, it repeats until the docks stop
// changing, which reaches the same settled state at once.
#include "ostrel/diagram_docking.h"

#include <unordered_map>

namespace ludrix::ostrel {
namespace {

using Slot = ElementHandle& (*)(AElement&);

struct Rule {
  ElementKind a;
  ElementKind b;
  int dx;  // the partner stands at a.X + dx * c ...
  int dy;  // ... and a.Y + dy * c
  Slot a_slot;
  Slot b_slot;
  // validating: the check of an existing dock (a few rules are stricter).
  bool (*condition)(const TDiagram&, AElement& a, AElement& b, bool validating);
};

AProgram& P(AElement& e) { return static_cast<AProgram&>(e); }
AInterpreter& I(AElement& e) { return static_cast<AInterpreter&>(e); }
ACompiler& C(AElement& e) { return static_cast<ACompiler&>(e); }
AEA& E(AElement& e) { return static_cast<AEA&>(e); }

bool IsKind(const TDiagram& d, ElementHandle h, ElementKind kind) {
  const AElement* e = d.Find(h);
  return e && e->Kind == kind;
}

const Rule kRules[] = {
    // program P on interpreter I
    {ElementKind::Program, ElementKind::Interpreter, 0, 2, [](AElement& a) -> ElementHandle& { return P(a).DockU; },
     [](AElement& b) -> ElementHandle& { return I(b).DockO; },
     [](const TDiagram&, AElement& a, AElement& b, bool) {
       return P(a).RunningOn.empty() && P(a).Language == I(b).InputLanguage;
     }},
    // interpreter A on interpreter B
    {ElementKind::Interpreter, ElementKind::Interpreter, 0, 2, [](AElement& a) -> ElementHandle& { return I(a).DockU; },
     [](AElement& b) -> ElementHandle& { return I(b).DockO; },
     [](const TDiagram&, AElement& a, AElement& b, bool) {
       return I(a).RunningOn.empty() && I(a).WrittenIn == I(b).InputLanguage;
     }},
    // compiler C on interpreter I
    {ElementKind::Compiler, ElementKind::Interpreter, 1, 2, [](AElement& a) -> ElementHandle& { return C(a).DockU; },
     [](AElement& b) -> ElementHandle& { return I(b).DockO; },
     [](const TDiagram&, AElement& a, AElement& b, bool) {
       return C(a).RunningOn.empty() && C(a).WrittenIn == I(b).InputLanguage;
     }},
    // program P as input of compiler C
    {ElementKind::Program, ElementKind::Compiler, 1, 1, [](AElement& a) -> ElementHandle& { return P(a).DockUR; },
     [](AElement& b) -> ElementHandle& { return C(b).DockL; },
     [](const TDiagram&, AElement& a, AElement& b, bool) { return C(b).InputLanguage == P(a).Language; }},
    // program P as output of compiler C
    {ElementKind::Program, ElementKind::Compiler, -3, 1, [](AElement& a) -> ElementHandle& { return P(a).DockUL; },
     [](AElement& b) -> ElementHandle& { return C(b).DockR; },
     [](const TDiagram&, AElement& a, AElement& b, bool) { return C(b).OutputLanguage == P(a).Language; }},
    // interpreter I as input of compiler C
    {ElementKind::Interpreter, ElementKind::Compiler, 1, 1, [](AElement& a) -> ElementHandle& { return I(a).DockUR; },
     [](AElement& b) -> ElementHandle& { return C(b).DockL; },
     [](const TDiagram&, AElement& a, AElement& b, bool) { return C(b).InputLanguage == I(a).WrittenIn; }},
    // interpreter I as output of compiler C
    {ElementKind::Interpreter, ElementKind::Compiler, -3, 1, [](AElement& a) -> ElementHandle& { return I(a).DockUL; },
     [](AElement& b) -> ElementHandle& { return C(b).DockR; },
     [](const TDiagram& d, AElement& a, AElement& b, bool validating) {
       if (C(b).OutputLanguage != I(a).WrittenIn) return false;
       const ElementHandle left = C(b).DockL;
       if (validating) return IsKind(d, left, ElementKind::Interpreter);
       return left == kNoElement || IsKind(d, left, ElementKind::Interpreter);
     }},
    // compiler N translated by compiler T (input side)
    {ElementKind::Compiler, ElementKind::Compiler, 2, 1, [](AElement& a) -> ElementHandle& { return C(a).DockUR; },
     [](AElement& b) -> ElementHandle& { return C(b).DockL; },
     [](const TDiagram&, AElement& a, AElement& b, bool) {
       return IsRunnable(b) && !IsRunnable(a) && C(b).InputLanguage == C(a).WrittenIn;
     }},
    // compiler N produced by compiler T (output side)
    {ElementKind::Compiler, ElementKind::Compiler, -2, 1, [](AElement& a) -> ElementHandle& { return C(a).DockUL; },
     [](AElement& b) -> ElementHandle& { return C(b).DockR; },
     [](const TDiagram& d, AElement& a, AElement& b, bool) {
       if (!IsRunnable(b) || C(b).OutputLanguage != C(a).WrittenIn) return false;
       const auto* left = d.FindAs<ACompiler>(C(b).DockL);
       return left && left->InputLanguage == C(a).InputLanguage && left->OutputLanguage == C(a).OutputLanguage;
     }},
    // input file E of program P
    {ElementKind::EA, ElementKind::Program, 1, 0, [](AElement& a) -> ElementHandle& { return E(a).DockR; },
     [](AElement& b) -> ElementHandle& { return P(b).DockL; },
     [](const TDiagram&, AElement& a, AElement& b, bool) {
       return ContainsIgnoringCase(P(b).Filename, "%infile") && IsRunnable(b) && !E(a).Filename.empty();
     }},
    // output file E of program P
    {ElementKind::EA, ElementKind::Program, -1, 0, [](AElement& a) -> ElementHandle& { return E(a).DockL; },
     [](AElement& b) -> ElementHandle& { return P(b).DockR; },
     [](const TDiagram&, AElement& a, AElement& b, bool) {
       return ContainsIgnoringCase(P(b).Filename, "%outfile") && IsRunnable(b) && !E(a).Filename.empty();
     }},
};

std::uint64_t PositionKey(std::int64_t x, std::int64_t y) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

// The elements of one kind by position, each chain in list order.
class PositionIndex {
 public:
  template <class T>
  void Build(const std::vector<std::unique_ptr<T>>& list) {
    elements_.assign(list.size(), nullptr);
    next_.assign(list.size(), -1);
    head_.clear();
    head_.reserve(list.size() * 2);
    for (size_t i = list.size(); i-- > 0;) {
      elements_[i] = list[i].get();
      auto [it, inserted] = head_.try_emplace(PositionKey(list[i]->X, list[i]->Y), static_cast<int>(i));
      if (!inserted) {
        next_[i] = it->second;
        it->second = static_cast<int>(i);
      }
    }
  }
  int First(std::int64_t x, std::int64_t y) const {
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return -1;
    auto it = head_.find(PositionKey(x, y));
    return it == head_.end() ? -1 : it->second;
  }
  int Next(int i) const { return next_[static_cast<size_t>(i)]; }
  AElement* At(int i) const { return elements_[static_cast<size_t>(i)]; }

 private:
  std::unordered_map<std::uint64_t, int> head_;
  std::vector<int> next_;
  std::vector<AElement*> elements_;
};

template <class F>
void ForEachOfKind(TDiagram& d, ElementKind kind, F f) {
  switch (kind) {
    case ElementKind::Program:
      for (auto& e : d.Programs) f(*e);
      break;
    case ElementKind::Interpreter:
      for (auto& e : d.Interpreters) f(*e);
      break;
    case ElementKind::Compiler:
      for (auto& e : d.Compilers) f(*e);
      break;
    case ElementKind::EA:
      for (auto& e : d.EAs) f(*e);
      break;
    case ElementKind::Comment: break;
  }
}

bool AtOffset(const AElement& a, const AElement& b, const Rule& r) {
  return static_cast<std::int64_t>(b.X) == static_cast<std::int64_t>(a.X) + r.dx * kUnit &&
         static_cast<std::int64_t>(b.Y) == static_cast<std::int64_t>(a.Y) + r.dy * kUnit;
}

void Validate(TDiagram& d, const Rule& r) {
  ForEachOfKind(d, r.a, [&](AElement& a) {
    ElementHandle& ref = r.a_slot(a);
    if (ref == kNoElement) return;
    AElement* b = d.Find(ref);
    const bool holds = b && b->Kind == r.b && r.b_slot(*b) == a.Handle && AtOffset(a, *b, r) &&
                       r.condition(d, a, *b, true);
    if (holds) return;
    if (b && b->Kind == r.b && r.b_slot(*b) == a.Handle) r.b_slot(*b) = kNoElement;
    ref = kNoElement;
  });
  // A partner's reference without its counterpart.
  ForEachOfKind(d, r.b, [&](AElement& b) {
    ElementHandle& ref = r.b_slot(b);
    if (ref == kNoElement) return;
    AElement* a = d.Find(ref);
    if (!a) {
      ref = kNoElement;
    } else if (a->Kind == r.a && r.a_slot(*a) != b.Handle) {
      ref = kNoElement;
    }
  });
}

void Establish(TDiagram& d, const Rule& r, const PositionIndex& partners) {
  ForEachOfKind(d, r.a, [&](AElement& a) {
    if (r.a_slot(a) != kNoElement) return;
    // A file docks to one program at a time.
    if (r.a == ElementKind::EA && (E(a).DockL != kNoElement || E(a).DockR != kNoElement)) return;
    const std::int64_t x = static_cast<std::int64_t>(a.X) + r.dx * kUnit;
    const std::int64_t y = static_cast<std::int64_t>(a.Y) + r.dy * kUnit;
    for (int i = partners.First(x, y); i >= 0; i = partners.Next(i)) {
      AElement& b = *partners.At(i);
      if (&b == &a || r.b_slot(b) != kNoElement || !r.condition(d, a, b, false)) continue;
      r.a_slot(a) = b.Handle;
      r.b_slot(b) = a.Handle;
      return;
    }
  });
}

// Every reference of the diagram, in a fixed order, to see whether a round
// changed anything.
std::vector<ElementHandle> References(const TDiagram& d) {
  std::vector<ElementHandle> out;
  out.reserve(d.ElementCount() * 5);
  for (const auto& p : d.Programs) out.insert(out.end(), {p->DockL, p->DockR, p->DockUL, p->DockUR, p->DockU});
  for (const auto& i : d.Interpreters) out.insert(out.end(), {i->DockO, i->DockU, i->DockUL, i->DockUR});
  for (const auto& c : d.Compilers) out.insert(out.end(), {c->DockL, c->DockR, c->DockUL, c->DockUR, c->DockU});
  for (const auto& e : d.EAs) out.insert(out.end(), {e->DockL, e->DockR});
  return out;
}

}  // namespace

bool ContainsIgnoringCase(const std::string& text, const std::string& what) {
  if (what.empty()) return true;
  auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
  for (size_t i = 0; i + what.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < what.size() && lower(text[i + k]) == lower(what[k])) ++k;
    if (k == what.size()) return true;
  }
  return false;
}

bool IsRunnable(const AElement& e) {
  switch (e.Kind) {
    case ElementKind::Program: {
      const auto& p = static_cast<const AProgram&>(e);
      return !p.RunningOn.empty() || p.DockU != kNoElement;
    }
    case ElementKind::Interpreter: {
      const auto& i = static_cast<const AInterpreter&>(e);
      return !i.RunningOn.empty() || i.DockU != kNoElement;
    }
    case ElementKind::Compiler: {
      const auto& c = static_cast<const ACompiler&>(e);
      return !c.RunningOn.empty() || c.DockU != kNoElement;
    }
    default: return false;
  }
}

bool IsUnconnected(const AElement& e) {
  switch (e.Kind) {
    case ElementKind::Program: {
      const auto& p = static_cast<const AProgram&>(e);
      return p.DockL == kNoElement && p.DockR == kNoElement && p.DockUL == kNoElement && p.DockUR == kNoElement &&
             p.DockU == kNoElement && p.RunningOn.empty();
    }
    case ElementKind::Interpreter: {
      const auto& i = static_cast<const AInterpreter&>(e);
      return (!i.RunningOn.empty() || i.DockU != kNoElement) && i.DockO == kNoElement;
    }
    case ElementKind::Compiler: {
      const auto& c = static_cast<const ACompiler&>(e);
      const bool none = c.DockL == kNoElement && c.DockR == kNoElement && c.DockUL == kNoElement &&
                        c.DockUR == kNoElement;
      return none || (c.DockL != kNoElement && c.DockR == kNoElement);
    }
    case ElementKind::EA: {
      const auto& a = static_cast<const AEA&>(e);
      return a.DockL == kNoElement && a.DockR == kNoElement;
    }
    case ElementKind::Comment: return false;
  }
  return false;
}

void DockingPass(TDiagram& d) {
  PositionIndex programs, interpreters, compilers;
  programs.Build(d.Programs);
  interpreters.Build(d.Interpreters);
  compilers.Build(d.Compilers);
  auto partners = [&](ElementKind kind) -> const PositionIndex& {
    if (kind == ElementKind::Program) return programs;
    if (kind == ElementKind::Interpreter) return interpreters;
    return compilers;
  };
  const std::vector<ElementHandle> before = References(d);
  std::vector<ElementHandle> last = before;
  for (int round = 0; round < 4; ++round) {
    for (const Rule& r : kRules) Validate(d, r);
    for (const Rule& r : kRules) Establish(d, r, partners(r.b));
    std::vector<ElementHandle> now = References(d);
    if (now == last) break;
    last = std::move(now);
  }
  d.DockingDue = false;
  if (last != before) d.RedrawDue = true;
}

}  // namespace ludrix::ostrel
