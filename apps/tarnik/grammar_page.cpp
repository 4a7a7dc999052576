/*
 * Builds the grammar page: a tool bar, a QScintilla editor with a hint panel, and a symbol list,
 * all around a TGrammar parsed again from the editor text on every change. RebuildGrammar is the
 * one path from text to grammar_: it validates, refreshes the symbol list and the highlighting,
 * drops stale line marks, and tells the owner through on_changed and the document. Commands work
 * on a separately parsed copy and write back through the document's Replace as one undo step, and
 * that text change leads back into RebuildGrammar. The checks mark editor lines and post their
 * findings through the prompter.
 */
#include "grammar_page.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <set>

#include "grammar/grammar_layout.h"
#include "grammar_document.h"
#include "grammar_lexer.h"
#include "tarnik_messages.h"

namespace tarnik {

using ludrix::grammar::GrammarMessage;
using ludrix::grammar::GrammarStatus;
using ludrix::grammar::NoOrJunctions;
using ludrix::grammar::OnlyOrJunctions;
using ludrix::grammar::SettledLayout;
using ludrix::grammar::TGrammar;

namespace {

// Marker numbers shared by markerDefine in BuildEditor and markerAdd in MarkStatus.
constexpr int kErrorMarker = 1;
constexpr int kWarningMarker = 2;
// Grammars with fewer rules refresh their symbol list and highlighting on
// every keystroke; longer ones when typing pauses.
constexpr size_t kImmediateViews = 300;

// Conversions through Qt's std::string functions, which read and write UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

QLabel* CaptionBar(const QString& text) {
  auto* label = new QLabel(text);
  label->setStyleSheet("font-weight: bold; background: #dce6f5; padding: 2px;");
  return label;
}

}  // namespace

// The grammar reports through the same prompter as the page. The editor side gets four fifths of
// the width, and the checkable tool bar action shows and hides the symbol list.
TGrammarPage::TGrammarPage(ludrix::Prompter& prompter, const ludrix::TTextTable& texts, QWidget* parent)
    : QWidget(parent), prompter_(prompter), texts_(texts) {
  grammar_.SetPrompter(&prompter_);
  auto* layout = new QVBoxLayout(this);
  BuildToolBar(layout);
  auto* splitter = new QSplitter(Qt::Horizontal);
  BuildEditor(splitter);
  BuildSymbolList(splitter);
  splitter->setStretchFactor(0, 4);
  splitter->setStretchFactor(1, 1);
  connect(show_symbols_, &QAction::toggled, symbol_window_, &QWidget::setVisible);
  layout->addWidget(splitter, 1);
}

TGrammarPage::~TGrammarPage() = default;

// The captions and tool tips set here are English defaults; RegisterTexts replaces them from the
// text table.
void TGrammarPage::BuildToolBar(QVBoxLayout* layout) {
  auto* bar = new QToolBar;
  show_symbols_ = bar->addAction("Show Symbol List");
  show_symbols_->setCheckable(true);
  show_symbols_->setChecked(true);
  copy_action_ = bar->addAction("Copy", this, [this] { editor_->copy(); });
  paste_action_ = bar->addAction("Paste", this, [this] { editor_->paste(); });
  bar->addSeparator();
  insert_label_ = new QLabel(" Insert: ");
  bar->addWidget(insert_label_);
  number_action_ = bar->addAction("0..9", this, [this] { InsertNumberRule(); });
  identifier_action_ = bar->addAction("a..z", this, [this] { InsertIdentifierRule(); });
  no_or_action_ = bar->addAction("A -> x", this, [this] { FormatNoOrJunctions(); });
  only_or_action_ = bar->addAction("A -> x | y", this, [this] { FormatOnlyOrJunctions(); });
  no_or_action_->setToolTip("Format to no OR junctions");
  only_or_action_->setToolTip("Format to only OR junctions");
  number_action_->setToolTip("Add typical Number rule");
  identifier_action_->setToolTip("Add typical Identifier rule");
  bar->addSeparator();
  transformation_label_ = new QLabel(" Transformation:  ");
  bar->addWidget(transformation_label_);
  remove_epsilon_action_ = bar->addAction(QString("-%1").arg(QChar(0x03B5)), this, [this] { RemoveEpsilonRules(); });
  epsilon_start_action_ = bar->addAction(QString("+%1").arg(QChar(0x03B5)), this, [this] { AddEpsilonStart(); });
  left_right_action_ = bar->addAction("L\u2192R", this, [this] { LeftToRightRegular(); });
  chomsky_action_ = bar->addAction("CNF", this, [this] { ChomskyNormalForm(); });
  layout->addWidget(bar);
}

void TGrammarPage::BuildEditor(QSplitter* splitter) {
  auto* left = new QWidget;
  auto* left_layout = new QVBoxLayout(left);
  left_layout->setContentsMargins(0, 0, 0, 0);
  grammar_caption_ = CaptionBar("Grammar");
  left_layout->addWidget(grammar_caption_);
  editor_ = new QsciScintilla;
  editor_->setObjectName("GrammarEditor");
  // The lexer is parented to the editor, so it is destroyed with it.
  lexer_ = new GrammarLexer(editor_);
  editor_->setLexer(lexer_);
  editor_->setUtf8(true);
  // New lines are line feeds, matching Load, which strips carriage returns.
  editor_->setEolMode(QsciScintilla::EolUnix);
  editor_->setMarginType(0, QsciScintilla::NumberMargin);
  // Margin 0 numbers the lines and is wide enough for five digits. Margin 1 carries the circle
  // markers that MarkStatus sets.
  editor_->setMarginWidth(0, "00000");
  editor_->setMarginType(1, QsciScintilla::SymbolMargin);
  editor_->setMarginWidth(1, 14);
  editor_->markerDefine(QsciScintilla::Circle, kErrorMarker);
  editor_->setMarkerBackgroundColor(QColor(0xE0, 0x20, 0x20), kErrorMarker);
  editor_->markerDefine(QsciScintilla::Circle, kWarningMarker);
  editor_->setMarkerBackgroundColor(QColor(0xF0, 0xB0, 0x00), kWarningMarker);
  editor_->setAnnotationDisplay(QsciScintilla::AnnotationBoxed);
  // Created once the editor is set up, because it reads and writes this editor's text and undo
  // history.
  document_ = std::make_unique<TGrammarDocument>(editor_, texts_);
  connect(editor_, &QsciScintilla::textChanged, this, [this] { RebuildGrammar(); });
  // The timer is single-shot and restarted by each RefreshViews on a long grammar. It therefore
  // fires 300 ms after the last change and then does the symbol list and any postponed full
  // recolor.
  deferred_views_ = new QTimer(this);
  deferred_views_->setSingleShot(true);
  deferred_views_->setInterval(300);
  connect(deferred_views_, &QTimer::timeout, this, [this] {
    RefreshSymbolList();
    if (full_restyle_pending_) editor_->recolor();
    full_restyle_pending_ = false;
  });
  auto* vertical = new QSplitter(Qt::Vertical);
  vertical->addWidget(editor_);
  hint_panel_ = new QTextBrowser;
  hint_panel_->setHtml(Q(texts_.Text(kHintHtml)));
  vertical->addWidget(hint_panel_);
  vertical->setStretchFactor(0, 4);
  vertical->setStretchFactor(1, 1);
  left_layout->addWidget(vertical);
  splitter->addWidget(left);
}

void TGrammarPage::BuildSymbolList(QSplitter* splitter) {
  symbol_window_ = new QWidget;
  auto* right_layout = new QVBoxLayout(symbol_window_);
  right_layout->setContentsMargins(0, 0, 0, 0);
  symbols_caption_ = CaptionBar("Symbol List");
  right_layout->addWidget(symbols_caption_);
  symbol_list_ = new QListWidget;
  symbol_list_->setContextMenuPolicy(Qt::ActionsContextMenu);
  rename_action_ = new QAction("Rename selected element", symbol_list_);
  symbol_list_->addAction(rename_action_);
  connect(rename_action_, &QAction::triggered, this, [this] { RenameSelected(); });
  connect(symbol_list_, &QListWidget::currentItemChanged, this,
          [this](QListWidgetItem* item) { rename_action_->setEnabled(item != nullptr); });
  rename_action_->setEnabled(false);
  // Double-clicking inserts the full name stored under UserRole, with its kind from UserRole + 1,
  // rather than the caption, which may be shortened.
  connect(symbol_list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    InsertSymbol(S(item->data(Qt::UserRole).toString()), item->data(Qt::UserRole + 1).toBool());
  });
  right_layout->addWidget(symbol_list_);
  splitter->addWidget(symbol_window_);
}

