#pragma once

// One write of the declaration writer: the element tree of the data, its
// order from the meta model and the emitted text. Lives for one call.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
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
    // The paths of one write, each stored once; nodes refer to them.
    using Pfade = std::unordered_set<std::string>;

    // One node of the element tree: a group, or a field instance.
    class Entity {
    public:
        // `fullName` must outlive the node; `elementName` lies in it or in
        // the writer.
        Entity(const std::string& fullName, std::vector<int> indizes, std::string_view elementName, bool feld,
               int usb);
        virtual ~Entity();

        // Enters the field instance below this node, creating the groups
        // between; `name` is the identifier's name as stored in `pfade`.
        void addChild(const IIdentifier& id, const std::string& name, Pfade& pfade);

        const std::string& fullName;
        // The group children.
        std::unordered_map<Kindschluessel, Entity*, KindschluesselHash> childIndex;
        std::vector<std::unique_ptr<Entity>> children;
        bool feld;
        int usb;
        std::vector<int> indizes;
        std::string_view elementName;
    };

    // The order of the children of one group: fields before groups, each by
    // its position in the group's list (absent: -1), then by indices.
    class EntityComparator {
    public:
        using Positionen = std::unordered_map<std::string, int>;
        EntityComparator(const Positionen& containerOrdnung, const Positionen& feldOrdnung)
            : containerOrdnung(&containerOrdnung), feldOrdnung(&feldOrdnung) {}
        virtual ~EntityComparator() = default;
        bool operator()(const Entity* a, const Entity* b) const;

    private:
        const Positionen* containerOrdnung;
        const Positionen* feldOrdnung;
    };

private:
    struct Ordnung {
        EntityComparator::Positionen container;
        EntityComparator::Positionen felder;
    };
    enum class Art { Container, Feld, Transient };

    void baueBaum(const IDaten& daten);
    // The model's answer for the name, with the name as stored.
    const std::pair<const std::string, Art>& artVon(const std::string& name);
    const Ordnung& ordnungVon(const std::string& pfad);
    using Liste = std::vector<std::unique_ptr<Entity>>;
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
    // The top-level nodes in the order of creation, and by key.
    std::vector<std::unique_ptr<Entity>> topLevel;
    std::unordered_map<Kindschluessel, Entity*, KindschluesselHash> topLevelIndex;

    // For one write: what the model says about each name, the group paths,
    // and the output.
    std::unordered_map<std::string, Art> arten;
    Pfade pfade;
    const IDaten* daten = nullptr;
    IWobiDaten* wobiDaten = nullptr;
    bool werteMaskieren = true;
};

}  // namespace kalvorrules_48_0
