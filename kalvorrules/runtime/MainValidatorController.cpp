#include "kalvorrules/runtime/MainValidatorController.h"

#include "kalvorrules/meta/DefaultFehlerLookup.h"
#include "kalvorrules/meta/IFormatDefinition.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/meta/MetaHelper.h"
#include "kalvorrules/meta/Pattern.h"
#include "kalvorrules/meta/StringHelper.h"
#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/Exceptions.h"
#include "kalvorrules/runtime/FeldReferenz.h"
#include "kalvorrules/runtime/IndexKonstanten.h"
#include "kalvorrules/runtime/MeldungsKonstanten.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"
#include "kalvorrules/runtime/RtInternalIdentifier.h"
#include "kalvorrules/runtime/RuntimeData.h"
#include "kalvorrules/runtime/ValidationCommand.h"
#include "kalvorrules/runtime/ValidationLogger.h"
#include "kalvorrules/runtime/ValidierungsModus.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <new>
#include <optional>
#include <set>
#include <vector>

namespace kalvorrules_48_0 {

namespace K = MeldungsKonstanten;

namespace {

// An optional sign and decimal digits within 32 bits.
std::optional<std::int32_t> alsGanzzahl(const std::string& text) {
    std::size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (i == text.size()) {
        return std::nullopt;
    }
    for (std::size_t j = i; j < text.size(); ++j) {
        if (text[j] < '0' || text[j] > '9') {
            return std::nullopt;
        }
    }
    errno = 0;
    const long long wert = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || wert < std::numeric_limits<std::int32_t>::min() ||
        wert > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(wert);
}

}  // namespace

MainValidatorController::MainValidatorController(IErgebnis* ergebnis_, RuntimeData* laufzeitdaten_,
                                                 ValidationLogger* logger_, const ValidierungsModus* modus_,
                                                 const IMetaDataValidierung* meta_, ValidationCommand* command_)
    : RuntimeController(ergebnis_, laufzeitdaten_, logger_, modus_, meta_), command(command_) {}

MainValidatorController::~MainValidatorController() = default;

void MainValidatorController::regelNichtAusgewertet(const std::string& grund) {
    logger->regelNichtAusgewertet(*aktuellerKey, grund);
}

void MainValidatorController::beginRule(const std::string& key, const std::int32_t* kind, std::uint8_t keepUsb) {
    regelKey = key;
    beginRuleBleibend(regelKey, kind, keepUsb);
}

void MainValidatorController::beginRuleBleibend(const std::string& key, const std::int32_t* kind,
                                                std::uint8_t keepUsb) {
    aktuellerKey = &key;
    if (Unbeantwortet* konto = laufzeitdaten->getUnbeantwortet()) {
        konto->regel = &key;
    }
    usbBehalten = keepUsb;
    regelart = static_cast<std::uint32_t>(*kind);
}

void MainValidatorController::reportFinding(const std::string& anker, const IterationState& zustand,
                                            const std::string& regelId, const std::string& meldung) {
    const std::string text = completeMessage(zustand, meldung);
    const RtInternalIdentifier intern = RtInternalIdentifier::amZustand(anker, zustand);
    RtExternalIdentifier extern_ = laufzeitdaten->zuExtern(intern);
    if (usbBehalten == 0) {
        extern_.setUsb(zustand.getIndex(0));
    }
    insertResult(regelId, text, extern_);
}

void MainValidatorController::reportEvaluationError(const std::string& anker, const IterationState& zustand,
                                                    const std::string& regelId, const std::exception& fehler) {
    reportFinding(anker, zustand, regelId,
                  std::string("Es trat ein Fehler beim Auswerten der Datenprüfung auf: ") + fehler.what());
}

void MainValidatorController::insertResult(const std::string& regelId, const std::string& text,
                                           const RtExternalIdentifier& instanz) {
    switch (regelart) {
        case 0:
            if (logger->isTraceEnabled()) {
                logger->trace("Fuege Fehler ein");
            }
            ergebnis->addFehler(*aktuellerKey, regelId, instanz, text);
            break;
        case 1:
            if (logger->isTraceEnabled()) {
                logger->trace("Fuege Hinweis ein");
            }
            ergebnis->addHinweis(*aktuellerKey, regelId, instanz, text);
            break;
        default:
            if (logger->isTraceEnabled()) {
                logger->trace("Fuege Info ein");
            }
            ergebnis->addInfo(*aktuellerKey, regelId, instanz, text);
            break;
    }
    logger->regelFeuert(*aktuellerKey, instanz, laufzeitdaten->getDaten());
}

std::string MainValidatorController::completeMessage(const IterationState& zustand, const std::string& meldung) {
    if (meldung.find('$') == std::string::npos) {
        return meldung;
    }
    std::vector<std::string> teile;
    split(meldung, '$', teile);
    std::string text;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        text += i % 2 == 1 ? resolvePlaceholder(teile[i], zustand) : teile[i];
    }
    return text;
}