// Captions and tool tips are looked up by these numbers whenever the language changes, while the
// hint panel is set through its own setter.
void TGrammarPage::RegisterTexts(ludrix::ui::TextTargets& t) {
  t.ToolTip(31, show_symbols_);
  t.Caption(31, show_symbols_);
  t.ToolTip(32, copy_action_);
  t.Caption(32, copy_action_);
  t.ToolTip(33, paste_action_);
  t.Caption(33, paste_action_);
  t.Caption(34, insert_label_);
  t.ToolTip(35, number_action_);
  t.ToolTip(36, identifier_action_);
  t.ToolTip(37, no_or_action_);
  t.ToolTip(38, only_or_action_);
  t.Caption(39, grammar_caption_);
  t.Caption(40, symbols_caption_);
  t.Custom(kHintHtml, [this](const QString& value) { hint_panel_->setHtml(value); });
  t.Caption(43, transformation_label_);
  t.ToolTip(44, remove_epsilon_action_);
  t.ToolTip(45, epsilon_start_action_);
  t.ToolTip(46, left_right_action_);
  t.ToolTip(47, chomsky_action_);
  t.Caption(48, rename_action_);
}

std::string TGrammarPage::Text() const { return S(editor_->text()); }

void TGrammarPage::SetEditable(bool editable) { editor_->setReadOnly(!editable); }

