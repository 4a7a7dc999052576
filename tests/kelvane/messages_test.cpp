// The editor's built-in messages are the English texts of its language
// file: choosing English changes no message the editor shows.
#include <QtTest>

#include <map>
#include <string>

#include "common/language.h"
#include "common/prompter.h"
#include "common/settings_store.h"
#include "kelvane_messages.h"

class MessagesTest : public QObject {
  Q_OBJECT

 private slots:
  void BuiltInMessagesAreTheEnglishTexts() {
    const std::string path = std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/" + ludrix::LanguageFileName("Kelvane");
    ludrix::MemorySettingsStore settings;
    std::map<int, std::string> english;
    ludrix::TLanguage lang(settings, [&](int id, const std::string& v) { english[id] = v; });
    std::string err;
    QVERIFY2(lang.Initialise(path, &err), err.c_str());
    english.clear();
    lang.Apply("ENGLISH");

    // Line breaks of the built-in messages are CRs; a file carries them as
    // line feeds (XML normalises CR), and the message box shows either.
    ludrix::TTextTable builtin = kelvane::KelvaneMessages();
    int compared = 0;
    for (int id = 180; id <= 247; ++id) {
      if (!builtin.Has(id)) continue;
      std::string text = builtin[id];
      for (char& c : text) c = c == '\r' ? '\n' : c;
      std::string escaped;
      for (char c : text) escaped += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
      QCOMPARE(english[id], escaped);
      ++compared;
    }
    QVERIFY(compared > 0);
    QCOMPARE(builtin[198], std::string("Save current Project?"));
    QCOMPARE(builtin[187].substr(0, 11), std::string("After 1`000"));
    for (int id = 130; id <= 136; ++id) {
      QVERIFY(builtin.Has(id));
      QCOMPARE(builtin[id], std::string());  // type information comes from the file only
    }
    QVERIFY(!builtin.Has(236));
  }
};

QTEST_GUILESS_MAIN(MessagesTest)
#include "messages_test.moc"
