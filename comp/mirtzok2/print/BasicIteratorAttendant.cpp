/*
 * Fills the variable stores of a print run while the iteration passes through blocks, forms and
 * data fields. The begin methods write to the local store; the end of a declaration's field
 * records its Sachbereich in the global one. A flag links the levels: the start of a block or Mzi
 * range sets it to 1, and the first data field after that takes the extra space and resets it
 * through the parent store. Missing stores or services do not stop the run: the step concerned is
 * skipped or continues without them.
 */
#include "comp/mirtzok2/print/BasicIteratorAttendant.h"

#include "comp/mirtzok2/services/Logger.h"
#include "comp/mirtzok2/print/PrintConstants.h"
#include "comp/mirtzok2/print/PrintVariablen.h"
#include "comp/mirtzok2/print/formatters/FormatterRegistry.h"
#include "mirtapi/print2/PrintEngine.h"
#include "util/StringConversion.h"

namespace mirt::print2 {

namespace {

// Holds 1 while the next data field is still to get the leading space, and 0 once a field has
// taken it.
const std::string kSetzeAbstand = "setzeAbstandVorErstemFeld";

const std::string& zeilenabstandErstesFeld() {
    // Built on first call, so the name does not depend on the order in which static objects are
    // initialised.
    static const std::string name("layout.pdf.zeilenabstand.erstesFeldImBlock");
    return name;
}

const std::string& platzDavor() {
    static const std::string name("haru.platzDavor");
    return name;
}

void log(int level, const std::string& text) { zok2::getLogger()->log(level, text); }

}  // namespace

BasicIteratorAttendant::~BasicIteratorAttendant() = default;
ErklIteratorAttendant::~ErklIteratorAttendant() = default;

bool BasicIteratorAttendant::getVariables(FormatState* state, int scope, BaseIntrusivePtr<FormatStateVariables>& out) {
    // A null state, a failed lookup and a lookup that succeeds with an empty pointer are treated
    // alike. Callers may use `out` only after true.
    if (state != nullptr && state->getVariables(out, scope) && out) return true;
    log(4, "Kann auf den Variablenspeicher mit Gueltigkeitsbereich " + util::toString<int>(scope) +
               " nicht zugreifen - wird ignoriert!");
    return false;
}

bool BasicIteratorAttendant::getDataSetService(FormatState* state, BaseIntrusivePtr<DataSetServiceMIRTDataImpl>& out) {
    const std::string& name = DataSetServiceMIRTDataImpl::getDataSetServiceName();
    if (state != nullptr && state->getService(name, out) && out) return true;
    log(4, "Kann Service " + name + " zum Zugriff auf MIRTData nicht auffinden - wird ignoriert");
    return false;
}

// Without a local store the result is an empty string; only the missing store is logged, not a
// missing variable.
std::string BasicIteratorAttendant::getVeranlagungszeitraum(FormatState* state) {
    std::string zeitraum;
    BaseIntrusivePtr<FormatStateVariables> lokal;
    if (getVariables(state, FormatState::kScopeLocal, lokal))
        lokal->getStringVariable(std::string(kExportMetaVeranlagungszeitraum), zeitraum);
    return zeitraum;
}

void BasicIteratorAttendant::markFirstField(FormatStateVariables& variables) {
    variables.setIntVariable(kSetzeAbstand, 1);
}

void BasicIteratorAttendant::beginBlock(FormatState* state) {
    if (const auto lokal = lokaleVariablen(state)) markFirstField(*lokal);
}

void BasicIteratorAttendant::beginMziBereich(FormatState* state, FormatTemplateInstanceAbstract*, int nummer) {
    BaseIntrusivePtr<FormatStateVariables> lokal;
    if (!getVariables(state, FormatState::kScopeLocal, lokal)) return;
    lokal->setStringVariable(std::string(kMziBereichAktuellerMzi), util::toString<int>(nummer));
    // A new range starts its spacing afresh, just as a block does.
    markFirstField(*lokal);
}

// Unlike the Mzi range, this does not set the spacing flag, so entering a sub-area does not by
// itself give the next field extra space.
void BasicIteratorAttendant::beginUntersachbereich(FormatState* state, FormatTemplateInstanceAbstract*, int nummer) {
    BaseIntrusivePtr<FormatStateVariables> lokal;
    if (getVariables(state, FormatState::kScopeLocal, lokal))
        lokal->setStringVariable(std::string(kUntersachbereichAktuellerUsb), util::toString<int>(nummer));
}

void BasicIteratorAttendant::beginVordruck(FormatState* state, FormatTemplateInstanceAbstract* instance, int nummer) {
    BaseIntrusivePtr<FormatStateVariables> lokal;
    if (!getVariables(state, FormatState::kScopeLocal, lokal)) return;
    lokal->setStringVariable("vordrucknr", util::toString<int>(nummer));
    // Without an instance or template the name is written as empty, so that no name from an
    // earlier form remains in the variable.
    const formatting::templates::FormatTemplate* vorlage = instance != nullptr ? instance->getTemplate() : nullptr;
    lokal->setStringVariable("vordruck.name", vorlage != nullptr ? vorlage->getName() : std::string());
}

void BasicIteratorAttendant::beginDataField(FormatState* state, FormatTemplateInstanceAbstract*, DataField* field) {
    const auto lokal = lokaleVariablen(state);
    if (!lokal || field == nullptr) return;
    const std::string id = field->getId();
    log(1, "Befuellung des Contexts mit Context-ID=" + util::toString(lokal->getContextId()) +
               "mit Werten aus Feld mit Kennung = " + id);

    // Only the first field after the start of a block or instance gets the space.
    int ersterFeld = 0;
    // With three fields in a block the first finds 1, writes the space and resets the flag; the
    // second and third find 0 and skip this part.
    if (lokal->getIntVariable(kSetzeAbstand, ersterFeld) && ersterFeld == 1) {
        // The default must be in place before the lookup, because a page description without the
        // variable leaves it to serve as the spacing.
        std::string abstand = "5";
        if (!lokal->getStringVariable(zeilenabstandErstesFeld(), abstand))
            log(1, "Abstandswert nicht als Variable '" + zeilenabstandErstesFeld() +
                       "' in der Seitenbeschreibung definiert - ignoriere und benutze Default: " + abstand);
        lokal->setStringVariable(platzDavor(), abstand);
        BaseIntrusivePtr<FormatStateVariables> eltern;
        // The reset goes to the parent store and not to the field's own, because the flag has to
        // be off for the fields that follow under the same parent.
        if (state->getParentVariables(FormatState::kScopeLocal, eltern) && eltern)
            eltern->setIntVariable(kSetzeAbstand, 0);
    }

    lokal->setStringVariable(getPrintOutput_VAR_FIELD_SBKEY(), "99");
    if (field->hasSachbereich()) {
        const std::string sachbereich = field->getSachbereich();
        lokal->setStringVariable(getPrintOutput_VAR_FIELD_SB(), sachbereich);
        log(1, "\t" + getPrintOutput_VAR_FIELD_SB() + "\t:\t" + sachbereich);
    } else {
        log(1, "Kein Sachbereich fuer Feld mit ID=" + id + " gesetzt");
    }

    std::string markierung;
    // The definition is looked up for Wobi fields only. The variable is written in any case, so an
    // ordinary field, or a Wobi field without a definition, sets it to an empty marking.
    if (field->isWobiField() && !lokal->getStringVariable("k_wobi_markierung", markierung))
        log(4, "Keine Definition fuer \"k_wobi_markierung\" gefunden");
    lokal->setStringVariable(getPrintOutput_VAR_FIELD_WOBIMARKIERUNG(), markierung);

    std::string wert;
    std::string kz;
    // One formatting call delivers both texts. The second is stored only if the field has a
    // Kennzahl; otherwise it is discarded below.
    formatFieldValue(state, field, wert, kz);
    lokal->setStringVariable(getPrintOutput_VAR_FIELD_VALUE(), wert);

    if (field->hasKennzahl()) {
        const std::string kennzahl = field->getKennzahl();
        lokal->setStringVariable(getPrintOutput_VAR_FIELD_KZ(), kennzahl);
        log(1, "\t" + getPrintOutput_VAR_FIELD_KZ() + "\t:\t" + kennzahl);
        lokal->setStringVariable(getPrintOutput_VAR_FIELD_KZVALUE(), kz);
    } else {
        log(1, "Keine Kennzahl fuer Feld mit ID=" + id + " gesetzt");
    }
}

// Looks up the formatter by the field's format name and gives it a context with the assessment
// period, the state and, where available, the print data. Without the data service formatting
// still takes place, only without print data.
void BasicIteratorAttendant::formatFieldValue(FormatState* state, BaseIntrusivePtr<DataField> field, std::string& value,
                                              std::string& kz) {
    namespace fmt = businesslogic::formatter;
    const std::string name = field->getFeldformat();
    const fmt::Formatter* formatter = fmt::FormatterRegistry::getInstance().getFormatter(name);
    fmt::FieldContext context(field.get(), std::string(), nullptr, nullptr);
    context.setVeranlagungszeitraum(getVeranlagungszeitraum(state));
    context.formatState = state;
    // Declared outside the branch so that the service stays referenced until the formatter has
    // finished.
    BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service;
    if (getDataSetService(state, service))
        context.printDaten = service->getPrintDaten();
    else
        log(4, "DataSetService nicht gefunden - wird ignoriert");
    value = formatter->format(context, &kz);
}

// The global value changes only when a field ends, so while a field is being handled it still
// names the Sachbereich of an earlier one. A field without Sachbereich leaves it as it was.
void ErklIteratorAttendant::endDataField(FormatState* state, FormatTemplateInstanceAbstract*, DataField* field) {
    if (field == nullptr || !field->hasSachbereich()) return;
    const std::string sachbereich = field->getSachbereich();
    BaseIntrusivePtr<FormatStateVariables> global;
    if (!getVariables(state, FormatState::kScopeGlobal, global)) return;
    global->setStringVariable(getContext_KEY_LETZTER_SB(), sachbereich);
    log(1, "Setze >" + getContext_KEY_LETZTER_SB() + "< auf >" + sachbereich + "<");
}

}  // namespace mirt::print2
