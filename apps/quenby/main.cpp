// Quenby's entry point.  "quenby PROJECT OUT" writes the project's C#
// LALR(1) compiler to OUT and ends without a window (no display needed);
// "quenby PROJECT" opens the project on the "Scanner" page.
#include <QApplication>
#include <iostream>
#include <optional>
#include <string>

#include "batch_generation.h"
#include "main_form.h"
#include "ui/qsettings_store.h"
#include "ui/ui_services.h"

int main(int argc, char** argv) {
  if (argc >= 3) return quenby::BatchGenerate(argv[1], argv[2], std::cerr);
  QApplication app(argc, argv);
  QApplication::setOrganizationName(ludrix::ui::QSettingsStore::kOrganisation);
  QApplication::setApplicationName("Quenby");
  std::optional<std::string> file;
  if (argc == 2) file = argv[1];
  ludrix::ui::UiServices services("Quenby");
  quenby::TMainForm form(services.Prompter(), services.Settings(), services.Dialogs(), services.Launcher(), file);
  services.SetParent(&form);
  form.show();
  return app.exec();
}
