// The "RegExp" page: the expression with the hint that says why it does
// not read, its normal form, the comparison with a second expression,
// "Show NEA" with the progress panel of a run, the help panel and the four
// graph tabs.  The page edits the document's expression and shows what
// the document holds; the runs themselves belong to the window, which the
// page tells through its callbacks.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "common/prompter.h"
#include "common/text_table.h"
#include "ui/text_targets.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextBrowser;

namespace sorvel {

class SorvelDocument;
class TGraphTabs;

class TRegExpPage : public QWidget {
  Q_OBJECT

 public:
  TRegExpPage(SorvelDocument& document, ludrix::Prompter& prompter, const ludrix::TTextTable& texts,
              QWidget* navigation, QWidget* parent = nullptr);

  std::function<void()> on_show_nea, on_compare, on_cancel;

  // Shows the document's expression, normal form, hint and graphs.
  void Refresh();
  // The hint for the document's expression: why it does not read and
  // where, or the notation's reminder.
  QString HintText() const;
  bool HintIsRed() const;
  std::string SecondExpression() const;
  void SetSecondExpression(const std::string& text);

  // The progress panel of a run (steps = the bar's length).
  void SetBusy(bool busy, int steps);
  void ShowStep(int step, int steps, const QString& text);
  int ProgressStep() const;
  QString ProgressText() const;

  TGraphTabs* Graphs() const { return graphs_; }
  void RegisterTexts(ludrix::ui::TextTargets& t);

 private:
  QWidget* BuildLeftColumn(QWidget* navigation);
  QWidget* BuildProgressPanel();

  SorvelDocument& document_;
  const ludrix::TTextTable& texts_;
  QLineEdit* expression_ = nullptr;
  QLabel* hint_ = nullptr;
  QLabel* example_ = nullptr;
  QLineEdit* normalised_ = nullptr;
  QLineEdit* second_ = nullptr;
  QPushButton* compare_ = nullptr;
  QLabel* transform_ = nullptr;
  QPushButton* show_nea_ = nullptr;
  QTextBrowser* help_ = nullptr;
  std::array<QWidget*, 4> groups_{};
  QWidget* progress_ = nullptr;
  QLabel* progress_caption_ = nullptr;
  QLabel* progress_text_ = nullptr;
  QProgressBar* progress_bar_ = nullptr;
  QPushButton* cancel_ = nullptr;
  TGraphTabs* graphs_ = nullptr;
};

}  // namespace sorvel
