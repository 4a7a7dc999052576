// The "Language" window: the language table sorted by label, the current
// language of the element's field marked; "Select this Language" (or a
// double click) hands the chosen entry to the window's owner.  "New" and
// "Edit" open the panel that creates an entry or changes the selected one.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "common/text_table.h"
#include "ostrel/tdiagram.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace ludrix::ui {
class TextTargets;
}

namespace ostrel_app {

class LanguageWindow : public QDialog {
  Q_OBJECT

 public:
  LanguageWindow(ludrix::ostrel::TDiagram& diagram, QWidget* parent = nullptr);
  void RegisterTexts(ludrix::ui::TextTargets& t);

  // Shows the table with current marked.
  void Open(ludrix::ostrel::LanguageIndex current);
  // The entry of the name selected in the list, or -1.
  ludrix::ostrel::LanguageIndex SelectedLanguage() const;
  void SelectName(const std::string& name);
  // "Select this Language".
  void Choose();
  // The panel: "New" empty (extension ".txt"), "Edit" filled from the
  // selected entry; Create applies it.
  void StartNew();
  void StartEdit();
  void SetPanel(const QString& name, const QString& label, const QString& extension);
  void Create();

  std::function<void(ludrix::ostrel::LanguageIndex)> chosen;
  // The window was hidden (chosen, cancelled or closed).
  std::function<void()> hidden;

  QTreeWidget* List() const { return list_; }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void Fill(ludrix::ostrel::LanguageIndex mark);

  ludrix::ostrel::TDiagram& d_;
  QTreeWidget* list_ = nullptr;
  QWidget* panel_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* label_ = nullptr;
  QLineEdit* extension_ = nullptr;
  bool editing_ = false;
  ludrix::ostrel::LanguageIndex edited_ = -1;
  QPushButton* select_ = nullptr;
  QPushButton* new_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* create_ = nullptr;
  QPushButton* panel_cancel_ = nullptr;
};

}  // namespace ostrel_app