// ---------------------------------------------------------------- rebuild

void TGrammarPage::RebuildGrammar() {
  // rebuilding_ stops a text change made during the rebuild from starting a nested rebuild.
  if (rebuilding_) return;
  rebuilding_ = true;
  // Order matters here. grammar_ is reparsed before the views read its rules, and the marks are
  // dropped afterwards because their lines may no longer match the text.
  grammar_.ParseGrammar(Text());
  grammar_valid_ = grammar_.Validate();
  RefreshViews();
  if (!marked_lines_.empty()) ClearMarks();
  if (on_changed) on_changed(grammar_valid_);
  document_->Changed();
  rebuilding_ = false;
}

// The symbol list and the highlighting of rule names.  A long grammar gets
// them once typing pauses; the lines in view are restyled at once.
void TGrammarPage::RefreshViews() {
  std::set<std::string> names;
  for (const auto& r : grammar_.Rules) names.insert(r.Name);
  const bool restyle = lexer_->SetNonterminals(std::move(names));
  // With 120 rules, the list and a recolor happen at once. With 400 rules, only the lines in view
  // are restyled now, from the first visible line to one past a screenful (or to the end, given as
  // -1), and the rest waits for the timer.
  if (grammar_.Rules.size() < kImmediateViews) {
    RefreshSymbolList();
    if (restyle) editor_->recolor();
    return;
  }
  if (restyle) {
    const int first = editor_->firstVisibleLine();
    const int last = std::min(editor_->lines(),
                              first + static_cast<int>(editor_->SendScintilla(QsciScintilla::SCI_LINESONSCREEN)) + 1);
    editor_->recolor(editor_->positionFromLineIndex(first, 0),
                     last >= editor_->lines() ? -1 : editor_->positionFromLineIndex(last, 0));
    full_restyle_pending_ = true;
  }
  // The timer starts even without a restyle, so the symbol list of a long grammar still catches up
  // once typing pauses.
  deferred_views_->start();
}

