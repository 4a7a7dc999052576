// The unattended export writes the format the output's extension names,
// so "out.png" receives a PNG file; JPEG, the export's historic format,
// stays the choice for extensions that name no picture format.
#include "unattended_export.h"

#include "automaton/automaton_file.h"
#include "automaton_export/automaton_export.h"

namespace kelvane {

ludrix::ImageFormat UnattendedFormat(const std::string& output) {
  ludrix::ImageFormat format = ludrix::ImageFormat::Jpeg;
  if (!ludrix::ImageFormatFromPath(output, &format)) format = ludrix::ImageFormat::Jpeg;
  return format;
}

bool RunUnattendedExport(const std::string& input, const std::string& output) {
  ludrix::SilentPrompter silent;
  ludrix::TAutomaton a(silent);
  std::string err;
  if (!ludrix::LoadAutomatonFile(input, a, &err)) return false;
  if (a.Automaton.States.size() < 2) return false;
  ludrix::TAutomatonExport exporter(a, silent);
  return exporter.ExportGraphPicture(UnattendedFormat(output), output, 1.0f, &err);
}

}  // namespace kelvane
