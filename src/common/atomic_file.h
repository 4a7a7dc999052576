// Whole-file reading and writing.  Writing goes to a temporary file beside
// the target, which is renamed over it only once every byte is on disk, so
// a failed save never leaves a half-written file behind.
#pragma once

#include <string>

namespace ludrix {

bool ReadWholeFile(const std::string& path, std::string* contents, std::string* err);
bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string* err);

}  // namespace ludrix
