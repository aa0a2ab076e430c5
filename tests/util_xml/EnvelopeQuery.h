#pragma once
// The query tree with which the framework reads the delivery envelope; the
// tests and the benchmark read with it.

#include "util/xml/XPathQuery.h"

namespace mirt::util::xml::test {

// The delivery envelope's query tree: root child 0 the data blocks with
// their header (child 0) and payload (child 1), root child 1 the data part.
inline XPathQuery envelopeQuery() {
    const std::uint64_t all = XPathQuery::kNoLimit;
    XPathQuery header("NutzdatenHeader", all);
    for (const char* path :
         {"@version", "NutzdatenTicket[1]", "Empfaenger[1]", "Empfaenger[1]/@id", "Hersteller[1]/ProduktName[1]",
          "Hersteller[1]/ProduktVersion[1]", "DatenLieferant[1]", "Zusatz/Info"}) {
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
