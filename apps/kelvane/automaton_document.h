// Kelvane's document: the automaton being edited, with its drawing
// (GraphDocument), behind the frame's document interface.
//
// Its history is the automaton's own list of whole-automaton snapshots:
// every editing command records one before it changes anything (the graph
// editor, the pages and the conversions all call RecordUndo), Undo and
// Redo move through them, and New, Open and Save clear the list.  The
// project counts as modified exactly while the list holds a snapshot, so
// Save disables Undo and a failed save still asks on close.
//
// New and Open put a fresh GraphDocument in place (a damaged file is read
// into one that is then dropped, so the current project stays as it was);
// on_replaced tells the window, whose editor and pages point into it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "automaton/automaton.h"
#include "automaton/automaton_graph.h"
#include "automaton_view/graph_document.h"
#include "common/document.h"
#include "common/prompter.h"

namespace kelvane {

class AutomatonDocument : public ludrix::Document {
 public:
  explicit AutomatonDocument(ludrix::Prompter& prompter);

  ludrix::ui::GraphDocument& Graph() const { return *graph_; }
  ludrix::TAutomaton& Automaton() const { return graph_->Automaton(); }

  // The drawing's settings, kept for every automaton of the session.
  void SetLargeFonts(bool large);
  bool LargeFonts() const { return large_fonts_; }
  void SetFontName(const std::string& family);
  const std::string& FontName() const { return font_name_; }

  void Clear() override;
  bool Load(const std::string& path, std::string* notes, std::string* err) override;
  bool Save(const std::string& path, const std::string& notes, std::string* err) override;
  bool Modified() const override { return Automaton().UndoCount() > 0; }
  void MarkSaved() override { Automaton().ClearUndo(); }
  bool CanUndo() const override { return Automaton().UndoPosition() > 0; }
  bool CanRedo() const override { return Automaton().UndoPosition() < Automaton().UndoCount(); }
  void Undo() override;
  void Redo() override;
  bool KeepsHistory() const override { return true; }

  // After New or Open replaced the GraphDocument.
  std::function<void()> on_replaced;

 private:
  std::unique_ptr<ludrix::ui::GraphDocument> Fresh() const;
  void Replace(std::unique_ptr<ludrix::ui::GraphDocument> graph);

  ludrix::Prompter& prompter_;
  bool large_fonts_ = false;
  std::string font_name_ = ludrix::kGraphFontName;
  std::unique_ptr<ludrix::ui::GraphDocument> graph_;
};

}  // namespace kelvane
