/*
 * Decides whether a data block may carry WOBI data and whether its ids hold together.
 * CheckWobiDaten::process goes from the general to the particular: permission, WOBI id,
 * verification id, then each reference id with its field. It stops at the first violation, logs it
 * and returns its code, so one call reports at most one problem. The helpers above it do the pure
 * text tests and the token comparison.
 */
#include "comp/mirtzok2/pipeline/CheckWobiDaten.h"

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/services/ResultCodes.h"
#include "comp/mirtzok2/data/ZOKDaten.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "mirtapi/plugin2/Factories.h"
#include "util/StringConversion.h"
#include "util/StringUtils.h"
#include "util/utf8str/Utf8Str.h"

#include <boost/any.hpp>

#include <cstring>
#include <memory>
#include <set>

namespace mirt::zok2 {

namespace iface = mirt::plugin2::iface;

const char* const kWobiTokenEinstellung = "wobi.tokens";

namespace {

// The letter l is left out, which makes 35 characters; a character's index here is its value in
// the check sum.
constexpr char kWobiAlphabet[] = "0123456789abcdefghijkmnopqrstuvwxyz";
// Minus one for the terminating null character.
constexpr int kWobiAlphabetGroesse = sizeof(kWobiAlphabet) - 1;
constexpr const char* kKeineWobiAnnotation = "KEINE_WOBI_NUTZDATEN_FELDER";

// Position in the WOBI alphabet, -1 outside it.
int wobiPosition(char c) {
    // strchr also finds the terminator, so without the first test a null character would get
    // position 35 instead of -1.
    const char* p = c != '\0' ? std::strchr(kWobiAlphabet, c) : nullptr;
    return p != nullptr ? static_cast<int>(p - kWobiAlphabet) : -1;
}

bool istHex(char c) { return c != '\0' && std::strchr("0123456789abcdefABCDEF", c) != nullptr; }

// Equal texts, in a time that does not depend on where they differ.
bool gleichInKonstanterZeit(const std::string& a, const std::string& b) {
    // The length goes into the result separately because the loop reads missing bytes as 0: "ab"
    // and "ab" plus a null byte would otherwise compare equal.
    unsigned unterschied = a.size() != b.size() ? 1u : 0u;
    const std::size_t laenge = a.size() > b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < laenge; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        // Differences are collected with OR rather than returned at once; the number of rounds
        // depends only on the longer length.
        unterschied |= static_cast<unsigned>(x ^ y);
    }
    return unterschied == 0;
}

// The request's token is one the host setting permits. Neither is logged.
bool tokenErlaubt(const std::string& token, iface::IHostHandle* hostHandle) {
    auto fabrik = iface::getFactory<iface::kFactoryEinstellungen>();
    iface::IEinstellungen* einstellungen = fabrik != nullptr ? fabrik(hostHandle) : nullptr;
    std::string liste;
    // Without a factory, a settings object or a readable setting, no token is permitted.
    if (einstellungen == nullptr || einstellungen->getStringSetting(kWobiTokenEinstellung, liste) != 0) return false;
    bool erlaubt = false;
    // The loop runs on after a match, so its length does not tell which entry matched.
    for (const std::string& eintrag : util::split(liste, ",")) {
        const std::string erlaubtesToken = util::trim(eintrag, util::kTrimSet);
        // Skipping empty entries keeps a list such as "a,,b" from permitting a request with an
        // empty token.
        if (!erlaubtesToken.empty() && gleichInKonstanterZeit(erlaubtesToken, token)) erlaubt = true;
    }
    return erlaubt;
}

// Only the presence of an answer counts, not its type or content.
bool hatAnnotation(const boost::any& antwort) { return !antwort.empty(); }

}  // namespace

// Example: "rc001", 26 zeros and "6". r is 26 and c is 12, so the sum is 4*26 + 9*12 + 4*1 = 216,
// and 216 % 35 = 6 names the last character "6". Capital letters are outside the alphabet and are
// refused.
bool isValidWobiId(const std::string& wobiId) {
    if (wobiId.size() != 32 || wobiId.compare(0, 2, "rc") != 0) return false;
    // The default 0 lies outside 1..366, so a part that cannot be read as a number is refused by
    // the range test.
    const int tag = util::toIntOrDefault(wobiId.substr(2, 3), 0);
    if (tag < 1 || tag > 366) return false;
    long summe = 0;
    for (std::size_t i = 0; i + 1 < wobiId.size(); ++i) {
        const int position = wobiPosition(wobiId[i]);
        if (position < 0) return false;
        summe += (i % 2 == 0 ? 4 : 9) * position;
    }
    // The last character needs no alphabet test of its own, since it must equal one taken from the
    // alphabet.
    return wobiId.back() == kWobiAlphabet[summe % kWobiAlphabetGroesse];
}

bool isUuid(const std::string& text, std::string& grund) {
    static const std::size_t kStriche[] = {8, 13, 18, 23};
    // Has to come first: the fixed indexes below, up to 35, rely on this length.
    if (text.size() != 36) {
        grund = "Falsche Laenge";
        return false;
    }
    for (std::size_t i : kStriche) {
        if (text[i] != '-') {
            grund = "Bindestriche \"-\" nicht richtig gesetzt";
            return false;
        }
    }
    // Index 14 opens the third group and index 19 the fourth: in
    // "123e4567-e89b-42d3-a456-426614174000" they hold "4" and "a".
    if (text[14] != '4') {
        grund = "Falsche UUID-Version";
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) continue;
        if (!istHex(text[i])) {
            grund = "Unerlaubte Zeichen";
            return false;
        }
    }
    if (std::strchr("89abAB", text[19]) == nullptr) {
        grund = "Falsche Variant-Bits";
        return false;
    }
    return true;
}

