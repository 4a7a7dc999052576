// The "Publish Automaton" page: the automaton as its HTML document, shown
// as it would be saved, with the commands that export the page and its
// three pictures.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QTextBrowser;

namespace kelvane {

class AutomatonExports;

class PublishPage : public QWidget {
  Q_OBJECT

 public:
  PublishPage(AutomatonExports& exports, QWidget* parent = nullptr);

  // Writes the document with JPEG pictures to "Kelvane.html" in the work
  // folder and shows it.  Runs each time the page becomes active.
  void Rebuild();
  std::string DocumentFile() const { return document_file_; }

  QTextBrowser* View() const { return view_; }
  QLabel* SettingsLabel() const { return settings_label_; }
  QLabel* ViewLabel() const { return view_label_; }
  QPushButton* FontButton() const { return font_button_; }
  QPushButton* GraphButton() const { return graph_button_; }
  QPushButton* DefinitionButton() const { return definition_button_; }
  QPushButton* TableButton() const { return table_button_; }
  QPushButton* HtmlButton() const { return html_button_; }

  // The three picture exports open the Export Image window.
  std::function<void(int target)> open_export_window;
  // "Change Font": the window asks for the graph font and rebuilds the page.
  std::function<void()> change_font;

 private:
  AutomatonExports& exports_;
  std::string document_file_;
  QTextBrowser* view_ = nullptr;
  QLabel* settings_label_ = nullptr;
  QLabel* view_label_ = nullptr;
  QPushButton* font_button_ = nullptr;
  QPushButton* graph_button_ = nullptr;
  QPushButton* definition_button_ = nullptr;
  QPushButton* table_button_ = nullptr;
  QPushButton* html_button_ = nullptr;
};

}  // namespace kelvane
