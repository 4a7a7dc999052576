// Feeds arbitrary bytes to the XML holder.  Whatever it accepts must come
// out of the serialiser as a document that reads back to the same markup,
// and the indented form must read back as well.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/xml_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  ludrix::TXMLParser xml;
  if (!xml.LoadXML(text)) return 0;
  std::string plain = xml.Xml();
  std::string root = xml.RootXml();

  ludrix::TXMLParser again;
  if (!again.LoadXML(plain)) abort();
  if (again.RootXml() != root) abort();

  xml.PrettyPrint();
  ludrix::TXMLParser indented;
  if (!indented.LoadXML(xml.Xml())) abort();
  return 0;
}
