// The "First && Follow" page: the FIRST and FOLLOW sets of the grammar, the
// two LL(1) conditions with their reports, and every conflict with its
// rule and the alternatives that meet.  The report is built in the words
// of the current language and built again when the language changes.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "common/prompter.h"
#include "common/text_table.h"
#include "ui/text_targets.h"

class QLabel;
class QPushButton;
class QTextBrowser;

namespace tarnik {

class TGrammarPage;

class TFirstFollowPage : public QWidget {
  Q_OBJECT

 public:
  TFirstFollowPage(TGrammarPage& grammar, ludrix::Prompter& prompter, const ludrix::TTextTable& texts,
                   QWidget* parent = nullptr);

  void CheckFirstCondition() { Show(true, false, true); }
  void CheckSecondCondition() { Show(false, true, true); }
  void CheckLL1() { Show(true, true, true); }
  // The sets alone, when the page is opened and shows nothing yet; and the
  // report shown again when the language changed since it was made.
  void Refresh();
  // The grammar changed: the report goes.
  void Clear();
  // "FIRST(S) = {a, b}" and "FOLLOW(S) = {$}" lines of the current grammar.
  std::vector<std::string> Lines() const;
  QTextBrowser* View() const { return view_; }

  void RegisterTexts(ludrix::ui::TextTargets& t);

 private:
  void Show(bool first, bool second, bool messages);
  std::string ConflictsHtml() const;
  // The texts the report is made of, to notice a change of language.
  std::string ReportWords() const;

  TGrammarPage& grammar_;
  ludrix::Prompter& prompter_;
  const ludrix::TTextTable& texts_;
  bool shown_ = false;
  bool shown_first_ = false, shown_second_ = false;
  std::string shown_words_;

  QLabel* ll1_label_ = nullptr;
  QPushButton* check1_button_ = nullptr;
  QPushButton* check2_button_ = nullptr;
  QPushButton* ll1_button_ = nullptr;
  QTextBrowser* view_ = nullptr;
};

}  // namespace tarnik
