// The property panel: the fields of the one selected element in the shared
// property list.  Texts (label, RunningOn, comment text) are written into
// the element as they are typed; languages and the Filename show their
// value with a button that opens the language or the run parameter window.
#pragma once

#include <QWidget>
#include <functional>

#include "common/text_table.h"
#include "ostrel/tdiagram.h"

namespace ludrix::ui {
class TPropertyList;
class TPropertyItem;
}  // namespace ludrix::ui

namespace ostrel_app {

class PropertyPanel : public QWidget {
  Q_OBJECT

 public:
  PropertyPanel(ludrix::ostrel::TDiagram& diagram, const ludrix::TTextTable& texts, QWidget* parent = nullptr);

  // Shows the fields of element (none: the panel is empty).
  void Show(ludrix::ostrel::ElementHandle element);
  ludrix::ostrel::ElementHandle Element() const { return element_; }
  // The caption: kind + " - " + "Properties", or "Properties".
  QString Caption() const;
  ludrix::ui::TPropertyList* List() const { return list_; }
  // The row captioned with the text of this identifier, or null.
  ludrix::ui::TPropertyItem* Row(int text_id) const;

  std::function<void(ludrix::ostrel::LanguageField)> language_button;
  std::function<void()> filename_button;
  // A text field changed the element (redraw due, diagram modified).
  std::function<void()> edited;

 private:
  void AddText(int id, const std::string& value, std::function<void(const std::string&)> apply);
  void AddButton(int id, const std::string& value, std::function<void()> clicked);
  void AddLanguage(int id, ludrix::ostrel::LanguageIndex value, ludrix::ostrel::LanguageField field);

  ludrix::ostrel::TDiagram& d_;
  const ludrix::TTextTable& texts_;
  ludrix::ui::TPropertyList* list_ = nullptr;
  ludrix::ostrel::ElementHandle element_ = 0;
};

}  // namespace ostrel_app
