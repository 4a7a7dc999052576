// Kelvane's file entry points for the editor, the command line and the
// sibling programs.  A missing file is reported here (the reader itself
// stays silent about it, as the editor checks before opening).
#include "automaton/automaton_file.h"

#include <cctype>
#include <filesystem>

#include "automaton/automaton_xml.h"
#include "common/file_name.h"

namespace ludrix {

namespace {
bool HasJFLAPExtension(const std::string& path) { return FileExtension(path) == "jff"; }
}  // namespace

bool LoadAutomatonFile(const std::string& path, TAutomaton& a, std::string* err) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    if (err) *err = "Cannot open " + path + ": " + (std::filesystem::exists(path, ec) ? "not a file" : "no such file");
    return false;
  }
  TAutomatonXML xml(a);
  bool ok = HasJFLAPExtension(path) ? xml.ImportJFLAP(path) : xml.Load(path);
  if (!ok && err) *err = xml.LastError().empty() ? "Cannot read " + path : xml.LastError();
  return ok;
}

bool LoadAutomatonText(const std::string& text, TAutomaton& a, std::string* err) {
  TAutomatonXML xml(a);
  bool ok = xml.LoadFromText(text);
  if (!ok && err) *err = xml.LastError();
  return ok;
}

bool SaveAutomatonFile(const TAutomaton& a, const std::string& path, std::string* err, bool with_layout) {
  return TAutomatonXML(const_cast<TAutomaton&>(a)).Save(path, with_layout, err);
}

std::string AutomatonFileText(const TAutomaton& a, bool with_layout) {
  return TAutomatonXML(const_cast<TAutomaton&>(a)).Text(with_layout);
}

}  // namespace ludrix
