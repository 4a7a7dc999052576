/*
 * Builds the derive page's controls and runs a derivation from the sentence box. DeriveSentence
 * disables the controls and starts Derive on the background job, which parses the editor text into
 * a grammar of its own. DerivationFinished takes that grammar over, and ShowDerivation fills the
 * tree counter and its menu, the tree view and the slider. A slider position p shows p / 2
 * derivation steps, and an odd position also shows the next rule. FillTable and the tree view both
 * follow the slider. The rule chooser reuses the same table, slider and tree for a derivation done
 * by hand.
 */
#include "derive_page.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "derivation_tree_view.h"
#include "grammar_page.h"
#include "raster/image_file.h"
#include "rule_chooser.h"
#include "tarnik_messages.h"
#include "ui/background_job.h"

namespace tarnik {

using ludrix::grammar::DerivationRows;
using ludrix::grammar::GrammarMessage;
using ludrix::grammar::TGrammar;
using ludrix::ui::JobControl;

namespace {

// The percents are in rising order, so a wheel step of one index moves to the next size. Index 3
// is 100%.
const int kZoomSteps[] = {25, 50, 75, 100, 125, 150, 175, 200};

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Removes only trailing spaces and line ends; leading ones stay.
std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}

// A form of a long derivation is cut in its middle for the table: a cell
// of thousands of symbols says nothing, and thousands of them would hold
// the window up.
std::string Elided(const std::string& form) {
  constexpr size_t kKeep = 120;
  // Forms up to 2 * 120 + 5 = 245 characters stay whole. A 1000-character form becomes its first
  // 120 and last 120 characters around a middle marker.
  if (form.size() <= 2 * kKeep + 5) return form;
  return form.substr(0, kKeep) + " \u2026 " + form.substr(form.size() - kKeep);
}

QToolButton* ToolButton(const QString& text, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

QLabel* CaptionBar(const QString& text) {
  auto* label = new QLabel(text);
  label->setStyleSheet("font-weight: bold; background: #dce6f5; padding: 2px;");
  return label;
}

// The worker's side: parse, derive the selected tree, make its table.  The
// parser looks at the job's cancel flag between items.
DerivationResult Derive(const std::string& grammar_text, const std::string& sentence, bool rightmost,
                        JobControl& control) {
  DerivationResult result;
  result.sentence = sentence;
  result.grammar = std::make_unique<TGrammar>();
  TGrammar& g = *result.grammar;
  g.ParseGrammar(grammar_text);
  // On a cancel the hook clears Running, so the parse stops at the next item. The hook holds a
  // reference to control, so it is cleared once the derivation returns.
  g.Parser.ProcessEvents = [&control, &g] {
    if (control.Cancelled()) g.Parser.Running = false;
  };
  result.accepted = rightmost ? g.DeriveRightmost(sentence, &result.status)
                              : g.DeriveLeftmost(sentence, &result.status);
  g.Parser.ProcessEvents = nullptr;
  result.cancelled = control.Cancelled();
  // A cancelled parse is never reported as accepted, even if it got to the end.
  if (result.cancelled) result.accepted = false;
  if (result.accepted && g.Root) result.rows = DerivationRows(*g.Root, rightmost);
  // A stop reason counts as an error only when tokenizing succeeded and nothing was cancelled.
  // DerivationFinished reports a cancel or a refused character on its own.
  if (result.status.ok() && !result.cancelled && !g.Parser.StopReason.empty()) result.error = g.Parser.StopReason;
  return result;
}

}  // namespace

TDerivePage::TDerivePage(TGrammarPage& grammar, ludrix::ui::BackgroundJob& job, ludrix::Prompter& prompter,
                         const ludrix::TTextTable& texts, QWidget* parent)
    : QWidget(parent), grammar_(grammar), job_(job), prompter_(prompter), texts_(texts) {
  auto* layout = new QVBoxLayout(this);
  // BuildInputRow must run first, because BuildViews connects table_toggle_ and its wheel handler
  // uses zoom_box_. BuildChooser's handlers use the slider and the view built before it.
  BuildInputRow(layout);
  BuildViews(layout);
  BuildAnimation(layout);
  BuildChooser();
}

TDerivePage::~TDerivePage() = default;

void TDerivePage::BuildInputRow(QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  input_label_ = new QLabel(" Input Sentence:  ");
  row->addWidget(input_label_);
  input_ = new QComboBox;
  input_->setEditable(true);
  // DerivationSentence adds typed sentences to the list itself, once each and at the top.
  input_->setInsertPolicy(QComboBox::NoInsert);
  // the history is offered in the drop-down list only: what is typed is
  // derived as typed, never completed to an older sentence
  input_->setCompleter(nullptr);
  input_->setMinimumWidth(160);
  input_->setObjectName("SentenceBox");
  row->addWidget(input_, 1);
  // Enter, picking a history entry and the button all derive. DeriveSentence ignores calls while a
  // derivation or the chooser is running.
  connect(input_->lineEdit(), &QLineEdit::returnPressed, this, [this] { DeriveSentence(); });
  connect(input_, &QComboBox::activated, this, [this](int) { DeriveSentence(); });
  derive_button_ = new QPushButton("Derive");
  derive_button_->setToolTip("Derive this sentence");
  connect(derive_button_, &QPushButton::clicked, this, [this] { DeriveSentence(); });
  row->addWidget(derive_button_);
  right_button_ = ToolButton("R", this);
  right_button_->setCheckable(true);
  right_button_->setToolTip("activate for right derivation");
  // Switching the direction re-derives the shown tree in the other order.
  connect(right_button_, &QToolButton::toggled, this, [this](bool on) { SetRightmost(on); });
  row->addWidget(right_button_);
  counter_button_ = ToolButton(" 0", this);
  counter_button_->setObjectName("TreeCounter");
  // A click opens the tree menu at once; ShowDerivation fills that menu.
  counter_button_->setPopupMode(QToolButton::InstantPopup);
  counter_button_->setToolTip("Select a parse tree");
  counter_button_->setMenu(new QMenu(counter_button_));
  row->addWidget(counter_button_);
  chosen_label_ = new QLabel;
  chosen_label_->setObjectName("ChosenTree");
  row->addWidget(chosen_label_);
  // a derivation arrow and a question: the hint says it in words
  user_button_ = new QPushButton(QString("S %1 ?").arg(QChar(0x21D2)));
  user_button_->setToolTip("Derive and choose each applied rule yourself");
  connect(user_button_, &QPushButton::clicked, this, [this] { StartUserDerivation(); });
  row->addWidget(user_button_);
  table_toggle_ = ToolButton(QString(QChar(0x2630)), this);
  table_toggle_->setCheckable(true);
  table_toggle_->setChecked(true);
  table_toggle_->setToolTip("display derive table");
  row->addWidget(table_toggle_);
  copy_table_button_ = new QPushButton("LaTeX");
  copy_table_button_->setToolTip("Copy current derive table to clipboard");
  connect(copy_table_button_, &QPushButton::clicked, this, [this] { CopyDerivationTable(); });
  row->addWidget(copy_table_button_);
  export_image_button_ = new QPushButton("PNG / JPEG");
  export_image_button_->setToolTip("Export Tree Image");
  connect(export_image_button_, &QPushButton::clicked, this, [this] {
    // There is no export while no tree is shown.
    if (on_export_tree && ShownTree()) on_export_tree();
  });
  row->addWidget(export_image_button_);
  zoom_label_ = new QLabel("Zoom:");
  row->addWidget(zoom_label_);
  zoom_box_ = new QComboBox;
  for (int z : kZoomSteps) zoom_box_->addItem(QString("%1%").arg(z), z);
  // The index is set before the connection, so this default reaches no tree_view_; BuildViews
  // creates the view later.
  zoom_box_->setCurrentIndex(3);
  connect(zoom_box_, &QComboBox::currentIndexChanged, this,
          [this](int) { tree_view_->SetZoom(zoom_box_->currentData().toInt()); });
  row->addWidget(zoom_box_);
  layout->addLayout(row);
}

void TDerivePage::BuildViews(QVBoxLayout* layout) {
  auto* splitter = new QSplitter(Qt::Horizontal);
  auto* tree_side = new QWidget;
  auto* tree_layout = new QVBoxLayout(tree_side);
  tree_layout->setContentsMargins(0, 0, 0, 0);
  tree_caption_ = CaptionBar("Derive Tree");
  tree_layout->addWidget(tree_caption_);
  tree_scroll_ = new QScrollArea;
  tree_view_ = new DerivationTreeView;
  tree_scroll_->setWidget(tree_view_);
  // The scroll area does not resize the view, because the view sets its own size from the tree;
  // the area scrolls when the view is larger.
  tree_scroll_->setWidgetResizable(false);
  tree_scroll_->setBackgroundRole(QPalette::Base);
  tree_view_->on_wheel = [this](int delta) {
    // A wheel turn upward moves one step to a larger zoom, clamped at both ends. The box's index
    // change then sets the view's zoom.
    zoom_box_->setCurrentIndex(std::clamp(zoom_box_->currentIndex() + delta, 0, zoom_box_->count() - 1));
  };
  tree_layout->addWidget(tree_scroll_);
  splitter->addWidget(tree_side);
  table_window_ = new QWidget;
  auto* table_layout = new QVBoxLayout(table_window_);
  table_layout->setContentsMargins(0, 0, 0, 0);
  table_caption_ = CaptionBar("Derive Table");
  table_layout->addWidget(table_caption_);
  table_ = new QTableWidget(0, 2);
  table_->setHorizontalHeaderLabels({"From", "To"});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_layout->addWidget(table_);
  splitter->addWidget(table_window_);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);
  splitter->setSizes({600, 400});
  // The toggle shows or hides the table side directly. It starts checked, so the table is visible.
  connect(table_toggle_, &QToolButton::toggled, table_window_, &QWidget::setVisible);
  layout->addWidget(splitter, 1);
}

