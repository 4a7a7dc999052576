// One property panel of the graph page over the suite's property list:
// named rows whose editor is a free text field, a fixed list or a colour
// list.  Entering or choosing a value hands (row name, text) to the change
// handler; filling the rows from the model does not.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QComboBox;

namespace ludrix::ui {
class TPropertyItem;
class TPropertyList;
}  // namespace ludrix::ui

namespace ludrix::ui {

class PropertyPanel : public QWidget {
  Q_OBJECT

 public:
  enum class Style { Edit, List, Colour };

  explicit PropertyPanel(const QString& name, QWidget* parent = nullptr);

  void Clear();
  // Appends a row; for lists the entries, for colours the offered names.
  void AddRow(const std::string& name, Style style, const std::vector<std::string>& entries = {},
              bool read_only = false);
  // The editor of the last row with that caption, or nullptr.
  QComboBox* FindRow(const std::string& name) const;
  std::vector<std::string> RowNames() const;
  // Sets the shown value without running the change handler.  With
  // keep_focused a row the user is typing into keeps its text.
  void SetValue(const std::string& name, const std::string& value, bool keep_focused = false);
  std::string Value(const std::string& name) const;
  // As the user would: sets the text and runs the change handler.
  void Enter(const std::string& name, const std::string& value);
  ludrix::ui::TPropertyList* List() const { return list_; }

  std::function<void(const std::string& row, const std::string& value)> on_change;
  // An entry is complete: a choice from a list, or a typed value confirmed
  // with Enter or by leaving the field.  The window then shows what the
  // model made of it (a renamed clash, a refused target).
  std::function<void()> on_finished;

 private:
  ludrix::ui::TPropertyItem* FindItem(const std::string& name) const;
  void Changed(ludrix::ui::TPropertyItem* item);
  void FitHeight();

  ludrix::ui::TPropertyList* list_;
  int rows_ = 0;
  bool filling_ = false;
};

}  // namespace ludrix::ui
