// PlainXml: a reader for the plain XML the automaton writer produces, into
// a compact tree of elements and attributes.
//
// Building libxml2's tree of a large automaton (one node per element,
// attribute and text, each allocated and freed on its own) costs more than
// everything the automaton reader does with it.  Almost every document the
// programs read is one they wrote: an optional XML declaration, elements,
// attributes in double or single quotes with the five predefined entities
// and character references, UTF-8 text in values, and blanks between the
// elements.  This reader takes exactly that and gives up on everything
// else (comments, processing instructions, a document type, namespaces,
// text, control characters, malformed or unusual UTF-8, an unknown
// declaration, a syntax error of any kind):
// the caller then reads the document with libxml2, which decides what it
// means or how it is broken and says so in its own words.  So a document
// this reader takes reads as libxml2 reads it, and every other document
// behaves as before.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ludrix {

class PlainXml {
 public:
  using Node = int;  // an element's position; -1 for none

  // False (and an empty tree) when the text is not plain XML as above.
  bool Parse(std::string_view text);

  Node Root() const { return nodes_.empty() ? -1 : 0; }
  Node FirstChild(Node n) const { return nodes_[n].first_child; }
  Node Next(Node n) const { return nodes_[n].next; }
  std::string_view Name(Node n) const { return nodes_[n].name; }
  // The value of the element's attribute of that name, entities replaced.
  std::optional<std::string_view> Attribute(Node n, std::string_view name) const;

 private:
  struct Element {
    std::string_view name;
    uint32_t first_attribute = 0;
    uint32_t attribute_count = 0;
    Node first_child = -1;
    Node next = -1;
  };
  struct Attr {
    std::string_view name;
    std::string_view value;
  };
  bool Fail();

  std::vector<Element> nodes_;
  std::vector<Attr> attributes_;
  // Values with entities, decoded; a deque keeps their addresses.
  std::deque<std::string> decoded_;
};

}  // namespace ludrix
