// The epsilon automaton of a TRE, written directly as automaton XML.
//
// A variant of Thompson's construction.  Every symbol gets an inner pair of
// states joined by the symbol and an outer pair joined to it by epsilon
// moves; a union gets one pair s<N>/f<N> that forks into the alternatives
// and joins them again; a concatenation chains its parts with epsilon
// moves; a star adds a fresh end state f<N>, a skip from the start to it and
// epsilon moves from the old end back to everything the start leads to
// (not to the start itself).  One counter numbers the states of a build in
// the order they are made, and the placement lays sub-automata out left to
// right and alternatives top to bottom, so the names and coordinates are
// stable for a given tree: users save and compare these files.
//
// States are appended to the document as they are created, transitions to
// the element of their source state, and each state has its STATELAYOUT in
// the LAYOUT element, which is attached last because readers take the
// automaton's kind and states before its layout.
#include <algorithm>
#include <map>

#include "common/xml_parser.h"
#include "regex/regular_expression.h"

namespace ludrix {
namespace {

constexpr const char* kEpsilonWord = "EPSILON";

struct AStartEnde {
  std::string StartName;
  std::string EndName;
  int Width = 0;
  int Height = 0;
  xmlNodePtr StartState = nullptr;
  xmlNodePtr EndState = nullptr;
};

class Builder {
 public:
  explicit Builder(xmlNodePtr root) : root_(root) { layout_ = xmlNewNode(nullptr, BAD_CAST "LAYOUT"); }
  ~Builder() {
    if (layout_) xmlFreeNode(layout_);
  }

  xmlNodePtr AddState(const std::string& name, bool final_state) {
    xmlNodePtr state = TXMLParser::AppendElement(root_, "STATE");
    TXMLParser::SetAttribute(state, "name", name);
    TXMLParser::SetAttribute(state, "finalstate", final_state ? "true" : "false");
    xmlNodePtr layout = TXMLParser::AppendElement(layout_, "STATELAYOUT");
    TXMLParser::SetAttribute(layout, "name", name);
    TXMLParser::SetAttribute(TXMLParser::AppendElement(layout, "LEFT"), "value", "0");
    TXMLParser::SetAttribute(TXMLParser::AppendElement(layout, "TOP"), "value", "0");
    layouts_[state] = layout;
    return state;
  }

  void Place(xmlNodePtr state, int x, int y) {
    xmlNodePtr layout = layouts_[state];
    TXMLParser::SetAttribute(TXMLParser::FirstChildElement(layout, "LEFT"), "value", std::to_string(x));
    TXMLParser::SetAttribute(TXMLParser::FirstChildElement(layout, "TOP"), "value", std::to_string(y));
  }

  // A second move to the same target joins the existing TRANSITION, since
  // the model keeps one transition per pair of states.
  void AddTransition(xmlNodePtr source, const std::string& target, const std::string& read) {
    xmlNodePtr transition = FindTransition(source, target);
    if (!transition) {
      transition = TXMLParser::AppendElement(source, "TRANSITION");
      TXMLParser::SetAttribute(transition, "target", target);
    }
    TXMLParser::SetAttribute(TXMLParser::AppendElement(transition, "LABEL"), "read", read);
  }

  static xmlNodePtr FindTransition(xmlNodePtr source, const std::string& target) {
    for (xmlNodePtr t : TXMLParser::ChildElements(source, "TRANSITION")) {
      if (TXMLParser::Attribute(t, "target").value_or("") == target) return t;
    }
    return nullptr;
  }

  static std::string NameOf(xmlNodePtr state) { return TXMLParser::Attribute(state, "name").value_or(""); }

  int Next() { return counter_++; }

  AStartEnde Build(const TRE& node, int x, int y) {
    if (node.atom) return BuildAtom(node.text, x, y);
    if (node.UnionIndex() >= 0) return BuildUnion(node, x, y);
    return BuildConcatenation(node, x, y);
  }

  AStartEnde BuildAtom(const std::string& read, int x, int y) {
    int n = Next();
    xmlNodePtr inner_start = AddState("s_" + std::to_string(n), false);
    xmlNodePtr inner_end = AddState("f_" + std::to_string(n), false);
    Place(inner_start, x, y);
    Place(inner_end, x + 100, y);
    AddTransition(inner_start, NameOf(inner_end), read);
    int m = Next();
    xmlNodePtr start = AddState("s_" + std::to_string(m), false);
    xmlNodePtr end = AddState("f_" + std::to_string(m), false);
    Place(start, x, y + 100);
    Place(end, x + 100, y + 100);
    AddTransition(start, NameOf(inner_start), kEpsilonWord);
    AddTransition(inner_end, NameOf(end), kEpsilonWord);
    return {NameOf(start), NameOf(end), 150, 150, start, end};
  }

