// libxml2 behind TXMLParser.  Errors are collected from the parser context
// instead of libxml2's default handler, which would print to stderr.
#include "common/xml_parser.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlschemas.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "common/atomic_file.h"

namespace ludrix {
namespace {

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
// Null libxml2 strings become empty strings, so callers need not test for null.
std::string S(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

void IgnoreGenericError(void*, const char*, ...) {}

// Silences libxml2's global error output while a guard lives.
struct QuietErrors {
  // The handlers are process-wide, not per object; passing null in the destructor restores
  // libxml2's own error output.
  QuietErrors() {
    xmlSetGenericErrorFunc(nullptr, IgnoreGenericError);
    xmlSetStructuredErrorFunc(nullptr, [](void*, xmlErrorPtr) {});
  }
  ~QuietErrors() {
    xmlSetGenericErrorFunc(nullptr, nullptr);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
  }
};

std::string TrimRight(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  return s;
}

std::string LineOf(const std::string& text, int line) {
  if (line < 1) return "";
  std::istringstream in(text);
  std::string l;
  for (int i = 1; std::getline(in, l); ++i) {
    if (i == line) return TrimRight(l);
  }
  return "";
}

bool IsBlank(const xmlChar* s) {
  if (!s) return true;
  for (; *s; ++s) {
    if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
  }
  return true;
}

// The next sibling is taken before a blank text child is unlinked and freed, because the freed
// node's link can no longer be read.
void StripBlankText(xmlNodePtr node) {
  xmlNodePtr child = node->children;
  while (child) {
    xmlNodePtr next = child->next;
    if (child->type == XML_TEXT_NODE && IsBlank(child->content)) {
      xmlUnlinkNode(child);
      xmlFreeNode(child);
    } else if (child->type == XML_ELEMENT_NODE) {
      StripBlankText(child);
    }
    child = next;
  }
}

// The children are listed first because the inserted text nodes join the sibling list; the second
// pass meets those too but recurses only into elements. At level 1, each child gets a line break
// and 8 blanks before it, and the end tag gets a line break and 4 blanks. A text child is framed
// the same way.
void Indent(xmlNodePtr element, int level) {
  if (!element->children) return;
  std::vector<xmlNodePtr> original;
  for (xmlNodePtr c = element->children; c; c = c->next) original.push_back(c);
  std::string before = "\n" + std::string(static_cast<size_t>(level + 1) * 4, ' ');
  std::string after = "\n" + std::string(static_cast<size_t>(level) * 4, ' ');
  for (xmlNodePtr c : original) {
    xmlAddPrevSibling(c, xmlNewDocText(element->doc, X(before.c_str())));
  }
  xmlAddChild(element, xmlNewDocText(element->doc, X(after.c_str())));
  for (xmlNodePtr c = element->children; c; c = c->next) {
    if (c->type == XML_ELEMENT_NODE) Indent(c, level + 1);
  }
}

// Writes the node in UTF-8, as XML rather than HTML, with no XML declaration.
std::string Serialize(xmlNodePtr node) {
  xmlBufferPtr buffer = xmlBufferCreate();
  xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_AS_XML);
  xmlSaveTree(save, node);
  xmlSaveClose(save);
  std::string out(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                  static_cast<size_t>(xmlBufferLength(buffer)));
  xmlBufferFree(buffer);
  return out;
}

}  // namespace

TXMLParser::TXMLParser() { xmlInitParser(); }
TXMLParser::~TXMLParser() { Free(); }

void TXMLParser::Free() {
  if (doc_) xmlFreeDoc(doc_);
  doc_ = nullptr;
}

bool TXMLParser::LoadXML(const std::string& text) {
  // The old document and the old error go first, so a failed parse leaves nothing held and only
  // the new reason.
  Free();
  error_ = XmlError{};
  QuietErrors quiet;
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) {
    error_.reason = "out of memory";
    return false;
  }
  // The parser goes on after a mismatched tag and its last error is then
  // only "premature end of data"; the first error is the one that names
  // the fault, so that one is kept.
  xmlError first{};
  // The callback keeps a copy only while the kept code is still 0, and only for errors, not
  // warnings.
  xmlSetStructuredErrorFunc(&first, [](void* ctx, xmlErrorPtr e) {
    auto* keep = static_cast<xmlError*>(ctx);
    if (keep->code == 0 && e && e->level >= XML_ERR_ERROR) xmlCopyError(e, keep);
  });
  // NOBLANKS spares the nodes of most indentation; the blank text it
  // keeps (next to text, or in an element that has no other content) is
  // dropped by StripBlankText below, which removes every blank text node.
  doc_ = xmlCtxtReadMemory(ctxt, text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS |
                               XML_PARSE_COMPACT);
  // A no-op handler is set here instead of null, so libxml2 stays silent until the guard's
  // destructor restores the defaults.
  xmlSetStructuredErrorFunc(nullptr, [](void*, xmlErrorPtr) {});
  if (!doc_ || !ctxt->wellFormed) {
    // Falls back to the context's last error when no error was kept; libxml2 puts the column of a
    // parser error in int2.
    xmlErrorPtr e = first.code != 0 ? &first : xmlCtxtGetLastError(ctxt);
    error_.reason = e && e->message ? TrimRight(e->message) : "the document is not well-formed";
    error_.line = e ? e->line : 0;
    error_.column = e ? e->int2 : 0;
    error_.source_text = LineOf(text, error_.line);
    // Frees the strings that xmlCopyError duplicated into the local copy; this runs on both the
    // failure and the success path.
    xmlResetError(&first);
    Free();
    xmlFreeParserCtxt(ctxt);
    return false;
  }
  xmlResetError(&first);
  xmlFreeParserCtxt(ctxt);
  if (xmlNodePtr root = xmlDocGetRootElement(doc_)) StripBlankText(root);
  return true;
}

