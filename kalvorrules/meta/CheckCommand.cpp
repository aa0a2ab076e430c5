#include "kalvorrules/meta/CheckCommand.h"

#include "kalvorrules/meta/FehlerKeys.h"
#include "kalvorrules/meta/FeldWerteIteratorWrapper.h"
#include "kalvorrules/meta/FormaleFehlerConstants.h"
#include "kalvorrules/meta/FormaleFehlerMeldung.h"
#include "kalvorrules/meta/FormatDefinitionString.h"
#include "kalvorrules/meta/IFormatDefinition.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/meta/StringHelper.h"
#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/FeldPruefKontext.h"
#include "kalvorrules/runtime/FlacheHashtabelle.h"
#include "kalvorrules/runtime/GermanClock.h"
#include "kalvorrules/runtime/IIdentifier.h"
#include "kalvorrules/runtime/IndexKonstanten.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"
#include "kalvorrules/runtime/Utf8.h"

#include <boost/any.hpp>
#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_set>

namespace kalvorrules_48_0 {

namespace {

using F = IFormaleFehlerConstants;

// Values of this many characters or more are refused unread.
constexpr std::uint64_t kMaxZeichen = 100000;

ValidierungsModus standardModus() {
    ValidierungsModus modus;
    modus.zeitpunkt = GermanClock::now();
    return modus;
}

// The field name cut before the "/" that follows its (position + 1)-th name;
// the whole name when it has fewer.
std::string gruppenname(const std::string& feldname, std::size_t position) {
    std::size_t start = !feldname.empty() && feldname[0] == '/' ? 1 : 0;
    for (std::size_t n = 0;; ++n) {
        const std::size_t pos = feldname.find('/', start);
        if (pos == std::string::npos) {
            return feldname;
        }
        if (n == position) {
            return feldname.substr(0, pos);
        }
        start = pos + 1;
    }
}

// Sorts records whose order is decided first by `vorn`, then by the high
// half of `mitte`: counted into one bucket per pair of those, then each
// bucket sorted on its own, which is much shorter than the whole. Falls back
// to one sort when the pairs are spread too thin.
template <class T, class Vor>
void ordneGezaehlt(std::vector<T>& v, Vor vor) {
    constexpr std::size_t kKlassenMax = 64;
    if (v.size() < 256) {
        std::sort(v.begin(), v.end(), vor);
        return;
    }
    struct Klasse {
        std::uint64_t vorn;
        std::uint32_t min;
        std::uint32_t max;
        std::size_t basis;
    };
    std::vector<Klasse> klassen;
    std::vector<std::uint8_t> klasseVon(v.size());
    std::size_t letzte = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const auto hoch = static_cast<std::uint32_t>(v[i].mitte >> 32);
        if (klassen.empty() || klassen[letzte].vorn != v[i].vorn) {
            letzte = 0;
            while (letzte < klassen.size() && klassen[letzte].vorn != v[i].vorn) {
                ++letzte;
            }
            if (letzte == klassen.size()) {
                if (klassen.size() == kKlassenMax) {
                    std::sort(v.begin(), v.end(), vor);
                    return;
                }
                klassen.push_back(Klasse{v[i].vorn, hoch, hoch, 0});
            }
        }
        Klasse& k = klassen[letzte];
        k.min = std::min(k.min, hoch);
        k.max = std::max(k.max, hoch);
        klasseVon[i] = static_cast<std::uint8_t>(letzte);
    }
    std::vector<std::size_t> rang(klassen.size());
    for (std::size_t i = 0; i < rang.size(); ++i) {
        rang[i] = i;
    }
    std::sort(rang.begin(), rang.end(), [&klassen](std::size_t a, std::size_t b) { return klassen[a].vorn < klassen[b].vorn; });
    std::size_t eimer = 0;
    for (const std::size_t k : rang) {
        klassen[k].basis = eimer;
        eimer += static_cast<std::size_t>(klassen[k].max - klassen[k].min) + 1;
        if (eimer > 4 * v.size() + 4096) {
            std::sort(v.begin(), v.end(), vor);
            return;
        }
    }
    std::vector<std::uint32_t> anfang(eimer + 1, 0);
    const auto eimerVon = [&](std::size_t i) {
        const Klasse& k = klassen[klasseVon[i]];
        return k.basis + (static_cast<std::uint32_t>(v[i].mitte >> 32) - k.min);
    };
    for (std::size_t i = 0; i < v.size(); ++i) {
        ++anfang[eimerVon(i) + 1];
    }
    for (std::size_t e = 0; e < eimer; ++e) {
        anfang[e + 1] += anfang[e];
    }
    std::vector<T> geordnet(v.size());
    {
        std::vector<std::uint32_t> naechster(anfang.begin(), anfang.end() - 1);
        for (std::size_t i = 0; i < v.size(); ++i) {
            geordnet[naechster[eimerVon(i)]++] = v[i];
        }
    }
    for (std::size_t e = 0; e < eimer; ++e) {
        if (anfang[e + 1] - anfang[e] > 1) {
            std::sort(geordnet.begin() + anfang[e], geordnet.begin() + anfang[e + 1], vor);
        }
    }
    v.swap(geordnet);
}

}  // namespace

