#pragma once

// One write of the declaration writer: the data in the order the meta model
// gives fields and containers, and the emitted text. Lives for one call.
//
// Data in the form's regular shape are written from flat records of their
// values: every field name is a path "/G1/.../Gn/F" whose groups are
// containers of the model, each in the container list of the one above (G1
// in the form's), F is in the field list of Gn, and every value carries one
// index per path segment. A value's place in the text is then the sequence
// of (kind, list position, index) of its segments, so the records are
// ordered by that, top-level group by top-level group, and written in one
// pass that opens and closes the groups between. Other data go through the
// element tree, whose order the regular write reproduces.

#include "kalvorrules/runtime/FlacheHashtabelle.h"
#include "kalvorrules/runtime/IndexVektor.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kalvorrules_48_0 {

class IDaten;
class IIdentifier;
class IMetaDatenartVZApp;
class IWobiDaten;
class XMLWriterModus;

class KXMLWriterInternal {
public:
    explicit KXMLWriterInternal(const IMetaDatenartVZApp& meta);
    virtual ~KXMLWriterInternal();
    KXMLWriterInternal(const KXMLWriterInternal&) = delete;
    KXMLWriterInternal& operator=(const KXMLWriterInternal&) = delete;

    // `nurBaum`: through the element tree whatever the shape of the data
    // (to compare the two).
    std::string write(const IDaten& daten, IWobiDaten* wobiDaten, const XMLWriterModus& modus, bool nurBaum = false);
    // The last write took the regular way.
    bool geordnetGeschrieben() const { return geordnet; }

    // The key of a child group within its parent: its element name and its
    // own index (the indices before are the parent's).
    struct Kindschluessel {
        std::string_view name;
        int index;
        bool operator==(const Kindschluessel& o) const { return index == o.index && name == o.name; }
    };
    struct KindschluesselHash {
        std::size_t operator()(const Kindschluessel& k) const noexcept {
            return std::hash<std::string_view>{}(k.name) ^ (static_cast<std::size_t>(k.index) * 0x9e3779b97f4a7c15ULL);
        }
    };
    // One node of the element tree: a group, or a field instance. The
    // nodes of one write live in the writer.
    struct Entity {
        // `fullName` must outlive the node; `elementName` lies in it or in
        // the writer.
        Entity(const std::string& fullName, IndexVektor indizes, std::string_view elementName, bool feld, int usb);

        const std::string& fullName;
        // The group child created last with its key, and all children.
        std::pair<Kindschluessel, Entity*> letzteGruppe{Kindschluessel{{}, 0}, nullptr};
        std::vector<Entity*> children;
        bool feld;
        int usb;
        IndexVektor indizes;
        std::string_view elementName;
        // A field's value, as the data's iterator gave it.
        std::string wert;
        // The position in the parent's field or container list (absent: -1),
        // set when the parent's children are sorted.
        int position = -1;
    };

    // Path -> position in a list; the first occurrence counts.
    using Positionen = std::unordered_map<std::string, int>;

private:
    struct Ordnung {
        Positionen container;
        Positionen felder;
    };
    enum class Art { Container, Feld, Transient };

    // The start and end tags of an element.
    struct Tags {
        std::string auf;
        std::string zu;
    };
    // A field name met in the data, with its place in the regular shape.
    struct Feldname {
        std::string text;
        Art art = Art::Feld;
        bool geordnet = false;
        // When `geordnet`, per path segment: the kind and list position
        // (groups 1 << 31 | position, the field its position), the element
        // name and the path up to the segment (the field's: `text`).
        std::vector<std::uint32_t> rang;
        std::vector<std::string_view> element;
        std::vector<const std::string*> pfad;
        // The tags of each segment's element.
        std::vector<const Tags*> tags;
        // The room a value's tags and those of the groups above it take at
        // most: per segment its element name twice and five bytes.
        std::size_t tagRaum = 0;
    };
    // One value of the regular write: its name, its indices and its text
    // in the write's buffers, its Usb and its top-level group.
    struct Wertsatz {
        std::uint32_t name;
        std::uint32_t indizes;
        std::uint32_t wert;
        std::uint32_t laenge;
        std::uint32_t oben;
        int usb;
    };
    // The regular write; false, having written nothing, when a value lies
    // outside the regular shape.
    bool schreibeGeordnet(const IDaten& daten, std::string& inhalt, std::string& anhaenge);
    std::uint32_t feldname(const std::string& name);
    void ordne(Feldname& name);
    const std::string& gespeicherterPfad(std::string_view pfad);
    // The tags of the element of a segment, made once per path.
    const Tags& tagsVon(const std::string* pfad, std::string_view element);
    void schreibeFeld(std::string& aus, const Feldname& name, const int* indizes, int usb, std::string_view wert);

