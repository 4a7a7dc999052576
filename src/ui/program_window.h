// ProgramWindow: the frame every program of the suite fills with its own
// pages.  It holds what the programs share around their pages:
//
// - the pages in their fixed order, with Next and Back and the rule of
//   hidden pages: a page index that has no page, or whose tab is hidden,
//   is skipped, so modes and later pages change what is offered without
//   renumbering anything;
// - the File menu (New, Open, Save, Save as, the five recent files, Exit),
//   the Help menu (Online Help, Online FAQ, Change Language, About) and the
//   main tool bar (New, Open, Save, Undo, Redo, Notepad);
// - the project life cycle with the question before unsaved work is lost,
//   and the window title "<caption base> [<project file>]";
// - the program's language file, applied through one table from text
//   identifier to the widget property it sets (TextTargets), the start
//   page with its tips of the day, the About box and the updater;
// - the Notepad window, whose notes every project carries.
//
// - the document (common/document.h): New, Open, Save, the modified flag
//   and Undo/Redo go to it, and the undo buttons follow its changes;
// - the runners: background work with its progress window and Cancel,
//   and a child process whose lines stream into the window; closing the
//   window while either runs asks first and then stops them;
// - docked panels that belong to a page and show only with it, the
//   introduction wizard from a table of steps, the image-export window
//   and the one-line text question.
//
// The program derives from the frame, builds its pages in its constructor
// (AddPage, NavigationBar, MakeStartPage, AddDock, AddIntroductionWizard),
// hands over its document (SetDocument), enters its own texts into
// Targets(), and then calls FinishSetup().  A program made with
// ProgramInfo::Standard gets the frame's controls' texts from the shared
// table of identifiers (frame_texts.h).  Programs that keep their document
// themselves override the document hooks instead of setting a document.
//
// Messages, questions, file dialogs and settings come in through injected
// interfaces, so tests drive a window exactly as a user would and answer
// its questions themselves.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/child_process.h"
#include "common/document.h"
#include "common/prompter.h"
#include "common/recent_files.h"
#include "common/settings_store.h"
#include "common/text_table.h"
#include "ui/file_dialogs.h"
#include "ui/frame_texts.h"
#include "ui/introduction_wizard.h"
#include "ui/start_page.h"
#include "ui/text_targets.h"

class QAction;
class QDockWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolBar;

namespace ludrix {
class TLanguage;
}  // namespace ludrix

namespace ludrix::ui {

class AboutBox;
class BackgroundJob;
class ImageExportWindow;
class ProcessJob;
class TextQuestion;
class TNotepadWindow;

// What tells one program's frame from another's.
struct ProgramInfo {
  // The program's name: the window title in its plain mode, the language
  // file ("<name>.lang") and the caption of the message boxes.
  QString name;
  QString credits;  // the About box
  int page_count = 1;
  std::string open_filter;  // "Caption|*.ext|..." as FileDialogs takes it
  std::string save_filter;
  // Built-in addresses of the FAQ and the web site; empty (the default):
  // the manual that comes with the suite.  The settings "HelpAddress",
  // "FaqAddress" and "WebSiteAddress" override them for a school that runs
  // its own pages.
  std::string faq_address;
  std::string web_site_address;
  // Message identifiers in the program's text table: the question before
  // Open and on close, and the one before New.
  int save_question = 0;
  int loss_question = 0;
  int refresh_milliseconds = 200;
  bool starts_updater = true;
  // The language file's entries 300 to 320 are tips of the day.
  bool collects_tips = false;
  // When set, the frame enters its own controls into the text table with
  // these identifiers (and its messages' built-in texts).
  std::optional<FrameTextIds> frame_texts;

  // What a new program starts from: the suite's help addresses, the
  // credits "<name> v <version>", the description and the suite line, the
  // shared text identifiers with their save and loss questions, tips.
  static ProgramInfo Standard(const QString& name, const QString& version, const QString& description, int page_count);
};

// What "Online Help" (F1), "Online FAQ" and the web-site button open.
enum class HelpTopic { Manual, Faq, WebSite };

class ProgramWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The services outlive the window; texts is the program's message table
  // with its built-in texts, which the language file then replaces.
  ProgramWindow(ProgramInfo info, ludrix::Prompter& prompter, ludrix::SettingsStore& settings, FileDialogs& dialogs,
                ludrix::TTextTable texts, QWidget* parent = nullptr);
  ~ProgramWindow() override;

  // Project life cycle.
  void NewProject();
  // With no path the open dialog asks.  False when nothing was opened.
  bool OpenProject(std::optional<std::string> path = std::nullopt);
  bool SaveProject();
  bool SaveProjectAs();
  // Opens the caption of the File menu's recent entry index (0 to 4).
  void OpenRecentFile(int index);
  // The document changed, or the notes did, since New, Open or Save.
  bool Modified() const;
  const std::string& ProjectFile() const { return project_file_; }
  const ludrix::RecentFiles& Recent() const { return recent_; }

