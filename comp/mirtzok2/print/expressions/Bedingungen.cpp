#include "comp/mirtzok2/print/expressions/Bedingungen.h"

#include <string>

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/print/PrintVariablen.h"
#include "comp/mirtzok2/print/expressions/IllegalStateException.h"
#include "mirtapi/print2/PrintEngine.h"
#include "util/utf8str/Utf8Str.h"

namespace mirt::print2 {

namespace {

constexpr int kLivedruck = 2;
constexpr int kGlobal = FormatState::kScopeGlobal;

void log(int level, const std::string& text) { zok2::getLogger()->log(level, text); }

// The print mode; an undefined one counts as a mode other than live print.
bool istLivedruck(const FormatStateVariables& variables) {
    int modus = 0;
    return variables.getIntVariable(getMIRTPRINT2_CONTEXT_PRINT_MODE(), modus) && modus == kLivedruck;
}

// The current field as a field over a data item.
BaseIntrusivePtr<DataItemDataField> aktuellesDataItemFeld(const DataSetServiceMIRTDataImpl& service) {
    BaseIntrusivePtr<DataField> field;
    service.getCurrentDataField(field);
    BaseIntrusivePtr<DataItemDataField> itemField = dynamic_pointer_cast<DataItemDataField>(field);
    if (!itemField)
        throw IllegalStateException("DataField scheint nicht vom Typ DataItemDataField zu sein!", __FILE__, __LINE__);
    return itemField;
}

BaseIntrusivePtr<DataField> aktuellesFeld(const DataSetServiceMIRTDataImpl& service) {
    BaseIntrusivePtr<DataField> field;
    service.getCurrentDataField(field);
    return field;
}

}  // namespace

#define MIRT_PRINT_BEDINGUNG_DESTRUKTOR(name) name::~name() = default;
MIRT_PRINT_BEDINGUNG_DESTRUKTOR(Bedingung_fuerFABestimmt)
MIRT_PRINT_BEDINGUNG_DESTRUKTOR(Bedingung_nichtFuerFABestimmt)
MIRT_PRINT_BEDINGUNG_DESTRUKTOR(Bedingung_istVorschau)
MIRT_PRINT_BEDINGUNG_DESTRUKTOR(Bedingung_hatKennzahl_istSachbereichswechsel)
MIRT_PRINT_BEDINGUNG_DESTRUKTOR(Bedingung_hatKennzahl_keinSachbereichswechsel)
MIRT_PRINT_BEDINGUNG_DESTRUKTOR(Bedingung_hatMZI_1)
MIRT_PRINT_BEDINGUNG_DESTRUKTOR(Bedingung_hatMZI_1_istSachbereichswechsel)
MIRT_PRINT_BEDINGUNG_DESTRUKTOR(Bedingung_hatUSB)
MIRT_PRINT_BEDINGUNG_DESTRUKTOR(Bedingung_hatUSB_hatKennzahl)
MIRT_PRINT_BEDINGUNG_DESTRUKTOR(Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel)
MIRT_PRINT_BEDINGUNG_DESTRUKTOR(Bedingung_mitSendAuthVersendet)
MIRT_PRINT_BEDINGUNG_DESTRUKTOR(Bedingung_istFZDoderKEeU)
#undef MIRT_PRINT_BEDINGUNG_DESTRUKTOR

bool Bedingung_fuerFABestimmt::evaluate(FormatState* state) {
    BaseIntrusivePtr<FormatStateVariables> variables;
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    if (!getVariables(state, kGlobal, variables) || !getDataSetService(state, service)) return false;

    bool result = false;
    std::string betriebsmodus;
    const bool modusGesetzt = variables->getStringVariable(std::string(kExportMirtprintBetriebsmodus), betriebsmodus);
    if (modusGesetzt && betriebsmodus == kBetriebsmodusServer) return false;
    if (!modusGesetzt || betriebsmodus == kBetriebsmodusUnbekannt) {
        log(4,
            "Es liegt keine Information ueber den Betriebsmodus vor - wird ignoriert bzw. es wird davon "
            "ausgegangen, dass fuer FA bestimmt ist");
        result = true;
    }

    int druckmodus = 0;
    std::string signiert;
    const bool druckmodusGesetzt = variables->getIntVariable(getMIRTPRINT2_CONTEXT_PRINT_MODE(), druckmodus);
    const bool signiertGesetzt = variables->getStringVariable(std::string(kExportSteuerfallIstSigniert), signiert);
    if (druckmodusGesetzt && signiertGesetzt) {
        if (druckmodus == kLivedruck && signiert != kJa) result = true;
    } else {
        log(4, ">" + getMIRTPRINT2_CONTEXT_PRINT_MODE() + "< oder >" + std::string(kExportSteuerfallIstSigniert) +
                   "< ist nicht gesetzt");
    }
    return result;
}

bool Bedingung_nichtFuerFABestimmt::evaluate(FormatState* state) {
    BaseIntrusivePtr<FormatStateVariables> variables;
    if (!getVariables(state, kGlobal, variables))
        throw PrintException("Keine globalen Variablen gefunden - Bedingung nicht fuer FA bestimmt wird abgebrochen.",
                             __FILE__, __LINE__);
    return textVariable(variables.get(), kExportMirtprintBetriebsmodus) == kBetriebsmodusClient &&
           textVariable(variables.get(), kExportDokumentTyp) != kDokumentTypFZD && istLivedruck(*variables) &&
           textVariable(variables.get(), kExportSteuerfallIstSigniert) == kJa;
}

bool Bedingung_istVorschau::evaluate(FormatState* state) {
    BaseIntrusivePtr<FormatStateVariables> variables;
    if (!getVariables(state, kGlobal, variables))
        throw PrintException("Keine globalen Variablen gefunden - Bedingung ist Voraschau wird abgebrochen.", __FILE__,
                             __LINE__);
    const std::string betriebsmodus = textVariable(variables.get(), kExportMirtprintBetriebsmodus);
    return (betriebsmodus == kBetriebsmodusClient || betriebsmodus == kBetriebsmodusUnbekannt) &&
           textVariable(variables.get(), kExportDokumentTyp) != kDokumentTypFZD && !istLivedruck(*variables);
}

bool Bedingung_hatKennzahl_istSachbereichswechsel::evaluate(FormatState* state) {
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    if (!getDataSetService(state, service)) return false;
    return hatKennzahl(aktuellesFeld(*service)) && istSachbereichswechsel(state);
}

bool Bedingung_hatKennzahl_keinSachbereichswechsel::evaluate(FormatState* state) {
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    if (!getDataSetService(state, service)) return false;
    return hatKennzahl(aktuellesFeld(*service)) && !istSachbereichswechsel(state);
}

bool Bedingung_hatMZI_1::evaluate(FormatState* state) {
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    if (!getDataSetService(state, service)) return false;
    return hatMZI_1(aktuellesFeld(*service));
}

bool Bedingung_hatMZI_1_istSachbereichswechsel::evaluate(FormatState* state) {
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    if (!getDataSetService(state, service)) return false;
    return hatMZI_1(aktuellesFeld(*service)) && istSachbereichswechsel(state);
}

bool Bedingung_hatUSB::evaluate(FormatState* state) {
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    BaseIntrusivePtr<FormatStateVariables> variables;
    if (!getDataSetService(state, service) || !getVariables(state, kGlobal, variables)) return false;
    if (dokumentTypIstFZDoderKEeU(variables.get())) return false;
    return hatUSB(aktuellesDataItemFeld(*service), state);
}

bool Bedingung_hatUSB_hatKennzahl::evaluate(FormatState* state) {
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    if (!getDataSetService(state, service)) return false;
    const BaseIntrusivePtr<DataItemDataField> field = aktuellesDataItemFeld(*service);
    return hatKennzahl(field) && hatUSB(field, state);
}

bool Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel::evaluate(FormatState* state) {
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    if (!getDataSetService(state, service)) return false;
    const BaseIntrusivePtr<DataItemDataField> field = aktuellesDataItemFeld(*service);
    return hatMZI_1(field) && istSachbereichswechsel(state) && hatUSB(field, state);
}

bool Bedingung_mitSendAuthVersendet::evaluate(FormatState* state) {
    BaseIntrusivePtr<FormatStateVariables> variables;
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    if (!getVariables(state, kGlobal, variables) || !getDataSetService(state, service)) return false;
    return variables->hasVariable(std::string(kExportMetaDatenuebermittlungDatum)) &&
           textVariable(variables.get(), kExportSteuerfallIstSigniert) == kJa;
}

bool Bedingung_istFZDoderKEeU::evaluate(FormatState* state) {
    BaseIntrusivePtr<FormatStateVariables> variables;
    if (!getVariables(state, kGlobal, variables)) return false;
    const bool treffer = dokumentTypIstFZDoderKEeU(variables.get());
    std::string negiert;
    const bool negieren = getParameter("negiert", negiert) && util::utf8str::toUpper(negiert) == "JA";
    return negieren ? !treffer : treffer;
}

}  // namespace mirt::print2
