// Puts the languages of a TLanguage into the Help menu's "Change Language"
// sub-menu.  Without a usable language file the sub-menu stays as built;
// a file without languages leaves it empty and disabled.  Each entry is
// captioned with the language name as it stands (an "&" is shown, not taken
// as an accelerator) and hands that name to the program's choose handler,
// which applies it through TLanguage::Choose and refreshes what depends on
// the language.
#pragma once

#include <QMenu>
#include <functional>
#include <string>

#include "common/language.h"

namespace ludrix::ui {

void FillLanguageMenu(QMenu* menu, const TLanguage& language, std::function<void(const std::string&)> choose);

}  // namespace ludrix::ui
