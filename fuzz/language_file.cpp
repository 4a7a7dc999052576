// Feeds arbitrary bytes to the language-file reader as if they were a
// program's language file, applies every language it lists, and chooses
// one, the way the Help menu does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/language.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  ludrix::MemorySettingsStore settings;
  size_t total = 0;
  ludrix::TLanguage language(settings, [&](int id, const std::string& value) { total += value.size() + id; },
                             {.start_page_tips = true});
  if (!language.InitialiseFromText(text)) return 0;
  if (language.MenuEntries()) {
    for (const std::string& name : *language.MenuEntries()) language.Apply(name);
    if (!language.MenuEntries()->empty()) language.Choose(language.MenuEntries()->front());
  }
  std::mt19937 random(1);
  language.RandomTip(random);
  return 0;
}
