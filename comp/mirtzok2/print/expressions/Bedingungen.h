#pragma once

// The print conditions the plug-in registers with the print engine, each
// under its class name. The engine creates them, hands them the attributes
// of the template's condition element as parameters and asks evaluate.

#include "comp/mirtzok2/print/expressions/Basic_Bedingung.h"

namespace mirt::print2 {

#define MIRT_PRINT_BEDINGUNG(name)                  \
    class name : public Basic_Bedingung {           \
    public:                                         \
        ~name() override;                           \
        bool evaluate(FormatState* state) override; \
    };

// For the tax office: the operating mode is missing or undetermined, or a
// client prints live an unsigned case; never in server mode.
MIRT_PRINT_BEDINGUNG(Bedingung_fuerFABestimmt)
// Expressly not for the tax office: a client prints live a signed case that
// is no "FZD". Throws PrintException without global variables.
MIRT_PRINT_BEDINGUNG(Bedingung_nichtFuerFABestimmt)
// A preview: client or undetermined operating mode, no "FZD", print mode
// not 2. Throws PrintException without global variables.
MIRT_PRINT_BEDINGUNG(Bedingung_istVorschau)
MIRT_PRINT_BEDINGUNG(Bedingung_hatKennzahl_istSachbereichswechsel)
MIRT_PRINT_BEDINGUNG(Bedingung_hatKennzahl_keinSachbereichswechsel)
MIRT_PRINT_BEDINGUNG(Bedingung_hatMZI_1)
MIRT_PRINT_BEDINGUNG(Bedingung_hatMZI_1_istSachbereichswechsel)
// The three USB conditions throw IllegalStateException when the current
// field is missing or no DataItemDataField.
MIRT_PRINT_BEDINGUNG(Bedingung_hatUSB)
MIRT_PRINT_BEDINGUNG(Bedingung_hatUSB_hatKennzahl)
MIRT_PRINT_BEDINGUNG(Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel)
// Sent with an authenticated signature: a transmission date exists and the
// case is signed.
MIRT_PRINT_BEDINGUNG(Bedingung_mitSendAuthVersendet)
// The document type is "FZD", "FZDoMStB" or "KEeU"; the parameter "negiert"
// with the value "ja" in any letter case negates the answer.
MIRT_PRINT_BEDINGUNG(Bedingung_istFZDoderKEeU)

#undef MIRT_PRINT_BEDINGUNG

}  // namespace mirt::print2
