// The window's side of the workbook: the WorkbookHost the workbook works
// the window through.  The host is a nested class of the window, so it
// reaches the frame's page slots and controls the workbook needs, and
// nothing reaches the workbook but the interface.
#include <QTabWidget>
#include <QToolBar>

#include "automaton_view/graph_document.h"
#include "main_form.h"
#include "workbook.h"

namespace kelvane {

// Turns each WorkbookHost call into a direct call on the form. As a nested class it may read the
// form's private members. It keeps only a reference, so it must not outlive the form that made it.
class TMainForm::Host : public WorkbookHost {
 public:
  explicit Host(TMainForm& form) : form_(form) {}

  ludrix::Prompter& Prompter() override { return form_.prompter_; }
  ludrix::SettingsStore& Settings() override { return form_.settings_; }
  ludrix::TTextTable& Texts() override { return form_.texts_; }
  ludrix::ui::TextTargets& Targets() override { return form_.Targets(); }
  QWidget* Window() override { return &form_; }

  void AddPage(Page index, QWidget* page, const QString& caption) override { form_.AddPage(index, page, caption); }
  QWidget* NavigationBar(bool with_next) override { return form_.NavigationBar(with_next); }
  void PageCaptionText(int id, Page page) override { form_.PageCaptionText(id, page); }
  void SetPageShown(int page, bool shown) override { form_.SetPageShown(page, shown); }
  void ShowPage(Page page) override { form_.ShowPage(page); }
  Page ActivePage() const override { return form_.ActivePage(); }
  QTabWidget* Pages() override { return form_.Pages(); }
  QToolBar* MainToolBar() override { return form_.MainToolBar(); }
  ludrix::ui::TNotepadWindow* Notepad() override { return form_.Notepad(); }
  void NewProject() override { form_.NewProject(); }
  void SetFileCommandsEnabled(bool enabled) override { form_.SetFileCommandsEnabled(enabled); }
  bool WorkbookMode() const override { return form_.WorkbookMode(); }
  // This reaches through graph_page_, so the graph page must already be built when the workbook
  // asks for the action.
  QAction* ShowPropertiesAction() override { return form_.graph_page_->ShowPropertiesAction(); }

  ludrix::TAutomaton& Automaton() override { return form_.Automaton(); }
  void ClearAutomaton() override { form_.document_.Clear(); }
  // The editor holds a pointer to the automaton, so it has to be pointed at the new one after a
  // replacement. Otherwise it would keep showing the old one.
  void AutomatonReplaced() override { form_.editor_->SetAutomaton(&form_.Automaton()); }
  void RedrawGraph() override { form_.RedrawGraph(); }
  bool Validate() override { return form_.document_.Graph().Validate(true); }
  const ludrix::ACondition* SelectedLabel() override { return form_.editor_->View().FirstSelectedCondition(); }
  void ChooseLabel(const std::string& read) override { form_.editor_->ChoosePickerEntry(read); }
  bool LargeFonts() const override { return form_.document_.LargeFonts(); }

 private:
  TMainForm& form_;
};

// The host refers to *this, so its owner must drop it before the form is destroyed.
std::unique_ptr<WorkbookHost> TMainForm::MakeWorkbookHost() { return std::make_unique<Host>(*this); }

}  // namespace kelvane
