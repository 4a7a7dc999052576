// Validation of an automaton of each kind.
//
// The checks run in a fixed order per kind and stop at the first fault, so
// the user always sees the same single message for the same automaton.
// Symbol lists are compared exactly (case-sensitive); a state's read list
// holds the read symbol of every label of every transition of the state in
// array order, duplicates included, which is what "too many labels" looks
// for.
//
// A deterministic automaton may be missing moves; that is not a fault but
// an offer: with reporting on, the user is asked whether to complete it
// with a trap state, which receives every missing move and loops on every
// symbol.  A deterministic automaton with an epsilon move cannot be
// completed into a valid one and is refused with the epsilon message.
#include "automaton/automaton_validater.h"

#include <algorithm>
#include <optional>

namespace ludrix {
namespace {

const char* const kNeedInitial = "You need to select an initial state!";
const char* const kNeedAlphabet = "You need to define an alphabet for this automaton!";
const char* const kNeedFinal = "You need to define at least one final state!";
const char* const kTooMany = "Too many labels at statement:";
const char* const kMissingLabel = "Missing label:";
const char* const kDoubleLabels = "Double labels at transition:";
const char* const kEpsilonNotAllowed = "The value \"EPSILON\" is not allowed here!";
const char* const kCompleteQuestion = "The automaton is not complete. Do you want to auto complete it now?";

std::vector<std::string> ReadList(const AStatement& s) {
  std::vector<std::string> reads;
  for (const auto& t : s.Transitions)
    for (const auto& c : t->Conditions) reads.push_back(c->Read);
  return reads;
}

std::vector<std::string> Symbols(const std::vector<std::unique_ptr<AAlphabetItem>>& alphabet) {
  std::vector<std::string> out;
  for (const auto& item : alphabet) out.push_back(item->Value);
  return out;
}

bool Member(const std::vector<std::string>& list, const std::string& x) {
  return std::find(list.begin(), list.end(), x) != list.end();
}

bool Repeated(const std::vector<std::string>& list, const std::string& x) {
  return std::count(list.begin(), list.end(), x) >= 2;
}

// The first element of either list missing from the other, or nothing when
// both hold the same set.
const std::string* FirstNotShared(const std::vector<std::string>& first, const std::vector<std::string>& second) {
  for (const auto& x : first)
    if (!Member(second, x)) return &x;
  for (const auto& x : second)
    if (!Member(first, x)) return &x;
  return nullptr;
}

std::string MissingLabel(const AStatement& s, const ATransition& t) {
  return std::string(kMissingLabel) + " " + s.Name + " -> " + t.Target + " !";
}

// The message for the first transition without any label, in stored order.
std::optional<std::string> FirstMissingLabel(const TAutomaton& a) {
  for (const auto& s : a.Automaton.States)
    for (const auto& t : s->Transitions)
      if (t->Conditions.empty()) return MissingLabel(*s, *t);
  return std::nullopt;
}

}  // namespace

std::string TAutomatonValidater::Verdict(bool valid) const {
  return a_.Automaton.Kind + " " + (valid ? "seems to be valid!" : "seems to be invalid!");
}

bool TAutomatonValidater::Fault(bool report, const std::string& message) {
  fault_ = message;
  if (report) a_.GetPrompter().Message(message);
  return false;
}

bool TAutomatonValidater::Validate(bool report) {
  fault_.clear();
  if (a_.Automaton.InitialState.empty()) return Fault(report, kNeedInitial);
  const std::string& kind = a_.Automaton.Kind;
  if (kind == kKindDEA) return CheckDEA(report);
  if (kind == kKindMOORE || kind == kKindMEALY) return CheckMooreMealy(report);
  if (kind == kKindNEA) return CheckNEA(report);
  if (kind == kKindDKA) return CheckDKA(report);
  if (kind == kKindNKA) return CheckNKA(report);
  if (kind == kKindTM) return CheckTM(report);
  return false;
}

bool TAutomatonValidater::CheckAlphabetAndFinal(bool report) {
  if (a_.Automaton.Alphabet.empty()) return Fault(report, kNeedAlphabet);
  bool any_final = false;
  for (const auto& s : a_.Automaton.States) any_final |= s->Final;
  if (!any_final) return Fault(report, kNeedFinal);
  return true;
}

bool TAutomatonValidater::CheckDEA(bool report) {
  if (!CheckAlphabetAndFinal(report)) return false;
  const auto alphabet = Symbols(a_.Automaton.Alphabet);
  bool incomplete = false;
  for (const auto& s : a_.Automaton.States) {
    for (const auto& t : s->Transitions) incomplete |= t->Conditions.empty();
    const auto reads = ReadList(*s);
    if (FirstNotShared(reads, alphabet)) incomplete = true;
    for (const auto& sym : alphabet)
      if (Repeated(reads, sym)) return Fault(report, std::string(kTooMany) + " " + s->Name + " !");
    if (Member(reads, kEpsilon)) return Fault(report, std::string(kEpsilonNotAllowed) + ": " + s->Name + " !");
  }
  if (!incomplete) return true;
  if (!report || !a_.GetPrompter().AskYesNo(kCompleteQuestion)) return false;
  CompleteWithTrap();
  return true;
}

void TAutomatonValidater::CompleteWithTrap() {
  a_.RecordUndo();
  std::string name = "Trap";
  for (int n = 1; a_.FindState(name); ++n) name = "Trap_" + std::to_string(n);
  AStatement* trap = a_.AddState(name);
  trap->Layout.Color = RGBColor(238, 238, 238);
  trap->Layout.PenColor = RGBColor(192, 192, 192);
  trap->Layout.FontColor = RGBColor(102, 102, 102);
  a_.PlaceState(trap);
  for (size_t k = 0; k < a_.Automaton.States.size(); ++k) {
    AStatement* s = a_.Automaton.States[k].get();
    const auto reads = ReadList(*s);
    std::vector<std::string> missing;
    for (const auto& item : a_.Automaton.Alphabet)
      if (!Member(reads, item->Value)) missing.push_back(item->Value);
    if (missing.empty()) continue;
    ATransition* t = a_.AddTransition(s, name);
    t->Layout.PenColor = RGBColor(192, 192, 192);
    for (const auto& sym : missing) {
      if (ACondition* c = a_.AddCondition(t, sym)) c->Layout.FontColor = RGBColor(102, 102, 102);
    }
  }
}

bool TAutomatonValidater::CheckMooreMealy(bool report) {
  if (a_.Automaton.Alphabet.empty()) return Fault(report, kNeedAlphabet);
  if (auto missing = FirstMissingLabel(a_)) return Fault(report, *missing);
  const auto alphabet = Symbols(a_.Automaton.Alphabet);
  for (const auto& s : a_.Automaton.States) {
    if (const std::string* sym = FirstNotShared(ReadList(*s), alphabet))
      return Fault(report, std::string(kMissingLabel) + " " + *sym + " | " + s->Name + " !");
  }
  for (const auto& s : a_.Automaton.States) {
    const auto reads = ReadList(*s);
    for (const auto& sym : alphabet)
      if (Repeated(reads, sym)) return Fault(report, std::string(kTooMany) + " " + s->Name + " !");
  }
  return true;
}

bool TAutomatonValidater::CheckNEA(bool report) {
  if (!CheckAlphabetAndFinal(report)) return false;
  if (auto missing = FirstMissingLabel(a_)) return Fault(report, *missing);
  for (const auto& s : a_.Automaton.States) {
    for (const auto& t : s->Transitions) {
      std::vector<std::string> reads;
      for (const auto& c : t->Conditions) reads.push_back(c->Read);
      for (const auto& r : reads)
        if (Repeated(reads, r))
          return Fault(report, std::string(kDoubleLabels) + " " + s->Name + " -> " + t->Target + " !");
    }
  }
  return true;
}

bool TAutomatonValidater::CheckDKA(bool report) {
  if (!CheckAlphabetAndFinal(report)) return false;
  for (const auto& s : a_.Automaton.States) {
    // Elements "read|top", each preceded by a tab.  The substring tests
    // also match a top of stack that merely begins with the same text,
    // which errs on the side of refusing.
    std::string accumulator;
    std::vector<std::string> elements;
    const std::string too_many = std::string(kTooMany) + " " + s->Name + " !";
    for (const auto& t : s->Transitions) {
      if (t->Conditions.empty()) return Fault(report, MissingLabel(*s, *t));
      for (const auto& c : t->Conditions) {
        const std::string& top = c->TopOfStack;
        const bool reads_epsilon = c->Read == kEpsilon;
        if (reads_epsilon && accumulator.find("|" + top) != std::string::npos) return Fault(report, too_many);
        const std::string element = c->Read + "|" + top;
        accumulator += "\t" + element;
        elements.push_back(element);
        if (Repeated(elements, element)) return Fault(report, too_many);
        if (!reads_epsilon && accumulator.find(std::string(kEpsilon) + "|" + top) != std::string::npos)
          return Fault(report, too_many);
      }
    }
  }
  return true;
}

bool TAutomatonValidater::CheckNKA(bool report) {
  if (!CheckAlphabetAndFinal(report)) return false;
  if (auto missing = FirstMissingLabel(a_)) return Fault(report, *missing);
  for (const auto& s : a_.Automaton.States) {
    for (const auto& t : s->Transitions) {
      const auto& cs = t->Conditions;
      for (size_t i = 0; i < cs.size(); ++i)
        for (size_t j = i + 1; j < cs.size(); ++j)
          if (cs[i]->Read == cs[j]->Read && cs[i]->TopOfStack == cs[j]->TopOfStack && cs[i]->Write == cs[j]->Write)
            return Fault(report, std::string(kDoubleLabels) + " " + s->Name + " -> " + t->Target + " !");
    }
  }
  return true;
}

bool TAutomatonValidater::CheckTM(bool report) {
  if (a_.Automaton.StackAlphabet.empty()) return Fault(report, kNeedAlphabet);
  bool any_final = false;
  for (const auto& s : a_.Automaton.States) any_final |= s->Final;
  if (!any_final) return Fault(report, kNeedFinal);
  for (const auto& s : a_.Automaton.States) {
    for (const auto& t : s->Transitions) {
      if (t->Conditions.empty()) return Fault(report, MissingLabel(*s, *t));
      for (const auto& c : t->Conditions)
        if (c->Read == kEpsilon) return Fault(report, std::string(kEpsilonNotAllowed) + ": " + s->Name + " !");
    }
  }
  const auto alphabet = Symbols(a_.Automaton.Alphabet);
  for (const auto& s : a_.Automaton.States) {
    const auto reads = ReadList(*s);
    for (const auto& sym : alphabet)
      if (Repeated(reads, sym)) return Fault(report, std::string(kTooMany) + " " + s->Name + " !");
  }
  return true;
}

}  // namespace ludrix