// A file that cannot be read also drops the held document; the error then has only a reason, with
// line and column 0 and no source text.
bool TXMLParser::Load(const std::string& path) {
  std::string text;
  std::string err;
  if (!ReadWholeFile(path, &text, &err)) {
    Free();
    error_ = XmlError{};
    error_.reason = err;
    return false;
  }
  return LoadXML(text);
}

xmlNodePtr TXMLParser::Root() const { return doc_ ? xmlDocGetRootElement(doc_) : nullptr; }

void TXMLParser::PrettyPrint() {
  if (xmlNodePtr root = Root()) Indent(root, 0);
}

std::string TXMLParser::RootXml() const {
  xmlNodePtr root = Root();
  return root ? Serialize(root) : "";
}

std::string TXMLParser::Xml() const {
  if (!doc_) return "";
  std::string out;
  // A document without a declaration is written without one. Standalone values other than 0 and 1
  // mean it was not given, and they write nothing.
  if (doc_->version) {
    out = "<?xml version=\"" + S(doc_->version) + "\"";
    // The text is always written in UTF-8 (the suite's strings are UTF-8),
    // so a file read as ISO-8859-1 must not keep that declaration: it
    // would read back with every non-ASCII character garbled.
    if (doc_->encoding) {
      std::string encoding = S(doc_->encoding);
      // The case-insensitive test keeps a UTF-8 name as it is spelled, so "utf-8" stays "utf-8",
      // while "ISO-8859-1" becomes "UTF-8".
      if (xmlStrcasecmp(doc_->encoding, X("UTF-8")) != 0) encoding = "UTF-8";
      out += " encoding=\"" + encoding + "\"";
    }
    if (doc_->standalone == 1) out += " standalone=\"yes\"";
    if (doc_->standalone == 0) out += " standalone=\"no\"";
    out += "?>\n";
  }
  return out + RootXml() + "\n";
}

bool TXMLParser::SaveToFile(const std::string& path, std::string* err) {
  // PrettyPrint changes the held tree itself, so the object keeps the indentation text nodes after
  // saving.
  PrettyPrint();
  return WriteFileAtomically(path, Xml(), err);
}

