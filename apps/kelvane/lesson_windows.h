// The floating windows of a lesson: the Task window (the task description
// and the lesson's alphabets), the Password window of a protected lesson,
// the two result windows of a check, and the Create new Lesson window that
// sends a teacher to the lesson server's pages.  They are panels over the
// main window like the Notepad; the workbook decides when each is shown and
// what happens on its buttons (the callbacks), so they hold no lesson
// logic of their own.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "ui/dynamic_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTextBrowser;

namespace kelvane {

class LessonDescriptionView;

class TTaskWindow : public ludrix::ui::TDynamicWindow {
  Q_OBJECT

 public:
  explicit TTaskWindow(QWidget* parent = nullptr);

  void SetDescription(const QString& html);
  // The lesson's input symbols and its second alphabet under the label
  // chosen by kind; the second list is hidden for "DEA" and "NEA".
  void SetAlphabets(const std::string& kind, const std::vector<std::string>& inputs,
                    const std::vector<std::string>& second, const QString& second_label);
  // Hides the "Alphabet for this task" tab (chicken lessons) or shows it.
  void SetAlphabetTabShown(bool shown);
  // Shows the window on its first tab.
  void Open();

  QTabWidget* Tabs() const { return tabs_; }
  LessonDescriptionView* Description() const { return description_; }
  QListWidget* InputList() const { return inputs_; }
  QListWidget* SecondList() const { return second_; }
  QLabel* InputLabel() const { return input_label_; }
  QLabel* SecondLabel() const { return second_label_; }
  QWidget* AlphabetTab() const { return alphabet_tab_; }

 private:
  QTabWidget* tabs_ = nullptr;
  LessonDescriptionView* description_ = nullptr;
  QWidget* alphabet_tab_ = nullptr;
  QLabel* input_label_ = nullptr;
  QLabel* second_label_ = nullptr;
  QListWidget* inputs_ = nullptr;
  QListWidget* second_ = nullptr;
  bool alphabet_tab_shown_ = true;
};

class TPasswordWindow : public ludrix::ui::TDynamicWindow {
  Q_OBJECT

 public:
  explicit TPasswordWindow(QWidget* parent = nullptr);
  // Shows the window with an empty entry field holding the focus.
  void Open();
  // "OK" or Enter: the window hides, then on_ok gets the typed text.
  std::function<void(const std::string&)> on_ok;
  void Confirm();

  QLineEdit* Entry() const { return entry_; }
  QPushButton* OkButton() const { return ok_; }
  QLabel* Prompt() const { return prompt_; }

 private:
  QLabel* prompt_ = nullptr;
  QLineEdit* entry_ = nullptr;
  QPushButton* ok_ = nullptr;
};

// One of the two result windows: caption "Check", the verdict lines, the
// lesson and try lines, an optional picture (the solution, in the correct
// window) and its buttons.
class TResultWindow : public ludrix::ui::TDynamicWindow {
  Q_OBJECT

 public:
  explicit TResultWindow(bool correct, QWidget* parent = nullptr);

  void SetVerdict(const QString& text);
  void SetLessonLines(const QString& lesson, const QString& tries);
  void SetPicture(const QImage& picture);
  bool Correct() const { return correct_; }

  QLabel* Verdict() const { return verdict_; }
  QLabel* LessonLine() const { return lesson_; }
  QLabel* TryLine() const { return tries_; }
  QLabel* Picture() const { return picture_; }
  // "Andere Aufgabe wählen" (correct) or "Zurück zum Automaten" (wrong).
  QPushButton* BackButton() const { return back_; }
  QPushButton* SimulationButton() const { return simulation_; }

 private:
  bool correct_;
  QLabel* verdict_ = nullptr;
  QLabel* lesson_ = nullptr;
  QLabel* tries_ = nullptr;
  QScrollArea* picture_area_ = nullptr;
  QLabel* picture_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* simulation_ = nullptr;
};

class TeacherPagesView;

// The teacher pages live on the lesson server and show in an embedded
// browser (teacher_pages_view.h) with "Send form"; the window closes when
// the server has taken the form.  Where the embedded browser cannot start,
// the window names the address and opens it in the desktop browser.
class TCreateLessonWindow : public ludrix::ui::TDynamicWindow {
  Q_OBJECT

 public:
  explicit TCreateLessonWindow(QWidget* parent = nullptr);
  void ShowAddress(const QString& address);
  // The embedded pages, null while the desktop browser serves instead.
  TeacherPagesView* Pages() const { return pages_; }
  QString Address() const { return address_; }
  QLabel* AddressLabel() const { return address_label_; }
  QLabel* Note() const { return note_; }
  QPushButton* OpenButton() const { return open_; }
  // Opens the address (the desktop browser; tests replace it).
  std::function<void(const QString&)> open_address;

 private:
  void UseDesktopBrowser();

  QString address_;
  TeacherPagesView* pages_ = nullptr;
  bool desktop_browser_ = false;
  QLabel* note_ = nullptr;
  QLabel* address_label_ = nullptr;
  QPushButton* open_ = nullptr;
};

// The rule editor of a chicken lesson: a label is a rule, chosen as tree
// ("Tree", "no Tree" or nothing), grain ("Grain", "no Grain" or nothing)
// and action.  It opens on a label preselecting what the label says; "OK"
// hands the rule's label text to on_ok and closes.
class TRuleEditorWindow : public ludrix::ui::TDynamicWindow {
  Q_OBJECT

 public:
  explicit TRuleEditorWindow(QWidget* parent = nullptr);
  void Open(const std::string& label);
  void Confirm();
  std::function<void(const std::string&)> on_ok;

  QComboBox* TreeBox() const { return tree_; }
  QComboBox* GrainBox() const { return grain_; }
  QComboBox* ActionBox() const { return action_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  QComboBox* tree_ = nullptr;
  QComboBox* grain_ = nullptr;
  QComboBox* action_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace kelvane
