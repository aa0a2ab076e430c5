/*
 * Runs the form's rules over one data block and turns the outcome into a single result code. The
 * processing step first fixes the rule kind and the point in time, then reports empty contexts
 * straight to the result list, and only then starts the validator with an adapter that collects
 * its findings. Depending on the context and the request, the run covers given fields, first-page
 * fields or the whole block. Application conditions live in a register and receive pointers to the
 * current call's objects before each run, so their context is valid only during that call. Errors
 * and empty contexts are added up at the end and outrank hints.
 */
#include "comp/mirtzok2/pipeline/ZokValidator.h"

#include "comp/mirtzok2/adapters/DefdatenSteuernummerImpl.h"
#include "comp/mirtzok2/services/Einstellungen.h"
#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/adapters/MetaPfadAbfrage.h"
#include "comp/mirtzok2/services/ResultCodes.h"
#include "comp/mirtzok2/data/ZOKDaten.h"
#include "comp/mirtzok2/data/ZOKDatenWrapper.h"
#include "comp/mirtzok2/data/ZOKErklDaten.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "comp/mirtzok2/adapters/ZokErgebnisAdapter.h"
#include "comp/mirtzok2/adapters/ZokLoggerAdapter.h"
#include "kalvorrules/meta/FehlerKeys.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/meta/MetaSchluessel.h"
#include "kalvorrules/runtime/Exceptions.h"
#include "kalvorrules/runtime/GermanClock.h"
#include "kalvorrules/runtime/IIdentifier.h"
#include "kalvorrules/runtime/IndexKonstanten.h"
#include "kalvorrules/runtime/ValidierungsModus.h"
#include "util/StringConversion.h"
#include "util/StringUtils.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace mirt::zok2 {

namespace iface = mirt::plugin2::iface;
namespace kr = kalvorrules_48_0;
namespace sk = kr::schluessel;

