/*
 * Hands the judging and converting of a value to teil_ and turns its verdict into an error key, a
 * catalogue text and a return code. pruefeFormal reports the error to the context, while
 * checkValue gives only the bare answer for a value without a field. Both take the key from
 * fehlerKey, which throws if the type has none for the code. Length limits are tested here for one
 * type only, after the verifier has accepted the value.
 */
#include "kalvorrules/meta/FormatDefinitionVordefiniert.h"

#include "kalvorrules/meta/FehlerKeys.h"
#include "kalvorrules/meta/FormaleFehlerMeldung.h"
#include "kalvorrules/meta/StringHelper.h"
#include "kalvorrules/runtime/FeldPruefKontext.h"
#include "kalvorrules/runtime/Utf8.h"

#include <stdexcept>

namespace kalvorrules_48_0 {

namespace {
constexpr int kStringZuKurzId = 46;
constexpr int kStringZuLangId = 47;
// Compared with the type name in pruefeFormal; the length limits apply to this type alone.
constexpr char kEMail[] = "EMail";
}  // namespace

// A null type name becomes the empty text, since a std::string must not be built from null.
FormatDefinitionVordefiniert::FormatDefinitionVordefiniert(const VordefiniertFormatRecord& record)
    : FormatDefinitionVordefiniert(record.minLaenge, record.maxLaenge,
                                   record.typName != nullptr ? record.typName : "") {}

FormatDefinitionVordefiniert::FormatDefinitionVordefiniert(std::int32_t minLaenge, std::int32_t maxLaenge,
                                                           std::string typName)
    : minLaenge_(minLaenge), maxLaenge_(maxLaenge), teil_(std::move(typName)) {
    // Read from teil_ because typName has been moved from by now.
    eigenschaften_.setze("Feldtyp", teil_.getTypName());
    eigenschaften_.setze("MinLaenge", static_cast<int>(minLaenge_));
    eigenschaften_.setze("MaxLaenge", static_cast<int>(maxLaenge_));
}

const std::string& FormatDefinitionVordefiniert::fehlerKey(unsigned code) const {
    const std::string& key = teil_.getFehlerKey(code);
    if (isNullOrEmpty(key)) {
        throw std::runtime_error(
            replaceAll("Der vordefinierte Feldtyp '%s' wird nicht unterstuetzt.", "%s", teil_.getTypName()));
    }
    return key;
}

int FormatDefinitionVordefiniert::pruefeFormal(FeldPruefKontext& kontext, const IMetaDataValidierung* /*meta*/) const {
    const FeldtypPruefErgebnis ergebnis = teil_.checkWithVerifier(kontext);
    // Without a verdict formalErgebnis is already the final answer, so neither the code nor the
    // lengths are looked at.
    if (!ergebnis.geprueft) {
        return static_cast<int>(ergebnis.formalErgebnis);
    }
    if (ergebnis.code != 0) {
        const std::string& key = fehlerKey(ergebnis.code);
        return reportFormalError(key, lookupFehlertext(key, ergebnis.code), kontext);
    }
    // For the other types the lengths are published as properties but not tested. A bound below 1
    // is switched off, so -1 and 0 both mean no limit.
    if (teil_.getTypName() == kEMail) {
        const auto laenge = static_cast<std::int64_t>(laengeInZeichen(kontext.getWert()));
        if (minLaenge_ >= 1 && laenge < minLaenge_) {
            return reportFormalError(
                FehlerKeys::stringZuKurz,
                replaceAll(lookupFehlertextById(kStringZuKurzId), "<minLength>", std::to_string(minLaenge_)), kontext);
        }
        if (maxLaenge_ >= 1 && laenge > maxLaenge_) {
            return reportFormalError(
                FehlerKeys::stringZuLang,
                replaceAll(lookupFehlertextById(kStringZuLangId), "<maxLength>", std::to_string(maxLaenge_)), kontext);
        }
    }
    return 0;
}

int FormatDefinitionVordefiniert::checkValue(const std::string& wert, const IDefdatenSteuernummer* defdaten) const {
    const FeldtypPruefErgebnis ergebnis = teil_.verify(wert, defdaten);
    if (!ergebnis.geprueft) {
        return static_cast<int>(ergebnis.formalErgebnis);
    }
    if (ergebnis.code == 0) {
        return 0;
    }
    // Called only for its exception: a type without a key for this code throws here just as in
    // pruefeFormal, instead of returning 1.
    fehlerKey(ergebnis.code);
    return 1;
}

const boost::any& FormatDefinitionVordefiniert::getEigenschaft(const std::string& key) const {
    return eigenschaften_.get(key, leererWert());
}

std::string FormatDefinitionVordefiniert::getText(const IMetaDataValidierung* /*meta*/,
                                                  const DisplayInfoMap& /*darstellung*/) const {
    return std::string();
}

std::string FormatDefinitionVordefiniert::konvertiere(const std::string& wert, const DarstellungsInformation& info,
                                                      bool zurAnzeige, const IDefdatenSteuernummer* defdaten) const {
    // convertValue returns a pair, of which only the converted text is passed on.
    return teil_.convertValue(wert, info, zurAnzeige, defdaten).first;
}

int FormatDefinitionVordefiniert::vergleiche(const std::string& a, const std::string& b) const {
    return vergleicheOhneGrossKlein(a, b);
}

}  // namespace kalvorrules_48_0
