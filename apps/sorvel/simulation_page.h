// The "Simulation" page: a text in which the matches of the expression
// are blue and bold, with the commands that replace the matches, keep
// only them, go back to the version before, and load a text file.  The
// text is the document's; the editor only shows it.
#pragma once

#include <QPointer>
#include <QTextDocument>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "common/prompter.h"
#include "common/text_table.h"
#include "ui/file_dialogs.h"
#include "ui/text_targets.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace sorvel {

class SorvelDocument;

class TSimulationPage : public QWidget {
  Q_OBJECT

 public:
  TSimulationPage(SorvelDocument& document, ludrix::Prompter& prompter, ludrix::ui::FileDialogs& dialogs,
                  const ludrix::TTextTable& texts, QWidget* navigation, QWidget* parent = nullptr);
  ~TSimulationPage() override;

  // Asks for the replacement; nothing = cancelled.
  std::function<std::optional<std::string>(const std::string& title, const std::string& label,
                                           const std::string& proposal)>
      ask_text;

  // Shows the document's text (after New, Open or a replacement).
  void Refresh();
  // Lets go of the document's text before the document goes.
  void Detach();
  // Matches the whole text again.
  void Highlight();
  // Matches again the paragraphs that hold the characters from to to.
  void HighlightRange(int from, int to);
  void ReplaceAll();
  void KeepMatched();
  void BackToLastVersion();
  bool BackEnabled() const;
  void LoadInputFile();

  QTextEdit* Edit() const { return edit_; }
  void RegisterTexts(ludrix::ui::TextTargets& t);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WatchDocument();
  QString Pattern() const;

  SorvelDocument& document_;
  ludrix::Prompter& prompter_;
  ludrix::ui::FileDialogs& dialogs_;
  const ludrix::TTextTable& texts_;
  bool highlighting_ = false;
  // The characters typed since the last key release, -1 when none.
  int dirty_from_ = -1, dirty_to_ = -1;
  QTextEdit* edit_ = nullptr;
  QPointer<QTextDocument> watched_;
  QLabel* load_label_ = nullptr;
  QLabel* edit_label_ = nullptr;
  QLabel* input_label_ = nullptr;
  QPushButton* load_ = nullptr;
  QPushButton* replace_ = nullptr;
  QPushButton* keep_ = nullptr;
  QPushButton* back_ = nullptr;
};

}  // namespace sorvel
