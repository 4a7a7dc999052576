// What the workbook needs of the window it lives in: the services, its
// page slots and the frame's controls it switches, and the automaton the
// student builds.  The window implements it; the workbook sees nothing
// else of the window.
#pragma once

#include <QString>
#include <string>

#include "common/prompter.h"
#include "common/settings_store.h"
#include "common/text_table.h"
#include "kelvane_pages.h"
#include "ui/text_targets.h"

class QAction;
class QTabWidget;
class QToolBar;
class QWidget;

namespace ludrix {
struct ACondition;
class TAutomaton;
}  // namespace ludrix

namespace ludrix::ui {
class TNotepadWindow;
}  // namespace ludrix::ui

namespace kelvane {

class WorkbookHost {
 public:
  virtual ~WorkbookHost() = default;

  // Services.
  virtual ludrix::Prompter& Prompter() = 0;
  virtual ludrix::SettingsStore& Settings() = 0;
  virtual ludrix::TTextTable& Texts() = 0;
  virtual ludrix::ui::TextTargets& Targets() = 0;
  // The window, for its size and visibility and as the parent of windows.
  virtual QWidget* Window() = 0;

  // Pages and the frame's controls.
  virtual void AddPage(Page index, QWidget* page, const QString& caption) = 0;
  virtual QWidget* NavigationBar(bool with_next) = 0;
  virtual void PageCaptionText(int id, Page page) = 0;
  virtual void SetPageShown(int page, bool shown) = 0;
  virtual void ShowPage(Page page) = 0;
  virtual Page ActivePage() const = 0;
  virtual QTabWidget* Pages() = 0;
  virtual QToolBar* MainToolBar() = 0;
  virtual ludrix::ui::TNotepadWindow* Notepad() = 0;
  virtual void NewProject() = 0;
  virtual void SetFileCommandsEnabled(bool enabled) = 0;
  virtual bool WorkbookMode() const = 0;
  // The graph page's "Show Properties" switch.
  virtual QAction* ShowPropertiesAction() = 0;

  // The automaton.
  virtual ludrix::TAutomaton& Automaton() = 0;
  // An empty automaton in place of the current one.
  virtual void ClearAutomaton() = 0;
  // The automaton's content was replaced in place (the editor's selection
  // and the pages start over).
  virtual void AutomatonReplaced() = 0;
  virtual void RedrawGraph() = 0;
  // Validate with report (the validater's messages go to the user).
  virtual bool Validate() = 0;
  virtual const ludrix::ACondition* SelectedLabel() = 0;
  // The label editor's choice, as the alphabet picker would give it.
  virtual void ChooseLabel(const std::string& read) = 0;
  virtual bool LargeFonts() const = 0;
};

}  // namespace kelvane
