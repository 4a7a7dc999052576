// The hook every program calls when its window first shows: the suite's
// separate update program, when installed, checks for a newer version.
#pragma once

#include <string>

namespace ludrix {

// Starts the suite's update program "Ludrix_up_date", which lies in the
// folder above the program's folder, with the argument "auto", and does not
// wait for it.  Nothing happens, and nothing is said, when it is absent.
// Returns whether it was started.
bool StartUpdater(const std::string& program_folder);

}  // namespace ludrix
