/*
 * Turns the rules engine's findings into entries of the host's result list and counts them.
 * addFehler and addHinweis lead to melde, which obtains an entry from the host, has fuelle fill it
 * and passes it on. For the index fields, fuelle relies on sammleIndexfelder, which reads their
 * values from the data block, and on indexfelderAuf, which finds them in the meta model and caches
 * them by field path. The cache holds pointers into the meta model, so it is only good while that
 * model lives.
 */
#include "comp/mirtzok2/adapters/ZokErgebnisAdapter.h"

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "kalvorrules/meta/FehlerKeys.h"
#include "kalvorrules/meta/MetaSchluessel.h"
#include "util/StringConversion.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string_view>
#include <vector>

namespace mirt::zok2 {

namespace iface = mirt::plugin2::iface;
namespace kr = kalvorrules_48_0;
namespace sk = kr::schluessel;

namespace {

// The pointer form of any_cast yields null for another type instead of throwing, which makes such
// a value count as false.
bool leseA12DV(const kr::IMetaDatenartVZApp* meta) {
    const bool* flag = boost::any_cast<bool>(&meta->getWert(sk::formular::A12DV::text));
    return flag != nullptr && *flag;
}

// The non-empty segments of a path, one after the other, as views into it.
class Segmente {
public:
    // Keeps a reference to the path, and the segments point into it, so the path must outlive
    // both.
    explicit Segmente(const std::string& pfad) : pfad(pfad) {}
    // The next segment; false after the last.
    bool naechstes(std::string_view& segment) {
        // Skips any run of slashes: "/A//B/" gives "A", then "B", then false.
        const std::size_t anfang = pfad.find_first_not_of('/', position);
        if (anfang == std::string::npos) return false;
        // Without a closing slash find returns npos, which min cuts down to the end of the path.
        const std::size_t ende = std::min(pfad.find('/', anfang), pfad.size());
        segment = std::string_view(pfad).substr(anfang, ende - anfang);
        position = ende;
        return true;
    }
    // Looks ahead without moving the position; trailing slashes do not count as a further segment.
    bool hatWeitere() const { return pfad.find_first_not_of('/', position) != std::string::npos; }

private:
    const std::string& pfad;
    std::size_t position = 0;
};

// The address of an index field's instance over the field's path as the
// meta model holds it and an index vector of the caller: a lookup in the
// data copies nothing.
class IndexfeldAdresse : public kr::IIdentifier {
public:
    // Holds references to both arguments, so they must live as long as the address is in use.
    IndexfeldAdresse(const std::string& pfad, const std::vector<int>& indizes) : pfad(pfad), indizes(indizes) {}
    const std::string& getFeldkennung() const override { return pfad; }
    const std::vector<int>& getIndizes() const override { return indizes; }
    // -2 is the value that fuelle treats as "no Usb to set".
    int getUsb() const override { return -2; }
    kr::IIdentifier* clone() const override { return new ZOKIdentifier(*this); }

private:
    const std::string& pfad;
    const std::vector<int>& indizes;
};

}  // namespace

// Both casts at the end give null when the data lacks that face; fuelle then sends an empty ticket
// or leaves out the private number. The information and the meta model are read here at once and
// must not be null.
ZokErgebnisAdapter::ZokErgebnisAdapter(const iface::IVerarbeitungsInformation* information, const kr::IDaten* daten,
                                       const kr::IMetaDatenartVZApp* meta, iface::IErgebnisListe* ergebnisse)
    : vollerPfad(leseA12DV(meta)),
      testfall(information->isTestCase()),
      daten(daten),
      ergebnisse(ergebnisse),
      abfrage(*meta),
      wurzeln(kr::wertWennGesetzt<sk::formular::ContainerListe>(*meta)),
      block(dynamic_cast<const iface::INutzdatenblock*>(daten)),
      erklDaten(dynamic_cast<const ZOKErklDaten*>(daten)) {}

ZokErgebnisAdapter::~ZokErgebnisAdapter() = default;

void ZokErgebnisAdapter::addInfo(const std::string&, const std::string&, const kr::IIdentifier&, const std::string&) {}

void ZokErgebnisAdapter::addHinweis(const std::string& regelKey, const std::string& regelId, const kr::IIdentifier& id,
                                    const std::string& text) {
    melde(Art::kHinweis, regelKey, regelId, id, text);
}

void ZokErgebnisAdapter::addFehler(const std::string& regelKey, const std::string& regelId, const kr::IIdentifier& id,
                                   const std::string& text) {
    // Returns before melde, so the dropped error is not counted either. A hint with the same id
    // still passes.
    if (testfall && regelId == kr::FehlerKeys::testIDNummer) {
        return;
    }
    melde(Art::kFehler, regelKey, regelId, id, text);
}

void ZokErgebnisAdapter::melde(Art art, const std::string& regelKey, const std::string& regelId,
                               const kr::IIdentifier& id, const std::string& text) {
    std::unique_ptr<iface::IErgebnisEintrag> eintrag;
    ergebnisse->createEintrag(eintrag);
    if (eintrag) {
        fuelle(*eintrag, regelKey, regelId, id, text);
        if (art == Art::kFehler) {
            ergebnisse->addFehler(*eintrag);
        } else {
            ergebnisse->addHinweis(*eintrag);
        }
    } else {
        // The finding still counts, so that the result code tells the truth.
        getLogger()->log(4, "Der Host lieferte keinen Ergebniseintrag fuer Regel '" + regelKey + "' an Feld '" +
                                id.getFeldkennung() + "'");
    }
    // Reached only when nothing above threw; a finding whose entry could not be filled is not
    // counted.
    ++(art == Art::kFehler ? fehlerAnzahl : hinweisAnzahl);
}

void ZokErgebnisAdapter::fuelle(iface::IErgebnisEintrag& eintrag, const std::string& regelKey,
                                const std::string& regelId, const kr::IIdentifier& id, const std::string& text) const {
    const std::vector<int>& indizes = id.getIndizes();
    eintrag.setNutzdatenTicket(block != nullptr ? block->getNutzdatenTicket() : std::string());
    // The "A12DV" flag decides between the text for the full path and its last part alone.
    eintrag.setFeldkennung(vollerPfad ? erzeugeKennungstext(id) : letzterPfadteil(id));
    // Index is the last level, ErsterIndex the first: indices {3, 7} give "7" and "3". Only
    // ErsterIndex maps -5 to "0", so {-5} gives "-5" and "0".
    eintrag.setIndex(indizes.empty() ? std::string() : util::toString(indizes.back()));
    if (!indizes.empty()) {
        eintrag.setErsterIndex(indizes.front() == -5 ? std::string("0") : util::toString(indizes.front()));
    } else {
        eintrag.setErsterIndex(std::string());
    }
    const int usb = id.getUsb();
    // -2 leaves the entry's Usb unset. The text "-2" is written for INT_MIN instead; other numbers
    // go out as they are.
    if (usb != -2) {
        eintrag.setUsb(usb == INT_MIN ? std::string("-2") : util::toString(usb));
    }
    if (erklDaten != nullptr) {
        eintrag.setPrivateKennnummer(erklDaten->getPrivateKennnummer(id));
    }
    if (const kr::IMetaFeld* feld = abfrage.feld(id.getFeldkennung())) {
        const std::string* zeile = kr::wertWennGesetzt<sk::feld::VordruckZeilennummer>(*feld);
        // A line number that is missing, empty or "0" is not passed to the host.
        if (zeile != nullptr && !zeile->empty() && *zeile != "0") {
            eintrag.setZeilennummer(*zeile);
        }
    }
    eintrag.setIndexfelder(sammleIndexfelder(id));
    eintrag.setRegel(regelKey);
    eintrag.setFehlerId(regelId);
    eintrag.setText(text);
}

// Pairs the name of each index field above the finding with its value, outermost container first.
iface::Indexfelder ZokErgebnisAdapter::sammleIndexfelder(const kr::IIdentifier& id) const {
    iface::Indexfelder paare;
    const std::vector<int>& indizes = id.getIndizes();
    std::vector<int> feldIndizes;
    for (const Indexfeld& i : indexfelderAuf(id.getFeldkennung())) {
        // An index field deeper than the finding has no instance to read.
        if (i.ebenen > indizes.size()) continue;
        // Keeps the finding's indices down to the field's level and sets the last one to 1. With
        // indices {3, 4, 5}, a field of two levels is read at {3, 1}.
        feldIndizes.assign(indizes.begin(), indizes.begin() + static_cast<std::ptrdiff_t>(i.ebenen));
        if (!feldIndizes.empty()) feldIndizes.back() = 1;
        std::string wert = daten->getWert(IndexfeldAdresse(*i.pfad, feldIndizes));
        // With no value in the data the field's SValue steps in; without one the pair is left out.
        // An SValue that is itself empty still gives a pair.
        if (wert.empty()) {
            const std::string* sValue = kr::wertWennGesetzt<sk::feld::SValue>(*i.feld);
            if (sValue == nullptr) continue;
            wert = *sValue;
        }
        if (paare.empty()) paare.reserve(4);
        paare.emplace_back(kr::wertVon<sk::feld::Name>(*i.feld), std::move(wert));
    }
    return paare;
}

// The key is the path without indices, so findings in different instances of a field share one
// result. References to elements of an unordered_map survive later insertions, so a returned list
// stays valid.
const std::vector<ZokErgebnisAdapter::Indexfeld>& ZokErgebnisAdapter::indexfelderAuf(
    const std::string& feldkennung) const {
    const auto gefunden = indexfelderJePfad.find(feldkennung);
    if (gefunden != indexfelderJePfad.end()) return gefunden->second;
    std::vector<Indexfeld> felder;
    const sk::formular::ContainerListe::Typ* container = wurzeln;
    // The loop takes a segment first and then asks for more: for "/A/B/C" it enters A and B and
    // stops at C, which is the field.
    Segmente segmente(feldkennung);
    std::string_view segment;
    // Down the containers of the path, never into the field's own segment.
    while (container != nullptr && segmente.naechstes(segment) && segmente.hatWeitere()) {
        const auto treffer = std::find_if(container->begin(), container->end(), [&](const kr::IMetaContainer* c) {
            return c != nullptr && c->getName() == segment;
        });
        // An unknown container ends the walk; the index fields found above it are kept and cached.
        if (treffer == container->end()) {
            break;
        }
        const kr::IMetaContainer& gruppe = **treffer;
        const sk::container::IndexFields::Typ* indexFelder = kr::wertWennGesetzt<sk::container::IndexFields>(gruppe);
        // Two things can be null here: the entry in the model and the list pointer stored in it.
        if (indexFelder != nullptr && *indexFelder != nullptr) {
            for (const kr::IMetaFeld* feld : **indexFelder) {
                if (feld == nullptr) continue;
                const std::string& pfad = kr::wertVon<sk::feld::PfadName>(*feld);
                // The level count is the number of slashes, a leading one included: "/A/Nr" has 2,
                // "A/Nr" has 1.
                felder.push_back({feld, &pfad, static_cast<std::size_t>(std::count(pfad.begin(), pfad.end(), '/'))});
            }
        }
        // Null when the group lists no children, which ends the loop.
        container = kr::wertWennGesetzt<sk::container::ContainerListe>(gruppe);
    }
    // Stored only after the complete walk, so an exception on the way leaves no partial list
    // behind.
    return indexfelderJePfad.emplace(feldkennung, std::move(felder)).first->second;
}

}  // namespace mirt::zok2
