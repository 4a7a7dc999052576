// ImageExportWindow: the "Export Image" window every program uses for its
// pictures.  It offers the formats the picture has (raster formats always,
// SVG and EPS for a picture drawn on a canvas, TikZ where the picture has
// it), the resolution in dots per inch for the raster formats, and
// "Export", which asks for the file (proposing the given name with the
// format's extension) and writes it through raster/picture_file.h.
//
// A program whose exports are more than pictures (graph formats, LaTeX,
// the clipboard) opens the window with its own list of choices instead;
// each choice then asks for its file and writes it itself.
//
// The resolution shows 150 and is disabled for the vector formats, and
// comes back to the last raster choice when a raster format is chosen.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "raster/picture_file.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace ludrix {
class Prompter;
}  // namespace ludrix

namespace ludrix::ui {

class FileDialogs;

// One entry of a program's own format list.
struct ExportChoice {
  QString caption;
  bool raster = false;  // takes a resolution
  // Asks for the file and writes it with the chosen resolution; false
  // when nothing was written.
  std::function<bool(int dpi)> write;
};

class ImageExportWindow : public QDialog {
  Q_OBJECT

 public:
  ImageExportWindow(FileDialogs& dialogs, ludrix::Prompter& prompter, QWidget* parent = nullptr);

  // Shows the window for picture (which must live until the window closes
  // or is opened again); proposal is the file name without extension.
  void Open(ludrix::PictureSource& picture, const std::string& proposal);
  // Shows the window with the program's own formats.
  void Open(std::vector<ExportChoice> choices);
  // Asks for the file and writes it; false when cancelled or failed (the
  // failure is told).  The window hides first.
  bool Export();

  std::string LastFile() const { return last_file_; }
  QComboBox* FormatBox() const { return format_box_; }
  QComboBox* ResolutionBox() const { return resolution_box_; }
  QPushButton* ExportButton() const { return export_button_; }
  QLabel* FormatLabel() const { return format_label_; }
  QLabel* ResolutionLabel() const { return resolution_label_; }
  QLabel* UnitLabel() const { return unit_label_; }

 private:
  void FormatChosen(int position);
  void FillFormats();
  bool WritePictureFile(const ludrix::PictureFormatInfo& format);

  FileDialogs& dialogs_;
  ludrix::Prompter& prompter_;
  ludrix::PictureSource* picture_ = nullptr;
  std::vector<ExportChoice> choices_;  // the program's own list, when given
  std::string proposal_;
  std::string last_file_;
  QString raster_resolution_ = "72";
  QComboBox* format_box_ = nullptr;
  QComboBox* resolution_box_ = nullptr;
  QPushButton* export_button_ = nullptr;
  QLabel* format_label_ = nullptr;
  QLabel* resolution_label_ = nullptr;
  QLabel* unit_label_ = nullptr;
};

}  // namespace ludrix::ui
