// The fixed text of a generated compiler with its variable parts cut out.
// Each target keeps the program it writes as one template, so the text a
// reader sees in the generator is the text the compiler will contain; the
// generator only computes the sections (token constants, global code, the
// scanner's token tests, actions and rules) and ExpandTemplate puts them in.
//
// A marker is a name between two "@".  A marker that is a line of its own
// stands for whole lines: the section replaces the marker and its line
// break, so an empty section leaves no empty line behind.  Any other marker
// is replaced inside its line.  Sections are inserted as they are and never
// scanned again, so user code holding "@" is safe.
#include <cctype>

#include "quenby/compiler_generation.h"

namespace ludrix::quenby {

std::string TextLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

std::string ExpandTemplate(const std::string& text, const std::map<std::string, std::string>& sections) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    size_t at = text.find('@', i);
    if (at == std::string::npos) break;
    size_t end = text.find('@', at + 1);
    if (end == std::string::npos) break;
    auto section = sections.find(text.substr(at + 1, end - at - 1));
    if (section == sections.end()) {
      out.append(text, i, at + 1 - i);
      i = at + 1;
      continue;
    }
    out.append(text, i, at - i);
    out += section->second;
    i = end + 1;
    bool line_start = at == 0 || text[at - 1] == '\n';
    if (line_start && i < text.size() && text[i] == '\n') ++i;
  }
  out.append(text, i, std::string::npos);
  return out;
}

}  // namespace ludrix::quenby
