// The "Type" page: the kind of the automaton with its explanation, "Set
// project type to ...", and the conversions between the finite kinds
// (to a DEA, to an NEA, "Minimize Automaton") and "Validate Automaton".
// Every conversion records an undo snapshot first and leaves the
// automaton as it was when it cannot be done.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "common/prompter.h"
#include "common/text_table.h"
#include "ui/text_targets.h"

class QLabel;
class QPushButton;
class QTextBrowser;

namespace ludrix {
class TAutomaton;
}  // namespace ludrix

namespace ludrix::ui {
class GraphDocument;
}  // namespace ludrix::ui

namespace kelvane {

class TTypePage : public QWidget {
  Q_OBJECT

 public:
  // navigation is the page's Back/Next row.
  TTypePage(ludrix::Prompter& prompter, const ludrix::TTextTable& texts, QWidget* navigation,
            QWidget* parent = nullptr);

  void SetDocument(ludrix::ui::GraphDocument* document) { document_ = document; }
  void RegisterTexts(ludrix::ui::TextTargets& t);
  // The kind, its explanation and the buttons it enables.
  void Refresh();
  void SetKindText(const QString& text);

  void SetProjectType(const std::string& kind);
  void ConvertToDEA();
  void ConvertToNEA();
  void MinimizeAutomaton();
  void ValidateAutomaton();
  bool ConvertToDEAEnabled() const;
  bool ConvertToNEAEnabled() const;
  bool MinimizeEnabled() const;

  // After a conversion changed the automaton (the window shows the graph).
  std::function<void()> on_converted;
  // After the kind changed.
  std::function<void()> on_kind_changed;

 private:
  ludrix::TAutomaton& Automaton() const;
  void SetConversionButtons();
  void ChooseKind();

  ludrix::Prompter& prompter_;
  const ludrix::TTextTable& texts_;
  ludrix::ui::GraphDocument* document_ = nullptr;
  QLabel* kind_panel_ = nullptr;
  QLabel* edit_type_ = nullptr;
  QTextBrowser* info_ = nullptr;
  QPushButton* set_type_button_ = nullptr;
  QPushButton* convert_dea_button_ = nullptr;
  QPushButton* convert_nea_button_ = nullptr;
  QPushButton* minimize_button_ = nullptr;
  QPushButton* validate_button_ = nullptr;
};

}  // namespace kelvane
