// TAutomatonValidater: is the automaton a well-formed instance of its kind?
// With reporting on, the first fault is told through the automaton's
// prompter, and a deterministic automaton that only lacks moves is offered
// a completion with a trap state.
#pragma once

#include <string>

#include "automaton/automaton.h"

namespace ludrix {

class TAutomatonValidater {
 public:
  explicit TAutomatonValidater(TAutomaton& automaton) : a_(automaton) {}

  // True when valid (or completed after the user agreed).  Without report
  // nothing is said or asked and nothing changes.
  bool Validate(bool report);

  // The editor's verdict line: "<KIND> seems to be valid!" or "... invalid!".
  std::string Verdict(bool valid) const;

  // The fault found by the latest Validate, "" when none (or no message).
  const std::string& LastFault() const { return fault_; }

 private:
  bool Fault(bool report, const std::string& message);
  bool CheckDEA(bool report);
  bool CheckMooreMealy(bool report);
  bool CheckNEA(bool report);
  bool CheckDKA(bool report);
  bool CheckNKA(bool report);
  bool CheckTM(bool report);
  bool CheckAlphabetAndFinal(bool report);
  void CompleteWithTrap();

  TAutomaton& a_;
  std::string fault_;
};

}  // namespace ludrix