std::string MainValidatorController::resolvePlaceholder(const std::string& platzhalter, const IterationState& zustand) {
    if (platzhalter.empty()) {
        return "$";
    }
    const std::string text = trim(platzhalter, " ");
    const IndexVektor& indizes = zustand.getIndizes();
    if (text == "#LfdNr.AnlageNBez") {
        const int person = indizes.size() > 1 ? indizes[1] : 0;
        return person == 1 ? PersonLabels[0] : person == 2 ? PersonLabels[1] : K::LEER;
    }
    if (text == "#Usb") {
        std::string aus;
        laufzeitdaten->getIndexAbbildung().writeTrace(aus, zustand.getIndex(0));
        return aus;
    }
    if (PatternCache::get(LfdNrPattern).matches(text)) {
        const bool minus = text.find('-') != std::string::npos;
        const std::size_t zeichen = text.find_first_of("+-");
        const long n = std::strtol(text.c_str() + zeichen + 1, nullptr, 10);
        if (indizes.empty()) {
            throw std::out_of_range("invalid vector subscript");
        }
        const long long v = static_cast<long long>(indizes[indizes.size() - 1]) + (minus ? -n : n);
        return v < 0 ? "0" : std::to_string(v);
    }
    if (text[0] == '#') {
        const std::string r = text.substr(1);
        if (const std::optional<std::int32_t> k = alsGanzzahl(r)) {
            return std::to_string(zustand.getIndex(static_cast<std::size_t>(static_cast<std::int64_t>(*k) + 1)));
        }
        const RtInternalIdentifier id =
            laufzeitdaten->aufloesen(RtInternalIdentifier::fromFeldReferenz(FeldReferenz::parse(r), zustand));
        const int letzter = id.letzterIndex();
        return letzter == kSchluesselUnbekannt ? "?" : std::to_string(letzter);
    }

    const bool istIndex = startsWith(text, K::INDEX_PRAEFIX);
    const bool mitWert = endsWith(text, K::WERT_SUFFIX);
    std::string referenz;
    if (istIndex) {
        const std::size_t anfang = K::INDEX_PRAEFIX.size();
        const std::size_t ende = text.find(')', anfang);
        referenz = text.substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang);
    } else if (mitWert) {
        referenz = text.substr(0, text.size() - K::WERT_SUFFIX.size());
    } else {
        referenz = text;
    }

    if (istIndex) {
        const std::string wert = indexWert(referenz, zustand);
        if (wert.empty()) {
            return wert;
        }
        if (mitWert) {
            try {
                return meta->getMetaFeld(referenz)->konvertiereWert(wert, &modus->darstellungsEinstellungen, true,
                                                                    modus->defdatenSteuernummer);
            } catch (const FormalUngueltigException&) {
                return K::LEER;
            }
        }
        const std::size_t trenner = text.find(K::TABELLEN_TRENNER);
        if (trenner == std::string::npos) {
            return wert;
        }
        return MetaHelper::kategorieWert(*meta, meta->getUniqueName(referenz), wert,
                                         text.substr(trenner + K::TABELLEN_TRENNER.size()));
    }

    const RtInternalIdentifier id =
        laufzeitdaten->aufloesen(RtInternalIdentifier::fromFeldReferenz(FeldReferenz::parse(referenz), zustand));
    if (mitWert) {
        const std::string wert = laufzeitdaten->getEingabewert(id);
        if (!wert.empty()) {
            return wert;
        }
        const IFormatDefinition* format = meta->getFormatDefinition(id.getFeldname());
        return format != nullptr ? format->getText(meta, modus->darstellungsEinstellungen) : K::LEER;
    }
    if (text.find(K::TABELLEN_TRENNER) != std::string::npos) {
        return laufzeitdaten->getWert(id);
    }
    RtExternalIdentifier extern_ = laufzeitdaten->zuExtern(id);
    if (usbBehalten == 0) {
        extern_.setUsb(id.getUsb());
    }
    return "$" + laufzeitdaten->getDaten()->toKennungstext(extern_) + "$";
}