bool TXMLParser::Validate(const std::string& xsd_path, std::string* err) const {
  if (!doc_) {
    if (err) *err = "no document";
    return false;
  }
  QuietErrors quiet;
  std::string first;
  auto collect = [](void* ctx, xmlErrorPtr e) {
    auto* out = static_cast<std::string*>(ctx);
    if (out->empty() && e && e->message) {
      *out = TrimRight(e->message);
      if (e->line > 0) *out = "line " + std::to_string(e->line) + ": " + *out;
    }
  };
  xmlSchemaParserCtxtPtr pctxt = xmlSchemaNewParserCtxt(xsd_path.c_str());
  xmlSchemaSetParserStructuredErrors(pctxt, collect, &first);
  // A schema file that cannot be opened or parsed leaves schema null and is reported before any
  // validation.
  xmlSchemaPtr schema = pctxt ? xmlSchemaParse(pctxt) : nullptr;
  if (pctxt) xmlSchemaFreeParserCtxt(pctxt);
  if (!schema) {
    if (err) *err = "cannot read the schema " + xsd_path + (first.empty() ? "" : ": " + first);
    return false;
  }
  xmlSchemaValidCtxtPtr vctxt = xmlSchemaNewValidCtxt(schema);
  xmlSchemaSetValidStructuredErrors(vctxt, collect, &first);
  // An invalid document (positive result) and an internal failure (negative result) both count as
  // not valid.
  int result = xmlSchemaValidateDoc(vctxt, doc_);
  xmlSchemaFreeValidCtxt(vctxt);
  xmlSchemaFree(schema);
  if (result != 0) {
    if (err) *err = first.empty() ? "the document does not match its schema" : first;
    return false;
  }
  return true;
}

std::string TXMLParser::Name(xmlNodePtr node) { return node ? S(node->name) : ""; }

// Returns nullopt for a missing attribute and an empty string for an empty one, so callers can
// tell the two apart.
std::optional<std::string> TXMLParser::Attribute(xmlNodePtr element, const char* name) {
  // The common case without libxml2's copy: the first attribute of that
  // name has no namespace and its value is one text node (what the parser
  // makes of any value without entity references), or nothing.
  if (element && element->type == XML_ELEMENT_NODE) {
    for (xmlAttrPtr p = element->properties; p; p = p->next) {
      if (!xmlStrEqual(p->name, X(name))) continue;
      // Any other shape (a namespace, several children, entity references) leaves the loop for
      // libxml2's general lookup below.
      if (p->ns) break;
      if (!p->children) return std::string();
      if (p->children->type == XML_TEXT_NODE && !p->children->next) return S(p->children->content);
      break;
    }
  }
  if (!element || !xmlHasProp(element, X(name))) return std::nullopt;
  xmlChar* v = xmlGetProp(element, X(name));
  std::string out = S(v);
  xmlFree(v);
  return out;
}

void TXMLParser::SetAttribute(xmlNodePtr element, const char* name, const std::string& value) {
  // Adds the attribute, or replaces its value when it already exists.
  xmlSetProp(element, X(name), X(value.c_str()));
}

xmlNodePtr TXMLParser::AppendElement(xmlNodePtr parent, const char* name) {
  // The element belongs to the parent's document and has no namespace; the return is the node that
  // xmlAddChild gives back.
  xmlNodePtr child = xmlNewDocNode(parent->doc, nullptr, X(name), nullptr);
  return xmlAddChild(parent, child);
}

void TXMLParser::AppendText(xmlNodePtr parent, const std::string& text) {
  // The length is passed, so xmlNewDocTextLen copies exactly the string's bytes.
  xmlAddChild(parent, xmlNewDocTextLen(parent->doc, X(text.c_str()), static_cast<int>(text.size())));
}

std::vector<xmlNodePtr> TXMLParser::ChildElements(xmlNodePtr element) {
  std::vector<xmlNodePtr> out;
  if (!element) return out;
  for (xmlNodePtr c = element->children; c; c = c->next) {
    if (c->type == XML_ELEMENT_NODE) out.push_back(c);
  }
  return out;
}

std::vector<xmlNodePtr> TXMLParser::ChildElements(xmlNodePtr element, const char* name) {
  std::vector<xmlNodePtr> out;
  for (xmlNodePtr c : ChildElements(element)) {
    // Names compare byte by byte, so the match is case-sensitive and ignores namespaces.
    if (xmlStrcmp(c->name, X(name)) == 0) out.push_back(c);
  }
  return out;
}

xmlNodePtr TXMLParser::FirstChildElement(xmlNodePtr element, const char* name) {
  if (!element) return nullptr;
  for (xmlNodePtr c = element->children; c; c = c->next) {
    if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, X(name)) == 0) return c;
  }
  return nullptr;
}

std::string TXMLParser::Text(xmlNodePtr node) {
  if (!node) return "";
  // xmlNodeGetContent returns a fresh copy, which must be released with xmlFree.
  xmlChar* v = xmlNodeGetContent(node);
  std::string out = S(v);
  xmlFree(v);
  return out;
}

std::string TXMLParser::NodeXml(xmlNodePtr node) { return node ? Serialize(node) : ""; }

}  // namespace ludrix
