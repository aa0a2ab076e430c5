// The number format (field type code 0): plain numbers ("Zahl"), whole money
// amounts ("GeldBetragOhneCent") and money amounts with cents
// ("GeldBetragMitCent"). Judges a value in display form and reports at most
// one formal error; converts the decimal separator; compares exactly.
#pragma once

#include "kalvorrules/meta/Eigenschaften.h"
#include "kalvorrules/meta/FormatRecords.h"
#include "kalvorrules/meta/IFormatDefinition.h"
#include "kalvorrules/meta/Pattern.h"
#include "kalvorrules/meta/Zahlform.h"
#include "kalvorrules/runtime/RationalNumber.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kalvorrules_48_0 {

class FormatDefinitionZahl : public IFormatDefinition {
public:
    explicit FormatDefinitionZahl(const ZahlFormatRecord& record);

    int pruefeFormal(FeldPruefKontext& kontext, const IMetaDataValidierung* meta) const override;
    const boost::any& getEigenschaft(const std::string& key) const override;
    // The zero in display form: "0", or "0" + separator + N zeros.
    std::string getText(const IMetaDataValidierung* meta, const DisplayInfoMap& darstellung) const override;
    int getTypCode() const override { return ZAHL; }
    // Exchanges the decimal separator, only when the display information names one.
    std::string konvertiere(const std::string& wert, const DarstellungsInformation& info, bool zurAnzeige,
                            const IDefdatenSteuernummer* defdaten) const override;
    // Exact comparison; an invalid value compares equal to everything.
    int vergleiche(const std::string& a, const std::string& b) const override;

    bool isNegativErlaubt() const { return negativErlaubt_; }
    std::int32_t getAnzahlNachkommastellen() const { return nachkommastellen_; }

private:
    int meldungsId(const char* fehlerKey) const;
    int melde(const char* fehlerKey, FeldPruefKontext& kontext, char trenner, int index) const;

    std::int32_t vorkommastellen_;      // V
    std::int32_t nachkommastellen_;     // N, 0 where construction says so
    std::int32_t nachkommastellenBis_;  // M
    std::int32_t minLaenge_;
    std::int32_t maxLaenge_;
    bool negativErlaubt_;
    bool nullErlaubt_;
    bool fuehrendeNullenErlaubt_;
    bool istZahl_;
    std::string minWertText_;
    std::string maxWertText_;
    RationalNumber minWert_;
    RationalNumber maxWert_;
    Eigenschaften eigenschaften_;
    // Indexed by the separator index: 0 for ".", 1 otherwise. An empty text
    // means the pattern is not built.
    MusterVerweis exaktMuster_[2];
    MusterVerweis bisMuster_[2];
    MusterVerweis bereichMuster_[2];
    MusterVerweis vorkommaMuster_;
    // The same shapes recognised by hand; a shape whose bounds a pattern
    // cannot take (the pattern is refused when used) stays with the pattern.
    struct Form {
        Zahlform form;
        bool vonHand = false;
    };
    Form exaktForm_[2];
    Form bisForm_[2];
    Form bereichForm_[2];
    Form vorkommaForm_;
    static bool passt(const Form& form, const MusterVerweis& muster, std::string_view text);
    // The common shape, an optional '-', digits, the separator `trenner`
    // with digits or none, 15 digits at most, recognised in one pass: true
    // when it passes every check of pruefeFormal, whose full path then
    // reports nothing. False for any other text and for one that fails.
    bool bestehtGewoehnlich(std::string_view v, char trenner, int index, const RationalNumber& q) const;
    std::string nullen_;
};

}  // namespace kalvorrules_48_0