void TDerivePage::BuildAnimation(QVBoxLayout* layout) {
  auto* animation = new QHBoxLayout;
  play_button_ = ToolButton(QString(QChar(0x25B6)), this);
  play_button_->setToolTip("animate this derivation");
  step_back_button_ = ToolButton("<", this);
  step_forward_button_ = ToolButton(">", this);
  slider_ = new QSlider(Qt::Horizontal);
  slider_->setToolTip("Change animation position");
  // The range stays 0 until there is a derivation.
  slider_->setRange(0, 0);
  animation->addWidget(play_button_);
  animation->addWidget(step_back_button_);
  animation->addWidget(slider_, 1);
  animation->addWidget(step_forward_button_);
  layout->addLayout(animation);
  play_timer_ = new QTimer(this);
  // One slider step every 2000 ms. A derivation of n steps plays over 2n positions, one for each
  // form and one for each rule.
  play_timer_->setInterval(2000);
  connect(play_timer_, &QTimer::timeout, this, [this] {
    // At the end the timer stops itself through TogglePlay, which also resets the play button.
    if (slider_->value() >= slider_->maximum()) {
      TogglePlay();
      return;
    }
    SetAnimationPosition(slider_->value() + 1);
  });
  connect(play_button_, &QToolButton::clicked, this, [this] { TogglePlay(); });
  connect(step_back_button_, &QToolButton::clicked, this, [this] { SetAnimationPosition(slider_->value() - 1); });
  connect(step_forward_button_, &QToolButton::clicked, this, [this] { SetAnimationPosition(slider_->value() + 1); });
  connect(slider_, &QSlider::valueChanged, this, [this](int value) {
    // Every slider move, whether from the timer, the buttons or a drag, redraws the tree at
    // position / 2 steps and refills the table.
    tree_view_->SetSteps(value / 2);
    FillTable();
  });
}

