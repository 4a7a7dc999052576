#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <map>

namespace ludrix::ui {

std::string QtLocaleOf(const std::string& language) {
  static const std::map<std::string, std::string> codes = {{"GERMAN", "de"}, {"POLISH", "pl"}};
  auto it = codes.find(language);
  return it == codes.end() ? std::string() : it->second;
}

bool UseQtTranslations(const std::string& language) {
  // one translator for the whole application, replaced on every change
  static QTranslator* translator = nullptr;
  if (translator) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
  }
  const std::string code = QtLocaleOf(language);
  if (code.empty()) return true;
  auto* loaded = new QTranslator;
  // "qt_<code>" gathers the translations of every Qt module
  if (!loaded->load(QString::fromStdString("qt_" + code), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete loaded;
    return false;
  }
  QCoreApplication::installTranslator(loaded);
  translator = loaded;
  return true;
}

}  // namespace ludrix::ui
