/*
 * Builds one tab per pipeline stage, each holding a hidden too-large label and a scroll area
 * around a GraphView driven by its own TGraphEditor over the document's stage automaton. Refresh
 * compares the document's stages version with the last one shown and, when it differs, Fill
 * rebinds every editor, hides each tab whose stage is absent and either redraws the view or shows
 * the state count instead. The widget filters its own views' mouse events: a press records a
 * fingerprint of the automaton's structure, and after the release a zero-delay timer undoes edits
 * until that fingerprint returns, so a drag keeps its new positions while any added move is taken
 * back.
 */
#include "graph_tabs.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "automaton_view/graph_document.h"
#include "automaton_view/graph_editor.h"
#include "automaton_view/graph_view.h"
#include "sorvel_messages.h"

namespace sorvel {

using ludrix::ui::GraphDocument;
using ludrix::ui::GraphView;
using ludrix::ui::TGraphEditor;

namespace {

// Default captions indexed by Graph; RegisterTexts later swaps each one for the text under the id
// at the same index of kCaptionIds.
const char* const kCaptions[] = {"NEA Graph", "NEA without Epsilon", "DEA Graph", "Minimized NEA Graph"};
// Text identifiers of the tabs, in the order of Graph.
const int kCaptionIds[] = {5, 7, 8, 6};

// States, moves and labels: what a gesture on a graph must leave alone.
size_t Structure(const ludrix::TAutomaton& a) {
  // Packs three counts into one value: states in the low bits, moves from bit 20 and labels from
  // bit 40, so 3 states, 4 moves and 5 labels give 3 + (4 << 20) + (5 << 40). Adding or removing a
  // state, move or label changes the value, while dragging a state does not.
  size_t count = a.Automaton.States.size();
  for (const auto& s : a.Automaton.States) {
    count += s->Transitions.size() << 20;
    for (const auto& t : s->Transitions) count += t->Conditions.size() << 40;
  }
  return count;
}

}  // namespace

TGraphTabs::TGraphTabs(SorvelDocument& document, ludrix::Prompter& prompter, const ludrix::TTextTable& texts,
                       QWidget* parent)
    : QTabWidget(parent), document_(document), texts_(texts) {
  setObjectName("GraphTabs");
  // Every slot is built before Refresh, so Fill finds each editor, view and tab in place.
  for (int i = 0; i < kGraphCount; ++i) BuildSlot(i, prompter);
  Refresh();
}

TGraphTabs::~TGraphTabs() {
  // the views die after this body; their last events must not reach a
  // half-destroyed object
  for (Slot& slot : slots_) slot.view->removeEventFilter(this);
}

void TGraphTabs::BuildSlot(int i, ludrix::Prompter& prompter) {
  Slot& slot = slots_[i];
  GraphDocument* graph = &document_.Stage(static_cast<Graph>(i));
  // The editor starts on the stage's automaton, and Fill points it at that automaton again on
  // every refresh.
  slot.editor = std::make_unique<TGraphEditor>(&graph->Automaton(), prompter, texts_);
  slot.tab = new QWidget;
  auto* layout = new QVBoxLayout(slot.tab);
  layout->setContentsMargins(0, 0, 0, 0);
  slot.too_large = new QLabel;
  slot.too_large->setAlignment(Qt::AlignCenter);
  slot.too_large->hide();
  slot.scroll = new QScrollArea;
  slot.scroll->setBackgroundRole(QPalette::Base);
  slot.view = new GraphView;
  slot.view->setObjectName(QString("GraphView%1").arg(i));
  slot.scroll->setWidget(slot.view);
  // Not resizable: the view keeps its own size, so the scroll area scrolls across a graph larger
  // than the tab.
  slot.scroll->setWidgetResizable(false);
  layout->addWidget(slot.too_large);
  layout->addWidget(slot.scroll, 1);
  GraphView* view = slot.view;
  // The lambda holds the raw view pointer; the view belongs to this tab's scroll area.
  slot.editor->on_redraw = [view] { view->Redraw(); };
  slot.editor->label_anchor = [graph](const ludrix::ATransition& t, const ludrix::AStatement& s,
                                      const ludrix::AStatement& u) { return graph->LabelAnchor(t, s, u); };
  slot.view->SetDocument(graph, slot.editor.get());
  // Lets eventFilter see presses and releases on the view before the view handles them.
  slot.view->installEventFilter(this);
  addTab(slot.tab, kCaptions[i]);
}

void TGraphTabs::RegisterTexts(ludrix::ui::TextTargets& t) {
  for (int i = 0; i < kGraphCount; ++i)
    t.Custom(kCaptionIds[i], [this, i](const QString& value) { setTabText(indexOf(slots_[i].tab), value); });
}

void TGraphTabs::Refresh() {
  // shown_version_ starts at -1, so the constructor's call fills the tabs unless StagesVersion
  // itself is -1.
  if (shown_version_ == document_.StagesVersion()) return;
  shown_version_ = document_.StagesVersion();
  for (int i = 0; i < kGraphCount; ++i) Fill(i);
}

void TGraphTabs::Fill(int i) {
  Slot& slot = slots_[i];
  const auto graph = static_cast<Graph>(i);
  ludrix::TAutomaton& automaton = document_.Stage(graph).Automaton();
  // The editor is rebound before the visibility check, so even a hidden tab's editor refers to the
  // present stage automaton.
  slot.editor->SetAutomaton(&automaton);
  const bool filled = document_.HasStage(graph);
  setTabVisible(indexOf(slot.tab), filled);
  if (!filled) return;
  const size_t states = automaton.Automaton.States.size();
  // With kMaxDrawnStates at 1500, an automaton of 1500 states is drawn, while one of 1501 shows
  // the label with %1 replaced by 1501.
  const bool drawn = states <= kMaxDrawnStates;
  slot.scroll->setVisible(drawn);
  slot.too_large->setVisible(!drawn);
  if (drawn) {
    slot.view->Redraw();
  } else {
    slot.too_large->setText(
        QString::fromStdString(texts_.Text(kTooLargeToDraw)).replace("%1", QString::number(states)));
  }
}

bool TGraphTabs::Shown(Graph graph) const {
  // Needs both the stage in the document and a visible tab.
  return document_.HasStage(graph) && isTabVisible(indexOf(slots_[graph].tab));
}

void TGraphTabs::Show(Graph graph) { setCurrentWidget(slots_[graph].tab); }

bool TGraphTabs::Current(Graph* graph) const {
  for (int i = 0; i < kGraphCount; ++i) {
    // When the tab in front has no shown stage, the result is false and *graph is left alone, so a
    // caller's preset value stands.
    if (currentWidget() == slots_[i].tab && Shown(static_cast<Graph>(i))) {
      *graph = static_cast<Graph>(i);
      return true;
    }
  }
  return false;
}

bool TGraphTabs::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 0; i < kGraphCount; ++i) {
    if (watched != slots_[i].view) continue;
    ludrix::TAutomaton& a = document_.Stage(static_cast<Graph>(i)).Automaton();
    // Each press overwrites the fingerprint; the release lambda copies it, so a later press cannot
    // change what this release compares against.
    if (event->type() == QEvent::MouseButtonPress) structure_before_press_ = Structure(a);
    if (event->type() == QEvent::MouseButtonRelease) {
      // Deferred by a zero timer so the view finishes its own release handling, which may add the
      // new move, before the check runs.
      QTimer::singleShot(0, this, [this, i, before = structure_before_press_] {
        ludrix::TAutomaton& shown = document_.Stage(static_cast<Graph>(i)).Automaton();
        if (Structure(shown) == before) return;
        // the gesture may have recorded more than one step (the move, then its label)
        while (Structure(shown) != before && shown.CanUndo()) shown.Undo();
        // Rebinds the editor and redraws, so the view shows the automaton as it stands after the
        // undo.
        slots_[i].editor->SetAutomaton(&shown);
        slots_[i].view->Redraw();
      });
    }
  }
  // Events pass on unchanged; the filter only watches.
  return QTabWidget::eventFilter(watched, event);
}

}  // namespace sorvel
