/*
 * Checks the field values of a data set for formal errors and loads the accepted ones into the
 * runtime's value table. runFormalCheck walks the entries once: pruefeEintrag tests address, Usb,
 * relevance and content, then reports an error or has speichere make a record in GepruefteWerte.
 * During the walk, names get numbers that index namen_, and folgeWieGeordnet_ notes whether the
 * records already arrive in a usable order. That flag then chooses between ladeInFolge and
 * ladeGeordnet, which add the enclosing groups and hand the records over. Loading must wait for
 * the end of the walk, because only then are the sub-areas registered and the order known.
 */
#include "kalvorrules/meta/CheckCommand.h"

#include "kalvorrules/meta/FehlerKeys.h"
#include "kalvorrules/meta/FeldWerteIteratorWrapper.h"
#include "kalvorrules/meta/FormaleFehlerConstants.h"
#include "kalvorrules/meta/FormaleFehlerMeldung.h"
#include "kalvorrules/meta/FormatDefinitionString.h"
#include "kalvorrules/meta/FormatDefinitionZahl.h"
#include "kalvorrules/meta/GepruefteWerte.h"
#include "kalvorrules/meta/IFormatDefinition.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/meta/StringHelper.h"
#include "kalvorrules/meta/Wertordnung.h"
#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/FeldPruefKontext.h"
#include "kalvorrules/runtime/FlacheHashtabelle.h"
#include "kalvorrules/runtime/GermanClock.h"
#include "kalvorrules/runtime/IIdentifier.h"
#include "kalvorrules/runtime/IndexKonstanten.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"
#include "kalvorrules/runtime/Utf8.h"
#include "util/Cancellation.h"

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

// Takes the formal errors of a value checked only for its instance.
class Verworfen : public IErgebnis {
public:
    void addInfo(const std::string&, const std::string&, const IIdentifier&, const std::string&) override {}
    void addHinweis(const std::string&, const std::string&, const IIdentifier&, const std::string&) override {}
    void addFehler(const std::string&, const std::string&, const IIdentifier&, const std::string&) override {}
    // Stays 0 whatever is reported: vermerkeAusserhalb goes by the code that pruefeInhalt returns,
    // not by this object.
    std::uint32_t getFehlerAnzahl() const override { return 0; }
};

// The default mode with its point in time set to the German clock, read once, so that one command
// works with one time throughout.
ValidierungsModus standardModus() {
    ValidierungsModus modus;
    modus.zeitpunkt = GermanClock::now();
    return modus;
}

// The field name cut before the "/" that follows its (position + 1)-th name;
// the whole name when it has fewer.
std::string gruppenname(const std::string& feldname, std::size_t position) {
    // A leading "/" is skipped so that the empty piece before it does not count as a name. For
    // "/A/B/c" and position 1 the search starts at 1, finds the "/" at 2 (n = 0), then the one at
    // 4 (n = 1), and the result is "/A/B"; position 2 finds no further "/" and gives the whole
    // name.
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

}  // namespace

// metaDaten is dereferenced here and must not be null. display reads mode, and runtimeData takes
// the addresses of both; members are initialised in the order of their declaration, so mode has to
// stay declared before display in the class.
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

// Delegates first and sets the data afterwards. runFormalCheck dereferences the data, so after the
// other constructor they have to be set before the check starts.
CheckCommand::CheckCommand(IValidatorIntern* regelwerk, const IMetaDataValidierung* metaDaten, ILogger* iLogger,
                           IDaten* daten)
    : CheckCommand(regelwerk, standardModus(), metaDaten, iLogger) {
    runtimeData.setDaten(daten);
}

CheckCommand::~CheckCommand() = default;

