// The parser page.  The rule tree is brought up to date in place: items
// are added or removed only where counts changed and texts and icons are
// set again, so the tree keeps its expansion while the user edits.
#include "parser_page.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QBoxLayout>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "code_lexers.h"
#include "project_canvas.h"
#include "quenby_messages.h"
#include "tree_icons.h"
#include "ui/property_list.h"
#include "ui/text_targets.h"

namespace quenby {

using ludrix::quenby::ARightSide;
using ludrix::quenby::ARightSideItem;
using ludrix::quenby::ARule;
using ludrix::ui::TPropertyItem;

namespace {

// Read when the button is clicked and passed on as the repeat flag of the move.
bool ShiftHeld() { return QApplication::keyboardModifiers() & Qt::ShiftModifier; }

// Joins with '\n' and adds no trailing newline, so RefreshCode's comparison with the editor text
// matches exactly when nothing changed.
QString JoinedCode(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& l : lines) out << Q(l);
  return out.join('\n');
}

// Sets text, icon and selection of a tree entry where they differ, so an
// in-place refresh of a big tree does not repaint every entry.
void Show(QTreeWidgetItem* item, const QString& text, int icon, bool selected) {
  if (item->text(0) != text) item->setText(0, text);
  // The icon kind is stored as icon + 1, so a fresh item, whose UserRole reads as 0, never matches
  // and always gets its icon. Kind 0 is a token, 1 a rule and 2 the start rule.
  if (item->data(0, Qt::UserRole).toInt() != icon + 1) {
    item->setIcon(0, icon == 0 ? TokenIcon() : icon == 1 ? RuleIcon() : StartRuleIcon());
    item->setData(0, Qt::UserRole, icon + 1);
  }
  if (item->isSelected() != selected) item->setSelected(selected);
}

// Removes or appends children only at the end, or top-level items when parent is null, so items at
// lower indexes keep their expansion. With 5 children and count 3, items 4 and then 3 are deleted.
// New items are empty until the caller sets their text.
void Resize(QTreeWidgetItem* parent, QTreeWidget* tree, int count) {
  auto current = [&] { return parent ? parent->childCount() : tree->topLevelItemCount(); };
  while (current() > count) delete (parent ? parent->takeChild(current() - 1) : tree->takeTopLevelItem(current() - 1));
  while (current() < count) {
    if (parent) {
      new QTreeWidgetItem(parent);
    } else {
      new QTreeWidgetItem(tree);
    }
  }
}

}  // namespace

ParserPage::ParserPage(QuenbyContext& context, QWidget* parent) : QWidget(parent), c_(context) {
  setObjectName("ParserPage");
  auto* outer = new QHBoxLayout(this);
  auto* splitter = new QSplitter(Qt::Horizontal);
  outer->addWidget(splitter);
  auto* left = new QWidget;
  auto* left_layout = new QVBoxLayout(left);
  left_layout->setContentsMargins(0, 0, 0, 0);
  tree_caption_ = new QLabel("  Tree");
  tree_ = new QTreeWidget;
  tree_->setObjectName("RuleTree");
  tree_->setHeaderHidden(true);
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TreeClicked(item); });
  properties_caption_ = new QLabel("  Properties");
  properties_ = new ludrix::ui::TPropertyList;
  properties_->setObjectName("RuleProperties");
  properties_->SetCaptionWidth(90);
  properties_->FitRowsToEditors(2);  // the two rows a rule shows
  left_layout->addWidget(tree_caption_);
  left_layout->addWidget(tree_, 1);
  left_layout->addWidget(properties_caption_);
  left_layout->addWidget(properties_);
  splitter->addWidget(left);

  auto* right = new QWidget;
  auto* right_layout = new QVBoxLayout(right);
  right_layout->setContentsMargins(0, 0, 0, 0);
  caption_ = new QLabel("  Create your parser here.");
  caption_->setObjectName("PageCaption");
  right_layout->addWidget(caption_);
  BuildTools(right_layout);
  auto* vertical = new QSplitter(Qt::Vertical);
  view_ = new RuleCanvas(c_.q);
  scroll_ = new QScrollArea;
  scroll_->setObjectName("RuleScroll");
  scroll_->setWidget(view_);
  scroll_->setBackgroundRole(QPalette::Base);
  all_code_ = new QScrollArea;
  all_code_->setWidgetResizable(true);
  // Starts hidden; SetShowAllCode swaps it with the rule view's scroll area.
  all_code_->hide();
  auto* views = new QWidget;
  auto* views_layout = new QVBoxLayout(views);
  views_layout->setContentsMargins(0, 0, 0, 0);
  views_layout->addWidget(scroll_);
  views_layout->addWidget(all_code_);
  vertical->addWidget(views);
  auto* code_panel = new QWidget;
  auto* code_layout = new QVBoxLayout(code_panel);
  code_layout->setContentsMargins(0, 0, 0, 0);
  BuildCodePanel(code_layout);
  vertical->addWidget(code_panel);
  vertical->setSizes({420, 180});
  right_layout->addWidget(vertical, 1);
  splitter->addWidget(right);
  splitter->setSizes({260, 700});

  // Clicks on the rule view go through Select, so the tree, properties and code panel follow the
  // new selection.
  view_->on_click = [this](ludrix::quenby::RuleViewHit hit) { Select(hit.rule, hit.side, hit.item); };
  view_->on_context_menu = [this](QPoint global) {
    // Entries are enabled from the selection just before the popup. FillMenus refills the rule and
    // token submenus because they are the same menus the drop-down buttons use.
    context_side_->setEnabled(c_.q.SelectedRule != -1);
    context_rules_->setEnabled(c_.editor.SelectedRightSide() != nullptr);
    context_tokens_->setEnabled(c_.editor.SelectedRightSide() != nullptr);
    context_delete_->setEnabled(c_.q.SelectedRule != -1);
    FillMenus();
    context_->popup(global);
  };
  // SetCodeType installs the lexer and fills the code panel before Refresh builds the tree and the
  // views.
  SetCodeType(c_.q.CodeType);
  Refresh();
}

