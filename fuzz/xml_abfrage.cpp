// The utility XML reader with a path query over the delivery envelope's
// paths: a read never throws (bar a failed allocation), its status is one of
// the reader's, and a successful read answers every question about its
// results without an exception other than ParseException.
#include "util/xml/XPathQuery.h"
#include "util/xml/XmlReader.h"
#include "util/xml/XmlResultSet.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using mirt::util::xml::XmlResultSet;
using mirt::util::xml::XPathQuery;

const XPathQuery& abfrage() {
    static const XPathQuery q = [] {
        XPathQuery block("/Kalvor[1]/DatenTeil[1]/Nutzdatenblock", XPathQuery::kNoLimit);
        XPathQuery kopf("NutzdatenHeader[1]", XPathQuery::kNoLimit);
        kopf.addChild(XPathQuery("NutzdatenTicket", XPathQuery::kNoLimit));
        kopf.addChild(XPathQuery("Empfaenger/@id", XPathQuery::kNoLimit));
        block.addChild(kopf);
        block.addChild(XPathQuery("Nutzdaten", XPathQuery::kNoLimit));
        XPathQuery wurzel;
        wurzel.addChild(block);
        wurzel.addChild(XPathQuery("/Kalvor[1]/TransferHeader[1]/DatenArt", 1));
        wurzel.addChild(XPathQuery("//E6000016", 3));
        return wurzel;
    }();
    return q;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    xercesc::XMLPlatformUtils::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const XmlResultSet r = mirt::util::xml::readXmlBuffer(text, size, abfrage(), "", nullptr, "");
    if (r.getStatus() < XmlResultSet::kStatusOk || r.getStatus() > XmlResultSet::kStatusNoResults) std::abort();
    if (r.hasError()) return 0;
    try {
        for (const char* pfad : {"/Kalvor[1]/TransferHeader[1]/DatenArt", "//E6000016"}) {
            const std::size_t n = r.getValueCount(pfad);
            if (n > 0) (void)r.getValue(pfad);
        }
        for (const XmlResultSet& b : r.getSubResultSets("/Kalvor[1]/DatenTeil[1]/Nutzdatenblock")) {
            (void)b.getValueCount("Nutzdaten");
        }
    } catch (const XmlResultSet::ParseException&) {
        // An entity that does not resolve is a documented answer.
    }
    return 0;
}
