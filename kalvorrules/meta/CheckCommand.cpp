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
    const auto it = angaben_.find(name);
    if (it != angaben_.end()) {
        return it->second;
    }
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
    } else if (a.istContainer) {
        a.maxIndices = &meta->getContainerMaxIndices(name);
    }
    return angaben_.emplace(name, a).first->second;
}

std::size_t CheckCommand::GruppenInstanzHash::operator()(const GruppenInstanz& g) const noexcept {
    return static_cast<std::size_t>(hash_detail::kombiniere(
        hashAdresse(std::string_view(), g.usb, g.indizes.data(), g.indizes.size()),
        std::hash<const void*>{}(g.gruppe)));
}

namespace {

// The order of RtInternalIdentifier for identifiers without spec; `namenVor`
// decides between names of equal length.
template <class A, class B, class NamenVor>
bool identifierVor(std::size_t laengeA, int usbA, const A& a, std::size_t laengeB, int usbB, const B& b,
                   NamenVor namenVor) {
    if (laengeA != laengeB) {
        return laengeA < laengeB;
    }
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    if (usbA != usbB) {
        return usbA < usbB;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return a[i] < b[i];
        }
    }
    return namenVor();
}

}  // namespace

bool CheckCommand::GruppenInstanz::vor(const GruppenInstanz& o) const {
    return identifierVor(gruppe->pfad.size(), usb, indizes, o.gruppe->pfad.size(), o.usb, o.indizes,
                         [&] { return gruppe->rang < o.gruppe->rang; });
}

bool CheckCommand::GruppenInstanz::vor(const RtInternalIdentifier& o) const {
    // The table holds identifiers without spec only.
    const std::string& name = o.getFeldname();
    return identifierVor(gruppe->pfad.size(), usb, indizes, name.size(), o.getUsb(), o.getIndizes(),
                         [&] { return gruppe->pfad.compare(name) < 0; });
}

CheckCommand::Gruppenpfad* CheckCommand::gruppenpfad(const std::string& pfad) {
    Gruppenpfad& g = pfade_[pfad];
    if (g.pfad.empty()) {
        g.pfad = pfad;
    }
    return &g;
}

CheckCommand::Gruppenpfad* CheckCommand::elternVon(Gruppenpfad& gruppe) {
    if (!gruppe.elternBestimmt) {
        const std::string eltern = RtInternalIdentifier::getGruppenpfad(gruppe.pfad);
        gruppe.eltern = eltern.empty() ? nullptr : gruppenpfad(eltern);
        gruppe.elternBestimmt = true;
    }
    return gruppe.eltern;
}