void TDerivePage::BuildChooser() {
  chooser_ = new RuleChooser(this);
  chooser_->on_apply = [this](const std::vector<TableRow>& rows, int) {
    rows_ = rows;
    // The last position is 2 * (rows - 1): with 4 rows it is 6, which shows every row but no
    // pending rule. With no rows the range stays 0.
    slider_->setRange(0, 2 * static_cast<int>(rows_.size() > 0 ? rows_.size() - 1 : 0));
    slider_->setValue(slider_->maximum());
    // FillTable is called again because setValue emits nothing when the value is already the
    // maximum.
    FillTable();
  };
  // the sentence is reached: its tree is drawn as a derivation's would be
  chooser_->on_reached = [this] {
    // user_tree_ holds the chooser's tree, so the pointer given to the view stays valid. ShownTree
    // prefers this tree over the derivation's.
    user_tree_ = chooser_->Tree();
    tree_view_->SetTree(user_tree_.get(), rightmost_);
    // The tree is drawn at the last step, rows - 1, to match the slider at its maximum.
    tree_view_->SetSteps(slider_->maximum() / 2);
  };
  // The controls are enabled again only when the chooser closes.
  chooser_->on_closed = [this] { SetControlsEnabled(true); };
}

void TDerivePage::RegisterTexts(ludrix::ui::TextTargets& t) {
  // Ties text ids to the page's widgets so that the text table can relabel them.
  t.ToolTip(42, table_toggle_);
  t.Caption(60, input_label_);
  t.ToolTip(61, derive_button_);
  t.Caption(61, derive_button_);
  t.ToolTip(62, export_image_button_);
  t.ToolTip(63, copy_table_button_);
  t.Caption(64, tree_caption_);
  t.Caption(65, table_caption_);
  t.Custom(kFromCaption, [this](const QString& v) { table_->setHorizontalHeaderItem(0, new QTableWidgetItem(v)); });
  t.Custom(kToCaption, [this](const QString& v) { table_->setHorizontalHeaderItem(1, new QTableWidgetItem(v)); });
  // The right button has two tooltips, one per state. Each entry applies only in its own state,
  // and SetRightmost switches between them.
  t.Custom(kRightDerivationOff, [this](const QString& v) {
    if (!right_button_->isChecked()) right_button_->setToolTip(v);
  });
  t.Custom(kRightDerivationOn, [this](const QString& v) {
    if (right_button_->isChecked()) right_button_->setToolTip(v);
  });
  t.ToolTip(75, user_button_);
  // Ids 76 to 79 go to the chooser together with their id.
  for (int id = 76; id <= 79; ++id) t.Custom(id, [this, id](const QString& v) { chooser_->SetTexts(id, v); });
  // The play button has one tooltip while stopped and another while playing; TogglePlay switches
  // between them.
  t.Custom(90, [this](const QString& v) {
    if (!Playing()) play_button_->setToolTip(v);
  });
  t.Custom(91, [this](const QString& v) {
    if (Playing()) play_button_->setToolTip(v);
  });
  t.ToolTip(92, slider_);
  t.ToolTip(94, step_back_button_);
  t.ToolTip(95, step_forward_button_);
  t.ToolTip(kChooseTreeTitle, counter_button_);
  t.ToolTip(kChooseTreeTitle, chosen_label_);
}

