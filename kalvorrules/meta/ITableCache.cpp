/*
 * Turns a list of compressed CSV records into tables that map a column name to its values. The
 * constructor drives the work: for each record, ladeTabelle inflates the bytes and hands the text
 * to leseCsv, and the result is filed under the record's name. From then on getTabelle only looks
 * up finished tables and returns references into the map.
 */
#include "kalvorrules/meta/ITableCache.h"

#include "kalvorrules/meta/StringHelper.h"

#include <zlib.h>

#include <stdexcept>

namespace kalvorrules_48_0 {

ITableCache::ITableCache(const TabellenRecord* tabellen) {
    if (tabellen == nullptr) {
        return;
    }
    for (const TabellenRecord* record = tabellen; record->data != nullptr; ++record) {
        Tabelle tabelle = ladeTabelle(*record);
        // emplace keeps an existing entry, yet a repeated name has by then been inflated and
        // parsed, so a damaged duplicate still ends the construction.
        tabellen_.emplace(record->name != nullptr ? record->name : "", std::move(tabelle));
    }
}

const Tabelle& ITableCache::getTabelle(const std::string& name) const {
    const auto eintrag = tabellen_.find(name);
    if (eintrag == tabellen_.end()) {
        throw std::out_of_range("invalid map<K, T> key");
    }
    return eintrag->second;
}

Tabelle ITableCache::ladeTabelle(const TabellenRecord& record) {
    // Negative sizes cannot be handed to zlib; they make the call fail and
    // the message below tells the sizes.
    const uLong gepackt = record.packedSize > 0 ? static_cast<uLong>(record.packedSize) : 0;
    std::vector<Bytef> puffer(record.rawSize > 0 ? static_cast<std::size_t>(record.rawSize) : 0);
    uLongf laenge = static_cast<uLongf>(puffer.size());
    // data() of an empty vector may be null, so zlib is given the address of this byte with a
    // capacity of 0.
    Bytef leer = 0;
    const int ergebnis = uncompress(puffer.empty() ? &leer : puffer.data(), &laenge, record.data, gepackt);
    // uncompress writes the real length into laenge. A stream shorter than rawSize still returns
    // Z_OK, which is why the length is compared as well.
    if (ergebnis != Z_OK || record.rawSize < 0 || laenge != static_cast<uLongf>(record.rawSize)) {
        throw std::runtime_error(std::to_string(ergebnis) + " != Z_OK || " + std::to_string(laenge) +
                                 " != static_cast<uLongf>(" + std::to_string(record.rawSize) + ")");
    }
    return leseCsv(record.name != nullptr ? record.name : "",
                   std::string(reinterpret_cast<const char*>(puffer.data()), puffer.size()));
}

Tabelle ITableCache::leseCsv(const std::string& name, const std::string& text) {
    std::size_t zeilenEnde = text.find('\n');
    // Without a newline, zeilenEnde is npos: the whole text is the header, the loop never runs and
    // the table is empty.
    std::vector<std::string> kopf = split(text.substr(0, zeilenEnde), ';');
    for (std::string& spalte : kopf) {
        spalte = trim(spalte);
    }
    Tabelle tabelle;
    std::vector<std::string> felder;
    while (zeilenEnde != std::string::npos) {
        const std::size_t anfang = zeilenEnde + 1;
        zeilenEnde = text.find('\n', anfang);
        const std::string zeile =
            text.substr(anfang, zeilenEnde == std::string::npos ? std::string::npos : zeilenEnde - anfang);
        // This also absorbs a final newline: in "a;b\n1;2\n" the last pass starts at 8, the text's
        // size, gets an empty line and ends the loop.
        if (zeile.empty()) {
            continue;
        }
        felder.clear();
        split(zeile, ';', felder);
        if (felder.size() != kopf.size()) {
            throw std::runtime_error("Erroneous csv-file " + name + " values " + zeile +
                                     " do not correspond to header size " + std::to_string(kopf.size()));
        }
        for (std::size_t i = 0; i < felder.size(); ++i) {
            tabelle[kopf[i]].push_back(trim(felder[i]));
        }
    }
    return tabelle;
}

}  // namespace kalvorrules_48_0
