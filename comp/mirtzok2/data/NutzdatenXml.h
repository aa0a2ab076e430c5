#pragma once

// The declaration XML of a request and the data blocks: reading the delivery
// envelope into a data list, the engine's reading of one payload into a
// block, and writing the blocks back as Nutzdatenblock elements. Every
// function answers a result code (ResultCodes.h) and logs its failures.

#include "mirtapi/plugin2/Host.h"
#include "mirtapi/plugin2/Request.h"
#include "util/xml/XPathQuery.h"

#include <cstddef>
#include <string>

namespace kalvorrules_48_0 {
class IMetaDatenartVZApp;
class IInstanzGrenzen;
class IXMLReader;
class IXMLWriter;
}  // namespace kalvorrules_48_0

namespace mirt::util::xml {
class XmlStreamWriter;
}

namespace mirt::zok2 {

class ZOKDaten;
class ZOKNutzdatenListe;

// The query tree of the envelope: root child 0 the Nutzdatenblock elements
// with their NutzdatenHeader (child 0, eight header paths) and Nutzdaten
// (child 1), root child 1 the DatenTeil.
util::xml::XPathQuery nutzdatenAbfrage();

// Reads the request's XML (UTF-8) into a new data list, one block per
// Nutzdatenblock (ZOKEErklDaten with `erklaerung`, else ZOKDaten), the
// payload of each through `reader`, and hands the list and the DatenTeil
// range to the request. On failure the request gets no list. Reports
// progress in phase 10 when the host offers a progress object. With
// `grenzen`, a group's instances far past the form's bound are left out
// (KXMLNutzdatenHandler::kUeberzaehligeWerte,
// ZOKDaten::getAusgelasseneInstanzen).
int readNutzdaten(mirt::plugin2::iface::IHostHandle* hostHandle, mirt::plugin2::iface::IVerarbeitungsAuftrag* request,
                  const kalvorrules_48_0::IXMLReader* reader, bool erklaerung,
                  const kalvorrules_48_0::IInstanzGrenzen* grenzen = nullptr);

// Parses one payload (the raw content of a Nutzdaten element) into `block`
// with the engine's reader; with `erklaerung` also the WOBI part and the
// private identification numbers. `nutzdatenIdx` counts from 1 and is only
// logged; `xml11`: the payload is part of an XML 1.1 delivery.
// std::bad_alloc passes on.
int readXml(mirt::plugin2::iface::IHostHandle* hostHandle, const char* text, std::size_t length,
            std::size_t nutzdatenIdx, const kalvorrules_48_0::IXMLReader* reader, ZOKDaten* block, bool erklaerung,
            const kalvorrules_48_0::IInstanzGrenzen* grenzen = nullptr, bool xml11 = false);

// Writes every block of `liste` into `out` (cleared first), one
// Nutzdatenblock element each, through the meta model's engine writer;
// reports progress in phase 20. `mitWobi` writes the blocks' WOBI parts.
int writeNutzdaten(mirt::plugin2::iface::IHostHandle* hostHandle,
                   const kalvorrules_48_0::IMetaDatenartVZApp* metaModell, const ZOKNutzdatenListe* liste,
                   std::string& out, bool mitWobi);

// Appends one Nutzdatenblock element for `block` to `out`. Exceptions of the
// engine's writer other than its XMLException pass on.
int writeNutzdatenblock(mirt::plugin2::iface::IHostHandle* hostHandle, const kalvorrules_48_0::IXMLWriter* writer,
                        ZOKDaten* block, std::string& out, bool mitWobi);

// Writes the NutzdatenHeader element of `block` into the open writer.
void writeNutzdatenHeader(const ZOKDaten& block, util::xml::XmlStreamWriter& xmlWriter);

// The meta model's engine writer ("XMLWriter"); null when there is none.
const kalvorrules_48_0::IXMLWriter* getXmlWriter(const kalvorrules_48_0::IMetaDatenartVZApp* metaModell);

}  // namespace mirt::zok2