// Looks a name up in the metadata once and keeps the answer, also for names that are neither field
// nor container. Entries tend to repeat the name before them, so the last answer is tried first.
// letzteAngaben_ points into angaben_, whose elements must therefore stay in place when it grows.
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
            // Pointers into the metadata, not copies: the metadata must outlive this command. The
            // number below belongs to the unique name, so two identifiers with the same unique
            // name share one entry of namen_ and count as the same field when values are stored.
            a.uniqueName = &meta->getUniqueName(name);
            a.maxIndices = &meta->getFeldMaxIndices(*a.uniqueName);
            a.maxUsb = meta->getMaxUsb(*a.uniqueName);
            a.format = meta->getFormatDefinition(*a.uniqueName);
            if (const auto* s = dynamic_cast<const FormatDefinitionString*>(a.format)) {
                a.nurVorhandensein = s->isNurVorhandensein();
            }
            a.zahl = dynamic_cast<const FormatDefinitionZahl*>(a.format) != nullptr;
            if (a.format != nullptr) {
                const std::string* typ = boost::any_cast<std::string>(&a.format->getEigenschaft("Feldtyp"));
                a.enumeration = typ != nullptr && *typ == "Enumeration";
            }
            a.nummer = nummer(*a.uniqueName);
            namen_[a.nummer].gespeichert = true;
            // vermerkeFolge compares only records of one name, so it cannot vouch for the order
            // between two index fields of the same group. The first index field met is noted under
            // its group's path; "/A/B/x" and then "/A/B/y" both give "/A/B", the numbers differ,
            // and the values are loaded through ladeGeordnet.
            if (meta->isIndexFeld(*a.uniqueName)) {
                const std::string& pfad = meta->getPfadName(*a.uniqueName);
                const std::size_t schnitt = pfad.rfind('/');
                const auto [gruppe, neu] = schluesselGruppen_.emplace(
                    schnitt == std::string::npos ? std::string() : pfad.substr(0, schnitt), a.nummer);
                if (!neu && gruppe->second != a.nummer) {
                    folgeWieGeordnet_ = false;
                }
            }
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

// Gives each distinct text a number, counted up from 0, which is its index in namen_. The hash is
// computed once here, for the look-ahead in ladeSaetze. Since a new text appends to namen_, a
// reference to one of its entries should not be held across a call.
std::uint32_t CheckCommand::nummer(const std::string& text) {
    const auto [it, neu] = nummern_.emplace(text, static_cast<std::uint32_t>(namen_.size()));
    if (neu) {
        namen_.emplace_back();
        namen_.back().text = text;
        namen_.back().hash = hash_detail::text(text);
    }
    return it->second;
}

// The number of the group that directly encloses a field or container, or kKeinName when there is
// none. The separate flag is needed because kKeinName is itself a valid answer that should not be
// worked out again.
std::uint32_t CheckCommand::feldgruppe(std::uint32_t name) {
    if (!namen_[name].feldgruppeBestimmt) {
        const std::string gruppe = RtInternalIdentifier::getGruppenpfad(meta->getPfadName(namen_[name].text));
        // nummer may append to namen_, so the number is fetched first and the entry is indexed
        // afresh afterwards.
        const std::uint32_t g = gruppe.empty() ? kKeinName : nummer(gruppe);
        namen_[name].feldgruppe = g;
        namen_[name].feldgruppeBestimmt = true;
    }
    return namen_[name].feldgruppe;
}

// The next group up, remembered like feldgruppe. It takes the entry's text itself as the path, so
// it is meant for numbers of groups, not of fields.
std::uint32_t CheckCommand::eltern(std::uint32_t gruppe) {
    if (!namen_[gruppe].elternBestimmt) {
        const std::string pfad = RtInternalIdentifier::getGruppenpfad(namen_[gruppe].text);
        const std::uint32_t e = pfad.empty() ? kKeinName : nummer(pfad);
        namen_[gruppe].eltern = e;
        namen_[gruppe].elternBestimmt = true;
    }
    return namen_[gruppe].eltern;
}

template <class Weiter>
void CheckCommand::klettere(const RtInternalIdentifier& identifier, Weiter weiter) const {
    // A group is named by its path, so its own name is the path to climb on.
    std::optional<RtInternalIdentifier> gruppe =
        identifier.getGruppenIdentifier(meta->getPfadName(identifier.getFeldname()));
    // The climb ends at the outermost group or as soon as weiter returns false.
    while (gruppe && weiter(*gruppe)) {
        gruppe = gruppe->getGruppenIdentifier(gruppe->getFeldname());
    }
}

