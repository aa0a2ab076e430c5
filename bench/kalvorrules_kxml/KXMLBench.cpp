// A payload of about 1 MB with 20,000 field values of the form: reading it
// into the engine's own data object and writing it back each under 50 ms.
// For comparison the same read into a data object that drops the values,
// and a bare SAX2 scan of the payload.

#include <benchmark/benchmark.h>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "bench/XercesPlatform.h"
#include "kalvorrules/meta/MetaSchluessel.h"
#include "kalvorrules/runtime/DatenImpl.h"
#include "kalvorrules/runtime/IXMLWriter.h"
#include "kalvorrules/runtime/KXMLReader.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kalvorrules_48_0;

using mirt::bench::initialiseXerces;

// Holds what the reader sets. getAnhaengeVersion hands out a reference to the member, so the
// result follows later sets and ends with the object; the other two getters return copies.
class Steuerung : public ISteuerungsInformation {
public:
    std::string getDatenart() const override { return datenart; }
    std::string getVersion() const override { return version; }
    void setDatenart(const std::string& t) override { datenart = t; }
    void setVersion(const std::string& t) override { version = t; }
    const std::string& getAnhaengeVersion() const override { return anhaenge; }
    void setAnhaengeVersion(const std::string& t) override { anhaenge = t; }

private:
    std::string datenart, version, anhaenge;
};

// Counts the values and lets them go, so a read into it shows the cost of parsing and delivering
// without that of storing. The difference to BM_ReadPayload is the share of DatenImpl.
class Verwerfend : public IDaten {
public:
    std::string getWert(const IIdentifier&) const override { return {}; }
    std::string toKennungstext(const IIdentifier&) const override { return {}; }
    IDatenIterator* createIterator() const override { return nullptr; }
    void addWert(const IIdentifier&, std::string) override { ++anzahl; }
    std::size_t anzahl = 0;
};

// 500 participants, each with its number, five texts and 17 rows of two
// values: 20,000 values.
const std::string& payload() {
    // Built on the first call and kept for the whole process. Later calls return the same string,
    // so references and buffers over it stay valid in every benchmark.
    static const std::string p = [] {
        std::string d = "<Q35 xmlns=\"urn:mirt:kalvor:q35:2022\" version=\"2022\">\n";
        // Each participant gives 1 + 5 + 17 * 2 = 40 values, and 500 * 40 = 20,000. The checks in
        // lies and BM_WritePayload expect exactly this number, so a changed loop bound has to be
        // carried over there.
        for (int se = 1; se <= 500; ++se) {
            d += "<SE>\n<Beteiligter>" + std::to_string(se) + "</Beteiligter>\n<Bet>";
            for (int f = 1; f <= 5; ++f) {
                // The one-digit counter completes the tag, E6300001 to E6300005; a bound above 9
                // would make the names a digit longer.
                d += "<E630000" + std::to_string(f) + ">Angabe " + std::to_string(f) + " zu Beteiligtem " +
                     std::to_string(se) + "</E630000" + std::to_string(f) + ">";
            }
            d += "</Bet>\n<Sonderberechnung><Sonder_BEin><Dienst_an_Ges>\n";
            for (int z = 1; z <= 17; ++z) {
                // The amount joins se * 100 + z to "123,45": participant 2, row 3 gives
                // "203123,45". As z stays below 100, no two rows share an amount.
                d += "<Einz><E6300014>Verguetung fuer Taetigkeit " + std::to_string(z) + "</E6300014><E6300015>" +
                     std::to_string(se * 100 + z) + "123,45</E6300015></Einz>\n";
            }
            d += "</Dienst_an_Ges></Sonder_BEin></Sonderberechnung>\n</SE>\n";
        }
        return d + "</Q35>\n";
    }();
    return p;
}

// These two overloads let lies count the values of either data type with the same call.
std::size_t anzahl(const DatenImpl& d) { return d.getWerte().size(); }
std::size_t anzahl(const Verwerfend& d) { return d.anzahl; }

template <class Daten>
void lies(benchmark::State& state) {
    // Xerces has to be initialised before a parser is created. Each benchmark here does it itself,
    // because a filter can run any of them alone.
    initialiseXerces();
    const std::string& p = payload();
    const KXMLReader reader("Q35", "", false, "", false, false);
    for (auto _ : state) {
        // New objects in every pass, their construction and destruction included in the time. With
        // a reused Verwerfend the count would stand at 40,000 after the second pass and fail the
        // check below.
        Steuerung steuerung;
        Daten daten;
        std::vector<Einlesefehler> fehler;
        KXMLLeseKontext kontext{&steuerung, &daten, nullptr, nullptr, nullptr};
        reader.read(p, &kontext, nullptr, &fehler);
        // The count is tested beside the error list, so a read that loses values without reporting
        // an error is noticed too.
        if (!fehler.empty() || anzahl(daten) != 20000) {
            state.SkipWithError("read failed");
        }
        benchmark::DoNotOptimize(daten);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.size()));
    state.counters["bytes"] = static_cast<double>(p.size());
}

void BM_ReadPayload(benchmark::State& state) { lies<DatenImpl>(state); }
BENCHMARK(BM_ReadPayload)->Unit(benchmark::kMillisecond);

void BM_ReadPayloadDropValues(benchmark::State& state) { lies<Verwerfend>(state); }
BENCHMARK(BM_ReadPayloadDropValues)->Unit(benchmark::kMillisecond);

void BM_WritePayload(benchmark::State& state) {
    initialiseXerces();
    const mirt_q35_2022::Meta_mirt_q35_2022& meta = mirt_q35_2022::Meta_mirt_q35_2022::getInstance();
    const IXMLWriter& writer = *wertVon<schluessel::formular::XMLWriter>(meta);
    Steuerung steuerung;
    DatenImpl daten;
    std::vector<Einlesefehler> fehler;
    KXMLLeseKontext kontext{&steuerung, &daten, nullptr, nullptr, nullptr};
    // Loads the data once before the loop, so that only writing is timed.
    KXMLReader("Q35", "", false, "", false, false).read(payload(), &kontext, nullptr, &fehler);
    // The write time only means something for the full payload; on another count the function
    // returns before the loop starts.
    if (daten.getWerte().size() != 20000) {
        state.SkipWithError("unexpected number of values");
        return;
    }
    std::size_t groesse = 0;
    for (auto _ : state) {
        const std::string text = writer.write(&daten, nullptr, nullptr, XMLWriterModus(), nullptr);
        groesse = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(groesse);
}
BENCHMARK(BM_WritePayload)->Unit(benchmark::kMillisecond);

void BM_BareScan(benchmark::State& state) {
    initialiseXerces();
    const std::string& p = payload();
    for (auto _ : state) {
        // A new parser per pass, so its creation is part of the measured time.
        const std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
        using xercesc::XMLUni;
        // With validation and schema processing off, what remains is the well-formedness parse
        // with namespace handling, a baseline for the two read benchmarks.
        reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
        reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
        reader->setFeature(XMLUni::fgXercesSchema, false);
        // The default handler ignores the events, so no work on the content is counted.
        xercesc::DefaultHandler handler;
        reader->setContentHandler(&handler);
        // The last argument, false, leaves the buffer with its owner. With true Xerces would
        // delete memory that belongs to the string of payload().
        const xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(p.data()), p.size(), "", false);
        reader->parse(input);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.size()));
}
BENCHMARK(BM_BareScan)->Unit(benchmark::kMillisecond);

}  // namespace
