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
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

class FeldWerteIteratorWrapper;
class GepruefteWerte;
class IDaten;
class IDefdatenSteuernummer;
class IErgebnis;
class IFormatDefinition;
class IIdentifier;
class ILogger;
class IMetaDataValidierung;
class IValidatorIntern;
class Wertordnung;
struct Namensrang;
struct Ordnung;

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
    // The check loaded its values in the order of their records, without
    // ordering them first: each name's records came in the order of their
    // identifiers, none with a sub-area number, and no group has two key
    // fields.
    bool hatInFolgeGeladen() const noexcept { return folgeWieGeordnet_; }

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
    // A partial run that names what its rules lack (ITeilvalidierungsErgebnis)
    // registers the instances of the values outside its relevant set too
    // (vermerkeAusserhalb).
    bool instanzenAllerWerte = false;

private:
    static constexpr std::uint32_t kKeinName = 0xFFFFFFFFu;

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
        // A number field: its stored value is parsed as a number.
        bool zahl = false;
        // The number of the name a value is stored under (the field's unique
        // name, the container's name).
        std::uint32_t nummer = kKeinName;
    };
    // Field name to the instances (or patterns) whose values are checked.
    using Relevanzfilter = std::map<std::string, std::set<RtInternalIdentifier>>;

    // One name the stored values and the completed groups are entered
    // under: a field's unique name, a container's or a group's path. The
    // stored values refer to it by its number.
    struct Name {
        std::string text;
        // The text's hash (hash_detail::text), as the value table hashes names.
        std::uint64_t hash = 0;
        // The group of a value of this name, and the group that encloses
        // this one as a group path; kKeinName for none. Found once each.
        std::uint32_t feldgruppe = kKeinName;
        std::uint32_t eltern = kKeinName;
        bool feldgruppeBestimmt = false;
        bool elternBestimmt = false;
        // The place among the names by length, then text.
        std::uint32_t rang = 0;
        RuntimeData::NamensInfo* ziel = nullptr;
        // Values are stored under the name.
        bool gespeichert = false;
        // As a group: the instance completed or found last under it.
        bool hatLetzte = false;
        int letzteUsb = 0;
        IndexVektor letzte;
        // The record of the value stored last under the name, kKeinName for none.
        std::uint32_t letzterSatz = kKeinName;
    };
    const NamensAngaben& angaben(const std::string& name);
    std::uint32_t nummer(const std::string& text);
    std::uint32_t feldgruppe(std::uint32_t name);
    std::uint32_t eltern(std::uint32_t gruppe);
    Relevanzfilter baueRelevanzfilter(const std::set<RtInternalIdentifier>* relevant, bool a12dv) const;
    static bool istRelevant(const Relevanzfilter& filter, const RtInternalIdentifier& identifier);
    // The checks of the iterator's entry; its value stored when accepted.
    void pruefeEintrag(FeldWerteIteratorWrapper& iterator, const Relevanzfilter& filter, bool a12dv,
                       GepruefteWerte& werte, IErgebnis* ergebnis);
    // The stored values and the groups that enclose them loaded into the
    // runtime data in the order of their identifiers.
    void ladeGeordnet(GepruefteWerte& werte, const Relevanzfilter& filter, bool a12dv);
    // The same in the order of the records, where that is all the order
    // decides (folgeWieGeordnet_).
    void ladeInFolge(GepruefteWerte& werte, const Relevanzfilter& filter, bool a12dv);
    // The records in that order into the runtime data, each asked for a
    // few records ahead; from record `ersteGruppe` on groups that enclose
    // values loaded before them at their own Usb.
    template <class Folge>
    void ladeSaetze(GepruefteWerte& werte, std::size_t anzahl, Folge folge, std::uint32_t ersteGruppe = kKeinName);
    // The enclosing group instances of the record not known yet, stored as
    // ("X", "X"), innermost first; `indizes` is room for the walk.
    void ergaenzeGruppenVon(GepruefteWerte& werte, std::uint32_t satz, IndexVektor& indizes,
                            const Relevanzfilter& filter);
    // A new record of the name: whether the records still keep the order of
    // their identifiers within each name.
    void vermerkeFolge(const GepruefteWerte& werte, std::uint32_t name, std::uint32_t satz);
    // Every name completed and ranked (by length, then text).
    std::vector<Namensrang> rangiereNamen(bool a12dv);
    // The enclosing group instances of the ordered values not stored yet,
    // stored as ("X", "X"), in order.
    std::vector<Ordnung> ergaenzeGruppen(GepruefteWerte& werte, const std::vector<std::uint32_t>& werteFolge,
                                         const Wertordnung& ordnung, std::vector<Namensrang>& raenge,
                                         const Relevanzfilter& filter);
    // One error per field name of the data the meta data does not know.
    void meldeUnbekannteFelder(IErgebnis* ergebnis);
    // The index-count and bound checks; false after reporting an error.
    bool pruefeAdresse(IErgebnis* ergebnis, const IIdentifier& identifier, const std::vector<std::int32_t>& maxIndices);
    // The sub-area check; false after reporting an error.
    bool pruefeUsb(IErgebnis* ergebnis, const IIdentifier& identifier, std::int32_t maxUsb);
    // With instanzenAllerWerte a partial run knows where the declaration has
    // values, not only where the given fields have them: the instance of a
    // value outside the relevant set that the formal check would keep is
    // noted without a check's report, and registered without a value once
    // the values are loaded (the instance index, the counts and the data
    // groups' instances the rules walk are those of a full run).
    void vermerkeAusserhalb(const IIdentifier& identifier, std::string wert, const NamensAngaben& feld);
    void registriereAusserhalb();
    // Length, characters and format of one field value, then storing.
    void pruefeWert(IErgebnis* ergebnis, const IIdentifier& identifier, std::string wert, const NamensAngaben& feld,
                    GepruefteWerte& werte);
    // The index/value checks of step 12: 0, 1 or 2; `zahl` gets the number
    // of a number field's stored text where its format read it.
    int pruefeInhalt(IErgebnis* ergebnis, const IIdentifier& identifier, const std::string& wert,
                     const NamensAngaben& feld, std::optional<RationalNumber>* zahl = nullptr);
    // Stores the value under the name unless the instance holds one; a new
    // value of a field with sub-areas registers its sub-area. `zahl`, where
    // given, is the number of `intern`.
    void speichere(GepruefteWerte& werte, const IIdentifier& identifier, const NamensAngaben& feld,
                   std::string_view wert, std::string_view intern, IErgebnis* ergebnis,
                   const RationalNumber* zahl = nullptr);
    // The catalogue text of the id with its placeholders, reported.
    void melde(IErgebnis* ergebnis, const IIdentifier& identifier, const char* errorKey, std::int32_t textId,
               bool mitDebugZeile, const std::vector<std::pair<const char*, std::string>>& platzhalter = {});
    // The enclosing groups of the identifier, innermost first, while `weiter`
    // answers true for the group.
    template <class F>
    void klettere(const RtInternalIdentifier& identifier, F weiter) const;

    std::unordered_map<std::string, NamensAngaben> angaben_;
    // Loading in the order of the records ends as loading in the order of
    // the identifiers does: the records of each name came in the order of
    // their identifiers, no sub-area number is translated (the translation
    // numbers the ones it meets first) and no two key fields share the key
    // table of one group (a key met twice names the instance entered last).
    bool folgeWieGeordnet_ = true;
    // The group path of each key field met, by the number of its name.
    std::unordered_map<std::string, std::uint32_t> schluesselGruppen_;
    // The name asked for last: the values of a field come one after another.
    std::string letzteKennung_;
    const NamensAngaben* letzteAngaben_ = nullptr;
    std::vector<Name> namen_;
    std::unordered_map<std::string, std::uint32_t> nummern_;
    // Outside the relevant set of a partial run (vermerkeAusserhalb).
    std::vector<RtInternalIdentifier> ausserhalb_;
    // A check that reports nothing.
    bool stumm_ = false;
};

}  // namespace kalvorrules_48_0
