#pragma once

// A data block of a tax declaration: besides the field values, the header
// ("Vorsatz") offered through named getters and setters, the attributes the
// pipeline and the print need, and the private identification numbers the
// declaration reader found for single fields. ZOKErklDaten reads the header
// below "/Vorsatzdat/Vorsatzdaten/"; ZOKEErklDaten, the class the envelope
// reader creates, below "/Vorsatz/".

#include "comp/mirtzok2/data/ZOKDaten.h"
#include "comp/mirtzok2/data/ZOKIdentifier.h"

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>

namespace mirt::util::xml {
class XmlStreamWriter;
}

namespace mirt::zok2 {

// The header elements in getter order: (name in getVorsatz<Name>, element
// below "/Vorsatzdat/Vorsatzdaten/", element below "/Vorsatz/").
#define MIRT_ZOK_VORSATZ_FELDER(X)                  \
    X(Unterfallart, "unterfallart", "Unterfallart") \
    X(OrdNrArt, "ordNrArt", "OrdNrArt")             \
    X(Vorgang, "vorgang", "Vorgang")                \
    X(StNr, "StNr", "StNr")                         \
    X(ID, "ID", "ID")                               \
    X(IDEhefrau, "IDEhefrau", "IDEhefrau")          \
    X(Zeitraum, "Zeitraum", "Zeitraum")             \
    X(Erstelldatum, "Erstelldatum", "Erstelldatum") \
    X(Erstellzeit, "Erstellzeit", "Erstellzeit")    \
    X(AbsName, "AbsName", "AbsName")                \
    X(AbsStr, "AbsStr", "AbsStr")                   \
    X(AbsPlz, "AbsPlz", "AbsPlz")                   \
    X(AbsOrt, "AbsOrt", "AbsOrt")

// A second private identification number for one identifier.
class PrivateKennnummerFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    ~PrivateKennnummerFehler() override;
};

class ZOKErklDaten : public ZOKDaten {
public:
    using Kennnummern = std::map<ZOKIdentifier, std::string, IdentifierLess>;

    ZOKErklDaten();
    ZOKErklDaten(const ZOKErklDaten& other);
    ~ZOKErklDaten() override;

    using ZOKDaten::toKennungstext;
    // The short text of the identifier (no prefix).
    std::string toKennungstext(const kalvorrules_48_0::IIdentifier& id) const override;
    void dump() const override;

    // The header getters and setters go through the virtual getWert and
    // addWert, so a derived view answers them with its own values.
#define MIRT_ZOK_VORSATZ_DEKLARATION(name, erkl, eerkl) virtual std::string getVorsatz##name() const;
    MIRT_ZOK_VORSATZ_FELDER(MIRT_ZOK_VORSATZ_DEKLARATION)
#undef MIRT_ZOK_VORSATZ_DEKLARATION
#define MIRT_ZOK_VORSATZ_DEKLARATION(name, erkl, eerkl) virtual void setVorsatz##name(const std::string& wert);
    MIRT_ZOK_VORSATZ_FELDER(MIRT_ZOK_VORSATZ_DEKLARATION)
#undef MIRT_ZOK_VORSATZ_DEKLARATION

    // The number stored for an equal identifier; "" when none.
    virtual std::string getPrivateKennnummer(const kalvorrules_48_0::IIdentifier& id) const;
    // Stores the number; when the identifier has one already, that one stays
    // and PrivateKennnummerFehler is thrown.
    void addPrivateKennnummer(const kalvorrules_48_0::IIdentifier& id, const std::string& nummer);

    const std::string& getCopyright() const { return copyright; }
    void setCopyright(const std::string& text) { copyright = text; }
    const std::string& getBescheid() const { return bescheid; }
    void setBescheid(const std::string& text) { bescheid = text; }
    const std::string& getArtRueckuebermittlung() const { return artRueckuebermittlung; }
    void setArtRueckuebermittlung(const std::string& text) { artRueckuebermittlung = text; }
    const std::string& getSchluesselRueckuebermittlung() const { return schluesselRueckuebermittlung; }
    void setSchluesselRueckuebermittlung(const std::string& text) { schluesselRueckuebermittlung = text; }
    const std::string& getAdresseRueckuebermittlung() const { return adresseRueckuebermittlung; }
    void setAdresseRueckuebermittlung(const std::string& text) { adresseRueckuebermittlung = text; }
    const std::string& getTeleNummer() const { return teleNummer; }
    void setTeleNummer(const std::string& text) { teleNummer = text; }

protected:
    // A copy of everything but the values and the private numbers, for a
    // view that reads both from the block it was made from.
    ZOKErklDaten(const ZOKErklDaten& other, OhneWerte);

private:
    std::string copyright;
    std::string bescheid;
    std::string artRueckuebermittlung;
    std::string schluesselRueckuebermittlung;
    std::string adresseRueckuebermittlung;
    std::string teleNummer;
    Kennnummern privateKennnummern;
};

class ZOKEErklDaten : public ZOKErklDaten {
public:
    ZOKEErklDaten();
    ZOKEErklDaten(const ZOKEErklDaten& other);
    ~ZOKEErklDaten() override;

    using ZOKDaten::toKennungstext;
    // The indexed path text (no prefix).
    std::string toKennungstext(const kalvorrules_48_0::IIdentifier& id) const override;
    void dump() const override;

#define MIRT_ZOK_VORSATZ_DEKLARATION(name, erkl, eerkl) std::string getVorsatz##name() const override;
    MIRT_ZOK_VORSATZ_FELDER(MIRT_ZOK_VORSATZ_DEKLARATION)
#undef MIRT_ZOK_VORSATZ_DEKLARATION
#define MIRT_ZOK_VORSATZ_DEKLARATION(name, erkl, eerkl) void setVorsatz##name(const std::string& wert) override;
    MIRT_ZOK_VORSATZ_FELDER(MIRT_ZOK_VORSATZ_DEKLARATION)
#undef MIRT_ZOK_VORSATZ_DEKLARATION
};

// The namespace URI of the delivery envelope, which the written-back
// NutzdatenHeader belongs to.
const std::string& getTransferNamespace();

// Ends `anzahl` open elements of the writer when it goes out of scope,
// innermost first.
class XmlElementAbschluss {
public:
    XmlElementAbschluss(util::xml::XmlStreamWriter& writer, std::size_t anzahl) : writer(writer), anzahl(anzahl) {}
    XmlElementAbschluss(const XmlElementAbschluss&) = delete;
    XmlElementAbschluss& operator=(const XmlElementAbschluss&) = delete;
    ~XmlElementAbschluss() noexcept;

private:
    util::xml::XmlStreamWriter& writer;
    std::size_t anzahl;
};

}  // namespace mirt::zok2
