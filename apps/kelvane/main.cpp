// Kelvane's entry point.  With two or more arguments the program runs its
// one unattended job and ends without a window; it then needs no display,
// so the offscreen platform is chosen when none is there.
#include <QApplication>
#include <string>
#include <vector>

#include "automaton_view/graph_document.h"
#include "command_line.h"
#include "main_form.h"
#include "raster/gui_application.h"
#include "ui/qsettings_store.h"
#include "ui/ui_services.h"
#include "unattended_export.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  kelvane::CommandLine line = kelvane::ParseCommandLine(args);
  if (line.EndsWithoutWindow()) {
    ludrix::ChooseOffscreenPlatformWithoutDisplay();
    QGuiApplication app(argc, argv);
    if (line.RunsUnattendedExport()) kelvane::RunUnattendedExport(line.input, line.output);
    return 0;
  }
  QApplication app(argc, argv);
  QApplication::setOrganizationName(ludrix::ui::QSettingsStore::kOrganisation);
  QApplication::setApplicationName("Kelvane");
  ludrix::ui::UiServices services("Kelvane");
  kelvane::TMainForm form(services.Prompter(), services.Settings(), services.Dialogs(), line);
  services.SetParent(&form);
  form.SetLauncher(services.Launcher());
  form.show();
  return app.exec();
}
