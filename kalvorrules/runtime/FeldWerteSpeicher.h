#pragma once

// The participant key registry of the runtime data: for every index field
// (the key field of a keyed group such as "/SE/Beteiligter") the key value of
// each group instance, and which instances hold any data, so that rules find
// an instance by its key, list the keys present, and a missing key of the
// only instance of a group is supplied with the field's standard value.
//
// A prefix is an identifier's index vector without its last two entries (the
// instance of the key field's group and the row); the instance is the
// second-to-last entry.

#include "kalvorrules/runtime/IndexVektor.h"
#include "kalvorrules/runtime/RtInternalIdentifier.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kalvorrules_48_0 {

class IMetaDataValidierung;

// A view of a run of index entries, for lookups without a copy.
struct IndexSpanne {
    const int* daten = nullptr;
    std::size_t n = 0;
};

// Orders index vectors lexicographically (a prefix first) and compares them
// with views.
struct IndexVektorKleiner {
    using is_transparent = void;
    static bool kleiner(const int* a, std::size_t na, const int* b, std::size_t nb) {
        for (std::size_t i = 0; i < na && i < nb; ++i) {
            if (a[i] != b[i]) {
                return a[i] < b[i];
            }
        }
        return na < nb;
    }
    bool operator()(const IndexVektor& a, const IndexVektor& b) const {
        return kleiner(a.data(), a.size(), b.data(), b.size());
    }
    bool operator()(const IndexVektor& a, const IndexSpanne& b) const {
        return kleiner(a.data(), a.size(), b.daten, b.n);
    }
    bool operator()(const IndexSpanne& a, const IndexVektor& b) const {
        return kleiner(a.daten, a.n, b.data(), b.size());
    }
};

class FeldWerteSpeicher {
public:
    // Canonical key text to instance.
    using Schluesseltabelle = std::map<std::string, std::uint32_t, std::less<>>;
    using Instanzbelegung = std::map<IndexVektor, std::set<std::uint32_t>, IndexVektorKleiner>;

    // The occupancy of one index field path: its table, found once, and the
    // instance entered last, so that the values of one instance, loaded one
    // after the other, enter it once.
    struct Belegungsziel {
        Instanzbelegung* tabelle = nullptr;
        IndexVektor letzterPraefix;
        std::uint32_t letzteInstanz = 0;
        bool hatLetzte = false;
    };
    // What setValue needs of a field, asked once per name; a caller that
    // loads many values keeps it (feldInfo) and hands it to setValue.
    struct FeldInfo {
        bool indexFeld = false;
        std::string container;  // the key's group, for an index field
        // The index field paths of the enclosing keyed groups with their
        // depth and their occupancy.
        std::vector<std::pair<std::string, std::size_t>> belegungsPfade;
        std::vector<Belegungsziel*> belegungsZiele;
    };

    explicit FeldWerteSpeicher(const IMetaDataValidierung* meta) : meta(meta) {}

    // Records the key of an index field's value and marks the enclosing
    // instances of keyed groups as occupied.
    void setValue(const RtInternalIdentifier& identifier, const std::string& wert);
    // The same for the field's entry and its indices.
    void setValue(const FeldInfo& feld, const std::string& uniqueName, const int* indizes, std::size_t n,
                  std::string_view wert);
    const FeldInfo& feldInfo(const std::string& uniqueName) { return info(uniqueName); }
    // Records that the runtime registered this identifier of an index field.
    void addIdentifier(const RtInternalIdentifier& identifier);
    // The index-field identifiers that are to receive their standard value
    // (the single occupied instance of a group without key); empties the
    // occupancy, so a second call finds nothing until values are loaded again.
    std::set<RtInternalIdentifier> getAllIdentifiers();
    // The key table of the group at the prefix, or null.
    const Schluesseltabelle* findValue(std::string_view containerPfad, IndexSpanne praefix) const;
    const Schluesseltabelle* findValue(const std::string& containerPfad, const std::vector<int>& praefix) const {
        return findValue(containerPfad, IndexSpanne{praefix.data(), praefix.size()});
    }
    bool containsIdentifier(const RtInternalIdentifier& identifier) const;
    // Counts the keys recorded: an answer drawn from the key tables holds as
    // long as this is unchanged.
    std::uint64_t schluesselStand() const noexcept { return schluesselStand_; }
    // Some identifier was recorded (a key set aside).
    bool hatRegistrierte() const noexcept { return !registriert.empty(); }
    // The instance of the group at the prefix whose key is the value; -5 when
    // none is registered.
    int getValue(std::string_view containerPfad, IndexSpanne praefix, const std::string& schluessel) const;
    int getValue(const std::string& containerPfad, const std::vector<int>& praefix,
                 const std::string& schluessel) const {
        return getValue(containerPfad, IndexSpanne{praefix.data(), praefix.size()}, schluessel);
    }

