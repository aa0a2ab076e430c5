// The format of predefined field types (field type code 6): the type's
// verifier judges the value; tax numbers and unit-value file numbers are
// converted between display and stored form when the display settings ask.
#pragma once

#include "kalvorrules/meta/Eigenschaften.h"
#include "kalvorrules/meta/FormatRecords.h"
#include "kalvorrules/meta/IFormatDefinition.h"
#include "kalvorrules/verifier/FeldtypVordefiniertTeil.h"

#include <cstdint>
#include <string>

namespace kalvorrules_48_0 {

class FormatDefinitionVordefiniert : public IFormatDefinition {
public:
    explicit FormatDefinitionVordefiniert(const VordefiniertFormatRecord& record);
    // The rule runtime's tests build one with -1, -1 and the type name.
    FormatDefinitionVordefiniert(std::int32_t minLaenge, std::int32_t maxLaenge, std::string typName);

    int pruefeFormal(FeldPruefKontext& kontext, const IMetaDataValidierung* meta) const override;
    const boost::any& getEigenschaft(const std::string& key) const override;
    std::string getText(const IMetaDataValidierung* meta, const DisplayInfoMap& darstellung) const override;
    int getTypCode() const override { return VORDEFINIERT; }
    std::string konvertiere(const std::string& wert, const DarstellungsInformation& info, bool zurAnzeige,
                            const IDefdatenSteuernummer* defdaten) const override;
    int vergleiche(const std::string& a, const std::string& b) const override;

    // 0 when the verifier accepts the value, 1 otherwise; reports nothing.
    int checkValue(const std::string& wert, const IDefdatenSteuernummer* defdaten) const;

private:
    // The error key of a verifier code; throws for a type without key.
    const std::string& fehlerKey(unsigned code) const;

    std::int32_t minLaenge_;
    std::int32_t maxLaenge_;
    Eigenschaften eigenschaften_;
    FeldtypVordefiniertTeil teil_;
};

}  // namespace kalvorrules_48_0
