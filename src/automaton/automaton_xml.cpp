// Writing and reading the automaton XML document.
//
// The writer appends the document's text directly, byte for byte what
// libxml2 makes of the same tree; the tree writer through TXMLParser stays
// as the fall-back for strings whose escaping is left to libxml2 and as
// the reference the tests compare with.  Element and attribute order is fixed:
// TYPE first and LAYOUT after all STATE elements, because the reader needs
// the kind before it can interpret states and labels, and needs the states
// before it can attach their layout.  Layout values are written only when
// they differ from the defaults a new record gets, so a file stays small and
// diffs of hand-edited files stay readable.  The as-built form, for
// automata other programs build, goes one step further and leaves out
// whole layout elements that hold nothing but defaults, and it writes
// labels in the order they were built rather than in the model's order.
//
// The reader visits the root's children in document order and rebuilds the
// automaton through the model's own operations (AddState, AddTransition,
// AddCondition...), so a file gets exactly the defaults and invariants an
// interactively built automaton has.  It runs inside the model's bulk-load
// mode, which keeps reading linear in the size of the document.
//
// Unreadable numbers leave the field as the model's operations set it;
// positions beyond +-10000 become 0 and a radius outside 1..1000 becomes
// 50, so that a damaged file still draws.
#include "automaton/automaton_xml.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "automaton/plain_xml.h"
#include "common/atomic_file.h"
#include "common/color_text.h"
#include "common/xml_parser.h"

namespace ludrix {

namespace {

const char* const kDocumentStart = "<?xml version=\"1.0\" encoding=\"utf-8\" ?><AUTOMATON/>";

using X = TXMLParser;

bool Is(xmlNodePtr element, const char* name) {
  return element->name && std::strcmp(reinterpret_cast<const char*>(element->name), name) == 0;
}

// The reader walks either libxml2's tree or PlainXml's through the same
// few questions: the first and the next element child, an element's name,
// an attribute, the text.
struct LibxmlTree {
  using Node = xmlNodePtr;
  static bool Valid(Node n) { return n != nullptr; }
  static Node Elements(Node n) {
    while (n && n->type != XML_ELEMENT_NODE) n = n->next;
    return n;
  }
  Node First(Node n) const { return Elements(n->children); }
  Node Next(Node n) const { return Elements(n->next); }
  bool Is(Node n, const char* name) const { return ludrix::Is(n, name); }
  std::optional<std::string> Attribute(Node n, const char* name) const { return X::Attribute(n, name); }
  std::string Value(Node n, const char* name) const { return X::Attribute(n, name).value_or(""); }
  std::string Text(Node n) const { return X::Text(n); }
};

struct PlainTree {
  const PlainXml& xml;
  using Node = PlainXml::Node;
  static bool Valid(Node n) { return n >= 0; }
  Node First(Node n) const { return xml.FirstChild(n); }
  Node Next(Node n) const { return xml.Next(n); }
  bool Is(Node n, std::string_view name) const { return xml.Name(n) == name; }
  std::optional<std::string> Attribute(Node n, const char* name) const {
    auto value = xml.Attribute(n, name);
    if (!value) return std::nullopt;
    return std::string(*value);
  }
  std::string Value(Node n, const char* name) const { return std::string(xml.Attribute(n, name).value_or("")); }
  // PlainXml takes no document with text in it.
  std::string Text(Node) const { return ""; }
};

template <class Tree>
std::string Attr(const Tree& x, typename Tree::Node element, const char* name) {
  return x.Value(element, name);
}

template <class Tree>
std::string ValueOf(const Tree& x, typename Tree::Node element) {
  return Attr(x, element, "value");
}

// A decimal integer with an optional sign, saturated at the int64 range.
bool ParseInteger(const std::string& text, int64_t* out) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  int64_t v = 0;
  const int64_t limit = std::numeric_limits<int64_t>::max() / 10;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    v = v > limit ? std::numeric_limits<int64_t>::max() : v * 10 + (c - '0');
    if (v < 0) v = std::numeric_limits<int64_t>::max();
  }
  *out = negative ? -v : v;
  return true;
}

bool ParseInt32(const std::string& text, int32_t* out) {
  int64_t v;
  if (!ParseInteger(text, &v)) return false;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  *out = static_cast<int32_t>(v);
  return true;
}

// A position: beyond +-10000 it is stored as 0.
template <class Tree>
void ReadPosition(const Tree& x, typename Tree::Node element, int32_t* field) {
  int64_t v;
  if (!ParseInteger(ValueOf(x, element), &v)) return;
  *field = (v > 10000 || v < -10000) ? 0 : static_cast<int32_t>(v);
}

template <class Tree>
void ReadInt(const Tree& x, typename Tree::Node element, int32_t* field) {
  int32_t v;
  if (ParseInt32(ValueOf(x, element), &v)) *field = v;
}

