// The meta model of one form: the root of its containers and fields, built
// once from the form's static records and only read afterwards. It answers
// the form's properties, finds containers and fields by path, unique name
// and number, collects the annotations of all entities and holds the
// validation lookups (IMetaDataValidierung) of the form.
#pragma once

#include "kalvorrules/meta/IMetaEntity.h"
#include "kalvorrules/meta/MetaEntity.h"
#include "kalvorrules/meta/MetaRecords.h"
#include "kalvorrules/meta/TextIndex.h"

#include <boost/date_time/posix_time/ptime.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

class IFormatDefinition;
class IMetaDataValidierung;
class ITableCache;
class IXMLReader;
class IXMLWriter;
class MetaContainer;
class MetaDataValidierungIntern;
class MetaFeld;

class MetaDatenartVZApp : public IMetaDatenartVZApp {
public:
    // What the validation lookups answer about one field, in one place.
    struct FeldEintrag {
        const MetaFeld* feld;
        const IFormatDefinition* format;
        const std::vector<std::int32_t>* maxIndices;
        const std::string* pfad;
        const std::string* uniqueName;
        std::int32_t maxUsb;  // of the root container; -2 none
        std::uint32_t maxZeile;
        std::int32_t feldnummer;
        bool indexFeld;
        bool explizitPflicht;
    };
    struct ContainerEintrag {
        const MetaContainer* container;
        const std::vector<std::int32_t>* maxIndices;
        const std::vector<const IMetaFeld*>* indexFelder;
        const std::string* pfad;
        std::int32_t maxUsb;  // of the root container; -2 none
    };
    // Everything one name denotes: a field by its path, a field by its
    // unique name, a container by its path.
    struct NamensEintrag {
        const FeldEintrag* feldNachPfad = nullptr;
        const FeldEintrag* feldNachUniqueName = nullptr;
        const ContainerEintrag* container = nullptr;
    };

    // `feldTabellen`: field tables ended by a null pointer, each ended by a
    // record with a null path; `container`: every container after its parent,
    // ended by a null path. The records must live as long as the model; the
    // table cache (may be null) is not owned. Records that break these rules
    // (a missing parent, a duplicate path, unique name or number) make the
    // construction fail with std::runtime_error naming the record's path.
    MetaDatenartVZApp(const MetaDatenartRecord& beschreibung, const MetaFeldRecord* const* feldTabellen,
                      const MetaContainerRecord* container, ITableCache* tableCache);
    ~MetaDatenartVZApp() override;
    MetaDatenartVZApp(const MetaDatenartVZApp&) = delete;
    MetaDatenartVZApp& operator=(const MetaDatenartVZApp&) = delete;

    const std::set<std::string>& getEigenschaften() const override { return eigenschaften_.getEigenschaften(); }
    // "Anwendung_Datenart_VZ_engineVersion" (the "AppVersion" for a form
    // not versioned by year).
    const std::string& getName() const override { return name_; }
    // "MetaContainer", "MetaFeld" and "MetaFeldEindeutig" need a parameter
    // and are refused with std::runtime_error.
    const boost::any& getWert(const std::string& key) const override;
    // "MetaFeld" (path when it begins with "/", else unique name),
    // "MetaContainer", "MetaFeldEindeutig": a boost::any holding the pointer,
    // null when unknown. "Annotation", "ALL_AnnotatedEntities".
    boost::any getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const override;

    // Throws std::runtime_error when the form provides none.
    ITableCache& getTableCache() const;
    // Owned by the model from now on; published as "XMLReader", "XMLWriter".
    void setXMLReader(std::unique_ptr<IXMLReader> reader);
    void setXMLWriter(std::unique_ptr<IXMLWriter> writer);

    const IMetaContainer* getMetaContainerByPfad(const std::string& pfad) const;
    const IMetaFeld* getMetaFeldByPfad(const std::string& pfad) const;
    const IMetaFeld* getMetaFeldByUniqueName(const std::string& uniqueName) const;
    const IMetaFeld* getMetaFeldByNummer(std::uint32_t feldnummer) const;

    IMetaDataValidierung& getMetaDataValidierung();
    const IMetaDataValidierung& getMetaDataValidierung() const;

    char getDezimaltrenner() const { return beschreibung_.dezimaltrenner; }
    // The year for display information: "VZ", or 2000 without one.
    std::uint32_t getDarstellungsJahr() const { return beschreibung_.vz != 0 ? beschreibung_.vz : 2000; }
    // One hash lookup; null for a name that denotes nothing.
    const NamensEintrag* findeName(std::string_view name) const { return namen_.finde(name); }

    static const SchluesselListe& schluessel();

private:
    void baueContainer(const MetaContainerRecord* container);
    void baueFelder(const MetaFeldRecord* const* feldTabellen);
    void setzeEigenschaften();
    void registriereAnnotationen(const std::map<std::string, std::string>& annotationen, const std::string& pfad);
    const FeldEintrag* feldNachName(const std::string& name) const;
    // The format of a record, built on the first field that names it.
    const IFormatDefinition* formatFuer(const MetaFeldRecord& record);
    std::int32_t maxUsbDerWurzel(const std::string& pfad) const;

    const MetaDatenartRecord& beschreibung_;
    std::string name_;
    MetaEntity eigenschaften_;
    std::vector<std::unique_ptr<MetaContainer>> container_;  // record order
    // One format per type code and format record, shared by its fields.
    std::map<std::pair<std::uint32_t, const void*>, std::unique_ptr<IFormatDefinition>> formate_;
    std::vector<std::unique_ptr<MetaFeld>> felder_;  // field-table order
    std::vector<ContainerEintrag> containerEintraege_;
    std::vector<FeldEintrag> feldEintraege_;
    TextIndex<NamensEintrag> namen_;
    std::unordered_map<std::uint32_t, const MetaFeld*> nummern_;
    std::vector<const IMetaContainer*> wurzeln_;
    bool indexFelder_ = false;
    std::vector<std::string> usbIndexFeldNamen_;
    boost::posix_time::ptime jahresbeginn_;
    ITableCache* tableCache_;
    std::map<std::string, std::map<std::string, std::string>> annotationen_;
    std::unique_ptr<IXMLReader> reader_;
    std::unique_ptr<IXMLWriter> writer_;
    std::unique_ptr<MetaDataValidierungIntern> validierung_;
};

}  // namespace kalvorrules_48_0
