// The "Transition Graph" page: the graph editor's view in a scroll area,
// the two tool bars (panels, zoom and picture size; the edit commands), the
// kind and start-state line, and the side panel with the property panels
// of the selected element and the statement tree.
//
// The page shows the automaton of a GraphDocument and edits it through the
// window's TGraphEditor; the window swaps the document on New and Open and
// tells the page.  The page's keys ("s", "t", "l", Delete), the wheel that
// scrolls the drawing wherever it turns on the page, and Ctrl+Z in a
// property row all act only while the page is shown.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "automaton_view/graph_editor.h"
#include "common/text_table.h"
#include "ui/text_targets.h"

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace ludrix::ui {
class AlphabetPicker;
class GraphDocument;
class GraphView;
class PropertyPanel;
}  // namespace ludrix::ui

namespace kelvane {

class TGraphPage : public QWidget {
  Q_OBJECT

 public:
  // navigation is the page's Back/Next row.
  TGraphPage(ludrix::ui::TGraphEditor& editor, const ludrix::TTextTable& texts, QWidget* navigation,
             QWidget* parent = nullptr);
  ~TGraphPage() override;

  // The document shown; the editor follows it already.
  void SetDocument(ludrix::ui::GraphDocument* document);
  void RegisterTexts(ludrix::ui::TextTargets& t);

  // What the window does when the page becomes the active one.
  void Activate();
  // The picture again, with its size in the tool bar.
  void Redraw();
  // Panels after the selection or the automaton changed.
  void RefreshPanels();
  void RefreshPanelValues(bool keep_focused);
  void RebuildTree();
  void SetEditorButtons();
  void SetKindText(const QString& text);
  void SetStartStateText(const QString& text);
  QString StartStateText() const;
  // The picker of input symbols under a new label.
  void ShowPicker(const std::vector<std::string>& entries, ludrix::TPoint anchor, int height);
  void HidePicker();
  // The page's own keys; true when the key was used.  free_focus: the
  // focus is on one of the window's own controls (tabs, the window).
  bool HandleKey(QKeyEvent* event, bool free_focus);
  // A wheel turn over the page (delta as QWheelEvent::angleDelta().y()).
  void ScrollBy(int delta);

  void SetZoomText(const QString& text);
  double ZoomFactor() const;
  QString ImageSizeText() const;

  // Wired by the window.
  std::function<void()> validate;
  std::function<void()> export_image;
  std::function<void()> undo;
  // The workbook's rule editor replaces the picker in a chicken lesson;
  // true when it opened (position in window coordinates).
  std::function<bool(QPoint)> rule_editor;

  ludrix::ui::GraphView* View() const { return view_; }
  ludrix::ui::AlphabetPicker* Picker() const { return picker_; }
  ludrix::ui::PropertyPanel* StatePanel() const { return state_panel_; }
  ludrix::ui::PropertyPanel* TransitionPanel() const { return transition_panel_; }
  ludrix::ui::PropertyPanel* LabelPanel() const { return label_panel_; }
  ludrix::ui::PropertyPanel* CommentPanel() const { return comment_panel_; }
  QTreeWidget* Tree() const { return tree_; }
  QAction* ShowPropertiesAction() const { return show_properties_; }
  QAction* ExportTool() const { return export_tool_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildToolBars(QVBoxLayout* layout);
  QWidget* BuildSidePanel();
  void Connect();
  ludrix::TAutomaton& Automaton() const;
  void FillStatePanel(bool rebuild = true, bool keep_focused = false);
  void FillTransitionPanel(bool rebuild = true, bool keep_focused = false);
  void FillLabelPanel(bool rebuild = true, bool keep_focused = false);
  void FillCommentPanel(bool rebuild = true, bool keep_focused = false);
  void FitTreeHeight();
  void SelectTreeItemOfSelection();
  void TreeItemClicked(QTreeWidgetItem* item);

  ludrix::ui::TGraphEditor& editor_;
  const ludrix::TTextTable& texts_;
  ludrix::ui::GraphDocument* document_ = nullptr;
  bool filling_panels_ = false;

  ludrix::ui::GraphView* view_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  ludrix::ui::AlphabetPicker* picker_ = nullptr;
  QLabel* kind_panel_ = nullptr;
  QLabel* start_state_label_ = nullptr;
  QLabel* image_size_label_ = nullptr;
  QComboBox* zoom_box_ = nullptr;
  QAction* show_properties_ = nullptr;
  QAction* show_tree_ = nullptr;
  QAction* new_state_tool_ = nullptr;
  QAction* new_junction_tool_ = nullptr;
  QAction* new_label_tool_ = nullptr;
  QAction* delete_tool_ = nullptr;
  QAction* final_tool_ = nullptr;
  QAction* copy_layout_tool_ = nullptr;
  QAction* arrange_tool_ = nullptr;
  QAction* validate_tool_ = nullptr;
  QAction* export_tool_ = nullptr;
  QWidget* side_panel_ = nullptr;
  QWidget* properties_window_ = nullptr;
  QWidget* tree_window_ = nullptr;
  ludrix::ui::PropertyPanel* state_panel_ = nullptr;
  ludrix::ui::PropertyPanel* transition_panel_ = nullptr;
  ludrix::ui::PropertyPanel* label_panel_ = nullptr;
  ludrix::ui::PropertyPanel* comment_panel_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  std::vector<QLabel*> labels_;  // " Panels: ", " Zoom: ", ... for RegisterTexts
};

}  // namespace kelvane