void ParserPage::BuildTools(QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  rule_button_ = new QPushButton("New Rule");
  side_button_ = new QPushButton("New Rightside");
  add_token_ = new QToolButton;
  add_token_->setText("Add a Token on right side");
  add_token_->setPopupMode(QToolButton::InstantPopup);
  add_rule_ = new QToolButton;
  add_rule_->setText("Add a Rule on right side");
  add_rule_->setPopupMode(QToolButton::InstantPopup);
  token_menu_ = new QMenu("Tokens", this);
  rule_menu_ = new QMenu("Rules", this);
  add_token_->setMenu(token_menu_);
  add_rule_->setMenu(rule_menu_);
  // Refilled on each opening, so the menus list the tokens and rules as they are at that moment
  // and need no update after each edit.
  connect(token_menu_, &QMenu::aboutToShow, this, [this] { FillMenus(); });
  connect(rule_menu_, &QMenu::aboutToShow, this, [this] { FillMenus(); });
  up_button_ = new QPushButton("Move item up");
  down_button_ = new QPushButton("Move item down");
  delete_button_ = new QPushButton("Delete ");
  all_code_button_ = new QPushButton("Show all code fragments at once");
  all_code_button_->setCheckable(true);
  // Two rows of buttons, so the page fits a window 800 pixels wide in
  // every language without squeezing the rule tree.
  auto* second_row = new QHBoxLayout;
  row->addWidget(rule_button_);
  row->addWidget(side_button_);
  row->addWidget(add_token_);
  row->addWidget(add_rule_);
  row->addStretch(1);
  second_row->addWidget(up_button_);
  second_row->addWidget(down_button_);
  second_row->addWidget(delete_button_);
  second_row->addWidget(all_code_button_);
  second_row->addStretch(1);
  layout->addLayout(row);
  layout->addLayout(second_row);
  connect(rule_button_, &QPushButton::clicked, this, [this] { NewRule(); });
  connect(side_button_, &QPushButton::clicked, this, [this] { NewRightSide(); });
  connect(up_button_, &QPushButton::clicked, this, [this] { MoveSelection(-1, ShiftHeld()); });
  connect(down_button_, &QPushButton::clicked, this, [this] { MoveSelection(1, ShiftHeld()); });
  connect(delete_button_, &QPushButton::clicked, this, [this] { DeleteSelection(); });
  connect(all_code_button_, &QPushButton::toggled, this, [this](bool on) { SetShowAllCode(on); });

  context_ = new QMenu(this);
  context_rule_ = context_->addAction("New Rule", this, [this] { NewRule(); });
  context_side_ = context_->addAction("New Rightside", this, [this] { NewRightSide(); });
  // These actions stand for the shared menus, so enabling them controls the submenus only inside
  // the context menu.
  context_rules_ = context_->addMenu(rule_menu_);
  context_tokens_ = context_->addMenu(token_menu_);
  context_delete_ = context_->addAction("Delete ", this, [this] { DeleteSelection(); });
}

