// Every text the Kelvane window uses exists in English, German and Polish,
// and choosing a language reaches the pages (tabs, tool bars, panels and
// the texts read when a page is filled).
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <map>
#include <set>

#include "alphabet_page.h"
#include "common/language.h"
#include "simulation_page.h"
#include "transition_table_page.h"
#include "ui/introduction_wizard.h"
#include "window_fixture.h"

namespace kelvane {
namespace {

std::map<int, std::string> Texts(const std::string& language) {
  const std::string path = std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/" + ludrix::LanguageFileName("Kelvane");
  ludrix::MemorySettingsStore settings;
  std::map<int, std::string> texts;
  ludrix::TLanguage lang(settings, [&](int id, const std::string& v) { texts[id] = v; });
  std::string err;
  if (!lang.Initialise(path, &err)) qWarning("%s", err.c_str());
  texts.clear();
  lang.Apply(language);
  return texts;
}

class TextsTest : public QObject {
  Q_OBJECT

 private slots:
  void EveryUsedTextExistsInEveryLanguage() {
    Window w;
    const std::vector<int> used = w.form->TextIds();
    QVERIFY(used.size() > 150);
    const auto english = Texts("ENGLISH");
    for (const char* language : {"ENGLISH", "GERMAN", "POLISH"}) {
      const auto texts = Texts(language);
      for (int id : used) {
        auto it = texts.find(id);
        QVERIFY2(it != texts.end() && !it->second.empty(), qPrintable(QString("%1 lacks %2").arg(language).arg(id)));
      }
      // and no language has a text the others lack
      for (const auto& [id, text] : english)
        QVERIFY2(texts.count(id), qPrintable(QString("%1: %2").arg(language).arg(id)));
      QCOMPARE(texts.size(), english.size());
    }
  }

  // The wizard, started from the start page, walks the pages in thirteen
  // steps and stops at both ends.
  void IntroductionWizardSteps() {
    Window w;
    ludrix::ui::IntroductionWizard* wizard = w.form->Wizard();
    auto* start_button = w.form->findChild<QPushButton*>("StartWizard");
    QVERIFY(start_button);
    start_button->click();
    QVERIFY(wizard->isVisible());
    QCOMPARE(wizard->Step(), 0);
    QVERIFY(wizard->StepText().startsWith("Welcome to Kelvane!"));
    wizard->PreviousStep();
    QCOMPARE(wizard->Step(), 0);
    wizard->NextStep();
    wizard->NextStep();
    QCOMPARE(w.form->ActivePage(), TMainForm::kAlphabetPage);
    for (int k = 0; k < 20; ++k) wizard->NextStep();
    QCOMPARE(wizard->Step(), 12);
    QCOMPARE(w.form->ActivePage(), TMainForm::kEditorPage);
    QVERIFY(wizard->StepText().startsWith("You have finished this little tutorial."));
    w.form->ChooseLanguage("POLISH");
    QVERIFY(wizard->StepText().startsWith(QString::fromUtf8("To już koniec")));
  }

  void ChoosingALanguageReachesThePages() {
    Window w;
    QVERIFY(w.form->LanguageMenu()->actions().size() >= 3);
    // the start page's Polish button
    QToolButton* polish = nullptr;
    for (auto* b : w.form->Start()->findChildren<QToolButton*>())
      if (b->text() == "Polski") polish = b;
    QVERIFY(polish);
    QTest::mouseClick(polish, Qt::LeftButton);
    auto* tabs = w.form->findChild<QTabWidget*>();
    QVERIFY(tabs);
    bool found = false;
    for (int i = 0; i < tabs->count(); ++i) found |= tabs->tabText(i) == QString::fromUtf8("Symulacja");
    QVERIFY(found);
    w.form->SetProjectType("DKA");
    w.form->ShowPage(TMainForm::kAlphabetPage);
    QCOMPARE(w.form->AlphabetPage()->SecondTitle(), QString::fromUtf8("  Symbole alfabetu stosu:"));
    w.form->ShowPage(TMainForm::kSimulationPage);
    QCOMPARE(w.form->SimulationPage()->StartButton()->text(), QString::fromUtf8("Rozpocznij symulację"));
    // German: the graph tool bar, the panels and the Type page
    w.form->ChooseLanguage("GERMAN");
    QStringList labels;
    for (auto* l : w.form->findChildren<QLabel*>()) labels << l->text();
    for (const char* text : {" Bearbeiten: ", " Zoom: ", "<b>Eigenschaften</b>", "Typ bearbeiten:"})
      QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
    QCOMPARE(w.form->findChild<QLabel*>("StartSubtitle")->text().left(9), QString::fromUtf8("Automaten"));
  }
};

}  // namespace
}  // namespace kelvane

QTEST_MAIN(kelvane::TextsTest)
#include "texts_test.moc"
