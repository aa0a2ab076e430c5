// Meta data of a small form for the format tests: a settable decimal
// separator and year, and the fields and containers a test enters.
#pragma once

#include "kalvorrules/meta/IMetaDataValidierung.h"

#include <iterator>
#include <map>
#include <stdexcept>

namespace kalvorrules_48_0 {
namespace test {

// Answers from public containers that a test fills directly, so entries added after construction
// show up in the next call. Most field lookups go through finde() or feld(), which take a unique
// name or a path; many other methods return fixed answers. References into the maps stay valid
// until the entry is erased.
class MetaDatenFake : public IMetaDataValidierung {
public:
    // An aggregate, so a test can write {path, {1, 1}, -2, &format} in this order. The format is
    // not owned and must live as long as it is used through this entry.
    struct Feld {
        std::string pfad;
        std::vector<std::int32_t> maxIndices;
        std::int32_t maxUsb = -2;
        const IFormatDefinition* format = nullptr;
    };

    MetaDatenFake(char dezimaltrenner = ',', std::uint32_t jahr = 2022) : trenner_(dezimaltrenner), jahr_(jahr) {}

    // Unique name -> field; container path -> "MaxIndices".
    std::map<std::string, Feld> felder;
    std::map<std::string, std::vector<std::int32_t>> container;
    std::vector<std::string> usbIndexFelder;
    std::string anwendung = "mirt", appVersion = "2022", datenart = "Q35";

    void setZeichensatz(const std::unordered_set<std::uint16_t>& zeichen) override { zeichen_ = zeichen; }
    const std::unordered_set<std::uint16_t>& getZeichensatz() const override { return zeichen_; }
    // Hands out the member itself and never null, so a name pushed later is seen through a pointer
    // taken earlier.
    const std::vector<std::string>* getUsbIndexFeldNamen() const override { return &usbIndexFelder; }
    // The pointer is not null, but beginn_ is never assigned and stays a default ptime, which is
    // not_a_date_time.
    const boost::posix_time::ptime* getJahresbeginn() const override { return &beginn_; }
    const std::string& getAnwendung() const override { return anwendung; }
    const std::string& getDatenart() const override { return datenart; }
    bool isVZbasiert() const override { return true; }
    const std::string& getVZ() const override { return text_; }
    const std::string& getAppVersion() const override { return appVersion; }
    const std::string& getVersion() const override { return text_; }
    char getDezimaltrenner() const override { return trenner_; }
    std::uint32_t getVeranlagungsjahr() const override { return jahr_; }
    const std::string& getPfadName(const std::string& name) const override { return feld(name).second.pfad; }
    // A container path is its own unique name and is checked before the fields. The result then
    // refers to the caller's argument and lives only as long as that string; for a field it refers
    // to the key in the map.
    const std::string& getUniqueName(const std::string& name) const override {
        if (container.count(name) != 0) {
            return name;
        }
        return feld(name).first;
    }
    bool isFeld(const std::string& name) const override { return finde(name) != felder.end(); }
    bool isContainer(const std::string& pfad) const override { return container.count(pfad) != 0; }
    const std::vector<std::int32_t>& getMaxIndices(const IMetaFeld*) const override { return indizes_; }
    const std::vector<std::int32_t>& getFeldMaxIndices(const std::string& n) const override {
        return feld(n).second.maxIndices;
    }
    const std::vector<std::int32_t>& getContainerMaxIndices(const std::string& n) const override {
        const auto it = container.find(n);
        if (it == container.end()) {
            throw std::invalid_argument("Container <" + n + "> in Regelmenge nicht definiert");
        }
        return it->second;
    }
    // The position in name order.
    std::int32_t getFeldnummer(const std::string& n) const override {
        // Called only for its exception: for an unknown name finde() gives end(), and the distance
        // would be the number of fields. With the keys Beteiligter_2, E6000017 and E6000602,
        // E6000017 gets 1; a new key that sorts before it shifts that number.
        feld(n);
        return static_cast<std::int32_t>(std::distance(felder.begin(), finde(n)));
    }
    bool isEindeutigesFeld(const std::string&) const override { return false; }
    bool isNichtA12DV() const override { return false; }
    const std::vector<const IMetaFeld*>* getIndexFelder(const std::string&) const override { return nullptr; }
    bool isIndexFeld(const std::string&) const override { return false; }
    bool hatIndexFelder() const override { return false; }
    bool isExplicitlyMandatory(const std::string&) const override { return false; }
    const IMetaFeld* getMetaFeld(const std::string&) const override { return nullptr; }
    std::set<std::string> getUnterelemente(const std::string&) const override { return {}; }
    std::set<std::string> getUnterContainerPfade(const std::string&) const override { return {}; }
    std::set<std::string> getFeldNamen(const std::string&) const override { return {}; }
    // An unknown name gives -2, the same as a field that keeps the default, where
    // getFeldMaxIndices() would throw.
    std::int32_t getMaxUsb(const std::string& name) const override {
        const auto it = finde(name);
        return it != felder.end() ? it->second.maxUsb : -2;
    }
    // Looks up the unique name only: a path gives nullptr, as does a field without a format. A
    // caller that holds a path must resolve it with getUniqueName() first.
    const IFormatDefinition* getFormatDefinition(const std::string& uniqueName) const override {
        const auto it = felder.find(uniqueName);
        return it != felder.end() ? it->second.format : nullptr;
    }
    std::uint32_t getMaxZeile(const std::string&) const override { return 0; }

private:
    // By unique name or by path.
    std::map<std::string, Feld>::const_iterator finde(const std::string& name) const {
        // A unique name wins over an equal path. The paths are then searched in key order, so of
        // two fields with the same path the first by name is found; a miss leaves the iterator at
        // end().
        auto it = felder.find(name);
        if (it == felder.end()) {
            for (it = felder.begin(); it != felder.end() && it->second.pfad != name; ++it) {
            }
        }
        return it;
    }
    // Returns the whole map entry, so callers can take the key as the unique name and the value as
    // the field. Throws where finde() would give end().
    const std::pair<const std::string, Feld>& feld(const std::string& name) const {
        const auto it = finde(name);
        if (it == felder.end()) {
            throw std::invalid_argument("Feld <" + name + "> in Regelmenge nicht definiert");
        }
        return *it;
    }

    char trenner_;
    std::uint32_t jahr_;
    std::unordered_set<std::uint16_t> zeichen_;
    std::vector<std::int32_t> indizes_;
    boost::posix_time::ptime beginn_;
    // Empty text behind getVZ() and getVersion(), which return references and so need an object
    // that outlives the call.
    std::string text_;
};

}  // namespace test
}  // namespace kalvorrules_48_0
