/*
 * Asks a callback for the form's details key by key and gathers the usable answers in a text map;
 * the answer to "VZbasiert" decides which further key is asked.
 */
#include "ubar_q35/PluginInformation.h"

namespace mirt::ubar_q35 {

std::map<std::string, std::string> buildPluginInformation(const InformationsAbfrage& abfrage) {
    std::map<std::string, std::string> information;
    auto speichere = [&](const char* schluessel, const char* eintrag) {
        boost::any antwort = abfrage(schluessel);
        // The pointer form of any_cast gives null for an empty any or another type, so such an
        // answer is skipped without an exception.
        const std::string* text = boost::any_cast<std::string>(&antwort);
        if (text != nullptr && !text->empty()) information.emplace(eintrag, *text);
    };
    speichere("Version", "Label-Information");
    speichere("BranchUrsprung", "Branch-Information");
    speichere("Datenart", "Datenart");
    boost::any vzBasiert = abfrage("VZbasiert");
    if (const bool* jahresbezogen = boost::any_cast<bool>(&vzBasiert)) {
        if (*jahresbezogen)
            speichere("VZ", "Veranlagungszeitraum");
        else
            speichere("AppVersion", "Version");
    }
    information.emplace("ZOK Runtime-Version", "48_0");
    return information;
}

}  // namespace mirt::ubar_q35
