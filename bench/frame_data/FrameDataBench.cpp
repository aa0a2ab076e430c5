// The data block's value lookup against the value store's own lookup with a
// prebuilt key (aim: at most 1.3 times, no allocation per lookup beyond the returned
// text), and the reading of a large delivery with a reader that does nothing
// against a bare Xerces SAX pass over the same text (aim: at most 1.5 times)
// and against the utility reader's pass alone.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>

#include "bench/XercesPlatform.h"
#include "bench/support/Allokationen.h"
#include "comp/mirtzok2/data/NutzdatenXml.h"
#include "comp/mirtzok2/data/ZOKDaten.h"
#include "kalvorrules/runtime/IXMLReader.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"
#include "mirthost/Request.h"
#include "util/xml/XmlReader.h"

namespace {

namespace kr = kalvorrules_48_0;
using mirt::zok2::ZOKDaten;
using mirt::zok2::ZOKIdentifier;

constexpr int kWerte = 100000;

// 10^5 values: 1,000 participants with 100 fields of list rows each; the
// values are short amounts, as in a declaration.
std::vector<kr::RtExternalIdentifier> schluessel() {
    std::vector<kr::RtExternalIdentifier> ids;
    ids.reserve(kWerte);
    for (int b = 1; b <= 1000; ++b) {
        for (int f = 0; f < 10; ++f) {
            for (int z = 1; z <= 10; ++z) {
                ids.emplace_back("/SE/BAus/Einz/E63" + std::to_string(10000 + f), std::vector<int>{b, 1, z, 1}, -2);
            }
        }
    }
    return ids;
}

struct Block {
    std::vector<kr::RtExternalIdentifier> ids = schluessel();
    std::vector<ZOKIdentifier> vorgebaut;
    ZOKDaten daten{std::string()};
    // The prebuilt keys are made after the block, so that neither kind of
    // probe lies next to the block's entries.
    Block() {
        for (const auto& id : ids) {
            daten.addWert(id, std::to_string(id.getIndizes()[0] % 1000) + ",50");
        }
        vorgebaut.reserve(ids.size());
        for (const auto& id : ids) {
            vorgebaut.emplace_back(id);
        }
    }
};

const Block& block() {
    static const Block b;
    return b;
}

// Visits the keys in a scattered order, as rules read them.
std::size_t naechster(std::size_t i) { return (i + 7919) % kWerte; }

void BM_ZOKDaten_getWert(benchmark::State& state) {
    const Block& b = block();
    std::size_t i = 0;
    const std::uint64_t vorher = mirt_bench::allokationen();
    for (auto _ : state) {
        std::string wert = b.daten.getWert(b.ids[i]);
        benchmark::DoNotOptimize(wert);
        i = naechster(i);
    }
    state.counters["allocs/lookup"] =
        static_cast<double>(mirt_bench::allokationen() - vorher) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ZOKDaten_getWert);

void BM_WerteFinde_PrebuiltKey(benchmark::State& state) {
    const Block& b = block();
    const ZOKDaten::Werte& werte = b.daten.getWerte();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::uint32_t e = werte.finde(b.vorgebaut[i].view());
        std::string wert = e == mirt::zok2::ZOKWerte::kKein ? std::string() : std::string(werte.wert(e));
        benchmark::DoNotOptimize(wert);
        i = naechster(i);
    }
}
BENCHMARK(BM_WerteFinde_PrebuiltKey);

// ---- envelope ----

using mirt::bench::initialiseXerces;

// 200 data blocks with a full header and a payload of 250 values each,
// about 2.5 MB.
const std::string& lieferung() {
    static const std::string text = [] {
        std::string d =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<Kalvor xmlns=\"urn:mirt:kalvor:transfer:11\" version=\"11\">\n"
            "<TransferHeader version=\"11\"><Verfahren>KalvorErklaerung</Verfahren></TransferHeader>\n"
            "<DatenTeil>\n";
        for (int b = 0; b < 200; ++b) {
            d += "<Nutzdatenblock><NutzdatenHeader version=\"11\"><NutzdatenTicket>T-" + std::to_string(b) +
                 "</NutzdatenTicket><Empfaenger id=\"F\">9198</Empfaenger><Hersteller><ProduktName>Bench &amp; Co"
                 "</ProduktName><ProduktVersion>1.0</ProduktVersion></Hersteller><DatenLieferant>Lieferant"
                 "</DatenLieferant><Zusatz><Info>eins</Info><Info>zwei</Info></Zusatz></NutzdatenHeader>\n"
                 "<Nutzdaten><Q35 xmlns=\"urn:mirt:kalvor:q35:2022\" version=\"2022\"><UBAR>\n";
            for (int i = 0; i < 50; ++i) {
                d += "<Bewegliche_WG><Bez>Wirtschaftsgut " + std::to_string(i) +
                     "</Bez><E6000017>1234,56</E6000017><E6000018>78,90</E6000018><Datum>01.01.2022</Datum>"
                     "<E6000019>12</E6000019></Bewegliche_WG>\n";
            }
            d += "</UBAR></Q35></Nutzdaten></Nutzdatenblock>\n";
        }
        d += "</DatenTeil></Kalvor>\n";
        return d;
    }();
    return text;
}

class StillerLeser : public kr::IXMLReader {
public:
    void read(const std::string&, kr::KXMLLeseKontext*, kr::ILogger*, std::vector<kr::Einlesefehler>*) const override {}
};

void BM_ReadNutzdaten_NoOpReader(benchmark::State& state) {
    initialiseXerces();
    const StillerLeser leser;
    mirthost::HostHandle handle;
    // The request takes each new list over and deletes the one before.
    mirthost::VerarbeitungsAuftrag auftrag(lieferung());
    for (auto _ : state) {
        if (mirt::zok2::readNutzdaten(&handle, &auftrag, &leser, true) != 0) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(auftrag.getNutzdaten());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * lieferung().size()));
}
BENCHMARK(BM_ReadNutzdaten_NoOpReader)->Unit(benchmark::kMillisecond);

// The utility reader's pass with the envelope's queries alone: what the
// frame adds is the difference to BM_ReadNutzdaten_NoOpReader.
void BM_EnvelopeQueryOnly(benchmark::State& state) {
    initialiseXerces();
    const std::string& doc = lieferung();
    const mirt::util::xml::XPathQuery abfrage = mirt::zok2::nutzdatenAbfrage();
    for (auto _ : state) {
        const auto ergebnis = mirt::util::xml::readXmlBuffer(doc.data(), doc.size(), abfrage, "", nullptr, "UTF-8");
        if (ergebnis.hasError()) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(ergebnis);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_EnvelopeQueryOnly)->Unit(benchmark::kMillisecond);

// The same pass the utility reader makes (progressive, source offsets, the
// reader's features), with a handler that does nothing.
void BM_BareSaxPass(benchmark::State& state) {
    initialiseXerces();
    const std::string& doc = lieferung();
    for (auto _ : state) {
        xercesc::SAX2XMLReader* reader = xercesc::XMLReaderFactory::createXMLReader();
        mirt::util::xml::setReaderFeatures(*reader);
        xercesc::DefaultHandler handler;
        reader->setContentHandler(&handler);
        reader->setErrorHandler(&handler);
        const xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(doc.data()), doc.size(), "bench",
                                               false);
        xercesc::XMLPScanToken token;
        bool weiter = reader->parseFirst(input, token);
        while (weiter) weiter = reader->parseNext(token);
        delete reader;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_BareSaxPass)->Unit(benchmark::kMillisecond);

}  // namespace
