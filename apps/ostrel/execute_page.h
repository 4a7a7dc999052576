// The "Execute T-Diagram" page: the "Execute" button and the read-only
// output of the diagram's script, which grows line by line while the
// script runs.
#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace ostrel_app {

class ExecutePage : public QWidget {
  Q_OBJECT

 public:
  explicit ExecutePage(QWidget* parent = nullptr);

  QPushButton* ExecuteButton() const { return execute_; }
  QPlainTextEdit* Output() const { return output_; }
  void Clear();
  void AppendLine(const QString& line);

 private:
  QPushButton* execute_ = nullptr;
  QPlainTextEdit* output_ = nullptr;
};

}  // namespace ostrel_app
