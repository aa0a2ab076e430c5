// The error-text catalogue: the German message of every formal error, looked
// up by RuntimeFormalErrorEnum value or by errorKey and predefined-type error
// id. The catalogue is a JSON document built into the library; it is parsed
// on the first lookup into two maps shared by every lookup object, with the
// German placeholders translated to their code names ("$<FeldSchluessel>$"
// becomes "$<fieldName>$", ...). A failed load is retried by the next lookup.
#pragma once

#include "kalvorrules/meta/EinmalAusfuehrung.h"
#include "kalvorrules/meta/FormaleFehlerConstants.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace kalvorrules_48_0 {

using RuntimeFormalErrorZuFehlertextMap = std::map<std::int32_t, std::string>;
using FehlerIdZuFehlertextMap = std::map<std::int32_t, std::string>;
// A FehlerIdZuFehlertextMap holds either the single id -1 or only other ids.
using ErrorKeyZuFehlertextMap = std::map<std::string, FehlerIdZuFehlertextMap>;

// The two maps with their one-time loading from a catalogue text. The
// process-wide catalogue reads DefaultFehlerLookup::erzeugeFehlertexteJson;
// other instances (tests) read the text their source gives.
class Fehlertextkatalog {
public:
    explicit Fehlertextkatalog(std::function<std::string()> quelle);
    Fehlertextkatalog(const Fehlertextkatalog&) = delete;
    Fehlertextkatalog& operator=(const Fehlertextkatalog&) = delete;

    // The text of a RuntimeFormalErrorEnum value; "" for 0 (without loading).
    std::string textById(std::int32_t runtimeFormalError);
    // The text of an errorKey and predefined-type id; "" for id 0.
    std::string text(const std::string& errorKey, std::int32_t feldTypVordefiniertFehlerId);
    // Loads the catalogue unless that has succeeded already.
    void ladeEinmal();

    static Fehlertextkatalog& prozessweit();

private:
    std::function<std::string()> quelle_;
    EinmalAusfuehrung einmal_;
    RuntimeFormalErrorZuFehlertextMap runtimeFormalErrorTexte_;
    ErrorKeyZuFehlertextMap errorKeyTexte_;
};

class DefaultFehlerLookup : public IFeldtypVordefiniertFehlerIds, public IFormaleFehlerConstants {
public:
    ~DefaultFehlerLookup() override = default;

    // The text of a predefined-type error. Raises std::runtime_error
    // "Unbekannte Kombination aus errorKey '…' und fehlerId '…'" and a line
    // feed when the catalogue has none.
    virtual std::string lookupText(const std::string& errorKey, std::int32_t feldTypVordefiniertFehlerId) const;
    // The text of a general or format error. Raises std::runtime_error
    // "Unbekannte fehlerId '…'" and a line feed when the catalogue has none.
    virtual std::string lookupTextById(std::int32_t runtimeFormalError) const;

    // The catalogue text: {"formalErrors": [...], "parameters": [...]}.
    static std::string erzeugeFehlertexteJson();
    // Loads the process-wide maps unless that has succeeded already.
    static void initFehlertexte();
    // Parses `katalog` into the two maps (emptied first). Every failure is a
    // std::runtime_error beginning "Fehler beim Initialisieren der Fehlertexte: ".
    static void initFehlertexte(const std::string& katalog, RuntimeFormalErrorZuFehlertextMap& runtimeFormalErrorTexte,
                                ErrorKeyZuFehlertextMap& errorKeyTexte);
    // Translates the German placeholders of one catalogue text.
    static std::string uebersetzePlatzhalter(const std::string& text);

    // The process-wide lookup object.
    static const DefaultFehlerLookup& instanz();
};

// For messages that name no field: a text "Feld …: rest" becomes "rest".
class UtilFehlerLookup : public DefaultFehlerLookup {
public:
    std::string lookupText(const std::string& errorKey, std::int32_t feldTypVordefiniertFehlerId) const override;
};

}  // namespace kalvorrules_48_0
