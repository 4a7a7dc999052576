// The "Change Language" sub-menu of every program.
#include "ui/language_menu.h"

#include <QAction>

namespace ludrix::ui {

void FillLanguageMenu(QMenu* menu, const TLanguage& language, std::function<void(const std::string&)> choose) {
  const auto& entries = language.MenuEntries();
  // Without an entries object, the menu is left exactly as built.
  if (!entries) return;
  menu->clear();
  menu->setEnabled(!entries->empty());
  for (const std::string& name : *entries) {
    QString caption = QString::fromStdString(name);
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* action = menu->addAction(caption);
    // name and choose are copied into the handler, and using menu as the context ends the
    // connection together with the menu.
    QObject::connect(action, &QAction::triggered, menu, [choose, name] {
      if (choose) choose(name);
    });
  }
}

}  // namespace ludrix::ui