void ParserPage::BuildCodePanel(QVBoxLayout* layout) {
  code_caption_ = new QLabel;
  code_caption_->setObjectName("CodeCaption");
  code_ = new QsciScintilla;
  code_->setObjectName("CodeEditor");
  code_->setUtf8(true);
  code_->setMarginWidth(0, 30);
  code_->setMarginLineNumbers(0, true);
  code_->installEventFilter(this);
  connect(code_, &QsciScintilla::textChanged, this, [this] {
    // Ignores the programmatic setText in RefreshCode. Only a change that SetShownCode reports
    // marks the project changed and updates the tree.
    if (loading_code_) return;
    if (c_.editor.SetShownCode(S(code_->text()))) {
      c_.changed();
      RefreshTree();
    }
  });
  layout->addWidget(code_caption_);
  layout->addWidget(code_, 1);
}

void ParserPage::RegisterTexts(ludrix::ui::TextTargets& t) {
  // Pairs that share a number, such as the New Rule button and its context-menu action, get the
  // same text. The "  " prefix matches the leading spaces the constructor gives these labels.
  t.Caption(80, caption_, "  ");
  t.Caption(81, rule_button_);
  t.Caption(81, context_rule_);
  t.Caption(82, side_button_);
  t.Caption(82, context_side_);
  t.Caption(83, add_token_);
  t.Caption(84, add_rule_);
  t.Caption(85, delete_button_);
  t.Caption(85, context_delete_);
  t.Caption(86, all_code_button_);
  t.Caption(63, up_button_);
  t.Caption(64, down_button_);
  t.Caption(68, tree_caption_, "  ");
  t.Caption(69, properties_caption_, "  ");
  t.Property(90, rule_menu_, "title");
  t.Property(91, token_menu_, "title");
}

bool ParserPage::eventFilter(QObject* watched, QEvent* event) {
  // The code editor, the rule-name line edit and the all-code editors and captions all report
  // focus here. A caption is matched to its frame through the frame's "caption" property, because
  // frames_ holds the frames, not the labels.
  if (event->type() == QEvent::FocusIn) c_.editor.Focus();
  if (event->type() == QEvent::MouseButtonPress) {
    for (size_t i = 0; i < frames_.size(); ++i) {
      if (watched == frames_[i]->property("caption").value<QObject*>()) ToggleFrame(static_cast<int>(i));
    }
  }
  // The event is passed on, so the watched widgets still get their focus and clicks.
  return QWidget::eventFilter(watched, event);
}

void ParserPage::SetCodeType(const std::string& code_type) {
  // An unchanged type keeps its lexer. The old lexer is deleted only after setLexer has replaced
  // it, so the editor never holds a freed lexer.
  if (code_type == code_type_) return;
  code_type_ = code_type;
  QsciLexer* old = code_->lexer();
  code_->setLexer(MakeCodeLexer(code_type, code_));
  delete old;
  RefreshCode();
}

// ---------------------------------------------------------------- views

void ParserPage::Refresh() {
  RefreshTree();
  view_->Relayout();
  RefreshProperties();
  RefreshCode();
  RefreshButtons();
  // The all-code list is rebuilt only while it is shown, because that rebuild recreates every
  // frame.
  if (ShowingAllCode()) BuildAllCode();
}

void ParserPage::RefreshButtons() {
  // The side, delete and move buttons need a selected rule; the add drop-downs need a selected
  // right side.
  const bool rule = c_.editor.SelectedRule() != nullptr;
  const bool side = c_.editor.SelectedRightSide() != nullptr;
  side_button_->setEnabled(rule);
  delete_button_->setEnabled(rule);
  up_button_->setEnabled(rule);
  down_button_->setEnabled(rule);
  add_token_->setEnabled(side);
  add_rule_->setEnabled(side);
}

