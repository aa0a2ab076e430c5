/*
 * Prints yes and yes/no fields through text templates from the global variables, with the stored
 * value put in for "${wert}". JaFormatter takes the yes templates whatever the value is, while
 * JaNeinFormatter compares the value with the local "jaWert" to choose between yes and no. Printed
 * text and Kennzahl value have separate templates.
 */
#include "comp/mirtzok2/print/PrintConstants.h"
#include "comp/mirtzok2/print/PrintVariablen.h"
#include "comp/mirtzok2/print/formatters/Formatter.h"
#include "util/StringUtils.h"

namespace mirt::print2::businesslogic::formatter {

std::string JaFormatter::expandiere(const std::string& vorlage, const std::string& wert) {
    // The template "Nr. ${wert}" with the value "7" gives "Nr. 7"; a missing variable reads as an
    // empty template and so prints the value.
    return vorlage.empty() ? wert : util::replaceAll(vorlage, "${wert}", wert);
}

std::string JaFormatter::textVariable(const FieldContext& context, int scope, std::string_view name) {
    return print2::textVariable(variablen(context.formatState, scope).get(), name);
}

std::string JaFormatter::format(const FieldContext& context, std::string* kennzahl) const {
    const std::string wert = context.field->getWert();
    if (kennzahl != nullptr)
        *kennzahl = expandiere(textVariable(context, FormatState::kScopeGlobal, kTrueKennzahltext), wert);
    return expandiere(textVariable(context, FormatState::kScopeGlobal, kTrueDrucktext), wert);
}

std::string JaNeinFormatter::format(const FieldContext& context, std::string* kennzahl) const {
    const std::string wert = context.field->getWert();
    std::string jaDruck = textVariable(context, FormatState::kScopeGlobal, kTrueDrucktext);
    std::string neinDruck = textVariable(context, FormatState::kScopeGlobal, kFalseDrucktext);
    // Only a defined "jaWert" counts; without one the empty value is yes.
    std::string jaWert;
    const BaseIntrusivePtr<FormatStateVariables> lokal = variablen(context.formatState, FormatState::kScopeLocal);
    if (lokal && lokal->hasVariable("jaWert")) lokal->getStringVariable("jaWert", jaWert);
    // Only the printed texts are replaced here; the choice still rests on jaWert, and the Kennzahl
    // value on its template. With jaWert "true", the value "false" prints "Nein".
    if (wert == "true" || wert == "false") {
        jaDruck = "Ja";
        neinDruck = "Nein";
    }
    const bool ja = wert == jaWert;
    if (kennzahl != nullptr)
        *kennzahl = expandiere(
            textVariable(context, FormatState::kScopeGlobal, ja ? kTrueKennzahltext : kFalseKennzahltext), wert);
    return expandiere(ja ? jaDruck : neinDruck, wert);
}

}  // namespace mirt::print2::businesslogic::formatter
