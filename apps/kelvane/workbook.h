// Kelvane's workbook: the "Automaton Workbook", "Lessons" and "Submit"
// pages, the lesson windows, and the lesson state of the main window
// (lesson automaton, tries, chicken lesson, title).  A student picks a
// lesson from the server's tree, builds the automaton on the graph page and
// checks it against the teacher's solution here; a chicken lesson runs the
// chicken world with the student's automaton instead.
//
// Every request to the lesson server is asynchronous: the pages show
// "Loading Data..." and ignore tree clicks and searches until the answer
// (or the timeout) arrives, while the window keeps repainting.  The
// student's automaton is only replaced once a lesson's solution has been
// read successfully, so a broken or missing answer never costs the work.
//
// The main window owns one workbook, made in its constructor over the
// window's WorkbookHost (through which the workbook adds its pages), and
// calls ApplyMode and PageChange from its own; everything else happens
// here.
#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <memory>
#include <string>

#include "automaton/automaton.h"
#include "lessons/lesson_client.h"
#include "lessons/lesson_detail.h"
#include "lessons/lesson_protocol.h"
#include "workbook_host.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace kelvane {

class ChickenView;
class LessonDescriptionView;
class QtLessonTransport;
class TCreateLessonWindow;
class TPasswordWindow;
class TResultWindow;
class TRuleEditorWindow;
class TTaskWindow;

// The lesson fit test: the automaton uses every input symbol of the lesson
// and no other, and is at least as deterministic as a finite lesson asks.
bool FitsLesson(const ludrix::TAutomaton& automaton, const ludrix::TAutomaton& lesson);

// The settings value that holds the lesson server's base address.
inline constexpr const char* kLessonServerSetting = "LessonServer";

class TWorkbook : public QObject {
  Q_OBJECT

 public:
  // Builds the pages into the form (at their fixed indices) and registers
  // their texts; call before the form's FinishSetup.
  explicit TWorkbook(WorkbookHost& form);
  ~TWorkbook() override;

  // The tabs of a mode: the workbook shows only its start page and
  // "Lessons" until a lesson is selected; the editor hides the workbook's
  // pages.
  void ApplyMode(bool workbook);
  // The workbook's part of the form's page change.  True when it switched
  // to another page itself (whose page change has then run already).
  bool PageChange();

  // After Open: with a lesson active, the opened automaton must fit it
  // (else it is replaced by an empty one).  True when the workbook chose
  // the page to show.
  bool DocumentOpened();

  // In a chicken lesson a label is edited as a rule: opens the rule editor
  // at the point (form coordinates) instead of the alphabet picker.  False
  // outside chicken lessons.
  bool ShowRuleEditor(QPoint at);

  // Commands.
  void StartNewLesson();
  void OpenTeacherPages(bool edit);
  void LoadList();
  void Search(const std::string& text);
  void ShowNode(QTreeWidgetItem* item);
  void ConfirmPassword(const std::string& typed);
  void SelectLesson();
  void CheckSolution();
  void ShowSolution(bool down);
  void ToggleTask();

  // State.
  int Tries() const { return tries_; }
  bool LessonActive() const { return tries_ > 0; }
  bool ChickenLesson() const { return chicken_lesson_; }
  const std::string& LessonTitle() const { return lesson_title_; }
  const ludrix::TAutomaton* LessonAutomaton() const { return lesson_automaton_.get(); }
  bool Loading() const;
  const ludrix::AMySQLQuery& ListRows() const { return list_rows_; }
  std::string ServerAddress() const;
  void SetServerAddress(const std::string& address);

  // Widgets, for the tests.
  QtLessonTransport& Transport() const { return *transport_; }
  ludrix::LessonClient& Client() const { return *client_; }
  QWidget* WorkbookPage() const { return workbook_page_; }
  QWidget* LessonsPage() const { return lessons_page_; }
  QWidget* SubmitPage() const { return submit_page_; }
  QPushButton* StartButton() const { return start_button_; }
  QPushButton* CreateButton() const { return create_button_; }
  QPushButton* ModifyButton() const { return modify_button_; }
  QLineEdit* ServerEdit() const { return server_edit_; }
  QTreeWidget* LessonTree() const { return tree_; }
  QLineEdit* SearchEdit() const { return search_edit_; }
  QPushButton* SearchButton() const { return search_button_; }
  QLabel* LoadingPanel() const { return loading_; }
  QLabel* AuthorLabel() const { return author_; }
  QLabel* DateLabel() const { return date_; }
  QLabel* TitleLabel() const { return title_; }
  LessonDescriptionView* DescriptionView() const { return description_; }
  QPushButton* SelectButton() const { return select_button_; }
  QPushButton* CheckButton() const { return check_button_; }
  QPushButton* ShowSolutionButton() const { return show_solution_button_; }
  QWidget* SubmitNext() const { return submit_next_; }
  QLabel* SolutionPicture() const { return solution_picture_; }
  ChickenView* Chicken() const { return chicken_view_; }
  TTaskWindow* TaskWindow() const { return task_window_; }
  TPasswordWindow* PasswordWindow() const { return password_window_; }
  TResultWindow* CorrectWindow() const { return correct_window_; }
  TResultWindow* WrongWindow() const { return wrong_window_; }
  TCreateLessonWindow* CreateLessonWindow() const { return create_window_; }
  TRuleEditorWindow* RuleEditor() const { return rule_editor_; }
  QAction* TaskAction() const { return task_action_; }

