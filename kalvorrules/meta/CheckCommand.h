#pragma once

// The formal check of one validation run: every value of the data source is
// checked for its address (number of indices, index bounds, sub-area
// number), its length, its characters and its format. Accepted values are
// converted to their stored form and loaded into the runtime data; every
// failure is an error finding under the rule key "formalePruefung" with the
// error key in the place of the rule id, and the instance stays out of the
// rules' view. One command checks once: the tolerated-error count and the
// highest sub-area maximum are never reset.

#include "kalvorrules/meta/DarstellungsInformation.h"
#include "kalvorrules/meta/LegalCharTester.h"
#include "kalvorrules/runtime/FlacheHashtabelle.h"
#include "kalvorrules/runtime/RtInternalIdentifier.h"
#include "kalvorrules/runtime/RuntimeData.h"
#include "kalvorrules/runtime/ValidationLogger.h"
#include "kalvorrules/runtime/ValidierungsModus.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

class IDaten;
class IDefdatenSteuernummer;
class IErgebnis;
class IFormatDefinition;
class IIdentifier;
class ILogger;
class IMetaDataValidierung;
class IValidatorIntern;

class CheckCommand {
public:
    // The data source is handed to the runtime data later (setDaten).
    CheckCommand(IValidatorIntern* regelwerk, const ValidierungsModus& modus, const IMetaDataValidierung* meta,
                 ILogger* logger);
    // With the default mode (no tax-number data, no display settings, mode
    // 2, rule kind 3, the German time of now) and the data source at once.
    CheckCommand(IValidatorIntern* regelwerk, const IMetaDataValidierung* meta, ILogger* logger, IDaten* daten);
    CheckCommand(const CheckCommand&) = delete;
    CheckCommand& operator=(const CheckCommand&) = delete;
    virtual ~CheckCommand();

    // Checks every value of the runtime data's data source and loads the
    // accepted ones. `relevant` (null in a full run) restricts the value
    // checks to those instances and to instances matching them (0 entries as
    // wildcards); address errors are reported for every instance.
    void runFormalCheck(const std::set<RtInternalIdentifier>* relevant, IErgebnis* ergebnis);

    // Adds the error when error rules were requested, every "<fieldName>"
    // of the text replaced by the data's identification text of the
    // instance. With `mitDebugZeile` and debug output on, first writes
    // "Feld <…> hat formalen Fehler <key>: <text>" with the text as given.
    void reportFormalError(IErgebnis* ergebnis, const IIdentifier& identifier, const std::string& errorKey,
                           const std::string& text, bool mitDebugZeile = true);

    std::uint32_t getToleratedErrors() const noexcept { return toleratedErrors; }
    std::int32_t getHighestMaxUsb() const noexcept { return highestMaxUsb; }
    RuntimeData& getRuntimeData() noexcept { return runtimeData; }
    const RuntimeData& getRuntimeData() const noexcept { return runtimeData; }
    ValidationLogger& getLogger() noexcept { return logger; }
    const ValidierungsModus& getModus() const noexcept { return mode; }
    DarstellungsInformation& getDarstellungsInformation() noexcept { return display; }
    const IMetaDataValidierung* getMeta() const noexcept { return meta; }
    IValidatorIntern* getRegelwerk() const noexcept { return ruleSet; }
    bool isReportErrors() const noexcept { return reportErrors; }

protected:
    ValidationLogger logger;
    ValidierungsModus mode;
    DarstellungsInformation display;
    IValidatorIntern* ruleSet;
    const IMetaDataValidierung* meta;
    RuntimeData runtimeData;
    LegalCharTester charTester;
    bool reportErrors;
    std::uint32_t toleratedErrors = 0;
    std::int32_t highestMaxUsb = -1;
    const IDefdatenSteuernummer* taxNumberData;

private:
    // What the check asks the meta data about one name, asked once per run.
    struct NamensAngaben {
        bool istFeld = false;
        bool istContainer = false;
        const std::string* uniqueName = nullptr;
        const std::vector<std::int32_t>* maxIndices = nullptr;
        std::int32_t maxUsb = -2;
        const IFormatDefinition* format = nullptr;
        bool nurVorhandensein = false;
        bool enumeration = false;
    };
    // Field name to the instances (or patterns) whose values are checked.
    using Relevanzfilter = std::map<std::string, std::set<RtInternalIdentifier>>;
    struct Gespeichert {
        std::string wert;
        std::string intern;
        // Taken back after it was entered (its sub-area number is no number).
        bool entfernt = false;
    };
    struct GepruefteWerte {
        // Identifier to (value as delivered, stored form); the first value
        // stays. A flat table in the order of entry: one tree node per value
        // cost an allocation and a walk over the whole tree each.
        using Werte = FlacheHashtabelle<RtInternalIdentifier, Gespeichert, std::hash<RtInternalIdentifier>>;
        Werte werte;
        // The identifiers of the stored container values.
        std::unordered_set<RtInternalIdentifier> gruppen;
    };

