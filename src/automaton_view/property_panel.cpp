// The property panels of the graph page, built on the suite's property
// list.  Rows are filled from the selected element whenever the selection
// changes; an edit goes to the model at once and leaves the row as the
// user typed it, so a text field keeps its focus and its text while the
// user types.  Once the entry is complete the window fills the rows again.
#include "automaton_view/property_panel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/property_list.h"

namespace ludrix::ui {

using ludrix::ui::TPropertyItem;

PropertyPanel::PropertyPanel(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  list_ = new ludrix::ui::TPropertyList(this);
  list_->setObjectName(name + "List");
  layout->addWidget(list_);
}

// The list is exactly as high as its rows.  (Taking its current height as
// the minimum let every refill ratchet it up by the height the layout had
// lent it, and with it the window, which grew at every selection.)
void PropertyPanel::FitHeight() { list_->setFixedHeight(2 + rows_ * list_->RowHeight); }

void PropertyPanel::Clear() {
  list_->Clear();
  rows_ = 0;
  FitHeight();
}

void PropertyPanel::AddRow(const std::string& name, Style style, const std::vector<std::string>& entries,
                           bool read_only) {
  TPropertyItem* item = list_->AddRow(QString::fromStdString(name));
  QComboBox* editor = item->Editor();
  editor->setObjectName(objectName() + "_" + QString::fromStdString(name));
  editor->setEditable(style != Style::List);
  for (const std::string& e : entries) editor->addItem(QString::fromStdString(e));
  editor->setEnabled(!read_only);
  item->OnChange = [this, item] { Changed(item); };
  if (QLineEdit* line = editor->lineEdit()) {
    connect(line, &QLineEdit::editingFinished, this, [this] {
      if (!filling_ && on_finished) on_finished();
    });
  }
  ++rows_;
  FitHeight();
}

void PropertyPanel::Changed(TPropertyItem* item) {
  if (filling_ || !on_change) return;
  std::string name = item->Caption().toStdString();
  std::string value = item->Editor()->currentText().toStdString();
  on_change(name, value);
  if (!item->Editor()->isEditable() && on_finished) on_finished();
}

TPropertyItem* PropertyPanel::FindItem(const std::string& name) const {
  return list_->FindRow(QString::fromStdString(name));
}

QComboBox* PropertyPanel::FindRow(const std::string& name) const {
  TPropertyItem* item = FindItem(name);
  return item ? item->Editor() : nullptr;
}

std::vector<std::string> PropertyPanel::RowNames() const {
  std::vector<std::string> names;
  for (TPropertyItem* item : list_->Rows()) names.push_back(item->Caption().toStdString());
  return names;
}

void PropertyPanel::SetValue(const std::string& name, const std::string& value, bool keep_focused) {
  QComboBox* editor = FindRow(name);
  if (!editor) return;
  if (keep_focused && (editor->hasFocus() || (editor->lineEdit() && editor->lineEdit()->hasFocus()))) return;
  if (editor->currentText().toStdString() == value) return;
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
  TPropertyItem* item = FindItem(name);
  if (!item) return;
  Changed(item);
  if (item->Editor()->isEditable() && on_finished) on_finished();
}

}  // namespace ludrix::ui
