// TAutomatonXML: the automaton XML format (root AUTOMATON), which is
// Kelvane's project file, the "Automaton XML" export, the exchange format of
// the sibling programs and, unindented behind a length prefix, the undo
// snapshot.  It also imports JFLAP finite automata.
//
// A TAutomatonXML works on one automaton in place.  Messages for the user
// go through the automaton's prompter; the same text is kept in LastError()
// for callers that report it themselves (the command line).
#pragma once

#include <string>

#include "automaton/automaton.h"

namespace ludrix {

inline constexpr const char* kMessageInvalidAutomatonFile = "This is not a valid automaton file!\r\rReason:\r";
inline constexpr const char* kMessageInvalidJFLAPFile = "This is not a valid JFLAP automaton file!\r\rReason:\r";
inline constexpr const char* kMessageNotJFLAPFiniteAutomaton = "This seems not to be JFLAP FinitAutomaton definition!";

class TAutomatonXML {
 public:
  explicit TAutomatonXML(TAutomaton& automaton) : a_(automaton) {}

  // Writes the indented document to file_name (atomically); the name "nil"
  // only builds it.  Returns false only when the file cannot be written.
  bool Save(const std::string& file_name, bool with_layout, std::string* err = nullptr);
  // The indented document exactly as Save writes it.
  std::string Text(bool with_layout) const;

  // Reads a file; a missing file returns false without a message.  On a
  // document that cannot be read the automaton is unchanged.
  bool Load(const std::string& file_name);
  // The same for a document held in memory.
  bool LoadFromText(const std::string& xml);

  // Snapshot stream: 4-byte little-endian length, then the unindented
  // document with layout.  SaveToSnapshot replaces the stream's content.
  void SaveToSnapshot(std::string& stream) const;
  // Restores the automaton exactly as it was snapshotted, including an
  // empty notepad, no simulation inputs and no initial character.
  bool LoadFromSnapshot(const std::string& stream);

  // JFLAP 4 finite automaton (.jff); a missing file returns false silently.
  bool ImportJFLAP(const std::string& file_name);
  bool ImportJFLAPText(const std::string& xml);

  // The text of the last message shown ("" when the last call said nothing).
  const std::string& LastError() const { return last_error_; }

 private:
  void Fail(const std::string& message);
  bool Read(const std::string& xml, bool check_schema);

  TAutomaton& a_;
  std::string last_error_;
};

// The colour as the file writes it: "$" and at least six upper-case
// hexadecimal digits.
std::string ColorToXml(TColor color);

}  // namespace ludrix
