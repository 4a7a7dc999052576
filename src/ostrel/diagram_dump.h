// A canonical text of a diagram, one line per element in element order,
// with its fields and docks (partners named by kind and ID): the oracle of
// the tests and what "ludrix tdiagram info" prints.
#pragma once

#include <string>

#include "ostrel/tdiagram.h"

namespace ludrix::ostrel {

std::string DumpElement(const TDiagram& d, const AElement& e);
// Every element, then the languages in use.
std::string DumpDiagram(const TDiagram& d);
// The docks alone, "program 1 U=interpreter 2", one line per docked element.
std::string DumpDocks(const TDiagram& d);

}  // namespace ludrix::ostrel
