// The validation lookups of a form, answered from the meta model's name
// index: one hash lookup per query, no allocation (apart from the name sets).
#pragma once

#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/meta/MetaDatenartVZApp.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace kalvorrules_48_0 {

class MetaDataValidierungIntern : public IMetaDataValidierung {
public:
    // The pointers point into the model, which outlives this object.
    MetaDataValidierungIntern(const MetaDatenartVZApp& meta, char dezimaltrenner,
                              const std::vector<std::string>* usbIndexFeldNamen, std::uint32_t jahr,
                              const boost::posix_time::ptime* jahresbeginn);

    void setZeichensatz(const std::unordered_set<std::uint16_t>& zeichen) override { zeichensatz_ = zeichen; }
    const std::unordered_set<std::uint16_t>& getZeichensatz() const override { return zeichensatz_; }
    const std::vector<std::string>* getUsbIndexFeldNamen() const override { return usbIndexFeldNamen_; }
    const boost::posix_time::ptime* getJahresbeginn() const override { return jahresbeginn_; }
    const std::string& getAnwendung() const override;
    const std::string& getDatenart() const override;
    bool isVZbasiert() const override;
    const std::string& getVZ() const override;
    const std::string& getAppVersion() const override;
    const std::string& getVersion() const override;
    char getDezimaltrenner() const override { return dezimaltrenner_; }
    std::uint32_t getVeranlagungsjahr() const override { return isVZbasiert() ? jahr_ : 2000; }
    const std::string& getPfadName(const std::string& name) const override;
    const std::string& getUniqueName(const std::string& name) const override;
    bool isFeld(const std::string& name) const override { return feld(name) != nullptr; }
    bool isContainer(const std::string& pfad) const override;
    const std::vector<std::int32_t>& getMaxIndices(const IMetaFeld* feld) const override;
    const std::vector<std::int32_t>& getFeldMaxIndices(const std::string& uniqueName) const override;
    const std::vector<std::int32_t>& getContainerMaxIndices(const std::string& pfad) const override;
    std::int32_t getFeldnummer(const std::string& uniqueName) const override;
    bool isEindeutigesFeld(const std::string& uniqueName) const override;
    bool isNichtA12DV() const override;
    const std::vector<const IMetaFeld*>* getIndexFelder(const std::string& pfad) const override;
    bool isIndexFeld(const std::string& uniqueName) const override;
    bool hatIndexFelder() const override;
    // std::invalid_argument "Feld <name> in Regelmenge nicht definiert" for an unknown name.
    bool isExplicitlyMandatory(const std::string& name) const override;
    // For an unknown name throws a new std::invalid_argument* that the catcher deletes.
    const IMetaFeld* getMetaFeld(const std::string& name) const override;
    std::set<std::string> getUnterelemente(const std::string& pfad) const override;
    std::set<std::string> getUnterContainerPfade(const std::string& pfad) const override;
    std::set<std::string> getFeldNamen(const std::string& pfad) const override;
    std::int32_t getMaxUsb(const std::string& name) const override;
    const IFormatDefinition* getFormatDefinition(const std::string& uniqueName) const override;
    std::uint32_t getMaxZeile(const std::string& uniqueName) const override;

private:
    using FeldEintrag = MetaDatenartVZApp::FeldEintrag;
    using ContainerEintrag = MetaDatenartVZApp::ContainerEintrag;

    // A path ("/...") among the field paths, any other name among the unique names.
    const FeldEintrag* feld(const std::string& name) const;
    const FeldEintrag* feldNachUniqueName(const std::string& uniqueName) const;
    const FeldEintrag& eindeutigesFeld(const std::string& uniqueName) const;
    const ContainerEintrag* findeContainer(const std::string& pfad) const;
    const ContainerEintrag& container(const std::string& pfad) const;
    const std::string& text(const char* key) const;

    const MetaDatenartVZApp& meta_;
    char dezimaltrenner_;
    std::unordered_set<std::uint16_t> zeichensatz_;
    const std::vector<std::string>* usbIndexFeldNamen_;
    std::uint32_t jahr_;
    const boost::posix_time::ptime* jahresbeginn_;
    // The model's "A12DV", set before this object is made and never changed:
    // the rules' availability test asks for it at every strict test.
    bool nichtA12DV_;
};

}  // namespace kalvorrules_48_0
