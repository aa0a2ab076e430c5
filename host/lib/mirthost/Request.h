#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "mirtapi/plugin2/Host.h"
#include "mirtapi/plugin2/Request.h"
#include "mirtapi/plugin2/Results.h"

namespace mirthost {

namespace iface = mirt::plugin2::iface;

// The host handle given to every service getter; counts live handles so that
// tests can see each one deleted exactly once. The counts of this file's
// objects are atomic: a host may run the plug-in from several threads.
class HostHandle : public iface::IHostHandle {
public:
    HostHandle() { ++live_; }
    ~HostHandle() override { --live_; }
    static int live() { return live_; }

private:
    static std::atomic<int> live_;
};

// Registration of one service, as the plug-in handed it over.
struct Registration {
    int type;
    std::string getterName;
    std::string pluginName;
    std::map<std::string, std::string> information;
};

class PluginHost : public iface::IMirtPluginHost {
public:
    bool setPluginVersion(const std::string& productVersion, const std::string& fileVersion,
                          const std::string& interfaceVersion) override;
    bool registerService(int serviceType, const std::string& getterName, const std::string& pluginName,
                         const std::map<std::string, std::string>& information) override;

    std::string productVersion, fileVersion, interfaceVersion;
    std::vector<Registration> registrations;
    // The first registration of a type, or null.
    const Registration* find(int type) const;
};

class TransferHeader : public iface::ITransferHeader {
public:
    explicit TransferHeader(std::string name = "UBAR") : name_(std::move(name)) {}
    const std::string& getName() const override { return name_; }
    void setEmpfaengerId(const std::string& id) override { empfaengerId = id; }
    void setEmpfaenger(const std::string& e) override { empfaenger = e; }
    void setName(const std::string& n) { name_ = n; }

    std::string empfaengerId, empfaenger;

private:
    std::string name_;
};

class HerstellerInfo : public iface::IHerstellerInfo {
public:
    std::string getHerstellerId() const override { return herstellerId; }
    bool isAuthentifiziert() const override { return authentifiziert; }

    std::string herstellerId = "74931";
    bool authentifiziert = true;
};

class Steuerfall : public iface::ISteuerfall {
public:
    std::string getDateiname() const override { return dateiname; }
    std::string getUebermittlungszeitpunkt() const override { return uebermittlungszeitpunkt; }
    std::string getHersteller() const override { return hersteller; }
    std::string getTestmerker() const override { return testmerker; }
    std::string getHashcode() const override { return hashcode; }
    std::string getVersandart() const override { return versandart; }
    bool isSigniert() const override { return signiert; }

    std::string dateiname, uebermittlungszeitpunkt, hersteller, testmerker, hashcode, versandart;
    bool signiert = false;
};

// Processing information, filled from the command line or a test.
class VerarbeitungsInformation : public iface::IVerarbeitungsInformation {
public:
    iface::ITransferHeader* getTransferHeader() override { return &transferHeader; }
    iface::IHerstellerInfo* getHerstellerInfo() override { return &herstellerInfo; }
    bool isErrorCheckRequested() const override { return errorCheck; }
    bool isPrintRequested() const override { return print; }
    bool isSendRequested() const override { return send; }
    bool isOtherSendRequested() const override { return otherSend; }
    bool isHintCheckRequested() const override { return hintCheck; }
    bool isFirstPageRequested() const override { return firstPage; }
    int isPdfNameOnly() const override { return pdfNameOnly ? 1 : 0; }
    bool isTestCase() const override { return testCase; }
    std::string getPdfOutputPath() const override { return pdfOutputPath; }
    std::string getWobiToken() const override { return wobiToken; }
    iface::ISteuerfall* getSteuerfall() override { return &steuerfall; }
    bool isVorschau() const override { return vorschau; }
    bool isErsteSeiteDruck() const override { return ersteSeiteDruck; }
    std::string getFusstext() const override { return fusstext; }
    bool isOhneDokumenttyp() const override { return ohneDokumenttyp; }