CheckCommand::CheckCommand(IValidatorIntern* regelwerk, const ValidierungsModus& modus,
                           const IMetaDataValidierung* metaDaten, ILogger* iLogger)
    : logger(iLogger),
      mode(modus),
      display(metaDaten->getDezimaltrenner(), mode.darstellungsEinstellungen, metaDaten->getVeranlagungsjahr()),
      ruleSet(regelwerk),
      meta(metaDaten),
      runtimeData(metaDaten, &mode, &display),
      charTester(&metaDaten->getZeichensatz()),
      reportErrors(mode.regelart == 0 || mode.regelart == 3),
      taxNumberData(mode.defdatenSteuernummer) {}

CheckCommand::CheckCommand(IValidatorIntern* regelwerk, const IMetaDataValidierung* metaDaten, ILogger* iLogger,
                           IDaten* daten)
    : CheckCommand(regelwerk, standardModus(), metaDaten, iLogger) {
    runtimeData.setDaten(daten);
}

CheckCommand::~CheckCommand() = default;

const CheckCommand::NamensAngaben& CheckCommand::angaben(const std::string& name) {
    if (letzteAngaben_ != nullptr && name == letzteKennung_) {
        return *letzteAngaben_;
    }
    auto it = angaben_.find(name);
    if (it == angaben_.end()) {
        NamensAngaben a;
        a.istFeld = meta->isFeld(name);
        a.istContainer = meta->isContainer(name);
        if (a.istFeld) {
            a.uniqueName = &meta->getUniqueName(name);
            a.maxIndices = &meta->getFeldMaxIndices(*a.uniqueName);
            a.maxUsb = meta->getMaxUsb(*a.uniqueName);
            a.format = meta->getFormatDefinition(*a.uniqueName);
            if (const auto* s = dynamic_cast<const FormatDefinitionString*>(a.format)) {
                a.nurVorhandensein = s->isNurVorhandensein();
            }
            if (a.format != nullptr) {
                const std::string* typ = boost::any_cast<std::string>(&a.format->getEigenschaft("Feldtyp"));
                a.enumeration = typ != nullptr && *typ == "Enumeration";
            }
            a.nummer = nummer(*a.uniqueName);
            namen_[a.nummer].gespeichert = true;
        } else if (a.istContainer) {
            a.maxIndices = &meta->getContainerMaxIndices(name);
            a.nummer = nummer(name);
            namen_[a.nummer].gespeichert = true;
        }
        it = angaben_.emplace(name, a).first;
    }
    letzteKennung_ = name;
    letzteAngaben_ = &it->second;
    return it->second;
}

std::uint32_t CheckCommand::nummer(const std::string& text) {
    const auto [it, neu] = nummern_.emplace(text, static_cast<std::uint32_t>(namen_.size()));
    if (neu) {
        namen_.emplace_back();
        namen_.back().text = text;
    }
    return it->second;
}

std::uint32_t CheckCommand::feldgruppe(std::uint32_t name) {
    if (!namen_[name].feldgruppeBestimmt) {
        const std::string gruppe = RtInternalIdentifier::getGruppenpfad(meta->getPfadName(namen_[name].text));
        const std::uint32_t g = gruppe.empty() ? kKeinName : nummer(gruppe);
        namen_[name].feldgruppe = g;
        namen_[name].feldgruppeBestimmt = true;
    }
    return namen_[name].feldgruppe;
}

std::uint32_t CheckCommand::eltern(std::uint32_t gruppe) {
    if (!namen_[gruppe].elternBestimmt) {
        const std::string pfad = RtInternalIdentifier::getGruppenpfad(namen_[gruppe].text);
        const std::uint32_t e = pfad.empty() ? kKeinName : nummer(pfad);
        namen_[gruppe].eltern = e;
        namen_[gruppe].elternBestimmt = true;
    }
    return namen_[gruppe].eltern;
}

// The checked values of a run in flat storage: one record per value in the
// order of entry, its indices in one array, its texts in blocks that never
// move, and an open-addressing table of record numbers by address for the
// records that must be found while checking (values of fields with
// sub-areas, containers, completed groups). The names are numbers of the
// command's name table.
class CheckCommand::GepruefteWerte {
public:
    static constexpr std::uint32_t kKeiner = 0xFFFFFFFFu;

    // The table of addresses is no longer asked.
    void gibAdressenFrei() {
        std::vector<Platz>().swap(plaetze_);
        gefunden_ = 0;
    }

