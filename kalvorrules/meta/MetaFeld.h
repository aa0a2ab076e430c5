// One field of the form: its properties from the static record and from its
// format, its SbKz entries, the lengths under a display information, and the
// check and conversion of single values outside a validation run.
#pragma once

#include "kalvorrules/meta/EinmalAusfuehrung.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/meta/MetaEntity.h"
#include "kalvorrules/meta/MetaRecords.h"

#include <boost/any.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

class DarstellungsInformation;
class IFormatDefinition;
class MetaContainer;
class MetaDatenartVZApp;
class RtExternalIdentifier;

// The answer of getWertParams("Validierung", ...) when the value was not
// checked (a predefined type that needs definition data, none given).
enum class ValidType : std::int32_t { NichtGeprueft = 0 };

class MetaFeld : public IMetaFeld {
public:
    // Stores the record's properties. `meta` is the model being built and
    // `format` the format of the record (null for none), which the model
    // owns and shares between the fields of one format record; both outlive
    // the field.
    MetaFeld(const MetaDatenartVZApp& meta, const MetaFeldRecord& record, const IFormatDefinition* format,
             const std::map<std::string, std::string>& annotationen);
    ~MetaFeld() override;
    MetaFeld(const MetaFeld&) = delete;
    MetaFeld& operator=(const MetaFeld&) = delete;

    // The second step, with the field's container, before any request:
    // "MaxIndices" from the ancestors that have a "MaxIndex" (the
    // container's "MaxIndices" without its zeros) and "MaxZeile". The other
    // properties of the record, "SbKz" among them, are stored on the first
    // request for any of them.
    void initialisiere(const MetaContainer& container);

    const std::set<std::string>& getEigenschaften() const override { return eigenschaften_.getEigenschaften(); }
    const std::string& getName() const override;
    const boost::any& getWert(const std::string& key) const override;
    const std::string& getKennzahl(const std::vector<std::int32_t>& indizes,
                                   const std::string& indexWert) const override;
    // "Validierung": parameter 0 the value (std::string), 1 optionally the
    // const IDefdatenSteuernummer*; ValidType or true, std::runtime_error for
    // an invalid value. "MaxLaenge"/"MinLaenge" of yes, yes/no and date
    // fields with one DarstellungsInformation: the length under it.
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const override;
    const std::pair<std::string, std::string>& getSbKzEintrag(const std::vector<std::int32_t>& indizes,
                                                              const std::string& indexWert) const override;
    std::string konvertiereWert(const std::string& wert, const DisplayInfoMap* darstellung, bool zurAnzeige,
                                const IDefdatenSteuernummer* defdaten) const override;

    // Null for a type code outside 0 to 9.
    const IFormatDefinition* getFormatDefinition() const { return format_; }
    const std::string& getPfad() const;
    const std::string& getUniqueName() const;
    const std::vector<std::int32_t>& getMaxIndices() const;
    std::uint32_t getFeldnummer() const { return record_.feldnummer; }
    std::uint32_t getMaxZeile() const { return record_.maxZeile; }
    bool isIndexFeld() const { return record_.indexField; }
    bool isExplicitlyMandatory() const { return record_.explicitlyMandatory; }

    static const SchluesselListe& schluessel();

private:
    // A value computed on first request; a computation that throws leaves it
    // unset, so the next request computes again.
    struct Einmalig {
        EinmalAusfuehrung einmal;
        boost::any wert;
    };

    // The properties, every one of the record's stored.
    const MetaEntity& werte() const;
    void setzeWerte() const;
    const boost::any& formatWert(std::size_t position, const std::string& key) const;
    const std::string& feldtyp() const;
    std::int32_t laengeUnter(bool maximum, const std::string& typ, const DarstellungsInformation& info) const;
    boost::any validiere(const std::vector<boost::any>& parameter) const;
    // Runs the format check in a private environment; the text of the first
    // finding when the result is 1, else "".
    std::string pruefeUnter(const std::string& wert, DarstellungsInformation& info,
                            const IDefdatenSteuernummer* defdaten) const;
    int pruefe(const std::string& wert, const RtExternalIdentifier& id, DarstellungsInformation& info,
               const IDefdatenSteuernummer* defdaten, std::string* fehlertext) const;
    DarstellungsInformation darstellung(const DisplayInfoMap& map) const;

    const MetaFeldRecord& record_;
    const MetaDatenartVZApp* meta_;
    const IFormatDefinition* format_;
    // "UniqueName", "PfadName", "MaxIndices" and "Annotation" from the
    // construction on, the others once werte() has stored them.
    mutable MetaEntity eigenschaften_;
    mutable EinmalAusfuehrung werteGesetzt_;
    mutable EinmalAusfuehrung enumerationLaengen_;
    mutable boost::any enumerationMin_;
    mutable boost::any enumerationMax_;
    mutable Einmalig enumerationFehlertext_;
    mutable Einmalig stringMinLaenge_;
    mutable Einmalig stringMaxLaenge_;
    mutable Einmalig kategorien_;
    mutable Einmalig indexFeld_;
};

}  // namespace kalvorrules_48_0