// ---------------------------------------------------------------- parse

void TDerivePage::SetSentence(const std::string& sentence) { input_->setEditText(Q(sentence)); }

bool TDerivePage::Deriving() const { return deriving_; }

void TDerivePage::CancelDerivation() {
  // The job is asked to cancel only while this page's derivation runs.
  if (deriving_) job_.Cancel();
}

void TDerivePage::GrammarChanged() {
  CancelDerivation();
  // The page resets only when something is shown: a derivation, a hand-made tree, table rows, or a
  // counter other than the empty " 0".
  if (derivation_ || user_tree_ || !rows_.empty() || counter_button_->text() != " 0") ResetDerivation();
}

void TDerivePage::SetControlsEnabled(bool enabled) {
  // The zoom box and the table toggle are not in this list, so they stay usable during a
  // derivation.
  for (QWidget* w : std::initializer_list<QWidget*>{input_, derive_button_, right_button_, counter_button_,
                                                    user_button_, copy_table_button_, export_image_button_, slider_,
                                                    play_button_, step_back_button_, step_forward_button_})
    w->setEnabled(enabled);
  // The grammar editor is made read-only along with the controls.
  grammar_.SetEditable(enabled);
}

void TDerivePage::ResetDerivation() {
  // The animation stops through TogglePlay, so the play button's look resets as well.
  if (play_timer_->isActive()) TogglePlay();
  chooser_->Stop();
  derivation_.reset();
  user_tree_.reset();
  rows_.clear();
  tree_view_->SetTree(nullptr, false);
  table_->setRowCount(0);
  slider_->setRange(0, 0);
  // This " 0", with its leading space, is the text GrammarChanged compares against.
  ShowCounter(" 0", false);
  counter_button_->menu()->clear();
}

