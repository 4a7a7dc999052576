// Hand-overs between the programs of the suite.  Programs exchange objects
// only through files: the sender writes the file, then starts the receiver
// with the file's path as its one argument and the work folder as working
// folder.  The receiver is looked for beside the sender's own program first
// (every program lands in the same bin folder), then in the folder that the
// receiver's settings value "Path" names.  Starting goes through an
// interface so tests can see what would have been started without starting
// anything.
#pragma once

#include <string>
#include <vector>

namespace ludrix::ui {

class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;
  // Starts program detached (it outlives the caller).  False with *err set
  // when it could not be started.
  virtual bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& working_folder, std::string* err) = 0;
};

class QtProgramLauncher : public ProgramLauncher {
 public:
  bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& working_folder, std::string* err) override;
};

// The program file of one of the suite's programs, by its name:
// own_folder + the lower-case name when that file exists and is executable,
// else the settings value "Path" of that program + "/" + the lower-case name
// when that exists; empty when neither does.  own_folder ends with "/".
std::string FindSibling(const std::string& name, const std::string& own_folder);

// Finds name beside the running program (or by its "Path" setting) and
// starts it with file as its one argument and the work folder as working
// folder.  When the program is not there, nothing is started, the file
// stays where it was written and *err says which program is missing.
bool HandOver(ProgramLauncher& launcher, const std::string& name, const std::string& file, std::string* err);
// The same, looking beside own_folder instead of the running program.
bool HandOver(ProgramLauncher& launcher, const std::string& name, const std::string& file,
              const std::string& own_folder, std::string* err);

}  // namespace ludrix::ui
