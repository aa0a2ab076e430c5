// One container (group) of the form's section tree: its path and name, its
// repetition limits, its sub-containers, its fields and the fields that
// identify its instances. Built by the form's meta model, read-only after.
#pragma once

#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/meta/MetaEntity.h"
#include "kalvorrules/meta/MetaRecords.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {

class MetaContainer : public IMetaContainer {
public:
    // Sets "Name", "PfadName", "MaxIndex" (not for 0), "MaxUSB" (not for -1),
    // a null "USBIndexFeld", "IndexFields" and, when there are any, "Annotation".
    MetaContainer(const MetaContainerRecord& record, const std::map<std::string, std::string>& annotationen);

    const std::set<std::string>& getEigenschaften() const override { return eigenschaften_.getEigenschaften(); }
    // The text of "Name"; boost::bad_any_cast when it holds no text.
    const std::string& getName() const override;
    const boost::any& getWert(const std::string& key) const override { return eigenschaften_.getWert(key); }
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const override;

    // Appends the field; an index field (its "Name" or "PfadName" among the
    // record's index field names) also joins the index fields.
    void addFeld(const IMetaFeld* feld);
    void addContainer(const IMetaContainer* kind);
    // "MaxIndices": the parent's followed by maxIndex (0 included); the
    // one-element list for a root (null parent).
    void setMaxIndices(const IMetaContainer* parent, std::uint32_t maxIndex);
    void setUsbIndexFeldName(const std::string& name) { usbIndexFeldName_ = name; }
    const std::string& getUsbIndexFeldName() const { return usbIndexFeldName_; }
    void setWert(const std::string& key, boost::any wert) { eigenschaften_.setWert(key, std::move(wert)); }
    // Copies the sub-containers and fields into "ContainerListe" and "FelderListe".
    void publiziereListen();

    const std::string& getPfad() const;
    const std::vector<std::int32_t>& getMaxIndices() const;
    const std::vector<const IMetaFeld*>& getIndexFelder() const { return indexFelder_; }
    const std::vector<const IMetaFeld*>& getFelder() const { return felder_; }
    const std::vector<const IMetaContainer*>& getUnterContainer() const { return unterContainer_; }

    static const SchluesselListe& schluessel();

private:
    MetaEntity eigenschaften_;
    std::vector<const IMetaContainer*> unterContainer_;
    std::vector<const IMetaFeld*> felder_;
    std::vector<const IMetaFeld*> indexFelder_;
    std::vector<std::string> indexFeldNamen_;
    std::string usbIndexFeldName_;
};

}  // namespace kalvorrules_48_0
