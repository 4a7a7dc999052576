// TLanguage: the interface texts of a program, read from its language file
// beside the program.  The file holds several languages, each a child
// element of the root whose children are entries <ANY id="N">value</ANY>.
// Applying a language hands every (identifier, value) pair of it, in file
// order, to the program's dispatcher, which knows the controls and messages
// behind each identifier; the library itself knows no widget.
//
// The chosen language is remembered as the value "Language" of the
// program's settings.  A language that the file does not have falls back to
// "GERMAN" (the first translation every file carried), and when that is
// missing too nothing changes.
//
// A file that does not parse is not shown to anyone here: the error comes
// back to the program, which puts it in a message box.
#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/settings_store.h"
#include "common/xml_parser.h"

namespace ludrix {

// The language file of each program ("Kelvane.lang", "Sorvel.lang" ...).
std::string LanguageFileName(const std::string& program);

class TLanguage {
 public:
  using Dispatcher = std::function<void(int id, const std::string& value)>;

  // The rules of a program with tips of the day on its start page: it
  // remembers the name of the language it applied (but "ENGLISH" when the
  // fallback was taken) and collects the tips, identifiers 300 to 320.
  struct Options {
    bool start_page_tips = false;
  };

  TLanguage(SettingsStore& settings, Dispatcher dispatcher);
  TLanguage(SettingsStore& settings, Dispatcher dispatcher, Options options);

  // Start-up: loads the file at path and applies the remembered language
  // (or "ENGLISH").  Returns true when a document was loaded.  A missing
  // file changes nothing and leaves err alone; for a file that does not
  // parse err receives "Language Error:\r" + reason + "\r" + source text.
  bool Initialise(const std::string& path, std::string* err = nullptr);
  // The same for a file already read into memory.
  bool InitialiseFromText(const std::string& xml, std::string* err = nullptr);

  // The entries of the "Change Language" menu: nothing when the menu stays
  // as built (no file, or a file that did not parse), otherwise one name
  // per language in file order (an empty list means: disable the menu).
  const std::optional<std::vector<std::string>>& MenuEntries() const { return menu_; }

  // Sets every text of the named language (exact, case-sensitive name).
  // False when neither that language nor the fallback exists.
  bool Apply(const std::string& name);

  // A click on a menu entry (or on a language button of the start page):
  // applies the language and remembers it.  A store that cannot be written
  // leaves the language applied but not remembered.
  void Choose(const std::string& name);

  // With start_page_tips: the language last applied, and the tips it
  // collected.
  const std::string& CurrentLanguage() const { return current_; }
  const std::vector<std::string>& Tips() const { return tips_; }
  // A random tip, empty when there is none.
  std::string RandomTip(std::mt19937& random) const;

  // The identifier and value of one entry element as the dispatcher gets
  // them: a missing or non-numeric "id" is 0; the value is the markup of
  // the first child node (text comes with &amp; &lt; &gt; written as such),
  // or empty.
  static int EntryId(xmlNodePtr entry);
  static std::string EntryValue(xmlNodePtr entry);

 private:
  bool Load(bool parsed, std::string* err);
  xmlNodePtr FindLanguage(const std::string& name) const;

  SettingsStore& settings_;
  Dispatcher dispatcher_;
  Options options_;
  TXMLParser xml_;
  bool loaded_ = false;
  std::optional<std::vector<std::string>> menu_;
  std::string current_;
  std::vector<std::string> tips_;
};

}  // namespace ludrix
