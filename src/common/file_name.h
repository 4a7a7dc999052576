// Splitting a file path into folder, base name and extension, the one way
// every module does it.  Paths use "/"; an extension is what follows the
// last "." of the last path component (so "a.b/c" has none and ".svg" has
// "svg").
#pragma once

#include <string>

namespace ludrix {

// The part after the last "/", or the whole path.
std::string FileBaseName(const std::string& path);
// The part before the last "/" ("/" for a file in the root), "." without one.
std::string FileFolder(const std::string& path);
// The path without its extension and the dot before it.
std::string WithoutExtension(const std::string& path);
// The extension in lower case without the dot; "" when there is none.
std::string FileExtension(const std::string& path);

}  // namespace ludrix
