/*
 * Answers questions about a form from its meta model. Form-wide properties are read by key, while
 * names go through meta_.findeName, whose entry can offer a field by path, a field by unique name
 * and a container. Private helpers pick one of these slots, some returning null and others
 * throwing for an unknown name, and the public methods build on whichever suits them. Returned
 * references and pointers lead into the model, so they depend on its lifetime.
 */
#include "kalvorrules/meta/MetaDataValidierungIntern.h"

#include "kalvorrules/meta/MetaContainer.h"
#include "kalvorrules/meta/MetaFeld.h"
#include "kalvorrules/meta/MetaSchluessel.h"

#include <stdexcept>

namespace kalvorrules_48_0 {

namespace formular = schluessel::formular;

namespace {

// Being noreturn, it lets callers use a pointer right after their null check, and lets
// getUniqueName end without a return statement.
[[noreturn]] void feldUnbekannt(const std::string& name) {
    throw std::invalid_argument("Feld <" + name + "> in Regelmenge nicht definiert");
}

}  // namespace

MetaDataValidierungIntern::MetaDataValidierungIntern(const MetaDatenartVZApp& meta, char dezimaltrenner,
                                                     const std::vector<std::string>* usbIndexFeldNamen,
                                                     std::uint32_t jahr, const boost::posix_time::ptime* jahresbeginn)
    : meta_(meta),
      dezimaltrenner_(dezimaltrenner),
      usbIndexFeldNamen_(usbIndexFeldNamen),
      jahr_(jahr),
      jahresbeginn_(jahresbeginn),
      nichtA12DV_(!wertVon<formular::A12DV>(meta)) {}

// The cast to a reference avoids a copy, so the result refers to the string inside the model. A
// property that holds no text raises boost::bad_any_cast.
const std::string& MetaDataValidierungIntern::text(const char* key) const {
    return boost::any_cast<const std::string&>(meta_.getWert(key));
}

const std::string& MetaDataValidierungIntern::getAnwendung() const { return text(formular::Anwendung::text); }

const std::string& MetaDataValidierungIntern::getDatenart() const { return text(formular::Datenart::text); }

bool MetaDataValidierungIntern::isVZbasiert() const { return wertVon<formular::VZbasiert>(meta_); }

const std::string& MetaDataValidierungIntern::getVZ() const { return text(formular::VZ::text); }

const std::string& MetaDataValidierungIntern::getAppVersion() const { return text(formular::AppVersion::text); }

const std::string& MetaDataValidierungIntern::getVersion() const { return text(formular::Version::text); }

bool MetaDataValidierungIntern::isNichtA12DV() const { return nichtA12DV_; }

bool MetaDataValidierungIntern::hatIndexFelder() const { return wertVon<formular::IndexFields>(meta_); }

const MetaDataValidierungIntern::FeldEintrag* MetaDataValidierungIntern::feld(const std::string& name) const {
    const MetaDatenartVZApp::NamensEintrag* e = meta_.findeName(name);
    if (e == nullptr) {
        return nullptr;
    }
    // The first character selects the slot: "/a/b" is looked up as a path, "b" as a unique name.
    // The empty check comes first, so an empty name counts as a unique name.
    return !name.empty() && name[0] == '/' ? e->feldNachPfad : e->feldNachUniqueName;
}

// Looks only at the unique-name slot. A string known just as a field path gives null here although
// feld finds it, so isFeld can be true where isEindeutigesFeld is false.
const MetaDataValidierungIntern::FeldEintrag* MetaDataValidierungIntern::feldNachUniqueName(
    const std::string& uniqueName) const {
    const MetaDatenartVZApp::NamensEintrag* e = meta_.findeName(uniqueName);
    return e != nullptr ? e->feldNachUniqueName : nullptr;
}

// The throwing counterpart of feldNachUniqueName; getFeldMaxIndices and getFeldnummer rely on it
// and need no null check.
const MetaDataValidierungIntern::FeldEintrag& MetaDataValidierungIntern::eindeutigesFeld(
    const std::string& uniqueName) const {
    const FeldEintrag* f = feldNachUniqueName(uniqueName);
    if (f == nullptr) {
        feldUnbekannt(uniqueName);
    }
    return *f;
}

// Gives null both for an unknown name and for one that belongs to fields only.
const MetaDataValidierungIntern::ContainerEintrag* MetaDataValidierungIntern::findeContainer(
    const std::string& pfad) const {
    const MetaDatenartVZApp::NamensEintrag* e = meta_.findeName(pfad);
    return e != nullptr ? e->container : nullptr;
}

// The throwing counterpart of findeContainer, for callers that cannot go on without a container.
const MetaDataValidierungIntern::ContainerEintrag& MetaDataValidierungIntern::container(const std::string& pfad) const {
    const ContainerEintrag* c = findeContainer(pfad);
    if (c == nullptr) {
        throw std::invalid_argument("Container <" + pfad + "> in Regelmenge nicht definiert");
    }
    return *c;
}

// A field's unique name wins over a container of the same name. A field path is not accepted as a
// field: it falls through to container(), so unless a container has that name the error speaks of
// a container.
const std::string& MetaDataValidierungIntern::getPfadName(const std::string& name) const {
    if (const FeldEintrag* f = feldNachUniqueName(name)) {
        return *f->pfad;
    }
    return *container(name).pfad;
}

// Unlike getPfadName, this accepts a field by path as well as by unique name. A container has no
// separate unique name, so its path is returned.
const std::string& MetaDataValidierungIntern::getUniqueName(const std::string& name) const {
    if (const FeldEintrag* f = feld(name)) {
        return *f->uniqueName;
    }
    if (const ContainerEintrag* c = findeContainer(name)) {
        return *c->pfad;
    }
    feldUnbekannt(name);
}

bool MetaDataValidierungIntern::isContainer(const std::string& pfad) const { return findeContainer(pfad) != nullptr; }

// Reads the limits from the field object itself, without the name index; getFeldMaxIndices is the
// way in by name.
const std::vector<std::int32_t>& MetaDataValidierungIntern::getMaxIndices(const IMetaFeld* feld) const {
    if (feld == nullptr) {
        throw std::invalid_argument("Internal error: the method getMaxIndices was called without a field.");
    }
    return wertVon<schluessel::feld::MaxIndices>(*feld);
}

const std::vector<std::int32_t>& MetaDataValidierungIntern::getFeldMaxIndices(const std::string& uniqueName) const {
    return *eindeutigesFeld(uniqueName).maxIndices;
}

const std::vector<std::int32_t>& MetaDataValidierungIntern::getContainerMaxIndices(const std::string& pfad) const {
    return *container(pfad).maxIndices;
}

std::int32_t MetaDataValidierungIntern::getFeldnummer(const std::string& uniqueName) const {
    return eindeutigesFeld(uniqueName).feldnummer;
}

bool MetaDataValidierungIntern::isEindeutigesFeld(const std::string& uniqueName) const {
    return feldNachUniqueName(uniqueName) != nullptr;
}

const std::vector<const IMetaFeld*>* MetaDataValidierungIntern::getIndexFelder(const std::string& pfad) const {
    return container(pfad).indexFelder;
}

// An unknown name simply counts as no index field, whereas isExplicitlyMandatory throws for one.
bool MetaDataValidierungIntern::isIndexFeld(const std::string& uniqueName) const {
    const FeldEintrag* f = feldNachUniqueName(uniqueName);
    return f != nullptr && f->indexFeld;
}

bool MetaDataValidierungIntern::isExplicitlyMandatory(const std::string& name) const {
    const FeldEintrag* f = feld(name);
    if (f == nullptr) {
        feldUnbekannt(name);
    }
    return f->explizitPflicht;
}

// What is thrown is a pointer, so only a handler for a pointer type such as std::invalid_argument*
// matches; one for const std::exception& does not.
const IMetaFeld* MetaDataValidierungIntern::getMetaFeld(const std::string& name) const {
    const FeldEintrag* f = feld(name);
    if (f == nullptr) {
        // Thrown as a pointer; the catcher owns it.
        throw new std::invalid_argument("The set of fields does not contain <" + name + ">.");
    }
    return f->feld;
}

// Mixes unique names of fields with paths of sub-containers in one sorted set, where equal strings
// merge. An unknown path gives an empty set, since both helpers do.
std::set<std::string> MetaDataValidierungIntern::getUnterelemente(const std::string& pfad) const {
    std::set<std::string> namen = getFeldNamen(pfad);
    std::set<std::string> pfade = getUnterContainerPfade(pfad);
    namen.insert(pfade.begin(), pfade.end());
    return namen;
}

std::set<std::string> MetaDataValidierungIntern::getUnterContainerPfade(const std::string& pfad) const {
    std::set<std::string> pfade;
    if (const ContainerEintrag* c = findeContainer(pfad)) {
        for (const IMetaContainer* kind : c->container->getUnterContainer()) {
            // The unchecked cast requires every sub-container in the model to be a MetaContainer.
            // Only direct children are listed, not deeper levels.
            pfade.insert(static_cast<const MetaContainer*>(kind)->getPfad());
        }
    }
    return pfade;
}

std::set<std::string> MetaDataValidierungIntern::getFeldNamen(const std::string& pfad) const {
    std::set<std::string> namen;
    if (const ContainerEintrag* c = findeContainer(pfad)) {
        for (const IMetaFeld* f : c->container->getFelder()) {
            // As with the containers, the cast relies on each field being a MetaFeld.
            namen.insert(static_cast<const MetaFeld*>(f)->getUniqueName());
        }
    }
    return namen;
}

// Here a container takes precedence over a field of the same name, the reverse of getPfadName. The
// result is -2 for an unknown name and also for one known only as a field path.
std::int32_t MetaDataValidierungIntern::getMaxUsb(const std::string& name) const {
    const MetaDatenartVZApp::NamensEintrag* e = meta_.findeName(name);
    if (e == nullptr) {
        return -2;
    }
    if (e->container != nullptr) {
        return e->container->maxUsb;
    }
    return e->feldNachUniqueName != nullptr ? e->feldNachUniqueName->maxUsb : -2;
}

const IFormatDefinition* MetaDataValidierungIntern::getFormatDefinition(const std::string& uniqueName) const {
    const FeldEintrag* f = feldNachUniqueName(uniqueName);
    return f != nullptr ? f->format : nullptr;
}

// A result of 0 can come from an unknown name or from a stored 0; isEindeutigesFeld tells the two
// apart.
std::uint32_t MetaDataValidierungIntern::getMaxZeile(const std::string& uniqueName) const {
    const FeldEintrag* f = feldNachUniqueName(uniqueName);
    return f != nullptr ? f->maxZeile : 0;
}

}  // namespace kalvorrules_48_0
