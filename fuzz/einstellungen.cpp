// The host's settings: a settings file ("key=value" lines, blank lines and
// '#' comments), --setting assignments and --print-option KEY=VALUE. Each
// is read or refused with a reason; what was read is what the plug-in's
// queries answer, and a print run's mode stays within 0 to 3.
#include "mirthost/Environment.h"
#include "mirthost/PrintOptions.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

std::string ohneRand(const std::string& s) {
    const char* ws = " \t\r\n";
    const auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// What the plug-in reads back for every setting is what was stored.
void pruefeAbfragen(mirthost::Einstellungen& e) {
    for (const auto& [name, wert] : e.values()) {
        std::string gelesen;
        if (e.getStringSetting(name, gelesen) != 0 || gelesen != wert) std::abort();
        bool flag = false;
        const int code = e.getBoolSetting(name, flag);
        if (code != 0 && code != 2) std::abort();
        if (name.empty() || ohneRand(name) != name || ohneRand(wert) != wert) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string fehler;
    // The whole input as a settings file.
    {
        mirthost::Einstellungen datei;
        if (!datei.parseLines(text, fehler)) {
            if (fehler.rfind("line ", 0) != 0) std::abort();
        }
        pruefeAbfragen(datei);
    }
    // Each line as a --setting and as a --print-option.
    mirthost::Einstellungen zeilen;
    mirthost::PrintOptions druck;
    std::istringstream in(text);
    std::string zeile;
    while (std::getline(in, zeile)) {
        fehler.clear();
        const bool gelesen = zeilen.parseAssignment(zeile, fehler);
        if (gelesen == !fehler.empty()) std::abort();
        if (gelesen) {
            const auto eq = zeile.find('=');
            const auto it = zeilen.values().find(ohneRand(zeile.substr(0, eq)));
            if (it == zeilen.values().end() || it->second != ohneRand(zeile.substr(eq + 1))) std::abort();
        }
        fehler.clear();
        if (druck.parse(zeile, fehler) == !fehler.empty()) std::abort();
        const int modus = druck.effectiveDruckmodus();
        if (modus < 0 || modus > 3) std::abort();
        const auto& stempel = druck.steuerfall.uebermittlungszeitpunkt;
        if (!stempel.empty() && (stempel.size() != 14 || stempel.find_first_not_of("0123456789") != std::string::npos))
            std::abort();
        const std::string& betrieb = druck.betriebsmodus;
        if (!betrieb.empty() && betrieb != "1" && betrieb != "2") std::abort();
        if (static_cast<long>(druck.fusstext.size()) > 4 * mirthost::PrintOptions::kFusstextZeichen) std::abort();
    }
    pruefeAbfragen(zeilen);
    mirthost::VerarbeitungsInformation info;
    druck.applyTo(info);
    if (info.fusstext != druck.fusstext || info.vorschau != druck.vorschau) std::abort();
    return 0;
}