    struct Satz {
        std::uint32_t name;
        int usb;
        const int* indizes;
        std::uint32_t anzahl;
        const char* wert = nullptr;
        const char* intern = nullptr;
        std::uint32_t wertLaenge = 0;
        std::uint32_t internLaenge = 0;
        std::uint32_t hash;
        // Taken back after it was entered (its sub-area number is no number).
        bool entfernt = false;
    };

    const int* indizesVon(const Satz& s) const noexcept { return s.indizes; }
    std::size_t anzahl() const noexcept { return anzahl_; }
    Satz& operator[](std::uint32_t nr) noexcept { return saetze_[nr >> kSatzBits][nr & (kSatzBlock - 1)]; }
    const Satz& operator[](std::uint32_t nr) const noexcept { return saetze_[nr >> kSatzBits][nr & (kSatzBlock - 1)]; }

    // The record of the address, or kKeiner.
    std::uint32_t finde(std::uint32_t name, int usb, const int* indizes, std::size_t n) const noexcept {
        if (gefunden_ == 0) {
            return kKeiner;
        }
        const std::uint32_t h = streue(name, usb, indizes, n);
        const std::size_t maske = plaetze_.size() - 1;
        for (std::size_t i = h & maske;; i = (i + 1) & maske) {
            const Platz& p = plaetze_[i];
            if (p.nummer == 0) {
                return kKeiner;
            }
            if (p.hash == h) {
                const Satz& s = (*this)[p.nummer - 1];
                if (s.name == name && s.usb == usb && s.anzahl == n &&
                    std::equal(indizes, indizes + n, s.indizes)) {
                    return p.nummer - 1;
                }
            }
        }
    }

    // A new record, without texts; entered in the table of addresses
    // (which must not hold the address yet) when `finden`.
    std::uint32_t neu(std::uint32_t name, int usb, const int* indizes, std::size_t n, bool finden) {
        if (finden && 2 * (gefunden_ + 1) > plaetze_.size()) {
            wachse();
        }
        Satz s;
        s.name = name;
        s.usb = usb;
        s.indizes = kopiere(indizes, n);
        s.anzahl = static_cast<std::uint32_t>(n);
        s.hash = streue(name, usb, indizes, n);
        const auto nr = static_cast<std::uint32_t>(anzahl_);
        if ((anzahl_ & (kSatzBlock - 1)) == 0) {
            saetze_.push_back(std::make_unique<Satz[]>(kSatzBlock));
        }
        (*this)[nr] = s;
        ++anzahl_;
        if (!finden) {
            return nr;
        }
        ++gefunden_;
        const std::size_t maske = plaetze_.size() - 1;
        std::size_t i = s.hash & maske;
        while (plaetze_[i].nummer != 0) {
            i = (i + 1) & maske;
        }
        plaetze_[i] = Platz{s.hash, nr + 1};
        return nr;
    }

    // The record's texts, copied; the stored form shares the value's copy
    // when they are equal.
    void setzeTexte(std::uint32_t nr, std::string_view wert, std::string_view intern) {
        Satz& s = (*this)[nr];
        s.wert = kopiere(wert);
        s.wertLaenge = static_cast<std::uint32_t>(wert.size());
        s.intern = intern == wert ? s.wert : kopiere(intern);
        s.internLaenge = static_cast<std::uint32_t>(intern.size());
        s.entfernt = false;
    }
    // The texts of a present-only instance, "X" for both.
    void setzeVorhanden(std::uint32_t nr) {
        Satz& s = (*this)[nr];
        s.wert = s.intern = "X";
        s.wertLaenge = s.internLaenge = 1;
        s.entfernt = false;
    }

private:
    struct Platz {
        std::uint32_t hash = 0;
        // The record's number + 1; 0 for an empty slot.
        std::uint32_t nummer = 0;
    };

