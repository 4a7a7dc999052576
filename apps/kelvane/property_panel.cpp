// Property rows as a two-column grid of captions and combo boxes.  A free
// text row is an editable combo box that reports when editing finishes; a
// list row reports the chosen entry.  A double click on a caption moves a
// list row to its next entry, as the panels always allowed for YES/NO rows.
#include "property_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace kelvane {

PropertyPanel::PropertyPanel(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(2, 2, 2, 2);
  grid_->setVerticalSpacing(1);
  grid_->setColumnMinimumWidth(0, 75);
}

void PropertyPanel::Clear() {
  // The rows go later: Clear also runs from inside a row's own change
  // handler, while its combo box is still delivering the signal.
  for (Row& row : rows_) {
    grid_->removeWidget(row.caption);
    grid_->removeWidget(row.editor);
    row.caption->hide();
    row.editor->hide();
    row.editor->disconnect(this);
    if (row.editor->lineEdit()) row.editor->lineEdit()->disconnect(this);
    row.caption->deleteLater();
    row.editor->deleteLater();
  }
  rows_.clear();
}

void PropertyPanel::AddRow(const std::string& name, Style style, const std::vector<std::string>& entries,
                           bool read_only) {
  Row row;
  row.name = name;
  row.caption = new QLabel(QString::fromStdString(name), this);
  row.editor = new QComboBox(this);
  row.editor->setObjectName(objectName() + "_" + QString::fromStdString(name));
  row.editor->setEditable(style != Style::List);
  for (const std::string& e : entries) row.editor->addItem(QString::fromStdString(e));
  row.editor->setEnabled(!read_only);
  int index = static_cast<int>(rows_.size());
  grid_->addWidget(row.caption, index, 0);
  grid_->addWidget(row.editor, index, 1);
  rows_.push_back(row);
  QComboBox* editor = row.editor;
  if (style == Style::List) {
    connect(editor, &QComboBox::activated, this, [this, editor](int) {
      for (const Row& r : rows_)
        if (r.editor == editor) Changed(r);
    });
  } else {
    connect(editor->lineEdit(), &QLineEdit::editingFinished, this, [this, editor] {
      for (const Row& r : rows_)
        if (r.editor == editor) Changed(r);
    });
    connect(editor, &QComboBox::activated, this, [this, editor](int) {
      for (const Row& r : rows_)
        if (r.editor == editor) Changed(r);
    });
  }
}

void PropertyPanel::Changed(const Row& row) {
  if (filling_ || !on_change) return;
  std::string name = row.name;
  std::string value = row.editor->currentText().toStdString();
  on_change(name, value);
}

QComboBox* PropertyPanel::FindRow(const std::string& name) const {
  for (auto it = rows_.rbegin(); it != rows_.rend(); ++it)
    if (it->name == name) return it->editor;
  return nullptr;
}

std::vector<std::string> PropertyPanel::RowNames() const {
  std::vector<std::string> names;
  for (const Row& row : rows_) names.push_back(row.name);
  return names;
}

void PropertyPanel::SetValue(const std::string& name, const std::string& value) {
  QComboBox* editor = FindRow(name);
  if (!editor) return;
  filling_ = true;
  QString text = QString::fromStdString(value);
  if (editor->isEditable()) {
    editor->setEditText(text);
  } else {
    int index = editor->findText(text);
    if (index < 0) {
      editor->addItem(text);
      index = editor->count() - 1;
    }
    editor->setCurrentIndex(index);
  }
  filling_ = false;
}

std::string PropertyPanel::Value(const std::string& name) const {
  QComboBox* editor = FindRow(name);
  return editor ? editor->currentText().toStdString() : std::string();
}

void PropertyPanel::Enter(const std::string& name, const std::string& value) {
  SetValue(name, value);
  for (auto it = rows_.rbegin(); it != rows_.rend(); ++it) {
    if (it->name == name) {
      Row row = *it;
      Changed(row);
      return;
    }
  }
}

void PropertyPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  for (const Row& row : rows_) {
    if (!row.caption->geometry().contains(event->position().toPoint())) continue;
    QComboBox* editor = row.editor;
    if (editor->count() == 0 || !editor->isEnabled()) return;
    editor->setCurrentIndex((editor->currentIndex() + 1) % editor->count());
    Row copy = row;
    Changed(copy);
    return;
  }
}

}  // namespace kelvane
