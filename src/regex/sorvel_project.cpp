// The REGEXP document.  Saving builds it element by element with the XML
// holder and writes it indented; the holder drops whitespace-only text when
// it reads, so a file read and written again comes out byte for byte the
// same.  The simulation text goes in after the indentation: indenting puts
// blanks around every child, text included.
#include "regex/sorvel_project.h"

#include <sys/stat.h>

#include "automaton/automaton_file.h"
#include "common/atomic_file.h"
#include "common/xml_parser.h"

namespace ludrix {
namespace {

const char* const kEmptyDocument = "<?xml version=\"1.0\" encoding=\"utf-8\" ?><REGEXP/>";

bool FileExists(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Appends a copy of the automaton document's root under element.
void AppendAutomaton(xmlNodePtr element, const TAutomaton& automaton) {
  TXMLParser automaton_document;
  if (!automaton_document.LoadXML(AutomatonFileText(automaton, true))) return;
  xmlNodePtr copy = xmlDocCopyNode(automaton_document.Root(), element->doc, 1);
  if (copy) xmlAddChild(element, copy);
}

// Reads the automaton held by element, if any.
bool ReadAutomaton(xmlNodePtr element, std::unique_ptr<TAutomaton>& out, std::string* err) {
  std::vector<xmlNodePtr> children = TXMLParser::ChildElements(element);
  if (children.empty()) return true;
  auto automaton = std::make_unique<TAutomaton>();
  std::string reason;
  if (!LoadAutomatonText(TXMLParser::NodeXml(children.front()), *automaton, &reason)) {
    if (err) *err = reason;
    return false;
  }
  out = std::move(automaton);
  return true;
}

}  // namespace

std::string SorvelProjectText(const SorvelProject& project, bool write_automata) {
  TXMLParser document;
  document.LoadXML(kEmptyDocument);
  xmlNodePtr root = document.Root();
  xmlNodePtr alphabet = TXMLParser::AppendElement(root, "ALPHABET");
  for (const std::string& symbol : project.alphabet)
    TXMLParser::SetAttribute(TXMLParser::AppendElement(alphabet, "ITEM"), "value", symbol);
  TXMLParser::SetAttribute(TXMLParser::AppendElement(root, "EXPRESSION"), "value", project.expression);
  xmlNodePtr epsilon = TXMLParser::AppendElement(root, "NEA");
  if (write_automata && project.epsilon) AppendAutomaton(epsilon, *project.epsilon);
  xmlNodePtr minimal = TXMLParser::AppendElement(root, "NEAminimized");
  if (write_automata && project.minimal) AppendAutomaton(minimal, *project.minimal);
  xmlNodePtr simulation = TXMLParser::AppendElement(root, "SIMULATION");
  document.PrettyPrint();
  // after the indentation, which would otherwise put blanks into the text
  if (!project.simulation.empty()) TXMLParser::AppendText(simulation, project.simulation);
  return document.Xml();
}

namespace {

// Reads the held document; the reading of a text and of a file share it.
bool ReadDocument(const TXMLParser& document, const std::string& schema, SorvelProject* project, std::string* err) {
  if (FileExists(schema) && !document.Validate(schema, err)) return false;
  xmlNodePtr root = document.Root();
  if (!root || TXMLParser::Name(root) != "REGEXP") {
    if (err) *err = "The root element is not REGEXP.";
    return false;
  }
  SorvelProject read;
  for (xmlNodePtr child : TXMLParser::ChildElements(root)) {
    const std::string name = TXMLParser::Name(child);
    if (name == "ALPHABET") {
      read.alphabet.clear();
      for (xmlNodePtr item : TXMLParser::ChildElements(child, "ITEM"))
        read.alphabet.push_back(TXMLParser::Attribute(item, "value").value_or(""));
    } else if (name == "EXPRESSION") {
      read.expression = TXMLParser::Attribute(child, "value").value_or("");
    } else if (name == "NEA") {
      if (!ReadAutomaton(child, read.epsilon, err)) return false;
    } else if (name == "NEAminimized") {
      if (!ReadAutomaton(child, read.minimal, err)) return false;
    } else if (name == "SIMULATION") {
      read.simulation = TXMLParser::Text(child);
    }
  }
  *project = std::move(read);
  return true;
}

}  // namespace

bool ReadSorvelProject(const std::string& text, const std::string& schema, SorvelProject* project, std::string* err) {
  if (err) err->clear();
  TXMLParser document;
  if (!document.LoadXML(text)) {
    if (err) *err = document.ParseError().reason;
    return false;
  }
  return ReadDocument(document, schema, project, err);
}

bool LoadSorvelProject(const std::string& path, const std::string& schema, SorvelProject* project, std::string* err) {
  if (err) err->clear();
  if (!FileExists(path)) return false;
  TXMLParser document;
  if (!document.Load(path)) {
    if (err) *err = document.ParseError().reason;
    return false;
  }
  return ReadDocument(document, schema, project, err);
}

bool SaveSorvelProject(const std::string& path, const SorvelProject& project, bool write_automata, std::string* err) {
  return WriteFileAtomically(path, SorvelProjectText(project, write_automata), err);
}

}  // namespace ludrix
