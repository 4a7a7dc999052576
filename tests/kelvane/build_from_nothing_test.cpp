// Building an automaton from nothing as a user does: New, the kind, the
// Alphabet page, the Transition Table page's outline (states, transitions,
// labels, initial and final states), Save, and Open again.  Also the
// outline's rules: label symbol choice, renaming, collapsing, deletion.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>

#include "alphabet_page.h"
#include "automaton/automaton_simulation.h"
#include "automaton_view/property_panel.h"
#include "state_tree_view.h"
#include "transition_table_page.h"
#include "ui/message_box_prompter.h"
#include "window_fixture.h"

namespace kelvane {
namespace {

void Settle() { QTest::qWait(5); }

TStateTreeView* Outline(Window& w) { return w.form->TablePage()->Tree(); }

int RowOfState(Window& w, const std::string& name) { return Outline(w)->RowOf(w.A().FindState(name)); }

// The list or text box of a row, not those of the rows inside it.
template <typename T>
T* Field(Window& w, int row, const char* name) {
  QFrame* box = Outline(w)->Rows().at(row).box;
  return box->findChild<T*>(name, Qt::FindDirectChildrenOnly);
}

void Choose(Window& w, int row, const char* field, const QString& value) {
  QComboBox* box = Field<QComboBox>(w, row, field);
  QVERIFY2(box, field);
  int index = box->findText(value);
  QVERIFY2(index >= 0, qPrintable(value));
  box->setCurrentIndex(index);
  emit box->textActivated(value);
  Settle();
}

void Type(Window& w, int row, const char* field, const QString& value) {
  QLineEdit* edit = Field<QLineEdit>(w, row, field);
  QVERIFY2(edit, field);
  edit->setText(value);
  emit edit->editingFinished();
  Settle();
}

void TypeSymbols(Window& w, bool second, const std::vector<std::string>& symbols) {
  TAlphabetPage* page = w.form->AlphabetPage();
  for (const std::string& s : symbols) {
    QTest::mouseClick(page->findChild<QPushButton*>(second ? "Second0" : "Input0"), Qt::LeftButton);
    QListWidget* list = second ? page->SecondList() : page->InputList();
    page->EditItem(second, list->count() - 1, s);
  }
}

void Click(QPushButton* b) {
  QVERIFY(b->isEnabled());
  QTest::mouseClick(b, Qt::LeftButton);
  Settle();
}

// Adds a transition from source (selecting its row first), retargets it and
// gives it labels; each label is set up by the callback on its row.
void AddTransition(Window& w, const std::string& source, const std::string& target,
                   const std::vector<std::function<void(int)>>& labels) {
  TTransitionTablePage* page = w.form->TablePage();
  Outline(w)->SelectRow(RowOfState(w, source));
  Click(page->AddTransitionButton());
  int row = Outline(w)->SelectedRow();
  QCOMPARE(int(Outline(w)->Rows().at(row).kind), int(TStateTreeView::kTransitionRow));
  ludrix::ATransition* t = Outline(w)->Rows().at(row).transition;
  if (t->Target != target) Choose(w, row, "Target", QString::fromStdString(target));
  QCOMPARE(t->Target, target);
  for (const auto& setup : labels) {
    Outline(w)->SelectRow(Outline(w)->RowOf(t));
    Click(page->AddLabelButton());
    setup(Outline(w)->SelectedRow());
  }
}

void StartFromNothing(Window& w, const std::string& kind) {
  w.form->NewProject();
  w.form->SetProjectType(kind);
  w.form->ShowPage(TMainForm::kAlphabetPage);
  Settle();
}

void AddStates(Window& w, int n) {
  w.form->ShowPage(TMainForm::kTablePage);
  Settle();
  for (int k = 0; k < n; ++k) Click(w.form->TablePage()->AddStateButton());
}

void MakeFinal(Window& w, const std::string& state) { Choose(w, RowOfState(w, state), "FinalState", "YES"); }

// Save, open again, and the same automaton comes back.
void SaveAndReopen(Window& w) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("built.xml").toStdString();
  const std::string before = Text(w.A());
  w.dialogs.save_answers = {path};
  QVERIFY(w.form->SaveProjectAs());
  w.form->NewProject();
  QVERIFY(w.A().Automaton.States.empty());
  QVERIFY(w.form->OpenProject(path));
  QCOMPARE(Text(w.A()), before);
}

bool Accepts(ludrix::TAutomaton& a, const std::string& word) {
  ludrix::TAutomatonSimulation sim(a);
  return sim.Run(word, false) && sim.Accepted();
}

class BuildFromNothingTest : public QObject {
  Q_OBJECT

