// The "Program / Compiler / Interpreter Run parameter settings" window: an
// element's command line split into "Filename:" and "Parameters:", with a
// browse button filtered by the element's language, two help buttons and,
// for elements that name a file rather than a command, a button that opens
// the file in the desktop's text editor.  "OK" joins the two fields again
// (the window's owner takes the undo snapshot when a field was edited).
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "ostrel/tdiagram.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ludrix {
class Prompter;
}
namespace ludrix::ui {
class FileDialogs;
class TextTargets;
}  // namespace ludrix::ui

namespace ostrel_app {

class RunParameterWindow : public QDialog {
  Q_OBJECT

 public:
  RunParameterWindow(ludrix::ostrel::TDiagram& diagram, ludrix::ui::FileDialogs& dialogs, QWidget* parent = nullptr);
  void RegisterTexts(ludrix::ui::TextTargets& t);

  // diagram_file: the diagram's file (relative names are taken from its
  // folder); empty before the first save.
  void Open(ludrix::ostrel::ElementHandle element, const std::string& diagram_file);
  void Browse();
  // OK: edited tells whether a field changed since Open.
  void Accept();
  bool Edited() const { return edited_; }

  // (element, new Filename, edited)
  std::function<void(ludrix::ostrel::ElementHandle, const std::string&, bool)> accepted;
  // The text-file button: the file to open and its folder.
  std::function<void(const std::string& file, const std::string& folder)> open_text_file;
  // The help buttons: the text identifiers.
  std::function<void(int text_id)> help;

  QLineEdit* FilenameField() const { return filename_; }
  QComboBox* ParametersField() const { return parameters_; }
  QPushButton* TextFileButton() const { return text_file_; }
  QPushButton* BrowseButton() const { return browse_; }

 private:
  void OpenTextFile();
  std::string DiagramFolder() const;

  ludrix::ostrel::TDiagram& d_;
  ludrix::ui::FileDialogs& dialogs_;
  ludrix::ostrel::ElementHandle element_ = 0;
  std::string diagram_file_;
  bool edited_ = false;
  QLabel* filename_label_ = nullptr;
  QLabel* parameters_label_ = nullptr;
  QLineEdit* filename_ = nullptr;
  QComboBox* parameters_ = nullptr;
  QPushButton* browse_ = nullptr;
  QPushButton* filename_help_ = nullptr;
  QPushButton* parameters_help_ = nullptr;
  QPushButton* text_file_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace ostrel_app
