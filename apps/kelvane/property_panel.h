// One property panel of the graph page: named rows, each a caption and an
// editor that is either a free text field, a fixed list or a colour list.
// Choosing or entering a value hands (row name, text) to the panel's
// change handler; filling the rows from the model does not.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;

namespace kelvane {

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
  // Sets the shown value without running the change handler.
  void SetValue(const std::string& name, const std::string& value);
  std::string Value(const std::string& name) const;
  // As the user would: sets the text and runs the change handler.
  void Enter(const std::string& name, const std::string& value);

  std::function<void(const std::string& row, const std::string& value)> on_change;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  struct Row {
    std::string name;
    QLabel* caption;
    QComboBox* editor;
  };
  void Changed(const Row& row);

  QGridLayout* grid_;
  std::vector<Row> rows_;
  bool filling_ = false;
};

}  // namespace kelvane
