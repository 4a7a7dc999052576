// The scanner page.  Name and expression edits arrive a keystroke at a
// time; the project editor takes one snapshot per focus for them, and a
// refused name puts the old one back into the field.
#include "scanner_page.h"

#include <QApplication>
#include <QBoxLayout>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>
#include <algorithm>

#include "project_canvas.h"
#include "tree_icons.h"
#include "ui/property_list.h"
#include "ui/text_targets.h"

namespace quenby {

using ludrix::quenby::AToken;
using ludrix::ui::TPropertyItem;
using ludrix::ui::TPropertyList;

namespace {

// Converts the library colour channel by channel; the QColor keeps full opacity.
QColor ToQColor(ludrix::TColor c) { return QColor(ludrix::RedOf(c), ludrix::GreenOf(c), ludrix::BlueOf(c)); }

// Read at click time, so holding Shift while pressing a move button turns repeat on.
bool ShiftHeld() { return QApplication::keyboardModifiers() & Qt::ShiftModifier; }

}  // namespace

ScannerPage::ScannerPage(QuenbyContext& context, QWidget* parent) : QWidget(parent), c_(context) {
  setObjectName("ScannerPage");
  // The default colour question opens QColorDialog on the current colour. A cancelled dialog
  // returns an invalid QColor, which becomes nullopt and leaves the token's colour as it was.
  ask_color = [this](ludrix::TColor current) -> std::optional<ludrix::TColor> {
    QColor chosen = QColorDialog::getColor(ToQColor(current), this);
    if (!chosen.isValid()) return std::nullopt;
    return ludrix::RGBColor(chosen.red(), chosen.green(), chosen.blue());
  };
  auto* outer = new QHBoxLayout(this);
  auto* splitter = new QSplitter(Qt::Horizontal);
  outer->addWidget(splitter);

  auto* left = new QWidget;
  auto* left_layout = new QVBoxLayout(left);
  left_layout->setContentsMargins(0, 0, 0, 0);
  tree_caption_ = new QLabel("  Tree");
  tree_ = new QTreeWidget;
  tree_->setObjectName("TokenTree");
  tree_->setHeaderHidden(true);
  // Focus on the tree itself is ignored by eventFilter, so only the property editors call
  // editor.Focus.
  tree_->installEventFilter(this);
  connect(tree_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { SelectToken(tree_->indexOfTopLevelItem(item)); });
  properties_caption_ = new QLabel("  Properties");
  BuildProperties();
  left_layout->addWidget(tree_caption_);
  left_layout->addWidget(tree_, 1);
  left_layout->addWidget(properties_caption_);
  left_layout->addWidget(properties_);
  splitter->addWidget(left);

  auto* right = new QWidget;
  auto* right_layout = new QVBoxLayout(right);
  right_layout->setContentsMargins(0, 0, 0, 0);
  caption_ = new QLabel("  Create your scanner by defining your tokens here.");
  caption_->setObjectName("PageCaption");
  auto* buttons = new QHBoxLayout;
  new_button_ = new QPushButton("New Token");
  delete_button_ = new QPushButton("Delete Token");
  up_button_ = new QPushButton("Move item up");
  down_button_ = new QPushButton("Move item down");
  for (QPushButton* b : {new_button_, delete_button_, up_button_, down_button_}) buttons->addWidget(b);
  buttons->addStretch(1);
  connect(new_button_, &QPushButton::clicked, this, [this] { NewToken(); });
  connect(delete_button_, &QPushButton::clicked, this, [this] { DeleteToken(); });
  connect(up_button_, &QPushButton::clicked, this, [this] { MoveToken(-1, ShiftHeld()); });
  connect(down_button_, &QPushButton::clicked, this, [this] { MoveToken(1, ShiftHeld()); });
  view_ = new TokenCanvas(c_.q);
  scroll_ = new QScrollArea;
  scroll_->setObjectName("TokenScroll");
  scroll_->setWidget(view_);
  scroll_->setBackgroundRole(QPalette::Base);
  right_layout->addWidget(caption_);
  right_layout->addLayout(buttons);
  right_layout->addWidget(scroll_, 1);
  splitter->addWidget(right);
  splitter->setSizes({260, 700});

  menu_ = new QMenu(this);
  menu_new_ = menu_->addAction("New Token", this, [this] { NewToken(); });
  menu_delete_ = menu_->addAction("Delete Token", this, [this] { DeleteToken(); });
  // A click on the token view goes through the same SelectToken; an index of -1 clears the
  // selection.
  view_->on_click = [this](int index) { SelectToken(index); };
  view_->on_context_menu = [this](QPoint global) {
    // Whether Delete is enabled is checked anew at each popup, after the right click has already
    // updated the selection.
    menu_delete_->setEnabled(c_.q.SelectedToken != -1);
    menu_->popup(global);
  };
  Refresh();
}

void ScannerPage::BuildProperties() {
  properties_ = new TPropertyList;
  properties_->setObjectName("TokenProperties");
  properties_->SetCaptionWidth(90);
  properties_->FitRowsToEditors(3);
  name_row_ = properties_->AddRow("Tokenname");
  expression_row_ = properties_->AddRow("Expression");
  color_row_ = properties_->AddRow("Color");
  for (TPropertyItem* row : {name_row_, expression_row_}) {
    row->Editor()->setEditable(true);
    // The filter sees focus entering the name and expression fields, and eventFilter then calls
    // editor.Focus.
    row->Editor()->lineEdit()->installEventFilter(this);
  }
  // textEdited fires only on user typing, not on setText. Restoring the old name in NameEdited and
  // the refills in RefreshProperties therefore do not call back here.
  connect(name_row_->Editor()->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) { NameEdited(t); });
  connect(expression_row_->Editor()->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
    // A refused expression changes nothing, and the field keeps the typed text.
    if (!c_.editor.SetSelectedTokenExpression(S(t))) return;
    c_.changed();
    view_->Relayout();
  });
  // The colour row is not editable; its drop-down asks for a colour. RefreshProperties runs
  // whether or not a colour was chosen, so the row's text always matches the token.
  color_row_->OnDropDown = [this] {
    AToken* t = c_.q.Scanner.FindTokenByID(c_.q.SelectedToken);
    if (!t) return;
    if (std::optional<ludrix::TColor> chosen = ask_color(t->Color)) {
      if (c_.editor.SetSelectedTokenColor(*chosen)) {
        c_.changed();
        view_->Relayout();
      }
    }
    RefreshProperties();
  };
}

