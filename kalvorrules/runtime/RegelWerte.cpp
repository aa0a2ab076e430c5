// Value access for the rules: the getters with their knowledge flags, parts
// of texts, counts of instances and the date operations.

#include "kalvorrules/runtime/RuntimeController.h"

#include "kalvorrules/meta/DarstellungsInformation.h"
#include "kalvorrules/meta/DatumBereich.h"
#include "kalvorrules/meta/DatumParser.h"
#include "kalvorrules/meta/Datumsteil.h"
#include "kalvorrules/meta/FormatDefinitionDatum.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/meta/TeilbekanntesDatum.h"
#include "kalvorrules/runtime/RegelZugriff.h"
#include "kalvorrules/runtime/RuntimeData.h"
#include "kalvorrules/runtime/Utf8.h"
#include "kalvorrules/runtime/ValidierungsModus.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <limits>
#include <stdexcept>

namespace kalvorrules_48_0 {

namespace pt = boost::posix_time;

namespace {

RtInternalIdentifier an(const FeldReferenz& ref, const IterationState& zustand) {
    return RtInternalIdentifier::ausFeldReferenz(ref, zustand);
}

// The integer part as a calendar argument; 0 (never a calendar value) when
// it does not fit.
std::uint32_t kalenderzahl(const ZOKRationalNumber& z) {
    // Callers narrow the result to 16 bits, so the range is tested here first. 65537 would
    // otherwise turn into 1 and look like a real day or month; here it gives 0, as does -3.
    const std::int64_t v = z.toInteger();
    return v < 0 || v > std::numeric_limits<std::uint16_t>::max() ? 0 : static_cast<std::uint32_t>(v);
}

bool teilbekannt(const ZOKRationalNumber& z) { return z.isTeilbekannt(); }

// The common end of the dates built from numbers: undefined when a part is;
// partly known when a part is.
ZOKDate ausTeilen(const pt::ptime& zeit, std::initializer_list<const ZOKRationalNumber*> teile) {
    // An undefined part wins wherever it stands in the list, also after a partly known one. With
    // parts that are merely partly known the moment in zeit is kept and only the flag is added.
    // The list holds pointers to the caller's arguments, which need to live only for the duration
    // of the call.
    bool teil = false;
    for (const ZOKRationalNumber* z : teile) {
        if (z->isUndefiniert()) {
            return ZOKDate::UNDEFINIERT;
        }
        teil = teil || teilbekannt(*z);
    }
    return ZOKDate(zeit, teil, false);
}

}  // namespace

ZOKString RuntimeController::leseString(const RtInternalIdentifier& identifier) const {
    return regellaufzeit::leseString(*laufzeitdaten, identifier);
}

ZOKRationalNumber RuntimeController::leseZahl(const RtInternalIdentifier& identifier) const {
    return regellaufzeit::leseZahl(*laufzeitdaten, identifier);
}

ZOKDate RuntimeController::leseDatum(const RtInternalIdentifier& identifier) const {
    return regellaufzeit::leseDatum(*laufzeitdaten, identifier);
}

std::string RuntimeController::leseRohwert(const RtInternalIdentifier& identifier) const {
    // An identifier that cannot be addressed yields an empty string, the same as a stored empty
    // value. The number list tests rely on this and treat both as no value.
    return istAdressierbar(identifier, false) ? laufzeitdaten->getWert(identifier) : std::string();
}

ZOKRationalNumber RuntimeController::leseZahlGespeichert(const RtInternalIdentifier& identifier) const {
    // Fetches the stored text directly, without the istAdressierbar test that leseRohwert makes
    // first.
    return ZOKRationalNumber(ZOKString(laufzeitdaten->getWert(identifier)),
                             regellaufzeit::formatVon(*laufzeitdaten, identifier.getFeldname()));
}

ZOKString RuntimeController::getString(const IterationState& zustand, const FeldReferenz& ref) const {
    // leseString of an instance that findeDirekt finds: available, its
    // stored internal text (no table to apply).
    const WertEintrag* e = nullptr;
    // The table test comes first, so references with a table always take the general path below.
    // When findeDirekt succeeds, e may still be null: the instance exists but has no entry. That
    // case and an empty text both end as partly known and do not fall through to leseString.
    if (ref.getTabelle().empty() && laufzeitdaten->findeDirekt(ref, zustand, e)) {
        if (e == nullptr || e->getIntern().empty()) {
            return ZOKString::TEILBEKANNT;
        }
        return ZOKString(std::string(e->getIntern()));
    }
    return leseString(an(ref, zustand));
}

ZOKString RuntimeController::getString2(const IterationState& zustand, const FeldReferenz& ref) const {
    return leseString(an(ref, zustand));
}

ZOKString RuntimeController::getStringVertauscht(const FeldReferenz& ref, const IterationState& zustand) const {
    // Gives the same result as getString2 with the parameters in the opposite order. Both go
    // straight to leseString and do not try findeDirekt.
    return leseString(an(ref, zustand));
}

ZOKRationalNumber RuntimeController::getZahl(const IterationState& zustand, const FeldReferenz& ref) const {
    // leseZahl of an instance that findeDirekt finds: available, the number
    // parsed at load (no table to apply).
    const WertEintrag* e = nullptr;
    if (ref.getTabelle().empty() && laufzeitdaten->findeDirekt(ref, zustand, e)) {
        if (e != nullptr && !e->getIntern().empty()) {
            // Uses the parsed number if the entry has one; otherwise the stored text is parsed
            // again on each call.
            return ZOKRationalNumber(e->getZahl() != nullptr ? *e->getZahl() : RationalNumber(e->getIntern()));
        }
        return ZOKRationalNumber(ZOKString::TEILBEKANNT, regellaufzeit::formatVon(*laufzeitdaten, ref.getName()));
    }
    return leseZahl(an(ref, zustand));
}

ZOKDate RuntimeController::getWert(const IterationState& zustand, const FeldReferenz& ref) const {
    return leseDatum(an(ref, zustand));
}

ZOKString RuntimeController::teilString(const RtInternalIdentifier& identifier, int von, int bis) const {
    const ZOKString s = leseString(identifier);
    const std::uint64_t n = laengeInZeichen(s.getText());
    std::string teil;
    // Positions count characters, not bytes; von is included and bis is not. For "ABCDE", 1 to 3
    // gives "BC". A bis smaller than von means up to the end, so 3 and 0 give "DE", and a negative
    // von counts as 0. A bis that is negative or beyond the length is not clipped but gives an
    // empty text, as 1 to 6 does here.
    if (!s.getText().empty() && bis >= 0 && static_cast<std::uint64_t>(bis) <= n) {
        const std::uint64_t anfang = von < 0 ? 0 : static_cast<std::uint64_t>(von);
        const std::uint64_t ende = bis < von ? n : static_cast<std::uint64_t>(bis);
        // Also protects the unsigned subtraction below: with von 7 and bis 0 on five characters,
        // anfang is 7 and ende 5, and the difference would wrap to a huge length.
        if (anfang < ende) {
            teil = teilstringInZeichen(s.getText(), anfang, ende - anfang);
        }
    }
    // The flags of the whole text pass to the part, even when the part is empty.
    return ZOKString(std::move(teil), s.isTeilbekannt(), s.isUndefiniert());
}

ZOKRationalNumber RuntimeController::zahlAusString(const RtInternalIdentifier& identifier, int von, int bis) const {
    const ZOKString t = teilString(identifier, von, bis);
    // Only the digits 0 to 9 are accepted. A sign, a separator or a blank makes the result
    // NULLWERT without an error, so "-5" and "12a" both end there.
    const bool ziffern = t.getText().find_first_not_of("0123456789") == std::string::npos;
    const RationalNumber wert = ziffern ? RationalNumber(std::string_view(t.getText())) : RationalNumber::NULLWERT;
    // Mind the order of the flags: ZOKRationalNumber takes undefined before partly known, while
    // ZOKString and ZOKDate take partly known first. Both are booleans, so the compiler does not
    // notice a swap.
    return ZOKRationalNumber(wert, t.isUndefiniert(), t.isTeilbekannt(), false, false);
}

ZOKRationalNumber RuntimeController::laenge(const RtInternalIdentifier& identifier) const {
    const ZOKString s = leseString(identifier);
    // The length counts characters and keeps the flags of the text, so the length of a partly
    // known text is itself partly known.
    return ZOKRationalNumber(RationalNumber(static_cast<long long>(laengeInZeichen(s.getText()))), s.isUndefiniert(),
                             s.isTeilbekannt(), false, false);
}

ZOKRationalNumber RuntimeController::laenge(const IterationState& zustand, const FeldReferenz& ref) const {
    return laenge(an(ref, zustand));
}

ZOKRationalNumber RuntimeController::ersterIndex(const IterationState& zustand, const FeldReferenz& ref) const {
    const RtInternalIdentifier id = an(ref, zustand);
    // The test for an empty index list protects the access to element 0 below. A field without
    // indices gives undefined, just like an instance that fails the check.
    if (pruefeFeldinstanz(id, false) != 0 || id.getIndizes().empty()) {
        return ZOKRationalNumber::UNDEFINIERT;
    }
    return ZOKRationalNumber(id.getIndizes()[0]);
}

ZOKRationalNumber RuntimeController::letzterIndex(const IterationState& zustand, const FeldReferenz& ref) const {
    // Unlike ersterIndex, this resolves the identifier through the runtime data and makes no
    // instance check. kSchluesselUnbekannt is the only result that is turned into undefined.
    const int letzter = laufzeitdaten->aufloesen(an(ref, zustand)).letzterIndex();
    return letzter == kSchluesselUnbekannt ? ZOKRationalNumber::UNDEFINIERT : ZOKRationalNumber(letzter);
}

ZOKRationalNumber RuntimeController::anzahlInstanzen(const std::string& teil, int usb) const {
    // While ebenenMaske is set no count is given: the runtime data is told that a full check is
    // missing, and the rule sees an undefined number. anzahlUsb follows the same scheme.
    if (!ebenenMaske.empty()) {
        laufzeitdaten->vermisseVollePruefung();
        return ZOKRationalNumber::UNDEFINIERT;
    }
    // The true flag marks the count as partly known upward, not downward; quartalAusDatum shows
    // which flag belongs to which position.
    return ZOKRationalNumber(laufzeitdaten->anzahlTeilInstanzen(teil, usb), false, true, false, false);
}

ZOKRationalNumber RuntimeController::anzahlUsb() const {
    if (!ebenenMaske.empty()) {
        laufzeitdaten->vermisseVollePruefung();
        return ZOKRationalNumber::UNDEFINIERT;
    }
    return ZOKRationalNumber(laufzeitdaten->anzahlUsb(), false, true, false, false);
}

// --- Dates ----------------------------------------------------------------------------

ZOKDate RuntimeController::heute() const {
    // Cuts the time of day, so 14:30 becomes 00:00 of the same day. A special zeitpunkt, such as
    // an infinity, becomes not-a-date-time.
    return ZOKDate(zeitpunkt.is_special() ? pt::ptime() : pt::ptime(zeitpunkt.date()));
}

ZOKDate RuntimeController::laufzeitpunkt() const { return ZOKDate(zeitpunkt); }

ZOKDate RuntimeController::veranlagungsdatum() const {
    // The start of the year may be missing; the result then holds a not-a-date-time.
    const pt::ptime* beginn = meta->getJahresbeginn();
    return ZOKDate(beginn != nullptr ? *beginn : pt::ptime());
}

ZOKDate RuntimeController::datumAusText(const std::string& text, const std::string& muster) const {
    if (text.empty()) {
        return ZOKDate();
    }
    TeilbekanntesDatum datum(text, muster);
    return ZOKDate(ZOKDate::fromTeilbekanntesDatumFuell(datum, meta->getVeranlagungsjahr()));
}

ZOKDate RuntimeController::datumAusFeldtext(const RtInternalIdentifier& identifier, bool anfang,
                                            const std::string& muster) const {
    const ZOKString s = leseString(identifier);
    // A text that is not fully known is not parsed at all. Its flags move to a date without a
    // moment, so later comparisons still see them.
    if (s.isTeilbekannt() || s.isUndefiniert()) {
        return ZOKDate(pt::ptime(), s.isTeilbekannt(), s.isUndefiniert());
    }
    TeilbekanntesDatum datum(s.getText(), muster);
    // Has to be asked before ergaenze fills the gaps. A missing day or month may be completed, but
    // an unknown year makes the whole date undefined.
    if (datum.isJahrUnbekannt()) {
        return ZOKDate::UNDEFINIERT;
    }
    datum.ergaenze(selectFuellModus(anfang));
    // The Boost errors for a bad year, month or day derive from std::out_of_range and are caught
    // here; exceptions of other types pass through unchanged.
    try {
        return ZOKDate(DatumParser::parse(datum));
    } catch (const std::out_of_range& e) {
        // A calendar error becomes an evaluation error of the rule.
        throw std::runtime_error(e.what());
    }
}

namespace {

ZOKDate bereichsgrenze(const RuntimeController& rc, const RtInternalIdentifier& identifier, const FuellModus& modus) {
    const ZOKString s = rc.leseString(identifier);
    // Without a value there is nothing to parse, and only the flags are carried over. A format
    // that is not a date range gives a default date further down, without any flags from the text.
    if (!s.hatWert()) {
        return ZOKDate(pt::ptime(), s.isTeilbekannt(), s.isUndefiniert());
    }
    const auto* format = dynamic_cast<const FormatDefinitionDatumBereich*>(
        regellaufzeit::formatVon(*rc.getRuntimeData(), identifier.getFeldname()));
    if (format == nullptr) {
        return ZOKDate();
    }
    const IMetaDataValidierung* meta = rc.getMeta();
    const std::uint32_t jahr = meta->getVeranlagungsjahr();
    // Stands in for the display settings when there is no modus. It is declared before info and so
    // outlives it.
    const DisplayInfoMap keine;
    const DarstellungsInformation info(
        meta->getDezimaltrenner(), rc.getModus() != nullptr ? rc.getModus()->darstellungsEinstellungen : keine, jahr);
    std::vector<TeilbekanntesDatum> grenzen;
    parseDatumBereich(s.getText(), format->getBereichTrenner(), format->getDatumFormat(),
                      info.isDatumNullenOptional(format->getDatumFormat()), jahr, format->getBereichsOption(), grenzen);
    // The value of modus doubles as the index into grenzen, so a value of 1 needs at least two
    // entries. If the text yielded fewer, the result is a default date rather than an access past
    // the end.
    if (grenzen.size() <= modus.value()) {
        return ZOKDate();
    }
    return ZOKDate(ZOKDate::fromTeilbekanntesDatum(grenzen[modus.value()], modus, jahr));
}

}  // namespace

ZOKDate RuntimeController::bereichsanfang(const RtInternalIdentifier& identifier) const {
    return bereichsgrenze(*this, identifier, FuellModus::Anfang);
}

ZOKDate RuntimeController::bereichsende(const RtInternalIdentifier& identifier) const {
    return bereichsgrenze(*this, identifier, FuellModus::Ende);
}

ZOKRationalNumber RuntimeController::quartalAusDatum(const ZOKDate& d) const {
    const ZOKRationalNumber monat = monatAusDatum(d);
    const std::int64_t m = monat.isWertUngueltig() ? 0 : monat.toInteger();
    // Months 1 to 3 give 1 and month 12 gives 11 / 3 + 1 = 4. Month 0 stands for no usable month
    // and needs its own case: integer division cuts towards zero, so -1 / 3 + 1 would give quarter
    // 1.
    return ZOKRationalNumber(RationalNumber(static_cast<long long>(m == 0 ? 0 : (m - 1) / 3 + 1)),
                             monat.isUndefiniert(), monat.isTeilbekanntNachOben(), monat.isTeilbekanntNachUnten(),
                             false);
}

ZOKDate RuntimeController::datumAusZahlen(const ZOKRationalNumber& tag, const ZOKRationalNumber& monat,
                                          const ZOKRationalNumber& jahr) const {
    pt::ptime zeit;
    // A part equal to 0 skips the conversion and leaves zeit as not-a-date-time. A part outside 16
    // bits is not 0 here, so it passes this test and reaches fromDayMonthYear as 0 through
    // kalenderzahl.
    if (tag.toInteger() != 0 && monat.toInteger() != 0 && jahr.toInteger() != 0) {
        zeit = ZOKDate::fromDayMonthYear(static_cast<std::uint16_t>(kalenderzahl(tag)),
                                         static_cast<std::uint16_t>(kalenderzahl(monat)),
                                         static_cast<std::uint16_t>(kalenderzahl(jahr)));
    }
    return ausTeilen(zeit, {&tag, &monat, &jahr});
}

ZOKDate RuntimeController::datumAusJahrhundert(const ZOKRationalNumber& tag, const ZOKRationalNumber& monat,
                                               const ZOKRationalNumber& jahrhundert,
                                               const ZOKRationalNumber& jahrImJahrhundert) const {
    pt::ptime zeit;
    std::int64_t jahr = 0;
    // Century 19 and year 85 give 19 * 100 + 85 = 1985. The builtins report an overflow instead of
    // running into undefined signed arithmetic; the -1 then becomes 0 below, like any other year
    // that does not fit into 16 bits.
    if (__builtin_mul_overflow(jahrhundert.toInteger(), std::int64_t{100}, &jahr) ||
        __builtin_add_overflow(jahr, jahrImJahrhundert.toInteger(), &jahr)) {
        jahr = -1;  // outside the calendar
    }
    // A partly known year within the century prevents the date from being built, while a partly
    // known day, month or century does not. The flags are set by ausTeilen in either case.
    if (!teilbekannt(jahrImJahrhundert) && tag.toInteger() != 0 && monat.toInteger() != 0 && jahr != 0) {
        const std::uint32_t j =
            jahr < 0 || jahr > std::numeric_limits<std::uint16_t>::max() ? 0 : static_cast<std::uint32_t>(jahr);
        zeit =
            ZOKDate::fromDayMonthYear(static_cast<std::uint16_t>(kalenderzahl(tag)),
                                      static_cast<std::uint16_t>(kalenderzahl(monat)), static_cast<std::uint16_t>(j));
    }
    return ausTeilen(zeit, {&tag, &monat, &jahrhundert, &jahrImJahrhundert});
}

ZOKDate RuntimeController::uhrzeit(const ZOKRationalNumber& stunde, const ZOKRationalNumber& minute,
                                   const ZOKRationalNumber& sekunde) const {
    pt::ptime zeit;
    bool bekannt = true;
    // Unlike the dates from numbers, a time is built only if all three parts are fully known.
    // Otherwise zeit stays not-a-date-time and only the flags tell why.
    for (const ZOKRationalNumber* z : {&stunde, &minute, &sekunde}) {
        bekannt = bekannt && !teilbekannt(*z) && !z->isUndefiniert();
    }
    if (bekannt) {
        const std::int64_t h = stunde.toInteger();
        const std::int64_t m = minute.toInteger();
        const std::int64_t s = sekunde.toInteger();
        if (h >= 0 && m >= 0 && s >= 0) {
            // The limits lie one above the last regular values 23, 59 and 59, so a value that is
            // too large stays too large after narrowing to 32 bits. Without them 4294967301 would
            // wrap to 5 and pass as a real hour. Negative parts do not get this far.
            zeit = ZOKDate::fromTime(static_cast<std::uint32_t>(std::min<std::int64_t>(h, 24)),
                                     static_cast<std::uint32_t>(std::min<std::int64_t>(m, 60)),
                                     static_cast<std::uint32_t>(std::min<std::int64_t>(s, 60)));
        }
    }
    return ausTeilen(zeit, {&stunde, &minute, &sekunde});
}

ZOKDate RuntimeController::kombiniereDatum(const ZOKDate& datum, const ZOKDate& zeit) const {
    // Tested before combine, so the moment of an undefined date or time is not used. One partly
    // known side is enough to mark the result as partly known.
    if (datum.isUndefiniert() || zeit.isUndefiniert()) {
        return ZOKDate::UNDEFINIERT;
    }
    return ZOKDate(ZOKDate::combine(datum.getWert(), zeit.getWert()), datum.isTeilbekannt() || zeit.isTeilbekannt(),
                   false);
}

ZOKDate RuntimeController::nurDatum(const ZOKDate& d) const {
    // A date without value is returned as it is, flags included, because there is no day to take
    // from it. nurUhrzeit does the same.
    if (!d.hatWert()) {
        return d;
    }
    return ZOKDate(pt::ptime(d.getWert().date()), d.isTeilbekannt(), d.isUndefiniert());
}

ZOKDate RuntimeController::nurUhrzeit(const ZOKDate& d) const {
    if (!d.hatWert()) {
        return d;
    }
    // The fixed day makes times comparable: 14:30 taken from two different days gives the same
    // moment, so a comparison depends on the time of day alone.
    return ZOKDate(pt::ptime(boost::gregorian::date(1970, 1, 1), d.getWert().time_of_day()), d.isTeilbekannt(),
                   d.isUndefiniert());
}

}  // namespace kalvorrules_48_0
