/*
 * Extends the test form with fields whose formats the rule tests need: dates, a date range,
 * amounts, texts and a value table. felder registers the formats by pointer, so those defined here
 * are function-local statics, built on first use and kept until the program ends. The table format
 * is backed by a small CSV that is compressed in memory at that moment and reached through an
 * ITableCache.
 */
#include "tests/kalvorrules_rules_rt/Regelumgebung.h"

#include "kalvorrules/meta/FormatDefinitionDatum.h"
#include "kalvorrules/meta/FormatDefinitionString.h"
#include "kalvorrules/meta/ITableCache.h"

#include <zlib.h>

#include <string>
#include <vector>

namespace kalvorrules_48_0::test {

namespace {

constexpr DatumFormatRecord kDatum = {"dd.MM.yyyy", false, 0};
constexpr DatumFormatRecord kDatumTeilbekannt = {"dd.MM.yyyy", false, 1};
constexpr DatumBereichFormatRecord kZeitraum = {"dd.MM.yyyy", false, "-", 0};

const FormatDefinitionDatum& datum() {
    static const FormatDefinitionDatum f(kDatum);
    return f;
}
const FormatDefinitionDatum& datumTeilbekannt() {
    static const FormatDefinitionDatum f(kDatumTeilbekannt);
    return f;
}
const FormatDefinitionDatumBereich& zeitraum() {
    static const FormatDefinitionDatumBereich f(kZeitraum);
    return f;
}

// The null entry ends the list; the name before it matches a column header of the CSV below.
constexpr const char* kKategorien[] = {"Gruppe", nullptr};

// Legal forms from a table with the category column "Gruppe".
const FormatDefinitionString& tabellenRechtsform() {
    struct Tabelle {
        Tabelle() {
            const std::string csv = "Wert;Gruppe\n310;KOE\n320;KOE\n500;PG\n";
            // compressBound gives an upper limit for the buffer; compress then overwrites laenge
            // with the size really used, which is the one the record below carries.
            uLongf laenge = compressBound(csv.size());
            daten.resize(laenge);
            compress(daten.data(), &laenge, reinterpret_cast<const Bytef*>(csv.data()), csv.size());
            records = {TabellenRecord{"Rechtsformen", static_cast<std::int32_t>(csv.size()),
                                      static_cast<std::int32_t>(laenge), daten.data()},
                       TabellenRecord{nullptr, 0, 0, nullptr}};
            cache = std::make_unique<ITableCache>(records.data());
            format = std::make_unique<FormatDefinitionString>(
                TabellenEnumerationFormatRecord{"", "Rechtsformen", "Wert", kKategorien}, *cache);
        }
        // The declaration order matters: records points into daten, cache is built on records and
        // format on cache. Members are destroyed in reverse, so each goes before what it was built
        // on.
        std::vector<Bytef> daten;
        std::vector<TabellenRecord> records;
        std::unique_ptr<ITableCache> cache;
        std::unique_ptr<FormatDefinitionString> format;
    };
    static const Tabelle t;
    return *t.format;
}

}  // namespace

void Regelumgebung::felder(TestMetaDaten& m) {
    // /UBAR/Allg: a date, a date with open parts, a date range, 99 rows of
    // an amount, a field without format.
    m.addFeld("E9000010", "/UBAR/Allg/E9000010", &datum());
    m.addFeld("E9000011", "/UBAR/Allg/E9000011", &datumTeilbekannt());
    m.addFeld("E9000012", "/UBAR/Allg/E9000012", &zeitraum(), 99);
    m.addFeld("E9000001", "/UBAR/Allg/E9000001", &m.zahl(), 99);
    m.addFeld("E9000002", "/UBAR/Allg/E9000002", &m.zahlOhneNegative(), 99);
    m.addFeld("E9000003", "/UBAR/Allg/E9000003", &m.text(), 99);
    m.addFeld("E9000004", "/UBAR/Allg/E9000004", nullptr);
    m.addFeld("E9000030", "/UBAR/Allg/E9000030", &tabellenRechtsform());
    // Rows directly below /UBAR: [1, row].
    m.addFeld("E9000020", "/UBAR/E9000020", &m.zahl(), 99);
    m.addFeld("E9000021", "/UBAR/E9000021", &m.text(), 99);
    // A second key of the participants of /SE, a text.
    m.addFeld("E6300002", "/SE/Bet/E6300002", &m.text());
}

}  // namespace kalvorrules_48_0::test
