// The "Derive a sentence" page: the sentence box, the Earley derivation on
// a worker thread (the frame's background job, with "Processing..." and
// Cancel after a second), the parse-tree counter and its menu, the tree,
// the table of sentential forms, the animation and the user-guided
// derivation.
//
// The worker builds its own grammar from the editor text and hands the
// whole grammar back: the parser, its trees and the derivation of the
// selected tree then belong to the page, and nothing is shared between the
// threads while the parse runs except the cancel flag.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/prompter.h"
#include "common/text_table.h"
#include "grammar/grammar.h"
#include "grammar/grammar_layout.h"
#include "raster/picture_file.h"
#include "ui/text_targets.h"

class QComboBox;
class QVBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QTableWidget;
class QTimer;
class QToolButton;

namespace ludrix::ui {
class BackgroundJob;
}  // namespace ludrix::ui

namespace tarnik {

class DerivationTreeView;
class RuleChooser;
class TGrammarPage;
using ludrix::grammar::TableRow;

// What the worker hands back.
struct DerivationResult {
  std::unique_ptr<ludrix::grammar::TGrammar> grammar;  // the parsed grammar with its trees
  std::string sentence;
  bool accepted = false;
  bool cancelled = false;
  ludrix::grammar::GrammarStatus status;  // what the tokenizer refused
  std::string error;                      // why the parser gave up
  // The table of the selected tree, made there too: its forms grow with
  // the square of the sentence.
  std::vector<TableRow> rows;
};

class TDerivePage : public QWidget {
  Q_OBJECT

 public:
  TDerivePage(TGrammarPage& grammar, ludrix::ui::BackgroundJob& job, ludrix::Prompter& prompter,
              const ludrix::TTextTable& texts, QWidget* parent = nullptr);
  ~TDerivePage() override;

  // Derives the sentence in the box (off the window's thread).
  void DeriveSentence();
  void SetSentence(const std::string& sentence);
  QComboBox* SentenceBox() const { return input_; }
  bool Deriving() const;
  void CancelDerivation();
  // The grammar text changed: a running parse is stopped, results dropped.
  void GrammarChanged();
  void ChooseTree(int tree);  // 1-based
  int ChosenTree() const;
  void SetRightmost(bool rightmost);
  QString TreeCounterText() const;
  bool TreeCounterRed() const;
  QToolButton* TreeCounter() const { return counter_button_; }
  QLabel* ChosenTreeLabel() const { return chosen_label_; }
  int ListedTrees() const;
  // The rule lines of the shown derivation ("S -> 'a' S 'a'"), and its table.
  std::vector<std::string> DerivationLines() const;
  std::vector<TableRow> TableRows() const { return rows_; }
  QTableWidget* Table() const { return table_; }
  DerivationTreeView* TreeView() const { return tree_view_; }
  QSlider* AnimationSlider() const { return slider_; }
  void SetAnimationPosition(int position);
  void TogglePlay();
  bool Playing() const;
  // The tree shown (the derivation's or the one derived by hand), or null.
  const ludrix::grammar::TWayItem* ShownTree() const;
  // The shown tree as a picture for the export window.
  ludrix::PictureSource& TreePicture();
  // Writes the tree in the format of path's extension.
  bool ExportTreeImage(const std::string& path, int dpi);
  void CopyDerivationTable();
  // User-guided derivation.
  void StartUserDerivation();
  RuleChooser* Chooser() const { return chooser_; }

  void RegisterTexts(ludrix::ui::TextTargets& t);

  // "Export Tree Image".
  std::function<void()> on_export_tree;

 private:
  void BuildInputRow(QVBoxLayout* layout);
  void BuildViews(QVBoxLayout* layout);
  void BuildAnimation(QVBoxLayout* layout);
  void BuildChooser();
  void ResetDerivation();
  void DerivationFinished(DerivationResult result);
  // rows: the table when the worker made it already.
  void ShowDerivation(std::vector<TableRow>* rows = nullptr);
  void ShowCounter(const QString& text, bool red);
  void FillTable();
  void SetControlsEnabled(bool enabled);
  std::string T(int id) const { return texts_.Text(id); }

  TGrammarPage& grammar_;
  ludrix::ui::BackgroundJob& job_;
  ludrix::Prompter& prompter_;
  const ludrix::TTextTable& texts_;

  std::unique_ptr<ludrix::grammar::TGrammar> derivation_;
  std::unique_ptr<ludrix::grammar::TWayItem> user_tree_;
  std::unique_ptr<ludrix::PictureSource> tree_picture_;
  std::string derived_sentence_;
  bool rightmost_ = false;
  bool deriving_ = false;
  std::vector<TableRow> rows_;

  QLabel* input_label_ = nullptr;
  QComboBox* input_ = nullptr;
  QPushButton* derive_button_ = nullptr;
  QToolButton* right_button_ = nullptr;
  QToolButton* counter_button_ = nullptr;
  QLabel* chosen_label_ = nullptr;
  QPushButton* user_button_ = nullptr;
  QToolButton* table_toggle_ = nullptr;
  QPushButton* copy_table_button_ = nullptr;
  QPushButton* export_image_button_ = nullptr;
  QComboBox* zoom_box_ = nullptr;
  QLabel* zoom_label_ = nullptr;
  DerivationTreeView* tree_view_ = nullptr;
  QScrollArea* tree_scroll_ = nullptr;
  QWidget* table_window_ = nullptr;
  QLabel* tree_caption_ = nullptr;
  QLabel* table_caption_ = nullptr;
  QTableWidget* table_ = nullptr;
  QSlider* slider_ = nullptr;
  QToolButton* play_button_ = nullptr;
  QToolButton* step_back_button_ = nullptr;
  QToolButton* step_forward_button_ = nullptr;
  QTimer* play_timer_ = nullptr;
  RuleChooser* chooser_ = nullptr;
};

}  // namespace tarnik
