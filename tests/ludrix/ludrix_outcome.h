// Runs the command-line tool in-process and keeps what it said.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "command.h"

namespace ludrix::cli {

struct Outcome {
  int code;
  std::string out, err;
};

inline Outcome Ludrix(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = RunLudrix(args, out, err);
  return {code, out.str(), err.str()};
}

}  // namespace ludrix::cli
