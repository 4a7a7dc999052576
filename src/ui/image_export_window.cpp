/*
 * Fills and runs the export dialog. Open turns a picture's formats, or a program's own list, into
 * choices_, and FillFormats puts their captions into the format box and shows the window.
 * FormatChosen switches the resolution box between raster and vector use, and Export hides the
 * window and calls the chosen entry's write function. For a picture, that function asks for a file
 * through the FileDialogs and adds the format's extension. It then writes the picture, tells any
 * failure through the Prompter and keeps the written path in last_file_.
 */
#include "ui/image_export_window.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "common/file_name.h"
#include "common/prompter.h"
#include "ui/file_dialogs.h"

namespace ludrix::ui {

ImageExportWindow::ImageExportWindow(FileDialogs& dialogs, ludrix::Prompter& prompter, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), prompter_(prompter) {
  setObjectName("ImageExportWindow");
  setWindowTitle("Export Image");
  auto* grid = new QGridLayout(this);
  format_label_ = new QLabel("Format:");
  format_box_ = new QComboBox;
  resolution_label_ = new QLabel("Resolution:");
  resolution_box_ = new QComboBox;
  for (const char* dpi : {"72", "150", "300", "600"}) resolution_box_->addItem(dpi);
  unit_label_ = new QLabel("DPI");
  export_button_ = new QPushButton("Export");
  grid->addWidget(format_label_, 0, 0);
  grid->addWidget(format_box_, 0, 1, 1, 2);
  grid->addWidget(resolution_label_, 1, 0);
  grid->addWidget(resolution_box_, 1, 1);
  grid->addWidget(unit_label_, 1, 2);
  grid->addWidget(export_button_, 2, 1, 1, 2);
  connect(format_box_, &QComboBox::currentIndexChanged, this, [this](int i) { FormatChosen(i); });
  connect(resolution_box_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    // Only a choice on an enabled box is remembered, and FormatChosen disables the box before
    // showing 150, so 150 never replaces the raster value. Example: 300 for PNG, then SVG shows
    // 150, then PNG shows 300 again.
    if (resolution_box_->isEnabled()) raster_resolution_ = text;
  });
  connect(export_button_, &QPushButton::clicked, this, [this] { Export(); });
}

void ImageExportWindow::Open(ludrix::PictureSource& picture, const std::string& proposal) {
  picture_ = &picture;
  proposal_ = proposal;
  choices_.clear();
  for (const ludrix::PictureFormatInfo& f : ludrix::PictureFormats(picture))
    choices_.push_back({f.caption, f.raster, [this, f](int) { return WritePictureFile(f); }});
  FillFormats();
}

void ImageExportWindow::Open(std::vector<ExportChoice> choices) {
  picture_ = nullptr;
  choices_ = std::move(choices);
  FillFormats();
}

void ImageExportWindow::FillFormats() {
  // Signals are blocked so that rebuilding the list does not run FormatChosen on a half-filled
  // box. The index may already be 0 afterwards and then emit nothing, so FormatChosen(0) is called
  // directly.
  format_box_->blockSignals(true);
  format_box_->clear();
  for (const ExportChoice& c : choices_) format_box_->addItem(c.caption);
  format_box_->blockSignals(false);
  format_box_->setCurrentIndex(0);
  FormatChosen(0);
  show();
  raise();
}

void ImageExportWindow::FormatChosen(int position) {
  if (position < 0 || position >= static_cast<int>(choices_.size())) return;
  const bool raster = choices_[position].raster;
  if (raster) {
    resolution_box_->setEnabled(true);
    resolution_box_->setCurrentText(raster_resolution_);
  } else {
    resolution_box_->setEnabled(false);
    resolution_box_->setCurrentText("150");
  }
}

bool ImageExportWindow::Export() {
  const int position = format_box_->currentIndex();
  if (position < 0 || position >= static_cast<int>(choices_.size())) return false;
  // Copied, so the write function stays valid even if the events processed below replace choices_.
  const ExportChoice choice = choices_[position];
  const int dpi = choice.raster ? resolution_box_->currentText().toInt() : 150;
  // The window is hidden and repainted first, so it is gone before the save dialog or the writing
  // starts.
  hide();
  QApplication::processEvents();
  return choice.write(dpi);
}

bool ImageExportWindow::WritePictureFile(const ludrix::PictureFormatInfo& format) {
  if (!picture_) return false;
  const std::string ext = format.extension;
  // Example: caption PNG and extension png with proposal chart give the filter "PNG *.png|*.png"
  // and propose chart.png.
  std::optional<std::string> path = dialogs_.AskSaveFile(std::string(format.caption) + " *." + ext + "|*." + ext,
                                                         proposal_.empty() ? std::string() : proposal_ + "." + ext);
  if (!path || path->empty()) return false;
  std::string file = *path;
  // Example: out becomes out.png, while photo.jpeg is kept as it is for jpg.
  if (ludrix::FileExtension(file) != ext && !(ext == "jpg" && ludrix::FileExtension(file) == "jpeg")) file += "." + ext;
  std::string err;
  const int dpi = format.raster ? resolution_box_->currentText().toInt() : 150;
  if (!ludrix::WritePicture(*picture_, format.format, dpi, file, &err)) {
    prompter_.Message(err);
    return false;
  }
  // Set only after a successful write, so a cancelled or failed export keeps the previous file.
  last_file_ = file;
  return true;
}

}  // namespace ludrix::ui
