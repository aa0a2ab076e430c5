#pragma once

#include <string>
#include <vector>

#include "mirthost/Request.h"

namespace mirthost {

// The print run as mirthost check --print-option KEY=VALUE describes it:
// flags of the processing information, the tax case and the engine's modes.
// Each value is checked as what it is: a flag, a mode of its list, a date
// and time of the calendar, digits, a printable text.
struct PrintOptions {
    // The longest footer text, in characters: it fits the page foot in a
    // few lines.
    static constexpr long kFusstextZeichen = 1000;
    // The longest hash code, in characters: a digest's text (128 for
    // SHA-512 in hex) prints whole in the page foot.
    static constexpr long kHashcodeZeichen = 128;

    bool vorschau = false;
    bool ohneDokumenttyp = false;
    bool namensnur = false;
    std::string fusstext;
    int druckmodus = -1;              // 0 to 3; -1: 2, or 1 with vorschau
    std::string betriebsmodus = "2";  // 1 server, 2 client; empty: not set
    Steuerfall steuerfall;

    // One KEY=VALUE; false with the reason (naming the option) for an
    // unknown key or a value that is not what the key takes.
    bool parse(const std::string& assignment, std::string& error);
    int effectiveDruckmodus() const { return druckmodus >= 0 ? druckmodus : (vorschau ? 1 : 2); }
    // Sets the print flags, the footer and the tax case of the information.
    void applyTo(VerarbeitungsInformation& info) const;
};

}  // namespace mirthost
