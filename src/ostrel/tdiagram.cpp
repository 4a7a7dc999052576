// The diagram's records, language table, element order and undo history.
//
// The history keeps snapshots s0..sn-1 and a position p.  PushSnapshot runs
// before every change: it drops the snapshots from p on and appends the
// current diagram (p = n).  Undo first saves the shown diagram as sn so that
// Redo can come back to it; Redo drops that extra snapshot again once it is
// shown, so p = n holds whenever the diagram is the newest state.
#include "ostrel/tdiagram.h"

#include <algorithm>
#include <optional>

namespace ludrix::ostrel {
namespace {

// Reads a 4-byte little-endian length, then that many bytes: 05 00 00 00 followed by hello gives
// hello; later bytes are ignored and a short stream gives nullopt.
std::optional<std::string> ReadSnapshotStream(const std::string& stream) {
  if (stream.size() < 4) return std::nullopt;
  std::uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(stream[i])) << (8 * i);
  // Compared as size - 4 < n, which cannot wrap since size is at least 4 here.
  if (stream.size() - 4 < n) return std::nullopt;
  return stream.substr(4, n);
}

// Removes the record with this handle from its list: the last record takes
// its place.
template <class T>
bool RemoveFrom(std::vector<std::unique_ptr<T>>& list, ElementHandle handle) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]->Handle != handle) continue;
    // The list's order changes: deleting the first of a, b, c leaves c, b.
    if (i + 1 != list.size()) list[i] = std::move(list.back());
    list.pop_back();
    return true;
  }
  return false;
}

void ClearReference(ElementHandle& ref, ElementHandle gone) {
  if (ref == gone) ref = kNoElement;
}

}  // namespace

// Language fields hold positions in this list, so entry 0, Unknown, is what FindLanguage and
// Language fall back to.
std::vector<ALanguage> DefaultLanguages() {
  return {
      {"Unknown", " ", ".*"},
      {"Assembler", "ASM", ".asm"},
      {"C++", "C++", ".cpp"},
      {"C", "C", ".c"},
      {"C#", "CS", ".cs"},
      {"Java", "Java", ".java"},
      {"Java Bytecode", "BC", ".class"},
      {"P-Code", "P-Code", ".p"},
      {"Pascal", "PAS", ".pas"},
      {"Perl", "Pl", ".pl"},
      {"Python", "Py", ".py"},
      {"PostScript", "PS", ".ps"},
      {"PDF", "PDF", ".pdf"},
      {"Scheme", "S", ".ss"},
      {"SVG", "SVG", ".svg"},
      {"Textfile", "TXT", ".txt"},
      {"Images", "Img", ".jpg;.jpeg;.bmp;.gif;.tga;.tif"},
      {"Binary Executables", "M", ".exe;.com;.bat"},
  };
}

// Length first, low byte first: abc becomes 03 00 00 00 a b c, which ReadSnapshotStream reads
// back.
std::string MakeSnapshotStream(const std::string& text) {
  std::uint32_t n = static_cast<std::uint32_t>(text.size());
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
  return out + text;
}

