/*
 * Builds the model of one form from static record tables and answers lookups on it. The
 * constructor creates the containers, then the fields, and enters both in one name index whose
 * entries point into two vectors reserved beforehand. After that it links the sub-area fields,
 * lets the containers publish their lists, fills the form's properties and creates the validation
 * object. Property keys are answered from eigenschaften_, paths and unique names from the name
 * index, and field numbers from a map of their own. The XML reader and writer are put in
 * afterwards through their setters.
 */
#include "kalvorrules/meta/MetaDatenartVZApp.h"

#include "kalvorrules/meta/FormatDefinitionFactory.h"
#include "kalvorrules/meta/IFormatDefinition.h"
#include "kalvorrules/meta/MetaContainer.h"
#include "kalvorrules/meta/MetaDataValidierungIntern.h"
#include "kalvorrules/meta/MetaFeld.h"
#include "kalvorrules/meta/MetaSchluessel.h"
#include "kalvorrules/runtime/IXMLReader.h"
#include "kalvorrules/runtime/IXMLWriter.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <algorithm>
#include <stdexcept>

namespace kalvorrules_48_0 {

namespace k = schluessel::formular;
using P = k::Position;

namespace {

// Record texts may be null, and a std::string must not be built from a null pointer, so null
// becomes the empty text.
std::string text(const char* t) { return t != nullptr ? t : ""; }

// The path up to its last "/"; empty for a root.
std::string_view elternPfad(std::string_view pfad) {
    // "/A/B" gives "/A"; "/A" gives the empty text because its only slash is at position 0, and
    // that is how baueContainer recognises a root.
    const std::size_t schraegstrich = pfad.rfind('/');
    return schraegstrich == std::string_view::npos ? std::string_view() : pfad.substr(0, schraegstrich);
}

// The one std::string parameter of a lookup.
const std::string& einParameter(const std::vector<boost::any>& parameter, const char* erwartet) {
    if (parameter.size() != 1) {
        throw std::runtime_error("Anzahl der Parameter muss 1 sein");
    }
    // any_cast on a pointer matches the exact type and gives null instead of throwing, so a const
    // char* put into the boost::any is refused below just like a number.
    const std::string* wert = boost::any_cast<std::string>(&parameter[0]);
    if (wert == nullptr) {
        throw std::runtime_error(std::string("Falscher Datentyp fuer Parameter (erwartet: std::string als ") +
                                 erwartet + ").");
    }
    return *wert;
}

[[noreturn]] void fehlerhafterRecord(const std::string& was, const std::string& pfad) {
    throw std::runtime_error("Fehlerhafte Metadaten: " + was + " '" + pfad + "'");
}

}  // namespace

const SchluesselListe& MetaDatenartVZApp::schluessel() {
    // Built on the first call and kept for the process, because each MetaEntity holds only a
    // reference to its key list.
    static const SchluesselListe liste(k::kTexte);
    return liste;
}

// The start year is capped at 65535 before the cast to 16 bits, because a plain cast would wrap
// 67556 to the valid year 2020; the capped value is refused by the date library instead. An
// exception from any step leaves no model behind, and the members built so far are released.
MetaDatenartVZApp::MetaDatenartVZApp(const MetaDatenartRecord& beschreibung, const MetaFeldRecord* const* feldTabellen,
                                     const MetaContainerRecord* container, ITableCache* tableCache)
    : beschreibung_(beschreibung),
      eigenschaften_(schluessel(), this),
      // Years outside 1400 to 9999 fail with the date library's error.
      jahresbeginn_(boost::gregorian::date(
          static_cast<unsigned short>(std::min<std::uint32_t>(beschreibung.beginnJahr, 0xFFFF)), 1, 1)),
      tableCache_(tableCache) {
    // With vzBasiert set, the texts "App" and "Art", the year 2020 and the engine version "48"
    // give "App_Art_2020_48". A null text leaves its part empty, but the underscores stay.
    name_ = text(beschreibung.anwendung) + "_" + text(beschreibung.datenart) + "_" +
            (beschreibung.vzBasiert ? std::to_string(beschreibung.vz) : text(beschreibung.appVersion)) + "_" +
            text(beschreibung.engineVersion);
    // Every container path, field path and unique name is one key.
    std::size_t namen = 0;
    for (const MetaContainerRecord* r = container; r != nullptr && r->path != nullptr; ++r) {
        ++namen;
    }
    for (const MetaFeldRecord* const* t = feldTabellen; t != nullptr && *t != nullptr; ++t) {
        for (const MetaFeldRecord* r = *t; r->pfadName != nullptr; ++r) {
            namen += 2;
        }
    }
    // The count is an upper limit: a container adds one key and a field two, and a unique name
    // equal to some path shares its entry. The index gets its size before the first insertion,
    // since baueFelder holds a reference to one entry while it adds another.
    namen_ = TextIndex<NamensEintrag>(namen);
    // Containers come first: baueFelder finds the container of a field by path and copies maxUsb
    // from its entry.
    baueContainer(container);
    baueFelder(feldTabellen);

    // The sub-area fields of the roots.
    for (const IMetaContainer* wurzel : wurzeln_) {
        // The casts are valid because baueContainer alone fills wurzeln_, and it does so with
        // MetaContainer objects created non-const in container_.
        auto* c = const_cast<MetaContainer*>(static_cast<const MetaContainer*>(wurzel));
        const std::string& usbPfad = c->getUsbIndexFeldName();
        const IMetaFeld* usbFeld = nullptr;
        if (!usbPfad.empty()) {
            usbFeld = getMetaFeldByPfad(usbPfad);
            // "/A/B/nr" is kept as "nr". A path without a slash is kept whole, since npos + 1
            // wraps to 0.
            usbIndexFeldNamen_.push_back(usbPfad.substr(usbPfad.rfind('/') + 1));
        }
        // Runs for a root without a sub-area field too; usbFeld is then a null pointer.
        c->setWert(schluessel::container::USBIndexFeld::text, usbFeld);
    }
    // Both lists once every field has joined its container, in path order
    // (the paths are unique).
    std::vector<std::pair<std::string_view, MetaContainer*>> nachPfad;
    nachPfad.reserve(container_.size());
    for (const auto& c : container_) {
        nachPfad.emplace_back(c->getPfad(), c.get());
    }
    // A path that is the beginning of another sorts before it, so "/A" publishes its lists before
    // "/A/B". The views point into the paths held by the containers, which outlive this vector.
    std::sort(nachPfad.begin(), nachPfad.end());
    for (const auto& [pfad, c] : nachPfad) {
        c->publiziereListen();
    }
    // Must follow baueContainer, because the property store takes copies of wurzeln_ and
    // indexFelder_; a later change to either would not show in the properties.
    setzeEigenschaften();
    // Comes last, as the validation object receives this model and the addresses of two members
    // that must be complete by then. validierung_ is declared after both, so it is destroyed
    // before them.
    validierung_ = std::make_unique<MetaDataValidierungIntern>(*this, beschreibung_.dezimaltrenner, &usbIndexFeldNamen_,
                                                               beschreibung_.vz, &jahresbeginn_);
}

// Defined here, where the types behind the unique_ptr members are complete; the header only
// declares them in advance.
MetaDatenartVZApp::~MetaDatenartVZApp() = default;

void MetaDatenartVZApp::baueContainer(const MetaContainerRecord* container) {
    std::size_t anzahl = 0;
    for (const MetaContainerRecord* r = container; r != nullptr && r->path != nullptr; ++r) {
        ++anzahl;
    }
    container_.reserve(anzahl);
    // Needed for correctness, not just speed: the name index stores addresses of elements of
    // containerEintraege_, and a reallocation would leave them dangling.
    containerEintraege_.reserve(anzahl);
    for (const MetaContainerRecord* r = container; r != nullptr && r->path != nullptr; ++r) {
        const std::string_view pfad = r->path;
        const std::map<std::string, std::string> annotationen = leseAnnotationen(r->annotations);
        if (r->annotations != nullptr) {
            registriereAnnotationen(annotationen, std::string(pfad));
        }
        NamensEintrag& eintrag = namen_[pfad];
        // The container slot is filled at the end of a pass, so a filled slot here means that an
        // earlier record had the same path.
        if (eintrag.container != nullptr) {
            fehlerhafterRecord("Container doppelt", std::string(pfad));
        }
        container_.push_back(std::make_unique<MetaContainer>(*r, annotationen));
        MetaContainer* neu = container_.back().get();
        const std::string_view eltern = elternPfad(pfad);
        if (eltern.empty()) {
            wurzeln_.push_back(neu);
            neu->setUsbIndexFeldName(text(r->usbIndexFieldPath));
            neu->setMaxIndices(nullptr, r->maxIndex);
        } else {
            // Only containers of earlier records can be found here, which is why a parent must
            // precede its children in the table. Its index limits are then already set when it is
            // handed to setMaxIndices below.
            const NamensEintrag* e = findeName(eltern);
            if (e == nullptr || e->container == nullptr) {
                fehlerhafterRecord("Container ohne uebergeordneten Container", std::string(pfad));
            }
            auto* parent = const_cast<MetaContainer*>(e->container->container);
            parent->addContainer(neu);
            neu->setMaxIndices(parent, r->maxIndex);
        }
        // One container with index field names is enough to set this flag for the whole form;
        // setzeEigenschaften publishes it as a property.
        if (r->indexFieldNames != nullptr && r->indexFieldNames[0] != '\0') {
            indexFelder_ = true;
        }
        // The entry keeps addresses of data inside the container, not copies. The container itself
        // stays in place because container_ owns it through a unique_ptr. The -2 stands until the
        // loop below.
        containerEintraege_.push_back(
            ContainerEintrag{neu, &neu->getMaxIndices(), &neu->getIndexFelder(), &neu->getPfad(), -2});
        eintrag.container = &containerEintraege_.back();
    }
    // A second pass, because maxUsbDerWurzel finds the root through the name index, and a root's
    // own slot is still empty while its entry is being created.
    for (ContainerEintrag& e : containerEintraege_) {
        e.maxUsb = maxUsbDerWurzel(*e.pfad);
    }
}

std::int32_t MetaDatenartVZApp::maxUsbDerWurzel(const std::string& pfad) const {
    // The search starts at 1 to skip the leading slash: "/A/B/C" is cut at position 2 and gives
    // "/A", while "/A" has no second slash and is its own root.
    const std::size_t ende = pfad.find('/', 1);
    const std::string wurzel = ende == std::string::npos ? pfad : pfad.substr(0, ende);
    const NamensEintrag* e = findeName(wurzel);
    if (e == nullptr || e->container == nullptr) {
        return -2;
    }
    const auto* maxUsb = wertOderNull<schluessel::container::MaxUSB>(*e->container->container);
    return maxUsb != nullptr ? *maxUsb : -2;
}

void MetaDatenartVZApp::baueFelder(const MetaFeldRecord* const* feldTabellen) {
    std::size_t anzahl = 0;
    for (const MetaFeldRecord* const* t = feldTabellen; t != nullptr && *t != nullptr; ++t) {
        for (const MetaFeldRecord* r = *t; r->pfadName != nullptr; ++r) {
            ++anzahl;
        }
    }
    felder_.reserve(anzahl);
    // As with the containers, the name index points into this vector, so it must not grow beyond
    // the counted size.
    feldEintraege_.reserve(anzahl);
    for (const MetaFeldRecord* const* t = feldTabellen; t != nullptr && *t != nullptr; ++t) {
        for (const MetaFeldRecord* r = *t; r->pfadName != nullptr; ++r) {
            const std::string_view pfad = r->pfadName;
            const std::map<std::string, std::string> annotationen = leseAnnotationen(r->annotationen);
            if (r->annotationen != nullptr) {
                registriereAnnotationen(annotationen, std::string(pfad));
            }
            felder_.push_back(std::make_unique<MetaFeld>(*this, *r, formatFuer(*r), annotationen));
            MetaFeld* feld = felder_.back().get();
            NamensEintrag& nachPfad = namen_[pfad];
            if (nachPfad.feldNachPfad != nullptr) {
                fehlerhafterRecord("Feldpfad doppelt", std::string(pfad));
            }
            if (r->uniqueName == nullptr) {
                fehlerhafterRecord("Feld ohne UniqueName", std::string(pfad));
            }
            // The same index serves paths and unique names, but each has its own slot, so a unique
            // name that equals a container's path is no conflict.
            NamensEintrag& nachName = namen_[std::string_view(r->uniqueName)];
            if (nachName.feldNachUniqueName != nullptr) {
                fehlerhafterRecord("UniqueName doppelt", std::string(pfad));
            }
            // emplace leaves an existing number untouched and reports false, which exposes the
            // duplicate without a separate search.
            if (!nummern_.emplace(r->feldnummer, feld).second) {
                fehlerhafterRecord("Feldnummer doppelt", std::string(pfad));
            }
            const NamensEintrag* eltern = findeName(elternPfad(pfad));
            if (eltern == nullptr || eltern->container == nullptr) {
                fehlerhafterRecord("Feld ohne Container", std::string(pfad));
            }
            auto* container = const_cast<MetaContainer*>(eltern->container->container);
            // Must come before the entry is created: getMaxIndices has no value to return until
            // initialisiere has stored one, and the entry takes the address of that value.
            feld->initialisiere(*container);
            container->addFeld(feld);
            // A field has the root of its container.
            feldEintraege_.push_back(FeldEintrag{feld, feld->getFormatDefinition(), &feld->getMaxIndices(),
                                                 &feld->getPfad(), &feld->getUniqueName(), eltern->container->maxUsb,
                                                 r->maxZeile, static_cast<std::int32_t>(r->feldnummer), r->indexField,
                                                 r->explicitlyMandatory});
            // Both slots point to one entry, so a lookup by path and one by unique name end at the
            // same field.
            nachPfad.feldNachPfad = &feldEintraege_.back();
            nachName.feldNachUniqueName = &feldEintraege_.back();
        }
    }
}

const IFormatDefinition* MetaDatenartVZApp::formatFuer(const MetaFeldRecord& record) {
    // The key uses the address of the format record, not its content: two records with equal
    // content at different addresses get two formats. The subscript creates an empty slot on first
    // use, and it stays empty if the factory gives null.
    std::unique_ptr<IFormatDefinition>& format = formate_[{record.typCode, record.format}];
    if (!format) {
        format.reset(FormatDefinitionFactory::create(static_cast<std::int32_t>(record.typCode), record.format, *this));
    }
    return format.get();
}

void MetaDatenartVZApp::setzeEigenschaften() {
    const MetaDatenartRecord& d = beschreibung_;
    // Writes by position and so skips the text lookup that setWert would do.
    auto setze = [this](P p, boost::any wert) { eigenschaften_.setzeAn(schluessel::stelle(p), std::move(wert)); };
    setze(P::Datenart, text(d.datenart));
    // A year of 0 leaves the key unset, so getWert answers it with the empty value; the
    // application version is handled the same way. The other texts are stored even when empty.
    if (d.vz != 0) {
        setze(P::VZ, std::to_string(d.vz));
    }
    if (d.appVersion != nullptr && d.appVersion[0] != '\0') {
        setze(P::AppVersion, text(d.appVersion));
    }
    setze(P::VZbasiert, d.vzBasiert);
    setze(P::Anwendung, text(d.anwendung));
    setze(P::Version, text(d.version));
    setze(P::BranchUrsprung, text(d.branchUrsprung));
    setze(P::Dezimaltrenner, d.dezimaltrenner);
    setze(P::ContainerListe, wurzeln_);
    setze(P::IndexFields, indexFelder_);
    setze(P::A12DV, d.a12dv);
    // Stores a null pointer of the key's own type, so a cast to that type succeeds even before
    // setXMLReader has been called.
    setze(P::XMLReader, k::XMLReader::Typ(nullptr));
    setze(P::XMLWriter, k::XMLWriter::Typ(nullptr));
    setze(P::kXMLRootGroupLevelAsRoot, d.xmlRootGroupLevelAsRoot);
    setze(P::kXMLRootElementName, text(d.xmlRootElementName));
    setze(P::kXMLSchemaSpecificationVersion, text(d.xmlSchemaSpecificationVersion));
    setze(P::DVLNamespace, text(d.dvlNamespace));
    setze(P::AnhaengeVersion, text(d.anhaengeVersion));
    setze(P::AnhaengeNamespace, text(d.anhaengeNamespace));
    if (d.annotationen != nullptr) {
        const std::map<std::string, std::string> annotationen = leseAnnotationen(d.annotationen);
        // The form has no path of its own, so its annotations are listed under the empty one.
        registriereAnnotationen(annotationen, std::string());
        setze(P::Annotation, annotationen);
    }
}

void MetaDatenartVZApp::registriereAnnotationen(const std::map<std::string, std::string>& annotationen,
                                                const std::string& pfad) {
    for (const auto& [key, wert] : annotationen) {
        // Indexed by annotation key first, then by path: a key used at "/A" and "/A/f" yields one
        // map with those two paths, which is what "ALL_AnnotatedEntities" returns.
        annotationen_[key][pfad] = wert;
    }
}

const boost::any& MetaDatenartVZApp::getWert(const std::string& key) const {
    if (key == k::MetaContainer::text) {
        throw std::runtime_error(
            "Fuer den Schluessel 'KEY_MetaContainer' muss ein Parameter angegeben werden. "
            "Dies erfolgt mit getWertParams().");
    }
    if (key == k::MetaFeld::text) {
        throw std::runtime_error(
            "Fuer den Schluessel 'KEY_MetaFeld' muss ein Parameter angegeben werden. "
            "Dies erfolgt mit getWertParams().");
    }
    if (key == k::kMetaFeldEindeutig) {
        throw std::runtime_error(
            "Fuer den Schluessel 'KEY_MetaFeldUnique' muss ein Parameter angegeben werden. "
            "Dies erfolgt mit getWertParams().");
    }
    // An admissible key without a value gives the empty boost::any; a key outside the list throws.
    return eigenschaften_.getWert(key);
}

boost::any MetaDatenartVZApp::getWertParams(const std::string& key, const std::vector<boost::any>& parameter) const {
    if (key == k::MetaFeld::text) {
        const FeldEintrag* e = feldNachName(einParameter(parameter, "Feldpfad"));
        // The cast fixes the type held by the boost::any. A caller must ask for const IMetaFeld*
        // exactly, as MetaFeld::getSbKzEintrag does, and a const MetaFeld* inside would make that
        // fail.
        return static_cast<const IMetaFeld*>(e != nullptr ? e->feld : nullptr);
    }
    if (key == k::MetaContainer::text) {
        return getMetaContainerByPfad(einParameter(parameter, "Pfadname"));
    }
    if (key == k::kMetaFeldEindeutig) {
        // With "A12DV" false the model also knows the path of each unique
        // name; it leads to the same field as the unique name itself.
        return getMetaFeldByUniqueName(einParameter(parameter, "UniqueName"));
    }
    if (key == k::Annotation::text) {
        return eigenschaften_.getAnnotation(key, parameter);
    }
    if (key == k::ALL_AnnotatedEntities::text) {
        if (parameter.size() != 1) {
            throw std::runtime_error("Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 1 sein");
        }
        const std::string* annotation = boost::any_cast<std::string>(&parameter[0]);
        if (annotation == nullptr) {
            throw std::runtime_error("Falscher Datentyp fuer Parameter (erwartet: std::string als Annotation key).");
        }
        const auto it = annotationen_.find(*annotation);
        // An annotation that nobody carries gives an empty boost::any, not an empty map.
        return it != annotationen_.end() ? boost::any(it->second) : boost::any();
    }
    // Other keys ignore the parameters.
    return getWert(key);
}

const MetaDatenartVZApp::FeldEintrag* MetaDatenartVZApp::feldNachName(const std::string& name) const {
    const NamensEintrag* e = findeName(name);
    if (e == nullptr) {
        return nullptr;
    }
    // The first character picks the slot: "/A/f" is read as a path, "f1" as a unique name. The
    // chosen slot may still be null, for instance when the path belongs to a container.
    return !name.empty() && name[0] == '/' ? e->feldNachPfad : e->feldNachUniqueName;
}

ITableCache& MetaDatenartVZApp::getTableCache() const {
    if (tableCache_ == nullptr) {
        throw std::runtime_error(
            "MetaDatenartVZApp::getTableCache() has been called although the generated code "
            "has not provided any ITableCache. This should not happen.");
    }
    return *tableCache_;
}

void MetaDatenartVZApp::setXMLReader(std::unique_ptr<IXMLReader> reader) {
    // The pointer must be read before the move empties reader. Publishing it first also means that
    // the property no longer names the previous reader when the assignment below destroys that
    // one.
    eigenschaften_.setzeAn(schluessel::stelle(P::XMLReader), k::XMLReader::Typ(reader.get()));
    reader_ = std::move(reader);
}

void MetaDatenartVZApp::setXMLWriter(std::unique_ptr<IXMLWriter> writer) {
    // Same order as in setXMLReader, for the same reason.
    eigenschaften_.setzeAn(schluessel::stelle(P::XMLWriter), k::XMLWriter::Typ(writer.get()));
    writer_ = std::move(writer);
}

const IMetaContainer* MetaDatenartVZApp::getMetaContainerByPfad(const std::string& pfad) const {
    const NamensEintrag* e = findeName(pfad);
    // An entry may exist only because a field uses the name, so the slot is tested as well as the
    // entry; the two field lookups below do likewise.
    return e != nullptr && e->container != nullptr ? e->container->container : nullptr;
}

const IMetaFeld* MetaDatenartVZApp::getMetaFeldByPfad(const std::string& pfad) const {
    const NamensEintrag* e = findeName(pfad);
    return e != nullptr && e->feldNachPfad != nullptr ? e->feldNachPfad->feld : nullptr;
}

const IMetaFeld* MetaDatenartVZApp::getMetaFeldByUniqueName(const std::string& uniqueName) const {
    const NamensEintrag* e = findeName(uniqueName);
    return e != nullptr && e->feldNachUniqueName != nullptr ? e->feldNachUniqueName->feld : nullptr;
}

const IMetaFeld* MetaDatenartVZApp::getMetaFeldByNummer(std::uint32_t feldnummer) const {
    const auto it = nummern_.find(feldnummer);
    return it != nummern_.end() ? it->second : nullptr;
}

// validierung_ is set by the last step of the constructor, so this must not be called while
// containers and fields are being built.
IMetaDataValidierung& MetaDatenartVZApp::getMetaDataValidierung() { return *validierung_; }

const IMetaDataValidierung& MetaDatenartVZApp::getMetaDataValidierung() const { return *validierung_; }

}  // namespace kalvorrules_48_0