 private slots:
  void DeterministicFiniteAutomaton() {
    Window w;
    StartFromNothing(w, "DEA");
    TypeSymbols(w, false, {"a", "b"});
    QCOMPARE(w.A().Automaton.Alphabet.size(), size_t(2));
    AddStates(w, 3);
    QCOMPARE(w.A().Automaton.States.size(), size_t(3));
    QCOMPARE(w.A().Automaton.InitialState, std::string("q_0"));
    // the first label of a transition reads the first free symbol
    auto read = [&w](const char* symbol) { return [&w, symbol](int row) { Choose(w, row, "Read", symbol); }; };
    AddTransition(w, "q_0", "q_1", {read("a")});
    AddTransition(w, "q_1", "q_2", {read("b")});
    AddTransition(w, "q_2", "q_2", {read("a"), read("b")});
    MakeFinal(w, "q_2");
    // a third label on a DEA transition that reads every symbol: refused
    const int loop = Outline(w)->RowOf(w.A().FindTransition(w.A().FindState("q_2"), "q_2"));
    Outline(w)->SelectRow(loop);
    w.prompter.messages.clear();
    Click(w.form->TablePage()->AddLabelButton());
    QCOMPARE(w.prompter.messages, std::vector<std::string>{"No alphabet item for a new label!"});
    // the initial-state list moves the initial state
    w.form->TablePage()->ChooseInitialState("q_1");
    QCOMPARE(w.form->TablePage()->InitialStateLine(), QString("initial state: q_1  "));
    w.form->TablePage()->ChooseInitialState("q_0");
    for (const auto& [word, accepted] : std::vector<std::pair<std::string, bool>>{
             {"ab", true}, {"abab", true}, {"a", false}, {"ba", false}, {"", false}})
      QVERIFY2(Accepts(w.A(), word) == accepted, word.c_str());
    // the read-only table shows the targets by state and symbol
    QTableWidget* table = w.form->TablePage()->Table();
    QCOMPARE(table->columnCount(), 3);                   // a, b, EPSILON
    QCOMPARE(table->item(0, 0)->text(), QString("q1"));  // names without their markup
    QCOMPARE(table->item(2, 1)->text(), QString("q2"));
    SaveAndReopen(w);
  }

  void PushdownAutomatonWithStackAlphabet() {
    Window w;
    StartFromNothing(w, "DKA");
    TypeSymbols(w, false, {"a", "b"});
    TypeSymbols(w, true, {"Z", "A"});
    // the first stack symbol typed became the initial character
    QCOMPARE(w.A().Automaton.InitialChar, std::string("Z"));
    QVERIFY(w.form->AlphabetPage()->InitialCharButton()->isVisible());
    QCOMPARE(w.form->AlphabetPage()->SecondTitle(), QString("  Stack Alphabet Items:"));
    AddStates(w, 2);
    QVERIFY(w.form->TablePage()->InitialCharList()->isVisible());
    auto label = [&w](const char* read, const char* top, const char* push) {
      return [&w, read, top, push](int row) {
        Choose(w, row, "Read", read);
        Choose(w, row, "TopOfStack", top);
        Type(w, row, "Push", push);
      };
    };
    // a^n b^n, n >= 1: push A per a, pop one per b, accept on Z
    AddTransition(w, "q_0", "q_0", {label("a", "Z", "AZ"), label("a", "A", "AA")});
    AddTransition(w, "q_0", "q_1", {label("b", "A", "EPSILON")});
    AddTransition(w, "q_1", "q_1", {label("b", "A", "EPSILON")});
    w.form->TablePage()->Tree()->AddState();  // q_2, the accepting state
    Settle();
    AddTransition(w, "q_1", "q_2", {label("EPSILON", "Z", "Z")});
    MakeFinal(w, "q_2");
    for (const auto& [word, accepted] : std::vector<std::pair<std::string, bool>>{
             {"ab", true}, {"aabb", true}, {"aab", false}, {"abb", false}, {"ba", false}})
      QVERIFY2(Accepts(w.A(), word) == accepted, word.c_str());
    SaveAndReopen(w);
  }