    TransferHeader transferHeader;
    HerstellerInfo herstellerInfo;
    Steuerfall steuerfall;
    bool errorCheck = true, print = false, send = false, otherSend = false, hintCheck = false;
    bool firstPage = false, pdfNameOnly = false, testCase = false;
    bool vorschau = false, ersteSeiteDruck = false, ohneDokumenttyp = false;
    std::string pdfOutputPath, wobiToken, fusstext;
};

// The same file, unchanged: device, inode, size and both times.
bool sameFileState(const struct stat& a, const struct stat& b);

// The request: owns the data list the plug-in hands over. Reset it before the
// plug-in is unloaded, since the list's code lives there.
class VerarbeitungsAuftrag : public iface::IVerarbeitungsAuftrag {
public:
    explicit VerarbeitungsAuftrag(std::string xml = "") : xml_(std::make_shared<std::string>(std::move(xml))) {}
    // datenTeil may point into the request's own text.
    VerarbeitungsAuftrag(const VerarbeitungsAuftrag&) = delete;
    VerarbeitungsAuftrag& operator=(const VerarbeitungsAuftrag&) = delete;
    // After releaseXml the text is read again from its file.
    const std::string& getXml() const override;
    // The delivery's text for a reader beside the plug-in: it stays while
    // the reader holds it, whatever the request does.
    std::shared_ptr<const std::string> shareXml() const { return xml_; }
    // The text is the whole of the regular file `path` whose state `st`
    // was the same before and after the reading.
    void setSource(const std::string& path, const struct stat& st);
    // Lets go of the delivery's text (it goes once no reader holds it) when
    // it can be read again from an unchanged file; the request keeps no
    // DatenTeil then. True when let go.
    bool releaseXml();
    // A reading again found the file changed (or gone): getXml answered "".
    bool xmlLost() const { return xmlLost_; }
    iface::IVerarbeitungsInformation* getProcessingObject() override { return &info; }
    iface::INutzdaten* getNutzdaten() override { return nutzdaten_.get(); }
    void setNutzdaten(iface::INutzdaten* n) override { nutzdaten_.reset(n); }
    void setDatenTeil(const char* begin, std::size_t length) override;
    void setXml(const std::string& xml) override;

    void releaseNutzdaten() { nutzdaten_.reset(); }

    VerarbeitungsInformation info;
    // The DatenTeil the plug-in named: a range of the request's text when it
    // lies there, else a copy the request keeps.
    std::string_view datenTeil;
    bool hasDatenTeil = false;
    std::string outputXml;
    bool hasOutputXml = false;
    // Whether setXml keeps the written-back text (a check without --output
    // does not need it).
    bool keepOutputXml = true;

private:
    mutable std::shared_ptr<std::string> xml_;
    mutable bool released_ = false, xmlLost_ = false;
    std::string sourcePath_;
    bool hasSource_ = false;
    struct stat source_ {};
    std::string datenTeilKopie_;
    std::unique_ptr<iface::INutzdaten> nutzdaten_;
};

// Tax-number format of one state, as the host serves it.
struct SteuernummerFormat {
    int laengeBezirk, laengeFinanzamt, laengeGesamt, laengeUnterscheidung;
    std::string praefix, trenner1, trenner2, trenner3;
};

// A tax office as the name lookup answers it.
struct Finanzamt {
    std::string name1, name2, strasse, plzOrt, telefon;
};

// Layout of a state's unit-value file number in notice form: the number of
// tax-office digits shown, the stored length and the digit groups.
struct EWAzLayout {
    std::size_t finanzamtsziffern;
    std::size_t laenge;
    std::vector<std::size_t> gruppen;
};

struct PruefziffernVerfahren {
    std::string name;
    std::vector<int> faktoren, summanden;
};

// Processing options with small reference tables of the stand-in host.
class VerarbeitungsOptionen : public iface::IVerarbeitungsOptionen {
public:
    VerarbeitungsOptionen();

    bool isValidBufaNr(int bufaNr) const override { return bufaNummern.count(bufaNr) > 0; }
    void getLandeskuerzel(int landNr, std::string& kuerzel) const override;
    bool isValidLandeskuerzel(const std::string& kuerzel) const override;
    const std::set<std::string>& getTeleNummernListe() const override { return teleNummern; }
    iface::IFormatierungsInfo* getFormatierung(int landNr) const override;
    iface::IPruefziffernverfahrenInfo* getPruefziffernverfahren(int landNr, int finanzamtNr,
                                                                int bezirkNr) const override;
    std::vector<std::pair<std::string, std::string>> getTextpaare(int landNr) const override;
    bool isEWAzFinanzamtGueltig(int finanzamtNr) const override { return ewazFinanzaemter.count(finanzamtNr) > 0; }
    // The print conversions answer 0 from their tables and 1 for anything else.
    int konvertiereSteuernummer(const std::string& steuernummer, std::string& druckform) const override;
    int ermittleFinanzamtname(const std::string& finanzamtNr, std::string& name1, std::string& name2,
                              std::string& strasse, std::string& plzOrt, std::string& telefon) const override;
    int convertToBescheidEWAz(const std::string& aktenzeichen, std::string& bescheidform) const override;

