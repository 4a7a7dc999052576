// The diagram as text.  Partners are named by kind and ID, which is what a
// reader of a file can check; fields are quoted so empty ones show.
#include "ostrel/diagram_dump.h"

#include <set>

namespace ludrix::ostrel {
namespace {

// Any kind not matched below, comments included, is named "comment"; input/output files are
// printed as "file", so a name reads like "file 3".
std::string Name(const AElement& e) {
  const char* kind = "comment";
  if (e.Kind == ElementKind::Program) kind = "program";
  if (e.Kind == ElementKind::Interpreter) kind = "interpreter";
  if (e.Kind == ElementKind::Compiler) kind = "compiler";
  if (e.Kind == ElementKind::EA) kind = "file";
  return std::string(kind) + " " + std::to_string(e.ID);
}

std::string Q(const std::string& s) { return "\"" + s + "\""; }

// Chooses the slot list by the element's dynamic type, in a fixed order per kind. Comments have no
// slots and always give an empty string.
std::string Docks(const TDiagram& d, const AElement& e) {
  std::vector<std::pair<const char*, ElementHandle>> slots;
  if (auto* p = dynamic_cast<const AProgram*>(&e)) {
    slots = {{"L", p->DockL}, {"R", p->DockR}, {"UL", p->DockUL}, {"UR", p->DockUR}, {"U", p->DockU}};
  } else if (auto* i = dynamic_cast<const AInterpreter*>(&e)) {
    slots = {{"O", i->DockO}, {"U", i->DockU}, {"UL", i->DockUL}, {"UR", i->DockUR}};
  } else if (auto* c = dynamic_cast<const ACompiler*>(&e)) {
    slots = {{"L", c->DockL}, {"R", c->DockR}, {"UL", c->DockUL}, {"UR", c->DockUR}, {"U", c->DockU}};
  } else if (auto* a = dynamic_cast<const AEA*>(&e)) {
    slots = {{"L", a->DockL}, {"R", a->DockR}};
  }
  std::string out;
  // Slots whose handle Find does not resolve are skipped. Each hit starts with a space, so a
  // program docked under interpreter 2 gives " U=interpreter 2".
  for (auto [slot, handle] : slots) {
    if (const AElement* partner = d.Find(handle)) out += std::string(" ") + slot + "=" + Name(*partner);
  }
  return out;
}

}  // namespace

std::string DumpElement(const TDiagram& d, const AElement& e) {
  std::string out = Name(e) + " at " + std::to_string(e.X) + "," + std::to_string(e.Y);
  // Shows the name from the diagram's language table rather than the raw index, quoted like the
  // other fields.
  auto lang = [&](LanguageIndex i) { return Q(d.Language(i).Name); };
  if (auto* p = dynamic_cast<const AProgram*>(&e)) {
    out += " label " + Q(p->LabelText) + " language " + lang(p->Language) + " filename " + Q(p->Filename) +
           " runningon " + Q(p->RunningOn);
  } else if (auto* i = dynamic_cast<const AInterpreter*>(&e)) {
    out += " input " + lang(i->InputLanguage) + " writtenin " + lang(i->WrittenIn) + " filename " + Q(i->Filename) +
           " runningon " + Q(i->RunningOn);
  } else if (auto* c = dynamic_cast<const ACompiler*>(&e)) {
    out += " input " + lang(c->InputLanguage) + " output " + lang(c->OutputLanguage) + " writtenin " +
           lang(c->WrittenIn) + " filename " + Q(c->Filename) + " runningon " + Q(c->RunningOn);
  } else if (auto* a = dynamic_cast<const AEA*>(&e)) {
    out += " label " + Q(a->LabelText) + " filename " + Q(a->Filename);
  } else if (auto* t = dynamic_cast<const AComment*>(&e)) {
    out += " text " + Q(t->Text);
  }
  // The dock list is computed once and tested for emptiness, so an element with no resolvable
  // partner ends without a " docks" suffix.
  const std::string docks = Docks(d, e);
  return docks.empty() ? out : out + " docks" + docks;
}

std::string DumpDiagram(const TDiagram& d) {
  std::string out;
  // Lines follow the order of d.Elements(), each ended by a newline, so an empty diagram gives an
  // empty string.
  for (const AElement* e : d.Elements()) out += DumpElement(d, *e) + "\n";
  return out;
}

std::string DumpDocks(const TDiagram& d) {
  std::string out;
  for (const AElement* e : d.Elements()) {
    const std::string docks = Docks(d, *e);
    // Only elements with at least one resolved partner appear, named by kind and ID without
    // position or fields.
    if (!docks.empty()) out += Name(*e) + docks + "\n";
  }
  return out;
}

}  // namespace ludrix::ostrel