  void TuringMachine() {
    Window w;
    StartFromNothing(w, "TM");
    // the tape alphabet starts with "$", the blank and initial character
    QCOMPARE(w.A().Automaton.InitialChar, std::string("$"));
    TypeSymbols(w, false, {"a"});
    QCOMPARE(w.form->AlphabetPage()->SecondList()->count(), 2);  // $ and a
    AddStates(w, 2);
    auto label = [&w](const char* read, const char* write, const char* direction) {
      return [&w, read, write, direction](int row) {
        Choose(w, row, "Read", read);
        Choose(w, row, "Write", write);
        Choose(w, row, "Direction", direction);
      };
    };
    // runs right over the a's and halts on the blank: accepts a*
    AddTransition(w, "q_0", "q_0", {label("a", "a", "RIGHT")});
    AddTransition(w, "q_0", "q_1", {label("$", "$", "NONE")});
    MakeFinal(w, "q_1");
    QVERIFY(Accepts(w.A(), "aaa"));
    QVERIFY(Accepts(w.A(), ""));
    SaveAndReopen(w);
  }

  void AlphabetRules() {
    Window w;
    StartFromNothing(w, "NEA");
    TAlphabetPage* page = w.form->AlphabetPage();
    QVERIFY(!page->SecondPanel()->isVisible());
    // "X ... Y" from a to e; a range backwards appends nothing
    std::deque<std::string> answers = {"a", "e", "z", "b"};
    page->ask_text = [&answers](const std::string&, const std::string&) -> std::optional<std::string> {
      std::string a = answers.front();
      answers.pop_front();
      return a;
    };
    page->AppendRange(false);
    QCOMPARE(page->InputList()->count(), 5);
    page->AppendRange(false);
    QCOMPARE(page->InputList()->count(), 5);
    // typing an existing symbol over another gives it a leading "_"
    const int undo = w.A().UndoCount();
    page->EditItem(false, 1, "a");
    QCOMPARE(page->InputList()->item(1)->text(), QString("_a"));
    QVERIFY(w.A().FindInputSymbol("_a"));
    QCOMPARE(w.A().UndoCount(), undo + 1);  // one step per change
    // "EPSILON" is refused with its message
    w.prompter.messages.clear();
    TypeSymbols(w, false, {"EPSILON"});
    QCOMPARE(w.prompter.messages, std::vector<std::string>{"The value \"EPSILON\" is not allowed here!"});
    QVERIFY(!w.A().FindInputSymbol("EPSILON"));
    // deleting the symbol a label reads deletes that label
    AddStates(w, 1);
    AddTransition(w, "q_0", "q_0", {[](int) {}});
    QCOMPARE(w.A().Automaton.States[0]->Transitions[0]->Conditions[0]->Read, std::string("_a"));
    w.form->ShowPage(TMainForm::kAlphabetPage);
    Settle();
    page->InputList()->clearSelection();
    page->InputList()->item(0)->setSelected(true);
    QCOMPARE(page->InputList()->item(0)->text(), QString("_a"));
    Click(page->findChild<QPushButton*>("Input1"));
    QVERIFY(w.A().Automaton.States[0]->Transitions[0]->Conditions.empty());
    // one undo brings symbol and label back
    w.form->UndoClick();
    QVERIFY(w.A().FindInputSymbol("_a"));
    QCOMPARE(w.A().Automaton.States[0]->Transitions[0]->Conditions.size(), size_t(1));
  }