void TGrammarPage::RefreshSymbolList() {
  std::vector<std::string> entries;
  // Each entry carries N or T ahead of its name, so comparing with the previous list also notices
  // a symbol that changed kind. Rule names keep rule order, and terminals are sorted.
  for (const auto& r : grammar_.Rules) entries.push_back("N" + r.Name);
  std::vector<std::string> terminals = grammar_.Terminals();
  std::sort(terminals.begin(), terminals.end());
  for (const auto& t : terminals) entries.push_back("T" + t);
  // An unchanged list is left alone, keeping its selection and its scroll position.
  if (entries == symbol_entries_) return;
  symbol_entries_ = entries;
  symbol_list_->clear();
  bool first = true;
  for (const auto& e : entries) {
    const bool terminal = e[0] == 'T';
    const QString name = Q(e.substr(1));
    QString caption = terminal ? "'" + name + "'" : name;
    // Captions are cut at 50 characters, while the item data keeps the full name for insertion and
    // renaming.
    if (caption.size() > 50) caption = caption.left(50);
    auto* item = new QListWidgetItem(caption, symbol_list_);
    item->setData(Qt::UserRole, name);
    item->setData(Qt::UserRole + 1, terminal);
    item->setForeground(terminal ? QColor(0, 0, 0xB0) : QColor(0xB0, 0, 0));
    // Only the first rule's entry gets the icon.
    if (!terminal && first) {
      item->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
      first = false;
    }
  }
}

// ---------------------------------------------------------------- commands

void TGrammarPage::InsertSymbol(const std::string& symbol, bool terminal) {
  // The symbol is padded with spaces wherever its neighbours are not already blanks, so it stays a
  // word of its own. With the caret at the end of "S ->", this inserts " X " and puts the caret at
  // column 7.
  int line, index;
  editor_->getCursorPosition(&line, &index);
  const QString text = editor_->text(line);
  QString insert = terminal ? Q("'" + symbol + "'") : Q(symbol);
  if (index > 0 && text.at(index - 1) != ' ') insert.prepend(' ');
  // a line break after the caret counts as no space
  if (index >= text.size() || text.at(index) != ' ') insert.append(' ');
  editor_->insert(insert);
  editor_->setCursorPosition(line, index + static_cast<int>(insert.size()));
  editor_->setFocus();
}

void TGrammarPage::InsertNumberRule() { editor_->insert("Number -> Digit Number | Digit\nDigit  -> 0|1|...|9\n"); }

void TGrammarPage::InsertIdentifierRule() {
  editor_->insert("Identifier -> Char Identifier | Char\nChar      -> a|b|...|z|A|B|...|Z|_\n");
}

// Replace makes the new layout a single undo step, and its text change reparses grammar_.
void TGrammarPage::FormatNoOrJunctions() { document_->Replace(SettledLayout(Text(), &NoOrJunctions)); }
void TGrammarPage::FormatOnlyOrJunctions() { document_->Replace(SettledLayout(Text(), &OnlyOrJunctions)); }

// Unit rules are removed after the ε-rules, and the result is written in the only-OR layout.
void TGrammarPage::RemoveEpsilonRules() {
  TGrammar g;
  g.ParseGrammar(Text());
  g.RemoveEpsilon();
  g.RemoveUnitRules();
  document_->Replace(OnlyOrJunctions(g));
}

void TGrammarPage::AddEpsilonStart() {
  TGrammar g;
  g.ParseGrammar(Text());
  g.AddEpsilonStart();
  g.RemoveUnitRules();
  document_->Replace(OnlyOrJunctions(g));
}

void TGrammarPage::LeftToRightRegular() {
  TGrammar g;
  g.ParseGrammar(Text());
  // Only a left-regular grammar is converted. Any other grammar gets a message and the text stays
  // as it is.
  if (!g.CheckRegular() || !g.LeftRegular) {
    prompter_.Message(texts_.Text(kOnlyLeftLinear));
    return;
  }
  g.ToRightRegular();
  g.RemoveUnitRules();
  document_->Replace(OnlyOrJunctions(g));
}

// ε and unit rules are removed before ToChomsky, and unit rules once more after it.
void TGrammarPage::ChomskyNormalForm() {
  TGrammar g;
  g.ParseGrammar(Text());
  g.RemoveEpsilon();
  g.RemoveUnitRules();
  g.ToChomsky();
  g.RemoveUnitRules();
  document_->Replace(OnlyOrJunctions(g));
}

