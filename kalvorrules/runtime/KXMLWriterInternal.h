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

        // Enters the field instance with its value below this node, creating
        // the groups between; `name` is the identifier's name as stored in
        // `pfade`.
        void addChild(const IIdentifier& id, const std::string& name, std::string wert, Pfade& pfade);

        const std::string& fullName;
        // The group children.
        std::unordered_map<Kindschluessel, Entity*, KindschluesselHash> childIndex;
        std::vector<std::unique_ptr<Entity>> children;
        bool feld;
        int usb;
        std::vector<int> indizes;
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
    // The model's answer for the name, with the name as stored.
    const std::pair<const std::string, Art>& artVon(const std::string& name);
    const Ordnung& ordnungVon(const std::string& pfad);
    using Liste = std::vector<std::unique_ptr<Entity>>;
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
    // The top-level nodes in the order of creation, and by key.
    std::vector<std::unique_ptr<Entity>> topLevel;
    std::unordered_map<Kindschluessel, Entity*, KindschluesselHash> topLevelIndex;

    // For one write: what the model says about each name, the group paths,
    // and the output.
    std::unordered_map<std::string, Art> arten;
    Pfade pfade;
    IWobiDaten* wobiDaten = nullptr;
    bool werteMaskieren = true;
};

}  // namespace kalvorrules_48_0
