/*
 * Builds the value rules of text and enumeration fields once, in one of four constructors, and
 * afterwards only reads them. Each constructor fills the lists and lookup maps its kind needs and
 * calls schliesseAb, which publishes the properties and indexes the values by position. Checking,
 * conversion, comparison and the category lookups then work from those members and change nothing.
 * The table kind also keeps a pointer to the table it got from the cache, so that table must
 * outlive the object.
 */
#include "kalvorrules/meta/FormatDefinitionString.h"

#include "kalvorrules/meta/DarstellungsInformation.h"
#include "kalvorrules/meta/FehlerKeys.h"
#include "kalvorrules/meta/FormaleFehlerMeldung.h"
#include "kalvorrules/meta/StringHelper.h"
#include "kalvorrules/runtime/FeldPruefKontext.h"
#include "kalvorrules/runtime/Utf8.h"

#include <stdexcept>

namespace kalvorrules_48_0 {

namespace {

// Catalogue ids passed to lookupFehlertextById. Texts 46 and 47 get the violated bound put in for
// their placeholder.
constexpr int kStringZuKurzId = 46;
constexpr int kStringZuLangId = 47;
constexpr int kStringMitNewlineId = 48;
constexpr int kEnumerationFalschId = 86;
constexpr char kEnumeration[] = "Enumeration";
constexpr char kOffeneEnumeration[] = "NichtAbgeschlosseneEnumeration";
constexpr char kUnbekannterSchluessel[] = "invalid map<K, T> key";

// Copies a list that ends with a null pointer. A null array gives an empty list, so the
// constructors need not tell a missing list from an empty one.
std::vector<std::string> liste(const char* const* texte) {
    std::vector<std::string> ergebnis;
    for (; texte != nullptr && *texte != nullptr; ++texte) {
        ergebnis.emplace_back(*texte);
    }
    return ergebnis;
}

// Building a std::string from a null pointer is undefined, so null becomes the empty text, which
// the rest of the class reads as "not set".
std::string text(const char* t) { return t != nullptr ? std::string(t) : std::string(); }

// The result refers into the table itself and is valid only as long as the table is.
const std::vector<std::string>& spalte(const Tabelle& tabelle, const std::string& name) {
    const auto it = tabelle.find(name);
    if (it == tabelle.end()) {
        throw std::out_of_range(kUnbekannterSchluessel);
    }
    return it->second;
}

// Static, so that getKategorieWert can return a reference to it after the call has ended.
const std::string& leererText() {
    static const std::string leer;
    return leer;
}

}  // namespace

FormatDefinitionString::FormatDefinitionString(const StringFormatRecord& record)
    : typName_("String"),
      minLaenge_(record.minLaenge),
      maxLaenge_(record.maxLaenge),
      publizierteMinLaenge_(record.minLaengeEigenschaft),
      publizierteMaxLaenge_(record.maxLaengeEigenschaft),
      muster_(text(record.muster)),
      fehlertext_(text(record.musterFehlertext)),
      zeilenumbruchErlaubt_(record.zeilenumbruchErlaubt),
      nurVorhandensein_(record.nurVorhandensein) {
    // An unset minimum of -1 is published as 1, while minLaenge_ keeps -1 and pruefeFormal then
    // tests no lower bound.
    schliesseAb(minLaenge_ == -1 ? 1 : minLaenge_, maxLaenge_);
}

FormatDefinitionString::FormatDefinitionString(const EnumerationFormatRecord& record)
    : typName_(kEnumeration), fehlertext_(text(record.fehlertext)), sWert_(text(record.sWert)) {
    werte_ = liste(record.werte);
    oberflaechenwerte_ = liste(record.oberflaechenwerte);
    // Pairs are built only as far as both lists reach; a value beyond that has no display text and
    // konvertiere returns it unchanged. emplace keeps the first entry, so if codes 1 and 2 both
    // show "A", "A" converts back to 1.
    for (std::size_t i = 0; i < werte_.size() && i < oberflaechenwerte_.size(); ++i) {
        wertZuAnzeige_.emplace(werte_[i], oberflaechenwerte_[i]);
        anzeigeZuWert_.emplace(oberflaechenwerte_[i], werte_[i]);
    }
    const std::vector<std::string> namen = liste(record.kategorien);
    const std::vector<std::string> kategorieWerte = liste(record.kategorieWerte);
    // The category values lie value by value, one cell per category name. With 3 names, name 1 of
    // value 2 is at 2 * 3 + 1 = 7. Cells past the end of the list are left out, and
    // getKategorieWert answers them with the empty text.
    if (!namen.empty()) {
        for (std::size_t i = 0; i < werte_.size(); ++i) {
            for (std::size_t j = 0; j < namen.size(); ++j) {
                const std::size_t stelle = i * namen.size() + j;
                if (stelle < kategorieWerte.size()) {
                    kategorien_[werte_[i]].emplace(namen[j], kategorieWerte[stelle]);
                }
            }
        }
    }
    werteMenge_.insert(werte_.begin(), werte_.end());
    schliesseAb(1, -1);
    eigenschaften_.setze("EnumerationOberflaechenwerte", oberflaechenwerte_);
    eigenschaften_.setze("EnumerationCategoryValues", kategorien_);
}

FormatDefinitionString::FormatDefinitionString(const OffeneEnumerationFormatRecord& record)
    : typName_(kOffeneEnumeration), maxLaenge_(record.maxLaenge), publizierteMaxLaenge_(record.maxLaenge) {
    // The values are suggestions only: werteMenge_ stays empty, so no value is refused for not
    // being in the list.
    werte_ = liste(record.vorschlaege);
    schliesseAb(1, maxLaenge_);
}

FormatDefinitionString::FormatDefinitionString(const TabellenEnumerationFormatRecord& record,
                                               const ITableCache& tabellen)
    : typName_(kEnumeration),
      minLaenge_(1),
      fehlertext_(text(record.fehlertext)),
      tabelle_(&tabellen.getTabelle(text(record.tabelle))),
      wertSpalte_(text(record.wertSpalte)),
      kategorieSpalten_(liste(record.kategorieSpalten)) {
    const Tabelle& tabelle = *tabelle_;
    const std::vector<std::string>& wertZellen = spalte(tabelle, wertSpalte_);
    // A column "Land" is shown through "Land_Display" if the table has one. Otherwise the values
    // serve as their own display texts, and both maps lead each value to itself.
    anzeigeSpalte_ = tabelle.count(wertSpalte_ + "_Display") != 0 ? wertSpalte_ + "_Display" : wertSpalte_;
    const std::vector<std::string>& anzeigeZellen = spalte(tabelle, anzeigeSpalte_);
    // The loop below reads both lists with the same index and no bounds check, so they must be
    // equally long.
    if (anzeigeSpalte_ != wertSpalte_ && wertZellen.size() != anzeigeZellen.size()) {
        throw std::invalid_argument("Inconsistent table for columns " + wertSpalte_ + " and " + anzeigeSpalte_);
    }
    werte_ = wertZellen;
    oberflaechenwerte_ = anzeigeZellen;
    for (std::size_t i = 0; i < werte_.size(); ++i) {
        wertZuAnzeige_.emplace(werte_[i], oberflaechenwerte_[i]);
        anzeigeZuWert_.emplace(oberflaechenwerte_[i], werte_[i]);
    }
    std::vector<const std::vector<std::string>*> kategorieZellen;
    for (const std::string& name : kategorieSpalten_) {
        kategorieZellen.push_back(&spalte(tabelle, name));
    }
    // Files each row under its cells in the category columns, in the order of kategorieSpalten_. A
    // column too short for the row adds an empty text, which keeps all keys equally long.
    for (std::size_t zeile = 0; zeile < werte_.size(); ++zeile) {
        std::vector<std::string> schluessel;
        for (const std::vector<std::string>* zellen : kategorieZellen) {
            schluessel.push_back(zeile < zellen->size() ? (*zellen)[zeile] : std::string());
        }
        std::map<std::string, std::string> zeilenWerte;
        // Keeps the row's cells from each column whose name begins with the value column's name,
        // the value column included; getKategorieWerte reads the value back from there.
        for (const auto& [name, zellen] : tabelle) {
            if (startsWith(name, wertSpalte_) && zeile < zellen.size()) {
                zeilenWerte.emplace(name, zellen[zeile]);
            }
        }
        zeilenNachKategorie_[schluessel].push_back(std::move(zeilenWerte));
    }
    werteMenge_.insert(werte_.begin(), werte_.end());
    schliesseAb(1, -1);
    eigenschaften_.setze("EnumerationOberflaechenwerte", oberflaechenwerte_);
}

// Must run after werte_, fehlertext_ and sWert_ are filled, because it copies their state at that
// moment. The lengths are parameters because the published ones can differ from those pruefeFormal
// tests.
void FormatDefinitionString::schliesseAb(int minLaenge, int maxLaenge) {
    eigenschaften_.setze("MinLaenge", minLaenge);
    eigenschaften_.setze("MaxLaenge", maxLaenge);
    eigenschaften_.setze("Feldtyp", typName_);
    eigenschaften_.setze("Fehlertext", fehlertext_);
    if (typName_ != "String") {
        eigenschaften_.setze("EnumerationWerte", werte_);
    }
    if (typName_ == kEnumeration && !sWert_.empty()) {
        eigenschaften_.setze("SValue", sWert_);
    }
    for (std::size_t i = 0; i < werte_.size(); ++i) {
        // emplace ignores a repeated value, so it keeps its first position and vergleiche sorts by
        // that.
        position_.emplace(werte_[i], i);
    }
}

// Reports the first broken rule and returns that report's result; 0 means that all rules hold. A
// format with a pattern skips the value list, but line breaks and lengths are still tested after
// either.
int FormatDefinitionString::pruefeFormal(FeldPruefKontext& kontext, const IMetaDataValidierung* /*meta*/) const {
    const std::string& v = kontext.getWert();
    if (!muster_.text().empty()) {
        if (!muster_.matches(v)) {
            return reportFormalError(FehlerKeys::stringFalschesMuster, replaceFeldPlaceholders(fehlertext_, kontext),
                                     kontext);
        }
    } else if (!werteMenge_.empty() && typName_ != kOffeneEnumeration) {
        // With enumeration conversion switched on the field holds a display text, so the value is
        // looked up among the display texts instead of the codes.
        const bool anzeige =
            kontext.getDarstellungsInformation()->isKonvertiereEnumerationen() && !wertZuAnzeige_.empty();
        const bool bekannt = anzeige ? anzeigeZuWert_.count(v) != 0 : werteMenge_.count(v) != 0;
        if (!bekannt) {
            return reportFormalError(FehlerKeys::stringFalschesMuster,
                                     replaceFeldPlaceholders(getFehlertextOderStandard(), kontext), kontext);
        }
    }
    if (!zeilenumbruchErlaubt_ && v.find_first_of("\n\r") != std::string::npos) {
        return reportFormalError(FehlerKeys::stringMitNewline, lookupFehlertextById(kStringMitNewlineId), kontext);
    }
    // A bound of 0 or below is switched off. The count comes from laengeInZeichen because v.size()
    // would count bytes, and "ä" takes two of them in UTF-8. Both bounds are inclusive: with a
    // maximum of 5, length 5 passes and 6 is reported.
    if (minLaenge_ > 0 || maxLaenge_ > 0) {
        const auto laenge = static_cast<std::int64_t>(laengeInZeichen(v));
        if (minLaenge_ > 0 && laenge < minLaenge_) {
            return reportFormalError(
                FehlerKeys::stringZuKurz,
                replaceAll(lookupFehlertextById(kStringZuKurzId), "<minLength>", std::to_string(minLaenge_)), kontext);
        }
        if (maxLaenge_ > 0 && laenge > maxLaenge_) {
            return reportFormalError(
                FehlerKeys::stringZuLang,
                replaceAll(lookupFehlertextById(kStringZuLangId), "<maxLength>", std::to_string(maxLaenge_)), kontext);
        }
    }
    return 0;
}

std::string FormatDefinitionString::getFehlertextOderStandard() const {
    return fehlertext_.empty() ? lookupFehlertextById(kEnumerationFalschId) : fehlertext_;
}

const boost::any& FormatDefinitionString::getEigenschaft(const std::string& key) const {
    return eigenschaften_.get(key, leererWert());
}

std::string FormatDefinitionString::getText(const IMetaDataValidierung* /*meta*/, const DisplayInfoMap& /*d*/) const {
    return std::string();
}

std::string FormatDefinitionString::konvertiere(const std::string& wert, const DarstellungsInformation& info,
                                                bool zurAnzeige, const IDefdatenSteuernummer* /*defdaten*/) const {
    // Free text and open enumerations have no display map, so they leave here unchanged whatever
    // the settings say.
    if (wertZuAnzeige_.empty() || !info.isKonvertiereEnumerationen()) {
        return wert;
    }
    const auto& abbildung = zurAnzeige ? wertZuAnzeige_ : anzeigeZuWert_;
    const auto it = abbildung.find(wert);
    // A text without a partner is passed through as it is; refusing it is left to pruefeFormal.
    return it != abbildung.end() ? it->second : wert;
}

int FormatDefinitionString::vergleiche(const std::string& a, const std::string& b) const {
    // Enumerations sort by list position, not by text. With the values "B", "A", "B" comes first;
    // an unlisted text gets position 2, after both, and two unlisted texts compare equal.
    if (typName_ == kEnumeration && !werte_.empty()) {
        auto stelle = [this](const std::string& x) {
            const auto it = position_.find(x);
            return it != position_.end() ? it->second : werte_.size();
        };
        const std::size_t pa = stelle(a);
        const std::size_t pb = stelle(b);
        return pa < pb ? -1 : (pa > pb ? 1 : 0);
    }
    return vergleicheOhneGrossKlein(a, b);
}

const std::string& FormatDefinitionString::getKategorieWert(const std::string& wert,
                                                            const std::string& kategorie) const {
    // Only the table constructor sets tabelle_, so null means that the categories were copied from
    // the record.
    if (tabelle_ == nullptr) {
        const auto it = kategorien_.find(wert);
        if (it == kategorien_.end()) {
            return leererText();
        }
        const auto k = it->second.find(kategorie);
        return k != it->second.end() ? k->second : leererText();
    }
    const std::vector<std::string>& wertZellen = spalte(*tabelle_, wertSpalte_);
    // Finds the first row with this value; zeile equal to the column's size means not found. The
    // category is read from a column such as "Land.Region", which may be shorter than the value
    // column and so needs its own bounds check.
    std::size_t zeile = 0;
    while (zeile < wertZellen.size() && wertZellen[zeile] != wert) {
        ++zeile;
    }
    const auto kategorieSpalte = tabelle_->find(wertSpalte_ + "." + kategorie);
    if (zeile == wertZellen.size() || kategorieSpalte == tabelle_->end() || zeile >= kategorieSpalte->second.size()) {
        return leererText();
    }
    return kategorieSpalte->second[zeile];
}

std::set<std::string> FormatDefinitionString::getKategorieWerte(const std::vector<std::string>& kategorieWerte) const {
    std::set<std::string> ergebnis;
    // The whole list must match in number and order, because the constructor built the keys in the
    // order of kategorieSpalten_.
    const auto it = zeilenNachKategorie_.find(kategorieWerte);
    if (it == zeilenNachKategorie_.end()) {
        return ergebnis;
    }
    for (const auto& zeile : it->second) {
        const auto zelle = zeile.find(wertSpalte_);
        if (zelle != zeile.end()) {
            ergebnis.insert(zelle->second);
        }
    }
    return ergebnis;
}

}  // namespace kalvorrules_48_0
