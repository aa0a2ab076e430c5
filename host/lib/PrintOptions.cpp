#include "mirthost/PrintOptions.h"

namespace mirthost {

namespace {

bool parseFlag(const std::string& value, bool& out) {
    if (value == "1" || value == "true" || value == "ja" || value == "yes") {
        out = true;
        return true;
    }
    if (value == "0" || value == "false" || value == "nein" || value == "no") {
        out = false;
        return true;
    }
    return false;
}

}  // namespace

bool PrintOptions::parse(const std::string& assignment, std::string& error) {
    const auto eq = assignment.find('=');
    if (eq == std::string::npos) {
        error = "--print-option without '=': " + assignment;
        return false;
    }
    const std::string key = assignment.substr(0, eq);
    const std::string value = assignment.substr(eq + 1);
    bool* flag = key == "vorschau"          ? &vorschau
                 : key == "ohneDokumenttyp" ? &ohneDokumenttyp
                 : key == "namensnur"       ? &namensnur
                 : key == "signiert"        ? &steuerfall.signiert
                                            : nullptr;
    if (flag != nullptr) {
        if (parseFlag(value, *flag)) return true;
        error = "--print-option " + key + ": not a flag (1/0, true/false, ja/nein): " + value;
        return false;
    }
    if (key == "druckmodus") {
        if (value.size() == 1 && value[0] >= '0' && value[0] <= '3') {
            druckmodus = value[0] - '0';
            return true;
        }
        error = "--print-option druckmodus: 0 to 3 expected: " + value;
        return false;
    }
    std::string* text = key == "betriebsmodus"             ? &betriebsmodus
                        : key == "fusstext"                ? &fusstext
                        : key == "dateiname"               ? &steuerfall.dateiname
                        : key == "uebermittlungszeitpunkt" ? &steuerfall.uebermittlungszeitpunkt
                        : key == "hersteller"              ? &steuerfall.hersteller
                        : key == "testmerker"              ? &steuerfall.testmerker
                        : key == "hashcode"                ? &steuerfall.hashcode
                        : key == "versandart"              ? &steuerfall.versandart
                                                           : nullptr;
    if (text == nullptr) {
        error = "--print-option: unknown key " + key;
        return false;
    }
    // The transmission stamp: year, month, day, hour, minute, second.
    if (text == &steuerfall.uebermittlungszeitpunkt && !value.empty() &&
        (value.size() != 14 || value.find_first_not_of("0123456789") != std::string::npos)) {
        error = "--print-option uebermittlungszeitpunkt: 14 digits (YYYYMMDDHHMMSS) expected: " + value;
        return false;
    }
    *text = value;
    return true;
}

void PrintOptions::applyTo(VerarbeitungsInformation& info) const {
    info.vorschau = vorschau;
    info.ohneDokumenttyp = ohneDokumenttyp;
    info.pdfNameOnly = namensnur;
    info.fusstext = fusstext;
    info.steuerfall = steuerfall;
}

}  // namespace mirthost
