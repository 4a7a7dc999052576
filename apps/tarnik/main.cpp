// Tarnik's entry point: one optional argument, the grammar file to open.
#include <QApplication>
#include <optional>
#include <string>

#include "main_form.h"
#include "ui/qsettings_store.h"
#include "ui/ui_services.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // These names are the ones QSettings uses by default to locate its stored values.
  QApplication::setOrganizationName(ludrix::ui::QSettingsStore::kOrganisation);
  QApplication::setApplicationName("Tarnik");
  std::optional<std::string> file;
  // Only exactly one argument is taken as the file; with more arguments, none is opened.
  if (argc == 2) file = argv[1];
  ludrix::ui::UiServices services("Tarnik");
  tarnik::TMainForm form(services.Prompter(), services.Settings(), services.Dialogs(), services.Launcher(), file);
  // The window becomes the services' parent only once it exists, after its constructor has already
  // used them.
  services.SetParent(&form);
  form.show();
  return app.exec();
}
