// The "Components" palette: the four element kinds (program, input/output
// file, interpreter, compiler) as pictures drawn by the diagram's own
// painting.  Dragging a picture starts a drag whose payload is the kind's
// letter; the window is told when the drag starts and when it ends.
#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>
#include <vector>

namespace ostrel_app {

class ComponentsPalette : public QWidget {
  Q_OBJECT

 public:
  explicit ComponentsPalette(QWidget* parent = nullptr);

  static constexpr char kKinds[4] = {'P', 'E', 'I', 'C'};
  QLabel* Picture(int index) const { return pictures_[static_cast<size_t>(index)]; }

  std::function<void(char kind)> drag_started;
  std::function<void(char kind)> drag_finished;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<QLabel*> pictures_;
  QPoint press_;
};

}  // namespace ostrel_app