// Sorts the relevant identifiers by name, so that istRelevant looks only at those of the same
// name. A null set gives an empty filter, which callers read as no restriction; an empty set has
// the same effect. With a12dv the groups enclosing each identifier become relevant too.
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
        // insert(...).second is false for a group already in the hull, which stops the climb
        // there. Nothing is lost: either an earlier climb added that group and went on above it,
        // or it belongs to *relevant and this loop climbs from it in its own turn.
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
    // The exact hit spares the scan below, which compares the identifier with each entry of its
    // name as a pattern.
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

    // Works on the runtime's own value entries, which is why ladeSaetze can hand a record over by
    // its number.
    GepruefteWerte werte(runtimeData.getWerte());
    FeldWerteIteratorWrapper iterator(logger.getLogger(), runtimeData.getDaten()->createIterator());
    // A request its caller has given up ends after a group of values.
    unsigned gezaehlt = 0;
    for (; iterator.istGueltig(); iterator.weiterschalten()) {
        mirt::util::checkCancelledEvery(gezaehlt);
        pruefeEintrag(iterator, filter, a12dv, werte, ergebnis);
    }
    mirt::util::checkCancelled();
    // The flag is final only now, since each new record and each newly met index field may have
    // cleared it. Both ways load the same kind of records; ladeInFolge saves ranking and sorting.
    if (folgeWieGeordnet_) {
        ladeInFolge(werte, filter, a12dv);
    } else {
        ladeGeordnet(werte, filter, a12dv);
    }
    mirt::util::checkCancelled();
    // ladeSaetze still reads each record's name number, so the names can go only after loading.
    werte.gibNamenFrei();
    registriereAusserhalb();
    runtimeData.initialisiere();
    runtimeData.berechneWiederholungen();
    meldeUnbekannteFelder(ergebnis);
    if (logger.isInfoEnabled()) {
        logger.logZeit("Die formale Pruefung benoetigt ", start);
    }
}

// Takes one entry through the checks from cheap to costly and stops at the first that refuses it,
// so that an entry stored here has passed them all.
void CheckCommand::pruefeEintrag(FeldWerteIteratorWrapper& iterator, const Relevanzfilter& filter, bool a12dv,
                                 GepruefteWerte& werte, IErgebnis* ergebnis) {
    IDaten* daten = runtimeData.getDaten();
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
            // Names the metadata do not know, and containers without a12dv, are set aside without
            // any check of their address.
            runtimeData.addIdentifier(identifier);
        }
        return;
    }
    // The address is tested before the Usb, and both before relevance: a wrong address is reported
    // even for an entry the filter would leave out. Since pruefeUsb runs only for a good address,
    // only such entries raise highestMaxUsb.
    if (!pruefeAdresse(ergebnis, identifier, *feld.maxIndices) || !pruefeUsb(ergebnis, identifier, feld.maxUsb)) {
        return;
    }
    if (logger.isInfoEnabled()) {
        logger.info("Field == " + daten->toKennungstext(identifier));
    }
    if (!filter.empty() &&
        !istRelevant(filter, RtInternalIdentifier(*feld.uniqueName, IndexVektor(identifier.getIndizes()),
                                                  identifier.getUsb()))) {
        // A value outside the filter is neither reported nor stored, but its instance may still
        // have to be known to the runtime; see registriereAusserhalb.
        if (instanzenAllerWerte) {
            vermerkeAusserhalb(identifier, iterator.aktuellerWert(), feld);
        }
        return;
    }
    // For such a field presence is all that counts, so the value is not fetched and "X" stands for
    // it.
    if (feld.nurVorhandensein) {
        speichere(werte, identifier, feld, "X", "X", ergebnis);
        return;
    }
    pruefeWert(ergebnis, identifier, iterator.aktuellerWert(), feld, werte);
}