 protected:
  // Keeps the result windows centred over the result area as it resizes.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWorkbookPage();
  void BuildLessonsPage();
  void BuildSubmitPage();
  void BuildWindows();
  void RegisterTexts();
  void SetLoading(bool loading);
  void ListArrived(const ludrix::LessonAnswer& answer);
  void RebuildTree();
  void ClearShownLesson();
  void RequestDetail(int id, const std::string& password, bool protected_lesson);
  void DetailArrived(int id, bool protected_lesson, const ludrix::LessonAnswer& answer);
  void ShowResult(TResultWindow* window);
  void CenterResultWindows();
  void StartWorld();
  void SetSolutionPicture(ludrix::TAutomaton* solution);
  void CheckOnServer(ludrix::TAutomaton& student);
  void CheckArrived(const ludrix::LessonAnswer& answer);
  std::string Text(int id) const;
  std::string Language() const;

  WorkbookHost& form_;
  std::unique_ptr<QtLessonTransport> transport_;
  std::unique_ptr<ludrix::LessonClient> client_;

  // The lesson list as last received, and the lesson being viewed.
  ludrix::AMySQLQuery list_rows_;
  QTreeWidgetItem* shown_item_ = nullptr;
  int viewed_id_ = -1;
  bool viewed_protected_ = false;
  bool have_detail_ = false;
  ludrix::LessonDetail viewed_;
  std::string viewed_password_;

  // The selected lesson.
  std::unique_ptr<ludrix::TAutomaton> lesson_automaton_;
  ludrix::LessonDetail selected_;
  // The selected lesson's number and view password (protected lessons):
  // the server's check of an answer needs them, or the detail's token.
  int selected_id_ = -1;
  std::string selected_password_;
  // The lesson came without its solution: the server checks the answers.
  bool check_on_server_ = false;
  std::string lesson_title_;
  std::string chicken_program_;
  bool chicken_lesson_ = false;
  int tries_ = 0;
  QImage solution_image_;
  bool selecting_ = false;
  bool world_toggle_ = false;

  QWidget* workbook_page_ = nullptr;
  QWidget* lessons_page_ = nullptr;
  QWidget* submit_page_ = nullptr;
  QLabel* workbook_heading_ = nullptr;
  QPushButton* start_button_ = nullptr;
  QLabel* start_note_ = nullptr;
  QPushButton* create_button_ = nullptr;
  QLabel* create_note_ = nullptr;
  QPushButton* modify_button_ = nullptr;
  QLabel* modify_note_ = nullptr;
  QLabel* server_label_ = nullptr;
  QLineEdit* server_edit_ = nullptr;
  QLabel* tree_title_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QLineEdit* search_edit_ = nullptr;
  QPushButton* search_button_ = nullptr;
  QLabel* loading_ = nullptr;
  QLabel* author_caption_ = nullptr;
  QLabel* author_ = nullptr;
  QLabel* date_caption_ = nullptr;
  QLabel* date_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* description_caption_ = nullptr;
  LessonDescriptionView* description_ = nullptr;
  QPushButton* select_button_ = nullptr;
  QLabel* check_caption_ = nullptr;
  QPushButton* check_button_ = nullptr;
  QPushButton* show_solution_button_ = nullptr;
  QWidget* submit_next_ = nullptr;
  QScrollArea* result_area_ = nullptr;
  QLabel* solution_picture_ = nullptr;
  ChickenView* chicken_view_ = nullptr;
  TTaskWindow* task_window_ = nullptr;
  TPasswordWindow* password_window_ = nullptr;
  TResultWindow* correct_window_ = nullptr;
  TResultWindow* wrong_window_ = nullptr;
  TCreateLessonWindow* create_window_ = nullptr;
  TRuleEditorWindow* rule_editor_ = nullptr;
  QAction* task_action_ = nullptr;
};

}  // namespace kelvane
