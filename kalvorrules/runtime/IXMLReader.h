#pragma once

// The reader of the declaration payload (kXML) of one data block and what it
// is handed: the control information it fills, the data objects it adds to
// and the list of the deviations it found without stopping.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kalvorrules_48_0 {

class IDaten;
class IIdentifier;
class ILogger;
class IWobiDaten;

// The control information of one data block: data kind, version and the
// version of the attachments, all empty until the reader sets them.
// Implemented by the framework.
class ISteuerungsInformation {
public:
    virtual ~ISteuerungsInformation() = default;
    virtual std::string getDatenart() const = 0;
    virtual std::string getVersion() const = 0;
    virtual void setDatenart(const std::string& datenart) = 0;
    virtual void setVersion(const std::string& version) = 0;
    virtual const std::string& getAnhaengeVersion() const = 0;
    virtual void setAnhaengeVersion(const std::string& version) = 0;
};

// A data object's entry for a reader that enters many values of few paths:
// each path is named once, its values then go in under the path's number,
// their texts copied. Implemented by the framework's data block.
class IPfadWerte {
public:
    virtual ~IPfadWerte() = default;
    // The number the values of `feldkennung` are entered under; it stays
    // valid as long as the object.
    virtual std::uint32_t nummerFuerPfad(const std::string& feldkennung) = 0;
    // Enters the value of `id`, whose path has the number `pfad`, as
    // IDaten::addWert enters it.
    virtual void addWertUnterPfad(std::uint32_t pfad, const IIdentifier& id, std::string_view wert) = 0;
};

// The most instances of a group the form admits under one instance of its
// parent, by the group's element path ("/SE/Bet"); 0 where it sets no
// bound. Implemented by the form.
class IInstanzGrenzen {
public:
    virtual ~IInstanzGrenzen() = default;
    virtual std::uint32_t hoechsteInstanz(const std::string& pfad) const = 0;
};

// What one read fills; nothing is owned.
struct KXMLLeseKontext {
    // Receives data kind, version and attachment version; required.
    ISteuerungsInformation* steuerungsInformation = nullptr;
    // Receives every field value; required.
    IDaten* daten = nullptr;
    // Not used by the reader.
    std::map<std::string, std::string>* zusatzDaten = nullptr;
    // Receives the "alias" text of every field element that has one; may be null.
    IDaten* aliasDaten = nullptr;
    // Receives WOBI id, verification id and reference ids when the reader
    // hands them on; may be null.
    IWobiDaten* wobiDaten = nullptr;
    // The entry by path number of the object `daten` names, which the reader
    // takes in place of daten->addWert where it is given; may be null.
    IPfadWerte* pfadWerte = nullptr;
    // Where given, the reader keeps of a group the first instance past
    // what the form admits, and further ones while the values read inside
    // instances past a bound stay below a few thousand (the formal check
    // reports each of them as it would any instance past the bound); it
    // leaves out the others with all they hold, counting them in
    // `ausgelassen`: a list a few rows too long is reported whole, one far
    // beyond its bound costs no more than those values. May be null.
    const IInstanzGrenzen* grenzen = nullptr;
    std::size_t* ausgelassen = nullptr;
    // The payload is part of a document that declares XML 1.1: it is read
    // as that version reads it (NEL and U+2028 as line ends, the control
    // characters as references).
    bool xml11 = false;
};

// One deviation from the format that did not stop the reading.
struct Einlesefehler {
    std::string code;
    std::string text;
};

class IXMLReader {
public:
    virtual ~IXMLReader() = default;
    // Reads the payload (UTF-8) into the context's objects and appends the
    // deviations to `fehler`. Raises std::runtime_error for an empty payload
    // and XMLException for a payload that cannot be parsed; values read
    // before the failure stay in the data object. Changes nothing in the
    // reader, so several threads may read through one reader at a time.
    virtual void read(const std::string& payload, KXMLLeseKontext* kontext, ILogger* logger,
                      std::vector<Einlesefehler>* fehler) const = 0;
};

}  // namespace kalvorrules_48_0
