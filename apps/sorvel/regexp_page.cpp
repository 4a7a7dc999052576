// The left column scrolls: on a small screen every control stays in reach
// and the graphs keep the rest of the width.
#include "regexp_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "expression_hint.h"
#include "graph_tabs.h"
#include "sorvel_document.h"
#include "sorvel_messages.h"

namespace sorvel {

// Builds the scrolling left column and the graph tabs side by side, then wires the edit field and
// the three buttons. Refresh comes last because it also refreshes graphs_, which exists only after
// the tabs are made.
TRegExpPage::TRegExpPage(SorvelDocument& document, ludrix::Prompter& prompter, const ludrix::TTextTable& texts,
                         QWidget* navigation, QWidget* parent)
    : QWidget(parent), document_(document), texts_(texts) {
  auto* layout = new QHBoxLayout(this);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(BuildLeftColumn(navigation));
  // The column stays between 240 and 360 pixels, so the stretch factor of 1 below gives every
  // further pixel of width to the graphs.
  scroll->setMinimumWidth(240);
  scroll->setMaximumWidth(360);
  layout->addWidget(scroll);
  graphs_ = new TGraphTabs(document_, prompter, texts_);
  layout->addWidget(graphs_, 1);

  // Every keystroke writes the expression into the document at once; Refresh compares before it
  // sets the field, so the text being typed is not put back under the cursor.
  connect(expression_, &QLineEdit::textChanged, this,
          [this](const QString& text) { document_.SetExpression(text.toStdString()); });
  // The three callbacks are set by the window and may be empty, in which case a click does
  // nothing.
  connect(compare_, &QPushButton::clicked, this, [this] {
    if (on_compare) on_compare();
  });
  connect(show_nea_, &QPushButton::clicked, this, [this] {
    if (on_show_nea) on_show_nea();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (on_cancel) on_cancel();
  });
  Refresh();
}

// Fills the column top to bottom: the four group boxes, the hidden progress panel, the help panel
// that takes the spare height, and the navigation widget, which moves into this column.
QWidget* TRegExpPage::BuildLeftColumn(QWidget* navigation) {
  auto* column = new QWidget;
  auto* left = new QVBoxLayout(column);
  auto* enter = new QGroupBox(" Enter RegExp here ");
  auto* enter_layout = new QVBoxLayout(enter);
  expression_ = new QLineEdit;
  expression_->setObjectName("ExpressionEdit");
  hint_ = new QLabel;
  hint_->setObjectName("HintLabel");
  hint_->setWordWrap(true);
  example_ = new QLabel("Like: (a+b)*ab(a+b)* for w has at least one \"ab\".");
  example_->setWordWrap(true);
  enter_layout->addWidget(expression_);
  enter_layout->addWidget(hint_);
  enter_layout->addWidget(example_);
  left->addWidget(enter);

  auto* minimized = new QGroupBox(" Minimized RegExp  ");
  auto* minimized_layout = new QVBoxLayout(minimized);
  normalised_ = new QLineEdit;
  normalised_->setObjectName("NormalisedEdit");
  normalised_->setReadOnly(true);
  minimized_layout->addWidget(normalised_);
  left->addWidget(minimized);

  auto* compare = new QGroupBox(" Compare RegExp with another ");
  auto* compare_layout = new QHBoxLayout(compare);
  second_ = new QLineEdit;
  second_->setObjectName("SecondEdit");
  compare_ = new QPushButton("Compare");
  compare_layout->addWidget(second_, 1);
  compare_layout->addWidget(compare_);
  left->addWidget(compare);

  auto* transform = new QGroupBox(" Transform to NEA ");
  auto* transform_layout = new QVBoxLayout(transform);
  transform_ = new QLabel("Generate NEA graph for your RegExp at the right.");
  transform_->setWordWrap(true);
  show_nea_ = new QPushButton("Show NEA");
  show_nea_->setObjectName("ShowNeaButton");
  transform_layout->addWidget(transform_);
  transform_layout->addWidget(show_nea_);
  left->addWidget(transform);
  // This order is relied on: RegisterTexts titles groups_[0] to groups_[3] by index, and SetBusy
  // disables all four.
  groups_ = {enter, minimized, compare, transform};

  left->addWidget(BuildProgressPanel());
  help_ = new QTextBrowser;
  help_->setObjectName("HelpPanel");
  help_->setMinimumHeight(80);
  left->addWidget(help_, 1);
  left->addWidget(navigation);
  return column;
}

// The Cancel button sits in this panel, outside groups_, so it stays enabled while SetBusy
// disables the four groups during a run.
QWidget* TRegExpPage::BuildProgressPanel() {
  progress_ = new QWidget;
  progress_->setObjectName("ProgressPanel");
  auto* layout = new QVBoxLayout(progress_);
  layout->setContentsMargins(0, 0, 0, 0);
  progress_caption_ = new QLabel("Processing:");
  progress_text_ = new QLabel;
  progress_text_->setWordWrap(true);
  progress_bar_ = new QProgressBar;
  progress_bar_->setTextVisible(false);
  cancel_ = new QPushButton("Cancel");
  cancel_->setObjectName("CancelButton");
  layout->addWidget(progress_caption_);
  layout->addWidget(progress_text_);
  layout->addWidget(progress_bar_);
  layout->addWidget(cancel_);
  progress_->hide();
  return progress_;
}

// The hint is bound to no single control, because HintText composes it from several texts. Each
// identifier it may use therefore gets a custom target that rebuilds it through Refresh.
void TRegExpPage::RegisterTexts(ludrix::ui::TextTargets& t) {
  t.Property(75, groups_[0], "title");
  t.Custom(kFormalNotationHint, [this](const QString&) { Refresh(); });
  t.Caption(77, example_);
  t.Property(78, groups_[1], "title");
  t.Property(79, groups_[2], "title");
  t.Caption(80, compare_);
  t.Property(81, groups_[3], "title");
  t.Caption(82, transform_);
  t.Caption(83, show_nea_);
  t.Caption(97, progress_caption_);
  t.Caption(98, cancel_);
  t.Property(100, help_, "html");
  // the hints shown in the page follow a language change at once
  for (int id : {kNotInAlphabet, kEmptyAlphabet, kUnbalanced, kUnionWithoutLeft, kUnionWithoutRight,
                 kStarWithoutOperand, kEmptyParentheses, kFaultPlace})
    t.Custom(id, [this](const QString&) { Refresh(); });
  graphs_->RegisterTexts(t);
}

// Gives the notation's reminder while the hint is not red. Otherwise it gives the diagnosed
// fault's message with %1 as the position and %2 as the excerpt. A kUnbalanced fault at position 4
// also gets kFaultPlace appended, filled with the same 4. At position 0 nothing is appended.
QString TRegExpPage::HintText() const {
  const bool red = HintIsRed();
  if (!red) return QString::fromStdString(texts_.Text(kFormalNotationHint));
  const ExpressionFault fault = DiagnoseExpression(document_.Expression(), document_.Alphabet());
  auto filled = [&](int id) {
    return QString::fromStdString(texts_.Text(id))
        .replace("%1", QString::number(fault.position))
        .replace("%2", QString::fromStdString(fault.excerpt));
  };
  QString hint = filled(fault.message);
  // the messages that name no place get it added
  if (fault.position > 0 && (fault.message == kNotInAlphabet || fault.message == kUnbalanced))
    hint += " " + filled(kFaultPlace);
  return hint;
}

// An expression of blanks alone is no error. Any other expression is red when the document could
// give it no normal form.
bool TRegExpPage::HintIsRed() const {
  return !QString::fromStdString(document_.Expression()).trimmed().isEmpty() && document_.Normalised().empty();
}

void TRegExpPage::Refresh() {
  const QString expression = QString::fromStdString(document_.Expression());
  // setText would move the cursor to the end and emit textChanged again, writing the same
  // expression back. So the field is set only when it differs.
  if (expression_->text() != expression) expression_->setText(expression);
  normalised_->setText(QString::fromStdString(document_.Normalised()));
  const bool red = HintIsRed();
  hint_->setText(HintText());
  hint_->setProperty("red", red);
  const char* style = red ? "color: red;" : "";
  hint_->setStyleSheet(style);
  expression_->setStyleSheet(style);
  graphs_->Refresh();
}

std::string TRegExpPage::SecondExpression() const { return second_->text().toStdString(); }

void TRegExpPage::SetSecondExpression(const std::string& text) { second_->setText(QString::fromStdString(text)); }

// Only the start of a run resets the bar and its text. Ending a run leaves them, so ProgressStep
// and ProgressText still read the last step shown.
void TRegExpPage::SetBusy(bool busy, int steps) {
  progress_->setVisible(busy);
  if (busy) {
    progress_bar_->setRange(0, steps);
    progress_bar_->setValue(0);
    progress_text_->clear();
  }
  // the page stays as it is while the run builds from it
  for (QWidget* box : groups_) box->setEnabled(!busy);
}

// The range is set again at each step, so a run may report a different number of steps than
// SetBusy did: step 3 of 8 fills three eighths of the bar.
void TRegExpPage::ShowStep(int step, int steps, const QString& text) {
  progress_bar_->setRange(0, steps);
  progress_bar_->setValue(step);
  progress_text_->setText(text);
}

int TRegExpPage::ProgressStep() const { return progress_bar_->value(); }

QString TRegExpPage::ProgressText() const { return progress_text_->text(); }

}  // namespace sorvel