  // Selecting states one after another refills the property panels; the
  // window (and what it asks of a desktop) keeps its size.
  void WindowKeepsItsSize() {
    Window w;
    QVERIFY(w.form->OpenProject(std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/examples/anbn.xml"));
    w.form->ShowPage(TMainForm::kGraphPage);
    Settle();
    const QSize size = w.form->size();
    const int minimum = w.form->minimumSizeHint().height();
    for (int round = 0; round < 4; ++round)
      for (const auto& s : w.A().Automaton.States) {
        ludrix::TPoint c = w.form->Editor().Centre(*s);
        kelvane::Click(w.View(), QPoint(c.x, c.y));
        Settle();
        QCOMPARE(w.form->size(), size);
        QCOMPARE(w.form->minimumSizeHint().height(), minimum);
      }
    QVERIFY(w.form->StatePanel()->isVisible());
  }

  // "Save current Project?" answers Yes on Enter; other questions keep No.
  void SaveQuestionDefaultsToYes() {
    ludrix::ui::MessageBoxPrompter boxes("Kelvane");
    auto press_enter = [] {
      QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QTest::keyClick(box, Qt::Key_Return);
      });
    };
    press_enter();
    QVERIFY(boxes.AskYesNoDefaultYes("Save current Project?"));
    press_enter();
    QCOMPARE(boxes.AskYesNoCancelDefaultYes("Save current Project?"), ludrix::Answer::Yes);
    press_enter();
    QVERIFY(!boxes.AskYesNo("All current data will be lost. Are you sure?"));
    // the window asks the save question with Yes as default, on Open and on close
    struct Prompter : ludrix::RecordingPrompter {
      std::vector<std::string> default_yes;
      bool AskYesNoDefaultYes(const std::string& q) override {
        default_yes.push_back(q);
        return AskYesNo(q);
      }
      ludrix::Answer AskYesNoCancelDefaultYes(const std::string& q) override {
        default_yes.push_back(q);
        return AskYesNoCancel(q);
      }
    } prompter;
    ludrix::MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    TMainForm form(prompter, settings, dialogs);
    form.SetProjectType("NEA");
    dialogs.open_answers = {std::nullopt};
    QVERIFY(!form.OpenProject());
    // the open dialog offers both formats under one entry first
    QVERIFY(dialogs.filters.back().rfind("Automata|*.xml *.jff|", 0) == 0);
    QVERIFY(ludrix::ui::QtFilterText(dialogs.filters.back()).rfind("Automata (*.xml *.jff);;", 0) == 0);
    prompter.answers = {ludrix::Answer::Cancel};
    QVERIFY(!form.close());
    QCOMPARE(prompter.default_yes, (std::vector<std::string>{"Save current Project?", "Save current Project?"}));
  }

  void OutlineRules() {
    Window w;
    StartFromNothing(w, "NEA");
    TypeSymbols(w, false, {"a"});
    AddStates(w, 2);
    // an NEA transition whose symbols are used gets EPSILON once
    AddTransition(w, "q_0", "q_1", {[](int) {}, [](int) {}});
    auto* t = w.A().FindTransition(w.A().FindState("q_0"), "q_1");
    QCOMPARE(t->Conditions.size(), size_t(2));
    QVERIFY(w.A().FindCondition(t, "EPSILON"));
    // a state with transitions to every state gets a second loop
    AddTransition(w, "q_0", "q_0", {});
    Outline(w)->SelectRow(RowOfState(w, "q_0"));
    Click(w.form->TablePage()->AddTransitionButton());
    int loops = 0;
    for (const auto& x : w.A().FindState("q_0")->Transitions) loops += x->Target == "q_0";
    QCOMPARE(loops, 2);
    // renaming a state to an existing name prefixes "_", and the lists follow
    Type(w, RowOfState(w, "q_1"), "StateName", "q_0");
    QVERIFY(w.A().FindState("_q_0"));
    QVERIFY(w.form->TablePage()->InitialStateList()->findText("_q_0") >= 0);
    // collapsing keeps the row and hides its children
    const int row = RowOfState(w, "q_0");
    Outline(w)->SetCollapsed(row, true);
    Settle();
    QVERIFY(Outline(w)->Collapsed(w.A().FindState("q_0")));
    // "X" of a label row asks with the label's read text; No keeps it
    const int label_row = Outline(w)->RowOf(t->Conditions[0].get());
    w.prompter.answers = {ludrix::Answer::No};
    Outline(w)->SelectRow(label_row);
    QVERIFY(!Outline(w)->DeleteSelected());
    QCOMPARE(w.prompter.questions.back(), "Delete label: " + t->Conditions[0]->Read + " ?");
    w.prompter.answers = {ludrix::Answer::Yes};
    Outline(w)->SelectRow(RowOfState(w, "_q_0"));
    QVERIFY(Outline(w)->DeleteSelected());
    QVERIFY(!w.A().FindState("_q_0"));
  }
};

}  // namespace
}  // namespace kelvane

QTEST_MAIN(kelvane::BuildFromNothingTest)
#include "build_from_nothing_test.moc"