// "$" followed by hexadecimal digits, or a decimal integer.
bool ParseColor(const std::string& text, TColor* out) {
  if (!text.empty() && text[0] == '$') return ParseHexColorDigits(text.substr(1), out);
  int64_t v;
  if (!ParseInteger(text, &v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<uint32_t>::max()) {
    return false;
  }
  *out = static_cast<TColor>(v);
  return true;
}

void ReadColor(const std::string& text, TColor* field) {
  TColor v;
  if (ParseColor(text, &v)) *field = v;
}

// The label a LABELLAYOUT names, looked up among the labels of its
// transition that have its read, in label order.  Every look-up rule
// requires an equal read, so this gives the same label as a scan over all
// labels, without making a transition with thousands of labels quadratic.
class LabelIndex {
 public:
  template <class Tree>
  ACondition* Find(const Tree& x, const TAutomaton& a, ATransition* t, typename Tree::Node element) {
    auto [it, fresh] = index_.try_emplace(t);
    if (fresh) {
      for (const auto& c : t->Conditions) it->second[c->Read].push_back(c.get());
    }
    auto candidates = it->second.find(Attr(x, element, "read"));
    if (candidates == it->second.end()) return nullptr;
    const std::string& kind = a.Automaton.Kind;
    const auto& list = candidates->second;
    if (kind == kKindTM) {
      std::string direction = Attr(x, element, "direction"), write = Attr(x, element, "write");
      for (ACondition* c : list) {
        if ((write.empty() || c->Write == write) && (direction.empty() || std::string(1, c->Direction) == direction)) {
          return c;
        }
      }
      return nullptr;
    }
    if (kind == kKindDKA || kind == kKindNKA) {
      std::string top = Attr(x, element, "topofstack"), write = Attr(x, element, "write");
      // Exactly the label written first: the general rule compares only the
      // first stack token of the top, so a label whose top is not a single
      // stack symbol would never get its layout back.
      for (ACondition* c : list) {
        if (c->TopOfStack == top && c->Write == write) return c;
      }
      for (ACondition* c : list) {
        if (!write.empty() && c->Write != write) continue;
        if (!top.empty()) {
          std::string rest = c->TopOfStack;
          if (a.NextStackToken(rest) != top) continue;
        }
        return c;
      }
      return nullptr;
    }
    return list.front();
  }

 private:
  std::unordered_map<const ATransition*, std::unordered_map<std::string, std::vector<ACondition*>>> index_;
};

const char* Bool(bool b) { return b ? "true" : "false"; }

xmlNodePtr Element(xmlNodePtr parent, const char* name) { return X::AppendElement(parent, name); }

void ValueElement(xmlNodePtr parent, const char* name, const std::string& value) {
  X::SetAttribute(Element(parent, name), "value", value);
}

void IntElement(xmlNodePtr parent, const char* name, int32_t value, int32_t default_value) {
  if (value != default_value) ValueElement(parent, name, std::to_string(value));
}

void ColorElement(xmlNodePtr parent, const char* name, TColor value, TColor default_value) {
  if (value != default_value) ValueElement(parent, name, ColorToXml(value));
}

const char* DirectionWord(char d) {
  if (d == 'R') return "RIGHT";
  if (d == 'L') return "LEFT";
  return "NONE";
}

// Labels in the order and form SortConditions would give them, without
// changing the automaton: pushdown labels with an empty push string push
// "EPSILON".
struct LabelView {
  const ACondition* c;
  std::string write;
};

std::vector<LabelView> NormalisedLabels(const ATransition& t, bool pushdown) {
  std::vector<LabelView> out;
  out.reserve(t.Conditions.size());
  for (const auto& c : t.Conditions) out.push_back({c.get(), pushdown && c->Write.empty() ? kEpsilon : c->Write});
  std::stable_sort(out.begin(), out.end(), [](const LabelView& a, const LabelView& b) {
    if (int r = a.c->Read.compare(b.c->Read)) return r < 0;
    if (int r = a.write.compare(b.write)) return r < 0;
    if (int r = a.c->TopOfStack.compare(b.c->TopOfStack)) return r < 0;
    if (int r = a.c->Output.compare(b.c->Output)) return r < 0;
    return static_cast<unsigned char>(a.c->Direction) < static_cast<unsigned char>(b.c->Direction);
  });
  return out;
}

// The labels in the order and form they are written: as stored for a
// document written as built, else normalised.
std::vector<LabelView> LabelsToWrite(const ATransition& t, bool as_built, bool pushdown) {
  if (!as_built) return NormalisedLabels(t, pushdown);
  std::vector<LabelView> stored;
  stored.reserve(t.Conditions.size());
  for (const auto& c : t.Conditions) stored.push_back({c.get(), c->Write});
  return stored;
}

// Drops an element the as-built form leaves out.
void Remove(xmlNodePtr element) {
  xmlUnlinkNode(element);
  xmlFreeNode(element);
}

bool HasChildElement(xmlNodePtr element) {
  for (xmlNodePtr c = element->children; c; c = c->next) {
    if (c->type == XML_ELEMENT_NODE) return true;
  }
  return false;
}

void BuildDocument(const TAutomaton& a, const AutomatonWriteOptions& options, TXMLParser& xml, xmlNodePtr* notepad) {
  const bool with_layout = options.with_layout, as_built = options.as_built;
  xml.LoadXML(kDocumentStart);
  xmlNodePtr root = xml.Root();
  const AAutomaton& m = a.Automaton;
  const std::string& kind = m.Kind;
  bool tm = kind == kKindTM, pushdown = kind == kKindDKA || kind == kKindNKA;
  bool moore = kind == kKindMOORE, mealy = kind == kKindMEALY;

  ValueElement(root, "TYPE", kind);
  xmlNodePtr alphabet = Element(root, "ALPHABET");
  for (const auto& item : m.Alphabet) ValueElement(alphabet, "ITEM", item->Value);
  const char* second = pushdown ? "STACKALPHABET" : (moore || mealy) ? "OUTPUTALPHABET" : tm ? "TAPEALPHABET" : nullptr;
  if (second) {
    xmlNodePtr e = Element(root, second);
    for (const auto& item : m.StackAlphabet) ValueElement(e, "ITEM", item->Value);
  }

  std::vector<std::vector<std::vector<LabelView>>> labels;
  labels.reserve(m.States.size());
  for (const auto& s : m.States) {
    xmlNodePtr se = Element(root, "STATE");
    X::SetAttribute(se, "name", s->Name);
    if (moore) X::SetAttribute(se, "output", s->Output);
    X::SetAttribute(se, "finalstate", Bool(s->Final));
    labels.emplace_back();
    for (const auto& t : s->Transitions) {
      xmlNodePtr te = Element(se, "TRANSITION");
      X::SetAttribute(te, "target", t->Target);
      labels.back().push_back(LabelsToWrite(*t, as_built, pushdown));
      for (const LabelView& l : labels.back().back()) {
        xmlNodePtr le = Element(te, "LABEL");
        X::SetAttribute(le, "read", l.c->Read);
        if (mealy) X::SetAttribute(le, "output", l.c->Output);
        if (tm) {
          X::SetAttribute(le, "direction", DirectionWord(l.c->Direction));
          X::SetAttribute(le, "write", l.write);
        }
        if (pushdown) {
          X::SetAttribute(le, "topofstack", l.c->TopOfStack);
          X::SetAttribute(le, "write", l.write);
        }
      }
    }
  }

  ValueElement(root, "INITIALSTATE", m.InitialState);
  if (tm) ValueElement(root, "TAPEINITIALCHAR", m.InitialChar);
  if (pushdown) ValueElement(root, "STACKINITIALCHAR", m.InitialChar);
  if (!with_layout) return;

  xmlNodePtr layout = Element(root, "LAYOUT");
  // The way AddTransition draws a new transition of this kind.
  const bool default_vertical = !(kind == kKindDEA || kind == kKindNEA || moore);
  for (size_t si = 0; si < m.States.size(); ++si) {
    const AStatement& s = *m.States[si];
    xmlNodePtr sl = Element(layout, "STATELAYOUT");
    X::SetAttribute(sl, "name", s.Name);
    const ALayout& l = s.Layout;
    IntElement(sl, "LEFT", l.Left, 0);
    IntElement(sl, "TOP", l.Top, 0);
    IntElement(sl, "RADIUS", l.Radius, 30);
    ColorElement(sl, "COLOR", l.Color, kDefaultStateColor);
    IntElement(sl, "PENWIDTH", l.PenWidth, 1);
    ColorElement(sl, "PENCOLOR", l.PenColor, 0);
    IntElement(sl, "FONTSIZE", l.FontSize, 10);
    ColorElement(sl, "FONTCOLOR", l.FontColor, 0);
    for (size_t ti = 0; ti < s.Transitions.size(); ++ti) {
      const ATransition& t = *s.Transitions[ti];
      xmlNodePtr tl = Element(sl, "TRANSITIONLAYOUT");
      X::SetAttribute(tl, "target", t.Target);
      X::SetAttribute(tl, "drawvertical", Bool(t.Layout.DrawVertical));
      const ALayout& k = t.Layout;
      IntElement(tl, "LEFT", k.Left, 0);
      IntElement(tl, "TOP", k.Top, 0);
      IntElement(tl, "PENWIDTH", k.PenWidth, 1);
      ColorElement(tl, "PENCOLOR", k.PenColor, 0);
      IntElement(tl, "FONTSIZE", k.FontSize, 10);
      ColorElement(tl, "FONTCOLOR", k.FontColor, 0);
      if (k.ArrowSize != "normal") ValueElement(tl, "ARROWSIZE", k.ArrowSize);
      for (const LabelView& lv : labels[si][ti]) {
        const ALayout& c = lv.c->Layout;
        if (c.Left == 0 && c.Top == 0 && c.FontColor == 0) continue;
        xmlNodePtr ll = Element(tl, "LABELLAYOUT");
        X::SetAttribute(ll, "read", lv.c->Read);
        if (tm) {
          X::SetAttribute(ll, "write", lv.write);
          X::SetAttribute(ll, "direction", std::string(1, lv.c->Direction));
        } else if (pushdown) {
          X::SetAttribute(ll, "write", lv.write);
          X::SetAttribute(ll, "topofstack", lv.c->TopOfStack);
        } else if (mealy) {
          X::SetAttribute(ll, "write", lv.write);
        }
        IntElement(ll, "LEFT", c.Left, 0);
        IntElement(ll, "TOP", c.Top, 0);
        ColorElement(ll, "FONTCOLOR", c.FontColor, 0);
      }
      if (as_built && !HasChildElement(tl) && k.DrawVertical == default_vertical) Remove(tl);
    }
    if (as_built && !HasChildElement(sl)) Remove(sl);
  }
  bool any_input = false;
  for (const auto& w : a.SimulationInputs) any_input = any_input || !w.empty();
  if (any_input) {
    xmlNodePtr e = Element(layout, "SIMULATIONINPUT");
    for (const auto& w : a.SimulationInputs) {
      if (!w.empty()) ValueElement(e, "INPUT", w);
    }
  }
  if (!a.Notepad.empty()) *notepad = Element(layout, "NOTEPAD");
  if (!m.Comments.empty()) {
    xmlNodePtr e = Element(layout, "COMMENTS");
    for (const auto& c : m.Comments) {
      xmlNodePtr ce = Element(e, "COMMENT");
      X::SetAttribute(ce, "text", c->Text);
      X::SetAttribute(ce, "x", std::to_string(c->Layout.Left));
      X::SetAttribute(ce, "y", std::to_string(c->Layout.Top));
      X::SetAttribute(ce, "size", std::to_string(c->Layout.FontSize));
      X::SetAttribute(ce, "color", ColorToXml(c->Layout.FontColor));
    }
  }
  if (as_built && !HasChildElement(layout)) Remove(layout);
}

// The same document written straight into a string, element by element,
// with the bytes libxml2's serialiser gives the tree above: building a
// tree of 200,000 nodes, indenting it node by node and serialising it cost
// several times what appending the text does.  Strings the writer cannot
// vouch for (control characters, malformed UTF-8) make it give up, and the
// caller falls back to the tree, whose escaping is then libxml2's own.
class DirectWriter {
 public:
  explicit DirectWriter(bool indent) : indent_(indent) {}

  bool ok() const { return ok_; }
  std::string& out() { return out_; }

  void Start(const char* name) {
    Frame f{name, out_.size()};
    if (!stack_.empty()) {
      f.parent_open = stack_.back().open;
      f.parent_had_elements = stack_.back().has_elements;
      OpenParent();
      stack_.back().has_elements = true;
    }
    stack_.push_back(f);
    if (indent_ && stack_.size() > 1) NewLine(stack_.size() - 1);
    out_ += '<';
    out_ += name;
  }
  void Attribute(const char* name, const std::string& value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    Escape(value, true);
    out_ += '"';
  }
  void Text(const std::string& text) {
    OpenParent();
    stack_.back().has_text = true;
    Escape(text, false);
  }
  // Closes the innermost element; drop_if_empty removes it again when it
  // got no child element, as the as-built form does.
  void End(bool drop_if_empty = false) {
    Frame f = stack_.back();
    stack_.pop_back();
    if (drop_if_empty && !f.has_elements && !f.has_text) {
      out_.resize(f.start);
      if (!stack_.empty()) {
        stack_.back().has_elements = f.parent_had_elements;
        stack_.back().open = f.parent_open;
      }
      return;
    }
    if (!f.has_elements && !f.has_text) {
      out_ += "/>";
      return;
    }
    if (indent_ && f.has_elements) NewLine(stack_.size());
    out_ += "</";
    out_ += f.name;
    out_ += '>';
  }
  void Value(const char* name, const std::string& value) {
    Start(name);
    Attribute("value", value);
    End();
  }

 private:
  struct Frame {
    const char* name;
    size_t start;  // where the element's text begins, for dropping it
    bool has_elements = false;
    bool has_text = false;
    bool open = false;  // the start tag is closed with '>'
    bool parent_open = false;
    bool parent_had_elements = false;
  };

  void OpenParent() {
    if (stack_.empty()) return;
    Frame& p = stack_.back();
    if (!p.open) {
      out_ += '>';
      p.open = true;
    }
  }
  void NewLine(size_t level) {
    out_ += '\n';
    out_.append(level * 4, ' ');
  }
  // libxml2's escaping: in attributes also the quote and the white space
  // that attribute normalisation would otherwise change.
  void Escape(const std::string& text, bool attribute) {
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
      unsigned char c = static_cast<unsigned char>(text[i]);
      switch (c) {
        case '<': out_ += "&lt;"; continue;
        case '>': out_ += "&gt;"; continue;
        case '&': out_ += "&amp;"; continue;
        case '\r': out_ += "&#13;"; continue;
        default: break;
      }
      if (attribute) {
        if (c == '"') {
          out_ += "&quot;";
          continue;
        }
        if (c == '\n') {
          out_ += "&#10;";
          continue;
        }
        if (c == '\t') {
          out_ += "&#9;";
          continue;
        }
      } else if (c == '\n' || c == '\t') {
        out_ += static_cast<char>(c);
        continue;
      }
      if (c < 0x20 || c == 0x7F) {
        ok_ = false;
        return;
      }
      if (c < 0x80) {
        out_ += static_cast<char>(c);
        continue;
      }
      size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
      if (len == 0 || c == 0xC0 || c == 0xC1 || c > 0xF4 || i + len > n) {
        ok_ = false;
        return;
      }
      for (size_t k = 1; k < len; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
          ok_ = false;
          return;
        }
      }
      out_.append(text, i, len);
      i += len - 1;
    }
  }

  bool indent_;
  bool ok_ = true;
  std::string out_;
  std::vector<Frame> stack_;
};

