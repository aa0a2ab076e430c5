/*
 * Answers error-text lookups from two maps that are filled from a JSON catalogue. The lookup
 * classes hold no data and forward to the process-wide Fehlertextkatalog, which loads itself
 * before it touches the maps. Loading parses the JSON, checks ids for duplicates and completeness,
 * and translates the placeholders, so that a lookup returns a finished text. UtilFehlerLookup
 * additionally cuts the field prefix from the result.
 */
#include "kalvorrules/meta/DefaultFehlerLookup.h"

#include "kalvorrules/meta/StringHelper.h"

#include <boost/optional.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <sstream>
#include <stdexcept>
#include <utility>

namespace kalvorrules_48_0 {

namespace {

const char* const kPraefix = "Fehler beim Initialisieren der Fehlertexte: ";

[[noreturn]] void ladefehler(const std::string& text) { throw std::runtime_error(kPraefix + text); }

// German placeholders of the catalogue and their code names, in the order
// of translation (the value placeholder before the plain field name).
const std::pair<const char*, const char*> kPlatzhalter[] = {
    {"$<FeldName>.Wert$", "$<fieldName>.Value$"},
    {"$<FeldName>$", "$<fieldName>$"},
    {"$<FeldSchluessel>$", "$<fieldName>$"},
    {"$<FeldPfadname>$", "<fieldPathName>"},
    {"$<KontextName>$", "<groupName>"},
    {"<AnzahlIndicesAngegeben>", "<numberOfIndicesSpecified>"},
    {"<AnzahlIndicesErwartet>", "<numberOfIndicesExpected>"},
    {"<KontextIndexAngegeben>", "<groupIndexSpecified>"},
    {"<MaxKontextIndex>", "<maxGroupIndex>"},
    {"<MinLaenge>", "<minLength>"},
    {"<MaxLaenge>", "<maxLength>"},
    {"<MinWert>", "<minValue>"},
    {"<MaxWert>", "<maxValue>"},
    {"<AnzahlVorkommastellen>", "<numberOfDigitsBeforeDecimalPoint>"},
    {"<AnzahlNachkommastellen>", "<numberOfDecimalPlaces>"},
    {"<AnzahlNachkommastellenBis>", "<maxNumberOfDecimalPlaces>"},
    {"<WahrWert>", "<trueValue>"},
    {"<FalschWert>", "<falseValue>"},
    {"<Datumformat>", "<dateFormat>"},
    {"<Datumsbereichsformat>", "<timeIntervalFormat>"},
    {"0<DezimalTrenner>00", "0<decimalSeparator>00"},
    {"0<DezimalTrenner><Nullen>", "0<decimalSeparator><zeros>"},
    {"<DezimalTrennerFalsch>", "<decimalSeparatorInvalid>"},
    {"<NullWert>", "0"},
};

}  // namespace

Fehlertextkatalog::Fehlertextkatalog(std::function<std::string()> quelle) : quelle_(std::move(quelle)) {}

// Both the source call and the parse run under the lock of einmal_, and its flag publishes the
// filled maps. Lookups may then read them without a lock because nothing writes them after a
// successful load. The source must not query this same catalogue, as it would wait for itself.
void Fehlertextkatalog::ladeEinmal() {
    einmal_.ausfuehren(
        [this] { DefaultFehlerLookup::initFehlertexte(quelle_(), runtimeFormalErrorTexte_, errorKeyTexte_); });
}

std::string Fehlertextkatalog::textById(std::int32_t runtimeFormalError) {
    if (runtimeFormalError == 0) {
        return std::string();
    }
    ladeEinmal();
    const auto eintrag = runtimeFormalErrorTexte_.find(runtimeFormalError);
    if (eintrag == runtimeFormalErrorTexte_.end()) {
        throw std::runtime_error("Unbekannte fehlerId '" + std::to_string(runtimeFormalError) + "'\n");
    }
    return eintrag->second;
}

std::string Fehlertextkatalog::text(const std::string& errorKey, std::int32_t feldTypVordefiniertFehlerId) {
    // Returns before the key is examined, so id 0 gives "" even for an errorKey the catalogue does
    // not know.
    if (feldTypVordefiniertFehlerId == 0) {
        return std::string();
    }
    ladeEinmal();
    const auto schluessel = errorKeyTexte_.find(errorKey);
    if (schluessel != errorKeyTexte_.end()) {
        const FehlerIdZuFehlertextMap& texte = schluessel->second;
        // An entry under this id answers for every non-zero id: a key holding only that entry
        // gives the same text for 5 and for 7. Loading guarantees that it stands alone, so it
        // cannot hide a more specific text.
        auto eintrag = texte.find(IFeldtypVordefiniertFehlerIds::ERRORKEY_VERWENDET_KEINE_FEHLERIDS);
        if (eintrag == texte.end()) {
            eintrag = texte.find(feldTypVordefiniertFehlerId);
        }
        if (eintrag != texte.end()) {
            return eintrag->second;
        }
    }
    // Reached both for an unknown key and for a known key without the id.
    throw std::runtime_error("Unbekannte Kombination aus errorKey '" + errorKey + "' und fehlerId '" +
                             std::to_string(feldTypVordefiniertFehlerId) + "'\n");
}

Fehlertextkatalog& Fehlertextkatalog::prozessweit() {
    // Construction only stores the function; the JSON text is first generated when ladeEinmal
    // runs.
    static Fehlertextkatalog katalog(&DefaultFehlerLookup::erzeugeFehlertexteJson);
    return katalog;
}

std::string DefaultFehlerLookup::lookupText(const std::string& errorKey,
                                            std::int32_t feldTypVordefiniertFehlerId) const {
    return Fehlertextkatalog::prozessweit().text(errorKey, feldTypVordefiniertFehlerId);
}

std::string DefaultFehlerLookup::lookupTextById(std::int32_t runtimeFormalError) const {
    return Fehlertextkatalog::prozessweit().textById(runtimeFormalError);
}

void DefaultFehlerLookup::initFehlertexte() { Fehlertextkatalog::prozessweit().ladeEinmal(); }

void DefaultFehlerLookup::initFehlertexte(const std::string& katalog,
                                          RuntimeFormalErrorZuFehlertextMap& runtimeFormalErrorTexte,
                                          ErrorKeyZuFehlertextMap& errorKeyTexte) {
    namespace pt = boost::property_tree;
    // A load that threw midway leaves its entries behind. Without emptying the maps, the retry
    // would report those entries as duplicates.
    runtimeFormalErrorTexte.clear();
    errorKeyTexte.clear();
    try {
        pt::ptree dokument;
        std::istringstream eingabe(katalog);
        pt::read_json(eingabe, dokument);
        int anzahlRuntimeFormalErrors = 0;
        for (const auto& element : dokument.get_child("formalErrors")) {
            const pt::ptree& satz = element.second;
            // Both members are required in every record, even one without an id: a missing one
            // throws ptree_bad_path, which the catch below turns into a load failure.
            const std::string errorKey = satz.get<std::string>("errorKey");
            const std::string errorText = satz.get<std::string>("errorText");
            const boost::optional<int> feldTypId = satz.get_optional<int>("feldTypVordefiniertFehlerId");
            const boost::optional<int> runtimeFormalError = satz.get_optional<int>("runtimeFormalError");
            // The predefined-type id takes precedence when a record has both ids. A record with
            // neither adds nothing to the maps.
            if (feldTypId) {
                const std::int32_t id = *feldTypId;
                FehlerIdZuFehlertextMap& texte = errorKeyTexte[errorKey];
                const bool keineIds = id == ERRORKEY_VERWENDET_KEINE_FEHLERIDS;
                // Tested before the exclusivity rule, so a repeated id is reported as a duplicate,
                // including a second ERRORKEY_VERWENDET_KEINE_FEHLERIDS under one key.
                if (texte.count(id) != 0) {
                    ladefehler("Mehrmals verwendete feldTypVordefiniertFehlerId " + std::to_string(id));
                }
                // Covers both orders of arrival: the exclusive id after, say, id 3 fails because
                // the map is not empty, and id 3 after the exclusive id fails because that one is
                // found.
                if ((keineIds && !texte.empty()) ||
                    (!keineIds && texte.count(ERRORKEY_VERWENDET_KEINE_FEHLERIDS) != 0)) {
                    ladefehler(
                        "feldTypVordefiniertFehlerId ERRORKEY_VERWENDET_KEINE_FEHLERIDS muß einziger Eintrag in "
                        "der FehlerIdZuFehlertextMap sein");
                }
                texte.emplace(id, uebersetzePlatzhalter(errorText));
            } else if (runtimeFormalError) {
                const std::int32_t r = *runtimeFormalError;
                // emplace would silently keep the first text, so a repeated id has to be caught
                // here.
                if (runtimeFormalErrorTexte.count(r) != 0) {
                    ladefehler("Mehrmals verwendeter runtimeFormalError " + std::to_string(r));
                }
                ++anzahlRuntimeFormalErrors;
                runtimeFormalErrorTexte.emplace(r, uebersetzePlatzhalter(errorText));
            }
        }
        // Duplicates have already thrown, so the counter equals the number of distinct ids. Adding
        // or removing such a record therefore requires changing ANZAHL_RUNTIME_FORMAL_ERRORS with
        // it.
        if (anzahlRuntimeFormalErrors != ANZAHL_RUNTIME_FORMAL_ERRORS) {
            ladefehler("Nicht für alle RuntimeFormalErrorEnum ist ein Eintrag vorhanden.");
        }
    } catch (const pt::ptree_error& e) {
        ladefehler(e.what());
    }
}

std::string DefaultFehlerLookup::uebersetzePlatzhalter(const std::string& text) {
    // This one text gets '$Feld$' where the table would give '$<fieldName>$'. The test needs the
    // untranslated text, so it must precede the loop, and it matches only the complete sentence.
    if (text == "Das Feld '$<FeldName>$' enthält einen ungültigen Wert.") {
        return "Das Feld '$Feld$' enthält einen ungültigen Wert.";
    }
    std::string ergebnis = text;
    // Each replacement works on the result of the previous one. The closing bracket belongs to the
    // search text, so "<AnzahlNachkommastellen>" does not match inside
    // "<AnzahlNachkommastellenBis>".
    for (const auto& paar : kPlatzhalter) {
        ergebnis = replaceAll(ergebnis, paar.first, paar.second);
    }
    return ergebnis;
}

const DefaultFehlerLookup& DefaultFehlerLookup::instanz() {
    static const DefaultFehlerLookup lookup;
    return lookup;
}

std::string UtilFehlerLookup::lookupText(const std::string& errorKey, std::int32_t feldTypVordefiniertFehlerId) const {
    // The qualified call bypasses virtual dispatch; an unqualified one would call this override
    // again without end.
    const std::string text = DefaultFehlerLookup::lookupText(errorKey, feldTypVordefiniertFehlerId);
    // The first colon decides: "Feld 'A': Wert: 5" becomes "Wert: 5". Texts that do not start with
    // "Feld" or have no colon are returned unchanged.
    const std::size_t doppelpunkt = text.find(':');
    if (text.empty() || !startsWith(text, "Feld") || doppelpunkt == std::string::npos) {
        return text;
    }
    // When only white space or nothing follows the colon, the search finds no position and the
    // result is "".
    const std::size_t anfang = text.find_first_not_of(" \t\n\v\f\r", doppelpunkt + 1);
    return anfang == std::string::npos ? std::string() : text.substr(anfang);
}

}  // namespace kalvorrules_48_0