void TDerivePage::DeriveSentence() {
  // Calls are ignored while a derivation, another background job or the hand derivation runs.
  if (deriving_ || job_.Busy() || chooser_->Active()) return;
  if (!grammar_.UsableGrammar()) return;
  const std::string sentence = S(input_->currentText());
  // A new sentence goes to the top of the history; a repeated one stays where it is.
  if (input_->findText(Q(sentence)) < 0) input_->insertItem(0, Q(sentence));
  // The edit text is set again after the insert, so the box shows the sentence being derived.
  input_->setEditText(Q(sentence));
  ResetDerivation();
  SetControlsEnabled(false);
  QApplication::setOverrideCursor(Qt::BusyCursor);
  deriving_ = true;
  job_.ShowProgressWindow(window(), Q(T(116)), Q(T(117)), 1000);
  // The worker gets copies of the grammar text, the sentence and the direction, and nothing from
  // the page. The result comes back to DerivationFinished.
  job_.Start<DerivationResult>([text = grammar_.Text(), sentence,
                                rightmost = rightmost_](JobControl& c) { return Derive(text, sentence, rightmost, c); },
                               [this](DerivationResult r) { DerivationFinished(std::move(r)); });
}

void TDerivePage::DerivationFinished(DerivationResult result) {
  deriving_ = false;
  QApplication::restoreOverrideCursor();
  SetControlsEnabled(true);
  // The text may have changed while the parse ran (it is read-only then,
  // but a load or New replaces it): a result of another text is dropped.
  if (result.grammar && result.grammar->Text() != grammar_.Grammar().Text()) return;
  if (!result.accepted) {
    ResetDerivation();
    // a cancelled parse decided nothing
    if (result.cancelled) {
      prompter_.Message(T(kParseCancelled));
      return;
    }
    // A refused character gets its own message, without the not-derivable one.
    if (result.status.id == GrammarMessage::kUndefinedCharacters) {
      prompter_.Message(T(kUndefinedCharacters));
      return;
    }
    // A stop reason is shown first, followed by the general not-derivable message.
    if (!result.error.empty()) prompter_.Message(T(kParseStopped) + result.error);
    prompter_.Message(T(kNotDerivable));
    return;
  }
  // The page keeps the whole grammar, so ChooseTree can re-derive from the kept parse without
  // parsing again.
  derivation_ = std::move(result.grammar);
  derived_sentence_ = result.sentence;
  ShowDerivation(&result.rows);
}

// The counter is as wide as its text, however long the number.
void TDerivePage::ShowCounter(const QString& text, bool red) {
  counter_button_->setText(text);
  counter_button_->setStyleSheet(red ? "color: red;" : "");
  // The width is the text's width plus 28 pixels, and at least 60. Short counts keep one width;
  // long ones widen the button.
  const int width = counter_button_->fontMetrics().horizontalAdvance(text) + 28;
  counter_button_->setMinimumWidth(std::max(60, width));
  // The chosen tree's number is shown only when the menu lists more than one tree.
  chosen_label_->setText(derivation_ && ListedTrees() > 1 ? QString("#%1").arg(derivation_->SelectedTree) : QString());
}

