// The "Formal definition" page: G = (N, T, P, s) as text beside the rule
// diagram, copied as text or LaTeX, or written to a text file that then
// opens in the desktop's program for it.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "common/prompter.h"
#include "common/text_table.h"
#include "ui/file_dialogs.h"
#include "ui/text_targets.h"

class QLabel;
class QPushButton;
class QTextBrowser;

namespace tarnik {

class TGrammarPage;

class TDefinitionPage : public QWidget {
  Q_OBJECT

 public:
  TDefinitionPage(TGrammarPage& grammar, ludrix::Prompter& prompter, const ludrix::TTextTable& texts,
                  ludrix::ui::FileDialogs& dialogs, QWidget* parent = nullptr);

  void Refresh();
  void CopyDefinition(bool latex);
  void ExportDefinitionFile();
  QTextBrowser* View() const { return view_; }

  void RegisterTexts(ludrix::ui::TextTargets& t);

  // The file name the save dialog proposes for suffix.
  std::function<std::string(const std::string& suffix)> proposed_name;
  // How a written text file is opened with the system's program; tests
  // replace it.
  std::function<void(const std::string& path)> open_with_system;

 private:
  TGrammarPage& grammar_;
  ludrix::Prompter& prompter_;
  const ludrix::TTextTable& texts_;
  ludrix::ui::FileDialogs& dialogs_;

  QTextBrowser* view_ = nullptr;
  QLabel* diagram_ = nullptr;
  QLabel* export_label_ = nullptr;
  QPushButton* copy_button_ = nullptr;
  QPushButton* latex_button_ = nullptr;
  QPushButton* file_button_ = nullptr;
};

}  // namespace tarnik
