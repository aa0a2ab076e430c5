#include "kalvorrules/verifier/EMailVerifier.h"

#include "kalvorrules/meta/FormaleFehlerConstants.h"
#include "kalvorrules/meta/Pattern.h"
#include "kalvorrules/meta/StatischeTabellen.h"
#include "kalvorrules/meta/StringHelper.h"

namespace kalvorrules_48_0 {

const char* const EMailVerifier::ADRESS_MUSTER =
    R"re([a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@([a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)(?:\.([a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?))*)re";

EMailVerifier& EMailVerifier::getInstance()
{
    static EMailVerifier instanz;
    return instanz;
}

int EMailVerifier::pruefe(const std::string& wert, const IDefdatenSteuernummer*)
{
    static const Pattern muster(ADRESS_MUSTER);
    Matcher matcher(muster, wert);
    if (!matcher.matches()) {
        return IFeldtypVordefiniertFehlerIds::EMAIL_501;
    }
    std::string domain = matcher.group(2);
    if (domain.empty()) {
        domain = matcher.group(1);
    }
    return TLD_MENGE().count(toLower(domain)) != 0 ? IFeldtypVordefiniertFehlerIds::KEIN_FEHLER
                                                   : IFeldtypVordefiniertFehlerIds::EMAIL_501;
}

}  // namespace kalvorrules_48_0