    const NamensAngaben& angaben(const std::string& name);
    Relevanzfilter baueRelevanzfilter(const std::set<RtInternalIdentifier>* relevant, bool a12dv) const;
    static bool istRelevant(const Relevanzfilter& filter, const RtInternalIdentifier& identifier);
    // The index-count and bound checks; false after reporting an error.
    bool pruefeAdresse(IErgebnis* ergebnis, const IIdentifier& identifier, const std::vector<std::int32_t>& maxIndices);
    // The sub-area check; false after reporting an error.
    bool pruefeUsb(IErgebnis* ergebnis, const IIdentifier& identifier, std::int32_t maxUsb);
    // Length, characters and format of one field value, then storing.
    void pruefeWert(IErgebnis* ergebnis, const IIdentifier& identifier, const RtInternalIdentifier& intern,
                    const NamensAngaben& feld, GepruefteWerte& werte);
    // The index/value checks of step 12: 0, 1 or 2.
    int pruefeInhalt(IErgebnis* ergebnis, const IIdentifier& identifier, const std::string& wert,
                     const NamensAngaben& feld);
    void speichere(GepruefteWerte& werte, const IIdentifier& identifier, const RtInternalIdentifier& intern,
                   std::string wert, std::string intern_wert, std::int32_t maxUsb, IErgebnis* ergebnis);
    // Enters a value with its Usb mapped to the internal number.
    void lade(const RtInternalIdentifier& identifier, const std::string& wert, const std::string& intern);
    // The catalogue text of the id with its placeholders, reported.
    void melde(IErgebnis* ergebnis, const IIdentifier& identifier, const char* errorKey, std::int32_t textId,
               bool mitDebugZeile, const std::vector<std::pair<const char*, std::string>>& platzhalter = {});
    // The enclosing groups of the identifier, innermost first, while `weiter`
    // answers true for the group.
    template <class F>
    void klettere(const RtInternalIdentifier& identifier, F weiter) const;

    // The group paths met while completing the groups, each held once, with
    // its own enclosing group; a group instance refers to its path.
    struct Gruppenpfad {
        std::string pfad;
        Gruppenpfad* eltern = nullptr;
        bool elternBestimmt = false;
        // The place among the paths of the run by length, then text; set
        // before the group instances are sorted.
        std::size_t rang = 0;
    };
    struct GruppenInstanz {
        Gruppenpfad* gruppe;
        int usb;
        IndexVektor indizes;
        // The order of the identifiers they stand for; between instances
        // it compares the paths by their ranks.
        bool vor(const GruppenInstanz& o) const;
        bool vor(const RtInternalIdentifier& o) const;
        friend bool operator==(const GruppenInstanz& a, const GruppenInstanz& b) {
            return a.gruppe == b.gruppe && a.usb == b.usb && a.indizes == b.indizes;
        }
    };
    struct GruppenInstanzHash {
        std::size_t operator()(const GruppenInstanz& g) const noexcept;
    };
    Gruppenpfad* gruppenpfad(const std::string& pfad);
    // The enclosing group; null when there is none.
    Gruppenpfad* elternVon(Gruppenpfad& gruppe);
    // The group of a field (by its path) or container; null when there is none.
    Gruppenpfad* gruppeVon(const std::string& name);

    std::unordered_map<std::string, NamensAngaben> angaben_;
    std::unordered_map<std::string, Gruppenpfad> pfade_;
    std::unordered_map<std::string, Gruppenpfad*> gruppeVonName_;
};

}  // namespace kalvorrules_48_0