// The document through DirectWriter, or nothing when a string needs the
// tree writer.
}  // namespace

std::optional<std::string> AutomatonDirectText(const TAutomaton& a, const AutomatonWriteOptions& options, bool indent) {
  const bool with_layout = options.with_layout, as_built = options.as_built;
  const AAutomaton& m = a.Automaton;
  const std::string& kind = m.Kind;
  bool tm = kind == kKindTM, pushdown = kind == kKindDKA || kind == kKindNKA;
  bool moore = kind == kKindMOORE, mealy = kind == kKindMEALY;
  DirectWriter w(indent);
  w.out().reserve(256 + m.States.size() * (with_layout ? 1024 : 512));
  w.out() += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
  auto int_value = [&w](const char* name, int32_t value, int32_t default_value) {
    if (value != default_value) w.Value(name, std::to_string(value));
  };
  auto color_value = [&w](const char* name, TColor value, TColor default_value) {
    if (value != default_value) w.Value(name, ColorToXml(value));
  };

  w.Start("AUTOMATON");
  w.Value("TYPE", kind);
  w.Start("ALPHABET");
  for (const auto& item : m.Alphabet) w.Value("ITEM", item->Value);
  w.End();
  const char* second = pushdown ? "STACKALPHABET" : (moore || mealy) ? "OUTPUTALPHABET" : tm ? "TAPEALPHABET" : nullptr;
  if (second) {
    w.Start(second);
    for (const auto& item : m.StackAlphabet) w.Value("ITEM", item->Value);
    w.End();
  }

  std::vector<std::vector<std::vector<LabelView>>> labels;
  labels.reserve(m.States.size());
  for (const auto& s : m.States) {
    w.Start("STATE");
    w.Attribute("name", s->Name);
    if (moore) w.Attribute("output", s->Output);
    w.Attribute("finalstate", Bool(s->Final));
    labels.emplace_back();
    for (const auto& t : s->Transitions) {
      w.Start("TRANSITION");
      w.Attribute("target", t->Target);
      labels.back().push_back(LabelsToWrite(*t, as_built, pushdown));
      for (const LabelView& l : labels.back().back()) {
        w.Start("LABEL");
        w.Attribute("read", l.c->Read);
        if (mealy) w.Attribute("output", l.c->Output);
        if (tm) {
          w.Attribute("direction", DirectionWord(l.c->Direction));
          w.Attribute("write", l.write);
        }
        if (pushdown) {
          w.Attribute("topofstack", l.c->TopOfStack);
          w.Attribute("write", l.write);
        }
        w.End();
      }
      w.End();
    }
    w.End();
  }

  w.Value("INITIALSTATE", m.InitialState);
  if (tm) w.Value("TAPEINITIALCHAR", m.InitialChar);
  if (pushdown) w.Value("STACKINITIALCHAR", m.InitialChar);
  if (with_layout) {
    w.Start("LAYOUT");
    const bool default_vertical = !(kind == kKindDEA || kind == kKindNEA || moore);
    for (size_t si = 0; si < m.States.size(); ++si) {
      const AStatement& s = *m.States[si];
      w.Start("STATELAYOUT");
      w.Attribute("name", s.Name);
      const ALayout& l = s.Layout;
      int_value("LEFT", l.Left, 0);
      int_value("TOP", l.Top, 0);
      int_value("RADIUS", l.Radius, 30);
      color_value("COLOR", l.Color, kDefaultStateColor);
      int_value("PENWIDTH", l.PenWidth, 1);
      color_value("PENCOLOR", l.PenColor, 0);
      int_value("FONTSIZE", l.FontSize, 10);
      color_value("FONTCOLOR", l.FontColor, 0);
      for (size_t ti = 0; ti < s.Transitions.size(); ++ti) {
        const ATransition& t = *s.Transitions[ti];
        w.Start("TRANSITIONLAYOUT");
        w.Attribute("target", t.Target);
        w.Attribute("drawvertical", Bool(t.Layout.DrawVertical));
        const ALayout& k = t.Layout;
        int_value("LEFT", k.Left, 0);
        int_value("TOP", k.Top, 0);
        int_value("PENWIDTH", k.PenWidth, 1);
        color_value("PENCOLOR", k.PenColor, 0);
        int_value("FONTSIZE", k.FontSize, 10);
        color_value("FONTCOLOR", k.FontColor, 0);
        if (k.ArrowSize != "normal") w.Value("ARROWSIZE", k.ArrowSize);
        for (const LabelView& lv : labels[si][ti]) {
          const ALayout& c = lv.c->Layout;
          if (c.Left == 0 && c.Top == 0 && c.FontColor == 0) continue;
          w.Start("LABELLAYOUT");
          w.Attribute("read", lv.c->Read);
          if (tm) {
            w.Attribute("write", lv.write);
            w.Attribute("direction", std::string(1, lv.c->Direction));
          } else if (pushdown) {
            w.Attribute("write", lv.write);
            w.Attribute("topofstack", lv.c->TopOfStack);
          } else if (mealy) {
            w.Attribute("write", lv.write);
          }
          int_value("LEFT", c.Left, 0);
          int_value("TOP", c.Top, 0);
          color_value("FONTCOLOR", c.FontColor, 0);
          w.End();
        }
        w.End(as_built && k.DrawVertical == default_vertical);
      }
      w.End(as_built);
    }
    bool any_input = false;
    for (const auto& in : a.SimulationInputs) any_input = any_input || !in.empty();
    if (any_input) {
      w.Start("SIMULATIONINPUT");
      for (const auto& in : a.SimulationInputs) {
        if (!in.empty()) w.Value("INPUT", in);
      }
      w.End();
    }
    if (!a.Notepad.empty()) {
      w.Start("NOTEPAD");
      w.Text(a.Notepad);
      w.End();
    }
    if (!m.Comments.empty()) {
      w.Start("COMMENTS");
      for (const auto& c : m.Comments) {
        w.Start("COMMENT");
        w.Attribute("text", c->Text);
        w.Attribute("x", std::to_string(c->Layout.Left));
        w.Attribute("y", std::to_string(c->Layout.Top));
        w.Attribute("size", std::to_string(c->Layout.FontSize));
        w.Attribute("color", ColorToXml(c->Layout.FontColor));
        w.End();
      }
      w.End();
    }
    w.End(as_built);
  }
  w.End();
  w.out() += '\n';
  if (!w.ok()) return std::nullopt;
  return std::move(w.out());
}

