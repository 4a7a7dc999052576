/*
 * Holds an Execute button above a read-only, unwrapped, fixed-width output area. Clear empties it,
 * and AppendLine adds one line at a time.
 */
#include "execute_page.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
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

void ExecutePage::Clear() { output_->clear(); }

void ExecutePage::AppendLine(const QString& line) {
  // Follow the end only while the user has not scrolled away from it.
  QScrollBar* bar = output_->verticalScrollBar();
  // Example: if the user has scrolled up, the bar's value is below its maximum and the view stays
  // where it is while lines are added.
  const bool at_end = bar->value() == bar->maximum();
  output_->appendPlainText(line);
  if (at_end) bar->setValue(bar->maximum());
}

}  // namespace ostrel_app
