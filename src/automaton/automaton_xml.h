// TAutomatonXML: the automaton XML format (root AUTOMATON), which is the
// automaton editor's project file, the "Automaton XML" export, the exchange
// format between the programs and, unindented behind a length prefix, the
// undo snapshot.  It also imports JFLAP finite automata.  It is the only
// code that reads or writes this format: everything else builds a
// TAutomaton and lets the writer write it.
//
// A TAutomatonXML works on one automaton in place.  It says nothing to the
// user: a document that cannot be read makes the call return false with
// the whole message (it may contain "\r" line breaks) in *err, and the
// caller decides where it is shown.
#pragma once

#include <optional>
#include <string>

#include "automaton/automaton.h"

namespace ludrix {

inline constexpr const char* kMessageInvalidAutomatonFile = "This is not a valid automaton file!\r\rReason:\r";
inline constexpr const char* kMessageInvalidJFLAPFile = "This is not a valid JFLAP automaton file!\r\rReason:\r";
inline constexpr const char* kMessageNotJFLAPFiniteAutomaton = "This seems not to be JFLAP FinitAutomaton definition!";

// How the writer treats the records.
struct AutomatonWriteOptions {
  bool with_layout = true;
  // For automata another program builds for the editor: labels are written
  // in stored order as they are, and a STATELAYOUT or TRANSITIONLAYOUT that
  // would only repeat the default values is left out (a LAYOUT left empty
  // so goes too).  The reader gives a record without layout what the
  // model's operations give it, which for a loop or a pair of opposite
  // moves is an automatic curve, not the zero offsets left out.
  bool as_built = false;
};

class TAutomatonXML {
 public:
  explicit TAutomatonXML(TAutomaton& automaton) : a_(automaton) {}

  // Documents read by Load and LoadFromText are checked against this XML
  // schema when the file exists; no schema (the default) checks nothing.
  void SetSchema(std::string xsd_path) { schema_ = std::move(xsd_path); }

  // Writes the indented document to file_name (atomically).  Returns false
  // only when the file cannot be written.
  bool Save(const std::string& file_name, bool with_layout, std::string* err = nullptr);
  bool Save(const std::string& file_name, const AutomatonWriteOptions& options, std::string* err = nullptr);
  // The indented document exactly as Save writes it.
  std::string Text(bool with_layout) const;
  std::string Text(const AutomatonWriteOptions& options) const;

  // Reads a file; a missing file returns false with err left as it was.
  // On a document that cannot be read the automaton is unchanged.
  bool Load(const std::string& file_name, std::string* err);
  // The same for a document held in memory.
  bool LoadFromText(const std::string& xml, std::string* err);

  // Snapshot stream: 4-byte little-endian length, then the unindented
  // document with layout.  SaveToSnapshot replaces the stream's content.
  void SaveToSnapshot(std::string& stream) const;
  // Restores the automaton exactly as it was snapshotted, including an
  // empty notepad, no simulation inputs and no initial character.
  bool LoadFromSnapshot(const std::string& stream, std::string* err);

  // JFLAP 4 finite automaton (.jff); a missing file returns false with err
  // left as it was.
  bool ImportJFLAP(const std::string& file_name, std::string* err);
  bool ImportJFLAPText(const std::string& xml, std::string* err);

 private:
  bool Read(const std::string& xml, bool check_schema, std::string* err);

  TAutomaton& a_;
  std::string schema_;
};

// The two ways the document is written; TAutomatonXML uses the first and
// falls back to the second.  The direct writer appends the text itself and
// gives nothing when a string holds a control character or malformed
// UTF-8, which it leaves to libxml2.  The tree writer builds the document
// as a libxml2 tree and lets libxml2 indent and serialise it.  Both give
// the same bytes; indent=false is the snapshot's unindented form.
std::optional<std::string> AutomatonDirectText(const TAutomaton& a, const AutomatonWriteOptions& options, bool indent);
std::string AutomatonTreeText(const TAutomaton& a, const AutomatonWriteOptions& options, bool indent);

// The colour as the file writes it: "$" and at least six upper-case
// hexadecimal digits.
std::string ColorToXml(TColor color);

}  // namespace ludrix