int CheckWobiDaten::process(iface::IVerarbeitungsInformation* information, ZOKDaten* daten, ProcessingContext* kontext,
                            iface::IErgebnisListe*) {
    const ZOKWobiDaten& wobi = daten->getWobiDaten();
    // A block without WOBI data passes here, whatever the token or the kind of data.
    if (wobi.istLeer()) return 0;
    auto melde = [](int level, const std::string& text, int code) {
        getLogger()->log(level, text);
        return code;
    };
    const std::string& ticket = daten->getNutzdatenTicket();
    // Both the token and the WOBI_DV annotation are required; the refusal does not say which one
    // was lacking.
    if (!tokenErlaubt(information->getWobiToken(), kontext->hostHandle) ||
        !hatAnnotation(meta_->getWertParams("Annotation", {boost::any(std::string("WOBI_DV"))})))
        return melde(4, "Fuer diese Datenart duerfen keine WOBI-bezogenen Angaben gemacht werden", kWobiNichtErlaubt);

    const std::string wobiId = wobi.getWobiId();
    if (wobiId.empty())
        return melde(1,
                     "WobiDaten: Nutzdatenblock \"" + ticket + "\" enthaelt WOBI-bezogene Angaben, aber keine WobiId",
                     kWobiOhneWobiId);
    if (!isValidWobiId(wobiId))
        return melde(1, "WobiDaten: Ungueltig formatierte WobiId in Nutzdatenblock \"" + ticket + "\"",
                     kWobiIdUngueltig);
    const std::string verifikationsId = wobi.getVerifikationsId();
    if (verifikationsId.size() > 250)
        return melde(1, "WobiDaten: VerifikationsId in Nutzdatenblock \"" + ticket + "\" enthaelt zu viele Zeichen",
                     kWobiVerifikationsIdUngueltig);
    // Permits visible ASCII characters only, so a space or any byte of a multi-byte character is
    // refused. An empty verification id passes.
    for (unsigned char c : verifikationsId)
        if (c < 33 || c > 126)
            return melde(1,
                         "WobiDaten: VerifikationsId in Nutzdatenblock \"" + ticket + "\" enthaelt unerlaubte Zeichen",
                         kWobiVerifikationsIdUngueltig);

    const boost::any keineWobiFelder{std::string(kKeineWobiAnnotation)};
    // Holds forms already found to permit references, so that several fields of one form cost one
    // container query. A forbidden form ends the check and never gets in.
    std::set<std::string> abgefragteVordrucke;
    std::set<std::string> referenzIds;
    // createIterator hands over ownership, and the unique_ptr frees the iterator on each of the
    // early returns below.
    std::unique_ptr<kalvorrules_48_0::IWobiDatenIterator> it(wobi.createIterator());
    for (; it->hasNext(); it->next()) {
        const kalvorrules_48_0::IIdentifier& id = it->getIdentifier();
        const std::string referenzId = it->getReferenzId();
        std::string grund;
        if (!isUuid(referenzId, grund))
            return melde(1,
                         "WobiDaten: Nutzdatenblock \"" + ticket + "\", ReferenzID von Feld \"" +
                             erzeugeKennungstext(id) + "\" ist nicht im UUID-Format: " + grund,
                         kWobiReferenzIdUngueltig);
        if (daten->getWert(id).empty())
            return melde(1,
                         "WobiDaten: Nutzdatenblock \"" + ticket + "\", fuer das Feld \"" + erzeugeKennungstext(id) +
                             "\" wurde eine ReferenzId aber kein Wert angegeben.",
                         kWobiReferenzIdUngueltig);
        const std::string& name = id.getFeldkennung();
        const std::string nichtErlaubt =
            "WobiDaten: Fuer das Feld \"" + name + "\" darf keine ReferenzId angegeben werden.";
        const std::string segment = ersterPfadteil(id);
        if (segment.empty()) return melde(4, "Name des Vordrucks konnte nicht bestimmt werden", kInternerFehler);
        const std::string vordruck = "/" + segment;
        if (abgefragteVordrucke.count(vordruck) == 0) {
            const boost::any antwort = meta_->getWertParams("MetaContainer", {boost::any(vordruck)});
            // container points into antwort, which must therefore outlive its use. The test below
            // covers an answer of another type as well as a stored null pointer.
            const auto* container = boost::any_cast<const kalvorrules_48_0::IMetaContainer*>(&antwort);
            if (container == nullptr || *container == nullptr)
                return melde(4, "Kann nicht auf Metacontainer zugreifen", kInternerFehler);
            if (hatAnnotation((*container)->getWertParams("Annotation", {keineWobiFelder})))
                return melde(1, nichtErlaubt, kWobiReferenzNichtErlaubt);
            abgefragteVordrucke.insert(vordruck);
        }
        // A single field can be barred even where its form permits references.
        const boost::any antwort = meta_->getWertParams("MetaFeld", {boost::any(name)});
        const auto* feld = boost::any_cast<const kalvorrules_48_0::IMetaFeld*>(&antwort);
        if (feld == nullptr || *feld == nullptr) return melde(4, "Kann nicht auf Metafeld zugreifen", kInternerFehler);
        if (hatAnnotation((*feld)->getWertParams("Annotation", {keineWobiFelder})))
            return melde(1, nichtErlaubt, kWobiReferenzNichtErlaubt);
        // isUuid accepts both letter cases, so ids differing only in case have to be folded to be
        // recognised as duplicates.
        if (!referenzIds.insert(util::utf8str::toLower(referenzId)).second)
            return melde(1,
                         "WobiDaten: Der Nutzdatenblock \"" + ticket + "\" enthaelt mehrfach vorkommende ReferenzIDs",
                         kWobiReferenzIdDoppelt);
    }
    return 0;
}

}  // namespace mirt::zok2
