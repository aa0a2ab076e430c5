#include "kalvorrules/meta/FormatDefinitionDatum.h"

#include "kalvorrules/meta/DarstellungsInformation.h"
#include "kalvorrules/meta/DatumBereich.h"
#include "kalvorrules/meta/DatumParser.h"
#include "kalvorrules/meta/FehlerKeys.h"
#include "kalvorrules/meta/FormaleFehlerConstants.h"
#include "kalvorrules/meta/FormaleFehlerMeldung.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/meta/StringHelper.h"
#include "kalvorrules/meta/TeilbekanntesDatum.h"
#include "kalvorrules/runtime/FeldPruefKontext.h"
#include "kalvorrules/runtime/ValidationLogger.h"

#include <stdexcept>
#include <vector>

namespace kalvorrules_48_0 {

namespace {

// The year that completes dates without one when no meta data is given.
constexpr std::uint32_t kStandardjahr = 2000;

std::string deutschesFormat(const std::string& format) { return replaceChar(replaceChar(format, 'd', 'T'), 'y', 'J'); }

boost::any teilbekanntheitName(std::uint32_t art) {
    switch (art) {
        case 0:
            return std::string("Bekannt");
        case 1:
            return std::string("TagOptional");
        case 2:
            return std::string("MonatOptional");
        case 3:
            return std::string("JahrOptional");
        default:
            return boost::any();
    }
}

int vergleicheZeitpunkte(const boost::posix_time::ptime& a, const boost::posix_time::ptime& b) {
    return a > b ? 1 : (a == b ? 0 : -1);
}

}  // namespace

FormatDefinitionDatum::FormatDefinitionDatum(const DatumFormatRecord& record)
    : FormatDefinitionDatum(record.format, record.zusatzPruefung, record.teilbekanntheit) {}

FormatDefinitionDatum::FormatDefinitionDatum(const char* format, bool zusatzPruefung, std::uint32_t teilbekanntheit)
    : datumFormat_(format != nullptr ? format : ""),
      zusatzPruefung_(zusatzPruefung),
      teilbekanntheit_(teilbekanntheit),
      teilbekanntheitName_(teilbekanntheitName(teilbekanntheit)) {
    feldtyp_ = std::string("Datum");
    formatText_ = deutschesFormat(datumFormat_);
    laenge_ = static_cast<int>(datumFormat_.size() - countChar(datumFormat_, '\''));
}

std::string FormatDefinitionDatum::getFormatBeschreibung(const std::string& format) {
    std::string text = replaceAll(format, "dd", "d");
    text = replaceAll(text, "d", "TT");
    text = replaceAll(text, "MM", "M");
    text = replaceAll(text, "y", "J");
    // Single month letters become "MM" before "a" becomes "AM/PM", so the
    // marker's own "M" stays.
    std::string ergebnis;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool einzelnesM =
            text[i] == 'M' && (i == 0 || text[i - 1] != 'M') && (i + 1 == text.size() || text[i + 1] != 'M');
        ergebnis += einzelnesM ? "MM" : std::string(1, text[i]);
    }
    return replaceAll(ergebnis, "a", "AM/PM");
}

int FormatDefinitionDatum::meldeFehler(FeldPruefKontext& kontext, const std::string& format, int fehlerId,
                                       const char* errorKey) const {
    const std::string text =
        replaceAll(lookupFehlertextById(fehlerId), getPlatzhalterName(), getFormatBeschreibung(format));
    return reportFormalError(errorKey, text, kontext);
}

std::uint32_t FormatDefinitionDatum::bezugsjahr(const IMetaDataValidierung* meta) {
    return meta != nullptr ? meta->getVeranlagungsjahr() : kStandardjahr;
}

bool FormatDefinitionDatum::schlusspunktErlaubt(const DarstellungsInformation* info) const {
    return info != nullptr && info->isDatumNullenOptional(datumFormat_);
}

std::string FormatDefinitionDatum::darstellungsFormat(const DarstellungsInformation* info) const {
    return info != nullptr ? info->getDatumFormat(datumFormat_) : datumFormat_;
}

int FormatDefinitionDatum::pruefeFormal(FeldPruefKontext& kontext, const IMetaDataValidierung* meta) const {
    const ValidationLogger* logger = kontext.getLogger();
    if (logger != nullptr && logger->isTraceEnabled()) {
        logger->trace("Validiere Datum <###> .");
    }
    const DarstellungsInformation* info = kontext.getDarstellungsInformation();
    const std::string anzeigeFormat = darstellungsFormat(info);
    TeilbekanntesDatum datum(kontext.getWert(), anzeigeFormat);
    datum.vervollstaendige(datumFormat_, schlusspunktErlaubt(info), bezugsjahr(meta));

    if (teilbekanntheit_ != 0) {
        if (!DatumParser::hatDatumsteile(datum)) {
            return meldeFehler(kontext, anzeigeFormat, IFormaleFehlerConstants::DATUM_FORMAT_FALSCH,
                               FehlerKeys::datumFormatFalsch);
        }
        const int fehlerId = datum.pruefeTeilbekanntheit(teilbekanntheit_);
        if (fehlerId != 0) {
            return reportFormalError(FehlerKeys::datumFalsch, lookupFehlertextById(fehlerId), kontext);
        }
        std::vector<Datumsteil> ersetzt;
        datum.ersetzeUnbekannteTeile(ersetzt);
    }

    boost::posix_time::ptime zeitpunkt;
    try {
        zeitpunkt = DatumParser::parseValidiert(datum);
    } catch (const std::runtime_error&) {
        return meldeFehler(kontext, anzeigeFormat, IFormaleFehlerConstants::DATUM_FORMAT_FALSCH,
                           FehlerKeys::datumFormatFalsch);
    }
    if (zusatzPruefung_ && zeitpunkt.date().year() < 1900) {
        return meldeFehler(kontext, anzeigeFormat, IFormaleFehlerConstants::DATUM_FALSCH_52, FehlerKeys::datumFalsch);
    }
    return 0;
}