  // Pages by their index in the fixed order.
  void ShowPage(int page);
  int ActivePageIndex() const;
  bool PageShown(int page) const;
  void NextPage();
  void BackPage();
  // Runs on every page switch and after the commands that change what the
  // pages show.
  virtual void PageChange() {}

  // The tool bar's Undo and Redo; by default the document's history.
  virtual void UndoClick();
  virtual void RedoClick();
  virtual bool UndoEnabled() const;
  virtual bool RedoEnabled() const;

  // A language button or the "Change Language" menu: applies and remembers.
  void ChooseLanguage(const std::string& name);
  const ludrix::TTextTable& Texts() const { return texts_; }

  TNotepadWindow* Notepad() const { return notepad_; }
  QAction* NotepadButton() const { return notepad_tool_; }
  void ToggleNotepad();
  StartPage* Start() const { return start_page_; }
  IntroductionWizard* Wizard() const { return wizard_; }
  // Opens the wizard at its first step; a program may ask first.
  virtual void StartWizard();
  AboutBox* About() const { return about_box_; }
  QMenu* FileMenu() const { return file_menu_; }
  QMenu* HelpMenu() const { return help_menu_; }
  QMenu* LanguageMenu() const { return language_menu_; }
  QToolBar* MainToolBar() const { return tool_bar_; }
  // The address a help command opens: its setting when one is set, else
  // the built-in address, else the program's page of the manual in the
  // data folder (the suite's first page for a program without one).
  QUrl HelpAddress(HelpTopic topic) const;
  // Opens it in the desktop's browser; a manual page that is missing is
  // reported instead.
  void OpenHelp(HelpTopic topic);

  // --- the document
  // The program's document (it outlives the window); null = the program
  // keeps its own and overrides the document hooks.
  void SetDocument(ludrix::Document* document);
  ludrix::Document* CurrentDocument() const { return document_; }

  // --- work off the window's thread
  BackgroundJob* Background() const { return background_; }
  ProcessJob* Process() const { return process_; }
  // Tests replace the child processes here; null = real processes.
  void SetProcessRunner(ludrix::ProcessRunner* runner);
  bool WorkRunning() const;

  // --- shared windows
  ImageExportWindow* ExportWindow();
  // The one-line question (the input dialog unless replaced).
  TextQuestion& Question() { return *question_; }
  void SetTextQuestion(TextQuestion* question);
  // The proposed name of an export: the project file without extension +
  // suffix, or untitled + suffix before the first save.
  std::string ProposedFileName(const std::string& suffix, const std::string& untitled = "") const;

 protected:
  // --- building (from the program's constructor)
  // Puts page at its index; the tabs keep the index order whatever the
  // order of the calls.  caption is the tab's built-in text.
  void AddPage(int index, QWidget* page, const QString& caption);
  QWidget* PageWidget(int index) const;
  QTabWidget* Pages() const { return pages_; }
  // Shows or hides a built page's tab.
  void SetPageShown(int page, bool shown);
  // A row with "<<<" (Back) and, when with_next, ">>>" (Next).
  QWidget* NavigationBar(bool with_next);
  // The start page, wired to New, Open, the help addresses, the tips and
  // the language buttons; the program places it with AddPage.
  StartPage* MakeStartPage(const StartPage::Contents& contents);
  // The introduction wizard: its entry in the Help menu after Online Help,
  // the start page's wizard button, and each step showing its page.
  void AddIntroductionWizard(std::vector<WizardStep> steps);
  // A panel docked at area that shows while page is the active page (or
  // always, for page -1).  caption is the dock's built-in title.
  QDockWidget* AddDock(int page, QWidget* panel, const QString& caption,
                       Qt::DockWidgetArea area = Qt::LeftDockWidgetArea);
  // The identifier's text goes to the tab caption of page.
  void PageCaptionText(int id, int page);
  // Every Back (or Next) button of the pages, present and future.
  void BackButtonsText(int id);
  void NextButtonsText(int id);
  TextTargets& Targets() { return targets_; }
  // Loads the language file beside the program (LUDRIX_DATA_DIR overrides
  // the folder), fills "Change Language", applies the remembered language
  // and shows a tip; then reads the recent files, sets the title and starts
  // the refresh timer.  Called from the program's constructor once every
  // text target exists, before the program applies its start-up mode.
  void FinishSetup();