    static std::uint32_t streue(std::uint32_t name, int usb, const int* indizes, std::size_t n) noexcept {
        std::uint64_t h = mischeBits((static_cast<std::uint64_t>(name) << 32) | static_cast<std::uint32_t>(usb));
        for (std::size_t i = 0; i < n; ++i) {
            h = mischeBits(h ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(indizes[i])) + (i << 32)));
        }
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }

    void wachse() { verteileNeu(plaetze_, plaetze_.empty() ? 1024 : 2 * plaetze_.size()); }

    const char* kopiere(std::string_view text) {
        if (text.empty()) {
            return "";
        }
        constexpr std::size_t kBlock = 256 * 1024;
        if (text.size() > kBlock / 4) {
            // A long text gets a block of its own.
            grosse_.push_back(std::make_unique<char[]>(text.size()));
            std::memcpy(grosse_.back().get(), text.data(), text.size());
            return grosse_.back().get();
        }
        if (bloecke_.empty() || kBlock - belegt_ < text.size()) {
            bloecke_.push_back(std::make_unique<char[]>(kBlock));
            belegt_ = 0;
        }
        char* p = bloecke_.back().get() + belegt_;
        std::memcpy(p, text.data(), text.size());
        belegt_ += text.size();
        return p;
    }

    // Records and indices in blocks that never move: no copy when they grow,
    // no room doubled at the end.
    static constexpr std::uint32_t kSatzBits = 12;
    static constexpr std::uint32_t kSatzBlock = 1u << kSatzBits;
    static constexpr std::size_t kIndexBlock = 16 * 1024;
    const int* kopiere(const int* indizes, std::size_t n) {
        if (n == 0) {
            return nullptr;
        }
        if (indexBloecke_.empty() || kIndexBlock - indizesBelegt_ < n) {
            indexBloecke_.push_back(std::make_unique<int[]>(std::max(n, kIndexBlock)));
            indizesBelegt_ = 0;
        }
        int* p = indexBloecke_.back().get() + indizesBelegt_;
        std::copy(indizes, indizes + n, p);
        indizesBelegt_ += n;
        return p;
    }
    std::vector<std::unique_ptr<Satz[]>> saetze_;
    std::size_t anzahl_ = 0;
    std::vector<std::unique_ptr<int[]>> indexBloecke_;
    std::size_t indizesBelegt_ = 0;
    std::vector<Platz> plaetze_;
    std::vector<std::unique_ptr<char[]>> bloecke_;
    std::vector<std::unique_ptr<char[]>> grosse_;
    std::size_t belegt_ = 0;
    std::size_t gefunden_ = 0;
};

template <class Weiter>
void CheckCommand::klettere(const RtInternalIdentifier& identifier, Weiter weiter) const {
    // A group is named by its path, so its own name is the path to climb on.
    std::optional<RtInternalIdentifier> gruppe =
        identifier.getGruppenIdentifier(meta->getPfadName(identifier.getFeldname()));
    while (gruppe && weiter(*gruppe)) {
        gruppe = gruppe->getGruppenIdentifier(gruppe->getFeldname());
    }
}

CheckCommand::Relevanzfilter CheckCommand::baueRelevanzfilter(const std::set<RtInternalIdentifier>* relevant,
                                                              bool a12dv) const {
    Relevanzfilter filter;
    if (relevant == nullptr) {
        return filter;
    }
    if (!a12dv) {
        for (const RtInternalIdentifier& id : *relevant) {
            filter[id.getFeldname()].insert(id);
        }
        return filter;
    }
    std::set<RtInternalIdentifier> huelle(*relevant);
    for (const RtInternalIdentifier& id : *relevant) {
        klettere(id, [&huelle](const RtInternalIdentifier& gruppe) { return huelle.insert(gruppe).second; });
    }
    for (const RtInternalIdentifier& id : huelle) {
        filter[id.getFeldname()].insert(id);
    }
    return filter;
}

bool CheckCommand::istRelevant(const Relevanzfilter& filter, const RtInternalIdentifier& identifier) {
    const auto it = filter.find(identifier.getFeldname());
    if (it == filter.end()) {
        return false;
    }
    if (it->second.count(identifier) != 0) {
        return true;
    }
    return std::any_of(it->second.begin(), it->second.end(),
                       [&identifier](const RtInternalIdentifier& muster) { return muster.passtZu(identifier); });
}

