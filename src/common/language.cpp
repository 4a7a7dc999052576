// Loading and applying language files.  The document stays loaded for the
// life of the program, so a later choice from the menu applies a language
// without reading the file again.  Entries that a language lacks leave the
// text that was there before (built-in or from an earlier language): the
// dispatcher only ever receives the entries that exist.
#include "common/language.h"

#include <charconv>
#include <filesystem>

namespace ludrix {
namespace {

constexpr int kFirstTip = 300;
constexpr int kLastTip = 320;
constexpr const char* kSettingName = "Language";
constexpr const char* kDefaultLanguage = "ENGLISH";
constexpr const char* kFallbackLanguage = "GERMAN";

// The languages are the element children of the root.  Comments and stray
// text between them are not languages and get no menu entry.
std::vector<xmlNodePtr> Languages(xmlNodePtr root) {
  std::vector<xmlNodePtr> result;
  if (!root) return result;
  for (xmlNodePtr n = root->children; n; n = n->next) {
    if (n->type == XML_ELEMENT_NODE) result.push_back(n);
  }
  return result;
}

}  // namespace

std::string LanguageFileName(const std::string& program) { return program + ".lang"; }

TLanguage::TLanguage(SettingsStore& settings, Dispatcher dispatcher)
    : TLanguage(settings, std::move(dispatcher), Options{}) {}

TLanguage::TLanguage(SettingsStore& settings, Dispatcher dispatcher, Options options)
    : settings_(settings), dispatcher_(std::move(dispatcher)), options_(options) {}

bool TLanguage::Initialise(const std::string& path, std::string* err) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  return Load(xml_.Load(path), err);
}

bool TLanguage::InitialiseFromText(const std::string& xml, std::string* err) { return Load(xml_.LoadXML(xml), err); }

bool TLanguage::Load(bool parsed, std::string* err) {
  loaded_ = false;
  menu_.reset();
  if (!parsed) {
    const XmlError& e = xml_.ParseError();
    if (err) *err = "Language Error:\r" + e.reason + "\r" + e.source_text;
    return false;
  }
  loaded_ = true;
  std::vector<std::string> names;
  for (xmlNodePtr language : Languages(xml_.Root())) names.push_back(TXMLParser::Name(language));
  menu_ = std::move(names);

  std::string language = settings_.Read(kSettingName).value_or("");
  if (language.empty()) language = kDefaultLanguage;
  Apply(language);
  return true;
}

xmlNodePtr TLanguage::FindLanguage(const std::string& name) const {
  for (xmlNodePtr language : Languages(xml_.Root())) {
    if (TXMLParser::Name(language) == name) return language;
  }
  return nullptr;
}

bool TLanguage::Apply(const std::string& name) {
  if (options_.start_page_tips) {
    current_ = name;
    tips_.clear();
  }
  if (!loaded_) return false;
  xmlNodePtr language = FindLanguage(name);
  if (!language) {
    language = FindLanguage(kFallbackLanguage);
    if (options_.start_page_tips) current_ = kDefaultLanguage;
  }
  if (!language) return false;
  if (!options_.start_page_tips) current_ = TXMLParser::Name(language);
  for (xmlNodePtr entry = language->children; entry; entry = entry->next) {
    int id = EntryId(entry);
    std::string value = EntryValue(entry);
    if (options_.start_page_tips && id >= kFirstTip && id <= kLastTip) tips_.push_back(value);
    if (id != 0 && dispatcher_) dispatcher_(id, value);
  }
  return true;
}

void TLanguage::Choose(const std::string& name) {
  Apply(name);
  settings_.Write(kSettingName, name);
}

std::string TLanguage::RandomTip(std::mt19937& random) const {
  if (tips_.empty()) return "";
  std::uniform_int_distribution<size_t> pick(0, tips_.size() - 1);
  return tips_[pick(random)];
}

int TLanguage::EntryId(xmlNodePtr entry) {
  if (!entry || entry->type != XML_ELEMENT_NODE) return 0;
  std::optional<std::string> text = TXMLParser::Attribute(entry, "id");
  if (!text || text->empty()) return 0;
  const char* begin = text->data();
  const char* end = begin + text->size();
  if (*begin == '+') ++begin;
  int value = 0;
  auto [ptr, err] = std::from_chars(begin, end, value);
  if (err != std::errc() || ptr != end) return 0;
  return value;
}

std::string TLanguage::EntryValue(xmlNodePtr entry) {
  if (!entry || !entry->children) return "";
  return TXMLParser::NodeXml(entry->children);
}

}  // namespace ludrix