// The whole document.  The notepad's text goes in after indenting: the
// indentation is for element structure and must not leak into the text.
std::string AutomatonTreeText(const TAutomaton& a, const AutomatonWriteOptions& options, bool indent) {
  TXMLParser xml;
  xmlNodePtr notepad = nullptr;
  BuildDocument(a, options, xml, &notepad);
  if (indent) xml.PrettyPrint();
  if (notepad) X::AppendText(notepad, a.Notepad);
  return xml.Xml();
}

namespace {

std::string DocumentText(const TAutomaton& a, const AutomatonWriteOptions& options, bool indent) {
  if (auto text = AutomatonDirectText(a, options, indent)) return std::move(*text);
  return AutomatonTreeText(a, options, indent);
}

}  // namespace

std::string ColorToXml(TColor color) { return HexColorText(color, '$'); }

namespace {
bool Fail(std::string* err, const std::string& reason) {
  if (err) *err = std::string(kMessageInvalidAutomatonFile) + reason;
  return false;
}
}  // namespace

std::string TAutomatonXML::Text(bool with_layout) const {
  AutomatonWriteOptions options;
  options.with_layout = with_layout;
  return Text(options);
}

std::string TAutomatonXML::Text(const AutomatonWriteOptions& options) const { return DocumentText(a_, options, true); }

