// TXMLParser: the holder of one XML document, the only way the suite reads
// and writes XML.  It wraps libxml2 with the behaviour the file formats were
// written against: whitespace-only text between elements is dropped when a
// document is read (so a pretty-printed file reads back to the same tree),
// parse errors come back as a reason and the offending source line, network
// access and entity expansion are off, and saving indents the document and
// replaces the file atomically.
#pragma once

#include <libxml/tree.h>

#include <optional>
#include <string>
#include <vector>

namespace ludrix {

struct XmlError {
  std::string reason;       // the parser's message, without a trailing newline
  std::string source_text;  // the input line the error is on
  int line = 0;
  int column = 0;
};

class TXMLParser {
 public:
  TXMLParser();
  ~TXMLParser();
  TXMLParser(const TXMLParser&) = delete;
  TXMLParser& operator=(const TXMLParser&) = delete;

  // Replace the held document by a parsed one.  On failure the old document
  // is gone, nothing is held and ParseError() tells why.
  bool LoadXML(const std::string& text);
  bool Load(const std::string& path);
  const XmlError& ParseError() const { return error_; }

  xmlDocPtr Document() const { return doc_; }
  xmlNodePtr Root() const;
  bool HasDocument() const { return doc_ != nullptr; }

  // Inserts line breaks and four blanks per level before every child of
  // every element, and before each end tag.  Changes the document in place:
  // indenting twice indents twice.
  void PrettyPrint();

  // The document as text: the declaration (when the document has one, with
  // its version and encoding as read), a line feed, the root element.
  std::string Xml() const;
  // The root element alone, without declaration.
  std::string RootXml() const;
  // PrettyPrint, then write Xml() to the path through a temporary file.
  bool SaveToFile(const std::string& path, std::string* err);

  // Validates the held document against an XML schema file; the first
  // problem is described in err.
  bool Validate(const std::string& xsd_path, std::string* err) const;

  // Node helpers, usable on any libxml2 node.
  static std::string Name(xmlNodePtr node);
  static std::optional<std::string> Attribute(xmlNodePtr element, const char* name);
  static void SetAttribute(xmlNodePtr element, const char* name, const std::string& value);
  static xmlNodePtr AppendElement(xmlNodePtr parent, const char* name);
  static void AppendText(xmlNodePtr parent, const std::string& text);
  static std::vector<xmlNodePtr> ChildElements(xmlNodePtr element);
  static std::vector<xmlNodePtr> ChildElements(xmlNodePtr element, const char* name);
  static xmlNodePtr FirstChildElement(xmlNodePtr element, const char* name);
  // The concatenated text of a node and its descendants.
  static std::string Text(xmlNodePtr node);
  // The markup of one node as the serialiser writes it.
  static std::string NodeXml(xmlNodePtr node);

 private:
  void Free();

  xmlDocPtr doc_ = nullptr;
  XmlError error_;
};

}  // namespace ludrix