void ParserPage::RefreshTree() {
  // The tree's signals stay blocked while items are changed, so these updates are not reported as
  // user actions.
  QSignalBlocker block(tree_);
  const auto& rules = c_.q.Parser.Rules;
  // A new rule count clears the whole tree. Resize works only at the end, so a rule inserted in
  // the middle would leave later subtrees under the wrong rule. With the same count, items are
  // reused and keep their expansion.
  if (tree_rules_ != static_cast<int>(rules.size())) tree_->clear();
  tree_rules_ = static_cast<int>(rules.size());
  Resize(nullptr, tree_, static_cast<int>(rules.size()));
  // The first rule is the start rule. Items that refer to its ID get the start icon; -1 stands for
  // no rules.
  const std::int32_t start = rules.empty() ? -1 : rules.front()->ID;
  for (size_t i = 0; i < rules.size(); ++i) {
    const ARule& r = *rules[i];
    QTreeWidgetItem* ri = tree_->topLevelItem(static_cast<int>(i));
    // A rule row is selected only while no right side of it is selected.
    Show(ri, Q(r.Name), i == 0 ? 2 : 1, r.ID == c_.q.SelectedRule && c_.q.SelectedRightSide < 0);
    Resize(ri, tree_, static_cast<int>(r.RightSides.size()));
    for (size_t j = 0; j < r.RightSides.size(); ++j) {
      const ARightSide& s = *r.RightSides[j];
      QTreeWidgetItem* si = ri->child(static_cast<int>(j));
      const bool side_selected = r.ID == c_.q.SelectedRule && c_.q.SelectedRightSide == static_cast<int>(j);
      // Right sides have no icon, so Show is not used here. Text and selection are compared by
      // hand, and the selection is flipped only when it differs from the wanted state.
      if (si->text(0) != Q(c_.q.Parser.RightSideText(s))) si->setText(0, Q(c_.q.Parser.RightSideText(s)));
      if (si->isSelected() != (side_selected && c_.q.SelectedItem < 0)) si->setSelected(!si->isSelected());
      Resize(si, tree_, static_cast<int>(s.Items.size()));
      for (size_t k = 0; k < s.Items.size(); ++k) {
        const ARightSideItem& item = s.Items[k];
        QTreeWidgetItem* ii = si->child(static_cast<int>(k));
        // Kind 0 when the item refers to a token, 2 when it refers to the start rule, otherwise 1.
        Show(ii, Q(c_.q.Parser.ItemName(item)),
             item.TokenRef != -1     ? 0
             : item.RuleRef == start ? 2
                                     : 1,
             side_selected && c_.q.SelectedItem == static_cast<int>(k));
      }
    }
  }
}

void ParserPage::RefreshProperties() {
  // The list is rebuilt on each call. A selected item gets one Token or Rule row, a selected rule
  // gets its name and colour rows, and no selection leaves the list empty.
  properties_->Clear();
  ARule* rule = c_.editor.SelectedRule();
  if (!rule) return;
  ARightSideItem* item = c_.editor.SelectedItem();
  if (item) {
    const bool token = item->TokenRef != -1;
    TPropertyItem* row = properties_->AddRow(token ? "Token" : "Rule");
    QComboBox* box = row->Editor();
    // Keeps filling the box and setting its current text from firing the box's change signals.
    QSignalBlocker block(box);
    if (token) {
      for (const auto& t : c_.q.Scanner.Tokens) box->addItem(Q(t->Name));
    } else {
      for (const auto& r : c_.q.Parser.Rules) box->addItem(Q(r->Name));
    }
    box->setCurrentText(Q(c_.q.Parser.ItemName(*item)));
    // Whole-page refresh, since retargeting changes the item's name in the tree, the view and the
    // code caption.
    row->OnChange = [this, box] {
      if (c_.editor.RetargetSelectedItem(S(box->currentText()))) {
        c_.changed();
        Refresh();
      }
    };
    return;
  }
  TPropertyItem* name = properties_->AddRow("Rulename");
  name->Editor()->setEditable(true);
  name->Editor()->addItem(Q(rule->Name));
  // Focus in the name field then counts as focus on the page, through eventFilter.
  name->Editor()->lineEdit()->installEventFilter(this);
  // textEdited fires only on typing, not on setText, so restoring the old name does not re-enter
  // this handler. RefreshProperties is left out because it would rebuild the very field being
  // typed in. A refused rename that differs from the old name puts the old name back.
  connect(name->Editor()->lineEdit(), &QLineEdit::textEdited, this, [this, name](const QString& text) {
    ARule* r = c_.editor.SelectedRule();
    if (!r) return;
    const std::string old = r->Name;
    if (c_.editor.RenameSelectedRule(S(text))) {
      c_.changed();
      RefreshTree();
      view_->Relayout();
      RefreshCode();
    } else if (S(text) != old) {
      name->Editor()->lineEdit()->setText(Q(old));
    }
  });
  TPropertyItem* colour = properties_->AddRow("Color");
  colour->Editor()->addItem(Q(ludrix::quenby::ColorText(rule->Color)));
  // The colour row has no text editing; the drop-down opens a dialog seeded with the rule's
  // colour. A cancelled dialog returns an invalid QColor and nothing changes.
  colour->OnDropDown = [this] {
    ARule* r = c_.editor.SelectedRule();
    if (!r) return;
    const ludrix::TColor c = r->Color;
    QColor chosen = QColorDialog::getColor(QColor(ludrix::RedOf(c), ludrix::GreenOf(c), ludrix::BlueOf(c)), this);
    if (chosen.isValid() &&
        c_.editor.SetSelectedRuleColor(ludrix::RGBColor(chosen.red(), chosen.green(), chosen.blue()))) {
      c_.changed();
      Refresh();
    }
  };
}

