// Kelvane's entry point.  With two or more arguments the program runs its
// one unattended job and ends without a window; it then needs no display,
// so the offscreen platform is chosen when none is there.
#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "command_line.h"
#include "automaton_view/graph_document.h"
#include "main_form.h"
#include "ui_services.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  kelvane::CommandLine line = kelvane::ParseCommandLine(args);
  if (line.EndsWithoutWindow()) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    if (line.RunsUnattendedExport()) ludrix::ui::RunUnattendedExport(line.input, line.output);
    return 0;
  }
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Morvane-K2");
  QApplication::setApplicationName("Kelvane");
  kelvane::UiServices services;
  kelvane::TMainForm form(services.Prompter(), services.Settings(), services.Dialogs(), line);
  services.SetParent(&form);
  form.show();
  return app.exec();
}
