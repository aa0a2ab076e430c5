/*
 * Answers value reads of a wrapped data block, laying the form's containers over it: a path the
 * meta query finds as a container reads as "x", and other values come from the block through the
 * stored pointer. The base part is built without values, so a lookup falling back on it would find
 * nothing. Both views refuse new values through one shared function.
 */
#include "comp/mirtzok2/data/ZOKDatenWrapper.h"

#include <stdexcept>

namespace mirt::zok2 {

namespace kr = kalvorrules_48_0;

namespace {

[[noreturn]] void verweigereAddWert() {
    throw std::runtime_error("Die Methode 'addWert()' wird vom ZOKDatenWrapper nicht unterstuetzt");
}

}  // namespace

// The parameter hides the member, so the address taken is that of the caller's block; meta is
// dereferenced here and must not be null.
ZOKDatenWrapper::ZOKDatenWrapper(const ZOKDaten& daten, const kr::IMetaDatenartVZApp* meta)
    : ZOKDaten(daten, OhneWerte()), daten(&daten), meta(*meta) {}

ZOKDatenWrapper::~ZOKDatenWrapper() = default;

std::string ZOKDatenWrapper::getWert(const kr::IIdentifier& id) const {
    return meta.container(id.getFeldkennung()) != nullptr ? std::string("x") : daten->getWert(id);
}

kr::IDatenIterator* ZOKDatenWrapper::createIterator() const { return daten->createIterator(); }

void ZOKDatenWrapper::addWert(const kr::IIdentifier&, std::string) { verweigereAddWert(); }
void ZOKDatenWrapper::addWertUnterPfad(std::uint32_t, const kr::IIdentifier&, std::string_view) { verweigereAddWert(); }

std::string ZOKDatenWrapper::toKennungstextOriginal(const kr::IIdentifier& id) const {
    return daten->toKennungstext(id);
}

ZOKErklDatenWrapper::ZOKErklDatenWrapper(const ZOKErklDaten& daten, const kr::IMetaDatenartVZApp* meta)
    : ZOKErklDaten(daten, OhneWerte()), daten(&daten), meta(*meta) {}

ZOKErklDatenWrapper::~ZOKErklDatenWrapper() = default;

std::string ZOKErklDatenWrapper::getWert(const kr::IIdentifier& id) const {
    return meta.container(id.getFeldkennung()) != nullptr ? std::string("x") : daten->getWert(id);
}

// The call is virtual: a wrapped ZOKEErklDaten still gives its indexed path text, not the short
// text of this view's base.
std::string ZOKErklDatenWrapper::toKennungstext(const kr::IIdentifier& id) const { return daten->toKennungstext(id); }

kr::IDatenIterator* ZOKErklDatenWrapper::createIterator() const { return daten->createIterator(); }

// The inherited header setters end here too, so on a view they throw as well.
void ZOKErklDatenWrapper::addWert(const kr::IIdentifier&, std::string) { verweigereAddWert(); }
void ZOKErklDatenWrapper::addWertUnterPfad(std::uint32_t, const kr::IIdentifier&, std::string_view) {
    verweigereAddWert();
}

std::string ZOKErklDatenWrapper::getPrivateKennnummer(const kr::IIdentifier& id) const {
    return daten->getPrivateKennnummer(id);
}

}  // namespace mirt::zok2