  AStartEnde BuildUnion(const TRE& node, int x, int y) {
    int n = Next();
    xmlNodePtr start = AddState("s" + std::to_string(n), false);
    xmlNodePtr end = AddState("f" + std::to_string(n), false);
    int y_next = y + 50;
    int widest = 0;
    for (const auto& item : node.items) {
      if (item->IsUnionSign()) continue;
      AStartEnde alternative = Build(*item, x + 100, y_next);
      y_next += alternative.Height;
      widest = std::max(widest, alternative.Width);
      AddTransition(start, alternative.StartName, kEpsilonWord);
      AddTransition(alternative.EndState, NameOf(end), kEpsilonWord);
    }
    AStartEnde result{NameOf(start), NameOf(end), widest + 150, y_next - y, start, end};
    Place(start, x, y);
    Place(end, x + result.Width - 100, y);
    return result;
  }

  AStartEnde BuildConcatenation(const TRE& node, int x, int y) {
    int x_next = x;
    bool any = false;
    AStartEnde result, last;
    for (const auto& item : node.items) {
      if (item->IsStar()) {
        // A star with nothing before it cannot come from reading; skip it.
        if (!any) continue;
        Star(last, x_next, y);
        continue;
      }
      AStartEnde part = Build(*item, x_next, y);
      x_next += part.Width + 50;
      if (!any) {
        result = part;
      } else {
        AddTransition(last.EndState, part.StartName, kEpsilonWord);
      }
      last = part;
      any = true;
    }
    // An empty group denotes the empty word.
    if (!any) return BuildAtom(kEpsilonWord, x, y);
    result.EndName = last.EndName;
    result.EndState = last.EndState;
    result.Width = x_next - x;
    return result;
  }

  void Star(AStartEnde& part, int x, int y) {
    xmlNodePtr end = AddState("f" + std::to_string(Next()), false);
    Place(end, x, y);
    std::string end_name = NameOf(end);
    for (xmlNodePtr t : TXMLParser::ChildElements(part.EndState, "TRANSITION")) {
      std::string target = TXMLParser::Attribute(t, "target").value_or("");
      for (xmlNodePtr label : TXMLParser::ChildElements(t, "LABEL")) {
        AddTransition(end, target, TXMLParser::Attribute(label, "read").value_or(""));
      }
      xmlUnlinkNode(t);
      xmlFreeNode(t);
    }
    AddTransition(part.StartState, end_name, kEpsilonWord);
    for (xmlNodePtr t : TXMLParser::ChildElements(part.StartState, "TRANSITION")) {
      std::string target = TXMLParser::Attribute(t, "target").value_or("");
      if (target != part.EndName) AddTransition(part.EndState, target, kEpsilonWord);
    }
    part.EndName = end_name;
    part.EndState = end;
  }

  // Hands the LAYOUT element over to the document.
  void AttachLayout() {
    xmlAddChild(root_, layout_);
    layout_ = nullptr;
  }

 private:
  xmlNodePtr root_;
  xmlNodePtr layout_;
  std::map<xmlNodePtr, xmlNodePtr> layouts_;
  int counter_ = 1;
};

}  // namespace

std::string TRE::BuildAutomaton(const std::string& file_name, std::string* error) const {
  TXMLParser xml;
  xml.LoadXML("<?xml version=\"1.0\" encoding=\"utf-8\" ?><AUTOMATON/>");
  xmlNodePtr root = xml.Root();
  TXMLParser::SetAttribute(TXMLParser::AppendElement(root, "TYPE"), "value", "NEA");
  xmlNodePtr alphabet_element = TXMLParser::AppendElement(root, "ALPHABET");
  for (const std::string& symbol : alphabet) {
    TXMLParser::SetAttribute(TXMLParser::AppendElement(alphabet_element, "ITEM"), "value", symbol);
  }
  {
    Builder builder(root);
    xmlNodePtr start = builder.AddState("s", false);
    xmlNodePtr end = builder.AddState("f", true);
    builder.Place(start, 100, 100);
    if (Valid() || atom) {
      AStartEnde whole = builder.Build(*this, 200, 100);
      builder.Place(end, whole.Width + 200, 100);
      builder.AddTransition(start, whole.StartName, kEpsilonWord);
      builder.AddTransition(whole.EndState, "f", kEpsilonWord);
    } else {
      // An invalid expression denotes nothing: s and f stay unconnected.
      builder.Place(end, 300, 100);
    }
    TXMLParser::SetAttribute(TXMLParser::AppendElement(root, "INITIALSTATE"), "value", "s");
    builder.AttachLayout();
  }
  if (!file_name.empty()) {
    std::string message;
    if (!xml.SaveToFile(file_name, &message) && error) *error = message;
    // SaveToFile indents the document; the returned text is the same either way.
  }
  return xml.Xml();
}

}  // namespace ludrix