bool TAutomatonXML::Save(const std::string& file_name, bool with_layout, std::string* err) {
  AutomatonWriteOptions options;
  options.with_layout = with_layout;
  return Save(file_name, options, err);
}

bool TAutomatonXML::Save(const std::string& file_name, const AutomatonWriteOptions& options, std::string* err) {
  return WriteFileAtomically(file_name, Text(options), err);
}

void TAutomatonXML::SaveToSnapshot(std::string& stream) const {
  std::string text = DocumentText(a_, AutomatonWriteOptions{}, false);
  uint32_t n = static_cast<uint32_t>(text.size());
  stream.clear();
  stream.reserve(4 + text.size());
  for (int i = 0; i < 4; ++i) stream += static_cast<char>((n >> (8 * i)) & 0xFF);
  stream += text;
}

bool TAutomatonXML::LoadFromSnapshot(const std::string& stream, std::string* err) {
  if (stream.size() < 4) return Fail(err, "the snapshot is truncated");
  uint32_t n = 0;
  for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(stream[static_cast<size_t>(i)]);
  if (n > stream.size() - 4) return Fail(err, "the snapshot is truncated");
  std::string text = stream.substr(4, n);
  TXMLParser probe;
  if (!probe.LoadXML(text)) return Fail(err, probe.ParseError().reason);
  // A snapshot holds everything; what it leaves out was empty.
  a_.Notepad.clear();
  a_.SimulationInputs.clear();
  a_.Automaton.InitialChar.clear();
  a_.Automaton.InitialState.clear();
  a_.Automaton.Kind = kKindDEA;
  return Read(text, false, err);
}