// Combines the kCodeForRule text, the rule name, an en dash with a right guillemet, the right side
// text, and the code type in parentheses.
std::string ParserPage::SideCaption(const ARule& rule, const ARightSide& side) const {
  return c_.T(kCodeForRule) + rule.Name + " \u2013\u00BB " + c_.q.Parser.RightSideText(side) + " (in " + c_.q.CodeType +
         ")";
}

void ParserPage::RefreshCode() {
  ARule* rule = c_.editor.SelectedRule();
  ARightSide* side = c_.editor.SelectedRightSide();
  // With no right side selected, the panel shows the global code.
  code_caption_->setText(Q(side ? SideCaption(*rule, *side) : c_.T(kGlobalCode) + " (in " + c_.q.CodeType + ")"));
  const QString text = JoinedCode(*c_.editor.ShownCode());
  // An equal text is not set again, so the editor is left alone when nothing changed.
  if (code_->text() == text) return;
  loading_code_ = true;
  code_->setText(text);
  loading_code_ = false;
}

void ParserPage::FillMenus() {
  token_menu_->clear();
  // Each action captures the token ID, and rule actions capture the name by value. The menus
  // therefore do not depend on pointers that later edits could change.
  for (const ludrix::quenby::AToken* t : c_.editor.OfferedTokens()) {
    const std::int32_t id = t->ID;
    token_menu_->addAction(TokenIcon(), Q(t->Name), this, [this, id] { AddToken(id); });
  }
  rule_menu_->clear();
  const auto& rules = c_.q.Parser.Rules;
  for (size_t i = 0; i < rules.size(); ++i) {
    const std::string name = rules[i]->Name;
    rule_menu_->addAction(i == 0 ? StartRuleIcon() : RuleIcon(), Q(name), this, [this, name] { AddRule(name); });
  }
}

// ---------------------------------------------------------------- commands

void ParserPage::TreeClicked(QTreeWidgetItem* item) {
  // A click in the tree leaves all-code mode.
  SetShowAllCode(false);
  std::vector<int> path;
  // Builds the path from the clicked item up to its top-level rule, one index per level. The
  // second item of the first right side of the third rule gives {2, 0, 1}. Levels that are absent
  // are passed to Select as -1.
  for (QTreeWidgetItem* i = item; i; i = i->parent())
    path.insert(path.begin(), i->parent() ? i->parent()->indexOfChild(i) : tree_->indexOfTopLevelItem(i));
  const auto& rules = c_.q.Parser.Rules;
  // Ignores a path whose rule index is outside the rule list.
  if (path.empty() || path[0] < 0 || path[0] >= static_cast<int>(rules.size())) return;
  Select(rules[path[0]]->ID, path.size() > 1 ? path[1] : -1, path.size() > 2 ? path[2] : -1);
}

void ParserPage::Select(std::int32_t rule, int side, int item) {
  c_.editor.Select(rule, side, item);
  c_.editor.Focus();
  Refresh();
}

