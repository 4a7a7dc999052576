// The four graph tabs of the "RegExp" page, one per stage of the
// pipeline, each a view with its editor over the document's stage
// automaton.  A tab shows only while its stage exists.  The states can be
// dragged as in the automaton editor, but the graphs show what the
// pipeline built: the editor's gesture that pulls a new move from a
// state's ring is taken back when the button is released.
#pragma once

#include <QTabWidget>
#include <array>
#include <memory>

#include "common/prompter.h"
#include "common/text_table.h"
#include "sorvel_document.h"
#include "ui/text_targets.h"

class QLabel;
class QScrollArea;

namespace ludrix::ui {
class GraphView;
class TGraphEditor;
}  // namespace ludrix::ui

namespace sorvel {

class TGraphTabs : public QTabWidget {
  Q_OBJECT

 public:
  // Larger automata are not drawn (the tab says how many states they have).
  static constexpr size_t kMaxDrawnStates = 1500;

  TGraphTabs(SorvelDocument& document, ludrix::Prompter& prompter, const ludrix::TTextTable& texts,
             QWidget* parent = nullptr);
  ~TGraphTabs() override;

  // Shows the document's stages again when they changed since the last call.
  void Refresh();
  bool Shown(Graph graph) const;
  void Show(Graph graph);
  // The graph whose tab is in front, when one is shown.
  bool Current(Graph* graph) const;
  ludrix::ui::GraphView* View(Graph graph) const { return slots_[graph].view; }
  ludrix::ui::TGraphEditor& Editor(Graph graph) const { return *slots_[graph].editor; }
  void RegisterTexts(ludrix::ui::TextTargets& t);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Slot {
    std::unique_ptr<ludrix::ui::TGraphEditor> editor;
    ludrix::ui::GraphView* view = nullptr;
    QScrollArea* scroll = nullptr;
    QLabel* too_large = nullptr;
    QWidget* tab = nullptr;
  };
  void BuildSlot(int graph, ludrix::Prompter& prompter);
  void Fill(int graph);

  SorvelDocument& document_;
  const ludrix::TTextTable& texts_;
  std::array<Slot, kGraphCount> slots_;
  int shown_version_ = -1;
  size_t structure_before_press_ = 0;
};

}  // namespace sorvel
