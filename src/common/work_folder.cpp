// Environment expansion, the program's own folder (read from
// /proc/self/exe), the folders of the data and the helper programs, and the
// choice of the work folder.
#include "common/work_folder.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace ludrix {
namespace {

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// Creates the folder when missing; true when it exists afterwards.
bool Ensure(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return std::filesystem::is_directory(folder, ec);
}

// An installed program finds its folder relative to bin/ (the build passes
// the relative path, so a changed installation layout moves both sides);
// in the build tree nothing lies there and the program's own folder holds
// everything.
std::string InstalledOrOwn(const std::string& program_folder, const char* relative) {
  std::error_code ec;
  std::filesystem::path installed = std::filesystem::path(WithSlash(program_folder)) / relative;
  if (std::filesystem::is_directory(installed, ec)) return WithSlash(installed.lexically_normal().string());
  return WithSlash(program_folder);
}

}  // namespace

std::string ExpandEnvironment(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '$') {
      out += text[i++];
      continue;
    }
    size_t start = i + 1;
    bool braced = start < text.size() && text[start] == '{';
    size_t name_start = braced ? start + 1 : start;
    size_t end = name_start;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    if (end == name_start || (braced && (end >= text.size() || text[end] != '}'))) {
      out += text[i++];
      continue;
    }
    std::string name = text.substr(name_start, end - name_start);
    size_t after = braced ? end + 1 : end;
    if (const char* value = std::getenv(name.c_str())) {
      out += value;
    } else {
      out += text.substr(i, after - i);
    }
    i = after;
  }
  return Trim(out);
}

std::string ProgramFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return WithSlash(std::filesystem::current_path(ec).string());
  return WithSlash(exe.parent_path().string());
}

std::string DataFolder() {
  const char* data = std::getenv("LUDRIX_DATA_DIR");
  if (data && *data) return WithSlash(data);
  return DataFolder(ProgramFolder());
}

std::string HelperFolder() { return HelperFolder(ProgramFolder()); }

std::string DataFolder(const std::string& program_folder) {
  return InstalledOrOwn(program_folder, LUDRIX_DATA_FROM_BIN);
}

std::string HelperFolder(const std::string& program_folder) {
  return InstalledOrOwn(program_folder, LUDRIX_HELPERS_FROM_BIN);
}

std::string FindWorkFolder() { return FindWorkFolder(ProgramFolder()); }

std::string FindWorkFolder(const std::string& program_folder) {
  std::string data = ExpandEnvironment("$XDG_DATA_HOME");
  if (data.find("$XDG_DATA_HOME") != std::string::npos || data.empty()) {
    std::string home = ExpandEnvironment("$HOME");
    data = home.find("$HOME") == std::string::npos && !home.empty() ? home + "/.local/share" : "";
  }
  if (!data.empty() && Ensure(data + "/Ludrix")) return WithSlash(data + "/Ludrix");

  std::string temp = ExpandEnvironment("$TMPDIR");
  if (temp.find("$TMPDIR") != std::string::npos || temp.empty()) temp = "/tmp";
  if (Ensure(temp + "/Ludrix")) return WithSlash(temp + "/Ludrix");

  return WithSlash(program_folder) + "../Temp/";
}

}  // namespace ludrix