void ParserPage::NewRule() {
  std::optional<std::string> name = c_.question().AskText(c_.T(kNewRuleTitle), c_.T(kNewRuleName), "");
  // A cancelled or empty name does nothing. Otherwise the page refreshes even when the editor
  // refuses the rule.
  if (!name || name->empty()) return;
  if (c_.editor.NewRule(*name)) c_.changed();
  Refresh();
}

void ParserPage::NewRightSide() {
  // Each command follows the same pattern: the editor returns true when it changed the project,
  // only then is changed() called, and Refresh always runs.
  if (c_.editor.NewRightSide()) c_.changed();
  Refresh();
}

void ParserPage::AddToken(std::int32_t token_id) {
  if (c_.editor.AddTokenItem(token_id)) c_.changed();
  Refresh();
}

void ParserPage::AddRule(const std::string& name) {
  if (c_.editor.AddRuleItem(name)) c_.changed();
  Refresh();
}

void ParserPage::DeleteSelection() {
  if (c_.editor.DeleteSelection()) c_.changed();
  Refresh();
}

void ParserPage::MoveSelection(int offset, bool repeat) {
  if (c_.editor.MoveSelection(offset, repeat)) c_.changed();
  Refresh();
}

void ParserPage::MoveSideOrRule(int offset, bool repeat) {
  if (c_.editor.MoveSideOrRule(offset, repeat)) c_.changed();
  Refresh();
}

// ---------------------------------------------------------------- all code at once

bool ParserPage::ShowingAllCode() const { return all_code_button_->isChecked(); }

void ParserPage::SetShowAllCode(bool on) {
  {
    // The blocker keeps this programmatic setChecked from coming back through toggled into
    // SetShowAllCode. Its scope ends before the views are switched.
    QSignalBlocker block(all_code_button_);
    all_code_button_->setChecked(on);
  }
  scroll_->setVisible(!on);
  all_code_->setVisible(on);
  if (on) {
    BuildAllCode();
  } else {
    // frames_ is cleared before the list widget is deleted, because the frames are its children
    // and the pointers would dangle.
    frames_.clear();
    delete all_code_->takeWidget();
  }
}

void ParserPage::BuildAllCode() {
  // Rebuilt from scratch, one frame per right side in rule order and then right side order.
  // ToggleFrame's index follows this order.
  frames_.clear();
  delete all_code_->takeWidget();
  auto* list = new QWidget;
  auto* layout = new QVBoxLayout(list);
  for (const auto& rule : c_.q.Parser.Rules) {
    for (const auto& side : rule->RightSides) {
      auto* frame = new QFrame;
      frame->setFrameShape(QFrame::Box);
      frame->setFixedHeight(kFrameHeight);
      auto* frame_layout = new QVBoxLayout(frame);
      frame_layout->setContentsMargins(2, 2, 2, 2);
      auto* caption = new QLabel(Q(SideCaption(*rule, *side)));
      caption->installEventFilter(this);
      // Lets eventFilter match a clicked caption to its frame.
      frame->setProperty("caption", QVariant::fromValue<QObject*>(caption));
      auto* editor = new QsciScintilla;
      editor->setUtf8(true);
      editor->setLexer(MakeCodeLexer(c_.q.CodeType, editor));
      editor->setText(JoinedCode(side->Code));
      editor->installEventFilter(this);
      ARightSide* target = side.get();
      connect(editor, &QsciScintilla::textChanged, this, [this, editor, target] {
        // Unlike the single code panel, an edit here only marks the project changed. No refresh
        // runs, so the list is not rebuilt under the editor being typed in.
        if (c_.editor.SetCode(*target, S(editor->text()))) c_.changed();
      });
      frame_layout->addWidget(caption);
      frame_layout->addWidget(editor, 1);
      layout->addWidget(frame);
      frames_.push_back(frame);
    }
  }
  layout->addStretch(1);
  all_code_->setWidget(list);
}

void ParserPage::ToggleFrame(int index) {
  // An index outside the list is ignored. Any height other than kOpenFrameHeight opens the frame,
  // so 70 becomes 200 and 200 returns to 70.
  if (index < 0 || index >= static_cast<int>(frames_.size())) return;
  QWidget* f = frames_[static_cast<size_t>(index)];
  f->setFixedHeight(f->height() == kOpenFrameHeight ? kFrameHeight : kOpenFrameHeight);
}

}  // namespace quenby