void ScannerPage::RegisterTexts(ludrix::ui::TextTargets& t) {
  t.Caption(60, caption_, "  ");
  t.Caption(61, new_button_);
  t.Caption(61, menu_new_);
  t.Caption(62, delete_button_);
  t.Caption(62, menu_delete_);
  t.Caption(63, up_button_);
  t.Caption(64, down_button_);
  t.Caption(65, name_row_->CaptionLabel());
  t.Caption(66, expression_row_->CaptionLabel());
  t.Caption(67, color_row_->CaptionLabel());
  t.Caption(68, tree_caption_, "  ");
  t.Caption(69, properties_caption_, "  ");
  // SetCaptions takes both captions, so each text target replaces one caption and passes the other
  // one back unchanged from the view.
  t.Custom(77, [this](const QString& text) { view_->SetCaptions(S(text), view_->View().expression_caption); });
  t.Custom(78, [this](const QString& text) { view_->SetCaptions(view_->View().token_caption, S(text)); });
}

bool ScannerPage::eventFilter(QObject* watched, QEvent* event) {
  // Any focus-in on a watched property field calls editor.Focus.
  if (event->type() == QEvent::FocusIn && watched != tree_) c_.editor.Focus();
  return QWidget::eventFilter(watched, event);
}

void ScannerPage::NameEdited(const QString& text) {
  AToken* t = c_.q.Scanner.FindTokenByID(c_.q.SelectedToken);
  if (!t) return;
  // The name is copied before the rename, which changes t->Name.
  const std::string old = t->Name;
  if (c_.editor.RenameSelectedToken(S(text))) {
    c_.changed();
    RefreshTree();
    view_->Relayout();
    return;
  }
  // The old name is put back only when the text differs from it, so typing the same name does not
  // reset the field and its cursor.
  if (S(text) != old) name_row_->Editor()->lineEdit()->setText(Q(old));
}