    // The canonical text of a key value: number fields lose leading zeros,
    // trailing decimal zeros and separators, so "3", "03" and "3,0" agree.
    std::string normalisiereSchluessel(const std::string& uniqueName, const std::string& wert) const;
    // The paths of the index fields of the container and of all its ancestors.
    std::set<std::string> getIndexFeldPfade(const std::string& containerPfad);
    // The unique name of the container's only index field, or "".
    std::string getEinzigesIndexFeld(std::string_view containerPfad) const;

    const std::map<std::string, std::map<IndexVektor, std::set<std::uint32_t>, IndexVektorKleiner>>& getBelegung()
        const noexcept {
        return belegung;
    }

private:
    // The engine's own names, English verb and German noun like its setValue
    // and addIdentifier: setSchluessel records an instance's key, addBelegung
    // an instance that holds data.
    void setSchluessel(const std::string& containerPfad, IndexSpanne praefix, const std::string& schluessel,
                       std::uint32_t instanz);
    bool keinSchluessel(const std::string& containerPfad, const IndexVektor& praefix) const;
    bool hatStandardwert(const std::string& uniqueName) const;

    const FeldInfo& info(const std::string& uniqueName);
    void addBelegung(Belegungsziel& ziel, const std::string& indexFeldPfad, IndexSpanne praefix, std::uint32_t instanz);

    // What getValue needs of a group, asked once per path: the unique name of
    // its only index field ("" for none) and whether it is a number field.
    struct Schluesselfeld {
        std::string name;
        bool zahl = false;
    };
    const Schluesselfeld& schluesselfeld(std::string_view containerPfad) const;
    std::string normalisiereZahl(const std::string& wert) const;

    const IMetaDataValidierung* meta;
    std::map<std::string, std::map<IndexVektor, Schluesseltabelle, IndexVektorKleiner>, std::less<>> schluessel;
    std::map<std::string, std::map<IndexVektor, std::set<std::uint32_t>, IndexVektorKleiner>> belegung;
    std::map<std::string, std::set<std::string>> indexFeldPfadCache;
    std::map<std::string, std::set<IndexVektor, IndexVektorKleiner>> registriert;
    std::unordered_map<std::string, FeldInfo> infos;
    // Per index field path; emptied with the occupancy.
    std::map<std::string, Belegungsziel> belegungsZiele;
    // The meta data do not change while the store lives.
    mutable std::map<std::string, Schluesselfeld, std::less<>> schluesselfelder;

    // Every answer of getValue since a key was last recorded: the rules ask
    // each key in the same groups again and again, and the keys hold still
    // while they run. Filed under a hash of the question, which the answer
    // repeats in full.
    struct Antwort {
        std::string pfad;
        IndexVektor praefix;
        std::string schluessel;
        int instanz = 0;
    };
    std::uint64_t schluesselStand_ = 0;
    mutable std::unordered_multimap<std::uint64_t, Antwort> antworten;
};

}  // namespace kalvorrules_48_0
