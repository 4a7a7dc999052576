// TPropertyList: a two-column grid of named rows, each a caption and a
// drop-down or edit field.  The list only arranges rows; the caller fills
// each row's editor (items, editable or not) and sets its change handler.
// A click on a row focuses its editor; a double click steps the editor to
// its next entry (the last wraps to the first) and runs the change handler,
// so YES/NO rows toggle with a double click.
#pragma once

#include <QFrame>
#include <QString>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QToolButton;

namespace ludrix::ui {

class TPropertyItem : public QFrame {
  Q_OBJECT

 public:
  TPropertyItem(const QString& caption, int number, QWidget* parent);

  QString Caption() const;
  int Number() const { return number_; }
  QLabel* CaptionLabel() const { return label_; }
  QComboBox* Editor() const { return editor_; }

  // Runs after the user picks or types a value, and after a double click.
  std::function<void()> OnChange;
  // Runs before the drop-down list opens (callers fill it late).
  std::function<void()> OnDropDown;

  void PlaceEditor(int caption_width);
  // A button at the row's right end, beside a shorter editor ("..." fields
  // whose value is chosen in a window); clicked runs on a click.
  QToolButton* AddButton(const QString& text, std::function<void()> clicked);
  QToolButton* Button() const { return button_; }
  // The double-click step: next entry, then the change handler.
  void CycleValue();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int number_;
  QLabel* label_;
  QComboBox* editor_;
  QToolButton* button_ = nullptr;
};

class TPropertyList : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kDefaultCaptionWidth = 75;
  static constexpr int kDefaultRowHeight = 18;

  explicit TPropertyList(QWidget* parent = nullptr);

  int RowHeight = kDefaultRowHeight;
  int CaptionWidth() const { return caption_width_; }

  // Removes every row; the list becomes 2 pixels high.
  void Clear();
  // Appends a row captioned name; the list grows by one row height.
  TPropertyItem* AddRow(const QString& name);
  // The last row captioned name, or null.
  TPropertyItem* FindRow(const QString& name) const;
  // Frees the row with that number; the list shrinks by its height.
  void RemoveRow(int number);
  void SetCaptionWidth(int pixels);
  // Rows as high as a drop-down in the desktop's font (never lower than the
  // default), and the list never lower than that many rows, so a layout
  // cannot squeeze it away.  Call before adding rows.
  void FitRowsToEditors(int least_rows);

  // The live rows in order.
  std::vector<TPropertyItem*> Rows() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceRows();

  int caption_width_ = kDefaultCaptionWidth;
  // One slot per row ever added since the last Clear; a removed row leaves
  // a null slot so that the numbers of the others stay their names.
  std::vector<TPropertyItem*> slots_;
};

}  // namespace ludrix::ui
