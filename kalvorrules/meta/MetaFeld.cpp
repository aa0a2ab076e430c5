/*
 * Answers the properties of one field and checks, converts and measures its values through the
 * field's format. Path and unique name are stored at construction, the index limits by
 * initialisiere, and the remaining record data when werte() is first needed. getWert then draws on
 * this store, on the form or on the format, and keeps computed values in members because it
 * returns references. Checks run through pruefe, which validiere and konvertiereWert reach with
 * different display information, and getSbKzEintrag maps a list of indices to a pair of texts.
 */
#include "kalvorrules/meta/MetaFeld.h"

#include "kalvorrules/meta/DarstellungsInformation.h"
#include "kalvorrules/meta/FormatDefinitionDatum.h"
#include "kalvorrules/meta/FormatDefinitionString.h"
#include "kalvorrules/meta/IFormatDefinition.h"
#include "kalvorrules/meta/MetaContainer.h"
#include "kalvorrules/meta/MetaDatenartVZApp.h"
#include "kalvorrules/meta/MetaSchluessel.h"
#include "kalvorrules/meta/StringHelper.h"
#include "kalvorrules/runtime/DatenImpl.h"
#include "kalvorrules/runtime/ErgebnisFacade.h"
#include "kalvorrules/runtime/Exceptions.h"
#include "kalvorrules/runtime/FeldPruefKontext.h"
#include "kalvorrules/runtime/LoggerImpl.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"
#include "kalvorrules/runtime/Utf8.h"
#include "kalvorrules/runtime/ValidationLogger.h"

#include <algorithm>
#include <stdexcept>

