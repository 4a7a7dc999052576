/*
 * Builds the log page as a vertical splitter of two captioned, read-only monospace text panels.
 * The lower panel is kept as a whole so SetParserType can hide it along with its caption. Callers
 * set captions and visibility through SetParserType, fill the panels line by line with the Append
 * methods, and mark a failure with SetRed, which Clear turns off again.
 */
#include "output_log_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>

namespace quenby {

OutputLogPage::OutputLogPage(QWidget* parent) : QWidget(parent) {
  setObjectName("OutputLogPage");
  auto* layout = new QVBoxLayout(this);
  auto* splitter = new QSplitter(Qt::Vertical);
  // The caption and log come back through out-parameters, so one helper fills both member pairs
  // and still returns the panel for the splitter.
  auto make = [](QLabel** caption, QPlainTextEdit** log, const char* name) {
    auto* panel = new QWidget;
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    *caption = new QLabel;
    *log = new QPlainTextEdit;
    (*log)->setObjectName(name);
    (*log)->setReadOnly(true);
    (*log)->setFont(QFont("DejaVu Sans Mono", 9));
    l->addWidget(*caption);
    l->addWidget(*log, 1);
    return panel;
  };
  splitter->addWidget(make(&upper_caption_, &upper_, "UpperLog"));
  lower_panel_ = make(&lower_caption_, &lower_, "YaccLog");
  splitter->addWidget(lower_panel_);
  layout->addWidget(splitter);
}

void OutputLogPage::SetParserType(bool lalr, const QString& upper_caption, const QString& yacc_caption) {
  upper_caption_->setText("  " + upper_caption);
  lower_caption_->setText("  " + yacc_caption);
  lower_panel_->setVisible(lalr);
}

// Uses isHidden rather than isVisible, so the answer follows SetParserType even before the window
// is on screen.
bool OutputLogPage::LowerShown() const { return !lower_panel_->isHidden(); }

void OutputLogPage::Clear() {
  upper_->clear();
  lower_->clear();
  SetRed(false);
}

void OutputLogPage::AppendUpper(const std::vector<std::string>& lines) {
  for (const std::string& l : lines) upper_->appendPlainText(QString::fromStdString(l));
}

void OutputLogPage::AppendLower(const std::vector<std::string>& lines) {
  for (const std::string& l : lines) lower_->appendPlainText(QString::fromStdString(l));
}

void OutputLogPage::AppendLowerText(const QString& text) {
  QString t = text;
  // appendPlainText starts its own paragraph, so one trailing newline is dropped; "a\n" shows as
  // the line "a" with no empty line after it.
  if (t.endsWith('\n')) t.chop(1);
  lower_->appendPlainText(t);
}

void OutputLogPage::SetRed(bool red) {
  red_ = red;
  const QString style = red ? "QPlainTextEdit { color: #C00000; }" : QString();
  upper_->setStyleSheet(style);
  lower_->setStyleSheet(style);
}

}  // namespace quenby
