// The "Select predefined" window, opened when a compiler or an interpreter
// is dropped on the diagram: the predefined tools of its kind, the first
// preselected; "OK" sets the element's languages, RunningOn and Filename.
#pragma once

#include <QDialog>
#include <functional>

#include "ostrel/tdiagram.h"

class QListWidget;
class QPushButton;

namespace ludrix::ui {
class TextTargets;
}

namespace ostrel_app {

class PredefinedWindow : public QDialog {
  Q_OBJECT

 public:
  explicit PredefinedWindow(QWidget* parent = nullptr);
  void RegisterTexts(ludrix::ui::TextTargets& t);

  void Open(ludrix::ostrel::ElementHandle element, ludrix::ostrel::ElementKind kind);
  // Selects the entry with this caption; false when there is none.
  bool SelectCaption(const QString& caption);
  void Accept();

  // (element, index of the chosen entry of its kind)
  std::function<void(ludrix::ostrel::ElementHandle, int)> accepted;
  std::function<void()> help;

  QListWidget* List() const { return list_; }

 private:
  ludrix::ostrel::ElementHandle element_ = 0;
  QListWidget* list_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace ostrel_app