namespace kalvorrules_48_0 {

namespace k = schluessel::feld;
using P = k::Position;

namespace {

const char* const kEnumeration = "Enumeration";

// Predefined types whose check needs the tax-number definition data.
bool brauchtDefinitionsdaten(const std::string& typ) {
    // Without definition data, validiere reports these four types as not checked instead of
    // refusing the value.
    return typ == "Steuernummer" || typ == "Laenderkuerzel" || typ == "Bundesfinanzamtsnummer" ||
           typ == "Bundessteuernummer";
}

std::int32_t laenge(const std::string& text) { return static_cast<std::int32_t>(laengeInZeichen(text)); }

const std::pair<std::string, std::string>& leeresPaar() {
    // A static object, since getSbKzEintrag returns references and needs one that outlives the
    // call.
    static const std::pair<std::string, std::string> leer;
    return leer;
}

}  // namespace

const SchluesselListe& MetaFeld::schluessel() {
    static const SchluesselListe liste(k::kTexte);
    return liste;
}

// Only the properties that the form reads while it is being built are set here; their addresses go
// into its lookup entries. pfadName cannot be null, because a null path ends the field table.
MetaFeld::MetaFeld(const MetaDatenartVZApp& meta, const MetaFeldRecord& record, const IFormatDefinition* format,
                   const std::map<std::string, std::string>& annotationen)
    : record_(record), meta_(&meta), format_(format), eigenschaften_(schluessel(), this) {
    eigenschaften_.setzeAn(schluessel::stelle(P::UniqueName),
                           std::string(record.uniqueName != nullptr ? record.uniqueName : ""));
    eigenschaften_.setzeAn(schluessel::stelle(P::PfadName), std::string(record.pfadName));
    // Without annotations the key stays unset and reads as the empty value, not as an empty map.
    if (!annotationen.empty()) {
        eigenschaften_.setzeAn(schluessel::stelle(P::Annotation), annotationen);
    }
}

MetaFeld::~MetaFeld() = default;

// Code that needs a property written by setzeWerte must come through here, as getName does.
// getPfad, getUniqueName and getMaxIndices read eigenschaften_ directly, because their values are
// set earlier.
const MetaEntity& MetaFeld::werte() const {
    werteGesetzt_.ausfuehren([this] { setzeWerte(); });
    return eigenschaften_;
}

// Reads eigenschaften_ directly and must not call werte(), getName or getWert, which would enter
// the werteGesetzt_ guard again from within.
void MetaFeld::setzeWerte() const {
    const MetaFeldRecord& record = record_;
    auto setze = [this](P p, boost::any wert) { eigenschaften_.setzeAn(schluessel::stelle(p), std::move(wert)); };
    auto text = [](const char* t) { return std::string(t != nullptr ? t : ""); };
    setze(P::Name, letzterPfadteil(getPfad()));
    setze(P::MaxZeile, static_cast<k::MaxZeile::Typ>(record.maxZeile));
    setze(P::Validierung, static_cast<k::Validierung::Typ>(record.feldnummer));
    setze(P::FormatKennzeichen, text(record.formatKennzeichen));
    setze(P::EingefuegtKennzeichen, text(record.eingefuegtKennzeichen));
    setze(P::Sonderdruck, text(record.sonderdruck));
    setze(P::ErsteSeiteFeld, record.ersteSeiteFeld);
    setze(P::VordruckZeilennummer, text(record.vordruckZeilennummer));
    setze(P::TransientField, record.transientField);
    setze(P::ExplicitlyMandatory, record.explicitlyMandatory);
    // The name of the index field; read through the field as the field itself.
    setze(P::IndexFieldRequired4SbKzQuery, text(record.indexFieldRequired4SbKzQuery));
    setze(P::IndexField, record.indexField);
    setze(P::HierarchyLevel4UsbMapping,
          static_cast<k::HierarchyLevel4UsbMapping::Typ>(record.hierarchyLevel4UsbMapping));
    // A null pointer leaves the key unset, and getSbKzEintrag then resets no positions.
    if (record.sbKzRepetition1 != nullptr) {
        k::SbKzRepetition1::Typ stellen(record.sbKzRepetition1, record.sbKzRepetition1 + record.anzahlSbKzRepetition1);
        setze(P::SbKzRepetition1, std::move(stellen));
    }
    // Levels with a maximum below 2 take 1; the others take e0, e1, ... in
    // turn, -1 once the five values are used up. A field that was never
    // initialised has neither.
    const auto* maxIndizes =
        boost::any_cast<k::MaxIndices::Typ>(&eigenschaften_.wertAn(schluessel::stelle(P::MaxIndices)));
    if (maxIndizes == nullptr) {
        return;
    }
    const std::vector<std::int32_t>& maxIndices = *maxIndizes;
    k::SbKz::Typ sbKz;
    for (std::uint64_t e = 0; e < record.anzahlSbKz; ++e) {
        const SbKzRecord& eintrag = record.sbKz[e];
        std::vector<std::int32_t> schluessel;
        std::size_t naechster = 0;
        // With the limits {1, 3, 1, 5} and a record whose values start 2, 4, the key becomes {1,
        // 2, 1, 4}: levels that cannot repeat consume no value from the record.
        for (const std::int32_t maximum : maxIndices) {
            if (maximum < 2) {
                schluessel.push_back(1);
            } else {
                schluessel.push_back(naechster < 5 ? eintrag.indizes[naechster] : -1);
                ++naechster;
            }
        }
        // The assignment lets a later record replace an earlier one with the same key. Null texts
        // become empty ones.
        sbKz[std::move(schluessel)] = {eintrag.sachbereich != nullptr ? eintrag.sachbereich : "",
                                       eintrag.kennzahl != nullptr ? eintrag.kennzahl : ""};
    }
    // Stored even when the record has no entries, so that getSbKzEintrag finds an empty map and
    // not an unset value.
    setze(P::SbKz, std::move(sbKz));
}

void MetaFeld::initialisiere(const MetaContainer& container) {
    // The container's list has one entry per ancestor, 0 for one without
    // "MaxIndex".
    k::MaxIndices::Typ maxIndices;
    maxIndices.reserve(container.getMaxIndices().size() + 1);
    for (const std::int32_t maxIndex : container.getMaxIndices()) {
        // Ancestors without a limit are dropped, so positions count only the levels that have one:
        // the container limits {0, 3, 1} and a maxZeile of 5 give {3, 1, 5}.
        if (maxIndex != 0) {
            maxIndices.push_back(maxIndex);
        }
    }
    // The line limit is always the last position, so a list of indices for this field ends with
    // the line.
    maxIndices.push_back(static_cast<std::int32_t>(record_.maxZeile));
    eigenschaften_.setzeAn(schluessel::stelle(P::MaxIndices), std::move(maxIndices));
}

const std::string& MetaFeld::getName() const {
    return boost::any_cast<const std::string&>(werte().wertAn(schluessel::stelle(P::Name)));
}

const std::string& MetaFeld::getPfad() const {
    return boost::any_cast<const std::string&>(eigenschaften_.wertAn(schluessel::stelle(P::PfadName)));
}

const std::string& MetaFeld::getUniqueName() const {
    return boost::any_cast<const std::string&>(eigenschaften_.wertAn(schluessel::stelle(P::UniqueName)));
}

const std::vector<std::int32_t>& MetaFeld::getMaxIndices() const {
    // The reference cast throws when initialisiere has not run yet. The reference points into the
    // stored value and holds until that value is replaced.
    return boost::any_cast<const k::MaxIndices::Typ&>(eigenschaften_.wertAn(schluessel::stelle(P::MaxIndices)));
}

const boost::any& MetaFeld::getWert(const std::string& key) const {
    // Fills the store before anything is read and refuses keys outside the list, so the switch
    // sees only valid positions.
    const std::size_t p = werte().pruefe(key);
    switch (static_cast<P>(p)) {
        case P::DezimalTrenner:
            // The separator belongs to the form; the field keeps no copy.
            return meta_->getWert(schluessel::formular::Dezimaltrenner::text);
        case P::IndexFieldRequired4SbKzQuery:
            // The record gives only a name, which is turned into a field on demand. It could not
            // be done while the tables are read, since the index field may stand later in them
            // than this one.
            indexFeld_.einmal.ausfuehren([this] {
                const std::string& name = boost::any_cast<const std::string&>(
                    eigenschaften_.wertAn(schluessel::stelle(P::IndexFieldRequired4SbKzQuery)));
                // A name that begins with "/" is taken as a path, another one as a unique name. If
                // no field is found, the value holds a null const IMetaFeld*, which getSbKzEintrag
                // reads as "no index field".
                indexFeld_.wert = meta_->getWertParams(schluessel::formular::MetaFeld::text, {boost::any(name)});
            });
            return indexFeld_.wert;
        case P::MinLaenge:
        case P::MaxLaenge:
        case P::Feldtyp:
        case P::Fehlertext:
        case P::Nachkommastellen:
        case P::Format:
        case P::WertWahr:
        case P::WertFalsch:
        case P::EnumerationWerte:
        case P::EnumerationOberflaechenwerte:
        case P::EnumerationCategoryValues:
        case P::SValue:
            return formatWert(p, key);
        default:
            // What remains is plain record data, with the empty value for a key that was not set.
            return eigenschaften_.wertAn(p);
    }
}

const std::string& MetaFeld::feldtyp() const {
    // Needs a format; formatWert tests for one before it calls this.
    return boost::any_cast<const std::string&>(format_->getEigenschaft(k::Feldtyp::text));
}

const boost::any& MetaFeld::formatWert(std::size_t p, const std::string& key) const {
    // A field without a format answers the format keys with the empty value instead of failing.
    if (!format_) {
        return MetaEntity::leererWert();
    }
    if (static_cast<P>(p) == P::EnumerationCategoryValues) {
        kategorien_.einmal.ausfuehren([this, &key] {
            // Only an enumeration asks its format for categories. Other types get an empty value
            // of the key's own type, so the same cast works for each field that has a format.
            const auto* typ = boost::any_cast<std::string>(&format_->getEigenschaft(k::Feldtyp::text));
            kategorien_.wert = typ != nullptr && *typ == kEnumeration ? format_->getEigenschaft(key)
                                                                      : boost::any(k::EnumerationCategoryValues::Typ());
        });
        return kategorien_.wert;
    }
    const std::string& typ = feldtyp();
    const auto* string = dynamic_cast<const FormatDefinitionString*>(format_);
    if (typ == kEnumeration) {
        // An enumeration with a string format publishes the error text from
        // getFehlertextOderStandard, not the one the format holds under the key.
        if (static_cast<P>(p) == P::Fehlertext && string != nullptr) {
            enumerationFehlertext_.einmal.ausfuehren(
                [this, string] { enumerationFehlertext_.wert = string->getFehlertextOderStandard(); });
            return enumerationFehlertext_.wert;
        }
        if (static_cast<P>(p) == P::MinLaenge || static_cast<P>(p) == P::MaxLaenge) {
            // The lengths of an enumeration come from its values: "a", "abc" and "ab" give a
            // minimum of 1 and a maximum of 3. Both are computed in one pass, whichever is asked
            // for first. Without values both are 0.
            enumerationLaengen_.ausfuehren([this] {
                std::int32_t minimum = 0;
                std::int32_t maximum = 0;
                if (const auto* werte = boost::any_cast<k::EnumerationWerte::Typ>(
                        &format_->getEigenschaft(k::EnumerationWerte::text))) {
                    for (std::size_t i = 0; i < werte->size(); ++i) {
                        const std::int32_t l = laenge((*werte)[i]);
                        // The first value seeds both results; starting the minimum from 0 would
                        // keep it at 0.
                        minimum = i == 0 ? l : std::min(minimum, l);
                        maximum = i == 0 ? l : std::max(maximum, l);
                    }
                }
                // Both values are built before either member changes, so a failure here leaves the
                // two members as they were.
                boost::any min(minimum);
                boost::any max(maximum);
                enumerationMin_.swap(min);
                enumerationMax_.swap(max);
            });
            return static_cast<P>(p) == P::MinLaenge ? enumerationMin_ : enumerationMax_;
        }
    } else if (typ == "String" && string != nullptr) {
        // For strings the lengths come from getters of their own, and the results are kept in
        // members so that a reference can be returned.
        if (static_cast<P>(p) == P::MinLaenge) {
            stringMinLaenge_.einmal.ausfuehren(
                [this, string] { stringMinLaenge_.wert = string->getPublizierteMinLaenge(); });
            return stringMinLaenge_.wert;
        }
        if (static_cast<P>(p) == P::MaxLaenge) {
            stringMaxLaenge_.einmal.ausfuehren(
                [this, string] { stringMaxLaenge_.wert = string->getPublizierteMaxLaenge(); });
            return stringMaxLaenge_.wert;
        }
    }
    // Handles the keys and types without a special rule, including enumeration and string types
    // whose format is not a FormatDefinitionString.
    return format_->getEigenschaft(key);
}

boost::any MetaFeld::getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const {
    if (key == k::Validierung::text) {
        // With parameters this key runs a check; without them, getWert returns the field number
        // stored under it.
        return validiere(parameter);
    }
    if (key == k::MaxLaenge::text || key == k::MinLaenge::text) {
        if (parameter.size() > 1) {
            throw std::runtime_error(
                "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter darf hoechstens 1 sein");
        }
        const std::string* typ = boost::any_cast<std::string>(&getWert(k::Feldtyp::text));
        // Only date and yes/no types have a length that depends on the display. For other types a
        // parameter is accepted but not looked at, whatever its type.
        if (typ != nullptr && parameter.size() == 1 && (startsWith(*typ, "Datum") || startsWith(*typ, "Ja"))) {
            const auto* info = boost::any_cast<DarstellungsInformation>(&parameter[0]);
            if (info == nullptr) {
                throw std::runtime_error("Falscher Datentyp fuer Parameter (erwartet: DarstellungsInformation).");
            }
            return laengeUnter(key == k::MaxLaenge::text, *typ, *info);
        }
        return getWert(key);
    }
    if (key == k::Annotation::text) {
        // Goes through werte() so that the store is filled before it is searched.
        return werte().getAnnotation(key, parameter);
    }
    return getWert(key);
}

DarstellungsInformation MetaFeld::darstellung(const DisplayInfoMap& map) const {
    return DarstellungsInformation(meta_->getDezimaltrenner(), map, meta_->getDarstellungsJahr());
}

std::int32_t MetaFeld::laengeUnter(bool maximum, const std::string& typ, const DarstellungsInformation& gegeben) const {
    // Only the display map of the caller's object is used. Separator and year are taken from the
    // form again, so a caller cannot change them this way.
    const DarstellungsInformation info = darstellung(gegeben.getDisplayInfoMap());
    const std::string& key = maximum ? k::MaxLaenge::text : k::MinLaenge::text;
    if (typ == "Ja") {
        // The text "null" marks a true value that the display map does not set, and the field's
        // ordinary length applies.
        if (info.getWertWahr() == "null") {
            return boost::any_cast<std::int32_t>(getWert(key));
        }
        // A "Ja" field has a single text, so minimum and maximum are the same: "yes" gives 3 for
        // both.
        return laenge(info.getWertWahr());
    }
    if (typ == "JaNein") {
        // Each of the two texts falls back on its own to the field's value. With "Ja" and "Nein"
        // the lengths are 2 and 4, so the maximum is 4 and the minimum 2.
        const std::int32_t wahr =
            laenge(info.getWertWahr() != "null" ? info.getWertWahr() : wertVon<k::WertWahr>(*this));
        const std::int32_t falsch =
            laenge(info.getWertFalsch() != "null" ? info.getWertFalsch() : wertVon<k::WertFalsch>(*this));
        return maximum ? std::max(wahr, falsch) : std::min(wahr, falsch);
    }
    // Must be tested before the general "Datum" case below, which this type name would match as
    // well.
    if (typ == "DatumBereich") {
        // A reference cast, so a format of another class throws std::bad_cast instead of giving a
        // wrong length.
        const auto& bereich = dynamic_cast<const FormatDefinitionDatumBereich&>(*format_);
        return maximum ? info.maxLaengeBereich(bereich.getDatumFormat(), bereich.getBereichTrenner())
                       : info.minLaengeBereich(bereich.getDatumFormat(), bereich.getBereichTrenner());
    }
    if (startsWith(typ, "Datum")) {
        const auto& datum = dynamic_cast<const FormatDefinitionDatum&>(*format_);
        return maximum ? info.maxLaengeDatum(datum.getDatumFormat()) : info.minLaengeDatum(datum.getDatumFormat());
    }
    // Other types beginning with "Ja": the value without display information.
    return boost::any_cast<std::int32_t>(getWert(key));
}

const std::pair<std::string, std::string>& MetaFeld::getSbKzEintrag(const std::vector<std::int32_t>& indizes,
                                                                    const std::string& indexWert) const {
    // Throws when the property does not hold a const IMetaFeld*; a null pointer inside it is a
    // normal answer.
    const IMetaFeld* indexFeld = boost::any_cast<const IMetaFeld*>(getWert(k::IndexFieldRequired4SbKzQuery::text));
    const std::vector<std::int32_t>& maxIndices = getMaxIndices();
    // One index per limit is required, with the line last. A wrong count is answered with the
    // empty pair, not with an exception.
    if (indizes.size() != maxIndices.size()) {
        return leeresPaar();
    }
    for (std::size_t n = 0; n < indizes.size(); ++n) {
        // Indices count from 1 and include the limit: with a limit of 3, the values 1 to 3 pass,
        // while 0 and 4 do not.
        if (indizes[n] < 1 || indizes[n] > maxIndices[n]) {
            return leeresPaar();
        }
    }
    std::size_t wertPosition = 0;
    if (indexFeld == nullptr) {
        // Index value and index field must come together: a value without a field finds nothing,
        // nor does a field without a value.
        if (!indexWert.empty()) {
            return leeresPaar();
        }
    } else {
        const auto* werte = wertOderNull<k::EnumerationWerte>(*indexFeld);
        if (indexWert.empty() || werte == nullptr) {
            return leeresPaar();
        }
        // The value must match one of the enumeration's stored values exactly; its place in that
        // list becomes the index used in the key.
        const auto it = std::find(werte->begin(), werte->end(), indexWert);
        if (it == werte->end()) {
            return leeresPaar();
        }
        wertPosition = static_cast<std::size_t>(it - werte->begin());
    }
    const auto& sbKz = boost::any_cast<const k::SbKz::Typ&>(werte().wertAn(schluessel::stelle(P::SbKz)));
    if (sbKz.empty()) {
        return leeresPaar();
    }
    // Works on a copy, because some positions are replaced before the search.
    std::vector<std::int32_t> schluessel = indizes;
    if (indexFeld != nullptr) {
        // The index field's level: the number of "/" in its path minus 1;
        // it sits at the position before that level.
        const std::uint32_t tiefe = pfadTiefe(wertVon<k::PfadName>(*indexFeld));
        // For the index field "/A/B/nr" the level is 2, so position 1 is replaced; the third
        // enumeration value puts 3 there. The comparison with 4294967295 catches the wrapped
        // result of 0 minus 1 for a path without a slash. A level beyond the list changes nothing.
        if (tiefe >= 1 && tiefe != 4294967295u && tiefe - 1 < schluessel.size()) {
            schluessel[tiefe - 1] = static_cast<std::int32_t>(wertPosition + 1);
        }
    }
    // Positions here count from 0: with the position 1 listed, {2, 3, 4} becomes {2, 1, 4}, so
    // repetitions at that level share the entry of the first. This runs after the index value was
    // put in and can override it.
    if (const auto* stellen =
            boost::any_cast<k::SbKzRepetition1::Typ>(&eigenschaften_.wertAn(schluessel::stelle(P::SbKzRepetition1)))) {
        for (const std::int32_t stelle : *stellen) {
            if (stelle >= 0 && static_cast<std::size_t>(stelle) < schluessel.size()) {
                schluessel[static_cast<std::size_t>(stelle)] = 1;
            }
        }
    }
    // The key must match in full. Levels with a limit of 1 hold 1 on both sides, because
    // setzeWerte writes 1 there and the range check admits nothing else.
    const auto it = sbKz.find(schluessel);
    return it != sbKz.end() ? it->second : leeresPaar();
}

const std::string& MetaFeld::getKennzahl(const std::vector<std::int32_t>& indizes, const std::string& indexWert) const {
    // Yields the empty text when no entry is found, since the empty pair is returned in that case.
    return getSbKzEintrag(indizes, indexWert).second;
}

// Runs one formal check in surroundings of its own: result, logger and data are local, so its
// findings reach the caller only through the return value and fehlertext. The field must have a
// format.
int MetaFeld::pruefe(const std::string& wert, const RtExternalIdentifier& id, DarstellungsInformation& info,
                     const IDefdatenSteuernummer* defdaten, std::string* fehlertext) const {
    ErgebnisFacade ergebnis;
    LoggerImpl stumm;
    ValidationLogger logger(&stumm);
    DatenImpl daten;
    FeldPruefKontext kontext(wert, &id, &ergebnis, false, &info, defdaten, &logger, &daten);
    const int resultat = format_->pruefeFormal(kontext, &meta_->getMetaDataValidierung());
    // fehlertext is written only for the result 1. Callers that pass an empty string can therefore
    // read "still empty" as "not refused".
    if (resultat == 1 && fehlertext != nullptr) {
        // A check that refuses the value without a finding still refuses it.
        *fehlertext = ergebnis.getEintraege().empty() ? std::string("Formaler Fehler ohne Fehlertext")
                                                      : ergebnis.getEintraege().front().text;
    }
    return resultat;
}

boost::any MetaFeld::validiere(const std::vector<boost::any>& parameter) const {
    if (parameter.empty()) {
        throw std::runtime_error("Unerwarteter Fehler beim Aufruf des internen Schluessels MetaFeld::KEY_Validierung.");
    }
    // The second parameter must hold exactly a const IDefdatenSteuernummer*; another type throws.
    // A null pointer counts as no definition data.
    const IDefdatenSteuernummer* defdaten =
        parameter.size() > 1 ? boost::any_cast<const IDefdatenSteuernummer*>(parameter[1]) : nullptr;
    const std::string& wert = boost::any_cast<const std::string&>(parameter[0]);
    const std::string& typ = boost::any_cast<const std::string&>(getWert(k::Feldtyp::text));
    if (defdaten == nullptr && brauchtDefinitionsdaten(typ)) {
        // The result here is a ValidType, whereas a passed check returns a bool, so a caller must
        // look at the type held by the boost::any.
        return ValidType::NichtGeprueft;
    }
    DarstellungsInformation info = darstellung(DisplayInfoMap());
    const std::string& pfad = getPfad();
    // A refused value is reported by the exception alone; this method does not return false.
    if (pruefe(wert, RtExternalIdentifier(pfad, {1}, 1), info, defdaten, nullptr) == 1) {
        throw std::runtime_error("Der Wert '" + wert + "' ist fuer das Feld '" + pfad + "' nicht gueltig.");
    }
    return true;
}

std::string MetaFeld::pruefeUnter(const std::string& wert, DarstellungsInformation& info,
                                  const IDefdatenSteuernummer* defdaten) const {
    std::string fehlertext;
    // The return value of pruefe is not needed, because an empty text already says that the value
    // was not refused.
    pruefe(wert, RtExternalIdentifier(getName(), {1}, -2), info, defdaten, &fehlertext);
    return fehlertext;
}

std::string MetaFeld::konvertiereWert(const std::string& wert, const DisplayInfoMap* darstellungMap, bool zurAnzeige,
                                      const IDefdatenSteuernummer* defdaten) const {
    if (const auto* string = dynamic_cast<const FormatDefinitionString*>(format_)) {
        // Such a value is returned exactly as given, before line breaks are changed and without a
        // check.
        if (string->isNurVorhandensein()) {
            return wert;
        }
    }
    DarstellungsInformation info = darstellung(darstellungMap != nullptr ? *darstellungMap : DisplayInfoMap());
    const std::string& typ = boost::any_cast<const std::string&>(getWert(k::Feldtyp::text));
    // Done before the check, so a line break counts as one character: "a\r\nb" has four characters
    // before and three after. Error messages quote the changed text as well.
    const std::string v = replaceAll(wert, "\r\n", "\n");
    std::string konvertiert;
    std::string fehlertext;
    if (zurAnzeige) {
        // The stored form is checked against the default display.
        DarstellungsInformation standard = darstellung(DisplayInfoMap());
        fehlertext = pruefeUnter(v, standard, defdaten);
    } else {
        if (typ == "Steuernummer") {
            // The result is only kept at this point. The check below still runs on the value as
            // entered, and a refused value throws before the conversion is returned.
            konvertiert = format_->konvertiere(v, info, false, defdaten);
        }
        fehlertext = pruefeUnter(v, info, defdaten);
    }
    if (!fehlertext.empty()) {
        throw FormalUngueltigException(
            "Der Wert '" + v + "' ist mit der gegebenen Darstellungsinformation formal ungueltig: " + fehlertext);
    }
    // Avoids converting a second time. An empty result from the early conversion is treated as
    // none, and the general conversion below runs.
    if (!konvertiert.empty()) {
        return konvertiert;
    }
    return format_->konvertiere(v, info, zurAnzeige, defdaten);
}

}  // namespace kalvorrules_48_0
