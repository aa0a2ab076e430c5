#include "kalvorrules/verifier/EMailVerifier.h"

#include "kalvorrules/meta/FormaleFehlerConstants.h"
#include "kalvorrules/meta/Pattern.h"
#include "kalvorrules/meta/StatischeTabellen.h"
#include "kalvorrules/meta/StringHelper.h"

namespace kalvorrules_48_0 {

const char* const EMailVerifier::ADRESS_MUSTER =
    R"re([a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@([a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)(?:\.([a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?))*)re";

EMailVerifier& EMailVerifier::getInstance() {
    static EMailVerifier instanz;
    return instanz;
}

int EMailVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*) {
    static const Pattern muster(ADRESS_MUSTER);
    if (!muster.matches(wert)) {
        return IFeldtypVordefiniertFehlerIds::EMAIL_501;
    }
    // In a whole match the value holds one "@" and its domain consists of
    // labels joined by single dots: capture group 2 (the last label after a
    // dot) is the text after the last dot behind the "@", and group 1 (the
    // only label when there is no such dot) the text after the "@". Read
    // so, the check needs no Matcher and no match data.
    const std::size_t at = wert.find('@');
    const std::size_t punkt = wert.rfind('.');
    const std::size_t anfang = punkt != std::string::npos && punkt > at ? punkt + 1 : at + 1;
    return TLD_MENGE().count(toLower(wert.substr(anfang))) != 0 ? IFeldtypVordefiniertFehlerIds::KEIN_FEHLER
                                                                : IFeldtypVordefiniertFehlerIds::EMAIL_501;
}

}  // namespace kalvorrules_48_0
