#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mirtapi/Export.h"
#include "mirtapi/plugin2/Data.h"

namespace mirt {
namespace plugin2 {
namespace iface {

// Namespace of the delivery envelope (root element Kalvor) of a request.
constexpr const char* kTransferNamespace = "urn:mirt:kalvor:transfer:11";

// The transfer header of a request: its name names the processing pipeline;
// the recipient is set by the enrichment after the last data block.
class MIRTAPI_EXPORT ITransferHeader {
public:
    virtual ~ITransferHeader() = default;
    virtual const std::string& getName() const = 0;
    virtual void setEmpfaengerId(const std::string& id) = 0;
    virtual void setEmpfaenger(const std::string& empfaenger) = 0;
};

// What the host knows of the software maker that sent the request.
class MIRTAPI_EXPORT IHerstellerInfo {
public:
    virtual ~IHerstellerInfo() = default;
    virtual std::string getHerstellerId() const = 0;
    virtual bool isAuthentifiziert() const = 0;
};

// The tax case of a print run.
class MIRTAPI_EXPORT ISteuerfall {
public:
    virtual ~ISteuerfall() = default;
    virtual std::string getDateiname() const = 0;
    // Fourteen digits: year, month, day, hour, minute, second.
    virtual std::string getUebermittlungszeitpunkt() const = 0;
    virtual std::string getHersteller() const = 0;
    virtual std::string getTestmerker() const = 0;
    virtual std::string getHashcode() const = 0;
    virtual std::string getVersandart() const = 0;
    virtual bool isSigniert() const = 0;
};

// The processing information of one request.
class MIRTAPI_EXPORT IVerarbeitungsInformation {
public:
    virtual ~IVerarbeitungsInformation() = default;
    virtual ITransferHeader* getTransferHeader() = 0;
    virtual IHerstellerInfo* getHerstellerInfo() = 0;
    virtual bool isErrorCheckRequested() const = 0;
    virtual bool isPrintRequested() const = 0;
    virtual bool isSendRequested() const = 0;
    virtual bool isOtherSendRequested() const = 0;
    virtual bool isHintCheckRequested() const = 0;
    virtual bool isFirstPageRequested() const = 0;
    // Non-zero: the host wants a bare PDF file name instead of a path.
    virtual int isPdfNameOnly() const = 0;
    virtual bool isTestCase() const = 0;
    virtual std::string getPdfOutputPath() const = 0;
    virtual std::string getWobiToken() const = 0;
    // Print run.
    virtual ISteuerfall* getSteuerfall() = 0;
    virtual bool isVorschau() const = 0;
    virtual bool isErsteSeiteDruck() const = 0;
    virtual std::string getFusstext() const = 0;
    virtual bool isOhneDokumenttyp() const = 0;
};

// The request: the declaration text, its processing information and the
// data list that the plug-in reads from it.
class MIRTAPI_EXPORT IVerarbeitungsAuftrag {
public:
    virtual ~IVerarbeitungsAuftrag() = default;
    // Unchanged while the plug-in reads it: recorded ranges point into it.
    virtual const std::string& getXml() const = 0;
    virtual IVerarbeitungsInformation* getProcessingObject() = 0;
    virtual INutzdaten* getNutzdaten() = 0;
    // Takes the list over; an earlier list is deleted.
    virtual void setNutzdaten(INutzdaten* nutzdaten) = 0;
    virtual void setDatenTeil(const char* begin, std::size_t length) = 0;
    virtual void setXml(const std::string& xml) = 0;
};

// Formatting of a state's tax number: digit counts and the texts around them.
// Created by the options for the caller, who deletes it.
class MIRTAPI_EXPORT IFormatierungsInfo {
public:
    virtual ~IFormatierungsInfo() = default;
    virtual int getLaengeBezirksnummer() const = 0;
    virtual int getLaengeFinanzamtsnummer() const = 0;
    virtual int getLaengeGesamt() const = 0;
    virtual int getLaengeUnterscheidungsnummer() const = 0;
    virtual std::string getPraefix() const = 0;
    virtual std::string getTrenner1() const = 0;
    virtual std::string getTrenner2() const = 0;
    virtual std::string getTrenner3() const = 0;
};

// A check-digit method: its name, factors and summands. Created by the
// options for the caller, who deletes it.
class MIRTAPI_EXPORT IPruefziffernverfahrenInfo {
public:
    virtual ~IPruefziffernverfahrenInfo() = default;
    virtual std::string getName() const = 0;
    virtual std::vector<int> getFaktoren() const = 0;
    virtual std::vector<int> getSummanden() const = 0;
};

// The host's processing options: reference tables and conversions.
class MIRTAPI_EXPORT IVerarbeitungsOptionen {
public:
    virtual ~IVerarbeitungsOptionen() = default;
    // Federal tax-office number known and served.
    virtual bool isValidBufaNr(int bufaNr) const = 0;
    // State code ("BY", ...) of a state number; empty when unknown.
    virtual void getLandeskuerzel(int landNr, std::string& kuerzel) const = 0;
    virtual bool isValidLandeskuerzel(const std::string& kuerzel) const = 0;
    // Telephone codes already in use.
    virtual const std::set<std::string>& getTeleNummernListe() const = 0;
    // Tax-number format of a state key; the caller deletes the object.
    virtual IFormatierungsInfo* getFormatierung(int landNr) const = 0;
    // Check-digit method for (state key, tax office, district); the caller deletes it.
    virtual IPruefziffernverfahrenInfo* getPruefziffernverfahren(int landNr, int finanzamtNr, int bezirkNr) const = 0;
    // Negative patterns of a state key: the first text of each pair is a pattern.
    virtual std::vector<std::pair<std::string, std::string>> getTextpaare(int landNr) const = 0;
    // Tax office accepted for unit-value file numbers.
    virtual bool isEWAzFinanzamtGueltig(int finanzamtNr) const = 0;
    // Print conversions: 0 on success, the output valid only then.
    virtual int konvertiereSteuernummer(const std::string& steuernummer, std::string& druckform) const = 0;
    virtual int ermittleFinanzamtname(const std::string& finanzamtNr, std::string& name1, std::string& name2,
                                      std::string& strasse, std::string& plzOrt, std::string& telefon) const = 0;
    virtual int convertToBescheidEWAz(const std::string& aktenzeichen, std::string& bescheidform) const = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace mirt
