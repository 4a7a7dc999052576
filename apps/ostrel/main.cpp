// Ostrel's entry point: "ostrel [DIAGRAM.xml]" opens the diagram on the
// editor page; "ostrel auto DIAGRAM.xml" does the same without telling a
// failed load.
#include <QApplication>
#include <string>
#include <vector>

#include "main_form.h"
#include "ui/qsettings_store.h"
#include "ui/ui_services.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(ludrix::ui::QSettingsStore::kOrganisation);
  QApplication::setApplicationName("Ostrel");
  std::vector<std::string> arguments(argv + 1, argv + argc);
  ludrix::ui::UiServices services("Ostrel");
  ostrel_app::TMainForm form(services.Prompter(), services.Settings(), services.Dialogs(), services.Launcher(),
                             arguments);
  services.SetParent(&form);
  form.show();
  return app.exec();
}