void TGrammarPage::RenameSymbol(const std::string& old_name, bool terminal, const std::string& new_name) {
  // An empty new name leaves the text unchanged.
  if (new_name.empty()) return;
  TGrammar g;
  g.ParseGrammar(Text());
  if (terminal)
    g.RenameTerminal(old_name, new_name);
  else
    g.RenameNonterminal(old_name, new_name);
  // The renamed grammar is written out and then settled in the only-OR layout.
  document_->Replace(SettledLayout(OnlyOrJunctions(g), &OnlyOrJunctions));
}

void TGrammarPage::RenameSelected() {
  QListWidgetItem* item = symbol_list_->currentItem();
  if (!item) return;
  const std::string old_name = S(item->data(Qt::UserRole).toString());
  const bool terminal = item->data(Qt::UserRole + 1).toBool();
  // With no ask_new_name callback, or when the callback gives no answer, nothing is renamed.
  auto answer = ask_new_name ? ask_new_name(old_name) : std::nullopt;
  if (answer) RenameSymbol(old_name, terminal, *answer);
}

// ---------------------------------------------------------------- checks

void TGrammarPage::ClearMarks() {
  // Markers and annotations are both removed. marked_lines_ lets RebuildGrammar skip this call
  // when nothing is marked.
  editor_->markerDeleteAll();
  editor_->clearAnnotations();
  marked_lines_.clear();
}

// Marks the lines a finding is about: a fault of the text at its line, an
// undefined symbol where it is used, an unused rule where it is defined.
void TGrammarPage::MarkStatus(const GrammarStatus& status) {
  // A never-used finding gets the warning marker and leaves the caret where it is. Any other
  // finding gets the error marker and moves the caret to its first marked line. Every annotation
  // is drawn in the lexer's comment style.
  const bool unused = status.id == GrammarMessage::kNeverUsed;
  const std::vector<int> lines = ludrix::grammar::StatusLines(Text(), status);
  for (int line : lines) {
    editor_->markerAdd(line, unused ? kWarningMarker : kErrorMarker);
    editor_->annotate(line, Q(StatusText(texts_, status)), GrammarLexer::kComment);
    marked_lines_.push_back(line);
  }
  if (!lines.empty() && !unused) editor_->setCursorPosition(lines.front(), 0);
}

bool TGrammarPage::ValidateGrammar() {
  // Old marks are cleared first, so only this run's findings remain. Every warning is marked and
  // messaged before the error.
  ClearMarks();
  GrammarStatus err;
  std::vector<GrammarStatus> warnings;
  const bool ok = grammar_.Validate(&err, &warnings);
  for (const auto& w : warnings) {
    MarkStatus(w);
    prompter_.Message(StatusText(texts_, w));
  }
  if (!ok) {
    MarkStatus(err);
    prompter_.Message(StatusText(texts_, err));
    return false;
  }
  prompter_.Message(texts_.Text(kGrammarCorrect));
  return true;
}

// Unlike ValidateGrammar, a valid grammar leaves existing marks alone and posts no message. On
// failure only the error is marked, since no warnings are collected.
bool TGrammarPage::UsableGrammar() {
  GrammarStatus err;
  if (grammar_.Validate(&err, nullptr)) return true;
  ClearMarks();
  MarkStatus(err);
  prompter_.Message(StatusText(texts_, err));
  return false;
}

// Regularity is checked on a fresh parse of the text, after the usability check. A failure posts
// its reason, and a success says whether the grammar is left or right regular.
void TGrammarPage::IsRegular() {
  if (!UsableGrammar()) return;
  GrammarStatus err;
  TGrammar g;
  g.ParseGrammar(Text());
  if (!g.CheckRegular(&err)) {
    prompter_.Message(StatusText(texts_, err));
    return;
  }
  prompter_.Message(texts_.Text(g.LeftRegular ? kLeftRegular : kRightRegular));
}

}  // namespace tarnik