CheckCommand::Gruppenpfad* CheckCommand::gruppeVon(const std::string& name) {
    const auto it = gruppeVonName_.find(name);
    if (it != gruppeVonName_.end()) {
        return it->second;
    }
    const std::string gruppe = RtInternalIdentifier::getGruppenpfad(meta->getPfadName(name));
    Gruppenpfad* g = gruppe.empty() ? nullptr : gruppenpfad(gruppe);
    gruppeVonName_.emplace(name, g);
    return g;
}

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
                    std::string wert = daten->getWert(identifier);
                    if (!wert.empty()) {
                        std::string kopie = wert;
                        speichere(werte, identifier,
                                  RtInternalIdentifier(identifier.getFeldkennung(), IndexVektor(identifier.getIndizes()),
                                                       identifier.getUsb()),
                                  std::move(wert), std::move(kopie), kKeinUsb, ergebnis);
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
        const RtInternalIdentifier intern(*feld.uniqueName, IndexVektor(identifier.getIndizes()), identifier.getUsb());
        if (!filter.empty() && !istRelevant(filter, intern)) {
            continue;
        }
        if (feld.nurVorhandensein) {
            speichere(werte, identifier, intern, "X", "X", feld.maxUsb, ergebnis);
            continue;
        }
        pruefeWert(ergebnis, identifier, intern, feld, werte);
    }

    // The stored values in the order of their identifiers.
    std::vector<const GepruefteWerte::Werte::Eintrag*> geordnet;
    geordnet.reserve(werte.werte.size());
    werte.werte.fuerAlle([&geordnet](const GepruefteWerte::Werte::Eintrag& e) {
        if (!e.second.entfernt) {
            geordnet.push_back(&e);
        }
    });
    std::sort(geordnet.begin(), geordnet.end(),
              [](const GepruefteWerte::Werte::Eintrag* a, const GepruefteWerte::Werte::Eintrag* b) {
                  return a->first < b->first;
              });

    // The enclosing groups of the stored values, as ("X", "X"), loaded
    // merged into the table's order.
    FlacheHashtabelle<GruppenInstanz, bool, GruppenInstanzHash> bekannt;
    std::vector<const GruppenInstanz*> gruppen;
    if (a12dv) {
        bekannt.reserve(werte.gruppen.size() + geordnet.size() / 4);
        for (const RtInternalIdentifier& id : werte.gruppen) {
            bekannt.emplace(GruppenInstanz{gruppenpfad(id.getFeldname()), id.getUsb(), id.getIndizes()}, true);
        }
        IndexVektor indizes;
        for (const auto* eintrag : geordnet) {
            const RtInternalIdentifier& id = eintrag->first;
            if (!filter.empty() && !istRelevant(filter, id)) {
                continue;
            }
            indizes = id.getIndizes();
            for (Gruppenpfad* g = gruppeVon(id.getFeldname()); g != nullptr && !indizes.empty(); g = elternVon(*g)) {
                if (indizes.size() > 1) {
                    indizes.pop_back();
                }
                const auto [it, neu] = bekannt.emplace(GruppenInstanz{g, id.getUsb(), indizes}, true);
                if (!neu) {
                    break;
                }
                gruppen.push_back(&it->first);
            }
        }
        std::vector<Gruppenpfad*> nachRang;
        nachRang.reserve(pfade_.size());
        for (auto& eintrag : pfade_) {
            nachRang.push_back(&eintrag.second);
        }
        std::sort(nachRang.begin(), nachRang.end(), [](const Gruppenpfad* a, const Gruppenpfad* b) {
            return a->pfad.size() != b->pfad.size() ? a->pfad.size() < b->pfad.size() : a->pfad < b->pfad;
        });
        for (std::size_t i = 0; i < nachRang.size(); ++i) {
            nachRang[i]->rang = i;
        }
        std::sort(gruppen.begin(), gruppen.end(),
                  [](const GruppenInstanz* a, const GruppenInstanz* b) { return a->vor(*b); });
    }
    const std::string vorhanden = "X";
    auto gruppe = gruppen.cbegin();
    auto eintrag = geordnet.cbegin();
    while (eintrag != geordnet.cend() || gruppe != gruppen.cend()) {
        if (gruppe != gruppen.cend() && (eintrag == geordnet.cend() || (*gruppe)->vor((*eintrag)->first))) {
            lade(RtInternalIdentifier((*gruppe)->gruppe->pfad, (*gruppe)->indizes, (*gruppe)->usb), vorhanden,
                 vorhanden);
            ++gruppe;
        } else {
            lade((*eintrag)->first, (*eintrag)->second.wert, (*eintrag)->second.intern);
            ++eintrag;
        }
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

void CheckCommand::lade(const RtInternalIdentifier& identifier, const std::string& wert, const std::string& intern) {
    const int usb = runtimeData.getIndexAbbildung().toInternalIndex(identifier);
    if (usb == identifier.getUsb()) {
        runtimeData.addWert(identifier, wert, intern);
        return;
    }
    RtInternalIdentifier geladen(identifier);
    geladen.setUsb(usb);
    runtimeData.addWert(geladen, wert, intern);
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

void CheckCommand::pruefeWert(IErgebnis* ergebnis, const IIdentifier& identifier, const RtInternalIdentifier& intern,
                              const NamensAngaben& feld, GepruefteWerte& werte) {
    std::string wert = runtimeData.getDaten()->getWert(identifier);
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
    std::string gespeichert = feld.format != nullptr ? feld.format->konvertiere(wert, display, false, taxNumberData)
                                                     : wert;
    speichere(werte, identifier, intern, std::move(wert), std::move(gespeichert), feld.maxUsb, ergebnis);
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

void CheckCommand::speichere(GepruefteWerte& werte, const IIdentifier& identifier, const RtInternalIdentifier& intern,
                             std::string wert, std::string internWert, std::int32_t maxUsb, IErgebnis* ergebnis) {
    GepruefteWerte::Werte::Eintrag* it = werte.werte.finde(intern);
    bool neu = it == nullptr || it->second.entfernt;
    if (it == nullptr) {
        it = werte.werte.emplace(intern, Gespeichert{std::move(wert), std::move(internWert)}).first;
    } else if (neu) {
        // Taken back before: entered anew.
        it->second = Gespeichert{std::move(wert), std::move(internWert)};
    }
    if (neu && intern.istGruppe()) {
        werte.gruppen.insert(intern);
    }
    if (!neu || maxUsb == kKeinUsb) {
        return;
    }
    try {
        runtimeData.getIndexAbbildung().registerSubArea(intern, it->second.intern);
    } catch (const boost::bad_lexical_cast&) {
        // The value of a sub-area index field is no number: the instance
        // gets no sub-area, it is faulty, and the walk goes on.
        it->second.entfernt = true;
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
