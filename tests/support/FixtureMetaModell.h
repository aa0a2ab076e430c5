#pragma once

// A small meta model for tests, built from tables of containers and fields
// with their properties and annotations. Its entities check their keys
// against the engine's key lists and answer the parameterised reads with
// the engine's texts; what a table leaves out is not set.

#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/meta/MetaEntity.h"
#include "kalvorrules/runtime/EngineInterfaces.h"
#include "kalvorrules/runtime/RtExternalIdentifier.h"
#include "kalvorrules/runtime/ValidierungsModus.h"

#include <boost/any.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace mirt_test {

using Eigenschaften = std::map<std::string, boost::any>;
using Annotationen = std::map<std::string, std::string>;

// A container: its path ("/UBAR/Allg"), further properties and annotations.
// "Name", "PfadName", "FelderListe" and "ContainerListe" are set by the model.
struct ContainerZeile {
    std::string pfad;
    Eigenschaften eigenschaften;
    Annotationen annotationen;
};

// A field: its path and properties. "Name" (the path's last part) and
// "PfadName" are set unless the properties hold them; an empty boost::any
// among the properties leaves that key unset.
struct FeldZeile {
    std::string pfad;
    Eigenschaften eigenschaften;
    Annotationen annotationen;
};

class FixtureMetaFeld : public kalvorrules_48_0::IMetaFeld {
public:
    explicit FixtureMetaFeld(const FeldZeile& zeile);
    const std::set<std::string>& getEigenschaften() const override { return store_.getEigenschaften(); }
    const std::string& getName() const override { return name_; }
    const boost::any& getWert(const std::string& key) const override { return store_.getWert(key); }
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const override;
    const std::string& getKennzahl(const std::vector<std::int32_t>&, const std::string&) const override;
    const std::pair<std::string, std::string>& getSbKzEintrag(const std::vector<std::int32_t>&,
                                                              const std::string&) const override;
    // The value unchanged.
    std::string konvertiereWert(const std::string& wert, const kalvorrules_48_0::DisplayInfoMap*, bool,
                                const kalvorrules_48_0::IDefdatenSteuernummer*) const override {
        return wert;
    }

private:
    kalvorrules_48_0::MetaEntity store_;
    std::string name_;
};

class FixtureMetaContainer : public kalvorrules_48_0::IMetaContainer {
public:
    explicit FixtureMetaContainer(const ContainerZeile& zeile);
    const std::set<std::string>& getEigenschaften() const override { return store_.getEigenschaften(); }
    const std::string& getName() const override { return name_; }
    const boost::any& getWert(const std::string& key) const override { return store_.getWert(key); }
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const override;

    void setWert(const std::string& key, boost::any wert) { store_.setWert(key, std::move(wert)); }

private:
    kalvorrules_48_0::MetaEntity store_;
    std::string name_;
};

class FixtureMetaModell : public kalvorrules_48_0::IMetaDatenartVZApp {
public:
    // Containers list every parent before its children; a field belongs to
    // the container of its path without the last part.
    FixtureMetaModell(const Eigenschaften& formular, const std::vector<ContainerZeile>& container,
                      const std::vector<FeldZeile>& felder, const Annotationen& annotationen = {});
    ~FixtureMetaModell() override;

    const std::set<std::string>& getEigenschaften() const override { return store_.getEigenschaften(); }
    const std::string& getName() const override { return name_; }
    // "MetaContainer" and "MetaFeld" need a parameter and are refused.
    const boost::any& getWert(const std::string& key) const override;
    // "MetaFeld" (a path beginning with "/" or a unique name), "MetaContainer"
    // (a path), "Annotation"; other keys as getWert.
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const override;

    const FixtureMetaFeld* feld(const std::string& pfad) const;
    FixtureMetaContainer* container(const std::string& pfad);

private:
    kalvorrules_48_0::MetaEntity store_;
    std::string name_ = "fixture";
    std::vector<std::unique_ptr<FixtureMetaContainer>> container_;
    std::vector<std::unique_ptr<FixtureMetaFeld>> felder_;
    std::map<std::string, FixtureMetaContainer*> containerNachPfad_;
    std::map<std::string, const FixtureMetaFeld*> feldNachPfad_;
    std::map<std::string, const FixtureMetaFeld*> feldNachName_;
};

// One finding the scripted validator reports on every run.
struct FixtureBefund {
    enum class Art { kFehler, kHinweis, kInfo };
    Art art;
    std::string regelKey;
    std::string regelId;
    kalvorrules_48_0::RtExternalIdentifier id;
    std::string text;
};

// What the scripted validator received in one run.
struct FixtureLauf {
    bool teilLauf;  // check, not checkAll
    kalvorrules_48_0::IDaten* daten;
    kalvorrules_48_0::ValidierungsModus modus;
    kalvorrules_48_0::Applikationsbedingungen bedingungen;
    // The given fields of a partial run, as "path{i,j,...}".
    std::vector<std::string> felder;
};

// A form validator over a meta model: getMeta returns it, getInformation
// answers from a table ("Der Schlüssel wird nicht unterstützt!" for any
// other key). Both runs are scripted: they record what they received,
// report the findings of `befunde` in order and then run `aktion` (which
// may throw, or ask the conditions).
class FixtureValidator : public kalvorrules_48_0::IKRValidator {
public:
    using Aktion = std::function<void(kalvorrules_48_0::IDaten*, const kalvorrules_48_0::Applikationsbedingungen&,
                                      kalvorrules_48_0::IErgebnis*)>;

    FixtureValidator(kalvorrules_48_0::IMetaDatenartVZApp* meta, Eigenschaften information)
        : meta_(meta), information_(std::move(information)) {}

    void checkAll(kalvorrules_48_0::IDaten* daten, const kalvorrules_48_0::Applikationsbedingungen& bedingungen,
                  kalvorrules_48_0::IErgebnis* ergebnis, const kalvorrules_48_0::ValidierungsModus& modus,
                  kalvorrules_48_0::ILogger* logger) const override;
    void check(kalvorrules_48_0::IDaten* daten, const std::set<kalvorrules_48_0::IIdentifier*>& felder,
               const kalvorrules_48_0::Applikationsbedingungen& bedingungen, kalvorrules_48_0::IErgebnis* ergebnis,
               const kalvorrules_48_0::ValidierungsModus& modus, kalvorrules_48_0::ILogger* logger) const override;
    kalvorrules_48_0::IMetaDatenartVZApp* getMeta() const override { return meta_; }
    boost::any getInformation(const std::string& key) const override;

    std::vector<FixtureBefund> befunde;
    Aktion aktion;
    mutable std::vector<FixtureLauf> laeufe;

private:
    void lauf(FixtureLauf aufgezeichnet, kalvorrules_48_0::IErgebnis* ergebnis) const;

    kalvorrules_48_0::IMetaDatenartVZApp* meta_;
    Eigenschaften information_;
};

}  // namespace mirt_test
