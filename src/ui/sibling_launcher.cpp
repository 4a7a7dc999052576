// The search order (own folder first, then the "Path" setting) follows the
// suite's rule for hand-overs; the settings of another program are read
// through QSettings with that program's application name, the same store
// each program writes its own settings to.
#include "ui/sibling_launcher.h"

#include <unistd.h>

#include <QProcess>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cctype>

#include "common/work_folder.h"
#include "ui/qsettings_store.h"

namespace ludrix::ui {
namespace {

// Folds ASCII letters to lower case byte by byte. The cast through unsigned char keeps bytes above
// 127 valid input to tolower. A program named "Editor" is looked for as the file "editor".
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A path counts only when it is non-empty and the running process may execute it, so a missing
// file and a file without execute permission both fail.
bool Executable(const std::string& path) { return !path.empty() && access(path.c_str(), X_OK) == 0; }

}  // namespace

bool QtProgramLauncher::StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                                      const std::string& working_folder, std::string* err) {
  QStringList args;
  for (const std::string& argument : arguments) args << QString::fromStdString(argument);
  if (QProcess::startDetached(QString::fromStdString(program), args, QString::fromStdString(working_folder))) {
    return true;
  }
  if (err) *err = "Could not start " + program + ".";
  return false;
}

std::string FindSibling(const std::string& name, const std::string& own_folder) {
  std::string file = Lower(name);
  std::string beside = own_folder + file;
  if (Executable(beside)) return beside;
  // The receiver's settings are opened by passing its name, unchanged in case, as the application
  // name under the shared organisation.
  QSettings settings(QString::fromLatin1(QSettingsStore::kOrganisation), QString::fromStdString(name));
  QString folder = settings.value(QStringLiteral("Path")).toString();
  // Without a Path setting there is no second place to look.
  if (folder.isEmpty()) return {};
  std::string installed = folder.toStdString();
  // A folder stored with or without a trailing slash gives the same path: "/opt/x" and "/opt/x/"
  // both become "/opt/x/" + file.
  if (installed.back() != '/') installed += '/';
  installed += file;
  return Executable(installed) ? installed : std::string();
}

bool HandOver(ProgramLauncher& launcher, const std::string& name, const std::string& file, std::string* err) {
  return HandOver(launcher, name, file, ProgramFolder(), err);
}

bool HandOver(ProgramLauncher& launcher, const std::string& name, const std::string& file,
              const std::string& own_folder, std::string* err) {
  std::string program = FindSibling(name, own_folder);
  if (program.empty()) {
    if (err)
      *err = name + " is not installed beside this program, so it was not started. The file was written to " + file +
             ".";
    return false;
  }
  // The receiver gets the written file as its only argument and starts in the work folder, not in
  // its own program folder.
  return launcher.StartDetached(program, {file}, FindWorkFolder(), err);
}

}  // namespace ludrix::ui
