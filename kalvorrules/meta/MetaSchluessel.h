// The property keys of the meta model: for the form, a container and a
// field, every admissible key text in list order and the type of the value
// stored under it. Readers of the meta model (frame, print, runtime) take
// the key texts and the value types from here:
//
//   const auto& indizes = wertVon<schluessel::feld::MaxIndices>(feld);  // std::vector<std::int32_t>
//
// The keys are case-sensitive texts: the form's "Dezimaltrenner" and the
// field's "DezimalTrenner" are different keys.
#pragma once

#include "kalvorrules/meta/IMetaEntity.h"

#include <boost/any.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

class IXMLReader;
class IXMLWriter;

// The value types, named once.
namespace metatyp {
using Text = std::string;
using Zeichen = char;
using Wahrheitswert = bool;
using Ganzzahl = std::int32_t;
using ContainerZeiger = const IMetaContainer*;
using ContainerListe = std::vector<const IMetaContainer*>;
using FeldZeiger = const IMetaFeld*;
using FelderListe = std::vector<const IMetaFeld*>;
// A container's own live list of index fields.
using IndexFelderZeiger = const std::vector<const IMetaFeld*>*;
using XMLReaderZeiger = const IXMLReader*;
using XMLWriterZeiger = const IXMLWriter*;
using TextMap = std::map<std::string, std::string>;
using IndexListe = std::vector<std::int32_t>;
using TextListe = std::vector<std::string>;
// value -> (category -> category value)
using KategorieMap = std::map<std::string, std::map<std::string, std::string>>;
// index vector -> (Sachbereich, Kennzahl)
using SbKzMap = std::map<std::vector<std::int32_t>, std::pair<std::string, std::string>>;
// Admissible, never set.
struct KeinWert {};
}  // namespace metatyp

// One struct per key: schluessel::feld::MaxIndices::text is "MaxIndices",
// ::Typ its value type, ::position its place in the entity's key list.
namespace schluessel {

#define KR_SCHLUESSEL_STRUCT(name, typ)                      \
    struct name {                                            \
        static constexpr const char* text = #name;           \
        using Typ = metatyp::typ;                            \
        static constexpr Position position = Position::name; \
    };
#define KR_SCHLUESSEL_POSITION(name, typ) name,
#define KR_SCHLUESSEL_TEXT(name, typ) #name,

namespace formular {
enum class Position : std::uint8_t {
#define KR_FORMULAR_SCHLUESSEL KR_SCHLUESSEL_POSITION
#define KR_CONTAINER_SCHLUESSEL(name, typ)
#define KR_FELD_SCHLUESSEL(name, typ)
#include "kalvorrules/meta/MetaSchluessel.def"
#undef KR_FORMULAR_SCHLUESSEL
    Anzahl
};
// The key texts in list order, ended by null.
inline constexpr const char* kTexte[] = {
#define KR_FORMULAR_SCHLUESSEL KR_SCHLUESSEL_TEXT
#include "kalvorrules/meta/MetaSchluessel.def"
#undef KR_FORMULAR_SCHLUESSEL
    nullptr};
#define KR_FORMULAR_SCHLUESSEL KR_SCHLUESSEL_STRUCT
#include "kalvorrules/meta/MetaSchluessel.def"
#undef KR_FORMULAR_SCHLUESSEL
#undef KR_CONTAINER_SCHLUESSEL
#undef KR_FELD_SCHLUESSEL
// Answered by the form, not in its key list: the field by unique name.
inline constexpr const char* kMetaFeldEindeutig = "MetaFeldEindeutig";
}  // namespace formular

namespace container {
enum class Position : std::uint8_t {
#define KR_FORMULAR_SCHLUESSEL(name, typ)
#define KR_CONTAINER_SCHLUESSEL KR_SCHLUESSEL_POSITION
#define KR_FELD_SCHLUESSEL(name, typ)
#include "kalvorrules/meta/MetaSchluessel.def"
#undef KR_CONTAINER_SCHLUESSEL
    Anzahl
};
inline constexpr const char* kTexte[] = {
#define KR_CONTAINER_SCHLUESSEL KR_SCHLUESSEL_TEXT
#include "kalvorrules/meta/MetaSchluessel.def"
#undef KR_CONTAINER_SCHLUESSEL
    nullptr};
#define KR_CONTAINER_SCHLUESSEL KR_SCHLUESSEL_STRUCT
#include "kalvorrules/meta/MetaSchluessel.def"
#undef KR_FORMULAR_SCHLUESSEL
#undef KR_CONTAINER_SCHLUESSEL
#undef KR_FELD_SCHLUESSEL
}  // namespace container

namespace feld {
enum class Position : std::uint8_t {
#define KR_FORMULAR_SCHLUESSEL(name, typ)
#define KR_CONTAINER_SCHLUESSEL(name, typ)
#define KR_FELD_SCHLUESSEL KR_SCHLUESSEL_POSITION
#include "kalvorrules/meta/MetaSchluessel.def"
#undef KR_FELD_SCHLUESSEL
    Anzahl
};
inline constexpr const char* kTexte[] = {
#define KR_FELD_SCHLUESSEL KR_SCHLUESSEL_TEXT
#include "kalvorrules/meta/MetaSchluessel.def"
#undef KR_FELD_SCHLUESSEL
    nullptr};
#define KR_FELD_SCHLUESSEL KR_SCHLUESSEL_STRUCT
#include "kalvorrules/meta/MetaSchluessel.def"
#undef KR_FORMULAR_SCHLUESSEL
#undef KR_CONTAINER_SCHLUESSEL
#undef KR_FELD_SCHLUESSEL
}  // namespace feld

#undef KR_SCHLUESSEL_STRUCT
#undef KR_SCHLUESSEL_POSITION
#undef KR_SCHLUESSEL_TEXT

// The place of a key in its entity's value array.
template <typename Position>
constexpr std::size_t stelle(Position position) {
    return static_cast<std::size_t>(position);
}

}  // namespace schluessel

// The value under the key K with its type; boost::bad_any_cast when it is
// not set or holds another type.
template <typename K>
const typename K::Typ& wertVon(const IMetaEntity& entity) {
    return boost::any_cast<const typename K::Typ&>(entity.getWert(K::text));
}

// The value under the key K, null when it is not set or holds another type.
template <typename K>
const typename K::Typ* wertOderNull(const IMetaEntity& entity) {
    return boost::any_cast<typename K::Typ>(&entity.getWert(K::text));
}

// The value under the key K, null when it is not set; boost::bad_any_cast
// when it holds another type.
template <typename K>
const typename K::Typ* wertWennGesetzt(const IMetaEntity& entity) {
    const boost::any& wert = entity.getWert(K::text);
    return wert.empty() ? nullptr : &boost::any_cast<const typename K::Typ&>(wert);
}

}  // namespace kalvorrules_48_0