    // The write through the element tree.
    void schreibeBaum(const IDaten& daten, std::string& inhalt, std::string& anhaenge);
    void baueBaum(const IDaten& daten);
    // Enters the field instance with its value below `eltern`, creating the
    // groups between; `name` is the identifier's name as stored in `arten`.
    void fuegeEin(Entity& eltern, const IIdentifier& id, const std::string& name, std::string wert);
    // The path of the group `komponente` below the group path `eltern`, stored
    // once per write; `komponente` must live as long as the write.
    const std::string& gruppenpfad(const std::string& eltern, std::string_view komponente);
    // The model's answer for the name, with the name as stored.
    const std::pair<const std::string, Art>& artVon(const std::string& name);
    const Ordnung& ordnungVon(const std::string& pfad);
    using Liste = std::vector<Entity*>;
    // The children of one group in order: fields before groups, each by its
    // position in the group's list (absent: -1), then by indices; stable.
    static void sortiere(Liste& liste, const Ordnung& ordnung);
    void pruefeLuecken(Liste& liste);
    void schreibe(const Entity& e, std::string& aus);

    const IMetaDatenartVZApp& meta;
    const bool rootGroupAsRoot;
    const std::string rootElementName;
    const std::string anhaengeVersion;
    // Container path -> positions of its sub-containers and of its fields.
    std::unordered_map<std::string, Ordnung> ordnungen;
    const bool wobiAnnotation;
    const std::string appVersion;
    // The nodes of the write; the top-level ones in the order of creation,
    // and by key.
    std::deque<Entity> knoten;
    Liste topLevel;
    std::unordered_map<Kindschluessel, Entity*, KindschluesselHash> topLevelIndex;
    // Every group below a group, by its parent and its key.
    struct GruppenSchluessel {
        const Entity* eltern;
        Kindschluessel kind;
        bool operator==(const GruppenSchluessel& o) const { return eltern == o.eltern && kind == o.kind; }
    };
    struct GruppenSchluesselHash {
        std::size_t operator()(const GruppenSchluessel& k) const noexcept {
            return KindschluesselHash{}(k.kind) ^ std::hash<const void*>{}(k.eltern);
        }
    };
    FlacheHashtabelle<GruppenSchluessel, Entity*, GruppenSchluesselHash> gruppen;

    // For one write: what the model says about each name, and the group
    // paths by parent path and element name.
    std::unordered_map<std::string, Art> arten;
    struct PfadSchluessel {
        const std::string* eltern;
        std::string_view komponente;
        bool operator==(const PfadSchluessel& o) const { return eltern == o.eltern && komponente == o.komponente; }
    };
    struct PfadSchluesselHash {
        std::size_t operator()(const PfadSchluessel& k) const noexcept {
            return std::hash<std::string_view>{}(k.komponente) ^ std::hash<const void*>{}(k.eltern);
        }
    };
    std::unordered_map<PfadSchluessel, std::string, PfadSchluesselHash> gruppenpfade;
    IWobiDaten* wobiDaten = nullptr;
    bool werteMaskieren = true;
    bool anhaengeVerschachtelt = false;
    bool geordnet = false;
    // The form's top-level containers.
    Ordnung wurzel;

    // For the regular write: the names met and the paths of their groups
    // (both stored once and never moved), the values' records, indices and
    // texts.
    std::vector<std::unique_ptr<Feldname>> namen;
    std::unordered_map<std::string_view, std::uint32_t> namenIndex;
    std::uint32_t letzterName = 0;
    std::deque<std::string> pfadTexte;
    std::unordered_map<std::string_view, const std::string*> pfadIndex;
    std::unordered_map<const std::string*, Tags> tagsJePfad;
    std::vector<Wertsatz> saetze;
    std::vector<int> indexPuffer;
    std::string wertPuffer;
    // The indices of the field whose reference id is asked for.
    std::vector<int> referenzIndizes;
};

}  // namespace kalvorrules_48_0
