// The file entry points over TAutomatonXML.  A missing file is reported
// here: the reader itself returns false without a message for it, since
// the editor checks before it opens a file.
#include "automaton/automaton_file.h"

#include <cctype>
#include <filesystem>

#include "automaton/automaton_xml.h"
#include "common/file_name.h"

namespace ludrix {

namespace {
bool HasJFLAPExtension(const std::string& path) { return FileExtension(path) == "jff"; }
}  // namespace

bool LoadAutomatonFile(const std::string& path, TAutomaton& a, std::string* err, const std::string& schema) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    if (err) *err = "Cannot open " + path + ": " + (std::filesystem::exists(path, ec) ? "not a file" : "no such file");
    return false;
  }
  TAutomatonXML xml(a);
  xml.SetSchema(schema);
  std::string reason;
  bool ok = HasJFLAPExtension(path) ? xml.ImportJFLAP(path, &reason) : xml.Load(path, &reason);
  if (!ok && err) *err = reason.empty() ? "Cannot read " + path : reason;
  return ok;
}

bool LoadAutomatonText(const std::string& text, TAutomaton& a, std::string* err, const std::string& schema) {
  TAutomatonXML xml(a);
  xml.SetSchema(schema);
  return xml.LoadFromText(text, err);
}

bool SaveAutomatonFile(const TAutomaton& a, const std::string& path, std::string* err, bool with_layout) {
  return TAutomatonXML(const_cast<TAutomaton&>(a)).Save(path, with_layout, err);
}

bool SaveAutomatonFile(const TAutomaton& a, const std::string& path, std::string* err,
                       const AutomatonWriteOptions& options) {
  return TAutomatonXML(const_cast<TAutomaton&>(a)).Save(path, options, err);
}

std::string AutomatonFileText(const TAutomaton& a, bool with_layout) {
  return TAutomatonXML(const_cast<TAutomaton&>(a)).Text(with_layout);
}

}  // namespace ludrix
