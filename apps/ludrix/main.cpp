// The ludrix program: hands its arguments and the standard streams to the
// command framework and exits with the code the command chose.
#include <iostream>

#include "command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int code = ludrix::cli::RunLudrix(args, std::cout, std::cerr);
  std::cout.flush();
  return code;
}
