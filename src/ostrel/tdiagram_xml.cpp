// The diagram file (root "TDIAGRAM") and the snapshot text.
//
// The writer puts every value into a "value" attribute of a child element,
// the lists in the order languages, programs, interpreters, compilers,
// files, comments, and each element's docks after its layout.  Docks are
// written for the reader of the file, never read back: the docking pass
// establishes them again from positions, languages and file names, so a
// file whose docks no longer fit its positions cannot bring a wrong dock
// into the editor.
//
// The reader compares element names ignoring letter case.  Before the
// schema sees a document, its element names are put in capitals, so the
// schema describes the one spelling the writer uses and a file written in
// lower case passes it all the same.  The reader walks the tree only after
// the document parsed and passed the schema, so a bad file leaves the
// diagram as it was.
#include <libxml/tree.h>
#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <charconv>

#include "common/atomic_file.h"
#include "common/xml_parser.h"
#include "ostrel/tdiagram.h"

namespace ludrix::ostrel {
namespace {

// The XML declaration and an empty TDIAGRAM root; Build loads this first, so every list it writes
// hangs under that root.
const char* const kDocumentStart = "<?xml version=\"1.0\" encoding=\"utf-8\"?><TDIAGRAM/>";

// Returns false for a null node and for any node that is not an element, such as text or comment
// nodes. Names compare through strcasecmp, so "Program" matches "PROGRAM".
bool NameIs(xmlNodePtr node, const char* name) {
  return node && node->type == XML_ELEMENT_NODE && strcasecmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// The value is stored only in the "value" attribute of a new child element, which is where Value()
// reads it back from.
void AddValue(xmlNodePtr parent, const char* name, const std::string& value) {
  TXMLParser::SetAttribute(TXMLParser::AppendElement(parent, name), "value", value);
}

// LAYOUT holds X and Y as children. The reader's LAYOUT branch reads those children, and it also
// takes the element's ID at that point.
void AddLayout(xmlNodePtr parent, const AElement& e) {
  xmlNodePtr layout = TXMLParser::AppendElement(parent, "LAYOUT");
  AddValue(layout, "X", std::to_string(e.X));
  AddValue(layout, "Y", std::to_string(e.Y));
}

// The ID goes into the element's own value attribute rather than into a child. The reader picks it
// up only when it reaches the element's LAYOUT child.
xmlNodePtr AddElement(xmlNodePtr list, const char* name, const AElement& e) {
  xmlNodePtr node = TXMLParser::AppendElement(list, name);
  TXMLParser::SetAttribute(node, "value", std::to_string(e.ID));
  return node;
}

// Keeps a reference to the diagram, so it must not outlive the TDiagram it was built with.
// Serialise and FileText use it only as a temporary.
class DiagramWriter {
 public:
  explicit DiagramWriter(const TDiagram& d) : d_(d) {}

  // Lists are written in a fixed order, with LANGUAGES first. The reader resolves language names
  // with FindLanguage as it meets them, so the languages of a file written here are already added
  // when the element lists are read.
  void Build(TXMLParser& xml) {
    xml.LoadXML(kDocumentStart);
    xmlNodePtr root = xml.Root();
    WriteLanguages(TXMLParser::AppendElement(root, "LANGUAGES"));
    xmlNodePtr programs = TXMLParser::AppendElement(root, "PROGRAMS");
    for (const auto& p : d_.Programs) WriteProgram(programs, *p);
    xmlNodePtr interpreters = TXMLParser::AppendElement(root, "INTERPRETERS");
    for (const auto& i : d_.Interpreters) WriteInterpreter(interpreters, *i);
    xmlNodePtr compilers = TXMLParser::AppendElement(root, "COMPILERS");
    for (const auto& c : d_.Compilers) WriteCompiler(compilers, *c);
    xmlNodePtr eas = TXMLParser::AppendElement(root, "EAS");
    for (const auto& e : d_.EAs) WriteEA(eas, *e);
    xmlNodePtr comments = TXMLParser::AppendElement(root, "COMMENTS");
    for (const auto& t : d_.Comments) {
      xmlNodePtr node = AddElement(comments, "COMMENT", *t);
      AddValue(node, "TEXT", t->Text);
      AddLayout(node, *t);
    }
  }

 private:
  // Writes only the languages that a program, interpreter or compiler refers to, in index order.
  // Example: with languages [A, B, C] and only one program using index 2, the file gets C alone.
  // Indices outside the list, such as negative ones, are skipped by use().
  void WriteLanguages(xmlNodePtr list) {
    std::vector<bool> used(d_.Languages.size(), false);
    auto use = [&](LanguageIndex i) {
      if (i >= 0 && static_cast<size_t>(i) < used.size()) used[static_cast<size_t>(i)] = true;
    };
    for (const auto& p : d_.Programs) use(p->Language);
    for (const auto& i : d_.Interpreters) {
      use(i->InputLanguage);
      use(i->WrittenIn);
    }
    for (const auto& c : d_.Compilers) {
      use(c->InputLanguage);
      use(c->OutputLanguage);
      use(c->WrittenIn);
    }
    for (size_t i = 0; i < used.size(); ++i) {
      if (!used[i]) continue;
      xmlNodePtr node = TXMLParser::AppendElement(list, "LANGUAGE");
      TXMLParser::SetAttribute(node, "value", d_.Languages[i].Name);
      TXMLParser::SetAttribute(node, "label", d_.Languages[i].Label);
      TXMLParser::SetAttribute(node, "defaultextension", d_.Languages[i].DefaultExtension);
    }
  }

  // Writes the partner's ID, not the handle. When the handle finds no element, nothing is written
  // for that dock.
  void Dock(xmlNodePtr node, const char* name, ElementHandle handle) {
    if (const AElement* partner = d_.Find(handle)) AddValue(node, name, std::to_string(partner->ID));
  }

  void WriteProgram(xmlNodePtr list, const AProgram& p) {
    xmlNodePtr node = AddElement(list, "PROGRAM", p);
    AddValue(node, "FILENAME", p.Filename);
    AddValue(node, "RUNNINGON", p.RunningOn);
    AddValue(node, "LABELTEXT", p.LabelText);
    AddValue(node, "LANGUAGE", d_.Language(p.Language).Name);
    AddLayout(node, p);
    Dock(node, "DOCK_U", p.DockU);
    Dock(node, "DOCK_UL", p.DockUL);
    Dock(node, "DOCK_UR", p.DockUR);
    Dock(node, "DOCK_L", p.DockL);
    Dock(node, "DOCK_R", p.DockR);
  }

  void WriteInterpreter(xmlNodePtr list, const AInterpreter& i) {
    xmlNodePtr node = AddElement(list, "INTERPRETER", i);
    AddValue(node, "FILENAME", i.Filename);
    AddValue(node, "RUNNINGON", i.RunningOn);
    AddValue(node, "INPUTLANGUAGE", d_.Language(i.InputLanguage).Name);
    AddValue(node, "WRITTENIN", d_.Language(i.WrittenIn).Name);
    AddLayout(node, i);
    Dock(node, "DOCK_O", i.DockO);
  }

  void WriteCompiler(xmlNodePtr list, const ACompiler& c) {
    xmlNodePtr node = AddElement(list, "COMPILER", c);
    AddValue(node, "FILENAME", c.Filename);
    AddValue(node, "RUNNINGON", c.RunningOn);
    AddValue(node, "INPUTLANGUAGE", d_.Language(c.InputLanguage).Name);
    AddValue(node, "OUTPUTLANGUAGE", d_.Language(c.OutputLanguage).Name);
    AddValue(node, "WRITTENIN", d_.Language(c.WrittenIn).Name);
    AddLayout(node, c);
    Dock(node, "DOCK_U", c.DockU);
    Dock(node, "DOCK_UL", c.DockUL);
    Dock(node, "DOCK_UR", c.DockUR);
    Dock(node, "DOCK_L", c.DockL);
    Dock(node, "DOCK_R", c.DockR);
  }

  void WriteEA(xmlNodePtr list, const AEA& e) {
    xmlNodePtr node = AddElement(list, "EA", e);
    AddValue(node, "FILENAME", e.Filename);
    AddValue(node, "LABELTEXT", e.LabelText);
    AddLayout(node, e);
    Dock(node, "DOCK_L", e.DockL);
    Dock(node, "DOCK_R", e.DockR);
  }

  const TDiagram& d_;
};

// A decimal 32-bit number, or 0 for anything else.
std::int32_t Decimal(const std::string& text) {
  std::int32_t value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  return ec == std::errc() && ptr == end ? value : 0;
}

// A missing attribute reads as "", which Decimal turns into 0.
std::string Value(xmlNodePtr node) { return TXMLParser::Attribute(node, "value").value_or(""); }

class DiagramReader {
 public:
  explicit DiagramReader(TDiagram& d) : d_(d) {}

  // The diagram is cleared first, so nothing from the old diagram survives. Unknown list elements
  // are skipped. RebuildOrder runs once, after every element has been added.
  void Read(xmlNodePtr root) {
    d_.Clear();
    for (xmlNodePtr list : TXMLParser::ChildElements(root)) {
      if (NameIs(list, "LANGUAGES")) {
        for (xmlNodePtr l : TXMLParser::ChildElements(list)) {
          if (!NameIs(l, "LANGUAGE")) continue;
          d_.AddLanguage(Value(l), TXMLParser::Attribute(l, "label").value_or(""),
                         TXMLParser::Attribute(l, "defaultextension").value_or(""));
        }
      } else if (NameIs(list, "PROGRAMS")) {
        // The factory creates each element with placeholder text ("P", "" or "Text"). An element
        // whose file entry lacks the matching field keeps that placeholder.
        Each(list, "PROGRAM", [&] { return d_.AddProgram("P"); });
      } else if (NameIs(list, "INTERPRETERS")) {
        Each(list, "INTERPRETER", [&] { return d_.AddInterpreter(""); });
      } else if (NameIs(list, "COMPILERS")) {
        Each(list, "COMPILER", [&] { return d_.AddCompiler(""); });
      } else if (NameIs(list, "EAS")) {
        Each(list, "EA", [&] { return d_.AddEA("P"); });
      } else if (NameIs(list, "COMMENTS")) {
        Each(list, "COMMENT", [&] { return d_.AddComment("Text"); });
      }
    }
    d_.RebuildOrder();
  }

 private:
  // An element is created for every matching child, even one with no fields. Fields are applied in
  // document order, so when a field appears twice the later value wins.
  template <class Make>
  void Each(xmlNodePtr list, const char* name, Make make) {
    for (xmlNodePtr node : TXMLParser::ChildElements(list)) {
      if (!NameIs(node, name)) continue;
      AElement* e = make();
      for (xmlNodePtr field : TXMLParser::ChildElements(node)) ReadField(*e, node, field);
    }
  }

  // The casts decide which members a field may set. A field that does not belong to the element's
  // kind, such as TEXT on a program, is ignored. DOCK_* fields match no branch and are dropped,
  // which leaves docking to the docking pass.
  void ReadField(AElement& e, xmlNodePtr element, xmlNodePtr field) {
    auto* p = dynamic_cast<AProgram*>(&e);
    auto* i = dynamic_cast<AInterpreter*>(&e);
    auto* c = dynamic_cast<ACompiler*>(&e);
    auto* a = dynamic_cast<AEA*>(&e);
    auto* t = dynamic_cast<AComment*>(&e);
    const std::string value = Value(field);
    if (NameIs(field, "FILENAME")) {
      if (p) p->Filename = value;
      if (i) i->Filename = value;
      if (c) c->Filename = value;
      if (a) a->Filename = value;
    } else if (NameIs(field, "RUNNINGON")) {
      if (p) p->RunningOn = value;
      if (i) i->RunningOn = value;
      if (c) c->RunningOn = value;
    } else if (NameIs(field, "LABELTEXT")) {
      if (p) p->LabelText = value;
      if (a) a->LabelText = value;
    } else if (NameIs(field, "TEXT")) {
      if (t) t->Text = value;
    } else if (NameIs(field, "LANGUAGE")) {
      if (p) p->Language = d_.FindLanguage(value);
    } else if (NameIs(field, "INPUTLANGUAGE")) {
      if (i) i->InputLanguage = d_.FindLanguage(value);
      if (c) c->InputLanguage = d_.FindLanguage(value);
    } else if (NameIs(field, "OUTPUTLANGUAGE")) {
      if (c) c->OutputLanguage = d_.FindLanguage(value);
    } else if (NameIs(field, "WRITTENIN")) {
      if (i) i->WrittenIn = d_.FindLanguage(value);
      if (c) c->WrittenIn = d_.FindLanguage(value);
    } else if (NameIs(field, "LAYOUT")) {
      // The ID comes from the parent element's own value attribute. An element without a LAYOUT
      // child keeps the ID its factory gave it.
      e.ID = Decimal(Value(element));
      // A LAYOUT without an X or a Y leaves that coordinate as it was.
      for (xmlNodePtr coordinate : TXMLParser::ChildElements(field)) {
        if (NameIs(coordinate, "X")) e.X = Decimal(Value(coordinate));
        if (NameIs(coordinate, "Y")) e.Y = Decimal(Value(coordinate));
      }
    }
  }

  TDiagram& d_;
};

// Always returns false, so callers can return its result directly. The message is written only
// when err is non-null.
bool Fail(std::string* err, const std::string& line, const std::string& reason) {
  if (err) *err = "Error loading File: (Line: " + line + ") " + reason;
  return false;
}

// Walks the siblings in turn and recurses into their children. Only ASCII a–z change, and
// xmlNodeSetName is called only when a name contained one of them. Attribute names are left alone,
// so "value" stays lower case.
void CapitaliseNames(xmlNodePtr node) {
  for (xmlNodePtr n = node; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    std::string name = reinterpret_cast<const char*>(n->name);
    bool lower = false;
    for (char& ch : name) {
      if (ch >= 'a' && ch <= 'z') {
        ch = static_cast<char>(ch - 'a' + 'A');
        lower = true;
      }
    }
    if (lower) xmlNodeSetName(n, reinterpret_cast<const xmlChar*>(name.c_str()));
    CapitaliseNames(n->children);
  }
}

// An empty path, a missing path or a path that is not a regular file (a folder, for example) all
// count as absent.
bool FileExists(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// Builds the same tree as FileText but without pretty printing, giving compact text for snapshots.
std::string TDiagram::Serialise() const {
  TXMLParser xml;
  DiagramWriter(*this).Build(xml);
  return xml.Xml();
}

std::string TDiagram::FileText() const {
  TXMLParser xml;
  DiagramWriter(*this).Build(xml);
  xml.PrettyPrint();
  return xml.Xml();
}

// Modified is cleared only after the atomic write succeeds; a failed save leaves the diagram
// marked as changed.
bool TDiagram::Save(const std::string& file_name, std::string* err) {
  if (!WriteFileAtomically(file_name, FileText(), err)) return false;
  Modified = false;
  return true;
}

// A missing file returns false with err left cleared, so the caller gets an empty message. The
// schema is optional: when schema_path is not an existing file, validation is skipped. The diagram
// itself changes only at the final Read.
bool TDiagram::Load(const std::string& file_name, const std::string& schema_path, std::string* err) {
  if (err) err->clear();
  if (!FileExists(file_name)) return false;
  TXMLParser xml;
  if (!xml.Load(file_name)) return Fail(err, std::to_string(xml.ParseError().line), xml.ParseError().reason);
  // The root check runs before capitalising and ignores case, so a lower-case "tdiagram" root is
  // accepted.
  if (!NameIs(xml.Root(), "TDIAGRAM")) return Fail(err, "1", "the root element is not TDIAGRAM");
  if (FileExists(schema_path)) {
    // Names are capitalised only when a schema will check them. Read compares names ignoring case,
    // so it does not depend on this step.
    CapitaliseNames(xml.Root());
    std::string reason;
    if (!xml.Validate(schema_path, &reason)) {
      // Validate tells "line N: reason"; the message puts the line first.
      std::string line = "0";
      if (reason.rfind("line ", 0) == 0) {
        if (size_t colon = reason.find(": "); colon != std::string::npos) {
          line = reason.substr(5, colon - 5);
          reason = reason.substr(colon + 2);
        }
      }
      return Fail(err, line, reason);
    }
  }
  DiagramReader(*this).Read(xml.Root());
  Modified = false;
  return true;
}

// Unlike Load, this checks no schema, leaves Modified untouched and does not clear err on success.
bool TDiagram::LoadFromText(const std::string& text, std::string* err) {
  TXMLParser xml;
  if (!xml.LoadXML(text)) return Fail(err, std::to_string(xml.ParseError().line), xml.ParseError().reason);
  if (!NameIs(xml.Root(), "TDIAGRAM")) return Fail(err, "1", "the root element is not TDIAGRAM");
  DiagramReader(*this).Read(xml.Root());
  return true;
}

}  // namespace ludrix::ostrel
