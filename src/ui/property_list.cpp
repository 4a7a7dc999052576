// Rows are numbered by their slot and named list name + "_PropertyItem_" +
// number, so a program can find a row's widgets by name.  Rows are placed
// one row height apart in slot order, skipping removed rows, so the list's
// height (2 + rows × row height) always shows every row.
#include "ui/property_list.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>

namespace ludrix::ui {
namespace {

// A combo box that reports the opening of its list first.
class PropertyEditor : public QComboBox {
 public:
  PropertyEditor(TPropertyItem* item, QWidget* parent) : QComboBox(parent), item_(item) {}
  // OnDropDown is checked at each opening, so a handler set after the row was built still runs. It
  // runs before the base class opens the list, so it can fill the items just in time. Without a
  // handler the list opens unchanged.
  void showPopup() override {
    if (item_->OnDropDown) item_->OnDropDown();
    QComboBox::showPopup();
  }

 private:
  TPropertyItem* item_;
};

}  // namespace

// The label sits 3 pixels in and 2 down inside the sunken panel. Its mouse events are filtered
// here, so a click on the caption acts like a click on the row. Editor and button geometry come
// later from PlaceEditor.
TPropertyItem::TPropertyItem(const QString& caption, int number, QWidget* parent) : QFrame(parent), number_(number) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label_ = new QLabel(caption, this);
  label_->move(3, 2);
  label_->installEventFilter(this);
  editor_ = new PropertyEditor(this, this);
  // activated is emitted only when the user picks an item, not for setCurrentIndex, so changes
  // made by code do not run OnChange.
  connect(editor_, &QComboBox::activated, this, [this](int) {
    if (OnChange) OnChange();
  });
  // editTextChanged also fires when code sets the text or index; requiring the line edit to have
  // focus limits OnChange to the user's typing.
  connect(editor_, &QComboBox::editTextChanged, this, [this](const QString&) {
    if (editor_->isEditable() && editor_->lineEdit() && editor_->lineEdit()->hasFocus() && OnChange) OnChange();
  });
}

QString TPropertyItem::Caption() const { return label_->text(); }

// A row has at most one button. A second call reuses it and replaces its text, and disconnect
// drops the earlier click handler so only the new one runs.
QToolButton* TPropertyItem::AddButton(const QString& text, std::function<void()> clicked) {
  if (!button_) button_ = new QToolButton(this);
  button_->setText(text);
  button_->disconnect();
  connect(button_, &QToolButton::clicked, this, [clicked = std::move(clicked)] { clicked(); });
  button_->show();
  return button_;
}

// Example: a row 200 wide and 18 high with a button and caption width 75 gives an editor at x 75
// that is 107 wide, an 18-pixel square button at x 182 and a 72 by 16 label. Widths clamp at 0
// when the row is narrower.
void TPropertyItem::PlaceEditor(int caption_width) {
  const int button = button_ ? height() : 0;
  editor_->setGeometry(caption_width, 0, std::max(0, width() - caption_width - button), height());
  if (button_) button_->setGeometry(width() - button, 0, button, height());
  label_->resize(std::max(0, caption_width - 3), std::max(0, height() - 2));
}

// Example: with 3 entries at index 2 the step goes to (2+1)%3 = 0. With no current item (-1) it
// lands on entry 0. An empty editor is left alone and OnChange does not run.
void TPropertyItem::CycleValue() {
  int n = editor_->count();
  if (n == 0) return;
  editor_->setCurrentIndex((editor_->currentIndex() + 1) % n);
  if (OnChange) OnChange();
}

void TPropertyItem::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) editor_->setFocus(Qt::MouseFocusReason);
}

void TPropertyItem::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) CycleValue();
}

// Press and double click on the caption are consumed, so the label does nothing more with them.
// Every other event or object goes to the base filter.
bool TPropertyItem::eventFilter(QObject* watched, QEvent* event) {
  if (watched == label_) {
    if (event->type() == QEvent::MouseButtonPress) {
      editor_->setFocus(Qt::MouseFocusReason);
      return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
      CycleValue();
      return true;
    }
  }
  return QFrame::eventFilter(watched, event);
}

// Starts 2 pixels high, the frame with no rows, the same height Clear leaves.
TPropertyList::TPropertyList(QWidget* parent) : QFrame(parent) { resize(width(), 2); }

// Null slots of removed rows are skipped by delete. Clearing the vector restarts numbering, so the
// next row added is number 0 again.
void TPropertyList::Clear() {
  for (TPropertyItem* row : slots_) delete row;
  slots_.clear();
  resize(width(), 2);
}

TPropertyItem* TPropertyList::AddRow(const QString& name) {
  // The number counts removed slots too. Example: after removing row 1 of three, the next row is
  // number 3, so names never repeat until Clear.
  int number = static_cast<int>(slots_.size());
  auto* row = new TPropertyItem(name, number, this);
  row->setObjectName(objectName() + "_PropertyItem_" + QString::number(number));
  slots_.push_back(row);
  resize(width(), height() + RowHeight);
  PlaceRows();
  row->show();
  return row;
}

// Searching from the end makes the most recently added row win among duplicate captions.
TPropertyItem* TPropertyList::FindRow(const QString& name) const {
  for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
    if (*it && (*it)->Caption() == name) return *it;
  }
  return nullptr;
}

void TPropertyList::RemoveRow(int number) {
  if (number < 0 || number >= static_cast<int>(slots_.size()) || !slots_[static_cast<size_t>(number)]) return;
  // The reference nulls the slot itself, so later rows keep their numbers. Shrinking by the row's
  // own height keeps the list at 2 + live rows × row height, and PlaceRows closes the gap.
  TPropertyItem*& row = slots_[static_cast<size_t>(number)];
  int h = row->height();
  delete row;
  row = nullptr;
  resize(width(), height() - h);
  PlaceRows();
}

void TPropertyList::SetCaptionWidth(int pixels) {
  caption_width_ = pixels;
  PlaceRows();
}

void TPropertyList::FitRowsToEditors(int least_rows) {
  // A throwaway default combo box measures the desktop's height. Example: a hint of 22 gives
  // RowHeight 22 and, for least_rows 4, a minimum height of 90.
  RowHeight = std::max(kDefaultRowHeight, QComboBox().sizeHint().height());
  setMinimumHeight(least_rows * RowHeight + 2);
}

std::vector<TPropertyItem*> TPropertyList::Rows() const {
  std::vector<TPropertyItem*> rows;
  for (TPropertyItem* row : slots_) {
    if (row) rows.push_back(row);
  }
  return rows;
}

void TPropertyList::PlaceRows() {
  // index counts only live rows. Example: with the second slot removed, the third row lands at y =
  // 1 × RowHeight.
  int index = 0;
  for (TPropertyItem* row : slots_) {
    if (!row) continue;
    row->setGeometry(0, index * RowHeight, width(), RowHeight);
    row->PlaceEditor(caption_width_);
    ++index;
  }
}

void TPropertyList::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // Rows take the list's new width on every resize.
  PlaceRows();
}

}  // namespace ludrix::ui
