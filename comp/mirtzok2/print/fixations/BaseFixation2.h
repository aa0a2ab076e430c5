#pragma once

// The fixation base: the print variables every declaration print needs,
// whatever the form. Not registered with the engine; the declaration
// fixation creates one per evaluation. evaluate calls every operation it
// uses through the virtual table, so a derived fixation may replace any.

#include <array>
#include <list>
#include <map>
#include <string>

#include "mirtapi/plugin2/IPrintDaten.h"
#include "mirtapi/plugin2/Request.h"
#include "mirtapi/print2/BaseObject.h"
#include "mirtapi/print2/Components.h"
#include "mirtapi/print2/Data.h"
#include "mirtapi/print2/FormatState.h"
#include "mirtapi/print2/Variables.h"

namespace mirt::print2::businesslogic {

class BaseFixation2 : public FormatFixationExternalClass {
public:
    // Field names of the sender block by position: 0 first name part, 1 name
    // alone in mode 2, 3 second and 4 third name part (alone in modes 1 and
    // 3), 7 telephone, 8 e-mail; 2, 5 and 6 are not used.
    using NameIds = std::array<std::string, 9>;
    // Address field names by position: 0 street, 1 house number, 2 addition,
    // 4 postal code, 5 town, 6 leading part of the postal line (second set),
    // 7 post-box number (post-box set); 3 is not used.
    using AddressIds = std::array<std::string, 8>;

    BaseFixation2();
    ~BaseFixation2() override;

    // Throws PrintException, before writing anything, when the state has no
    // data-set service, the service no print data or the state no global
    // store. Variables written before a later exception stay written.
    void evaluate(FormatState* state, std::list<std::string> arguments, SimplyTypedMap* parameters,
                  SimplyTypedMap* exports) override;
    void reset() override;

    // The key = "prefix.steuernummer" + the tax number in its state form.
    virtual void exportTaxNumber(plugin2::iface::IVerarbeitungsOptionen* options, const std::string& taxNumber,
                                 SimplyTypedMap* parameters, SimplyTypedMap* exports, const std::string& key);
    // The sender block "export.absender." N from fields named prefix + entry.
    virtual bool exportSenderByPrefix(FormatState* state, SimplyTypedMap* parameters, SimplyTypedMap* exports,
                                      int block, std::string heading, int nameMode, std::string prefix, NameIds names,
                                      AddressIds domestic, AddressIds second, AddressIds postBox);
    // The sender block "export.absender." N from sixteen single fields.
    virtual bool exportSender(FormatState* state, SimplyTypedMap* parameters, SimplyTypedMap* exports, int block,
                              const std::string& heading, const std::string& namePart1, const std::string& namePart2,
                              const std::string& namePart3, const std::string& street, const std::string& houseNumber,
                              const std::string& houseNumberAddition, const std::string& postalCodeA,
                              const std::string& town, const std::string& trailingPartB, const std::string& postalCodeB,
                              const std::string& postBoxNumber, const std::string& postBoxPostalCode,
                              const std::string& secondTown, const std::string& postalCodeC,
                              const std::string& telephone, const std::string& email);
    // The key = the period's text, a blank and the year. A code that is no
    // number throws the conversion error.
    virtual void exportPeriod(SimplyTypedMap* exports, const std::string& key, const std::string& year,
                              const std::string& code);
    // The tax case's signature flag; PrintException without a tax case.
    virtual bool isSigned(plugin2::iface::IPrintDaten* printDaten);
    virtual void exportBlockTexts(bool isSigned, bool isLong, const std::string& signedLongKey,
                                  const std::string& signedShortKey, const std::string& unsignedLongKey,
                                  const std::string& unsignedShortKey, const std::string& signatureLineKey,
                                  SimplyTypedMap* parameters, SimplyTypedMap* exports);
    virtual void exportTaxpayerNames(BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service, SimplyTypedMap* parameters,
                                     SimplyTypedMap* exports);
    // Sets "export.mirtprint.betriebsmodus" in the global store unless it is
    // defined already.
    virtual void exportOperatingMode(FormatState* state, FormatStateVariables* globals);
    virtual void exportVersionInfo(plugin2::iface::IPrintDaten* printDaten, FormatStateVariables* globals,
                                   SimplyTypedMap* parameters, SimplyTypedMap* exports);
    virtual void onClientMode(FormatStateVariables* globals);
    virtual void onServerMode(FormatStateVariables* globals);
    // "39, 2, 6, 0" gives "39.2.6".
    virtual void formatVersion(std::string& out, const std::string& version);
    // "checkUBAR_2022" gives "UBAR_2022".
    virtual void formatPluginName(std::string& out, const std::string& name);
    virtual void exportHashcode(const std::string& hashcode, SimplyTypedMap* exports);
    virtual void exportTransmissionTime(plugin2::iface::IPrintDaten* printDaten, SimplyTypedMap* exports);
    // Only in print mode 3: base name + "." + N for N = 1, 2, ... up to the
    // first missing field.
    virtual void exportDebugVariables(FormatState* state, SimplyTypedMap* exports, const std::string& baseName);
    // Sets "export.steuerfall.istSigniert" in the global store unless it is
    // defined already.
    virtual void exportSignatureState(FormatStateVariables* globals, plugin2::iface::IPrintDaten* printDaten);
    virtual void exportTestCaseFlag(BaseIntrusivePtr<DataSetServiceMIRTDataImpl> service, SimplyTypedMap* exports);
    virtual void exportPrintMode(int mode, SimplyTypedMap* exports);
    virtual void exportFieldVariables(FormatState* state, SimplyTypedMap* parameters, SimplyTypedMap* exports,
                                      const std::string& listKey, bool optional);

