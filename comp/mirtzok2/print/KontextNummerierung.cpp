#include "comp/mirtzok2/print/KontextNummerierung.h"

#include <boost/any.hpp>
#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "comp/mirtzok2/services/Logger.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/meta/MetaSchluessel.h"
#include "kalvorrules/runtime/EngineInterfaces.h"
#include "util/StringConversion.h"
#include "util/StringUtils.h"

namespace mirt::zok2::nummerierung {

using namespace kalvorrules_48_0;

namespace {

const IMetaContainer* metaContainer(const IMetaDatenartVZApp& meta, const std::string& pfad) {
    return boost::any_cast<const IMetaContainer*>(
        meta.getWertParams(schluessel::formular::MetaContainer::text, {pfad}));
}

const IMetaFeld* metaFeld(const IMetaDatenartVZApp& meta, const std::string& pfad) {
    return boost::any_cast<const IMetaFeld*>(meta.getWertParams(schluessel::formular::MetaFeld::text, {pfad}));
}

std::uint64_t tiefe(const std::string& pfad) { return util::countChar(pfad, '/'); }

// The conversion's exception for an index value that is no whole number,
// with a text that names the field and its value, as the print reports it.
class KeineGanzeZahl : public boost::bad_lexical_cast {
public:
    KeineGanzeZahl(const std::string& feld, const std::string& wert, const std::type_info& ziel)
        : boost::bad_lexical_cast(typeid(std::string), ziel),
          text_((wert.empty() ? "Das Feld " + ohneSchraegstrich(feld) + " ist leer,"
                              : "Der Wert '" + wert + "' des Feldes " + ohneSchraegstrich(feld) + " ist") +
                " keine ganze Zahl: der Druck ordnet die Anlagen nach diesem Feld") {}
    const char* what() const noexcept override { return text_.c_str(); }

private:
    static std::string ohneSchraegstrich(const std::string& feld) {
        return feld.substr(feld.rfind('/', 0) == 0 ? 1 : 0);
    }
    std::string text_;
};

// The conversion of an index value, whose failure names the field.
template <class Lesen>
auto leseIndexwert(const std::string& feld, const std::string& wert, Lesen lesen) -> decltype(lesen(wert)) {
    try {
        return lesen(wert);
    } catch (const std::bad_cast&) {
        throw KeineGanzeZahl(feld, wert, typeid(decltype(lesen(wert))));
    }
}

// Ranks in sorted order; an equal value keeps the rank of its first
// occurrence while the count goes on (1, 1, 3).
template <class Werte>
void vergebeRaenge(const Werte& werte, std::map<std::string, std::uint32_t>& nummerierung) {
    std::uint32_t rang = 0;
    for (const std::string& wert : werte) nummerierung.emplace(wert, ++rang);
}

// The Kontexte among the prefixes of one field id, shortest first. The
// block's entries come in field-id order, so the list is made once per id.
template <class Map, class Info>
class Praefixe {
public:
    explicit Praefixe(Map& kontexte) : kontexte_(kontexte) {}

