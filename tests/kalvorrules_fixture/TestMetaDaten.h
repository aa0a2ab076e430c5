#pragma once

// A small form for the engine's tests, answering IMetaDataValidierung:
//
//   /UBAR/Allg      E6000016 text, E6000017 amount, E6000018 amount without
//                   negatives, E6000602 legal form (an enumeration with the
//                   category "Rechtsformgruppe": 310 and 320 "KOE", 500 "PG")
//   /UBAR/Liste     99 rows: E6000100 amount
//   /SE             99999 participants keyed by Beteiligter_2 (/SE/Beteiligter,
//                   a whole number without negatives)
//   /SE/Bet         E6300001 text (name)
//   /SE/Liste       99 rows: E6300010 amount, E6300011 amount without negatives
//   /ER             99999 participants keyed by Beteiligter_4 (/ER/Beteiligter,
//                   an enumeration "1", "2", "3" with the standard value "1");
//                   E6400001 amount
//   /SZ             sub-areas up to 4: E6100001 amount
//
// The formats are the engine's own (number, string, closed enumeration).
//
// Further containers and fields can be added for a test.

#include "kalvorrules/meta/IFormatDefinition.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/meta/IMetaEntity.h"

#include <boost/any.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace kalvorrules_48_0::test {

class TestMetaFeld : public IMetaFeld {
public:
    TestMetaFeld(const std::string& uniqueName, const std::string& pfad);
    const std::set<std::string>& getEigenschaften() const override;
    const std::string& getName() const override { return name_; }
    const boost::any& getWert(const std::string& key) const override;
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>&) const override {
        return getWert(key);
    }
    // No SbKz entries; values are converted unchanged.
    const std::string& getKennzahl(const std::vector<std::int32_t>& indizes, const std::string& wert) const override {
        return getSbKzEintrag(indizes, wert).second;
    }
    const std::pair<std::string, std::string>& getSbKzEintrag(const std::vector<std::int32_t>&,
                                                              const std::string&) const override {
        static const std::pair<std::string, std::string> leer;
        return leer;
    }
    std::string konvertiereWert(const std::string& wert, const DisplayInfoMap*, bool,
                                const IDefdatenSteuernummer*) const override {
        return wert;
    }

private:
    std::string name_;
    boost::any uniqueName_;
    boost::any pfad_;
};

class TestMetaDaten : public IMetaDataValidierung {
public:
    TestMetaDaten();

    // A container below existing ones; its "MaxIndices" are its parent's
    // followed by `maxIndex`. `maxUsb` -2: none.
    void addContainer(const std::string& pfad, std::int32_t maxIndex, int maxUsb = -2);
    // A field below an existing container; "MaxIndices" are the container's
    // followed by `maxZeile`. An index field becomes its container's index field.
    void addFeld(const std::string& uniqueName, const std::string& pfad, const IFormatDefinition* format,
                 std::int32_t maxZeile = 1, bool indexFeld = false, bool explizitPflicht = false);
    void setA12DV(bool a12dv) { a12dv_ = a12dv; }
    void setUsbIndexFeldNamen(std::vector<std::string> namen) { usbIndexFeldNamen_ = std::move(namen); }

    const IFormatDefinition& zahl() const { return *zahl_; }
    const IFormatDefinition& zahlOhneNegative() const { return *zahlOhneNegative_; }
    const IFormatDefinition& text() const { return *text_; }

    void setZeichensatz(const std::unordered_set<std::uint16_t>& zeichen) override { zeichensatz_ = zeichen; }
    const std::unordered_set<std::uint16_t>& getZeichensatz() const override { return zeichensatz_; }
    const std::vector<std::string>* getUsbIndexFeldNamen() const override { return &usbIndexFeldNamen_; }
    const boost::posix_time::ptime* getJahresbeginn() const override { return &jahresbeginn_; }
    const std::string& getAnwendung() const override { return anwendung_; }
    const std::string& getDatenart() const override { return datenart_; }
    bool isVZbasiert() const override { return true; }
    const std::string& getVZ() const override { return vz_; }
    const std::string& getAppVersion() const override { return appVersion_; }
    const std::string& getVersion() const override { return version_; }
    char getDezimaltrenner() const override { return ','; }
    std::uint32_t getVeranlagungsjahr() const override { return 2022; }
    const std::string& getPfadName(const std::string& name) const override;
    const std::string& getUniqueName(const std::string& name) const override;
    bool isFeld(const std::string& name) const override { return findeFeld(name) != nullptr; }
    bool isContainer(const std::string& pfad) const override { return container_.count(pfad) != 0; }
    const std::vector<std::int32_t>& getMaxIndices(const IMetaFeld* feld) const override;
    const std::vector<std::int32_t>& getFeldMaxIndices(const std::string& uniqueName) const override;
    const std::vector<std::int32_t>& getContainerMaxIndices(const std::string& pfad) const override;
    std::int32_t getFeldnummer(const std::string& uniqueName) const override;
    bool isEindeutigesFeld(const std::string& uniqueName) const override { return felder_.count(uniqueName) != 0; }
    bool isNichtA12DV() const override { return !a12dv_; }
    const std::vector<const IMetaFeld*>* getIndexFelder(const std::string& pfad) const override;
    bool isIndexFeld(const std::string& uniqueName) const override;
    bool hatIndexFelder() const override;
    bool isExplicitlyMandatory(const std::string& name) const override;
    const IMetaFeld* getMetaFeld(const std::string& name) const override;
    std::set<std::string> getUnterelemente(const std::string& pfad) const override;
    std::set<std::string> getUnterContainerPfade(const std::string& pfad) const override;
    std::set<std::string> getFeldNamen(const std::string& pfad) const override;
    std::int32_t getMaxUsb(const std::string& name) const override;
    const IFormatDefinition* getFormatDefinition(const std::string& uniqueName) const override;
    std::uint32_t getMaxZeile(const std::string& uniqueName) const override;

private:
    struct Feld {
        std::string uniqueName;
        std::string pfad;
        const IFormatDefinition* format = nullptr;
        std::vector<std::int32_t> maxIndices;
        bool indexFeld = false;
        bool explizitPflicht = false;
        std::int32_t nummer = 0;
        std::unique_ptr<TestMetaFeld> meta;
    };
    struct Container {
        std::vector<std::int32_t> maxIndices;
        int maxUsb = -2;
        std::vector<const IMetaFeld*> indexFelder;
    };
    const Feld* findeFeld(const std::string& name) const;
    const Feld& feld(const std::string& uniqueName) const;
    const Container& container(const std::string& pfad) const;

    std::unique_ptr<IFormatDefinition> zahl_;
    std::unique_ptr<IFormatDefinition> zahlOhneNegative_;
    std::unique_ptr<IFormatDefinition> schluesselZahl_;
    std::unique_ptr<IFormatDefinition> text_;
    std::unique_ptr<IFormatDefinition> rechtsform_;
    std::unique_ptr<IFormatDefinition> schluesselAuswahl_;
    std::map<std::string, Feld> felder_;          // by unique name
    std::map<std::string, std::string> pfade_;    // field path to unique name
    std::map<std::string, Container> container_;  // by path
    std::unordered_set<std::uint16_t> zeichensatz_;
    std::vector<std::string> usbIndexFeldNamen_;
    boost::posix_time::ptime jahresbeginn_;
    std::string anwendung_ = "Testanwendung";
    std::string datenart_ = "UBAR";
    std::string vz_ = "2022";
    std::string appVersion_;
    std::string version_ = "1";
    bool a12dv_ = true;
};

}  // namespace kalvorrules_48_0::test
