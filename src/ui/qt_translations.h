// Qt's own texts (the standard buttons Yes, No and Cancel, the file
// dialogs, the context menus of text fields) in the program's language.
// The language files name a language by its element ("GERMAN"); Qt's
// translations come from Debian's qt6-translations-l10n by locale code.
#pragma once

#include <string>

namespace ludrix::ui {

// The locale code of a language file's language ("de" for "GERMAN");
// empty for English and for languages Qt has no translation of.
std::string QtLocaleOf(const std::string& language);

// Installs Qt's translation for language in place of the previous one;
// English (or a language without a translation) removes it.  False when
// the translation should exist but could not be loaded.
bool UseQtTranslations(const std::string& language);

}  // namespace ludrix::ui