// Ranks the names by length and then by their bytes, so "/B" comes before "/A/C". No two entries
// of namen_ have the same text, so the ranks are distinct. The result is indexed by name number.
std::vector<Namensrang> CheckCommand::rangiereNamen(bool a12dv) {
    // Every group name a value may climb through, so that the names are
    // complete before they are ranked.
    for (std::uint32_t n = 0, bekannt = static_cast<std::uint32_t>(namen_.size()); a12dv && n < bekannt; ++n) {
        if (!namen_[n].gespeichert) {
            continue;
        }
        // The body is empty on purpose: the calls are made for the names they create. A group
        // whose parent is already determined ends the climb, as an earlier climb has been through
        // everything above it.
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
    std::vector<Namensrang> raenge;
    raenge.reserve(namen_.size());
    for (const Name& n : namen_) {
        raenge.push_back(Namensrang{n.text.size(), n.rang});
    }
    return raenge;
}

// Adds a record marked as present for each group instance that encloses the value and is not yet
// known. indizes is the caller's buffer, reused from value to value to save allocations; its
// contents on entry do not matter.
void CheckCommand::ergaenzeGruppenVon(GepruefteWerte& werte, std::uint32_t satz, IndexVektor& indizes,
                                      const Relevanzfilter& filter) {
    // Up to the first group instance that is known: a stored container or a
    // group completed before. An instance's values mostly come one after
    // another, so the group instance met last under a group name answers
    // most climbs.
    const WertEintrag& s = werte[satz];
    // Usb, name and indices are copied out first, so that nothing below relies on s once werte.neu
    // adds records.
    const int usb = s.getUsb();
    const std::uint32_t name = werte.name(satz);
    indizes.assign(s.getIndizes(), s.getIndizes() + s.getAnzahlIndizes());
    // Containers are stored without a test for relevance, so the filter is applied here: a record
    // outside it brings in no groups.
    if (!filter.empty() && !istRelevant(filter, RtInternalIdentifier(namen_[name].text, indizes, usb))) {
        return;
    }
    // Each step up drops the last index but keeps at least one. A value with the indices (2, 3, 4)
    // gives its group (2, 3), the group above (2), and any further ones (2) again. A value without
    // indices completes no groups.
    for (std::uint32_t g = feldgruppe(name); g != kKeinName && !indizes.empty(); g = eltern(g)) {
        if (indizes.size() > 1) {
            indizes.pop_back();
        }
        Name& gruppe = namen_[g];
        // This instance was dealt with when it was noted here: it was found as a known record, or
        // it was created and the climb went on above it.
        if (gruppe.hatLetzte && gruppe.letzteUsb == usb && gruppe.letzte == indizes) {
            break;
        }
        gruppe.letzteUsb = usb;
        gruppe.letzte = indizes;
        gruppe.hatLetzte = true;
        if (werte.finde(g, usb, indizes.data(), indizes.size()) != GepruefteWerte::kKeiner) {
            break;
        }
        werte.setzeVorhanden(werte.neu(g, usb, indizes.data(), indizes.size(), true));
    }
}

// Completes the groups of the values in the given order and returns the new group records sorted.
// Everything numbered from ersteGruppe on was created here, which is how groups and values are
// told apart afterwards.
std::vector<Ordnung> CheckCommand::ergaenzeGruppen(GepruefteWerte& werte, const std::vector<std::uint32_t>& werteFolge,
                                                   const Wertordnung& ordnung, std::vector<Namensrang>& raenge,
                                                   const Relevanzfilter& filter) {
    // The groups' records follow the values' records.
    const auto ersteGruppe = static_cast<std::uint32_t>(werte.anzahl());
    IndexVektor indizes;
    unsigned gezaehlt = 0;
    for (std::size_t j = 0; j < werteFolge.size(); ++j) {
        mirt::util::checkCancelledEvery(gezaehlt);
        // The records lie in the order of entry: fetched ahead.
        if (j + 16 < werteFolge.size()) {
            __builtin_prefetch(&werte[werteFolge[j + 16]]);
        }
        // Calls werte.neu, so the number of records grows during the loop; the loop therefore runs
        // over werteFolge and not over the records.
        ergaenzeGruppenVon(werte, werteFolge[j], indizes, filter);
        // A name met here first is ranked as one made after the ranking.
        for (std::size_t n = raenge.size(); n < namen_.size(); ++n) {
            raenge.push_back(Namensrang{namen_[n].text.size(), namen_[n].rang});
        }
    }
    // No group is looked for any more.
    werte.gibAdressenFrei();
    std::vector<Ordnung> gruppenOrdnung;
    gruppenOrdnung.reserve(werte.anzahl() - ersteGruppe);
    for (auto nr = ersteGruppe; nr < werte.anzahl(); ++nr) {
        gruppenOrdnung.push_back(ordnung.von(nr));
    }
    ordnung.ordne(gruppenOrdnung);
    return gruppenOrdnung;
}

// Loads in sorted order, for entries that did not arrive that way. The names have to be ranked
// before Wertordnung can compare records, and the values sorted before their groups are completed.
void CheckCommand::ladeGeordnet(GepruefteWerte& werte, const Relevanzfilter& filter, bool a12dv) {
    std::vector<Namensrang> raenge = rangiereNamen(a12dv);
    const Wertordnung ordnung(werte, raenge);
    // The stored values in order, an instance entered twice under one name
    // with its first value; then, as ("X", "X"), the groups that enclose them.
    // The values' order is kept as record numbers only.
    std::vector<std::uint32_t> werteFolge;
    {
        // The inner block lets the larger sort entries go as soon as their record numbers are
        // taken.
        const std::vector<Ordnung> werteOrdnung = ordnung.werte();
        werteFolge.reserve(werteOrdnung.size());
        for (const Ordnung& o : werteOrdnung) {
            werteFolge.push_back(o.satz);
        }
    }
    std::vector<Ordnung> gruppenOrdnung;
    if (a12dv) {
        gruppenOrdnung = ergaenzeGruppen(werte, werteFolge, ordnung, raenge, filter);
    }
    // Needed for the case without a12dv, where ergaenzeGruppen, which also does this, has not run.
    werte.gibAdressenFrei();
    const std::vector<std::uint32_t> folge = ordnung.verschmolzen(werteFolge, gruppenOrdnung);
    // What ordering needed goes before the value table grows.
    std::vector<std::uint32_t>().swap(werteFolge);
    std::vector<Ordnung>().swap(gruppenOrdnung);

    ladeSaetze(werte, folge.size(), [&folge](std::size_t i) { return folge[i]; });
}

void CheckCommand::ladeInFolge(GepruefteWerte& werte, const Relevanzfilter& filter, bool a12dv) {
    // The values in the order of their records, then the groups that
    // enclose them in the order they were completed.
    const auto ersteGruppe = static_cast<std::uint32_t>(werte.anzahl());
    if (a12dv) {
        IndexVektor indizes;
        unsigned gezaehlt = 0;
        // anzahl is read once, before the loop: ergaenzeGruppenVon appends group records, and
        // these must not be taken for values.
        for (std::uint32_t nr = 0, anzahl = static_cast<std::uint32_t>(werte.anzahl()); nr < anzahl; ++nr) {
            mirt::util::checkCancelledEvery(gezaehlt);
            if (!werte.entfernt(nr)) {
                ergaenzeGruppenVon(werte, nr, indizes, filter);
            }
        }
    }
    // Has to follow the completion of groups, which still looks records up by address.
    werte.gibAdressenFrei();
    ladeSaetze(
        werte, werte.anzahl(), [](std::size_t i) { return static_cast<std::uint32_t>(i); }, ersteGruppe);
}

// Hands the records over in the order that folge gives, i being a position and folge(i) a record
// number. Numbers from ersteGruppe on are passed on as completed groups, the others as values.
template <class Folge>
void CheckCommand::ladeSaetze(GepruefteWerte& werte, std::size_t anzahl, Folge folge, std::uint32_t ersteGruppe) {
    IndexAbbildung& abbildung = runtimeData.getIndexAbbildung();
    const auto lade = [&](std::uint32_t nr) {
        // Records that speichere took back keep their number, so they still turn up here and are
        // skipped.
        if (werte.entfernt(nr)) {
            return;
        }
        const WertEintrag& s = werte[nr];
        Name& name = namen_[werte.name(nr)];
        // The load target is looked up once per name and then reused for its other records.
        if (name.ziel == nullptr) {
            name.ziel = &runtimeData.ladeziel(name.text);
        }
        int usb = s.getUsb();
        // 0 and kKeinUsb go through unchanged; only real Usb numbers have an internal counterpart.
        // The mapping is asked for after the walk, when registerSubArea has been called for all
        // stored values.
        if (usb != 0 && usb != kKeinUsb) {
            // The Usb mapped to its internal number.
            const int* indizes = s.getIndizes();
            usb = abbildung.toInternalIndex(
                RtInternalIdentifier(name.text, IndexVektor(indizes, indizes + s.getAnzahlIndizes()), usb));
        }
        // The prepared entry itself goes into the value table: no copy.
        if (nr >= ersteGruppe) {
            runtimeData.uebernimmGruppe(*name.ziel, usb, werte.nummer(nr));
        } else {
            runtimeData.uebernimm(*name.ziel, usb, werte.nummer(nr));
        }
    };
    // Each value's place in the value table is asked for a few values
    // ahead, so that the misses of the table's random places overlap.
    runtimeData.reserviere(anzahl);
    constexpr std::size_t kVoraus = 8;
    unsigned gezaehlt = 0;
    for (std::size_t i = 0; i < anzahl; ++i) {
        mirt::util::checkCancelledEvery(gezaehlt);
        // The record, then its indices, then its place in the table.
        if (i + 3 * kVoraus < anzahl) {
            __builtin_prefetch(&werte[folge(i + 3 * kVoraus)]);
        }
        if (i + 2 * kVoraus < anzahl) {
            __builtin_prefetch(werte[folge(i + 2 * kVoraus)].getIntern().data());
        }
        if (i + kVoraus < anzahl) {
            const std::uint32_t nr = folge(i + kVoraus);
            const WertEintrag& s = werte[nr];
            runtimeData.vormerken(namen_[werte.name(nr)].hash, s.getUsb(), s.getIndizes(), s.getAnzahlIndizes());
        }
        lade(folge(i));
    }
}

// One error per unknown name, however many entries used it. The identifier keeps the shape of the
// first entry but no real position: indices (3, 7) are reported as (0, 0), and a given Usb as 0.
void CheckCommand::meldeUnbekannteFelder(IErgebnis* ergebnis) {
    for (const auto& [name, erstes] : runtimeData.getUnbekannteFelder()) {
        const RtExternalIdentifier unbekannt(name, std::vector<int>(erstes.getIndizes().size(), 0),
                                             erstes.getUsb() == kKeinUsb ? kKeinUsb : 0);
        melde(ergebnis, unbekannt, FehlerKeys::feldUnbekannt, F::FELD_UNBEKANNT, true);
    }
}

// Reports at most one error per address. The count comes first, because the later tests use the
// same index on both lists. Position 0 is the running number, the last position the line, and
// those between are context numbers; a single index counts as the running number.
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
    // All lower limits are tested before any upper one. With indices (1, 0, 9) and maxima (5, 4,
    // 3) the 0 at position 1 is reported as too small a context number, and the 9 is not
    // mentioned.
    for (std::size_t i = 1; i < indizes.size(); ++i) {
        if (indizes[i] >= 1) {
            continue;
        }
        if (i == letzte) {
            melde(ergebnis, identifier, FehlerKeys::zuKleineZeile, F::ZU_KLEINE_ZEILE, false);
        } else {
            // The position selects the group to name: for "/A/B/C/d" and i = 1 the message speaks
            // of "/A/B".
            melde(ergebnis, identifier, FehlerKeys::zuKleineKontextnummer, F::ZU_KLEINE_KONTEXTNUMMER, false,
                  {{"<groupName>", gruppenname(identifier.getFeldkennung(), i)},
                   {"<groupIndexSpecified>", std::to_string(indizes[i])}});
        }
        return false;
    }
    // From here on every index is at least 1.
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
    // Raised before the tests, so a field counts even when its Usb is refused.
    highestMaxUsb = std::max(highestMaxUsb, maxUsb);
    const int usb = identifier.getUsb();
    if (maxUsb == kKeinUsb) {
        if (usb != kKeinUsb) {
            melde(ergebnis, identifier, FehlerKeys::usbAngegebenBeiMaxUsbNull, F::USB_ANGEGEBEN_BEI_MAX_USB_NULL, true);
            return false;
        }
        return true;
    }
    // Tested before the range, since kKeinUsb is a marker and not a number to compare; a missing
    // Usb thus gets its own error.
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

// Notes the instance of a value outside the filter, provided the value would have passed. It goes
// through the same steps as pruefeWert, with the same length limit and line ends, so that both
// come to the same verdict, but it stores and reports nothing.
void CheckCommand::vermerkeAusserhalb(const IIdentifier& identifier, std::string wert, const NamensAngaben& feld) {
    if (!feld.nurVorhandensein) {
        if (wert.size() >= kMaxZeichen && laengeInZeichen(wert) >= kMaxZeichen) {
            return;
        }
        if (wert.find('\r') != std::string::npos) {
            wert = replaceAll(wert, "\r\n", "\n");
        }
        Verworfen verworfen;
        // Sets stumm_ for the rest of this block. The destructor resets it on every way out, also
        // on an exception; left set, it would silence the errors of all later entries.
        struct Stumm {
            bool& an;
            explicit Stumm(bool& a) : an(a) { an = true; }
            ~Stumm() { an = false; }
        } stumm(stumm_);
        // Only code 1 refuses a value. A tolerated error (code 2) still makes the instance count.
        if (pruefeInhalt(&verworfen, identifier, wert, feld) == 1) {
            return;
        }
    }
    ausserhalb_.emplace_back(*feld.uniqueName, IndexVektor(identifier.getIndizes()), identifier.getUsb());
}

// Runs after loading and before the runtime data are initialised. The identifiers still carry the
// Usb as entered, so it is mapped here by the same rule as in ladeSaetze.
void CheckCommand::registriereAusserhalb() {
    IndexAbbildung& abbildung = runtimeData.getIndexAbbildung();
    for (RtInternalIdentifier& id : ausserhalb_) {
        if (id.getUsb() != 0 && id.getUsb() != kKeinUsb) {
            id.setUsb(abbildung.toInternalIndex(id));
        }
        runtimeData.registriereInstanz(id);
    }
    std::vector<RtInternalIdentifier>().swap(ausserhalb_);
}

void CheckCommand::pruefeWert(IErgebnis* ergebnis, const IIdentifier& identifier, std::string wert,
                              const NamensAngaben& feld, GepruefteWerte& werte) {
    // A character takes at least one byte, so shorter texts need no count.
    if (wert.size() >= kMaxZeichen && laengeInZeichen(wert) >= kMaxZeichen) {
        melde(ergebnis, identifier, FehlerKeys::wertZuLang, F::WERT_ZU_LANG, true);
        runtimeData.addExternal(identifier);
        return;
    }
    // Only the pair "\r\n" is changed; a lone "\r" stays and goes on to the character check.
    if (wert.find('\r') != std::string::npos) {
        wert = replaceAll(wert, "\r\n", "\n");
    }
    // Filled by the format's check where it reads a number, so that the number can be stored with
    // the text.
    std::optional<RationalNumber> zahl;
    const int ergebnisCode = pruefeInhalt(ergebnis, identifier, wert, feld, &zahl);
    if (ergebnisCode == 1) {
        runtimeData.addExternal(identifier);
        return;
    }
    // A tolerated error is counted, yet the value is stored like a correct one.
    if (ergebnisCode == 2) {
        ++toleratedErrors;
    }
    if (feld.format == nullptr) {
        speichere(werte, identifier, feld, wert, wert, ergebnis);
        return;
    }
    const std::string gespeichert = feld.format->konvertiere(wert, display, false, taxNumberData);
    // The number is passed as a pointer to a local variable, valid only during this call, and only
    // for a number field whose check left one.
    speichere(werte, identifier, feld, wert, gespeichert, ergebnis, feld.zahl && zahl ? &*zahl : nullptr);
}

// Returns 0 for a good value, 1 for a refused one and otherwise the code of the format's check, of
// which callers treat 2 as tolerated. The general tests come first and end at the first error, so
// a format sees only non-empty text without blanks at either end.
int CheckCommand::pruefeInhalt(IErgebnis* ergebnis, const IIdentifier& identifier, const std::string& wert,
                               const NamensAngaben& feld, std::optional<RationalNumber>* zahl) {
    if (wert.empty()) {
        melde(ergebnis, identifier, FehlerKeys::feldLeer, F::FELD_LEER, true);
        return 1;
    }
    // Values of an enumeration are exempt from the character set while the display converts
    // enumerations.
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
    // The context is told to keep quiet both when errors are not wanted at all and while stumm_ is
    // set, so the format's own errors follow the same rule as reportFormalError.
    FeldPruefKontext kontext(wert, &identifier, ergebnis, !reportErrors || stumm_, &display, taxNumberData, &logger,
                             runtimeData.getDaten());
    kontext.setZahlAblage(zahl);
    return feld.format->pruefeFormal(kontext, meta);
}

void CheckCommand::speichere(GepruefteWerte& werte, const IIdentifier& identifier, const NamensAngaben& feld,
                             std::string_view wert, std::string_view intern, IErgebnis* ergebnis,
                             const RationalNumber* zahl) {
    const std::vector<int>& indizes = identifier.getIndizes();
    const int usb = identifier.getUsb();
    // The first value of an instance stays. A value that registers a
    // sub-area or may stop the completion of groups is looked for now; a
    // second value of any other instance is dropped when the values are
    // ordered.
    const bool finden = feld.maxUsb != kKeinUsb || !feld.istFeld;
    std::uint32_t nr = finden ? werte.finde(feld.nummer, usb, indizes.data(), indizes.size()) : GepruefteWerte::kKeiner;
    // A record taken back is still found but does not block its instance. If the first value of a
    // sub-area index is no number, its record is removed below, and a later entry for the same
    // instance fills that record again.
    if (nr != GepruefteWerte::kKeiner && !werte.entfernt(nr)) {
        return;
    }
    if (nr == GepruefteWerte::kKeiner) {
        nr = werte.neu(feld.nummer, usb, indizes.data(), indizes.size(), finden);
        // Only for a new record: one that is filled again keeps its place in the order.
        vermerkeFolge(werte, feld.nummer, nr);
    }
    // New, or taken back before and entered anew.
    werte.setzeTexte(nr, wert, intern, feld.zahl, zahl);
    if (feld.maxUsb == kKeinUsb) {
        return;
    }
    try {
        runtimeData.getIndexAbbildung().registerSubArea(
            RtInternalIdentifier(*feld.uniqueName, IndexVektor(indizes), usb), std::string(intern));
    } catch (const boost::bad_lexical_cast&) {
        // The value of a sub-area index field is no number: the instance
        // gets no sub-area, it is faulty, and the walk goes on.
        werte.entferne(nr);
        runtimeData.addExternal(identifier);
        melde(ergebnis, identifier, FehlerKeys::keinUsbAngegeben, F::KEIN_USB_ANGEGEBEN, true);
    }
}

// Decides whether the records can be loaded as they came. The flag can only go from true to false,
// as the first test keeps a cleared flag from being set again. Each name's records are compared
// with the one before, so names may alternate freely.
void CheckCommand::vermerkeFolge(const GepruefteWerte& werte, std::uint32_t name, std::uint32_t satz) {
    if (!folgeWieGeordnet_) {
        return;
    }
    const WertEintrag& s = werte[satz];
    // A real Usb always calls for the ordered way.
    if (s.getUsb() != 0 && s.getUsb() != kKeinUsb) {
        folgeWieGeordnet_ = false;
        return;
    }
    Name& n = namen_[name];
    const std::uint32_t vorher = n.letzterSatz;
    n.letzterSatz = satz;
    if (vorher == kKeinName) {
        return;
    }
    // After the record before it under the name, by Usb, then by its indices.
    const WertEintrag& v = werte[vorher];
    if (v.getUsb() != s.getUsb()) {
        folgeWieGeordnet_ = v.getUsb() < s.getUsb();
        return;
    }
    const std::size_t anzahl = s.getAnzahlIndizes();
    if (v.getAnzahlIndizes() != anzahl) {
        folgeWieGeordnet_ = false;
        return;
    }
    const int* a = v.getIndizes();
    const int* b = s.getIndizes();
    std::size_t i = 0;
    while (i < anzahl && a[i] == b[i]) {
        ++i;
    }
    // Strictly ascending is required. After (1, 2), the indices (1, 10) keep the flag, as 2 < 10.
    // A second (1, 10) makes i reach anzahl and clears it, so that a doubled instance goes to
    // ladeGeordnet, where its second value is dropped.
    folgeWieGeordnet_ = i < anzahl && a[i] < b[i];
}

// Fills the placeholders one after another into the text found by its id. "<fieldName>" is left
// for reportFormalError, which knows how the data write an identifier.
void CheckCommand::melde(IErgebnis* ergebnis, const IIdentifier& identifier, const char* errorKey, std::int32_t textId,
                         bool mitDebugZeile, const std::vector<std::pair<const char*, std::string>>& platzhalter) {
    std::string text = lookupFehlertextById(textId);
    for (const auto& [name, wert] : platzhalter) {
        text = replaceAll(text, name, wert);
    }
    reportFormalError(ergebnis, identifier, errorKey, text, mitDebugZeile);
}

void CheckCommand::reportFormalError(IErgebnis* ergebnis, const IIdentifier& identifier, const std::string& errorKey,
                                     const std::string& text, bool mitDebugZeile) {
    // Comes before everything else, so that a silent check leaves no trace in the log either.
    if (stumm_) {
        return;
    }
    IDaten* daten = runtimeData.getDaten();
    if (mitDebugZeile && logger.isDebugEnabled()) {
        logger.debug("Feld <" + daten->toKennungstext(identifier) + "> hat formalen Fehler " + errorKey + ": " + text);
    }
    // The debug line above does not depend on this: with reporting switched off, errors still show
    // in the log, though not in the result.
    if (reportErrors) {
        ergebnis->addFehler(FehlerKeys::formalePruefung, errorKey, identifier,
                            replaceAll(text, "<fieldName>", daten->toKennungstext(identifier)));
    }
}

}  // namespace kalvorrules_48_0