void CheckCommand::runFormalCheck(const std::set<RtInternalIdentifier>* relevant, IErgebnis* ergebnis) {
    if (logger.isTraceEnabled()) {
        logger.trace("Starte die formale Pruefung");
    }
    const std::int64_t start = logger.startZeit();
    const bool a12dv = !meta->isNichtA12DV();
    const Relevanzfilter filter = baueRelevanzfilter(relevant, a12dv);

    IDaten* daten = runtimeData.getDaten();
    GepruefteWerte werte;
    FeldWerteIteratorWrapper iterator(logger.getLogger(), daten->createIterator());
    for (; iterator.istGueltig(); iterator.weiterschalten()) {
        const IIdentifier& identifier = iterator.aktuellesElement();
        const NamensAngaben& feld = angaben(identifier.getFeldkennung());
        if (!feld.istFeld) {
            if (feld.istContainer && a12dv) {
                if (pruefeAdresse(ergebnis, identifier, *feld.maxIndices)) {
                    const std::string wert = daten->getWert(identifier);
                    if (!wert.empty()) {
                        speichere(werte, identifier, feld, wert, wert, ergebnis);
                    }
                }
            } else {
                runtimeData.addIdentifier(identifier);
            }
            continue;
        }
        if (!pruefeAdresse(ergebnis, identifier, *feld.maxIndices) || !pruefeUsb(ergebnis, identifier, feld.maxUsb)) {
            continue;
        }
        if (logger.isInfoEnabled()) {
            logger.info("Field == " + daten->toKennungstext(identifier));
        }
        if (!filter.empty() &&
            !istRelevant(filter, RtInternalIdentifier(*feld.uniqueName, IndexVektor(identifier.getIndizes()),
                                                      identifier.getUsb()))) {
            continue;
        }
        if (feld.nurVorhandensein) {
            speichere(werte, identifier, feld, "X", "X", ergebnis);
            continue;
        }
        pruefeWert(ergebnis, identifier, iterator.aktuellerWert(), feld, werte);
    }

    using Satz = GepruefteWerte::Satz;
    // The order of the identifiers the records stand for: name length,
    // number of indices, Usb, then the words [indices..., the name's rank];
    // the first four words packed, so that most comparisons compare three
    // numbers.
    struct Ordnung {
        std::uint64_t vorn;
        std::uint64_t mitte;
        std::uint64_t hinten;
        std::uint32_t satz;
    };
    const auto wort = [this, &werte](const Satz& s, std::uint32_t i) -> std::uint64_t {
        return i < s.anzahl ? static_cast<std::uint32_t>(werte.indizesVon(s)[i]) ^ 0x80000000u
                            : i == s.anzahl ? namen_[s.name].rang : 0;
    };
    const auto ordnungVon = [this, &werte, &wort](std::uint32_t nr) {
        const Satz& s = werte[nr];
        const std::uint64_t laenge = std::min<std::uint64_t>(namen_[s.name].text.size(), 0xFFFF);
        const std::uint64_t anzahl = std::min<std::uint64_t>(s.anzahl, 0xFFFF);
        const std::uint64_t usb = static_cast<std::uint32_t>(s.usb) ^ 0x80000000u;
        return Ordnung{(laenge << 48) | (anzahl << 32) | usb, (wort(s, 0) << 32) | wort(s, 1),
                       (wort(s, 2) << 32) | wort(s, 3), nr};
    };
    // The whole comparison, for ties of the packed numbers.
    const auto vergleiche = [this, &werte, &wort](const Ordnung& a, const Ordnung& b) {
        const Satz& x = werte[a.satz];
        const Satz& y = werte[b.satz];
        const std::size_t lx = namen_[x.name].text.size();
        const std::size_t ly = namen_[y.name].text.size();
        if (lx != ly) {
            return lx < ly ? -1 : 1;
        }
        if (x.anzahl != y.anzahl) {
            return x.anzahl < y.anzahl ? -1 : 1;
        }
        if (x.usb != y.usb) {
            return x.usb < y.usb ? -1 : 1;
        }
        for (std::uint32_t i = 0; i <= x.anzahl; ++i) {
            const std::uint64_t wx = wort(x, i);
            const std::uint64_t wy = wort(y, i);
            if (wx != wy) {
                return wx < wy ? -1 : 1;
            }
        }
        return 0;
    };
    const auto vor = [&vergleiche](const Ordnung& a, const Ordnung& b) {
        if (a.vorn != b.vorn) {
            return a.vorn < b.vorn;
        }
        if (a.mitte != b.mitte) {
            return a.mitte < b.mitte;
        }
        if (a.hinten != b.hinten) {
            return a.hinten < b.hinten;
        }
        const int c = vergleiche(a, b);
        return c != 0 ? c < 0 : a.satz < b.satz;
    };
    const auto gleicheAdresse = [&vergleiche](const Ordnung& a, const Ordnung& b) {
        return a.vorn == b.vorn && a.mitte == b.mitte && a.hinten == b.hinten && vergleiche(a, b) == 0;
    };

    // Every group name a value may climb through, so that the names are
    // complete before they are ranked.
    for (std::uint32_t n = 0, bekannt = static_cast<std::uint32_t>(namen_.size()); a12dv && n < bekannt; ++n) {
        if (!namen_[n].gespeichert) {
            continue;
        }
        for (std::uint32_t g = feldgruppe(n); g != kKeinName && !namen_[g].elternBestimmt; g = eltern(g)) {
        }
    }
    std::vector<std::uint32_t> nachText(namen_.size());
    for (std::uint32_t i = 0; i < nachText.size(); ++i) {
        nachText[i] = i;
    }
    std::sort(nachText.begin(), nachText.end(), [this](std::uint32_t a, std::uint32_t b) {
        const std::string& x = namen_[a].text;
        const std::string& y = namen_[b].text;
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    for (std::uint32_t i = 0; i < nachText.size(); ++i) {
        namen_[nachText[i]].rang = i;
    }

    // The stored values in the order of their identifiers: name length,
    // number of indices, Usb, the indices, the name; an instance entered
    // twice under one name keeps its first value.
    std::vector<Ordnung> werteOrdnung;
    werteOrdnung.reserve(werte.anzahl());
    for (std::uint32_t nr = 0; nr < werte.anzahl(); ++nr) {
        if (!werte[nr].entfernt) {
            werteOrdnung.push_back(ordnungVon(nr));
        }
    }
    ordneGezaehlt(werteOrdnung, vor);
    werteOrdnung.erase(std::unique(werteOrdnung.begin(), werteOrdnung.end(),
                                   gleicheAdresse),
                       werteOrdnung.end());

    // The enclosing groups of the stored values, as ("X", "X"): from each
    // value up to the first group instance that is known, a stored
    // container or a group completed before. In the order of the values an
    // instance's values come one after another, so the group instance met
    // last under a group name answers most climbs.
    std::vector<Ordnung> gruppenOrdnung;
    if (a12dv) {
        IndexVektor indizes;
        for (std::size_t j = 0; j < werteOrdnung.size(); ++j) {
            // The records lie in the order of entry: fetched ahead.
            if (j + 16 < werteOrdnung.size()) {
                __builtin_prefetch(&werte[werteOrdnung[j + 16].satz]);
            }
            if (j + 8 < werteOrdnung.size()) {
                __builtin_prefetch(werte[werteOrdnung[j + 8].satz].indizes);
            }
            const Satz& s = werte[werteOrdnung[j].satz];
            const int usb = s.usb;
            const std::uint32_t name = s.name;
            indizes.assign(werte.indizesVon(s), werte.indizesVon(s) + s.anzahl);
            if (!filter.empty() && !istRelevant(filter, RtInternalIdentifier(namen_[name].text, indizes, usb))) {
                continue;
            }
            for (std::uint32_t g = feldgruppe(name); g != kKeinName && !indizes.empty(); g = eltern(g)) {
                if (indizes.size() > 1) {
                    indizes.pop_back();
                }
                Name& gruppe = namen_[g];
                if (gruppe.hatLetzte && gruppe.letzteUsb == usb && gruppe.letzte == indizes) {
                    break;
                }
                gruppe.letzteUsb = usb;
                gruppe.letzte = indizes;
                gruppe.hatLetzte = true;
                if (werte.finde(g, usb, indizes.data(), indizes.size()) != GepruefteWerte::kKeiner) {
                    break;
                }
                const std::uint32_t nr = werte.neu(g, usb, indizes.data(), indizes.size(), true);
                werte.setzeVorhanden(nr);
                gruppenOrdnung.push_back(ordnungVon(nr));
            }
        }
        ordneGezaehlt(gruppenOrdnung, vor);
    }

    IndexAbbildung& abbildung = runtimeData.getIndexAbbildung();
    const auto lade = [&](std::uint32_t nr) {
        const Satz& s = werte[nr];
        Name& name = namen_[s.name];
        if (name.ziel == nullptr) {
            name.ziel = &runtimeData.ladeziel(name.text);
        }
        const int* indizes = werte.indizesVon(s);
        int usb = s.usb;
        if (usb != 0 && usb != kKeinUsb) {
            // The Usb mapped to its internal number.
            usb = abbildung.toInternalIndex(
                RtInternalIdentifier(name.text, IndexVektor(indizes, indizes + s.anzahl), usb));
        }
        runtimeData.addWert(*name.ziel, usb, indizes, s.anzahl, std::string_view(s.wert, s.wertLaenge),
                            std::string_view(s.intern, s.internLaenge));
    };
    // Values and groups merged; each value's place in the value table is
    // asked for a few values ahead, so that the misses of the table's
    // random places overlap.
    std::vector<std::uint32_t> folge;
    folge.reserve(werteOrdnung.size() + gruppenOrdnung.size());
    auto wert = werteOrdnung.cbegin();
    auto gruppe = gruppenOrdnung.cbegin();
    while (wert != werteOrdnung.cend() || gruppe != gruppenOrdnung.cend()) {
        if (gruppe != gruppenOrdnung.cend() && (wert == werteOrdnung.cend() || vor(*gruppe, *wert))) {
            folge.push_back((gruppe++)->satz);
        } else {
            folge.push_back((wert++)->satz);
        }
    }
    // What ordering needed goes before the value table grows.
    std::vector<Ordnung>().swap(werteOrdnung);
    std::vector<Ordnung>().swap(gruppenOrdnung);
    werte.gibAdressenFrei();
    runtimeData.reserviere(folge.size());
    constexpr std::size_t kVoraus = 8;
    for (std::size_t i = 0; i < folge.size(); ++i) {
        // The record, then its indices, then its place in the table.
        if (i + 3 * kVoraus < folge.size()) {
            __builtin_prefetch(&werte[folge[i + 3 * kVoraus]]);
        }
        if (i + 2 * kVoraus < folge.size()) {
            const Satz& s = werte[folge[i + 2 * kVoraus]];
            __builtin_prefetch(s.indizes);
            __builtin_prefetch(s.wert);
        }
        if (i + kVoraus < folge.size()) {
            const Satz& s = werte[folge[i + kVoraus]];
            runtimeData.vormerken(namen_[s.name].text, s.usb, werte.indizesVon(s), s.anzahl);
        }
        lade(folge[i]);
    }
    runtimeData.initialisiere();
    runtimeData.berechneWiederholungen();

    for (const auto& [name, erstes] : runtimeData.getUnbekannteFelder()) {
        const RtExternalIdentifier unbekannt(name, std::vector<int>(erstes.getIndizes().size(), 0),
                                             erstes.getUsb() == kKeinUsb ? kKeinUsb : 0);
        melde(ergebnis, unbekannt, FehlerKeys::feldUnbekannt, F::FELD_UNBEKANNT, true);
    }
    if (logger.isInfoEnabled()) {
        logger.logZeit("Die formale Pruefung benoetigt ", start);
    }
}

bool CheckCommand::pruefeAdresse(IErgebnis* ergebnis, const IIdentifier& identifier,
                                 const std::vector<std::int32_t>& maxIndices) {
    const std::vector<int>& indizes = identifier.getIndizes();
    if (indizes.size() != maxIndices.size()) {
        melde(ergebnis, identifier, FehlerKeys::falscheAnzahlIndices, F::FALSCHE_ANZAHL_INDICES, true,
              {{"<fieldPathName>", identifier.getFeldkennung()},
               {"<numberOfIndicesSpecified>", std::to_string(indizes.size())},
               {"<numberOfIndicesExpected>", std::to_string(maxIndices.size())}});
        return false;
    }
    if (indizes.empty()) {
        return true;
    }
    const std::size_t letzte = indizes.size() - 1;
    if (indizes[0] < 1) {
        melde(ergebnis, identifier, FehlerKeys::zuKleineLfdNummer, F::ZU_KLEINE_LFD_NUMMER, false);
        return false;
    }
    for (std::size_t i = 1; i < indizes.size(); ++i) {
        if (indizes[i] >= 1) {
            continue;
        }
        if (i == letzte) {
            melde(ergebnis, identifier, FehlerKeys::zuKleineZeile, F::ZU_KLEINE_ZEILE, false);
        } else {
            melde(ergebnis, identifier, FehlerKeys::zuKleineKontextnummer, F::ZU_KLEINE_KONTEXTNUMMER, false,
                  {{"<groupName>", gruppenname(identifier.getFeldkennung(), i)},
                   {"<groupIndexSpecified>", std::to_string(indizes[i])}});
        }
        return false;
    }
    if (indizes[0] > maxIndices[0]) {
        melde(ergebnis, identifier, FehlerKeys::zuGrosseLfdNummer, F::ZU_GROSSE_LFD_NUMMER, true);
        return false;
    }
    for (std::size_t i = 1; i < indizes.size(); ++i) {
        if (indizes[i] <= maxIndices[i]) {
            continue;
        }
        if (i == letzte) {
            melde(ergebnis, identifier, FehlerKeys::zuGrosseZeile, F::ZU_GROSSE_ZEILE, true);
        } else {
            melde(ergebnis, identifier, FehlerKeys::zuGrosseKontextnummer, F::ZU_GROSSE_KONTEXTNUMMER, true,
                  {{"<groupName>", gruppenname(identifier.getFeldkennung(), i)},
                   {"<groupIndexSpecified>", std::to_string(indizes[i])},
                   {"<maxGroupIndex>", std::to_string(maxIndices[i])}});
        }
        return false;
    }
    return true;
}

bool CheckCommand::pruefeUsb(IErgebnis* ergebnis, const IIdentifier& identifier, std::int32_t maxUsb) {
    highestMaxUsb = std::max(highestMaxUsb, maxUsb);
    const int usb = identifier.getUsb();
    if (maxUsb == kKeinUsb) {
        if (usb != kKeinUsb) {
            melde(ergebnis, identifier, FehlerKeys::usbAngegebenBeiMaxUsbNull, F::USB_ANGEGEBEN_BEI_MAX_USB_NULL,
                  true);
            return false;
        }
        return true;
    }
    if (usb == kKeinUsb) {
        melde(ergebnis, identifier, FehlerKeys::keinUsbAngegeben, F::KEIN_USB_ANGEGEBEN, true);
        return false;
    }
    if (usb >= 1 && usb > maxUsb) {
        melde(ergebnis, identifier, FehlerKeys::zuGrosserUsb, F::ZU_GROSSER_USB, true);
        return false;
    }
    if (usb < 1) {
        melde(ergebnis, identifier, FehlerKeys::zuKleinerUsb, F::ZU_KLEINER_USB, false);
        return false;
    }
    return true;
}

void CheckCommand::pruefeWert(IErgebnis* ergebnis, const IIdentifier& identifier, std::string wert,
                              const NamensAngaben& feld, GepruefteWerte& werte) {
    // A character takes at least one byte, so shorter texts need no count.
    if (wert.size() >= kMaxZeichen && laengeInZeichen(wert) >= kMaxZeichen) {
        melde(ergebnis, identifier, FehlerKeys::wertZuLang, F::WERT_ZU_LANG, true);
        runtimeData.addExternal(identifier);
        return;
    }
    if (wert.find('\r') != std::string::npos) {
        wert = replaceAll(wert, "\r\n", "\n");
    }
    const int ergebnisCode = pruefeInhalt(ergebnis, identifier, wert, feld);
    if (ergebnisCode == 1) {
        runtimeData.addExternal(identifier);
        return;
    }
    if (ergebnisCode == 2) {
        ++toleratedErrors;
    }
    if (feld.format == nullptr) {
        speichere(werte, identifier, feld, wert, wert, ergebnis);
        return;
    }
    const std::string gespeichert = feld.format->konvertiere(wert, display, false, taxNumberData);
    speichere(werte, identifier, feld, wert, gespeichert, ergebnis);
}

int CheckCommand::pruefeInhalt(IErgebnis* ergebnis, const IIdentifier& identifier, const std::string& wert,
                               const NamensAngaben& feld) {
    if (wert.empty()) {
        melde(ergebnis, identifier, FehlerKeys::feldLeer, F::FELD_LEER, true);
        return 1;
    }
    const bool zeichenPruefen = !(feld.enumeration && display.isKonvertiereEnumerationen());
    if (zeichenPruefen && !charTester.istZulaessig(wert)) {
        melde(ergebnis, identifier, FehlerKeys::ZeichenNichtImZeichensatz, F::ZEICHEN_NICHT_IM_ZEICHENSATZ, true);
        return 1;
    }
    if (beginntMitLeerzeichen(wert)) {
        melde(ergebnis, identifier, FehlerKeys::fuehrendesBlank, F::FUEHRENDES_BLANK, true);
        return 1;
    }
    if (endetMitLeerzeichen(wert)) {
        melde(ergebnis, identifier, FehlerKeys::nachfolgendesBlank, F::NACHFOLGENDES_BLANK, true);
        return 1;
    }
    if (feld.format == nullptr) {
        return 0;
    }
    FeldPruefKontext kontext(wert, &identifier, ergebnis, !reportErrors, &display, taxNumberData, &logger,
                             runtimeData.getDaten());
    return feld.format->pruefeFormal(kontext, meta);
}

void CheckCommand::speichere(GepruefteWerte& werte, const IIdentifier& identifier, const NamensAngaben& feld,
                             std::string_view wert, std::string_view intern, IErgebnis* ergebnis) {
    const std::vector<int>& indizes = identifier.getIndizes();
    const int usb = identifier.getUsb();
    // The first value of an instance stays. A value that registers a
    // sub-area or may stop the completion of groups is looked for now; a
    // second value of any other instance is dropped when the values are
    // ordered.
    const bool finden = feld.maxUsb != kKeinUsb || !feld.istFeld;
    std::uint32_t nr = finden ? werte.finde(feld.nummer, usb, indizes.data(), indizes.size()) : GepruefteWerte::kKeiner;
    if (nr != GepruefteWerte::kKeiner && !werte[nr].entfernt) {
        return;
    }
    if (nr == GepruefteWerte::kKeiner) {
        nr = werte.neu(feld.nummer, usb, indizes.data(), indizes.size(), finden);
    }
    // New, or taken back before and entered anew.
    werte.setzeTexte(nr, wert, intern);
    if (feld.maxUsb == kKeinUsb) {
        return;
    }
    try {
        runtimeData.getIndexAbbildung().registerSubArea(
            RtInternalIdentifier(*feld.uniqueName, IndexVektor(indizes), usb), std::string(intern));
    } catch (const boost::bad_lexical_cast&) {
        // The value of a sub-area index field is no number: the instance
        // gets no sub-area, it is faulty, and the walk goes on.
        werte[nr].entfernt = true;
        runtimeData.addExternal(identifier);
        melde(ergebnis, identifier, FehlerKeys::keinUsbAngegeben, F::KEIN_USB_ANGEGEBEN, true);
    }
}

void CheckCommand::melde(IErgebnis* ergebnis, const IIdentifier& identifier, const char* errorKey,
                         std::int32_t textId, bool mitDebugZeile,
                         const std::vector<std::pair<const char*, std::string>>& platzhalter) {
    std::string text = lookupFehlertextById(textId);
    for (const auto& [name, wert] : platzhalter) {
        text = replaceAll(text, name, wert);
    }
    reportFormalError(ergebnis, identifier, errorKey, text, mitDebugZeile);
}

void CheckCommand::reportFormalError(IErgebnis* ergebnis, const IIdentifier& identifier, const std::string& errorKey,
                                     const std::string& text, bool mitDebugZeile) {
    IDaten* daten = runtimeData.getDaten();
    if (mitDebugZeile && logger.isDebugEnabled()) {
        logger.debug("Feld <" + daten->toKennungstext(identifier) + "> hat formalen Fehler " + errorKey + ": " + text);
    }
    if (reportErrors) {
        ergebnis->addFehler(FehlerKeys::formalePruefung, errorKey, identifier,
                            replaceAll(text, "<fieldName>", daten->toKennungstext(identifier)));
    }
}

}  // namespace kalvorrules_48_0
