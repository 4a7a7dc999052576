// The T-diagram: programs, interpreters, compilers, input/output files and
// comments on a drawing surface, the language table they refer to, and the
// undo history of whole-diagram snapshots.
//
// Identity.  The file's `ID` is only a name in the file (two elements read
// from a file may share one), so the diagram gives every element it holds
// a handle of its own: a number that grows by one for every element this
// diagram object ever creates and is never reused, not even after Clear or
// a snapshot restore.  Dock references, the selection and the window's
// pending element are handles; a handle whose element is gone simply finds
// nothing.  Records are owned through unique_ptr, so a record stays where
// it is while the lists grow and shrink around it; removing an element
// moves the last record of its list into its place, as every first-match
// rule of the diagram expects.
//
// Language fields hold indexes into `Languages`.  The table only ever
// grows (AddLanguage replaces the label and extensions of an existing name
// in place), so an index stays valid for the diagram's life; New makes a
// new diagram.
//
// Every change of an element that the docking pass or the picture depends
// on goes through a setter or ends with Changed(), which raises the two
// flags the editor's timer looks at: docking due and redraw due.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ludrix::ostrel {

using ElementHandle = std::uint32_t;
constexpr ElementHandle kNoElement = 0;

enum class ElementKind : char {
  Program = 'P',
  Interpreter = 'I',
  Compiler = 'C',
  EA = 'E',
  Comment = 'T',
};

constexpr int kUnit = 48;  // c: the side of one square in model units
constexpr int kGrid = 12;  // c / 4: positions snap to multiples of this

struct ALanguage {
  std::string Name;
  std::string Label;
  std::string DefaultExtension;  // ".jpg;.jpeg"
};

using LanguageIndex = int;

struct AElement {
  std::int32_t ID = 0;
  ElementKind Kind = ElementKind::Program;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  ElementHandle Handle = kNoElement;
  virtual ~AElement() = default;
};

struct AProgram : AElement {
  ElementHandle DockL = kNoElement, DockR = kNoElement, DockUL = kNoElement, DockUR = kNoElement, DockU = kNoElement;
  LanguageIndex Language = 0;
  std::string Filename;
  std::string RunningOn;
  std::string LabelText;
};

struct AInterpreter : AElement {
  ElementHandle DockO = kNoElement, DockU = kNoElement, DockUL = kNoElement, DockUR = kNoElement;
  LanguageIndex InputLanguage = 0;
  std::string Filename;
  std::string RunningOn;
  LanguageIndex WrittenIn = 0;
};

struct ACompiler : AElement {
  ElementHandle DockL = kNoElement, DockR = kNoElement, DockUL = kNoElement, DockUR = kNoElement, DockU = kNoElement;
  LanguageIndex InputLanguage = 0;
  LanguageIndex OutputLanguage = 0;
  LanguageIndex WrittenIn = 0;
  std::string Filename;
  std::string RunningOn;
};

struct AEA : AElement {
  ElementHandle DockL = kNoElement;  // the program whose output this file is
  ElementHandle DockR = kNoElement;  // the program whose input this file is
  std::string LabelText;
  std::string Filename;
};

struct AComment : AElement {
  std::string Text;
};

// The language fields of the element kinds, for setters and the language
// window.
enum class LanguageField { Language, InputLanguage, OutputLanguage, WrittenIn };

class TDiagram {
 public:
  TDiagram();
  TDiagram(const TDiagram&) = delete;
  TDiagram& operator=(const TDiagram&) = delete;

  std::int32_t NextID = 0;
  std::vector<std::unique_ptr<AProgram>> Programs;
  std::vector<std::unique_ptr<AInterpreter>> Interpreters;
  std::vector<std::unique_ptr<ACompiler>> Compilers;
  std::vector<std::unique_ptr<AEA>> EAs;
  std::vector<std::unique_ptr<AComment>> Comments;
  std::vector<ALanguage> Languages;

  // Element order: comments last, the others by X, then by Y (execution and
  // painting order).  Rebuilt by every change through this class and by
  // RebuildOrder(); the pointers are valid until the next change.
  const std::vector<AElement*>& Elements() const { return elements_; }
  void RebuildOrder();

  AProgram* AddProgram(const std::string& label);
  AInterpreter* AddInterpreter(const std::string& label);
  ACompiler* AddCompiler(const std::string& label);
  AEA* AddEA(const std::string& label);
  AComment* AddComment(const std::string& text);
  // A copy with every property, at X + 24, Y + 24 (a comment at X, Y + 12),
  // with the next ID; nullptr when the handle names nothing.
  AElement* Clone(ElementHandle handle);

  // Replaces label and extensions of the entry with exactly this name, or
  // appends a new entry; returns its index.
  LanguageIndex AddLanguage(const std::string& name, const std::string& label, const std::string& extensions);
  // The entry with exactly this name, else 0 (the first entry, "Unknown").
  LanguageIndex FindLanguage(const std::string& name) const;
  const ALanguage& Language(LanguageIndex index) const;

  AElement* Find(ElementHandle handle) const;
  template <class T>
  T* FindAs(ElementHandle handle) const {
    return dynamic_cast<T*>(Find(handle));
  }
  void DeleteElement(ElementHandle handle);
  // Deletes every element (the language table stays).
  void Clear();
  size_t ElementCount() const;

  // Setters that mark the docking pass and the redraw as due.
  void SetPosition(AElement& e, std::int32_t x, std::int32_t y);
  void SetFilename(AElement& e, const std::string& filename);
  void SetRunningOn(AElement& e, const std::string& running_on);
  void SetLanguage(AElement& e, LanguageField field, LanguageIndex language);
  // The text of a program's or file's label, or a comment's text.
  void SetLabel(AElement& e, const std::string& text);

  // After writing record fields directly.
  void Changed();
  bool Modified = false;
  // Raised by every change; the docking pass and the redraw lower them.
  bool DockingDue = true;
  bool RedrawDue = true;

  // Files and snapshots (tdiagram_xml.cpp).
  // The document text without indentation (the snapshot text).
  std::string Serialise() const;
  // The pretty-printed file text Save writes.
  std::string FileText() const;
  bool Save(const std::string& file_name, std::string* err);
  // Reads a diagram file.  A missing file is false with an empty err; a
  // file that does not parse or fails the schema (schema_path, when it
  // names an existing file) is false with "Error loading File: (Line: n)
  // reason" and leaves the diagram as it was.
  bool Load(const std::string& file_name, const std::string& schema_path, std::string* err);
  bool LoadFromText(const std::string& xml, std::string* err);

  // Undo history of snapshot streams.
  std::vector<std::string> UndoList;
  int UndoPosition = 0;
  void PushSnapshot();
  void Undo();
  void Redo();
  void ClearHistory();
  bool CanUndo() const { return UndoPosition > 0; }
  bool CanRedo() const { return UndoPosition < static_cast<int>(UndoList.size()); }

 private:
  template <class T>
  T* Adopt(std::vector<std::unique_ptr<T>>& list, ElementKind kind);
  void RestoreSnapshot(const std::string& stream);

  ElementHandle next_handle_ = 1;
  std::unordered_map<ElementHandle, AElement*> by_handle_;
  std::vector<AElement*> elements_;
};

// The 18 languages every diagram starts with.
std::vector<ALanguage> DefaultLanguages();

// The snapshot stream: a 32-bit little-endian length and that many bytes.
std::string MakeSnapshotStream(const std::string& text);

// The kind's name as the property panel and the dumps show it.
const char* KindName(ElementKind kind);

}  // namespace ludrix::ostrel