    // "mirtprint.output.filename" = prefix + the tax case's file-name text +
    // suffix, "_Preview" for a preview, ".pdf".
    void exportOutputFilename(plugin2::iface::IVerarbeitungsInformation* processing, const std::string& prefix,
                              const std::string& suffix, SimplyTypedMap* exports);
    void exportSubcaseType(const std::string& subcaseType, SimplyTypedMap* exports);
    // "export.meta.finanzamtname": the recipient tax office's name, or its
    // number when it cannot be looked up.
    void exportTaxOfficeName(plugin2::iface::IPrintDaten* printDaten, SimplyTypedMap* exports);
    // The sender block from six single fields, written directly.
    void exportSenderSimple(FormatState* state, SimplyTypedMap* parameters, SimplyTypedMap* exports, int block,
                            const std::string& heading, const std::string& name, const std::string& street,
                            const std::string& postalCode, const std::string& town, const std::string& telephone,
                            const std::string& email);

protected:
    // Month number 1 to 12 to the German month name.
    std::map<int, std::string> monthNames;

private:
    // The common start of the sender exports: the data-set service (false,
    // with a level 4 line, when there is none) and the two prefixes.
    bool senderSources(FormatState* state, SimplyTypedMap* parameters,
                       BaseIntrusivePtr<DataSetServiceMIRTDataImpl>& service, std::string& telephonePrefix,
                       std::string& emailPrefix);
};

// The tax case of the print data's processing object. Without print data,
// processing object or tax case: a level 4 line "Kein Steuerfall übergeben!"
// and PrintException "Kein Steuerfall übergeben! - Abbruch.".
plugin2::iface::ISteuerfall& requireSteuerfall(const plugin2::iface::IPrintDaten* printDaten);

// PrintException "<class> ohne Variablenspeicher aufgerufen - Fixierung wird
// abgebrochen" when the engine handed no parameter or export map.
void requireMaps(const SimplyTypedMap* parameters, const SimplyTypedMap* exports, const char* fixation);

}  // namespace mirt::print2::businesslogic
