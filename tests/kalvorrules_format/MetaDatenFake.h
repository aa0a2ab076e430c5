// Meta data of a form without fields, with a settable decimal separator and
// year, for the format tests.
#pragma once

#include "kalvorrules/meta/IMetaDataValidierung.h"

#include <map>
#include <stdexcept>

namespace kalvorrules_48_0 {
namespace test {

class MetaDatenFake : public IMetaDataValidierung {
public:
    MetaDatenFake(char dezimaltrenner = ',', std::uint32_t jahr = 2022) : trenner_(dezimaltrenner), jahr_(jahr) {}

    void setZeichensatz(const std::unordered_set<std::uint16_t>& zeichen) override { zeichen_ = zeichen; }
    const std::unordered_set<std::uint16_t>& getZeichensatz() const override { return zeichen_; }
    const std::vector<std::string>* getUsbIndexFeldNamen() const override { return &leereNamen_; }
    const boost::posix_time::ptime* getJahresbeginn() const override { return &beginn_; }
    const std::string& getAnwendung() const override { return text_; }
    const std::string& getDatenart() const override { return text_; }
    bool isVZbasiert() const override { return true; }
    const std::string& getVZ() const override { return text_; }
    const std::string& getAppVersion() const override { return text_; }
    const std::string& getVersion() const override { return text_; }
    char getDezimaltrenner() const override { return trenner_; }
    std::uint32_t getVeranlagungsjahr() const override { return jahr_; }
    const std::string& getPfadName(const std::string& name) const override { throw unbekannt(name); }
    const std::string& getUniqueName(const std::string& name) const override { throw unbekannt(name); }
    bool isFeld(const std::string&) const override { return false; }
    bool isContainer(const std::string&) const override { return false; }
    const std::vector<std::int32_t>& getMaxIndices(const IMetaFeld*) const override { return indizes_; }
    const std::vector<std::int32_t>& getFeldMaxIndices(const std::string& n) const override { throw unbekannt(n); }
    const std::vector<std::int32_t>& getContainerMaxIndices(const std::string& n) const override
    {
        throw unbekannt(n);
    }
    std::int32_t getFeldnummer(const std::string& n) const override { throw unbekannt(n); }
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
    std::int32_t getMaxUsb(const std::string&) const override { return -2; }
    const IFormatDefinition* getFormatDefinition(const std::string&) const override { return nullptr; }
    std::uint32_t getMaxZeile(const std::string&) const override { return 0; }

private:
    static std::invalid_argument unbekannt(const std::string& name)
    {
        return std::invalid_argument("Feld <" + name + "> in Regelmenge nicht definiert");
    }

    char trenner_;
    std::uint32_t jahr_;
    std::unordered_set<std::uint16_t> zeichen_;
    std::vector<std::string> leereNamen_;
    std::vector<std::int32_t> indizes_;
    boost::posix_time::ptime beginn_;
    std::string text_;
};

} // namespace test
} // namespace kalvorrules_48_0