void ScannerPage::Refresh() {
  RefreshTree();
  view_->Relayout();
  RefreshProperties();
  // SelectedToken -1 means no token is selected, which disables delete and both move buttons.
  const bool selected = c_.q.SelectedToken != -1;
  delete_button_->setEnabled(selected);
  up_button_->setEnabled(selected);
  down_button_->setEnabled(selected);
}

void ScannerPage::RefreshTree() {
  QSignalBlocker block(tree_);
  const auto& tokens = c_.q.Scanner.Tokens;
  while (tree_->topLevelItemCount() > static_cast<int>(tokens.size())) delete tree_->takeTopLevelItem(0);
  while (tree_->topLevelItemCount() < static_cast<int>(tokens.size())) {
    auto* item = new QTreeWidgetItem(tree_);
    item->setIcon(0, TokenIcon());
  }
  for (size_t i = 0; i < tokens.size(); ++i) {
    QTreeWidgetItem* item = tree_->topLevelItem(static_cast<int>(i));
    item->setText(0, Q(tokens[i]->Name));
    // The tree's selection mirrors SelectedToken, which is a token ID, not a position.
    item->setSelected(tokens[i]->ID == c_.q.SelectedToken);
  }
}

void ScannerPage::RefreshProperties() {
  refreshing_ = true;
  AToken* t = c_.q.Scanner.FindTokenByID(c_.q.SelectedToken);
  // With no selected token the list is disabled and every row shows an empty text.
  properties_->setEnabled(t != nullptr);
  // Each row editor is refilled with a single item. The blocker keeps this refill from reaching
  // the editor's change handlers.
  auto set = [](TPropertyItem* row, const QString& text) {
    QSignalBlocker block(row->Editor());
    row->Editor()->clear();
    row->Editor()->addItem(text);
    row->Editor()->setCurrentIndex(0);
  };
  set(name_row_, t ? Q(t->Name) : QString());
  set(expression_row_, t ? Q(t->Expression) : QString());
  set(color_row_, t ? Q(ludrix::quenby::ColorText(t->Color)) : QString());
  refreshing_ = false;
}

void ScannerPage::NewToken() {
  c_.editor.NewToken();
  c_.changed();
  Refresh();
  // Moving focus to the name field lets the user type the new token's name at once, and the
  // focus-in passes through eventFilter.
  name_row_->Editor()->setFocus();
}

void ScannerPage::DeleteToken() {
  // The page refreshes even when the delete is refused, so it always shows the project as it is.
  if (c_.editor.DeleteSelectedToken()) c_.changed();
  Refresh();
}

void ScannerPage::MoveToken(int offset, bool repeat) {
  if (c_.editor.MoveSelectedToken(offset, repeat)) c_.changed();
  Refresh();
}

void ScannerPage::SelectToken(int index) {
  const auto& tokens = c_.q.Scanner.Tokens;
  // The model selects by ID, so a position is mapped to its token's ID. Any index out of range,
  // such as -1 below the last box, maps to -1 and clears the selection.
  c_.editor.SelectToken(index >= 0 && index < static_cast<int>(tokens.size()) ? tokens[index]->ID : -1);
  // A new selection counts as a new focus for the editor, just as focus entering a property field
  // does.
  c_.editor.Focus();
  Refresh();
}

}  // namespace quenby
