/*
 * Owns the current GraphDocument and swaps it out whole on Clear and Load. Each replacement is
 * built by Fresh, so it starts with the session's font settings, and the setters store a setting
 * and also apply it to the current document. Load reads into a separate document and swaps it in
 * only on success, then clears the history so a freshly opened file does not count as modified.
 * Undo and Redo step the automaton's own snapshots and then call Changed.
 */
#include "automaton_document.h"

#include "automaton/automaton_graph.h"

namespace kelvane {

AutomatonDocument::AutomatonDocument(ludrix::Prompter& prompter) : prompter_(prompter), graph_(Fresh()) {}

std::unique_ptr<ludrix::ui::GraphDocument> AutomatonDocument::Fresh() const {
  auto graph = std::make_unique<ludrix::ui::GraphDocument>(prompter_);
  graph->SetLargeFonts(large_fonts_);
  graph->Graph().SetFontName(font_name_);
  return graph;
}

void AutomatonDocument::Replace(std::unique_ptr<ludrix::ui::GraphDocument> graph) {
  graph_ = std::move(graph);
  if (on_replaced) on_replaced();
}

void AutomatonDocument::SetLargeFonts(bool large) {
  large_fonts_ = large;
  graph_->SetLargeFonts(large);
}

void AutomatonDocument::SetFontName(const std::string& family) {
  font_name_ = family;
  graph_->Graph().SetFontName(family);
}

void AutomatonDocument::Clear() { Replace(Fresh()); }

bool AutomatonDocument::Load(const std::string& path, std::string* notes, std::string* err) {
  // a damaged file, or one that is not there (a stale recent-files entry),
  // leaves the current automaton as it was
  std::unique_ptr<ludrix::ui::GraphDocument> fresh = Fresh();
  if (!fresh->Load(path, err)) return false;
  Replace(std::move(fresh));
  Automaton().ClearUndo();
  *notes = Automaton().Notepad;
  return true;
}

bool AutomatonDocument::Save(const std::string& path, const std::string& notes, std::string* err) {
  Automaton().Notepad = notes;
  return graph_->Save(path, err);
}

void AutomatonDocument::Undo() {
  Automaton().Undo();
  Changed();
}

void AutomatonDocument::Redo() {
  Automaton().Redo();
  Changed();
}

}  // namespace kelvane
