#pragma once

// Small reading helpers of the print classes over the engine's variable
// stores and the document type.

#include <string>
#include <string_view>

#include "comp/mirtzok2/print/PrintConstants.h"
#include "mirtapi/print2/FormatState.h"
#include "mirtapi/print2/Variables.h"

namespace mirt::print2 {

// The store of a scope of the print state; null without state or store.
inline BaseIntrusivePtr<FormatStateVariables> variablen(const FormatState* state, int scope) {
    BaseIntrusivePtr<FormatStateVariables> store;
    if (state == nullptr || !state->getVariables(store, scope)) return nullptr;
    return store;
}

// The local store of the print state; null, with the level 4 line "Kein
// lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch", without.
BaseIntrusivePtr<FormatStateVariables> lokaleVariablen(const FormatState* state);

// The export variable of the document type, written by the form's fixation.
inline constexpr std::string_view kExportDokumentTyp = "export.dokument.typ";

// The text of a variable; the empty text when the store is null or the
// variable is not defined.
inline std::string textVariable(const EntryMap* store, std::string_view name) {
    std::string text;
    if (store != nullptr) store->getStringVariable(std::string(name), text);
    return text;
}

// The document types whose printout ends with the co-operation block and
// whose signed description is split into sentences: "FZD", "FZDoMStB" and
// "KEeU" ("KE" is not among them).
inline bool istFZDoderKEeU(std::string_view typ) {
    return typ == kDokumentTypFZD || typ == kDokumentTypFZDoMStB || typ == kDokumentTypKEeU;
}

// The store's document type is one of those; a store without one (or none
// at all) has the empty text, which is not.
inline bool dokumentTypIstFZDoderKEeU(const EntryMap* store) {
    return istFZDoderKEeU(textVariable(store, kExportDokumentTyp));
}

}  // namespace mirt::print2
