// The services behind the windows' seams: message boxes and questions
// captioned with the program, settings under the organisation's key, and
// the language menu.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ui/language_menu.h"
#include "ui/message_box_prompter.h"
#include "ui/qsettings_store.h"
#include "ui/sibling_launcher.h"

using namespace ludrix;
using namespace ludrix::ui;

// Each private slot runs as one QtTest case. The settings and sibling cases first point native
// user-scope QSettings at a temporary folder, so they never read or write the real user's
// settings.
class PlatformTest : public QObject {
  Q_OBJECT

 private slots:
  void messageTextsBreakAtCarriageReturns();
  void questionsAreCaptionedWithTheProgram();
  void settingsLiveUnderTheOrganisation();
  void languageMenu();
  void siblingsAreFoundBesideUsThenByTheirPathSetting();
};

// A lone "\r" and the pair "\r\n" each become a single "\n", so "Error:\rreason\r\nline" gives
// three lines, not four. The two-byte "ä" must come back as one UTF-8 character.
void PlatformTest::messageTextsBreakAtCarriageReturns() {
  QCOMPARE(MessageBoxPrompter::DisplayText("Language Error:\rreason\r\nline"),
           QString("Language Error:\nreason\nline"));
  QCOMPARE(MessageBoxPrompter::DisplayText("\xc3\xa4"), QString::fromUtf8("\xc3\xa4"));
}

// Answers the next message box with the given button and records it.
static void AnswerNextBox(QMessageBox::StandardButton button, QString* title, QString* text) {
  // A zero timer fires only once the event loop runs, which happens inside the blocking box's own
  // exec, so the box under test is then the active modal widget. The pointers are copied into the
  // lambda and must still point at live strings when it fires.
  QTimer::singleShot(0, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // If no box is up, the answer is dropped and title and text keep their earlier values.
    if (!box) return;
    *title = box->windowTitle();
    *text = box->text();
    // The box must offer the chosen button, or button() yields null here.
    box->button(button)->click();
  });
}

void PlatformTest::questionsAreCaptionedWithTheProgram() {
  MessageBoxPrompter prompter("Kelvane");
  QString title, text;
  // Each call arms exactly one answer, and it has to be armed before the prompter call, because
  // that call blocks until the box closes.
  AnswerNextBox(QMessageBox::Yes, &title, &text);
  QVERIFY(prompter.AskYesNo("Delete state:\rq0"));
  QCOMPARE(title, QString("Kelvane"));
  QCOMPARE(text, QString("Delete state:\nq0"));
  AnswerNextBox(QMessageBox::No, &title, &text);
  QVERIFY(!prompter.AskYesNo("x"));
  AnswerNextBox(QMessageBox::Cancel, &title, &text);
  QCOMPARE(prompter.AskYesNoCancel("Save current Project?"), Answer::Cancel);
  AnswerNextBox(QMessageBox::No, &title, &text);
  QCOMPARE(prompter.AskYesNoCancel("Save current Project?"), Answer::No);
  AnswerNextBox(QMessageBox::Ok, &title, &text);
  // Only the text is checked here; the title still holds the value from an earlier box.
  prompter.Message("done");
  QCOMPARE(text, QString("done"));
}

void PlatformTest::settingsLiveUnderTheOrganisation() {
  QTemporaryDir dir;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
  {
    QSettingsStore store("Tarnik");
    QVERIFY(!store.Read("Language").has_value());
    QVERIFY(store.Write("Language", "GERMAN"));
    QVERIFY(store.Write("LastFile1", "/home/u/\xc3\xa4.txt"));
  }
  QSettingsStore again("Tarnik");
  QCOMPARE(QString::fromStdString(again.Read("Language").value_or("")), QString("GERMAN"));
  QCOMPARE(again.Read("LastFile1").value_or(""), std::string("/home/u/\xc3\xa4.txt"));
  // A plain QSettings under organisation "Morvane-K2" and application "Tarnik" reads the same
  // value, and its file lies inside the redirected folder.
  QSettings raw("Morvane-K2", "Tarnik");
  QCOMPARE(raw.value("Language").toString(), QString("GERMAN"));
  QVERIFY(raw.fileName().startsWith(dir.path() + "/Morvane-K2/"));
  QVERIFY(!QSettingsStore("Sorvel").Read("Language").has_value());
}

