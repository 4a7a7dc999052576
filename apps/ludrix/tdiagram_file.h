// Opening a T-diagram file for a command: read (checked against Ostrel.xsd
// beside the program) and docked.
#pragma once

#include <string>

#include "ostrel/tdiagram.h"

namespace ludrix::cli {

bool OpenDiagram(ostrel::TDiagram& d, const std::string& file, std::string* err);

}  // namespace ludrix::cli