namespace {

const char* const kFreigabedatumPruefen = "MIRT_DV_Freigabedatum_pruefen";
// The context whose first-page fields a first-page run checks.
const char* const kErsteSeiteKontext = "/ESt1A";

// The empty-context check, decided from the form's schema version: off for
// a version "1.x" and for a form without version.
bool pruefeLeereKontexte(const kr::IMetaDatenartVZApp& meta) {
    bool an = false;
    try {
        // The cast to a reference throws when the value is missing or is not a string, which is
        // how a form without version reaches the handler below.
        const std::string& version =
            boost::any_cast<const std::string&>(meta.getWert(sk::formular::kXMLSchemaSpecificationVersion::text));
        // Only a leading "1." switches the check off: "1.4" gives false, while "2.0" and "10.1"
        // give true, the latter because its second character is '0'. The size test comes first to
        // keep both index accesses in range.
        an = !(version.size() >= 2 && version[0] == '1' && version[1] == '.');
        getLogger()->log(
            1, "K-XML Schemaversion " + version + ", Pruefung auf leere Kontexte " + (an ? "aktiv" : "inaktiv"));
    } catch (const boost::bad_any_cast&) {
        getLogger()->log(1, "Keine K-XML Schemaversion angegeben, Pruefung auf leere Kontexte inaktiv");
        an = false;
    }
    return an;
}

// True for an empty text, so callers must test the length themselves. The unsigned char parameter
// matters because isdigit is undefined for negative values, which a plain char can hold for
// umlauts.
bool nurZiffern(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// "YYYYMMDD" (the day at 00:00:00) or "YYYYMMDDHHMMSS"; anything else, an
// impossible date or time included, raises an exception.
boost::posix_time::ptime leseTestDatum(const std::string& wert) {
    if ((wert.size() != 8 && wert.size() != 14) || !nurZiffern(wert)) {
        throw std::invalid_argument("erwartet werden 8 Ziffern (JJJJMMTT) oder 14 Ziffern (JJJJMMTThhmmss)");
    }
    // Eight digits may still name no real day; for "20230231" the date library throws, and the
    // caller turns that into a result code.
    const boost::gregorian::date tag = boost::gregorian::from_undelimited_string(wert.substr(0, 8));
    if (wert.size() == 8) {
        return boost::posix_time::ptime(tag);
    }
    const int stunde = std::stoi(wert.substr(8, 2));
    const int minute = std::stoi(wert.substr(10, 2));
    const int sekunde = std::stoi(wert.substr(12, 2));
    // The ranges are tested by hand because time_duration accepts larger parts and carries them
    // over: hour 25 would silently become 01:00 of the next day. With "20240229133000" the parts
    // are 13, 30 and 0, giving 29 February 2024, 13:30:00.
    if (stunde > 23 || minute > 59 || sekunde > 59) {
        throw std::out_of_range("Uhrzeit " + wert.substr(8) + " ausserhalb des Tages");
    }
    return boost::posix_time::ptime(tag, boost::posix_time::time_duration(stunde, minute, sekunde));
}

// The context instance would hold the given field: the field's path lies
// below the context's, and every index of the context's levels is equal
// or 0 in the given one.
bool haeltGegebenes(const kr::IIdentifier& kontext, const kr::IIdentifier& gegeben) {
    const std::string& pfad = kontext.getFeldkennung();
    const std::string& feld = gegeben.getFeldkennung();
    const std::vector<int>& k = kontext.getIndizes();
    const std::vector<int>& g = gegeben.getIndizes();
    // The character after the prefix must be a slash, so "/A/B" holds "/A/B/C" but neither "/A/BC"
    // nor "/A/B" itself. The size comparison stands first because it makes that character access
    // valid, and the index count guards the loop below.
    if (feld.size() <= pfad.size() || feld.compare(0, pfad.size(), pfad) != 0 || feld[pfad.size()] != '/' ||
        g.size() < k.size())
        return false;
    // Only the context's own levels are compared. A context with {2, 1} holds a given {0, 1, 3},
    // since 0 matches any instance, but not {1, 1, 3}; the third index plays no part.
    for (std::size_t n = 0; n < k.size(); ++n) {
        if (g[n] != 0 && g[n] != k[n]) return false;
    }
    return true;
}

// The sink of a partial run over given fields: passes on the findings at
// given instances and enters the rules that missed something.
class TeilErgebnis : public kr::IErgebnis, public kr::ITeilvalidierungsErgebnis {
public:
    // Keeps references only, so the target and the partial run must outlive this object.
    TeilErgebnis(kr::IErgebnis& ziel, Teilpruefung& teil) : ziel(ziel), teil(teil) {}

    void addInfo(const std::string& regelKey, const std::string& regelId, const kr::IIdentifier& id,
                 const std::string& text) override {
        if (gegeben(id)) ziel.addInfo(regelKey, regelId, id, text);
    }
    void addHinweis(const std::string& regelKey, const std::string& regelId, const kr::IIdentifier& id,
                    const std::string& text) override {
        if (gegeben(id)) ziel.addHinweis(regelKey, regelId, id, text);
    }
    void addFehler(const std::string& regelKey, const std::string& regelId, const kr::IIdentifier& id,
                   const std::string& text) override {
        if (gegeben(id)) ziel.addFehler(regelKey, regelId, id, text);
    }
    // The count is the target's, which never receives the findings dropped here; a rule violated
    // only at other instances therefore does not raise it.
    std::uint32_t getFehlerAnzahl() const override { return ziel.getFehlerAnzahl(); }
    // Not filtered by instance, and appended without looking for an earlier entry, so one rule key
    // can occur more than once.
    void addUnvollstaendig(const std::string& regelKey, const std::set<std::string>& fehlend,
                           bool nurVollePruefung) override {
        teil.unvollstaendig.push_back({regelKey, fehlend, nurVollePruefung});
    }

private:
    // One matching given field is enough; with no given fields every finding is dropped.
    bool gegeben(const kr::IIdentifier& id) const {
        return std::any_of(teil.felder.begin(), teil.felder.end(),
                           [&id](const kr::IIdentifier* g) { return kr::stehtFuer(*g, id); });
    }

    kr::IErgebnis& ziel;
    Teilpruefung& teil;
};

}  // namespace

void ApplikationsbedingungRegister::registriere(const std::string& name,
                                                std::unique_ptr<kr::IApplikationsBed> bedingung) {
    // The raw pointer must be taken before the move in the next statement, which leaves
    // `bedingung` empty.
    nachName[name] = bedingung.get();
    objekte.push_back(std::move(bedingung));
}

bool CheckFreigabedatumPruefen::pruefe(kr::IDaten*, const kr::IIdentifier&, const std::set<kr::IIdentifier*>&,
                                       const std::set<const kr::IIdentifier*>&, kr::ILogger*) {
    const iface::IVerarbeitungsInformation* information = getVerarbeitungsInformation();
    // Without request information the answer is the same as for a request without dispatch: false,
    // with a log entry.
    if (information != nullptr && (information->isSendRequested() || information->isOtherSendRequested())) {
        return true;
    }
    getLogger()->log(2, "Pruefungen zum Freigabedatum werden deaktiviert, da kein Versand angefordert worden ist");
    return false;
}

// The validator must not be null, since its meta model is read while the members are initialised.
// The schema version is evaluated just this once, so the choice about empty contexts holds for the
// life of the step.
ZokValidator::ZokValidator(const kr::IKRValidator* validator)
    : validator(validator), leereKontextePruefung(pruefeLeereKontexte(*validator->getMeta())) {
    getLogger()->log(1, std::string("Pruefung auf leere Kontexte explizit ") +
                            (leereKontextePruefung ? "aktiviert" : "deaktiviert"));
    bedingungen.registriere(kFreigabedatumPruefen, std::make_unique<CheckFreigabedatumPruefen>());
}

ZokValidator::~ZokValidator() = default;

void ZokValidator::addApplikationsbedingung(const std::string& name, std::unique_ptr<kr::IApplikationsBed> bedingung) {
    bedingungen.registriere(name, std::move(bedingung));
}

// Walks the stored values with two callbacks: the first decides by path whether the meta model
// knows it as a container, the second receives that answer with each entry. Since `anzahl` is only
// counted up, the caller must start it at 0.
int ZokValidator::meldeLeereKontexte(const ZOKDaten& daten, const Teilpruefung* teil, iface::IErgebnisListe* ergebnisse,
                                     unsigned& anzahl) const {
    const MetaPfadAbfrage meta(*validator->getMeta());
    const ZOKWerte& werte = daten.getWerte();
    const std::string* feldkennung = nullptr;
    ZOKIdentifier id;
    try {
        werte.fuerAlleJePfad(
            [&](const std::string& pfad) {
                // Remembered so that the handler below can name the path at which the meta model
                // failed.
                feldkennung = &pfad;
                return meta.container(pfad) != nullptr;
            },
            [&](std::uint32_t e, bool istContainer) {
                if (!istContainer) {
                    return;
                }
                // A context without fields: the reader stored its empty element as a value.
                werte.belege(e, id);
                if (teil != nullptr &&
                    std::none_of(teil->felder.begin(), teil->felder.end(),
                                 [&id](const kr::IIdentifier* gegeben) { return haeltGegebenes(id, *gegeben); })) {
                    return;
                }
                const std::string kennung = daten.toKennungstext(id);
                const std::string text = util::replaceAll("Der Kontext '%s' ist leer.", "%s", kennung);
                ergebnisse->addFehlerFelder(daten.getNutzdatenTicket(), kennung, "",
                                            util::toString(id.getIndizes().front()), "", {}, "", "",
                                            kr::FehlerKeys::formalePruefung, "kontextLeer", text);
                getLogger()->log(2, text);
                ++anzahl;
            });
    } catch (const std::runtime_error& e) {
        getLogger()->log(4, "Unerwarteter Fehler beim Zugriff auf die Meta-Informationen zu \"" +
                                (feldkennung != nullptr ? *feldkennung : std::string()) + "\" : " + e.what());
        // Contexts reported before the fault stay in the result list.
        return kInternerFehler;
    }
    return 0;
}

int ZokValidator::process(iface::IVerarbeitungsInformation* information, ZOKDaten* daten, ProcessingContext* kontext,
                          iface::IErgebnisListe* ergebnisse) {
    const kr::IMetaDatenartVZApp* meta = validator->getMeta();
    ZokLoggerAdapter logger(kontext->hostHandle);
    const DefdatenSteuernummerImpl defdaten(kontext->optionen);
    kr::ValidierungsModus modus;
    // The mode only points to `defdaten`, which therefore has to stay alive until the run is over.
    modus.defdatenSteuernummer = &defdaten;
    modus.modus = 2;
    modus.zeitpunkt = kr::GermanClock::now();
    // Hints with errors give 3 and hints alone give 1. Without a hint request the value is 0,
    // whether or not an error check was asked for.
    if (information->isHintCheckRequested()) {
        modus.regelart = information->isErrorCheckRequested() ? 3 : 1;
    } else {
        modus.regelart = 0;
    }

    // Without settings, or with an unknown or empty test date, the clock time set above stays in
    // force.
    if (iface::IEinstellungen* einstellungen = getEinstellungen(kontext->hostHandle)) {
        std::string testDatum;
        if (einstellungen->getStringSetting(testDatumEinstellung(), testDatum) != 0) {
            getLogger()->log(2, "Die Einstellung 'test.datum' ist unbekannt.");
        } else if (!testDatum.empty()) {
            // Tested before the date is parsed, so a real case with an unreadable test date gets
            // kTestDatumImEchtfall and not kTestDatumUngueltig.
            if (!information->isTestCase()) {
                getLogger()->log(4,
                                 "Wenn in den Einstellungen ein Test-Datum gesetzt ist, darf kein Echtfall "
                                 "übergeben werden.");
                return kTestDatumImEchtfall;
            }
            try {
                modus.zeitpunkt = leseTestDatum(testDatum);
            } catch (const std::exception& e) {
                getLogger()->log(4, "Fehler beim Auswerten des Test-Datums '" + testDatum + "': " + e.what());
                return kTestDatumUngueltig;
            }
        }
    }

    unsigned leereKontexte = 0;
    std::unique_ptr<ZOKDaten> ansicht;
    if (leereKontextePruefung) {
        if (const int code = meldeLeereKontexte(*daten, kontext->teilpruefung, ergebnisse, leereKontexte); code != 0) {
            return code;
        }
        // The declaration has to be tried first: it is also a ZOKDaten, so the general wrapper
        // would accept it too. The view goes to the adapter only; the validator still receives
        // `daten`. Declared before the adapter, it is also destroyed after it.
        if (const auto* erklaerung = dynamic_cast<const ZOKErklDaten*>(daten)) {
            ansicht = std::make_unique<ZOKErklDatenWrapper>(*erklaerung, meta);
        } else {
            ansicht = std::make_unique<ZOKDatenWrapper>(*daten, meta);
        }
    }
    ZokErgebnisAdapter adapter(information, ansicht ? ansicht.get() : daten, meta, ergebnisse);
    for (const auto& bedingung : bedingungen.getObjekte()) {
        // Conditions of another type have no such context and are skipped. The pointers lead to
        // this call's objects, the local adapter among them, so they must be set again for every
        // run.
        if (auto* eigene = dynamic_cast<ZokApplikationsbedingung*>(bedingung.get())) {
            eigene->setKontext(information, daten, kontext, &adapter);
        }
    }

    // The run's values go when it ends; their pages go back to the system
    // then, before the write-back asks for others.
    struct Rueckgabe {
        // As a destructor this runs on every way out below, including exceptions that are not
        // caught here. It runs before the adapter and the view are destroyed, so memory they still
        // hold is not covered by it.
        ~Rueckgabe() { malloc_trim(0); }
    } rueckgabe;
    try {
        // Given fields take precedence: a first-page request is not looked at when a partial run
        // is set.
        if (Teilpruefung* teil = kontext->teilpruefung) {
            TeilErgebnis ergebnis(adapter, *teil);
            validator->check(daten, teil->felder, bedingungen.getBedingungen(), &ergebnis, modus, &logger);
        } else if (information->isFirstPageRequested()) {
            // `eigene` owns the identifiers and `felder` only borrows them, so both have to last
            // through the check.
            std::vector<std::unique_ptr<ZOKIdentifier>> eigene;
            sammleErsteSeiteFelder(kErsteSeiteKontext, *meta, eigene);
            std::set<kr::IIdentifier*> felder;
            for (const auto& id : eigene) felder.insert(id.get());
            validator->check(daten, felder, bedingungen.getBedingungen(), &adapter, modus, &logger);
        } else {
            validator->checkAll(daten, bedingungen.getBedingungen(), &adapter, modus, &logger);
        }
    } catch (const kr::ValidatorException& e) {
        getLogger()->log(4, std::string("Aufruf des Validators scheiterte: ") + e.what());
        return kInternerFehler;
    }

    // Empty contexts went past the adapter straight to the result list, hence the separate
    // addition: 2 errors and 1 empty context give 3. Hints are considered only when this sum is 0.
    const unsigned fehler = adapter.getFehlerAnzahl() + leereKontexte;
    if (fehler > 0) {
        getLogger()->log(2, "Es wurden " + util::toString(fehler) + " Plausibilisierungsfehler gefunden");
        return kFehlerGefunden;
    }
    if (adapter.getHinweisAnzahl() > 0) {
        getLogger()->log(2, "Es wurden " + util::toString(adapter.getHinweisAnzahl()) + " Hinweise gefunden");
        return kHinweiseGefunden;
    }
    getLogger()->log(1, "Beende Validierung: Keine Fehler gefunden");
    return 0;
}

// Collects depth first, a context's own fields before those of its sub-contexts. It appends to
// `felder` without clearing it, which is what lets the recursion share one list. A context that is
// not found adds nothing and stops only its own branch.
void sammleErsteSeiteFelder(const std::string& name, const kr::IMetaDatenartVZApp& meta,
                            std::vector<std::unique_ptr<ZOKIdentifier>>& felder) {
    const kr::IMetaContainer* container = MetaPfadAbfrage(meta).container(name);
    if (container == nullptr) {
        getLogger()->log(4, "Unerwarteter Fehler: MetaContainer für Kontext " + name + " ist NULL.");
        return;
    }
    if (const auto* liste = kr::wertWennGesetzt<sk::container::FelderListe>(*container)) {
        for (const kr::IMetaFeld* feld : *liste) {
            if (feld == nullptr) {
                getLogger()->log(4, "Unerwarteter Fehler: MetaFeld in Kontext " + name + " ist NULL.");
                continue;
            }
            // A field that does not set the property is treated like one that sets it to false.
            const bool* ersteSeite = kr::wertOderNull<sk::feld::ErsteSeiteFeld>(*feld);
            if (ersteSeite != nullptr && *ersteSeite) {
                felder.push_back(
                    std::make_unique<ZOKIdentifier>(kr::wertVon<sk::feld::PfadName>(*feld), std::vector<int>{0, 0}));
            }
        }
    }
    if (const auto* liste = kr::wertWennGesetzt<sk::container::ContainerListe>(*container)) {
        for (const kr::IMetaContainer* unter : *liste) {
            if (unter == nullptr) {
                getLogger()->log(4, "Unerwarteter Fehler: MetaContainer in Kontext " + name + " ist NULL.");
                continue;
            }
            // The sub-context is passed on by path name and looked up again, so a listed container
            // whose path the model cannot resolve is logged and left out.
            sammleErsteSeiteFelder(kr::wertVon<sk::container::PfadName>(*unter), meta, felder);
        }
    }
}

}  // namespace mirt::zok2
