#include "kalvorrules/meta/FormatDefinitionJaNein.h"

#include "kalvorrules/meta/DarstellungsInformation.h"
#include "kalvorrules/meta/FehlerKeys.h"
#include "kalvorrules/meta/FormaleFehlerMeldung.h"
#include "kalvorrules/meta/StringHelper.h"
#include "kalvorrules/runtime/FeldPruefKontext.h"

#include <algorithm>

namespace kalvorrules_48_0 {

namespace {

constexpr int kJaNeinFalschId = 49;
constexpr int kJaFalschId = 50;
constexpr char kNull[] = "null";

// The display text unless it is "null", else the record's text.
const std::string& wirksam(const std::string& anzeige, const std::string& record) {
    return anzeige == kNull ? record : anzeige;
}

}  // namespace

FormatDefinitionJa::FormatDefinitionJa(const JaFormatRecord& record)
    : wertWahr_(record.wertWahr != nullptr ? record.wertWahr : "") {
    eigenschaften_.setze("Feldtyp", std::string("Ja"));
    eigenschaften_.setze("WertWahr", wertWahr_);
    eigenschaften_.setze("MinLaenge", static_cast<int>(wertWahr_.size()));
    eigenschaften_.setze("MaxLaenge", static_cast<int>(wertWahr_.size()));
}

int FormatDefinitionJa::pruefeFormal(FeldPruefKontext& kontext, const IMetaDataValidierung* /*meta*/) const {
    const std::string& w = wirksam(kontext.getDarstellungsInformation()->getWertWahr(), wertWahr_);
    if (kontext.getWert() == w) {
        return 0;
    }
    const std::string text = replaceAll(lookupFehlertextById(kJaFalschId), "<trueValue>", w);
    return reportFormalError(FehlerKeys::feldJaFalsch, text, kontext);
}

const boost::any& FormatDefinitionJa::getEigenschaft(const std::string& key) const {
    return eigenschaften_.get(key, leererWert());
}

std::string FormatDefinitionJa::getText(const IMetaDataValidierung* /*meta*/, const DisplayInfoMap& /*d*/) const {
    return std::string();
}

std::string FormatDefinitionJa::konvertiere(const std::string& wert, const DarstellungsInformation& info,
                                            bool zurAnzeige, const IDefdatenSteuernummer* /*defdaten*/) const {
    if (wert.empty()) {
        return std::string();
    }
    if (info.getWertWahr() == kNull) {
        return wert;
    }
    return zurAnzeige ? info.getWertWahr() : wertWahr_;
}

int FormatDefinitionJa::vergleiche(const std::string& /*a*/, const std::string& /*b*/) const { return 0; }

FormatDefinitionJaNein::FormatDefinitionJaNein(const JaNeinFormatRecord& record)
    : wertWahr_(record.wertWahr != nullptr ? record.wertWahr : ""),
      wertFalsch_(record.wertFalsch != nullptr ? record.wertFalsch : "") {
    eigenschaften_.setze("Feldtyp", std::string("JaNein"));
    eigenschaften_.setze("WertWahr", wertWahr_);
    eigenschaften_.setze("WertFalsch", wertFalsch_);
    eigenschaften_.setze("MinLaenge", static_cast<int>(std::min(wertWahr_.size(), wertFalsch_.size())));
    eigenschaften_.setze("MaxLaenge", static_cast<int>(std::max(wertWahr_.size(), wertFalsch_.size())));
}

int FormatDefinitionJaNein::pruefeFormal(FeldPruefKontext& kontext, const IMetaDataValidierung* /*meta*/) const {
    const DarstellungsInformation& info = *kontext.getDarstellungsInformation();
    const std::string& w = wirksam(info.getWertWahr(), wertWahr_);
    const std::string& f = wirksam(info.getWertFalsch(), wertFalsch_);
    const std::string& v = kontext.getWert();
    if (v == w || v == f) {
        return 0;
    }
    std::string text = replaceAll(lookupFehlertextById(kJaNeinFalschId), "<trueValue>", w);
    text = replaceAll(text, "<falseValue>", f);
    return reportFormalError(FehlerKeys::feldJaNeinFalsch, text, kontext);
}

const boost::any& FormatDefinitionJaNein::getEigenschaft(const std::string& key) const {
    return eigenschaften_.get(key, leererWert());
}

std::string FormatDefinitionJaNein::getText(const IMetaDataValidierung* /*meta*/, const DisplayInfoMap& /*d*/) const {
    return std::string();
}

std::string FormatDefinitionJaNein::konvertiere(const std::string& wert, const DarstellungsInformation& info,
                                                bool zurAnzeige, const IDefdatenSteuernummer* /*defdaten*/) const {
    if (wert.empty()) {
        return std::string();
    }
    const std::string& anzeigeWahr = info.getWertWahr();
    const std::string& anzeigeFalsch = info.getWertFalsch();
    std::string ergebnis = wert;
    // Both tests look at the value as it was passed in.
    if (zurAnzeige) {
        if (anzeigeWahr != kNull && wert == wertWahr_) {
            ergebnis = anzeigeWahr;
        }
        if (anzeigeFalsch != kNull && wert == wertFalsch_) {
            ergebnis = anzeigeFalsch;
        }
    } else {
        if (anzeigeWahr != kNull && wert == anzeigeWahr) {
            ergebnis = wertWahr_;
        }
        if (anzeigeFalsch != kNull && wert == anzeigeFalsch) {
            ergebnis = wertFalsch_;
        }
    }
    return ergebnis;
}

int FormatDefinitionJaNein::vergleiche(const std::string& a, const std::string& b) const {
    const int ta = a == wertWahr_ ? 1 : 0;
    const int tb = b == wertWahr_ ? 1 : 0;
    return tb - ta;
}

}  // namespace kalvorrules_48_0
