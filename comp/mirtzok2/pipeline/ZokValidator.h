#pragma once

// The rules validator step of the pipeline: runs the form's validator over
// one data block and carries its findings to the host's result list. Around
// the run it takes the test date from the host settings, reports contexts
// that the data name but that hold no field ("kontextLeer"), and hands the
// application conditions their context. Given a partial run over fields
// (Teilpruefung), it runs the validator's partial run in place of the full
// run.

#include "comp/mirtzok2/pipeline/ProcessingSteps.h"
#include "comp/mirtzok2/pipeline/Rueckuebermittlung.h"
#include "kalvorrules/runtime/EngineInterfaces.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {
class IMetaDatenartVZApp;
}

namespace mirt::zok2 {

class ZOKIdentifier;

// A partial run over given fields, as mirt_teilpruefung asks for it (the
// host interface cannot name fields), handed to the step in the processing
// context. Each given field is a field path with one index per level; an
// index 0 stands for every instance of its level, a Usb 0 or none for
// every sub-area. The step runs the validator's partial run over `felder`,
// passes on its findings only at given instances (the validator runs a
// field's rules over the instances its given instances have in common)
// and reports an empty context only where it would hold a given field.
// It enters in `unvollstaendig`, by rule key, the rules that asked for
// fields or groups the given fields do not cover (unique field names,
// group paths) or for what only the full run knows.
struct Teilpruefung {
    struct Regel {
        std::string regelKey;
        std::set<std::string> fehlend;
        bool nurVollePruefung = false;
    };
    std::set<kalvorrules_48_0::IIdentifier*> felder;
    std::vector<Regel> unvollstaendig;
};

// The application conditions by name, as the validator receives them, and
// every registered object in registration order. A later registration of a
// name replaces the map entry; the earlier object stays owned until the
// register goes.
class ApplikationsbedingungRegister {
public:
    void registriere(const std::string& name, std::unique_ptr<kalvorrules_48_0::IApplikationsBed> bedingung);
    const kalvorrules_48_0::Applikationsbedingungen& getBedingungen() const { return nachName; }
    const std::vector<std::unique_ptr<kalvorrules_48_0::IApplikationsBed>>& getObjekte() const { return objekte; }

private:
    kalvorrules_48_0::Applikationsbedingungen nachName;
    std::vector<std::unique_ptr<kalvorrules_48_0::IApplikationsBed>> objekte;
};

// "MIRT_DV_Freigabedatum_pruefen": holds when the request asks for a
// dispatch (isSendRequested or isOtherSendRequested).
class CheckFreigabedatumPruefen : public ZokApplikationsbedingung {
public:
    bool pruefe(kalvorrules_48_0::IDaten* daten, const kalvorrules_48_0::IIdentifier& instanz,
                const std::set<kalvorrules_48_0::IIdentifier*>& gegebeneFelder,
                const std::set<const kalvorrules_48_0::IIdentifier*>& fehlerInstanzen,
                kalvorrules_48_0::ILogger* logger) override;
};

class ZokValidator : public Schritt<INutzdatenProcessingStep, ZokValidator> {
public:
    static constexpr const char* kKlassenname = "mirt::zok2::ZokValidator";

    // The validator is not owned and must outlive the step. The empty-context
    // check is on unless the form's "kXMLSchemaSpecificationVersion" is
    // missing or begins with "1.". Registers "MIRT_DV_Freigabedatum_pruefen".
    explicit ZokValidator(const kalvorrules_48_0::IKRValidator* validator);
    ~ZokValidator() override;

    void addApplikationsbedingung(const std::string& name,
                                  std::unique_ptr<kalvorrules_48_0::IApplikationsBed> bedingung);

    // 0, 610001002 (errors or empty contexts), 610001003 (hints only),
    // 610001019 (a test date in a real case), 610001861 (an unreadable test
    // date), 610001032 (a fault of the meta model while looking for empty
    // contexts, a ValidatorException of the run). Other exceptions pass.
    int process(mirt::plugin2::iface::IVerarbeitungsInformation* information, ZOKDaten* daten,
                ProcessingContext* kontext, mirt::plugin2::iface::IErgebnisListe* ergebnisse) override;

    bool isLeereKontextePruefung() const { return leereKontextePruefung; }
    const ApplikationsbedingungRegister& getRegister() const { return bedingungen; }

private:
    // The empty contexts of the block reported (of a partial run those
    // that would hold a given field), their number in `anzahl`; 610001032
    // for a fault of the meta model, else 0.
    int meldeLeereKontexte(const ZOKDaten& daten, const Teilpruefung* teil,
                           mirt::plugin2::iface::IErgebnisListe* ergebnisse, unsigned& anzahl) const;

    ApplikationsbedingungRegister bedingungen;
    const kalvorrules_48_0::IKRValidator* validator;
    bool leereKontextePruefung;
};

// Adds an identifier {0, 0} for every field of the context `name` and of its
// sub-contexts whose "ErsteSeiteFeld" is true; a context the form lacks, and
// null entries of its lists, are logged at level 4.
void sammleErsteSeiteFelder(const std::string& name, const kalvorrules_48_0::IMetaDatenartVZApp& meta,
                            std::vector<std::unique_ptr<ZOKIdentifier>>& felder);

}  // namespace mirt::zok2