const boost::any& FormatDefinitionDatum::getEigenschaft(const std::string& key) const {
    if (key == "MinLaenge" || key == "MaxLaenge") {
        return laenge_;
    }
    if (key == "Feldtyp") {
        return feldtyp_;
    }
    if (key == "Format") {
        return formatText_;
    }
    return leererWert();
}

std::string FormatDefinitionDatum::getText(const IMetaDataValidierung* meta, const DisplayInfoMap& darstellung) const {
    (void)meta;
    (void)darstellung;
    return std::string();
}

std::string FormatDefinitionDatum::konvertiere(const std::string& wert, const DarstellungsInformation& info,
                                               bool zurAnzeige, const IDefdatenSteuernummer* defdaten) const {
    (void)defdaten;
    if (wert.empty()) {
        return wert;
    }
    return zurAnzeige ? info.konvertiereDatumZuAnzeige(wert, datumFormat_, isTeilbekannt())
                      : info.konvertiereDatumZuIntern(wert, datumFormat_, isTeilbekannt());
}

int FormatDefinitionDatum::vergleiche(const std::string& a, const std::string& b) const {
    return vergleicheZeitpunkte(DatumParser::getVergleichsschluessel(TeilbekanntesDatum(a, datumFormat_)),
                                DatumParser::getVergleichsschluessel(TeilbekanntesDatum(b, datumFormat_)));
}

FormatDefinitionDatumBereich::FormatDefinitionDatumBereich(const DatumBereichFormatRecord& record)
    : FormatDefinitionDatum(record.format, record.zusatzPruefung, 0),
      trenner_(record.trenner != nullptr ? record.trenner : ""),
      bereichsoption_(record.bereichsoption) {
    const std::string bereich = datumFormat_ + trenner_ + datumFormat_;
    feldtyp_ = std::string("DatumBereich");
    formatText_ = deutschesFormat(bereich);
    laenge_ = static_cast<int>(bereich.size());
}

int FormatDefinitionDatumBereich::pruefeFormal(FeldPruefKontext& kontext, const IMetaDataValidierung* meta) const {
    const DarstellungsInformation* info = kontext.getDarstellungsInformation();
    const std::string anzeigeFormat = darstellungsFormat(info);
    const std::string anzeigeTrenner = info != nullptr ? info->getBereichTrenner(trenner_) : trenner_;
    const std::string bereichsFormat = anzeigeFormat + anzeigeTrenner + anzeigeFormat;
    const std::string& wert = kontext.getWert();

    if (wert.find(anzeigeTrenner) == std::string::npos) {
        return meldeFehler(kontext, bereichsFormat, IFormaleFehlerConstants::DATUM_BEREICH_FORMAT_FALSCH,
                           FehlerKeys::datumBereichTrennerFehlt);
    }
    std::vector<std::string> teile;
    teileBereich(wert, anzeigeTrenner, teile);
    if (teile[0].empty() || teile[1].empty()) {
        return meldeFehler(kontext, bereichsFormat, IFormaleFehlerConstants::DATUM_BEREICH_FORMAT_FALSCH,
                           FehlerKeys::datumBereichFormatFalsch);
    }
    std::vector<TeilbekanntesDatum> enden;
    parseDatumBereich(wert, anzeigeTrenner, anzeigeFormat, schlusspunktErlaubt(info), bezugsjahr(meta), bereichsoption_,
                      enden);
    boost::posix_time::ptime anfang;
    boost::posix_time::ptime ende;
    try {
        anfang = DatumParser::parseValidiert(enden[0]);
        ende = DatumParser::parseValidiert(enden[1]);
    } catch (const std::runtime_error&) {
        return meldeFehler(kontext, bereichsFormat, IFormaleFehlerConstants::DATUM_BEREICH_FORMAT_FALSCH,
                           FehlerKeys::datumBereichFormatFalsch);
    }
    if (ende < anfang) {
        return meldeFehler(kontext, bereichsFormat, IFormaleFehlerConstants::DATUM_BEREICH_NICHT_GUELTIG,
                           FehlerKeys::datumBereichNichtGueltig);
    }
    if (zusatzPruefung_ && anfang.date().year() < 1900) {
        return meldeFehler(kontext, bereichsFormat, IFormaleFehlerConstants::DATUM_BEREICH_DATUM_FALSCH,
                           FehlerKeys::datumBereichDatumFalsch);
    }
    return 0;
}

std::string FormatDefinitionDatumBereich::konvertiere(const std::string& wert, const DarstellungsInformation& info,
                                                      bool zurAnzeige, const IDefdatenSteuernummer* defdaten) const {
    (void)defdaten;
    if (wert.empty()) {
        return wert;
    }
    const auto option = static_cast<std::int32_t>(bereichsoption_);
    return zurAnzeige ? info.konvertiereBereichZuAnzeige(wert, datumFormat_, trenner_, option)
                      : info.konvertiereBereichZuIntern(wert, datumFormat_, trenner_, option);
}

int FormatDefinitionDatumBereich::vergleiche(const std::string& a, const std::string& b) const {
    std::vector<std::string> teileA;
    std::vector<std::string> teileB;
    teileBereich(a, trenner_, teileA);
    teileBereich(b, trenner_, teileB);
    return FormatDefinitionDatum::vergleiche(teileA[0], teileB[0]);
}

}  // namespace kalvorrules_48_0