    // Live objects made by getFormatierung/getPruefziffernverfahren.
    static int liveDefinitionObjects();

    std::set<int> bufaNummern;
    std::map<int, std::string> landeskuerzel;  // state key (first two digits) -> code
    std::set<std::string> laenderkuerzel;      // country codes, also accepted as codes
    std::set<std::string> teleNummern;
    std::map<int, SteuernummerFormat> formate;       // state key -> format
    std::map<int, PruefziffernVerfahren> verfahren;  // state key -> check-digit method
    std::map<int, std::vector<std::pair<std::string, std::string>>> negativmuster;
    std::set<int> ewazFinanzaemter;
    std::map<std::string, Finanzamt> finanzaemter;  // tax-office number -> name lines and address
    std::map<std::string, EWAzLayout> ewazLayouts;  // state prefix of the stored form -> layout
};

// One entry of the result list, with every field the plug-in set.
struct Finding {
    std::string kind;  // "error" or "hint"
    std::string ticket, feldkennung, index, ersterIndex, zeilennummer;
    iface::Indexfelder indexfelder;
    std::string usb, privateKennnummer, regel, fehlerId, text;
};

// One event of the result list, in the order the plug-in reported it.
struct ResultEvent {
    enum Kind { kFinding, kCode, kTeleNummer, kOrdnungsmerkmal } kind;
    Finding finding;     // kFinding
    std::string ticket;  // kCode, kTeleNummer, kOrdnungsmerkmal
    int code = 0;        // kCode
    std::string value;   // kTeleNummer, kOrdnungsmerkmal
};

class ErgebnisEintrag : public iface::IErgebnisEintrag {
public:
    ErgebnisEintrag() { ++live_; }
    ~ErgebnisEintrag() override { --live_; }
    void setNutzdatenTicket(const std::string& v) override { f.ticket = v; }
    void setFeldkennung(const std::string& v) override { f.feldkennung = v; }
    void setIndex(const std::string& v) override { f.index = v; }
    void setErsterIndex(const std::string& v) override { f.ersterIndex = v; }
    void setZeilennummer(const std::string& v) override { f.zeilennummer = v; }
    void setIndexfelder(const iface::Indexfelder& v) override { f.indexfelder = v; }
    void setUsb(const std::string& v) override { f.usb = v; }
    void setPrivateKennnummer(const std::string& v) override { f.privateKennnummer = v; }
    void setRegel(const std::string& v) override { f.regel = v; }
    void setFehlerId(const std::string& v) override { f.fehlerId = v; }
    void setText(const std::string& v) override { f.text = v; }
    static int live() { return live_; }

    Finding f;

private:
    static std::atomic<int> live_;
};

class ErgebnisListe : public iface::IErgebnisListe {
public:
    void createEintrag(std::unique_ptr<iface::IErgebnisEintrag>& eintrag) override;
    void addFehler(const iface::IErgebnisEintrag& eintrag) override;
    void addHinweis(const iface::IErgebnisEintrag& eintrag) override;
    void addFehlerFelder(const std::string& ticket, const std::string& feldkennung, const std::string& index,
                         const std::string& ersterIndex, const std::string& zeilennummer,
                         const iface::Indexfelder& indexfelder, const std::string& usb,
                         const std::string& privateKennnummer, const std::string& regel, const std::string& fehlerId,
                         const std::string& text) override;
    void addFehlercode(const std::string& ticket, int code) override;
    void addTeleNummer(const std::string& teleNummer, const std::string& ticket) override;
    void addOrdnungsmerkmal(const std::string& ordnungsmerkmal, const std::string& ticket) override;
    int getFehlerAnzahl() const override { return fehler_; }

    const std::vector<ResultEvent>& events() const { return events_; }
    int hinweisAnzahl() const { return hinweise_; }
    // Entries handed to addFehler/addHinweis that were not made by createEintrag.
    int foreignEntries() const { return foreign_; }

private:
    void add(const iface::IErgebnisEintrag& eintrag, const char* kind);
    std::vector<ResultEvent> events_;
    int fehler_ = 0, hinweise_ = 0, foreign_ = 0;
};

}  // namespace mirthost
