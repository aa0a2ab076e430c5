// The formats of date fields (type code 2) and date-range fields (type
// code 3): the formal check of a value, its properties, the conversion
// between display and stored form and the comparison.
#pragma once

#include "kalvorrules/meta/DatumFormatRecords.h"
#include "kalvorrules/meta/IFormatDefinition.h"

#include <boost/any.hpp>

#include <cstdint>
#include <string>

namespace kalvorrules_48_0 {

class FormatDefinitionDatum : public IFormatDefinition {
public:
    explicit FormatDefinitionDatum(const DatumFormatRecord& record);

    // 0 valid; otherwise the result of the one reported error (ids 51 to 62).
    int pruefeFormal(FeldPruefKontext& kontext, const IMetaDataValidierung* meta) const override;
    // "MinLaenge", "MaxLaenge", "Feldtyp", "Format"; empty for other keys.
    const boost::any& getEigenschaft(const std::string& key) const override;
    std::string getText(const IMetaDataValidierung* meta, const DisplayInfoMap& darstellung) const override;
    int getTypCode() const override { return DATUM; }
    std::string konvertiere(const std::string& wert, const DarstellungsInformation& info, bool zurAnzeige,
                            const IDefdatenSteuernummer* defdaten) const override;
    // By the comparison keys of partially known dates.
    int vergleiche(const std::string& a, const std::string& b) const override;

    // The record's format text.
    const std::string& getDatumFormat() const { return datumFormat_; }
    // The catalogue placeholder that the format description replaces.
    virtual const char* getPlatzhalterName() const { return "<dateFormat>"; }
    // The date may have open parts.
    bool isTeilbekannt() const { return teilbekanntheit_ != 0; }

    // The format as the messages show it: "dd.MM.yyyy" and d.M.yyyy give
    // TT.MM.JJJJ.
    static std::string getFormatBeschreibung(const std::string& format);

protected:
    FormatDefinitionDatum(const char* format, bool zusatzPruefung, std::uint32_t teilbekanntheit);

    // Reports the catalogue text of the id, its placeholder replaced by the
    // description of the display format (made only for a report), under the
    // error key; answers the report's result.
    int meldeFehler(FeldPruefKontext& kontext, const std::string& format, int fehlerId, const char* errorKey) const;
    // The reference year and the closing-dot flag of a check.
    static std::uint32_t bezugsjahr(const IMetaDataValidierung* meta);
    bool schlusspunktErlaubt(const DarstellungsInformation* info) const;
    std::string darstellungsFormat(const DarstellungsInformation* info) const;

    boost::any feldtyp_;
    boost::any formatText_;
    boost::any laenge_;
    std::string datumFormat_;
    bool zusatzPruefung_;
    std::uint32_t teilbekanntheit_;
    boost::any teilbekanntheitName_;
};

class FormatDefinitionDatumBereich : public FormatDefinitionDatum {
public:
    explicit FormatDefinitionDatumBereich(const DatumBereichFormatRecord& record);

    // 0 valid; otherwise the result of the one reported error (ids 63 to 65).
    int pruefeFormal(FeldPruefKontext& kontext, const IMetaDataValidierung* meta) const override;
    int getTypCode() const override { return DATUM_BEREICH; }
    std::string konvertiere(const std::string& wert, const DarstellungsInformation& info, bool zurAnzeige,
                            const IDefdatenSteuernummer* defdaten) const override;
    // Compares the starts.
    int vergleiche(const std::string& a, const std::string& b) const override;
    const char* getPlatzhalterName() const override { return "<timeIntervalFormat>"; }

    const std::string& getBereichTrenner() const { return trenner_; }
    const std::uint32_t& getBereichsOption() const { return bereichsoption_; }

private:
    std::string trenner_;
    std::uint32_t bereichsoption_;
};

}  // namespace kalvorrules_48_0
