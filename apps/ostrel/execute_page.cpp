#include "execute_page.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace ostrel_app {

ExecutePage::ExecutePage(QWidget* parent) : QWidget(parent) {
  setObjectName("ExecutePage");
  auto* column = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  execute_ = new QPushButton("Execute");
  execute_->setObjectName("ExecuteButton");
  bar->addWidget(execute_);
  bar->addStretch();
  column->addLayout(bar);
  output_ = new QPlainTextEdit;
  output_->setObjectName("ExecuteOutput");
  output_->setReadOnly(true);
  output_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  output_->setLineWrapMode(QPlainTextEdit::NoWrap);
  column->addWidget(output_);
}

void ExecutePage::Clear() {
  pending_.clear();
  output_->clear();
}

// Lines arrive in batches; the editor takes each batch in one insertion,
// which costs far less than a layout per line.
void ExecutePage::AppendLine(const QString& line) {
  pending_ << line;
  if (pending_.size() == 1) QTimer::singleShot(0, this, [this] { Flush(); });
}

void ExecutePage::Flush() {
  if (pending_.isEmpty()) return;
  // Follow the end only while the user has not scrolled away from it.
  QScrollBar* bar = output_->verticalScrollBar();
  const bool at_end = bar->value() == bar->maximum();
  output_->appendPlainText(pending_.join('\n'));
  pending_.clear();
  if (at_end) bar->setValue(bar->maximum());
}

}  // namespace ostrel_app
