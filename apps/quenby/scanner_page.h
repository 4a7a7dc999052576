// The "Scanner" page: the token tree, the property list of the selected
// token ("Tokenname", "Expression", "Color"), the tool buttons and the
// token view.  Every edit goes through the project editor, which takes the
// undo snapshots; the page only shows the project and forwards input.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "quenby_context.h"

class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QTreeWidget;

namespace ludrix::ui {
class TPropertyItem;
class TPropertyList;
class TextTargets;
}  // namespace ludrix::ui

namespace quenby {

class TokenCanvas;

class ScannerPage : public QWidget {
  Q_OBJECT
 public:
  ScannerPage(QuenbyContext& context, QWidget* parent = nullptr);
  void RegisterTexts(ludrix::ui::TextTargets& t);

  // Shows the project: tree, view and properties.
  void Refresh();
  void NewToken();
  void DeleteToken();
  void MoveToken(int offset, bool repeat);
  void SelectToken(int index);

  QTreeWidget* Tree() const { return tree_; }
  TokenCanvas* View() const { return view_; }
  QScrollArea* ViewScroll() const { return scroll_; }
  ludrix::ui::TPropertyItem* NameRow() const { return name_row_; }
  ludrix::ui::TPropertyItem* ExpressionRow() const { return expression_row_; }
  ludrix::ui::TPropertyItem* ColorRow() const { return color_row_; }
  QPushButton* DeleteButton() const { return delete_button_; }
  // The colour dialog; tests replace it.
  std::function<std::optional<ludrix::TColor>(ludrix::TColor current)> ask_color;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildProperties();
  void RefreshProperties();
  void RefreshTree();
  void NameEdited(const QString& text);

  QuenbyContext& c_;
  QLabel* caption_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  ludrix::ui::TPropertyList* properties_ = nullptr;
  ludrix::ui::TPropertyItem* name_row_ = nullptr;
  ludrix::ui::TPropertyItem* expression_row_ = nullptr;
  ludrix::ui::TPropertyItem* color_row_ = nullptr;
  QPushButton* new_button_ = nullptr;
  QPushButton* delete_button_ = nullptr;
  QPushButton* up_button_ = nullptr;
  QPushButton* down_button_ = nullptr;
  QLabel* tree_caption_ = nullptr;
  QLabel* properties_caption_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  TokenCanvas* view_ = nullptr;
  QMenu* menu_ = nullptr;
  QAction* menu_new_ = nullptr;
  QAction* menu_delete_ = nullptr;
  bool refreshing_ = false;
};

}  // namespace quenby