std::string MainValidatorController::indexWert(const std::string& referenz, const IterationState& zustand) const {
    if (!zustand.getName().empty()) {
        return zustand.getName();
    }
    const std::string& name = meta->getUniqueName(referenz);
    const std::size_t m = meta->getFeldMaxIndices(name).size();
    const IndexVektor& z = zustand.getIndizes();
    IndexVektor indizes;
    for (std::size_t i = 1; i <= m; ++i) {
        indizes.push_back(i < z.size() ? z[i] : 0);
    }
    if (!indizes.empty()) {
        indizes[indizes.size() - 1] = 1;
    }
    return laufzeitdaten->getWert(RtInternalIdentifier(name, std::move(indizes), kKeinUsb));
}

void MainValidatorController::reportFormalError(const std::string& feldname, const IterationState& zustand,
                                                const std::string& errorKey, std::uint32_t fehlernummer) {
    const RtInternalIdentifier intern = RtInternalIdentifier::amZustand(feldname, zustand);
    const RtExternalIdentifier extern_ = laufzeitdaten->zuExtern(intern);
    std::string text = DefaultFehlerLookup::instanz().lookupTextById(static_cast<std::int32_t>(fehlernummer));
    if (text.find(K::FELDWERT_PLATZHALTER) != std::string::npos) {
        text = replaceAll(text, K::FELDWERT_PLATZHALTER, laufzeitdaten->getEingabewert(intern));
    }
    command->reportFormalError(ergebnis, extern_, errorKey, text);
    laufzeitdaten->markiereFehler(intern);
}

ValidationResult MainValidatorController::checkApplicationCondition(const std::string& name,
                                                                    const RtInternalIdentifier& identifier) {
    const RtExternalIdentifier extern_ = laufzeitdaten->zuExtern(identifier);
    IApplikationsBed* bedingung = laufzeitdaten->getApplikationsbedingung(name);
    if (bedingung == nullptr) {
        throwValidatorException("Applikationsbedingung '" + name + "' für Regel '" + *aktuellerKey + "' fehlt");
    }
    static const std::set<IIdentifier*> keineFelder;
    const std::set<IIdentifier*>& gegeben =
        ebenenMaske.empty() ? keineFelder : laufzeitdaten->getTeilvalidierungsFelder();
    const std::set<RtExternalIdentifier> fehlerExtern = laufzeitdaten->getFehlerExtern();
    std::set<const IIdentifier*> fehler;
    for (const RtExternalIdentifier& e : fehlerExtern) {
        fehler.insert(&e);
    }
    std::string text;
    try {
        return bedingung->pruefe(laufzeitdaten->getDaten(), extern_, gegeben, fehler, logger->getLogger())
                   ? ValidationResult::True
                   : ValidationResult::False;
    } catch (const std::bad_alloc&) {
        throw;  // no fault of the condition
    } catch (const std::exception& e) {
        text = "Applikationsbedingung '" + name + "' in Regel '" + *aktuellerKey + "' wirft Exception: '" + e.what() +
               "'.";
    } catch (...) {
        text = "Applikationsbedingung '" + name + "' in Regel '" + *aktuellerKey + "' wirft unbekannte Exception";
    }
    if (logger->isErrorEnabled()) {
        logger->error(text);
    }
    throwValidatorException(text);
}

void MainValidatorController::throwValidatorException(const std::string& meldung) const {
    throw ValidatorException(meta->getAnwendung(), meta->getAppVersion(), meta->getDatenart(), meldung);
}

void MainValidatorController::preparePartialRun() {
    maxIndexTiefe(ebenenMaske);
    static const std::vector<std::int32_t> keine;
    for (const RtInternalIdentifier& x : laufzeitdaten->getRelevanteInstanzen()) {
        const std::string& name = x.getFeldname();
        const bool eindeutig = meta->isEindeutigesFeld(name);
        const std::vector<std::int32_t>& maxIndices = meta->isFeld(name)
                                                          ? meta->getFeldMaxIndices(meta->getUniqueName(name))
                                                      : meta->isContainer(name) ? meta->getContainerMaxIndices(name)
                                                                                : keine;
        const IndexVektor& indizes = x.getIndizes();
        const std::size_t n = indizes.size() - (eindeutig && !indizes.empty() ? 1 : 0);
        for (std::size_t k = 0; k < n && k + 1 < ebenenMaske.size(); ++k) {
            if (ebenenMaske[k + 1] && k < maxIndices.size() && maxIndices[k] >= 2 && indizes[k] != 0) {
                ebenenMaske[k + 1] = false;
            }
        }
        if (eindeutig && meta->getMaxZeile(name) >= 2 && !indizes.empty() && indizes[indizes.size() - 1] != 0) {
            ebenenMaske.back() = false;
        }
        if (x.getUsb() != 0 && meta->getMaxUsb(name) != kKeinUsb) {
            ebenenMaske[0] = false;
        }
    }
    laufzeitdaten->setzeTeilvalidierung(true);
}

}  // namespace kalvorrules_48_0
