// Path pieces by plain string rules (see file_name.h) rather than
// std::filesystem, whose extension() treats a leading dot as part of the
// name; the command line has always accepted "-o .svg" as an SVG picture.
#include "common/file_name.h"

#include <cctype>

namespace ludrix {
namespace {

// Position of the dot that starts the extension, or npos.
size_t ExtensionDot(const std::string& path) {
  size_t dot = path.rfind('.');
  if (dot == std::string::npos) return dot;
  size_t slash = path.rfind('/');
  return slash != std::string::npos && dot < slash ? std::string::npos : dot;
}

}  // namespace

std::string FileBaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FileFolder(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

std::string WithoutExtension(const std::string& path) {
  size_t dot = ExtensionDot(path);
  return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string FileExtension(const std::string& path) {
  size_t dot = ExtensionDot(path);
  if (dot == std::string::npos) return "";
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

std::string ProposedFileName(const std::string& project_file, const std::string& suffix, const std::string& untitled) {
  if (project_file.empty()) return untitled.empty() ? "" : untitled + suffix;
  return WithoutExtension(project_file) + suffix;
}

}  // namespace ludrix