void PlatformTest::languageMenu() {
  MemorySettingsStore settings;
  std::vector<std::pair<int, std::string>> applied;
  // applied records every (id, text) pair the language pushes out, so the test can see what a
  // choice applies.
  TLanguage language(settings, [&](int id, const std::string& v) { applied.emplace_back(id, v); });
  QMenu menu("Change Language");
  menu.addAction("built in");

  // With no readable file, filling the menu still leaves one entry and keeps the menu enabled.
  language.Initialise("/nonexistent/Test.lang");
  FillLanguageMenu(&menu, language, {});
  QCOMPARE(menu.actions().size(), 1);
  QVERIFY(menu.isEnabled());

  // Each element under the root is one language, and the menu lists them in document order in
  // place of the earlier entry.
  QVERIFY(language.InitialiseFromText(
      "<L><ENGLISH><T id=\"1\">File</T></ENGLISH><GERMAN><T id=\"1\">Datei</T></GERMAN></L>"));
  std::vector<std::string> chosen;
  FillLanguageMenu(&menu, language, [&](const std::string& name) {
    chosen.push_back(name);
    language.Choose(name);
  });
  QCOMPARE(menu.actions().size(), 2);
  QCOMPARE(menu.actions()[0]->text(), QString("ENGLISH"));
  QCOMPARE(menu.actions()[1]->text(), QString("GERMAN"));
  applied.clear();
  // Triggering GERMAN passes its name to the callback. Choose then applies id 1 as "Datei" and
  // stores "GERMAN" under "Language".
  menu.actions()[1]->trigger();
  QCOMPARE(chosen, std::vector<std::string>{"GERMAN"});
  QCOMPARE(applied, (std::vector<std::pair<int, std::string>>{{1, "Datei"}}));
  QCOMPARE(QString::fromStdString(settings.values["Language"]), QString("GERMAN"));

  // An empty root parses but holds no languages, so the menu ends up empty and disabled.
  QVERIFY(language.InitialiseFromText("<L/>"));
  FillLanguageMenu(&menu, language, {});
  QVERIFY(menu.actions().isEmpty());
  QVERIFY(!menu.isEnabled());
}

namespace {
// Instead of starting anything, it records "program args @folder" and reports success.
struct RecordingLauncher : ProgramLauncher {
  std::vector<std::string> calls;
  bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& working_folder, std::string*) override {
    std::string call = program;
    for (const std::string& argument : arguments) call += " " + argument;
    calls.push_back(call + " @" + working_folder);
    return true;
  }
};

// Owner execute permission is what makes the file count as a program; QVERIFY ends this helper
// early if the open fails.
void WriteProgram(const QString& path) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\n");
  file.close();
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
}  // namespace

void PlatformTest::siblingsAreFoundBesideUsThenByTheirPathSetting() {
  QTemporaryDir settings_dir, own, installed;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_dir.path());
  // The trailing slash lets the expected path be own_folder plus "tarnik" with no separator added.
  std::string own_folder = own.path().toStdString() + "/";

  // Neither beside us nor installed: nothing.
  QCOMPARE(FindSibling("Tarnik", own_folder), std::string());
  // A "Path" setting naming a folder with the program; a trailing slash or
  // none makes no difference.
  WriteProgram(installed.path() + "/tarnik");
  QSettings("Morvane-K2", "Tarnik").setValue("Path", installed.path());
  QCOMPARE(FindSibling("Tarnik", own_folder), installed.path().toStdString() + "/tarnik");
  QSettings("Morvane-K2", "Tarnik").setValue("Path", installed.path() + "/");
  QCOMPARE(FindSibling("Tarnik", own_folder), installed.path().toStdString() + "/tarnik");
  // A file that is not executable does not count.
  QFile plain(own.path() + "/tarnik");
  QVERIFY(plain.open(QIODevice::WriteOnly));
  plain.close();
  QCOMPARE(FindSibling("Tarnik", own_folder), installed.path().toStdString() + "/tarnik");
  // The program beside us wins over the installed one.
  WriteProgram(own.path() + "/tarnik");
  QCOMPARE(FindSibling("Tarnik", own_folder), own_folder + "tarnik");
  // Another program's setting is not ours.
  QCOMPARE(FindSibling("Quenby", own_folder), std::string());

  // A hand-over to a program that is nowhere starts nothing and says so.
  RecordingLauncher launcher;
  std::string err;
  // With no program found, nothing is launched and false is returned; the error names both the
  // program and the file.
  QVERIFY(!HandOver(launcher, "Nosuchprogram", "/tmp/x y.xml", &err));
  QVERIFY(launcher.calls.empty());
  QVERIFY(QString::fromStdString(err).contains("Nosuchprogram"));
  QVERIFY(QString::fromStdString(err).contains("/tmp/x y.xml"));
}

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
