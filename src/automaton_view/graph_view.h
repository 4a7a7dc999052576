// The drawing area of the "Transition Graph" page and the alphabet picker
// that opens next to a label.  The view shows the document's picture and
// hands pointer events, in drawing pixels, to the graph editor.
#pragma once

#include <QListWidget>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QLabel;

namespace ludrix::ui {

class GraphDocument;
class TGraphEditor;

class GraphView : public QWidget {
  Q_OBJECT

 public:
  GraphView(QWidget* parent = nullptr);
  void SetDocument(GraphDocument* document, TGraphEditor* editor);
  // Draws the picture again and resizes the view to it.
  void Redraw();
  // Sizes the view to the picture, but never smaller than the visible area.
  void FitToArea();
  int RedrawCount() const { return redraws_; }

  std::function<void(QPoint global)> on_context_menu;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // While the alphabet picker is open, its keys reach it from the view.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  GraphDocument* document_ = nullptr;
  TGraphEditor* editor_ = nullptr;
  int redraws_ = 0;
};

// The small "Alphabet" list that opens beside a label.
class AlphabetPicker : public QListWidget {
  Q_OBJECT

 public:
  explicit AlphabetPicker(QWidget* parent);
  void Open(const std::vector<std::string>& entries, QPoint anchor, int label_height, QRect visible);
  std::vector<std::string> Entries() const;
  // As a click on the entry would.
  void Choose(const std::string& entry);
  // Down and Up move through the entries, Enter chooses, Escape closes;
  // false for any other key.
  bool TakeKey(int key);

  std::function<void(const std::string&)> on_choose;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int CaptionHeight() const;
  QLabel* caption_ = nullptr;
};

}  // namespace ludrix::ui
