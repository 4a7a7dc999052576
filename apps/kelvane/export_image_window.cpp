// The Export Image window.  The resolution a user chose for raster
// pictures is remembered while a vector or LaTeX format shows the fixed
// 150, and comes back when a raster format is chosen again.
#include "export_image_window.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace kelvane {

// The four resolutions are the dpi values ExportImage accepts. Export later sends the current text
// through toInt, so the entries must stay plain numbers.
ExportImageWindow::ExportImageWindow(AutomatonExports& exports, QWidget* parent) : QDialog(parent), exports_(exports) {
  setObjectName("ExportImageWindow");
  setWindowTitle("Export Image");
  auto* grid = new QGridLayout(this);
  format_label_ = new QLabel("Format:");
  format_box_ = new QComboBox;
  format_box_->setObjectName("ExportFormat");
  resolution_label_ = new QLabel("Resolution:");
  resolution_box_ = new QComboBox;
  resolution_box_->setObjectName("ExportResolution");
  for (const char* dpi : {"72", "150", "300", "600"}) resolution_box_->addItem(dpi);
  unit_label_ = new QLabel("DPI");
  export_button_ = new QPushButton("Export");
  export_button_->setDefault(true);
  grid->addWidget(format_label_, 0, 0);
  grid->addWidget(format_box_, 0, 1, 1, 2);
  grid->addWidget(resolution_label_, 1, 0);
  grid->addWidget(resolution_box_, 1, 1);
  grid->addWidget(unit_label_, 1, 2);
  grid->addWidget(export_button_, 2, 1, 1, 2);
  connect(format_box_, &QComboBox::currentIndexChanged, this, [this](int i) { FormatChosen(i); });
  // The choice is stored only while the box is enabled. The fixed 150 that FormatChosen shows for
  // a vector or LaTeX format is set while the box is disabled, so it never overwrites the raster
  // choice.
  connect(resolution_box_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (resolution_box_->isEnabled()) raster_resolution_ = text;
  });
  connect(export_button_, &QPushButton::clicked, this, [this] { Export(); });
}

void ExportImageWindow::Open(ExportTarget target) {
  target_ = target;
  // With signals blocked, clearing and refilling the list cannot run FormatChosen on a half-built
  // list. The first addItem already makes entry 0 current, so setCurrentIndex(0) emits nothing,
  // and FormatChosen(0) has to be called by hand.
  format_box_->blockSignals(true);
  format_box_->clear();
  for (const std::string& entry : ExportFormats(target)) format_box_->addItem(QString::fromStdString(entry));
  format_box_->blockSignals(false);
  format_box_->setCurrentIndex(0);
  FormatChosen(0);
  show();
  raise();
}

void ExportImageWindow::FormatChosen(int position) {
  const bool raster = FormatHasResolution(position);
  // The box is enabled before its text is set, so the text that comes back is stored again rather
  // than ignored.
  if (raster) {
    resolution_box_->setEnabled(true);
    resolution_box_->setCurrentText(raster_resolution_);
  } else {
    resolution_box_->setEnabled(false);
    resolution_box_->setCurrentText("150");
  }
}

// The window is hidden and pending events are processed first, so it is gone from the screen
// before the export runs. after_export runs whether or not anything was written, and a non-raster
// format passes 150.
bool ExportImageWindow::Export() {
  hide();
  QApplication::processEvents();
  const bool ok = exports_.ExportImage(target_, format_box_->currentIndex(), resolution_box_->currentText().toInt());
  if (after_export) after_export();
  return ok;
}

}  // namespace kelvane
