// The "Parser" page: the rule tree, the property list of the selection,
// the tool buttons with the "Add a Token/Rule on right side" drop-downs,
// the rule view (or, toggled, every code fragment in its own frame) and
// the code panel of the selected right side or of the global code.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "quenby_context.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QsciScintilla;

namespace ludrix::ui {
class TPropertyList;
class TextTargets;
}  // namespace ludrix::ui

namespace quenby {

class RuleCanvas;

class ParserPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kFrameHeight = 70;
  static constexpr int kOpenFrameHeight = 200;

  ParserPage(QuenbyContext& context, QWidget* parent = nullptr);
  void RegisterTexts(ludrix::ui::TextTargets& t);

  // Tree, view, properties and code panel from the project.
  void Refresh();
  // The code panel's colouring after a code type change.
  void SetCodeType(const std::string& code_type);

  void NewRule();
  void NewRightSide();
  void AddToken(std::int32_t token_id);
  void AddRule(const std::string& name);
  void DeleteSelection();
  void MoveSelection(int offset, bool repeat);
  void MoveSideOrRule(int offset, bool repeat);
  void Select(std::int32_t rule, int side, int item);
  void SetShowAllCode(bool on);
  bool ShowingAllCode() const;
  // Toggles a code frame of the all-code list between its two heights.
  void ToggleFrame(int index);

  QTreeWidget* Tree() const { return tree_; }
  RuleCanvas* View() const { return view_; }
  QScrollArea* ViewScroll() const { return scroll_; }
  QsciScintilla* CodeEditor() const { return code_; }
  QLabel* CodeCaption() const { return code_caption_; }
  ludrix::ui::TPropertyList* Properties() const { return properties_; }
  std::vector<QWidget*> CodeFrames() const { return frames_; }
  QMenu* TokenMenu() const { return token_menu_; }
  QMenu* RuleMenu() const { return rule_menu_; }
  QPushButton* DeleteButton() const { return delete_button_; }
  QPushButton* NewSideButton() const { return side_button_; }
  QToolButton* AddTokenButton() const { return add_token_; }
  QToolButton* AddRuleButton() const { return add_rule_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTools(QVBoxLayout* layout);
  void BuildCodePanel(QVBoxLayout* layout);
  void RefreshTree();
  void RefreshProperties();
  void RefreshCode();
  void RefreshButtons();
  void FillMenus();
  void BuildAllCode();
  std::string SideCaption(const ludrix::quenby::ARule& rule, const ludrix::quenby::ARightSide& side) const;
  void TreeClicked(QTreeWidgetItem* item);

  QuenbyContext& c_;
  std::string code_type_;
  QLabel* caption_ = nullptr;
  QLabel* tree_caption_ = nullptr;
  QLabel* properties_caption_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  ludrix::ui::TPropertyList* properties_ = nullptr;
  QPushButton* rule_button_ = nullptr;
  QPushButton* side_button_ = nullptr;
  QToolButton* add_token_ = nullptr;
  QToolButton* add_rule_ = nullptr;
  QPushButton* up_button_ = nullptr;
  QPushButton* down_button_ = nullptr;
  QPushButton* delete_button_ = nullptr;
  QPushButton* all_code_button_ = nullptr;
  QMenu* token_menu_ = nullptr;
  QMenu* rule_menu_ = nullptr;
  QMenu* context_ = nullptr;
  QAction* context_rule_ = nullptr;
  QAction* context_side_ = nullptr;
  QAction* context_rules_ = nullptr;
  QAction* context_tokens_ = nullptr;
  QAction* context_delete_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  RuleCanvas* view_ = nullptr;
  QScrollArea* all_code_ = nullptr;
  std::vector<QWidget*> frames_;
  QLabel* code_caption_ = nullptr;
  QsciScintilla* code_ = nullptr;
  bool loading_code_ = false;
  int tree_rules_ = -1;
};

}  // namespace quenby