void TDerivePage::ShowDerivation(std::vector<TableRow>* rows) {
  const auto& parser = derivation_->Parser;
  const auto& count = parser.Count;
  QString counter;
  // " ?" means the parser kept no tree. Finite counts below 10 get a leading space, as " 0" does.
  // Other counts show as the count's own text.
  if (parser.Trees.empty())
    counter = " ?";
  else if (!count.infinite && !count.saturated && count.value < 10)
    counter = " " + Q(count.Text());
  else
    counter = Q(count.Text());
  // The counter is red for anything other than exactly one tree, including " ?".
  ShowCounter(counter, counter != " 1");
  QMenu* menu = counter_button_->menu();
  menu->clear();
  menu->addSection(Q(T(kChooseTreeTitle)) + ":");
  // The menu lists at most ListedTrees entries, with the selected tree checked. Choosing an entry
  // re-derives that tree.
  for (int k = 1; k <= ListedTrees(); ++k) {
    QAction* a = menu->addAction(QString::number(k), this, [this, k] { ChooseTree(k); });
    a->setCheckable(true);
    a->setChecked(k == derivation_->SelectedTree);
  }
  // Rows from the worker are taken as they are. From ChooseTree there are none, so they are made
  // here from the new root.
  if (rows)
    rows_ = std::move(*rows);
  else
    rows_ = derivation_->Root ? DerivationRows(*derivation_->Root, rightmost_) : std::vector<TableRow>{};
  tree_view_->SetTree(derivation_->Root.get(), rightmost_);
  const int lines = derivation_->DerivationLines.Count();
  {
    // The blocker keeps the slider from redrawing the tree and the table at each change; each is
    // done once below.
    const QSignalBlocker quiet(slider_);
    // Two positions per derivation line: with 5 lines the slider runs from 0 to 10 and ends at 10,
    // the whole derivation.
    slider_->setRange(0, 2 * lines);
    slider_->setValue(2 * lines);
  }
  tree_view_->SetSteps(lines);
  FillTable();
}

void TDerivePage::FillTable() {
  const int position = slider_->value();
  // Position 5 shows rows 0 to 2, with the rule in the last one. Position 4 shows the same rows
  // with the last rule empty. The min keeps shown inside the rows.
  const int shown = std::min<int>(position / 2, static_cast<int>(rows_.size()) - 1);
  table_->setRowCount(0);
  // With no rows, shown is -1 and the table stays empty.
  if (rows_.empty()) return;
  table_->setRowCount(shown + 1);
  for (int r = 0; r <= shown; ++r) {
    const TableRow& row = rows_[static_cast<size_t>(r)];
    table_->setItem(r, 0, new QTableWidgetItem(Q(Elided(row.from))));
    const bool with_rule = r < shown || (position % 2 == 1);
    table_->setItem(r, 1, new QTableWidgetItem(with_rule ? Q(row.to) : QString()));
  }
  // measuring thousands of long forms would stall the window
  if (shown < 200) table_->resizeColumnToContents(0);
}

int TDerivePage::ListedTrees() const {
  if (!derivation_) return 0;
  // At most 20 trees are listed, however many the parser found.
  return std::min<int>(20, static_cast<int>(derivation_->Parser.Trees.size()));
}

int TDerivePage::ChosenTree() const { return derivation_ ? derivation_->SelectedTree : 0; }

QString TDerivePage::TreeCounterText() const { return counter_button_->text(); }
// The red state is read back from the style sheet that ShowCounter set.
bool TDerivePage::TreeCounterRed() const { return counter_button_->styleSheet().contains("red"); }

void TDerivePage::ChooseTree(int tree) {
  if (!derivation_ || deriving_) return;
  // SelectedTree is set and the sentence derived again, which picks that tree from the kept parse.
  // ShowDerivation then makes the rows from the new root.
  derivation_->SelectedTree = tree;
  // the parse is kept: the sentence is the one last parsed
  if (rightmost_)
    derivation_->DeriveRightmost(derived_sentence_);
  else
    derivation_->DeriveLeftmost(derived_sentence_);
  ShowDerivation();
}

void TDerivePage::SetRightmost(bool rightmost) {
  rightmost_ = rightmost;
  // The button is set only when it differs, so a call that came from its own toggle leaves it as
  // it is.
  if (right_button_->isChecked() != rightmost) right_button_->setChecked(rightmost);
  right_button_->setToolTip(Q(T(rightmost ? kRightDerivationOn : kRightDerivationOff)));
  // Re-derives the same tree in the new order, but not while a parse runs.
  if (derivation_ && !deriving_) ChooseTree(derivation_->SelectedTree);
}

std::vector<std::string> TDerivePage::DerivationLines() const {
  std::vector<std::string> out;
  if (!derivation_) return out;
  for (int k = 0; k < derivation_->DerivationLines.Count(); ++k)
    out.push_back(Trimmed(derivation_->DerivationLines[k]));
  return out;
}

// ---------------------------------------------------------------- animation

void TDerivePage::SetAnimationPosition(int position) { slider_->setValue(std::clamp(position, 0, slider_->maximum())); }

