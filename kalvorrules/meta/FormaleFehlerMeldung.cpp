#include "kalvorrules/meta/FormaleFehlerMeldung.h"

#include "kalvorrules/meta/DefaultFehlerLookup.h"
#include "kalvorrules/meta/FehlerKeys.h"
#include "kalvorrules/meta/StringHelper.h"
#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/FeldPruefKontext.h"
#include "kalvorrules/runtime/IIdentifier.h"

namespace kalvorrules_48_0 {

int addFormalError(IErgebnis* ergebnis, const std::string& errorKey, const IIdentifier* identifier,
                   const std::string& text, bool unterdrueckt) {
    if (!unterdrueckt) {
        ergebnis->addFehler(FehlerKeys::formalePruefung, errorKey, *identifier, text);
    }
    return errorKey == FehlerKeys::testIDNummer ? 2 : 1;
}

int reportFormalError(const std::string& errorKey, const std::string& text, FeldPruefKontext& kontext) {
    return addFormalError(kontext.getErgebnis(), errorKey, kontext.getIdentifier(), replaceFieldName(text, kontext),
                          kontext.isFehlerUnterdrueckt());
}

std::string lookupFehlertextById(int runtimeFormalError) {
    return DefaultFehlerLookup::instanz().lookupTextById(runtimeFormalError);
}

std::string lookupFehlertext(const std::string& errorKey, unsigned feldTypVordefiniertFehlerId) {
    return DefaultFehlerLookup::instanz().lookupText(errorKey, static_cast<std::int32_t>(feldTypVordefiniertFehlerId));
}

std::string fieldKennungstext(FeldPruefKontext& kontext) {
    return kontext.getDaten()->toKennungstext(*kontext.getIdentifier());
}

std::string replaceFieldName(const std::string& text, FeldPruefKontext& kontext) {
    return replaceAll(text, "<fieldName>", fieldKennungstext(kontext));
}

std::string replaceFeldPlaceholders(const std::string& text, FeldPruefKontext& kontext) {
    const std::string mitWert = replaceAll(text, "$Feld.Wert$", kontext.getWert());
    return replaceAll(mitWert, "$Feld$", "$" + fieldKennungstext(kontext) + "$");
}

}  // namespace kalvorrules_48_0
