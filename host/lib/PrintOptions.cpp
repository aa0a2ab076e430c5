#include "mirthost/PrintOptions.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "mirthost/print/Pdf.h"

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

// The number of characters of a printable text: valid UTF-8 without control
// characters (C0, DEL, C1); -1 for any other text.
long printableLength(const std::string& v) {
    long n = 0;
    for (std::size_t i = 0; i < v.size(); ++n) {
        std::uint32_t cp;
        std::size_t len;
        if (!print::utf8Zeichen(v, i, cp, len) || cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return -1;
        i += len;
    }
    return n;
}

// The characters of a printable text that the PDF's fonts cannot show,
// each once in the order they come, quoted with its code point ("'Ł'
// (U+0141)"); none when they show it all.
std::vector<std::string> unzeigbar(const std::string& v) {
    std::vector<std::uint32_t> gefunden;
    std::vector<std::string> zeichen;
    for (std::size_t i = 0; i < v.size();) {
        std::uint32_t cp;
        std::size_t len;
        if (!print::utf8Zeichen(v, i, cp, len)) break;
        if (!print::zeigbar(cp) && std::find(gefunden.begin(), gefunden.end(), cp) == gefunden.end()) {
            gefunden.push_back(cp);
            char nummer[16];
            std::snprintf(nummer, sizeof nummer, "U+%04X", static_cast<unsigned>(cp));
            zeichen.push_back("'" + v.substr(i, len) + "' (" + nummer + ")");
        }
        i += len;
    }
    return zeichen;
}

bool digits(const std::string& v, std::size_t from, std::size_t to) {
    return v.size() >= from && v.size() <= to && v.find_first_not_of("0123456789") == std::string::npos;
}

// Fourteen digits YYYYMMDDHHMMSS that name a day of the calendar (years 1 to
// 9999) and a time of that day.
bool isTimestamp(const std::string& v) {
    if (!digits(v, 14, 14)) return false;
    auto zahl = [&](std::size_t from, std::size_t len) { return std::stoi(v.substr(from, len)); };
    const int jahr = zahl(0, 4), monat = zahl(4, 2), tag = zahl(6, 2);
    if (jahr < 1 || monat < 1 || monat > 12 || tag < 1) return false;
    static constexpr int kTage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool schalt = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
    if (tag > kTage[monat - 1] + (monat == 2 && schalt ? 1 : 0)) return false;
    return zahl(8, 2) < 24 && zahl(10, 2) < 60 && zahl(12, 2) < 60;
}

}  // namespace

bool PrintOptions::parse(const std::string& assignment, std::string& error) {
    const auto eq = assignment.find('=');
    if (eq == std::string::npos) {
        error = "--print-option " + assignment + ": a print option is KEY=VALUE, and it has no '='";
        return false;
    }
    const std::string key = assignment.substr(0, eq);
    const std::string value = assignment.substr(eq + 1);
    const long laenge = printableLength(value);
    // The option, its value and what the value must be; a value with control
    // characters or broken UTF-8 is not echoed onto the terminal.
    auto refuse = [&](const std::string& soll) {
        error = "--print-option " + key + ": " +
                (laenge < 0 ? "the value holds control characters or bytes that are no UTF-8; " + soll + " is expected"
                            : "'" + value + "' is not " + soll);
        return false;
    };
    bool* flag = key == "vorschau"          ? &vorschau
                 : key == "ohneDokumenttyp" ? &ohneDokumenttyp
                 : key == "namensnur"       ? &namensnur
                 : key == "signiert"        ? &steuerfall.signiert
                                            : nullptr;
    if (flag != nullptr) return parseFlag(value, *flag) || refuse("a flag (1/0, true/false or ja/nein)");
    if (key == "druckmodus") {
        if (!digits(value, 1, 1) || value[0] > '3') return refuse("a print mode 0 to 3");
        druckmodus = value[0] - '0';
        return true;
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
    // Each value as what it is; an empty one leaves the text unset.
    if (!value.empty()) {
        if (text == &betriebsmodus && value != "1" && value != "2") return refuse("1 (server), 2 (client) or empty");
        if (text == &steuerfall.uebermittlungszeitpunkt && !isTimestamp(value))
            return refuse("a date and time of the calendar, YYYYMMDDHHMMSS (or empty)");
        if (laenge < 0) return refuse("a printable text");
        if (text == &steuerfall.dateiname && value.find('/') != std::string::npos)
            return refuse("a part of a file name (it holds a '/')");
        if (text == &fusstext && laenge > kFusstextZeichen) {
            error = "--print-option fusstext: " + std::to_string(laenge) +
                    " characters; the page foot takes a text of " + "at most " + std::to_string(kFusstextZeichen);
            return false;
        }
        if (text == &steuerfall.hashcode && laenge > kHashcodeZeichen) {
            error = "--print-option hashcode: " + std::to_string(laenge) +
                    " characters; the page foot takes a hash code of at most " + std::to_string(kHashcodeZeichen);
            return false;
        }
        // The texts the print shows: the footer, the hashcode and the file
        // name, which is the PDF's title.
        if (text == &fusstext || text == &steuerfall.hashcode || text == &steuerfall.dateiname) {
            const std::vector<std::string> fehlt = unzeigbar(value);
            if (!fehlt.empty()) {
                // The first eight are named.
                std::string liste;
                for (std::size_t k = 0; k < fehlt.size() && k < 8; ++k) liste += (k > 0 ? ", " : "") + fehlt[k];
                if (fehlt.size() > 8) liste += " and " + std::to_string(fehlt.size() - 8) + " more";
                error = "--print-option " + key + ": '" + value + "' is not a text the PDF's fonts can show: " + liste +
                        (fehlt.size() == 1 ? " is" : " are") + " not among their characters (those of Windows-1252)";
                return false;
            }
        }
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
