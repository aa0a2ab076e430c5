#pragma once

// One write of the declaration writer: the element tree of the data, its
// order from the meta model and the emitted text. Lives for one call.

#include "kalvorrules/runtime/FlacheHashtabelle.h"
#include "kalvorrules/runtime/IndexVektor.h"

#include <cstddef>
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

    std::string write(const IDaten& daten, IWobiDaten* wobiDaten, const XMLWriterModus& modus);

    // The key of a child group within its parent: its element name and its
    // own index (the indices before are the parent's).
    struct Kindschluessel {
        std::string_view name;
        int index;
        bool operator==(const Kindschluessel& o) const { return index == o.index && name == o.name; }
    };
    struct KindschluesselHash {
        std::size_t operator()(const Kindschluessel& k) const noexcept
        {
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
        std::size_t operator()(const GruppenSchluessel& k) const noexcept
        {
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
        std::size_t operator()(const PfadSchluessel& k) const noexcept
        {
            return std::hash<std::string_view>{}(k.komponente) ^ std::hash<const void*>{}(k.eltern);
        }
    };
    std::unordered_map<PfadSchluessel, std::string, PfadSchluesselHash> gruppenpfade;
    IWobiDaten* wobiDaten = nullptr;
    bool werteMaskieren = true;
};

}  // namespace kalvorrules_48_0
