// The format definition of a field: formal check, properties, conversion
// between display and stored form, comparison. One object per format record,
// built by FormatDefinitionFactory, owned by the meta model and shared by the
// fields of that record; it never changes after construction, so one object
// serves every field, run and thread.
#pragma once

#include <boost/any.hpp>

#include <string>

namespace kalvorrules_48_0 {

class DarstellungsInformation;
class DisplayInfoMap;
class FeldPruefKontext;
class IDefdatenSteuernummer;
class IMetaDataValidierung;

class IFormatDefinition {
public:
    // Class codes answered by getTypCode.
    enum TypCode : int {
        ZAHL = 0,
        STRING = 1,
        DATUM = 2,
        DATUM_BEREICH = 3,
        JA = 4,
        JA_NEIN = 5,
        VORDEFINIERT = 6,
    };

    virtual ~IFormatDefinition() = default;

    // 0 valid; 1 a formal error was reported (the value is rejected); 2 an
    // error with the key "testIDNummer" was reported (the value is kept).
    virtual int pruefeFormal(FeldPruefKontext& kontext, const IMetaDataValidierung* meta) const = 0;
    // The property under `key`; the empty value for keys the class does not know.
    virtual const boost::any& getEigenschaft(const std::string& key) const = 0;
    // The format's text; only the number format has one (its zero in display form).
    virtual std::string getText(const IMetaDataValidierung* meta, const DisplayInfoMap& darstellung) const = 0;
    virtual int getTypCode() const = 0;
    // zurAnzeige true: stored form to display form; false: the reverse. The
    // base returns the value unchanged.
    virtual std::string konvertiere(const std::string& wert, const DarstellungsInformation& info, bool zurAnzeige,
                                    const IDefdatenSteuernummer* defdaten) const {
        (void)info;
        (void)zurAnzeige;
        (void)defdaten;
        return wert;
    }
    // -1 when a sorts before b, 1 when after, 0 when equal.
    virtual int vergleiche(const std::string& a, const std::string& b) const = 0;

protected:
    const boost::any& leererWert() const { return leer_; }

private:
    boost::any leer_;
};

}  // namespace kalvorrules_48_0