    const std::vector<Info*>& von(const std::string& feldkennung) {
        if (!gueltig_ || feldkennung != feld_) {
            gueltig_ = true;
            feld_ = feldkennung;
            liste_.clear();
            for (std::size_t pos = feldkennung.find('/', 1); pos != std::string::npos;
                 pos = feldkennung.find('/', pos + 1)) {
                auto it = kontexte_.find(std::string_view(feldkennung.data(), pos));
                if (it != kontexte_.end()) liste_.push_back(&it->second);
            }
        }
        return liste_;
    }

private:
    Map& kontexte_;
    bool gueltig_ = false;
    std::string feld_;
    std::vector<Info*> liste_;
};

// The index identifier of an entry for a Kontext: the entry's own first
// indexes up to the Kontext's level, then 1 up to the index field's depth.
void indexIndizes(const std::vector<int>& eigene, const KontextInfo& r, std::vector<int>& out) {
    if (eigene.size() < r.kontextTiefe) throw std::out_of_range("invalid vector subscript");
    out.assign(eigene.begin(), eigene.begin() + static_cast<std::ptrdiff_t>(r.kontextTiefe));
    if (out.size() < r.indexFeldTiefe) out.resize(r.indexFeldTiefe, 1);
}

std::string wertVonIndex(const ZOKDaten& block, const KontextInfo& r, const std::vector<int>& indizes) {
    const auto& werte = block.getWerte();
    const std::uint32_t e = werte.finde(IdentifierView(r.indexFeldPfad, indizes, -2));
    return e == ZOKWerte::kKein ? std::string() : std::string(werte.wert(e));
}

}  // namespace

bool vergleicheText(const std::string& a, const std::string& b) { return a < b; }

bool vergleicheZahl(const std::string& a, const std::string& b) { return util::toLong(a) < util::toLong(b); }

void sammleKontexte(const IMetaDatenartVZApp& meta, KontextMap& out) {
    const auto& liste = wertVon<schluessel::formular::ContainerListe>(meta);
    for (std::size_t i = 0; i < liste.size(); ++i) {
        if (liste[i] == nullptr) {
            getLogger()->log(4, "Unerwarteter Fehler: MetaContainer[" + std::to_string(i) + "] ist NULL.");
            continue;
        }
        sammleKontext(wertVon<schluessel::container::PfadName>(*liste[i]), meta, out);
    }
}

void sammleKontext(const std::string& pfad, const IMetaDatenartVZApp& meta, KontextMap& out) {
    const IMetaContainer* container = metaContainer(meta, pfad);
    if (container == nullptr) {
        getLogger()->log(4, "Unerwarteter Fehler: MetaContainer für Kontext " + pfad + " ist NULL.");
        return;
    }
    const auto* indexFelder = wertOderNull<schluessel::container::IndexFields>(*container);
    if (indexFelder != nullptr && *indexFelder != nullptr && !(*indexFelder)->empty() && (*indexFelder)->front()) {
        const IMetaFeld& f = *(*indexFelder)->front();
        KontextInfo info;
        info.indexFeldPfad = wertVon<schluessel::feld::PfadName>(f);
        info.indexFeldTiefe = tiefe(info.indexFeldPfad);
        info.kontextTiefe = tiefe(pfad);
        if (const auto* vorgabe = wertOderNull<schluessel::feld::SValue>(f)) info.vorgabewert = *vorgabe;
        const std::string& typ = wertVon<schluessel::feld::Feldtyp>(f);
        bool aufnehmen = true;
        if (typ == "Enumeration") {
            // The enumeration's own order; without one the container is no Kontext.
            const auto* liste = wertOderNull<schluessel::feld::EnumerationWerte>(f);
            if (liste != nullptr) vergebeRaenge(*liste, info.nummerierung);
            aufnehmen = liste != nullptr;
        } else {
            // Ranked from the block's values once the defaults are in.
            info.nachWerten = true;
            info.alsZahl = typ == "Zahl";
        }
        if (aufnehmen) out.emplace(pfad, std::move(info));
    }
    for (const IMetaContainer* kind : wertVon<schluessel::container::ContainerListe>(*container)) {
        if (kind == nullptr) {
            getLogger()->log(4, "Unerwarteter Fehler: MetaContainer in Kontext " + pfad + " ist NULL.");
            continue;
        }
        sammleKontext(wertVon<schluessel::container::PfadName>(*kind), meta, out);
    }
}

void ergaenzeIndexwerte(ZOKDaten& block, const KontextMap& kontexte) {
    // Remembered first (the first default of an identifier counts), inserted
    // after the walk: the block must not change while it is iterated. An
    // index field present with an empty value keeps it.
    std::map<ZOKIdentifier, std::string, IdentifierLess> vorgaben;
    Praefixe<const KontextMap, const KontextInfo> praefixe(kontexte);
    std::vector<int> indizes;
    for (ZOKDatenIterator it(block.getWerte()); it.hasNext(); it.next()) {
        const ZOKIdentifier& id = it.getIdentifier();
        for (const KontextInfo* r : praefixe.von(id.getFeldkennung())) {
            if (r->vorgabewert.empty()) continue;
            indexIndizes(id.getIndizes(), *r, indizes);
            if (wertVonIndex(block, *r, indizes).empty())
                vorgaben.emplace(ZOKIdentifier(r->indexFeldPfad, indizes), r->vorgabewert);
        }
    }
    for (const auto& [id, wert] : vorgaben) block.insertWert(id, wert);
}

void nummeriereIndexwerte(const ZOKDaten& block, KontextMap& kontexte) {
    const auto& werte = block.getWerte();
    static const std::vector<int> keineIndizes;
    const std::vector<std::uint32_t>& ordnung = werte.ordnung();
    for (auto& [pfad, r] : kontexte) {
        // Every instance of the index field: its entries stand together,
        // from the smallest Usb on, each Usb's in index order.
        const std::size_t von = werte.untereGrenze(IdentifierView(r.indexFeldPfad, keineIndizes, INT_MIN));
        std::size_t bis = von;
        while (bis < ordnung.size() && werte.pfad(ordnung[bis]) == r.indexFeldPfad) ++bis;
        if (r.nachWerten) {
            std::vector<std::string> gefunden;
            for (std::size_t i = von; i < bis; ++i) gefunden.emplace_back(werte.wert(ordnung[i]));
            // Numbers are compared as such: a value that is none fails here,
            // named, before the sort.
            if (r.alsZahl)
                for (const std::string& w : gefunden)
                    leseIndexwert(r.indexFeldPfad, w, [](const std::string& t) { return util::toLong(t); });
            std::stable_sort(gefunden.begin(), gefunden.end(), r.alsZahl ? vergleicheZahl : vergleicheText);
            r.nummerierung.clear();
            vergebeRaenge(gefunden, r.nummerierung);
        }
        // The instances whose index value has a place, in the order of the
        // places and, for equal values, in their own order. An index entry
        // counts when it is the one an instance's fields look up: no Usb,
        // 1 beyond the container's level.
        struct Instanz {
            std::uint32_t platz;
            std::vector<int> indizes;
        };
        std::vector<Instanz> instanzen;
        for (std::size_t i = von; i < bis; ++i) {
            const std::uint32_t e = ordnung[i];
            const std::size_t n = werte.indexAnzahl(e);
            if (werte.usb(e) != -2 || n < r.kontextTiefe) continue;
            const int* indizes = werte.indizes(e);
            if (!std::all_of(indizes + r.kontextTiefe, indizes + n, [](int x) { return x == 1; })) continue;
            const auto platz = r.nummerierung.find(std::string(werte.wert(e)));
            if (platz == r.nummerierung.end()) continue;
            instanzen.push_back({platz->second, std::vector<int>(indizes, indizes + r.kontextTiefe)});
        }
        std::stable_sort(instanzen.begin(), instanzen.end(),
                         [](const Instanz& a, const Instanz& b) { return a.platz < b.platz; });
        r.instanzen.clear();
        std::uint32_t rang = 0;
        for (Instanz& instanz : instanzen) r.instanzen.emplace(std::move(instanz.indizes), ++rang);
    }
}

void nummeriereKontexte(const ZOKDaten& block, ZOKDaten::Werte& neu, KontextMap& kontexte,
                        const IKRValidator& validator) {
    const IMetaDatenartVZApp& meta = *validator.getMeta();
    Praefixe<KontextMap, KontextInfo> praefixe(kontexte);
    std::vector<int> indizes;
    std::vector<int> instanz;
    std::string letzteFeldkennung(1, '\0');
    const IMetaFeld* feld = nullptr;
    std::string letzterIndexwert;
    const KontextInfo* letzterKontext = nullptr;
    for (ZOKDatenIterator it(block.getWerte()); it.hasNext(); it.next()) {
        const ZOKIdentifier& id = it.getIdentifier();
        const std::string& feldkennung = id.getFeldkennung();
        std::vector<int> neueIndizes = id.getIndizes();
        bool mitIndexwert = false;
        for (KontextInfo* r : praefixe.von(feldkennung)) {
            indexIndizes(id.getIndizes(), *r, indizes);
            const std::string v = wertVonIndex(block, *r, indizes);
            letzterIndexwert = v;
            letzterKontext = r;
            mitIndexwert = true;
            instanz.assign(indizes.begin(), indizes.begin() + static_cast<std::ptrdiff_t>(r->kontextTiefe));
            auto rang = r->instanzen.find(instanz);
            if (rang == r->instanzen.end()) {
                // An instance without a ranked value takes the next free rank, never 0.
                const std::uint32_t naechster = static_cast<std::uint32_t>(r->instanzen.size()) + 1;
                rang = r->instanzen.emplace(instanz, naechster).first;
            }
            neueIndizes.at(r->kontextTiefe - 1) = static_cast<int>(rang->second);
        }
        if (feldkennung != letzteFeldkennung) {
            letzteFeldkennung = feldkennung;
            feld = metaFeld(meta, feldkennung);
        }
        int usb = -2;
        const std::int32_t* h =
            feld != nullptr ? wertOderNull<schluessel::feld::HierarchyLevel4UsbMapping>(*feld) : nullptr;
        if (h != nullptr && *h >= 0) {
            usb = mitIndexwert && !letzterIndexwert.empty()
                      ? leseIndexwert(letzterKontext->indexFeldPfad, letzterIndexwert,
                                      [](const std::string& t) { return util::toInt(t); })
                      : neueIndizes.at(static_cast<std::size_t>(*h));
        }
        // The first of two equal new identifiers keeps its value (one field
        // given twice in one instance, in different forms of its indexes).
        const ZOKIdentifier neuesId(feldkennung, std::move(neueIndizes), usb);
        const auto eintrag = neu.eintrag(neuesId.view());
        if (eintrag.second) neu.setzeWert(eintrag.first, it.wert());
    }
}

void bereiteKontexteVor(ZOKDaten& block, const IKRValidator& validator) {
    KontextMap kontexte;
    sammleKontexte(*validator.getMeta(), kontexte);
    if (kontexte.empty()) return;
    // The defaults first, so that they are ranked with the other values.
    ergaenzeIndexwerte(block, kontexte);
    nummeriereIndexwerte(block, kontexte);
    ZOKDaten::Werte neu;
    nummeriereKontexte(block, neu, kontexte, validator);
    block.setWerte(std::move(neu));
}

}  // namespace mirt::zok2::nummerierung
