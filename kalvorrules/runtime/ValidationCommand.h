#pragma once

// One validation run over one block of declaration data: the formal check,
// then, when the mode allows it, the form's rules through a rule
// controller. validiere checks the whole block; teilValidiere only what
// concerns the given field instances. A command serves one run; it catches
// nothing.

#include "kalvorrules/meta/CheckCommand.h"
#include "kalvorrules/runtime/EngineInterfaces.h"

#include <map>
#include <set>
#include <string>

namespace kalvorrules_48_0 {

class ValidationCommand : public CheckCommand {
public:
    ValidationCommand(IValidatorIntern* regelwerk, const ValidierungsModus& modus, const IMetaDataValidierung* meta,
                      ILogger* logger);
    ~ValidationCommand() override;

    // Formal check of every value, then checkBeteiligte and checkRegelart.
    void validiere(IDaten* daten, const Applikationsbedingungen& bedingungen, IErgebnis* ergebnis);
    // Formal check and rules restricted to what the given instances concern.
    void teilValidiere(IDaten* daten, const std::set<IIdentifier*>& felder, const Applikationsbedingungen& bedingungen,
                       IErgebnis* ergebnis);
    // Whether the rules run after the formal check: never in mode 0; in
    // mode 1 only while the sink holds no more errors than the formal check
    // tolerated; always otherwise.
    bool darfPlausibilitaetPruefen(IErgebnis* ergebnis);

    using Gruppierung = std::map<std::string, std::map<RtInternalIdentifier, std::set<RtInternalIdentifier>>>;
    using Gruppenmenge = std::map<std::string, std::set<RtInternalIdentifier>>;

    // The completely covered group instances of a partial run, from the
    // relevant children of each group instance, filed under the group name.
    Gruppenmenge vollstaendigeGruppen(Gruppierung gruppierung) const;

private:
    // The field instances below a container instance (its fields and those
    // of its sub-containers, with the container's index prefix).
    void expandiere(const std::string& container, const IndexVektor& indizes, int usb,
                    std::set<RtInternalIdentifier>& relevant, bool markieren);
};

}  // namespace kalvorrules_48_0
