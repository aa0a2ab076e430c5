// Reading a large delivery with the envelope's query tree, against a bare
// progressive SAX2 scan of the same buffer with the same features and an
// empty handler: the reader may cost at most twice the bare scan.

#include <benchmark/benchmark.h>

#include <string>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>

#include "bench/XercesPlatform.h"
#include "util/xml/XPathQuery.h"
#include "util/xml/XmlReader.h"

#include "tests/util_xml/EnvelopeQuery.h"

namespace {

using namespace mirt::util::xml;

using mirt::bench::initialiseXerces;

// One data block of about 5 MB: a header with many additional texts and a
// payload with many groups of fields.
const std::string& delivery() {
    // Built on the first call and kept for the life of the program. Both benchmarks fetch it
    // before their loop, so they scan the same bytes and the building is not timed.
    static const std::string doc = [] {
        std::string d =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<Kalvor xmlns=\"urn:mirt:kalvor:transfer:11\" version=\"11\">\n"
            "<TransferHeader version=\"11\"><Verfahren>KalvorErklaerung</Verfahren></TransferHeader>\n"
            "<DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"11\">\n"
            "<NutzdatenTicket>4711</NutzdatenTicket><Empfaenger id=\"F\">9198</Empfaenger>\n"
            "<Hersteller><ProduktName>Bench &amp; Co</ProduktName><ProduktVersion>1.0</ProduktVersion>"
            "</Hersteller><DatenLieferant>Lieferant</DatenLieferant><Zusatz>\n";
        for (int i = 0; i < 2000; ++i) d += "<Info>Zusatzinformation " + std::to_string(i) + "</Info>\n";
        d += "</Zusatz></NutzdatenHeader><Nutzdaten><UBAR xmlns=\"urn:mirt:kalvor:q35:2022\" version=\"2022\">\n";
        // The size is tested before a group is added, so the groups end at most one group past 5
        // MiB (5,242,880 bytes). A group takes about 156 bytes once i has five digits, which gives
        // more than 30,000 groups, each with its own lfdNr.
        for (int i = 0; d.size() < 5 * 1024 * 1024; ++i) {
            d += "<Bewegliche_WG><Bez>Wirtschaftsgut " + std::to_string(i) + "</Bez><E6000017 lfdNr=\"" +
                 std::to_string(i) +
                 "\">1234,56</E6000017><E6000018>78,90</E6000018><Datum>01.01.2022</Datum>"
                 "</Bewegliche_WG>\n";
        }
        d += "</UBAR></Nutzdaten></Nutzdatenblock></DatenTeil></Kalvor>\n";
        return d;
    }();
    return doc;
}

void BM_ReadEnvelope(benchmark::State& state) {
    initialiseXerces();
    const std::string& doc = delivery();
    // Built once outside the loop, so the timing covers the read with a ready query and not the
    // query's construction.
    const XPathQuery query = mirt::util::xml::test::envelopeQuery();
    for (auto _ : state) {
        XmlResultSet rs = readXmlBuffer(doc.data(), doc.size(), query, "", nullptr, "UTF-8");
        // A read that stops early would look fast, so an error, or anything but exactly one value
        // for query 0, marks the run as failed instead of giving a time.
        if (rs.hasError() || rs.getValueCount(0) != 1) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(rs);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_ReadEnvelope)->Unit(benchmark::kMillisecond);

void BM_BareProgressiveScan(benchmark::State& state) {
    initialiseXerces();
    const std::string& doc = delivery();
    for (auto _ : state) {
        // Created and deleted in every iteration, so the bare figure includes the setup and
        // teardown of a reader.
        xercesc::SAX2XMLReader* reader = xercesc::XMLReaderFactory::createXMLReader();
        setReaderFeatures(*reader);
        xercesc::DefaultHandler handler;
        reader->setContentHandler(&handler);
        reader->setErrorHandler(&handler);
        // The last argument, false, leaves the buffer with delivery(); the source must not free
        // it, because every iteration scans it again.
        const xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(doc.data()), doc.size(), "XML Document",
                                               false);
        xercesc::XMLPScanToken token;
        // parseFirst starts the scan and fills the token that ties the parseNext calls to it. Each
        // call advances a little and returns false at the end, so the loop runs through the whole
        // document.
        bool more = reader->parseFirst(input, token);
        while (more) more = reader->parseNext(token);
        delete reader;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_BareProgressiveScan)->Unit(benchmark::kMillisecond);

}  // namespace
