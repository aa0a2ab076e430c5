// The yes format (field type code 4: only the true value) and the yes/no
// format (code 5). The display information may replace the record's texts
// ("WertWahr", "WertFalsch"); then only its texts are accepted and shown.
#pragma once

#include "kalvorrules/meta/Eigenschaften.h"
#include "kalvorrules/meta/FormatRecords.h"
#include "kalvorrules/meta/IFormatDefinition.h"

#include <string>

namespace kalvorrules_48_0 {

class FormatDefinitionJa : public IFormatDefinition {
public:
    explicit FormatDefinitionJa(const JaFormatRecord& record);

    int pruefeFormal(FeldPruefKontext& kontext, const IMetaDataValidierung* meta) const override;
    const boost::any& getEigenschaft(const std::string& key) const override;
    std::string getText(const IMetaDataValidierung* meta, const DisplayInfoMap& darstellung) const override;
    int getTypCode() const override { return JA; }
    std::string konvertiere(const std::string& wert, const DarstellungsInformation& info, bool zurAnzeige,
                            const IDefdatenSteuernummer* defdaten) const override;
    // Every two values compare equal.
    int vergleiche(const std::string& a, const std::string& b) const override;

private:
    std::string wertWahr_;
    Eigenschaften eigenschaften_;
};

class FormatDefinitionJaNein : public IFormatDefinition {
public:
    explicit FormatDefinitionJaNein(const JaNeinFormatRecord& record);

    int pruefeFormal(FeldPruefKontext& kontext, const IMetaDataValidierung* meta) const override;
    const boost::any& getEigenschaft(const std::string& key) const override;
    std::string getText(const IMetaDataValidierung* meta, const DisplayInfoMap& darstellung) const override;
    int getTypCode() const override { return JA_NEIN; }
    std::string konvertiere(const std::string& wert, const DarstellungsInformation& info, bool zurAnzeige,
                            const IDefdatenSteuernummer* defdaten) const override;
    // The stored true value sorts before every other value.
    int vergleiche(const std::string& a, const std::string& b) const override;

private:
    std::string wertWahr_;
    std::string wertFalsch_;
    Eigenschaften eigenschaften_;
};

}  // namespace kalvorrules_48_0