bool TDerivePage::Playing() const { return play_timer_->isActive(); }

void TDerivePage::TogglePlay() {
  if (play_timer_->isActive()) {
    play_timer_->stop();
    play_button_->setText(QString(QChar(0x25B6)));
    // English tooltips are used when the text table has nothing for that id.
    play_button_->setToolTip(Q(T(90)).isEmpty() ? "Play animation" : Q(T(90)));
  } else {
    // Playing from the end starts again at position 0.
    if (slider_->value() >= slider_->maximum()) slider_->setValue(0);
    play_timer_->start();
    play_button_->setText(QString(QChar(0x2016)));
    play_button_->setToolTip(Q(T(91)).isEmpty() ? "Pause animation" : Q(T(91)));
  }
}

// ---------------------------------------------------------------- exports

const ludrix::grammar::TWayItem* TDerivePage::ShownTree() const {
  // The hand-made tree takes priority over the derivation's while it exists.
  if (user_tree_) return user_tree_.get();
  return derivation_ ? derivation_->Root.get() : nullptr;
}

// Pixels painted by the tree view's drawing at the chosen resolution.
ludrix::PictureSource& TDerivePage::TreePicture() {
  // Each call replaces the previous source, so a reference from an earlier call is not valid after
  // the next one. The tree is taken when drawing starts. A scale of 1 is 72 dpi, so scale 2 gives
  // 144.
  tree_picture_ = std::make_unique<ludrix::ImagePicture>([this](double scale) {
    const ludrix::grammar::TWayItem* tree = ShownTree();
    if (!tree) return QImage();
    return DerivationTreeImage(*tree, rightmost_, static_cast<int>(scale * 72 + 0.5));
  });
  return *tree_picture_;
}

bool TDerivePage::ExportTreeImage(const std::string& path, int dpi) {
  if (!ShownTree()) return false;
  ludrix::PictureFormat format;
  std::string err;
  // An unknown extension fails before anything is drawn.
  return ludrix::PictureFormatFromPath(path, &format) && ludrix::WritePicture(TreePicture(), format, dpi, path, &err);
}

void TDerivePage::CopyDerivationTable() {
  if (!derivation_) DeriveSentence();
  if (!derivation_) return;
  // The slider moves to the end, so the table on screen shows the whole derivation that is copied.
  SetAnimationPosition(slider_->maximum());
  const std::string table = derivation_->DerivationTable(derived_sentence_, T(kSententialForm), T(kToCaption));
  QApplication::clipboard()->setText(Q(table));
  prompter_.Message(T(kDerivationCopied));
}

// ---------------------------------------------------------------- by hand

void TDerivePage::StartUserDerivation() {
  if (deriving_ || chooser_->Active()) return;
  if (!grammar_.UsableGrammar()) return;
  const std::string sentence = S(input_->currentText());
  // A grammar of its own, parsed from the current text, tokenizes the sentence and gives the
  // chooser its rules.
  TGrammar g;
  g.ParseGrammar(grammar_.Text());
  if (!g.TokenizeInput(sentence)) {
    prompter_.Message(T(kUndefinedCharacters));
    return;
  }
  // The tokens are taken from the second one on; the first is left out.
  std::vector<std::string> tokens(g.Parser.Tokens.begin() + 1, g.Parser.Tokens.end());
  // the derivation so far: the rows up to the slider
  std::vector<TableRow> start;
  // The shown derivation is reused only for the same sentence. It starts from its rows up to the
  // slider's step, and at least one row.
  if (derivation_ && !rows_.empty() && derived_sentence_ == sentence) {
    const size_t steps = std::min(rows_.size() - 1, static_cast<size_t>(slider_->value() / 2));
    start.assign(rows_.begin(), rows_.begin() + static_cast<long>(steps) + 1);
    // The last row's rule is cleared, so the user picks the next rule from that point.
    start.back().to.clear();
  }
  SetControlsEnabled(false);
  user_tree_.reset();
  // The view stays empty until the chooser reaches the sentence and on_reached sets the tree.
  tree_view_->SetTree(nullptr, false);
  chooser_->Start(g.SymbolRules(), tokens, rightmost_, start);
}

}  // namespace tarnik
