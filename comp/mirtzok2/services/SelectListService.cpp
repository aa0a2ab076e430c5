/*
 * Turns the fields of the meta model into one XML answer of suggested values. A request runs
 * inside guardedCall, gathers its lists in a collector bound to the caller's text and has them
 * written in one go at the end. With a field id a single field is looked up; without one the
 * fields of every container are walked. Both ways pass through the same filter, which lets only
 * open enumerations into the collector. The collector writes at most once, so an early return or
 * an exception still delivers what was gathered before it.
 */
#include "comp/mirtzok2/services/SelectListService.h"

#include "comp/mirtzok2/adapters/CollectMetaFelder.h"
#include "comp/mirtzok2/services/GuardedCall.h"
#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/services/ResultCodes.h"
#include "util/xml/XmlStreamWriter.h"

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace mirt::zok2 {

namespace {

using kalvorrules_48_0::IMetaFeld;

constexpr const char* kOffeneEnumeration = "NichtAbgeschlosseneEnumeration";

// Collects the lists by field key (the first list of a key wins) and writes
// the answer once, when it holds a list: on finish(), or when it goes out of
// scope without, also during unwinding.
class AuswahllistenSammler {
public:
    explicit AuswahllistenSammler(std::string& ausgabe) : writer_(ausgabe, "UTF-8", true) {
        writer_.setDefaultNamespace(mirt::plugin2::iface::kAuswahllistenNamespace);
    }
    AuswahllistenSammler(const AuswahllistenSammler&) = delete;
    AuswahllistenSammler& operator=(const AuswahllistenSammler&) = delete;
    ~AuswahllistenSammler() noexcept {
        try {
            finish();
        } catch (...) {
            // What could not be written stays unwritten; the failure that
            // unwinds is the one the caller learns of.
        }
    }

    void add(const std::string& key, const std::vector<std::string>& werte) { listen_.emplace(key, werte); }

    // True when an answer was written.
    bool finish() {
        if (fertig_) return geschrieben_;
        // Set before the writing starts, so that a write that throws halfway is not begun a second
        // time by the destructor.
        fertig_ = true;
        if (listen_.empty()) return false;
        writer_.writeStartDocument();
        writer_.writeStartElement("MirtGetAuswahlListen");
        for (const auto& [key, werte] : listen_) {
            writer_.writeStartElement("AuswahlListe");
            writer_.writeElement("Feldkennung", key);
            for (const std::string& wert : werte) writer_.writeElement("ListenElement", wert);
            writer_.writeEndElement();
        }
        writer_.writeEndDocument();
        geschrieben_ = true;
        return true;
    }

private:
    mirt::util::xml::XmlStreamWriter writer_;
    // The map sorts by key, so the answer lists the fields in byte order of their keys, not in the
    // order of the meta model: "B" added before "A" comes out after it.
    std::map<std::string, std::vector<std::string>> listen_;
    bool fertig_ = false;
    bool geschrieben_ = false;
};

// The field's "Feldtyp"; the empty text when it has none.
std::string feldtyp(const IMetaFeld& feld) {
    // A missing value counts as no type, but a value that is not a std::string makes the cast
    // throw, which getSelectList answers with kInternerFehler.
    const boost::any& typ = feld.getWert("Feldtyp");
    return typ.empty() ? std::string() : boost::any_cast<std::string>(typ);
}

void sammleOffeneEnumeration(const std::string& key, const IMetaFeld& feld, AuswahllistenSammler& sammler) {
    // The values are read only once the type matches, since the cast throws for a field without
    // them.
    if (feldtyp(feld) == kOffeneEnumeration)
        sammler.add(key, boost::any_cast<const std::vector<std::string>&>(feld.getWert("EnumerationWerte")));
}

}  // namespace

// Only the meta model is kept, not the validator; it must stay valid as long as the service.
SelectListService::SelectListService(const kalvorrules_48_0::IKRValidator* validator,
                                     mirt::plugin2::iface::IHostHandle* handle)
    : BasePluginService(handle), meta_(validator->getMeta()) {
    if (meta_ == nullptr) throw std::runtime_error("Der Validator liefert kein Metamodell");
}

int SelectListService::getSelectList(const std::string& feldkennung, std::string* ausgabe) {
    return guardedCall("mirt::zok2::SelectListService::getSelectList", kInternerFehler, [&] {
        TraceEinstieg trace(2, "mirt::zok2::SelectListService::getSelectList");
        if (ausgabe == nullptr) {
            getLogger()->log(4, "Kein Ausgabetext fuer die Auswahllisten uebergeben.");
            return kInternerFehler;
        }
        // Declared after trace and thus destroyed before it: what the destructor still writes is
        // in the output before the exit line is logged.
        AuswahllistenSammler sammler(*ausgabe);
        if (!feldkennung.empty()) {
            boost::any antwort = meta_->getWertParams("MetaFeld", {boost::any(feldkennung)});
            // The pointer form of any_cast gives null instead of throwing, so an empty answer, one
            // of another type and a null field all end as "not found". The pointer leads into
            // antwort, which has to live as long as it is used.
            const IMetaFeld* const* feld = boost::any_cast<const IMetaFeld*>(&antwort);
            if (feld == nullptr || *feld == nullptr) {
                getLogger()->log(1, "Keine Informationen zu Feld " + feldkennung + " gefunden.");
                return kKeineAuswahllisten;
            }
            sammleOffeneEnumeration(feldkennung, **feld, sammler);
        } else {
            const boost::any& a12dv = meta_->getWert("A12DV");
            // An absent "A12DV" counts as false and selects "Name".
            const char* namensSchluessel = !a12dv.empty() && boost::any_cast<bool>(a12dv) ? "PfadName" : "Name";
            const auto& container = boost::any_cast<const std::vector<const kalvorrules_48_0::IMetaContainer*>&>(
                meta_->getWert("ContainerListe"));
            std::vector<const IMetaFeld*> felder;
            for (const kalvorrules_48_0::IMetaContainer* c : container) {
                // Emptied for each container, so that no field of the one before is handled again.
                felder.clear();
                collectMetaFelder(c, felder);
                for (const IMetaFeld* feld : felder) {
                    const boost::any& name = feld->getWert(namensSchluessel);
                    // One nameless field ends the whole run, whatever its type: with an open
                    // enumeration "A" before it, the output holds the list of "A" and the result
                    // is still kInternerFehler.
                    if (name.empty()) {
                        getLogger()->log(4, "Keine Informationen zu Feld Feldkennung gefunden.");
                        sammler.finish();
                        return kInternerFehler;
                    }
                    sammleOffeneEnumeration(boost::any_cast<const std::string&>(name), *feld, sammler);
                }
            }
        }
        if (!sammler.finish()) {
            getLogger()->log(2, "Keine Auswahllisten-Daten fuer die angegebene Datenart-Version vorhanden.");
            return kKeineAuswahllisten;
        }
        return 0;
    });
}

}  // namespace mirt::zok2
