#pragma once
// Documents and query trees shared by the reader tests.

#include "util/xml/XPathQuery.h"

#include <fstream>
#include <sstream>
#include <string>

namespace mirt::util::xml::test {

inline std::string readTestFile(const std::string& name) {
  std::ifstream in(std::string(MIRT_SOURCE_DIR) + "/tests/util_xml/data/" + name,
                   std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The delivery envelope's query tree: root child 0 the data blocks with
// their header (child 0) and payload (child 1), root child 1 the data part.
inline XPathQuery envelopeQuery() {
  const std::uint64_t all = XPathQuery::kNoLimit;
  XPathQuery header("NutzdatenHeader", all);
  for (const char* path : {"@version", "NutzdatenTicket[1]", "Empfaenger[1]", "Empfaenger[1]/@id",
                           "Hersteller[1]/ProduktName[1]", "Hersteller[1]/ProduktVersion[1]",
                           "DatenLieferant[1]", "Zusatz/Info"}) {
    header.addChild(XPathQuery(path, all));
  }
  XPathQuery block("/Kalvor[1]/DatenTeil[1]/Nutzdatenblock", all);
  block.addChild(header);
  block.addChild(XPathQuery("Nutzdaten", all));
  XPathQuery root;
  root.addChild(block);
  root.addChild(XPathQuery("/Kalvor[1]/DatenTeil[1]", all));
  return root;
}

}  // namespace mirt::util::xml::test
