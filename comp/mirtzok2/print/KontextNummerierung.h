#pragma once

// The numbering of repeated groups before a block is printed. A Kontext is
// a container of the meta model with an index field (for this form the
// partner appendices "/SE", "/AVSE" and "/ER" with their participant
// number). Each Kontext instance gets, at the container's level, its rank in
// the order of the index values instead of its position; instances with the
// same index value keep their order in the block and a rank of their own, so
// none is merged into another. Every field whose meta field has a
// "HierarchyLevel4UsbMapping" gets its participant number as Usb. The print
// data's constructor runs it; nothing else calls it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "comp/mirtzok2/data/ZOKDaten.h"

namespace kalvorrules_48_0 {
class IKRValidator;
class IMetaDatenartVZApp;
}  // namespace kalvorrules_48_0

namespace mirt::zok2::nummerierung {

struct KontextInfo {
    std::string indexFeldPfad;
    // Number of '/' in the index field's path (its number of indexes).
    std::uint64_t indexFeldTiefe = 0;
    // Number of '/' in the container's path (the container's index level).
    std::uint64_t kontextTiefe = 0;
    // Index value -> its place in the order of values, counted from 1: an
    // enumeration's list, or the values the block holds.
    std::map<std::string, std::uint32_t> nummerierung;
    // Instance (its indexes up to the container's level) -> rank, counted from 1.
    std::map<std::vector<int>, std::uint32_t> instanzen;
    // The index field's "SValue"; empty when it has none.
    std::string vorgabewert;
    // The ranks come from the block's values (sorted as numbers when
    // `alsZahl`), not from an enumeration's list.
    bool nachWerten = false;
    bool alsZahl = false;
};

// Container path -> its Kontext.
using KontextMap = std::map<std::string, KontextInfo, std::less<>>;

// The whole preparation: collects the Kontexte, adds missing index values,
// numbers the values and replaces the block's value map. Leaves the block
// unchanged when the meta model has no Kontext. An exception (an instance
// with fewer indexes than its Kontext's level, an index value of a number
// field that is no integer, whose text names the field and the value)
// leaves it; the block may then hold the added index values, its map is not
// replaced.
void bereiteKontexteVor(ZOKDaten& block, const kalvorrules_48_0::IKRValidator& validator);

// The Kontexte below the meta model's top-level containers, an
// enumeration's ranks from its list; a container is handled before its
// children, a path met twice keeps its first Kontext.
void sammleKontexte(const kalvorrules_48_0::IMetaDatenartVZApp& meta, KontextMap& out);
// One container and, recursively, its children.
void sammleKontext(const std::string& pfad, const kalvorrules_48_0::IMetaDatenartVZApp& meta, KontextMap& out);
// Gives every instance without an index value its Kontext's default value.
void ergaenzeIndexwerte(ZOKDaten& block, const KontextMap& kontexte);
// Ranks the instances the block holds by their index values (the values
// themselves first, for the Kontexte that rank by value); equal values keep
// the order of their instances.
void nummeriereIndexwerte(const ZOKDaten& block, KontextMap& kontexte);
// The block's values renumbered into `neu`. An instance without a ranked
// index value gets the next free rank.
void nummeriereKontexte(const ZOKDaten& block, ZOKDaten::Werte& neu, KontextMap& kontexte,
                        const kalvorrules_48_0::IKRValidator& validator);

// The two orders of index values: bytes; 32-bit integers (the conversion's
// exception for a text that is none).
bool vergleicheText(const std::string& a, const std::string& b);
bool vergleicheZahl(const std::string& a, const std::string& b);

}  // namespace mirt::zok2::nummerierung
