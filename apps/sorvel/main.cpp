// Sorvel's entry point: a first argument is a project opened at start.
#include <QApplication>
#include <string>

#include "main_form.h"
#include "ui/qsettings_store.h"
#include "ui/ui_services.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(ludrix::ui::QSettingsStore::kOrganisation);
  QApplication::setApplicationName("Sorvel");
  ludrix::ui::UiServices services("Sorvel");
  std::string file = argc > 1 ? argv[1] : "";
  sorvel::TMainForm form(services.Prompter(), services.Settings(), services.Dialogs(), services.Launcher(), file);
  services.SetParent(&form);
  form.show();
  return app.exec();
}