  // --- the frame's controls, for the program's texts and modes
  QAction* NewAction() const { return new_action_; }
  QAction* OpenAction() const { return open_action_; }
  QAction* SaveAction() const { return save_action_; }
  QAction* SaveAsAction() const { return save_as_action_; }
  QAction* ExitAction() const { return exit_action_; }
  QAction* NewTool() const { return new_tool_; }
  QAction* OpenTool() const { return open_tool_; }
  QAction* SaveTool() const { return save_tool_; }
  QAction* UndoAction() const { return undo_action_; }
  QAction* RedoAction() const { return redo_action_; }
  // A program without undo hides both buttons and the separator after them.
  void SetUndoButtonsVisible(bool visible);
  // Open, Save and Save as in menu and tool bar.
  void SetFileCommandsEnabled(bool enabled);
  void SetCaptionBase(const QString& base);
  QString CaptionBase() const { return caption_base_; }
  void RefreshUndoButtons();
  void ShowRandomTip();

  // --- the document hooks; by default they go to the document set with
  // SetDocument.
  virtual bool DocumentModified() const;
  // New: an empty document, and the page to work on shown.
  virtual void NewDocument();
  // Open: reads path into a fresh document and takes it only when the read
  // succeeded, so a damaged file leaves the project as it was; *notes gets
  // the project's notes.  On failure *err is shown unless it is empty.
  virtual bool LoadDocument(const std::string& path, std::string* notes, std::string* err);
  // After a successful Open, once file name, title and notes are set.
  virtual void DocumentOpened() {}
  // Save: writes the document with notes to path.  A document that keeps a
  // history clears it only when the file was written: a failed save must
  // still be asked about on close.
  virtual bool SaveDocument(const std::string& path, const std::string& notes, std::string* err);
  // After every change of the document set with SetDocument.
  virtual void DocumentChanged() {}

  // When the window is first shown, after the About box, the updater and
  // the recent files.
  virtual void OnFirstShow() {}
  // Every refresh interval: undo buttons and the Notepad's buttons.
  virtual void RefreshTick();

  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  ludrix::Prompter& prompter_;
  ludrix::SettingsStore& settings_;
  FileDialogs& dialogs_;
  ludrix::TTextTable texts_;

 private:
  void BuildMenus();
  void SetProgramIcon();
  void BuildToolBar();
  void EnterFrameTexts(const FrameTextIds& ids);
  void ShowPageDocks();
  bool AskToStopWork();
  void DispatchText(int id, const std::string& value);
  void SetCaption();
  void UpdateRecent(const std::optional<std::string>& path);

  ProgramInfo info_;
  TextTargets targets_;
  std::unique_ptr<ludrix::TLanguage> language_;
  std::mt19937 random_;

  QString caption_base_;
  QString caption_suffix_;
  std::string project_file_;
  std::string open_file_;
  ludrix::RecentFiles recent_;
  bool first_show_done_ = false;

  QTabWidget* pages_ = nullptr;
  std::vector<QWidget*> page_widgets_;  // by page index; nullptr = page not built
  QMenu* file_menu_ = nullptr;
  QMenu* help_menu_ = nullptr;
  QMenu* language_menu_ = nullptr;
  QAction* new_action_ = nullptr;
  QAction* open_action_ = nullptr;
  QAction* save_action_ = nullptr;
  QAction* save_as_action_ = nullptr;
  QAction* exit_action_ = nullptr;
  std::vector<QAction*> recent_actions_;
  QToolBar* tool_bar_ = nullptr;
  QAction* new_tool_ = nullptr;
  QAction* open_tool_ = nullptr;
  QAction* save_tool_ = nullptr;
  QAction* undo_action_ = nullptr;
  QAction* redo_action_ = nullptr;
  QAction* undo_separator_ = nullptr;
  QAction* notepad_tool_ = nullptr;
  TNotepadWindow* notepad_ = nullptr;
  AboutBox* about_box_ = nullptr;
  QTimer* refresh_timer_ = nullptr;
  std::vector<QPushButton*> back_buttons_;
  std::vector<QPushButton*> next_buttons_;
  StartPage* start_page_ = nullptr;
  int tip_index_ = 0;
  QAction* online_help_action_ = nullptr;
  QAction* online_faq_action_ = nullptr;
  QAction* about_action_ = nullptr;
  QAction* wizard_action_ = nullptr;
  IntroductionWizard* wizard_ = nullptr;
  ludrix::Document* document_ = nullptr;
  int document_listener_ = 0;
  BackgroundJob* background_ = nullptr;
  ProcessJob* process_ = nullptr;
  ImageExportWindow* export_window_ = nullptr;
  std::unique_ptr<TextQuestion> own_question_;
  TextQuestion* question_ = nullptr;
  struct PageDock {
    int page;
    QDockWidget* dock;
  };
  std::vector<PageDock> docks_;
};

}  // namespace ludrix::ui
