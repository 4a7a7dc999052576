/*
 * A dialog listing the predefined tools of one element kind by caption. Open refills the list and
 * remembers the element, and Accept reports that element together with the chosen row index. The
 * index counts within PredefinedTools(kind), so the receiver must read it against the same kind's
 * list. Cancel only hides the window and reports nothing.
 */
#include "predefined_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ostrel/predefined_tools.h"
#include "ostrel_texts.h"
#include "ui/text_targets.h"

namespace ostrel_app {

using namespace ludrix::ostrel;

PredefinedWindow::PredefinedWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("PredefinedWindow");
  setWindowTitle("Select predefined");
  auto* column = new QVBoxLayout(this);
  list_ = new QListWidget;
  // A double-click accepts at once, the same as OK.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Accept(); });
  column->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  help_ = new QPushButton("?");
  ok_ = new QPushButton("OK");
  cancel_ = new QPushButton("Cancel");
  buttons->addWidget(help_);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  column->addLayout(buttons);
  connect(help_, &QPushButton::clicked, this, [this] { if (help) help(); });
  connect(ok_, &QPushButton::clicked, this, [this] { Accept(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { hide(); });
  resize(420, 300);
}

void PredefinedWindow::RegisterTexts(ludrix::ui::TextTargets& t) {
  t.Property(kPredefinedCaption, this, "windowTitle");
  t.Caption(kOk, ok_);
  t.Caption(kCancel, cancel_);
}

void PredefinedWindow::Open(ElementHandle element, ElementKind kind) {
  element_ = element;
  list_->clear();
  for (const APredefinedTool& tool : PredefinedTools(kind)) list_->addItem(tool.Caption);
  // Row 0 is preselected, so OK without a click takes the first tool; on an empty list no row
  // becomes current.
  list_->setCurrentRow(0);
  show();
  raise();
}

bool PredefinedWindow::SelectCaption(const QString& caption) {
  const auto found = list_->findItems(caption, Qt::MatchExactly);
  if (found.isEmpty()) return false;
  list_->setCurrentItem(found.first());
  return true;
}

void PredefinedWindow::Accept() {
  hide();
  // The window is hidden first. accepted then runs only when a row is current and a receiver is
  // set.
  if (list_->currentRow() >= 0 && accepted) accepted(element_, list_->currentRow());
}

}  // namespace ostrel_app
