#include "comp/mirtzok2/print/expressions/Basic_Bedingung.h"

#include <string>

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/print/PrintVariablen.h"
#include "comp/mirtzok2/print/expressions/IllegalStateException.h"
#include "mirtapi/print2/PrintEngine.h"
#include "util/StringConversion.h"

namespace mirt::print2 {

namespace {

void log(int level, const std::string& text) { zok2::getLogger()->log(level, text); }

}  // namespace

IllegalStateException::~IllegalStateException() = default;

Basic_Bedingung::~Basic_Bedingung() = default;

bool Basic_Bedingung::getDataSetService(FormatState* state, BaseIntrusivePtr<DataSetServiceMIRTDataImpl>& out) {
    const std::string& name = DataSetServiceMIRTDataImpl::getDataSetServiceName();
    if (state != nullptr && state->getService(name, out) && out) return true;
    log(4, "Kann Service " + name + " zum Zugriff auf MIRTData nicht auffinden - Bedingung wird ignoriert");
    return false;
}

bool Basic_Bedingung::getVariables(FormatState* state, int scope, BaseIntrusivePtr<FormatStateVariables>& out) {
    if (state != nullptr && state->getVariables(out, scope) && out) return true;
    log(4, "Kann auf den Variablenspeciher mit Gueltigkeitsbereich " + util::toString(scope) +
               " nicht zugreifen - Bedingung wird ignoriert!");
    return false;
}

bool Basic_Bedingung::hatKennzahl(const BaseIntrusivePtr<DataField>& field) {
    if (!field) {
        log(1, "keine Daten vorhanden");
        return false;
    }
    if (!field->hasKennzahl()) return false;
    log(1, "eine kennzahl vorhanden ");
    return true;
}

bool Basic_Bedingung::hatMZI_1(const BaseIntrusivePtr<DataField>& field) {
    if (!field) {
        log(1, "keine Daten vorhanden");
        return false;
    }
    if (!field->hasMzi()) {
        log(1, "kein Mzi");
        return false;
    }
    if (field->getMzi() != 1) return false;
    log(1, "Mzi ist 1");
    return true;
}

bool Basic_Bedingung::hatUSB(const BaseIntrusivePtr<DataItemDataField>& field, FormatState* state) {
    if (!field) {
        log(1, "keine Daten vorhanden");
        return false;
    }
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    BaseIntrusivePtr<FormatStateVariables> variables;
    if (!getDataSetService(state, service) || !getVariables(state, FormatState::kScopeGlobal, variables)) return false;
    if (dokumentTypIstFZDoderKEeU(variables.get())) return false;
    const bool usb = field->hasUsb();
    log(1, usb ? "hat USB" : "hat kein USB");
    return usb;
}

bool Basic_Bedingung::istSachbereichswechsel(FormatState* state) {
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    BaseIntrusivePtr<FormatStateVariables> variables;
    if (!getDataSetService(state, service) || !getVariables(state, FormatState::kScopeGlobal, variables)) return false;
    BaseIntrusivePtr<DataField> field;
    if (!service->getCurrentDataField(field) || !field) {
        log(1, "keine Daten vorhanden");
        return false;
    }
    if (!field->hasSachbereich()) {
        log(1, "Kein aktueller Sachbereich");
        return false;
    }
    std::string letzter;
    if (!variables->getStringVariable(getContext_KEY_LETZTER_SB(), letzter)) {
        log(1, "Kein vorangangener Sachbereich");
        return true;
    }
    log(1, "Letzter Sachbereich ist=" + letzter);
    const std::string aktueller = field->getSachbereich();
    if (letzter == aktueller) return false;
    log(1, "Aktueller Sachbereich ist=" + aktueller);
    return true;
}

}  // namespace mirt::print2
