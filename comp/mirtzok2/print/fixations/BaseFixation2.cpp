#include "comp/mirtzok2/print/fixations/BaseFixation2.h"

#include <optional>
#include <string>
#include <vector>

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/data/ZOKDaten.h"
#include "comp/mirtzok2/print/PrintConstants.h"
#include "comp/mirtzok2/print/PrintVariablen.h"
#include "mirtapi/print2/PrintEngine.h"
#include "util/MirtDate.h"
#include "util/NumberText.h"
#include "util/StringConversion.h"
#include "util/StringUtils.h"

namespace mirt::print2::businesslogic {

namespace iface = plugin2::iface;

namespace {

constexpr int kGlobal = FormatState::kScopeGlobal;
const char* const kKeineSteuerfalldaten =
    "Keine Steuerfalldaten vorhanden. Besteht eine MIRTData Anbindung? Klasse nicht funktionsfaehig!";
const char* const kSteuerfallNichtGesetzt = "Steuerfall ist nicht gesetzt!";

void log(int level, const std::string& text) { zok2::getLogger()->log(level, text); }

void setText(SimplyTypedMap* map, std::string_view name, const std::string& value) {
    map->setStringVariable(std::string(name), value);
}

iface::ISteuerfall* steuerfallVon(const iface::IPrintDaten* printDaten) {
    iface::IVerarbeitungsInformation* processing = printDaten ? printDaten->getProcessingObject() : nullptr;
    return processing ? processing->getSteuerfall() : nullptr;
}

iface::ISteuerfall& requireSteuerfall(iface::IVerarbeitungsInformation* processing) {
    iface::ISteuerfall* steuerfall = processing ? processing->getSteuerfall() : nullptr;
    if (steuerfall == nullptr) {
        log(4, "Kein Steuerfall übergeben!");
        throw PrintException("Kein Steuerfall übergeben! - Abbruch.", __FILE__, __LINE__);
    }
    return *steuerfall;
}

// The value of a field that the service finds; none for an empty name.
std::optional<std::string> feldwert(DataSetServiceMIRTDataImpl* service, const std::string& name) {
    BaseIntrusivePtr<DataField> field;
    if (name.empty() || service == nullptr || !service->getDataField(name, field) || !field) return std::nullopt;
    return field->getWert();
}

std::string absenderVariable(int block, const char* suffix) {
    return "export.absender." + util::toString(block) + suffix;
}

}  // namespace

iface::ISteuerfall& requireSteuerfall(const iface::IPrintDaten* printDaten) {
    return requireSteuerfall(printDaten ? printDaten->getProcessingObject() : nullptr);
}

void requireMaps(const SimplyTypedMap* parameters, const SimplyTypedMap* exports, const char* fixation) {
    if (parameters == nullptr || exports == nullptr)
        throw PrintException(std::string(fixation) + " ohne Variablenspeicher aufgerufen - Fixierung wird abgebrochen",
                             __FILE__, __LINE__);
}

BaseFixation2::BaseFixation2()
    : monthNames{{1, "Januar"}, {2, "Februar"}, {3, "März"},      {4, "April"},    {5, "Mai"},       {6, "Juni"},
                 {7, "Juli"},   {8, "August"},  {9, "September"}, {10, "Oktober"}, {11, "November"}, {12, "Dezember"}} {
}

BaseFixation2::~BaseFixation2() = default;

void BaseFixation2::evaluate(FormatState* state, std::list<std::string>, SimplyTypedMap* parameters,
                             SimplyTypedMap* exports) {
    requireMaps(parameters, exports, "BaseFixation");
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    if (!getDataSetService(state, service) || !service)
        throw PrintException("DataSetService nicht vorhanden - BaseFixation wird abgebrochen", __FILE__, __LINE__);
    iface::IPrintDaten* printDaten = service->getPrintDaten();
    if (printDaten == nullptr)
        throw PrintException(
            "Keine Steuerfalldaten vorhanden. Besteht eine MIRTData Anbindung? Klasse nicht "
            "funktionsfaehig - BaseFixation wird abgebrochen",
            __FILE__, __LINE__);
    BaseIntrusivePtr<FormatStateVariables> globals;
    if (!getVariables(state, kGlobal, globals) || !globals)
        throw PrintException("Keine globalen Variablen gefunden - BaseFixation wird abgebrochen", __FILE__, __LINE__);

    exportSignatureState(globals.get(), printDaten);
    exportTestCaseFlag(service, exports);
    exportOperatingMode(state, globals.get());
    exportVersionInfo(printDaten, globals.get(), parameters, exports);
    exportHashcode(requireSteuerfall(printDaten).getHashcode(), exports);
    exportTransmissionTime(printDaten, exports);
    exportFieldVariables(state, parameters, exports, "feldvariablen.feldids", false);
    exportFieldVariables(state, parameters, exports, "feldvariablen.feldids.optional", true);
    exportDebugVariables(state, exports, std::string(kMirtPrintDebugVariable));
    // An undefined print mode is handed on as 0, the unknown mode.
    int druckmodus = 0;
    globals->getIntVariable(getMIRTPRINT2_CONTEXT_PRINT_MODE(), druckmodus);
    exportPrintMode(druckmodus, exports);
    const iface::IVerarbeitungsInformation* processing = printDaten->getProcessingObject();
    setText(exports, kExportIstErsteSeiteDruck, processing != nullptr && processing->isErsteSeiteDruck() ? "1" : "0");
    setText(exports, "export.meta.copyright", "");
}

void BaseFixation2::reset() {}

// ---- Sender block ----

bool BaseFixation2::senderSources(FormatState* state, SimplyTypedMap* parameters,
                                  BaseIntrusivePtr<DataSetServiceMIRTDataImpl>& service, std::string& telephonePrefix,
                                  std::string& emailPrefix) {
    if (!getDataSetService(state, service) || !service) {
        log(4, "Absender kann nicht exportiert werden, da kein Zugriff auf Datenfeldservice!");
        return false;
    }
    telephonePrefix = textVariable(parameters, "absender.prefix.telefonnr");
    emailPrefix = textVariable(parameters, "absender.prefix.email");
    return true;
}

bool BaseFixation2::exportSender(FormatState* state, SimplyTypedMap* parameters, SimplyTypedMap* exports, int block,
                                 const std::string& heading, const std::string& namePart1, const std::string& namePart2,
                                 const std::string& namePart3, const std::string& street,
                                 const std::string& houseNumber, const std::string& houseNumberAddition,
                                 const std::string& postalCodeA, const std::string& town,
                                 const std::string& trailingPartB, const std::string& postalCodeB,
                                 const std::string& postBoxNumber, const std::string& postBoxPostalCode,
                                 const std::string& secondTown, const std::string& postalCodeC,
                                 const std::string& telephone, const std::string& email) {
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    std::string telefonPrefix;
    std::string emailPrefix;
    if (!senderSources(state, parameters, service, telefonPrefix, emailPrefix)) return false;
    auto wert = [&](const std::string& name) { return feldwert(service.get(), name); };

    if (!wert(namePart1) && !wert(namePart3)) return false;
    std::string name;
    if (auto w = wert(namePart1)) name = *w + " ";
    if (auto w = wert(namePart2)) name += *w;
    if (auto w = wert(namePart3)) {
        name += " " + *w;
        name = util::trim(name, util::kTrimSet);
    }
    exports->setStringVariable(absenderVariable(block, ".name"), name);
    exports->setStringVariable(absenderVariable(block, ".ueberschrift"), heading);

    std::string strasse;
    if (auto w = wert(street)) strasse = *w;
    if (auto w = wert(houseNumber)) strasse += " " + util::normalizeDecimalText(*w);
    if (auto w = wert(houseNumberAddition)) strasse += " " + *w;

    std::string plzOrt;
    if (auto plz = wert(postalCodeA)) {
        plzOrt = *plz;
        if (auto w = wert(town)) plzOrt += " " + *w;
    } else if (auto plzB = wert(postalCodeB)) {
        plzOrt = *plzB;
        if (auto w = wert(town)) plzOrt += " " + *w;
        if (auto w = wert(trailingPartB)) plzOrt += " " + *w;
    } else if (auto plzC = wert(postalCodeC)) {
        plzOrt = *plzC;
        if (auto w = wert(secondTown))
            plzOrt += " " + *w;
        else if (auto w2 = wert(town))
            plzOrt += " " + *w2;
    } else if (auto postfach = wert(postBoxNumber)) {
        strasse = "Postfach " + *postfach;
        if (auto w = wert(postBoxPostalCode)) plzOrt = *w;
        if (auto w = wert(secondTown))
            plzOrt += " " + *w;
        else if (auto w2 = wert(town))
            plzOrt += " " + *w2;
    }
    if (!strasse.empty()) exports->setStringVariable(absenderVariable(block, ".strasseMitHausNr"), strasse);
    exports->setStringVariable(absenderVariable(block, ".plzort"), plzOrt);

    exportDataField(state, telephone, exports, absenderVariable(block, ".telefonnr"), true, telefonPrefix);
    if (!email.empty()) exportDataField(state, email, exports, absenderVariable(block, ".email"), true, emailPrefix);
    return true;
}

bool BaseFixation2::exportSenderByPrefix(FormatState* state, SimplyTypedMap* parameters, SimplyTypedMap* exports,
                                         int block, std::string heading, int nameMode, std::string prefix,
                                         NameIds names, AddressIds domestic, AddressIds second, AddressIds postBox) {
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    std::string telefonPrefix;
    std::string emailPrefix;
    if (!senderSources(state, parameters, service, telefonPrefix, emailPrefix)) return false;
    // An empty entry names no field.
    auto wert = [&](const std::string& entry) {
        return entry.empty() ? std::nullopt : feldwert(service.get(), prefix + entry);
    };

    exports->setStringVariable(absenderVariable(block, ".ueberschrift"), heading);
    std::string name;
    switch (nameMode) {
        case 0:
            if (auto w = wert(names[0])) name = *w + " ";
            if (auto w = wert(names[3])) name += *w;
            if (auto w = wert(names[4])) name += " " + *w;
            break;
        case 1:
        case 3:
            if (auto w = wert(names[4])) name = *w;
            break;
        case 2:
            if (auto w = wert(names[1])) name = *w;
            break;
        default:
            return false;
    }
    if (name.empty()) return false;
    exports->setStringVariable(absenderVariable(block, ".name"), util::trim(name, util::kTrimSet));

    auto strasseAus = [&](const AddressIds& ids) {
        std::string s;
        if (auto w = wert(ids[0])) s = *w;
        if (auto w = wert(ids[1])) s += " " + *w;
        if (auto w = wert(ids[2])) s += " " + *w;
        return s;
    };
    std::string strasse;
    std::string plzOrt;
    if (auto plz = wert(domestic[4])) {
        strasse = strasseAus(domestic);
        plzOrt = *plz;
        if (auto w = wert(domestic[5])) plzOrt += " " + *w;
    } else if (auto plz2 = wert(second[4])) {
        strasse = strasseAus(second);
        if (auto w = wert(second[6])) plzOrt = *w;
        plzOrt += " " + *plz2;
        if (auto w = wert(second[5])) plzOrt += " " + *w;
    } else if (auto postfach = wert(postBox[7])) {
        strasse = "Postfach " + *postfach;
        if (auto w = wert(postBox[4])) plzOrt = *w;
        if (auto w = wert(postBox[5])) plzOrt += " " + *w;
    }
    if (!strasse.empty())
        exports->setStringVariable(absenderVariable(block, ".strasseMitHausNr"), util::trim(strasse, util::kTrimSet));
    exports->setStringVariable(absenderVariable(block, ".plzort"), util::trim(plzOrt, util::kTrimSet));

    exportDataField(state, prefix + names[7], exports, absenderVariable(block, ".telefonnr"), true, telefonPrefix);
    if (!names[8].empty())
        exportDataField(state, prefix + names[8], exports, absenderVariable(block, ".email"), true, emailPrefix);
    return true;
}

void BaseFixation2::exportSenderSimple(FormatState* state, SimplyTypedMap* parameters, SimplyTypedMap* exports,
                                       int block, const std::string& heading, const std::string& name,
                                       const std::string& street, const std::string& postalCode,
                                       const std::string& town, const std::string& telephone,
                                       const std::string& email) {
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    std::string telefonPrefix;
    std::string emailPrefix;
    if (!senderSources(state, parameters, service, telefonPrefix, emailPrefix)) return;
    auto wert = [&](const std::string& feld) { return feldwert(service.get(), feld).value_or(std::string()); };

    const std::string plz = wert(postalCode);
    const std::string ort = wert(town);
    const std::string plzOrt = plz.empty() ? ort : plz + " " + ort;
    exports->setStringVariable(absenderVariable(block, ".ueberschrift"), heading);
    exports->setStringVariable(absenderVariable(block, ".name"), wert(name));
    exports->setStringVariable(absenderVariable(block, ".strasseMitHausNr"), wert(street));
    exports->setStringVariable(absenderVariable(block, ".plzort"), plzOrt);
    const std::string telefon = wert(telephone);
    if (!telefon.empty()) exports->setStringVariable(absenderVariable(block, ".telefonnr"), telefonPrefix + telefon);
    const std::string mail = wert(email);
    if (!mail.empty()) exports->setStringVariable(absenderVariable(block, ".email"), emailPrefix + mail);
}

// ---- States ----

void BaseFixation2::exportPrintMode(int mode, SimplyTypedMap* exports) {
    const char* modus = "UNGUELTIG";
    const char* hinweis = "Ungueltiger Druckmodus";
    switch (mode) {
        case 0:
            modus = "UNKNOWN";
            hinweis = "Unbekannter Druckmodus";
            log(4, hinweis);
            break;
        case 1:
            modus = "PREVIEW";
            hinweis = "*** Vorschau ***";
            break;
        case 2:
            modus = "LIVE";
            hinweis = " ";
            break;
        case 3:
            modus = "DEBUG";
            hinweis = "*** Debugversion ***";
            break;
        default:
            log(4, hinweis);
            break;
    }
    setText(exports, "export.druckmodus", modus);
    setText(exports, kExportDruckmodusHinweis, hinweis);
}

void BaseFixation2::exportOperatingMode(FormatState* state, FormatStateVariables* globals) {
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    if (!getDataSetService(state, service) || !service)
        throw PrintException("DataSetService nicht vorhanden - exportOperatingMode wird abgebrochen", __FILE__,
                             __LINE__);
    if (globals == nullptr) return;
    const std::string variable(kExportMirtprintBetriebsmodus);
    if (globals->hasVariable(variable)) return;

    std::string text;
    if (!globals->getStringVariable(std::string(kMirtBetriebsmodus), text)) {
        log(3, "Betriebsmodus per Variable " + std::string(kMirtBetriebsmodus) +
                   " NICHT angegeben - Annahme: Client - Betrieb");
        globals->setStringVariable(variable, std::string(kBetriebsmodusClient));
        onClientMode(globals);
        return;
    }
    const int nummer = util::toIntOrDefault(text, 0);
    std::string wert;
    if (nummer == 1) {
        wert = kBetriebsmodusServer;
        globals->setStringVariable(variable, wert);
        onServerMode(globals);
    } else if (nummer == 2) {
        wert = kBetriebsmodusClient;
        globals->setStringVariable(variable, wert);
        onClientMode(globals);
    } else {
        wert = kBetriebsmodusUnbekannt;
        globals->setStringVariable(variable, wert);
        log(4, "Unbekannter Betriebsmodus von mirtprint: " + util::toString(nummer));
    }
    log(1, "MIRTPrint Betriebsmodus: " + wert);
}

void BaseFixation2::onClientMode(FormatStateVariables*) {}

void BaseFixation2::onServerMode(FormatStateVariables*) {}

void BaseFixation2::exportTestCaseFlag(BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service, SimplyTypedMap* exports) {
    iface::ISteuerfall& steuerfall = requireSteuerfall(service ? service->getPrintDaten() : nullptr);
    const std::string merker = steuerfall.getTestmerker();
    setText(exports, kDatensatzTestmerker, merker);
    log(1, "Testmerker: " + merker);
    log(1, "Hersteller: " + steuerfall.getHersteller());
    if (merker.empty() || merker == "0" || merker == "000000000") {
        log(1, "Steuerfall ist kein Testfall");
        setText(exports, kExportSteuerfallIstTestfall, std::string(kNein));
    } else {
        log(1, "Steuerfall ist ein Testfall");
        setText(exports, kExportSteuerfallIstTestfall, std::string(kJa));
    }
}

bool BaseFixation2::isSigned(iface::IPrintDaten* printDaten) {
    iface::ISteuerfall& steuerfall = requireSteuerfall(printDaten);
    log(1, "Steuerfall Versandart: " + steuerfall.getVersandart());
    return steuerfall.isSigniert();
}

void BaseFixation2::exportSignatureState(FormatStateVariables* globals, iface::IPrintDaten* printDaten) {
    // The base's own test, whatever a derived fixation makes of isSigned.
    BaseFixation2 basis;
    const bool signiert = basis.isSigned(printDaten);
    if (globals == nullptr) return;
    const std::string variable(kExportSteuerfallIstSigniert);
    if (!globals->hasVariable(variable)) {
        log(1, "Steuerfall Versandart: " + requireSteuerfall(printDaten).getVersandart());
        if (signiert) {
            globals->setStringVariable(variable, std::string(kJa));
            log(1, "Ausdruck gilt als signiert");
        } else {
            globals->setStringVariable(variable, std::string(kNein));
            log(1, "Ausdruck gilt als nicht signiert");
        }
    } else {
        log(1, "Ausdruck gilt bereits als signiert: " + textVariable(globals, variable));
    }
}

// ---- Texts ----

void BaseFixation2::exportVersionInfo(iface::IPrintDaten* printDaten, FormatStateVariables* globals, SimplyTypedMap*,
                                      SimplyTypedMap* exports) {
    const iface::IVerarbeitungsInformation* processing = printDaten ? printDaten->getProcessingObject() : nullptr;
    if (processing != nullptr) {
        const std::string fusstext = processing->getFusstext();
        if (!fusstext.empty()) setText(exports, kExportMetaFusstext, fusstext);
    }
    const std::string printVersion = textVariable(globals, "mirt.print.mirtPrintVersion");
    const std::string pluginName = textVariable(globals, "mirt.print.PluginName");
    const std::string pluginVersion = textVariable(globals, "mirt.print.PluginVersion");
    std::string pluginVersionText;
    std::string pluginNameText;
    std::string printVersionText;
    formatVersion(pluginVersionText, pluginVersion);
    formatPluginName(pluginNameText, pluginName);
    formatVersion(printVersionText, printVersion);
    setText(exports, kExportMetaProgrammversion,
            "gedruckt mit MIRT-Print " + printVersionText + "/" + pluginNameText + " " + pluginVersionText);
}

void BaseFixation2::formatVersion(std::string& out, const std::string& version) {
    out = util::replaceAll(util::replaceAll(util::beforeLast(version, ","), ",", "."), " ", "");
}

void BaseFixation2::formatPluginName(std::string& out, const std::string& name) {
    static const std::string kCheck = "check";
    out = util::startsWith(name, kCheck) ? name.substr(kCheck.size()) : name;
}

void BaseFixation2::exportHashcode(const std::string& hashcode, SimplyTypedMap* exports) {
    if (!hashcode.empty()) setText(exports, kExportHashcode, hashcode);
}

void BaseFixation2::exportTransmissionTime(iface::IPrintDaten* printDaten, SimplyTypedMap* exports) {
    const iface::ISteuerfall* steuerfall = steuerfallVon(printDaten);
    if (steuerfall == nullptr) {
        log(4, kSteuerfallNichtGesetzt);
        return;
    }
    const std::string zeitpunkt = steuerfall->getUebermittlungszeitpunkt();
    if (zeitpunkt.empty()) {
        log(1, "Uebermittlungszeitpunkt nicht gesetzt!");
        return;
    }
    util::MirtDate datum;
    datum.parse(zeitpunkt);
    const std::string tag = datum.format("%d.%m.%Y");
    if (!tag.empty()) setText(exports, kExportMetaDatenuebermittlungDatum, tag);
    const std::string zeit = datum.format("%H:%M:%S");
    if (!zeit.empty()) setText(exports, kExportMetaDatenuebermittlungZeit, zeit);
}

void BaseFixation2::exportTaxOfficeName(iface::IPrintDaten* printDaten, SimplyTypedMap* exports) {
    if (printDaten == nullptr) {
        log(4, kSteuerfallNichtGesetzt);
        return;
    }
    const auto* block = dynamic_cast<const zok2::ZOKDaten*>(printDaten->getNutzdatenblock());
    if (block == nullptr) {
        log(4, "Steuerfalldaten liegen nicht im erwarteten Format vor");
        return;
    }
    const std::string& empfaenger = block->getEmpfaenger();
    if (block->getEmpfaengerId() == "F") {
        const iface::IVerarbeitungsOptionen* options = printDaten->getProcessingOptions();
        std::string name1, name2, strasse, plzOrt, telefon;
        if (options != nullptr &&
            options->ermittleFinanzamtname(empfaenger, name1, name2, strasse, plzOrt, telefon) == 0) {
            setText(exports, "export.meta.finanzamtname", name2.empty() ? name1 : name1 + " " + name2);
            return;
        }
    }
    log(4, "Kann Namen fuer Finanzamt mit Nr=" + empfaenger + " nicht ermitteln - vermerke Nummer");
    setText(exports, "export.meta.finanzamtname", empfaenger);
}

void BaseFixation2::exportTaxNumber(iface::IVerarbeitungsOptionen* options, const std::string& taxNumber,
                                    SimplyTypedMap* parameters, SimplyTypedMap* exports, const std::string& key) {
    std::string druckform;
    if (options != nullptr && options->konvertiereSteuernummer(taxNumber, druckform) == 0) {
        exports->setStringVariable(key, textVariable(parameters, kPrefixSteuernummer) + druckform);
        return;
    }
    log(4, "Kann Steuernummer nicht in das laenderspezifische Format konvertieren");
}

void BaseFixation2::exportPeriod(SimplyTypedMap* exports, const std::string& key, const std::string& year,
                                 const std::string& code) {
    static const std::string kKalenderjahr = "Kalenderjahr";
    std::string zeitraum;
    if (code.empty()) {
        zeitraum = kKalenderjahr;
    } else {
        const int nummer = util::toInt(code);
        auto monat = monthNames.find(nummer);
        if (monat != monthNames.end())
            zeitraum = monat->second;
        else if (nummer == 19)
            zeitraum = kKalenderjahr;
        else if (nummer >= 41 && nummer <= 44)
            zeitraum = util::toString(nummer - 40) + ". Kalendervierteljahr";
        else
            log(4, "Quartal/Monat im Veranlagungszeitraum nicht aufloesbar: " + code + " - wird ignoriert");
    }
    exports->setStringVariable(key, zeitraum + " " + year);
}

// ---- Names, field variables, block texts ----

void BaseFixation2::exportTaxpayerNames(BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service,
                                        SimplyTypedMap* parameters, SimplyTypedMap* exports) {
    const std::string nachname1 = textVariable(parameters, kFeldidStpfl1Nachname);
    const std::string vorname1 = textVariable(parameters, kFeldidStpfl1Vorname);
    const std::string nachname2 = textVariable(parameters, kFeldidStpfl2Nachname);
    const std::string vorname2 = textVariable(parameters, kFeldidStpfl2Vorname);
    if (nachname1.empty() && vorname1.empty()) return;
    auto wert = [&](const std::string& name) { return feldwert(service.get(), name); };

    std::string namen;
    if (auto w = wert(nachname1)) namen = *w;
    if (auto w = wert(vorname1)) namen += " " + *w;
    namen = util::trim(namen, util::kTrimSet);
    if (namen.empty()) {
        if (textVariable(parameters, kStpflNameOptional) == kJa)
            setText(exports, "export.steuernamen", "");
        else
            log(4, "Name(n) fuer Steuerpflichtige(r) nicht exportierbar! Entweder >" + nachname1 + "< oder >" +
                       vorname1 + "< muss im Nutzdatensatz vorhanden sein.");
        return;
    }
    bool und = false;
    if (auto w = wert(nachname2)) {
        namen += " und";
        und = true;
        namen += " " + *w;
    }
    if (auto w = wert(vorname2)) {
        if (!und) namen += " und";
        namen += " " + *w;
    }
    setText(exports, "export.steuernamen", util::trim(namen, util::kTrimSet));
}

void BaseFixation2::exportFieldVariables(FormatState* state, SimplyTypedMap* parameters, SimplyTypedMap* exports,
                                         const std::string& listKey, bool optional) {
    std::string liste;
    if (parameters == nullptr || !parameters->getStringVariable(listKey, liste)) return;
    const std::string prefix = textVariable(parameters, "prefix.feldvariablen");
    std::vector<std::string> felder;
    PrintUtil_splitStringX(liste, ",", felder);
    for (const std::string& feld : felder) exportDataField(state, feld, exports, prefix + feld, optional, "");
}

void BaseFixation2::exportDebugVariables(FormatState* state, SimplyTypedMap* exports, const std::string& baseName) {
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    if (!getDataSetService(state, service) || !service) return;
    if (service->getPrintDaten() == nullptr) {
        log(4, kKeineSteuerfalldaten);
        return;
    }
    BaseIntrusivePtr<FormatStateVariables> globals;
    if (!getVariables(state, kGlobal, globals) || !globals) return;
    int druckmodus = 0;
    globals->getIntVariable(getMIRTPRINT2_CONTEXT_PRINT_MODE(), druckmodus);
    if (druckmodus != 3) {
        log(1,
            "Debug-Variablen wurden nicht gesetzt, da diese Funktionalitaet nur im Druckmodus >DEBUG< moeglich "
            "ist!");
        return;
    }
    // Up to the first number without a field (the count cannot wrap).
    for (unsigned nummer = 1; nummer != 0; ++nummer) {
        BaseIntrusivePtr<DataField> field;
        if (!service->getDataField(baseName + "." + util::toString(nummer), field) || !field) break;
        const BaseIntrusivePtr<DataItemDataField> itemField = dynamic_pointer_cast<DataItemDataField>(field);
        if (!itemField) {
            log(4,
                "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator kann nur mit dem neuen "
                "Data API benutzt werden!");
            continue;
        }
        const BaseIntrusivePtr<AbstractDataItem> item = itemField->getDataItem();
        std::string variable;
        if (item && item->getProperty(baseName, variable)) {
            exports->setStringVariable(variable, field->getWert());
        } else {
            log(4, "Bei Feld mit ID >" + baseName + "< ist die Eigenschaft >" + (item ? item->toString() : "") +
                       "< nicht gesetzt.Konnte Wert nicht laden - Feld wird ignoriert");
        }
    }
}

void BaseFixation2::exportBlockTexts(bool isSigned, bool isLong, const std::string& signedLongKey,
                                     const std::string& signedShortKey, const std::string& unsignedLongKey,
                                     const std::string& unsignedShortKey, const std::string& signatureLineKey,
                                     SimplyTypedMap* parameters, SimplyTypedMap* exports) {
    static const std::string kBeschreibung = "export.block103031.beschreibung";
    if (!isSigned) {
        const std::string unterschrift = textVariable(parameters, signatureLineKey);
        exports->setStringVariable(kBeschreibung,
                                   textVariable(parameters, isLong ? unsignedLongKey : unsignedShortKey));
        exports->setStringVariable("export.block1030.unterschriftlinie", unterschrift);
        return;
    }
    const std::string text = textVariable(parameters, isLong ? signedLongKey : signedShortKey);
    if (!dokumentTypIstFZDoderKEeU(exports)) {
        exports->setStringVariable(kBeschreibung, text);
        return;
    }
    // Sentences end with the "." of each ". "; the rest is the last one.
    unsigned nummer = 1;
    std::size_t anfang = 0;
    for (std::size_t punkt; (punkt = text.find(". ", anfang)) != std::string::npos; anfang = punkt + 2)
        exports->setStringVariable(kBeschreibung + "." + util::toString(nummer++),
                                   text.substr(anfang, punkt - anfang + 1));
    exports->setStringVariable(kBeschreibung + "." + util::toString(nummer), text.substr(anfang));
    exports->setStringVariable(kBeschreibung, "-");
}

// ---- Output file name and sub-case ----

void BaseFixation2::exportOutputFilename(iface::IVerarbeitungsInformation* processing, const std::string& prefix,
                                         const std::string& suffix, SimplyTypedMap* exports) {
    std::string name = prefix + requireSteuerfall(processing).getDateiname() + suffix;
    if (processing->isVorschau()) name += "_Preview";
    setText(exports, "mirtprint.output.filename", name + ".pdf");
}

void BaseFixation2::exportSubcaseType(const std::string& subcaseType, SimplyTypedMap* exports) {
    setText(exports, kExportMetaUnterfallart, subcaseType);
}

}  // namespace mirt::print2::businesslogic