const char* KindName(ElementKind kind) {
  switch (kind) {
    case ElementKind::Program: return "Program";
    case ElementKind::Interpreter: return "Interpreter";
    case ElementKind::Compiler: return "Compiler";
    case ElementKind::EA: return "E/A";
    case ElementKind::Comment: return "Comment";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

TDiagram::TDiagram() : Languages(DefaultLanguages()) {}

// The ID follows NextID, the handle follows next_handle_, which nothing resets; the raw pointer
// stays valid because the record lives on the heap.
template <class T>
T* TDiagram::Adopt(std::vector<std::unique_ptr<T>>& list, ElementKind kind) {
  auto record = std::make_unique<T>();
  record->ID = NextID++;
  record->Kind = kind;
  record->Handle = next_handle_++;
  T* raw = record.get();
  list.push_back(std::move(record));
  by_handle_[raw->Handle] = raw;
  Changed();
  RebuildOrder();
  return raw;
}

AProgram* TDiagram::AddProgram(const std::string& label) {
  AProgram* p = Adopt(Programs, ElementKind::Program);
  p->LabelText = label;
  return p;
}

// The label argument is ignored; interpreters carry no label text.
AInterpreter* TDiagram::AddInterpreter(const std::string&) { return Adopt(Interpreters, ElementKind::Interpreter); }

ACompiler* TDiagram::AddCompiler(const std::string&) { return Adopt(Compilers, ElementKind::Compiler); }

AEA* TDiagram::AddEA(const std::string& label) {
  AEA* e = Adopt(EAs, ElementKind::EA);
  e->LabelText = label;
  return e;
}

AComment* TDiagram::AddComment(const std::string& text) {
  AComment* c = Adopt(Comments, ElementKind::Comment);
  c->Text = text;
  return c;
}

// Dock references are not copied, so the copy starts undocked; language indexes are copied as they
// are.
AElement* TDiagram::Clone(ElementHandle handle) {
  AElement* source = Find(handle);
  if (!source) return nullptr;
  AElement* copy = nullptr;
  if (auto* p = dynamic_cast<AProgram*>(source)) {
    AProgram* c = AddProgram(p->LabelText);
    c->Language = p->Language;
    c->Filename = p->Filename;
    c->RunningOn = p->RunningOn;
    copy = c;
  } else if (auto* i = dynamic_cast<AInterpreter*>(source)) {
    AInterpreter* c = AddInterpreter("");
    c->InputLanguage = i->InputLanguage;
    c->WrittenIn = i->WrittenIn;
    c->Filename = i->Filename;
    c->RunningOn = i->RunningOn;
    copy = c;
  } else if (auto* k = dynamic_cast<ACompiler*>(source)) {
    ACompiler* c = AddCompiler("");
    c->InputLanguage = k->InputLanguage;
    c->OutputLanguage = k->OutputLanguage;
    c->WrittenIn = k->WrittenIn;
    c->Filename = k->Filename;
    c->RunningOn = k->RunningOn;
    copy = c;
  } else if (auto* e = dynamic_cast<AEA*>(source)) {
    AEA* c = AddEA(e->LabelText);
    c->Filename = e->Filename;
    copy = c;
  } else if (auto* t = dynamic_cast<AComment*>(source)) {
    AComment* c = AddComment(t->Text);
    c->X = t->X;
    // A comment lands one grid step below its source, e.g. from (48, 96) to (48, 108).
    c->Y = t->Y + kGrid;
    RebuildOrder();
    return c;
  }
  // Add* sorted the copy at (0, 0), so order is rebuilt once the real position is set; a program
  // at (24, 36) is copied to (48, 60).
  copy->X = source->X + 2 * kGrid;
  copy->Y = source->Y + 2 * kGrid;
  RebuildOrder();
  return copy;
}

// An existing name keeps its index, so every element referring to it sees the new label and
// extensions at once.
LanguageIndex TDiagram::AddLanguage(const std::string& name, const std::string& label, const std::string& extensions) {
  for (size_t i = 0; i < Languages.size(); ++i) {
    if (Languages[i].Name == name) {
      Languages[i].Label = label;
      Languages[i].DefaultExtension = extensions;
      Changed();
      return static_cast<LanguageIndex>(i);
    }
  }
  Languages.push_back({name, label, extensions});
  Changed();
  return static_cast<LanguageIndex>(Languages.size() - 1);
}

// Case-sensitive: java finds nothing and gives 0.
LanguageIndex TDiagram::FindLanguage(const std::string& name) const {
  for (size_t i = 0; i < Languages.size(); ++i) {
    if (Languages[i].Name == name) return static_cast<LanguageIndex>(i);
  }
  return 0;
}

const ALanguage& TDiagram::Language(LanguageIndex index) const {
  // Indexes outside the table, such as -1 or 99, show as the first entry.
  if (index < 0 || static_cast<size_t>(index) >= Languages.size()) return Languages.front();
  return Languages[static_cast<size_t>(index)];
}

AElement* TDiagram::Find(ElementHandle handle) const {
  // The reserved handle 0 never enters the map, so it is answered without a lookup.
  if (handle == kNoElement) return nullptr;
  auto it = by_handle_.find(handle);
  return it == by_handle_.end() ? nullptr : it->second;
}

void TDiagram::DeleteElement(ElementHandle handle) {
  if (!Find(handle)) return;
  // Every dock field naming the element is cleared first, so no record keeps a reference to the
  // one about to be destroyed.
  for (auto& p : Programs) {
    for (ElementHandle* r : {&p->DockL, &p->DockR, &p->DockUL, &p->DockUR, &p->DockU}) ClearReference(*r, handle);
  }
  for (auto& i : Interpreters) {
    for (ElementHandle* r : {&i->DockO, &i->DockU, &i->DockUL, &i->DockUR}) ClearReference(*r, handle);
  }
  for (auto& c : Compilers) {
    for (ElementHandle* r : {&c->DockL, &c->DockR, &c->DockUL, &c->DockUR, &c->DockU}) ClearReference(*r, handle);
  }
  for (auto& e : EAs) {
    ClearReference(e->DockL, handle);
    ClearReference(e->DockR, handle);
  }
  // The map entry goes before the record is destroyed, and the || chain stops at the list that
  // held it.
  by_handle_.erase(handle);
  RemoveFrom(Programs, handle) || RemoveFrom(Interpreters, handle) || RemoveFrom(Compilers, handle) ||
      RemoveFrom(EAs, handle) || RemoveFrom(Comments, handle);
  Changed();
  RebuildOrder();
}

// NextID, next_handle_, the language table and the undo history are kept, so handles are not
// reused after clearing.
void TDiagram::Clear() {
  Programs.clear();
  Interpreters.clear();
  Compilers.clear();
  EAs.clear();
  Comments.clear();
  by_handle_.clear();
  Changed();
  RebuildOrder();
}

size_t TDiagram::ElementCount() const { return by_handle_.size(); }

// Records are gathered list by list; stable_sort keeps that order for equal positions, so at the
// same X and Y a program comes before a compiler.
void TDiagram::RebuildOrder() {
  elements_.clear();
  elements_.reserve(by_handle_.size());
  for (auto& p : Programs) elements_.push_back(p.get());
  for (auto& i : Interpreters) elements_.push_back(i.get());
  for (auto& c : Compilers) elements_.push_back(c.get());
  for (auto& e : EAs) elements_.push_back(e.get());
  for (auto& t : Comments) elements_.push_back(t.get());
  std::stable_sort(elements_.begin(), elements_.end(), [](const AElement* a, const AElement* b) {
    // Non-comments before comments, then X, then Y: a compiler at (0, 48) precedes a program at
    // (24, 0).
    const bool ca = a->Kind == ElementKind::Comment, cb = b->Kind == ElementKind::Comment;
    if (ca != cb) return cb;
    if (a->X != b->X) return a->X < b->X;
    return a->Y < b->Y;
  });
}

// Only raises flags; the element order is rebuilt by the callers that add or remove records.
void TDiagram::Changed() {
  Modified = true;
  DockingDue = true;
  RedrawDue = true;
}

void TDiagram::SetPosition(AElement& e, std::int32_t x, std::int32_t y) {
  // An unchanged position raises no flags; a moved element leaves Elements() in its old order
  // until RebuildOrder runs.
  if (e.X == x && e.Y == y) return;
  e.X = x;
  e.Y = y;
  Changed();
}

void TDiagram::SetFilename(AElement& e, const std::string& filename) {
  // Comments have no file name, yet Changed is raised for them too.
  if (auto* p = dynamic_cast<AProgram*>(&e)) p->Filename = filename;
  if (auto* i = dynamic_cast<AInterpreter*>(&e)) i->Filename = filename;
  if (auto* c = dynamic_cast<ACompiler*>(&e)) c->Filename = filename;
  if (auto* a = dynamic_cast<AEA*>(&e)) a->Filename = filename;
  Changed();
}

void TDiagram::SetRunningOn(AElement& e, const std::string& running_on) {
  if (auto* p = dynamic_cast<AProgram*>(&e)) p->RunningOn = running_on;
  if (auto* i = dynamic_cast<AInterpreter*>(&e)) i->RunningOn = running_on;
  if (auto* c = dynamic_cast<ACompiler*>(&e)) c->RunningOn = running_on;
  Changed();
}

void TDiagram::SetLanguage(AElement& e, LanguageField field, LanguageIndex language) {
  if (auto* p = dynamic_cast<AProgram*>(&e)) {
    // A program has one language, so the Language and WrittenIn fields both set it; fields a kind
    // lacks are ignored, but Changed still runs.
    if (field == LanguageField::Language || field == LanguageField::WrittenIn) p->Language = language;
  } else if (auto* i = dynamic_cast<AInterpreter*>(&e)) {
    if (field == LanguageField::InputLanguage) i->InputLanguage = language;
    if (field == LanguageField::WrittenIn) i->WrittenIn = language;
  } else if (auto* c = dynamic_cast<ACompiler*>(&e)) {
    if (field == LanguageField::InputLanguage) c->InputLanguage = language;
    if (field == LanguageField::OutputLanguage) c->OutputLanguage = language;
    if (field == LanguageField::WrittenIn) c->WrittenIn = language;
  }
  Changed();
}

void TDiagram::SetLabel(AElement& e, const std::string& text) {
  if (auto* p = dynamic_cast<AProgram*>(&e)) p->LabelText = text;
  if (auto* a = dynamic_cast<AEA*>(&e)) a->LabelText = text;
  if (auto* t = dynamic_cast<AComment*>(&e)) t->Text = text;
  Changed();
}

void TDiagram::PushSnapshot() {
  // Snapshots from the position on belong to undone states and are dropped: with s0, s1, s2 at
  // position 1, a push leaves s0 and the new one at position 2.
  if (UndoPosition < static_cast<int>(UndoList.size())) UndoList.resize(static_cast<size_t>(UndoPosition));
  UndoList.push_back(MakeSnapshotStream(Serialise()));
  UndoPosition = static_cast<int>(UndoList.size());
}

void TDiagram::RestoreSnapshot(const std::string& stream) {
  // A stream too short for its length is ignored; a load error's text is dropped, and a restore
  // marks the diagram modified.
  if (auto text = ReadSnapshotStream(stream)) {
    std::string err;
    LoadFromText(*text, &err);
    Changed();
  }
}

void TDiagram::Undo() {
  // With nothing to go back to, saving the shown diagram would only enable
  // a Redo that does nothing.
  if (UndoPosition == 0) return;
  // At the newest state the shown diagram is saved first: s0, s1 at position 2 becomes s0, s1, s2,
  // then s1 is restored at position 1.
  if (UndoPosition == static_cast<int>(UndoList.size())) UndoList.push_back(MakeSnapshotStream(Serialise()));
  if (UndoPosition > 0) {
    --UndoPosition;
    RestoreSnapshot(UndoList[static_cast<size_t>(UndoPosition)]);
  }
}

void TDiagram::Redo() {
  const int n = static_cast<int>(UndoList.size());
  // Continuing that trace: position 1 of three moves to 2, s2 is restored and popped, leaving s0,
  // s1 at position 2 as before the Undo.
  if (UndoPosition + 1 < n) {
    ++UndoPosition;
    RestoreSnapshot(UndoList[static_cast<size_t>(UndoPosition)]);
    if (UndoPosition == n - 1) UndoList.pop_back();
  }
}

void TDiagram::ClearHistory() {
  // The shown diagram stays as it is; only the way back and forward is lost.
  UndoList.clear();
  UndoPosition = 0;
}

}  // namespace ludrix::ostrel
