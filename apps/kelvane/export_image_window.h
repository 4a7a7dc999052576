// The "Export Image" window: a target (graph, definition or table), its
// formats, the resolution in dots per inch, and "Export".  The resolution
// applies to the raster formats; for the others it shows 150 and is
// disabled, and it keeps its value between uses.
#pragma once

#include <QDialog>
#include <functional>

#include "automaton_exports.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace kelvane {

class ExportImageWindow : public QDialog {
  Q_OBJECT

 public:
  ExportImageWindow(AutomatonExports& exports, QWidget* parent = nullptr);

  // Fills the format list for the target, selects its first entry and
  // shows the window.
  void Open(ExportTarget target);
  // Hides the window, lets the screen repaint and exports.
  bool Export();
  // Called after every export (the picture exports change the zoom).
  std::function<void()> after_export;

  ExportTarget Target() const { return target_; }
  QComboBox* FormatBox() const { return format_box_; }
  QComboBox* ResolutionBox() const { return resolution_box_; }
  QPushButton* ExportButton() const { return export_button_; }
  QLabel* FormatLabel() const { return format_label_; }
  QLabel* ResolutionLabel() const { return resolution_label_; }
  QLabel* UnitLabel() const { return unit_label_; }

 private:
  void FormatChosen(int position);

  AutomatonExports& exports_;
  ExportTarget target_ = ExportTarget::Graph;
  QComboBox* format_box_ = nullptr;
  QComboBox* resolution_box_ = nullptr;
  QPushButton* export_button_ = nullptr;
  QLabel* format_label_ = nullptr;
  QLabel* resolution_label_ = nullptr;
  QLabel* unit_label_ = nullptr;
  QString raster_resolution_ = "72";
};

}  // namespace kelvane