bool TAutomatonXML::Load(const std::string& file_name, std::string* err) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file_name, ec)) return false;
  std::string text, reason;
  if (!ReadWholeFile(file_name, &text, &reason)) return Fail(err, reason);
  return Read(text, true, err);
}

bool TAutomatonXML::LoadFromText(const std::string& xml, std::string* err) { return Read(xml, true, err); }

namespace {

// Fills a from the document under root (an AUTOMATON element).
template <class Tree>
void ReadDocument(const Tree& x, typename Tree::Node root, TAutomaton& a) {
  using Node = typename Tree::Node;
  a.ClearStates();
  a.ClearAlphabet();
  a.ClearStackAlphabet();
  a.ClearComments();
  a.BeginBulkLoad();
  bool had_layout = false;
  // Whether the labels are in label order: then the final sort is spared.
  bool sorted = false;
  LabelIndex labels;

  for (Node e = x.First(root); x.Valid(e); e = x.Next(e)) {
    const std::string& kind = a.Automaton.Kind;
    bool tm = kind == kKindTM, pushdown = kind == kKindDKA || kind == kKindNKA;
    if (x.Is(e, "TYPE")) {
      a.Automaton.Kind = ValueOf(x, e);
    } else if (x.Is(e, "INITIALSTATE")) {
      a.Automaton.InitialState = ValueOf(x, e);
    } else if (x.Is(e, "TAPEINITIALCHAR") || x.Is(e, "STACKINITIALCHAR")) {
      a.Automaton.InitialChar = ValueOf(x, e);
    } else if (x.Is(e, "ALPHABET")) {
      for (Node i = x.First(e); x.Valid(i); i = x.Next(i)) {
        if (x.Is(i, "ITEM")) a.AddInputSymbol(ValueOf(x, i));
      }
    } else if (x.Is(e, "STACKALPHABET") || x.Is(e, "TAPEALPHABET") || x.Is(e, "OUTPUTALPHABET")) {
      for (Node i = x.First(e); x.Valid(i); i = x.Next(i)) {
        if (x.Is(i, "ITEM")) a.AddStackSymbol(ValueOf(x, i));
      }
    } else if (x.Is(e, "STATE")) {
      sorted = false;
      AStatement* s = a.AddState(Attr(x, e, "name"));
      auto final_state = x.Attribute(e, "finalstate");
      if (!final_state) final_state = x.Attribute(e, "terminalstate");
      s->Final = final_state.value_or("") == "true";
      if (kind == kKindMOORE) {
        if (auto output = x.Attribute(e, "output")) s->Output = *output;
      }
      for (Node te = x.First(e); x.Valid(te); te = x.Next(te)) {
        if (!x.Is(te, "TRANSITION")) continue;
        ATransition* t = a.AddTransition(s, Attr(x, te, "target"));
        for (Node le = x.First(te); x.Valid(le); le = x.Next(le)) {
          if (!x.Is(le, "LABEL")) continue;
          ACondition* c = a.AddCondition(t, Attr(x, le, "read"));
          if (tm) {
            std::string d = Attr(x, le, "direction");
            if (!d.empty()) c->Direction = d[0];
          }
          if (tm || pushdown) {
            if (auto w = x.Attribute(le, "write")) c->Write = *w;
          }
          if (pushdown) {
            if (auto top = x.Attribute(le, "topofstack")) c->TopOfStack = *top;
          }
          if (kind == kKindMEALY) {
            if (auto output = x.Attribute(le, "output")) c->Output = *output;
          }
        }
      }
    } else if (x.Is(e, "LAYOUT")) {
      had_layout = true;
      // Label layouts find their labels in label order.
      a.SortConditions();
      sorted = true;
      labels = LabelIndex();
      for (Node l = x.First(e); x.Valid(l); l = x.Next(l)) {
        if (x.Is(l, "STATELAYOUT")) {
          AStatement* s = a.FindState(Attr(x, l, "name"));
          if (!s) continue;
          for (Node f = x.First(l); x.Valid(f); f = x.Next(f)) {
            ALayout& sl = s->Layout;
            if (x.Is(f, "LEFT")) {
              ReadPosition(x, f, &sl.Left);
            } else if (x.Is(f, "TOP")) {
              ReadPosition(x, f, &sl.Top);
            } else if (x.Is(f, "RADIUS")) {
              int64_t v;
              if (ParseInteger(ValueOf(x, f), &v)) sl.Radius = (v < 1 || v > 1000) ? 50 : static_cast<int32_t>(v);
            } else if (x.Is(f, "COLOR")) {
              ReadColor(ValueOf(x, f), &sl.Color);
            } else if (x.Is(f, "PENWIDTH")) {
              ReadInt(x, f, &sl.PenWidth);
            } else if (x.Is(f, "PENCOLOR")) {
              ReadColor(ValueOf(x, f), &sl.PenColor);
            } else if (x.Is(f, "FONTSIZE")) {
              ReadInt(x, f, &sl.FontSize);
            } else if (x.Is(f, "FONTCOLOR")) {
              ReadColor(ValueOf(x, f), &sl.FontColor);
            } else if (x.Is(f, "TRANSITIONLAYOUT")) {
              ATransition* t = a.FindTransition(s, Attr(x, f, "target"));
              if (!t) continue;
              ALayout& tl = t->Layout;
              tl.DrawVertical = Attr(x, f, "drawvertical") == "true";
              tl.Left = 0;
              tl.Top = 0;
              for (Node g = x.First(f); x.Valid(g); g = x.Next(g)) {
                if (x.Is(g, "LEFT")) {
                  ReadPosition(x, g, &tl.Left);
                } else if (x.Is(g, "TOP")) {
                  ReadPosition(x, g, &tl.Top);
                } else if (x.Is(g, "PENWIDTH")) {
                  ReadInt(x, g, &tl.PenWidth);
                } else if (x.Is(g, "PENCOLOR")) {
                  ReadColor(ValueOf(x, g), &tl.PenColor);
                } else if (x.Is(g, "FONTSIZE")) {
                  ReadInt(x, g, &tl.FontSize);
                } else if (x.Is(g, "FONTCOLOR")) {
                  ReadColor(ValueOf(x, g), &tl.FontColor);
                } else if (x.Is(g, "ARROWSIZE")) {
                  tl.ArrowSize = ValueOf(x, g);
                } else if (x.Is(g, "LABELLAYOUT")) {
                  ACondition* c = labels.Find(x, a, t, g);
                  if (!c) continue;
                  for (Node h = x.First(g); x.Valid(h); h = x.Next(h)) {
                    if (x.Is(h, "LEFT")) {
                      ReadPosition(x, h, &c->Layout.Left);
                    } else if (x.Is(h, "TOP")) {
                      ReadPosition(x, h, &c->Layout.Top);
                    } else if (x.Is(h, "FONTCOLOR")) {
                      ReadColor(ValueOf(x, h), &c->Layout.FontColor);
                    }
                  }
                }
              }
            }
          }
        } else if (x.Is(l, "SIMULATIONINPUT")) {
          a.SimulationInputs.clear();
          for (Node i = x.First(l); x.Valid(i); i = x.Next(i)) {
            if (x.Is(i, "INPUT")) a.SimulationInputs.push_back(ValueOf(x, i));
          }
        } else if (x.Is(l, "NOTEPAD")) {
          a.Notepad = x.Text(l);
        } else if (x.Is(l, "COMMENTS")) {
          for (Node c = x.First(l); x.Valid(c); c = x.Next(c)) {
            if (!x.Is(c, "COMMENT")) continue;
            AComment* comment = a.AddComment(Attr(x, c, "text"));
            ALayout& cl = comment->Layout;
            ParseInt32(Attr(x, c, "x"), &cl.Left);
            ParseInt32(Attr(x, c, "y"), &cl.Top);
            ParseInt32(Attr(x, c, "size"), &cl.FontSize);
            ReadColor(Attr(x, c, "color"), &cl.FontColor);
          }
        }
      }
    }
  }
  // Arranging while the name indexes are still on keeps it linear too.
  if (!had_layout) a.ArrangeAll();
  a.EndBulkLoad();
  if (!sorted) a.SortConditions();
}

}  // namespace

bool TAutomatonXML::Read(const std::string& text, bool check_schema, std::string* err) {
  std::error_code ec;
  const bool validate = check_schema && !schema_.empty() && std::filesystem::is_regular_file(schema_, ec);
  // The plain reader takes what the programs write; validation, other
  // documents and every fault go to libxml2.
  if (!validate) {
    PlainXml plain;
    if (plain.Parse(text) && plain.Name(plain.Root()) == "AUTOMATON") {
      ReadDocument(PlainTree{plain}, plain.Root(), a_);
      return true;
    }
  }
  TXMLParser xml;
  if (!xml.LoadXML(text)) return Fail(err, xml.ParseError().reason);
  if (validate) {
    std::string reason;
    if (!xml.Validate(schema_, &reason)) return Fail(err, reason);
  }
  xmlNodePtr root = xml.Root();
  if (!root || !Is(root, "AUTOMATON")) {
    // Another program's document would otherwise read as an empty automaton
    // and silently replace the current one.
    return Fail(err, "the document element is " + X::Name(root) + ", not AUTOMATON");
  }
  ReadDocument(LibxmlTree{}, root, a_);
  return true;
}

}  // namespace ludrix
