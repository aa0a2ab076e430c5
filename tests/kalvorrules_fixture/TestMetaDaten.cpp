/*
 * Builds a small form in memory and answers the engine's metadata queries from it. The constructor
 * creates the formats and then registers containers and fields, parents first, because index
 * limits are inherited down the path. Three maps hold the result: fields by unique name, field
 * paths pointing to unique names, and containers by path. Lookups go through these maps; some
 * throw on an unknown name, others return a neutral answer such as null, false, 0 or -2.
 */
#include "tests/kalvorrules_fixture/TestMetaDaten.h"

#include "kalvorrules/meta/FormatDefinitionString.h"
#include "kalvorrules/meta/FormatDefinitionZahl.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <stdexcept>

namespace kalvorrules_48_0::test {

namespace {

// "/SE/Bet" gives "/SE". A top-level path such as "/SE" gives an empty string, which addContainer
// takes as having no parent.
std::string elternPfad(const std::string& pfad) {
    const auto pos = pfad.rfind('/');
    return pos == std::string::npos || pos == 0 ? std::string() : pfad.substr(0, pos);
}

// The search starts at 1 to skip the leading slash: "/SE/Liste/E6300010" gives "/SE", and "/SE"
// gives itself.
std::string wurzelPfad(const std::string& pfad) {
    const auto pos = pfad.find('/', 1);
    return pos == std::string::npos ? pfad : pfad.substr(0, pos);
}

// Amounts with cents, with and without negative values; a whole number as
// the participant key; free text.
constexpr ZahlFormatRecord kBetrag = {true, true, false, 12, 2, 2, -1, 4, -1, 16, true, "", ""};
constexpr ZahlFormatRecord kBetragPositiv = {false, true, false, 12, 2, 2, -1, 4, -1, 15, true, "", ""};
constexpr ZahlFormatRecord kSchluesselZahl = {false, false, true, -1, 0, 0, -1, 1, 5, 5, false, "", ""};
constexpr StringFormatRecord kText = {-1, 999, 1, 999, "", "", false, false};
// The lists end with a null pointer. Category values run parallel to the values: 310 and 320
// belong to "KOE", 500 to "PG", so both lists must keep the same length and order.
constexpr const char* kRechtsformWerte[] = {"310", "320", "500", nullptr};
constexpr const char* kRechtsformKategorien[] = {"Rechtsformgruppe", nullptr};
constexpr const char* kRechtsformKategorieWerte[] = {"KOE", "KOE", "PG", nullptr};
constexpr EnumerationFormatRecord kRechtsform = {
    "", kRechtsformWerte, nullptr, kRechtsformKategorien, kRechtsformKategorieWerte, ""};
constexpr const char* kAuswahlWerte[] = {"1", "2", "3", nullptr};
constexpr EnumerationFormatRecord kSchluesselAuswahl = {"", kAuswahlWerte, nullptr, nullptr, nullptr, "1"};

// Being noreturn lets callers such as getUniqueName end with this call and no return statement.
[[noreturn]] void unbekanntesFeld(const std::string& name) {
    throw std::invalid_argument("Feld <" + name + "> in Regelmenge nicht definiert");
}

[[noreturn]] void unbekannterContainer(const std::string& name) {
    throw std::invalid_argument("Container <" + name + "> in Regelmenge nicht definiert");
}

}  // namespace

// The name is the last path segment and can differ from the unique name: "/SE/Beteiligter" gives
// "Beteiligter" for the field Beteiligter_2.
TestMetaFeld::TestMetaFeld(const std::string& uniqueName, const std::string& pfad)
    : name_(pfad.substr(pfad.rfind('/') + 1)), uniqueName_(uniqueName), pfad_(pfad) {}

const std::set<std::string>& TestMetaFeld::getEigenschaften() const {
    static const std::set<std::string> schluessel{"UniqueName", "PfadName"};
    return schluessel;
}

// All branches are const boost::any objects, so a reference is returned without a copy. An unknown
// key gives a static empty value, which outlives the call.
const boost::any& TestMetaFeld::getWert(const std::string& key) const {
    static const boost::any leer;
    return key == "UniqueName" ? uniqueName_ : key == "PfadName" ? pfad_ : leer;
}

TestMetaDaten::TestMetaDaten()
    : zahl_(std::make_unique<FormatDefinitionZahl>(kBetrag)),
      zahlOhneNegative_(std::make_unique<FormatDefinitionZahl>(kBetragPositiv)),
      schluesselZahl_(std::make_unique<FormatDefinitionZahl>(kSchluesselZahl)),
      text_(std::make_unique<FormatDefinitionString>(kText)),
      rechtsform_(std::make_unique<FormatDefinitionString>(kRechtsform)),
      schluesselAuswahl_(std::make_unique<FormatDefinitionString>(kSchluesselAuswahl)),
      jahresbeginn_(boost::gregorian::date(2022, 1, 1)) {
    // A parent has to be registered before its children and a container before its fields;
    // otherwise the lookup of the parent throws.
    addContainer("/UBAR", 1);
    addContainer("/UBAR/Allg", 1);
    addContainer("/UBAR/Liste", 99);
    addContainer("/SE", 99999);
    addContainer("/SE/Bet", 1);
    addContainer("/SE/Liste", 99);
    addContainer("/ER", 99999);
    addContainer("/SZ", 1, 4);
    addFeld("E6000016", "/UBAR/Allg/E6000016", text_.get());
    addFeld("E6000017", "/UBAR/Allg/E6000017", zahl_.get());
    addFeld("E6000018", "/UBAR/Allg/E6000018", zahlOhneNegative_.get());
    addFeld("E6000602", "/UBAR/Allg/E6000602", rechtsform_.get());
    addFeld("E6000100", "/UBAR/Liste/E6000100", zahl_.get());
    // The participant key is an index field of /SE itself, so its container lists it in
    // indexFelder.
    addFeld("Beteiligter_2", "/SE/Beteiligter", schluesselZahl_.get(), 1, true);
    addFeld("E6300001", "/SE/Bet/E6300001", text_.get());
    addFeld("E6300010", "/SE/Liste/E6300010", zahl_.get());
    addFeld("E6300011", "/SE/Liste/E6300011", zahlOhneNegative_.get());
    addFeld("Beteiligter_4", "/ER/Beteiligter", schluesselAuswahl_.get(), 1, true);
    addFeld("E6400001", "/ER/E6400001", zahl_.get());
    addFeld("E6100001", "/SZ/E6100001", zahl_.get());
}

void TestMetaDaten::addContainer(const std::string& pfad, std::int32_t maxIndex, int maxUsb) {
    Container c;
    const std::string eltern = elternPfad(pfad);
    if (!eltern.empty()) {
        // The limits of the parent are copied, not linked: "/SE/Liste" gets {99999, 99}.
        // Registering a parent again later does not change containers already below it.
        c.maxIndices = container(eltern).maxIndices;
    }
    c.maxIndices.push_back(maxIndex);
    c.maxUsb = maxUsb;
    container_[pfad] = std::move(c);
}

void TestMetaDaten::addFeld(const std::string& uniqueName, const std::string& pfad, const IFormatDefinition* format,
                            std::int32_t maxZeile, bool indexFeld, bool explizitPflicht) {
    // A missing container throws std::out_of_range here, unlike the invalid_argument of
    // container().
    Container& c = container_.at(elternPfad(pfad));
    Feld f;
    f.uniqueName = uniqueName;
    f.pfad = pfad;
    f.format = format;
    f.maxIndices = c.maxIndices;
    // E6300010 ends up with {99999, 99, 1}: participant, row of the list, and line within the
    // field. This is why its identifiers carry three indexes.
    f.maxIndices.push_back(maxZeile);
    f.indexFeld = indexFeld;
    f.explizitPflicht = explizitPflicht;
    f.nummer = static_cast<std::int32_t>(felder_.size());
    f.meta = std::make_unique<TestMetaFeld>(uniqueName, pfad);
    if (indexFeld) {
        // The pointer stays valid when the field is moved into the map below, since the move hands
        // over the unique_ptr and not the object it owns.
        c.indexFelder.push_back(f.meta.get());
    }
    pfade_[pfad] = uniqueName;
    felder_[uniqueName] = std::move(f);
}

// A leading slash selects the search by path, anything else the search by unique name. The result
// is null when nothing matches.
const TestMetaDaten::Feld* TestMetaDaten::findeFeld(const std::string& name) const {
    if (!name.empty() && name[0] == '/') {
        const auto p = pfade_.find(name);
        return p == pfade_.end() ? nullptr : &felder_.at(p->second);
    }
    const auto it = felder_.find(name);
    return it == felder_.end() ? nullptr : &it->second;
}

const TestMetaDaten::Feld& TestMetaDaten::feld(const std::string& uniqueName) const {
    const auto it = felder_.find(uniqueName);
    if (it == felder_.end()) {
        unbekanntesFeld(uniqueName);
    }
    return it->second;
}

const TestMetaDaten::Container& TestMetaDaten::container(const std::string& pfad) const {
    const auto it = container_.find(pfad);
    if (it == container_.end()) {
        unbekannterContainer(pfad);
    }
    return it->second;
}

// Takes a unique field name or a container path. A field path is not accepted here and ends in the
// container error.
const std::string& TestMetaDaten::getPfadName(const std::string& name) const {
    const auto it = felder_.find(name);
    if (it != felder_.end()) {
        return it->second.pfad;
    }
    const auto c = container_.find(name);
    if (c == container_.end()) {
        unbekannterContainer(name);
    }
    return c->first;
}

const std::string& TestMetaDaten::getUniqueName(const std::string& name) const {
    if (const Feld* f = findeFeld(name)) {
        return f->uniqueName;
    }
    if (isContainer(name)) {
        // For a container the argument itself is returned by reference, so the caller's string
        // must outlive the result.
        return name;
    }
    unbekanntesFeld(name);
}

const std::vector<std::int32_t>& TestMetaDaten::getMaxIndices(const IMetaFeld* feld) const {
    // The cast expects the property to hold a std::string, as TestMetaFeld stores it; a field
    // without that property makes it throw.
    return getFeldMaxIndices(boost::any_cast<const std::string&>(feld->getWert("UniqueName")));
}

const std::vector<std::int32_t>& TestMetaDaten::getFeldMaxIndices(const std::string& uniqueName) const {
    return feld(uniqueName).maxIndices;
}

const std::vector<std::int32_t>& TestMetaDaten::getContainerMaxIndices(const std::string& pfad) const {
    return container(pfad).maxIndices;
}

std::int32_t TestMetaDaten::getFeldnummer(const std::string& uniqueName) const { return feld(uniqueName).nummer; }

// Never null: a container without index fields gives an empty list, and an unknown path throws.
const std::vector<const IMetaFeld*>* TestMetaDaten::getIndexFelder(const std::string& pfad) const {
    return &container(pfad).indexFelder;
}

bool TestMetaDaten::isIndexFeld(const std::string& uniqueName) const {
    const auto it = felder_.find(uniqueName);
    return it != felder_.end() && it->second.indexFeld;
}

bool TestMetaDaten::hatIndexFelder() const {
    for (const auto& [pfad, c] : container_) {
        if (!c.indexFelder.empty()) {
            return true;
        }
    }
    return false;
}

bool TestMetaDaten::isExplicitlyMandatory(const std::string& name) const {
    const Feld* f = findeFeld(name);
    if (f == nullptr) {
        unbekanntesFeld(name);
    }
    return f->explizitPflicht;
}

const IMetaFeld* TestMetaDaten::getMetaFeld(const std::string& name) const {
    const Feld* f = findeFeld(name);
    if (f == nullptr) {
        throw new std::invalid_argument("The set of fields does not contain <" + name + ">.");
    }
    return f->meta.get();
}

// The result mixes two kinds of names: fields appear by unique name, subcontainers by full path.
std::set<std::string> TestMetaDaten::getUnterelemente(const std::string& pfad) const {
    std::set<std::string> alle = getFeldNamen(pfad);
    const std::set<std::string> unter = getUnterContainerPfade(pfad);
    alle.insert(unter.begin(), unter.end());
    return alle;
}

std::set<std::string> TestMetaDaten::getUnterContainerPfade(const std::string& pfad) const {
    std::set<std::string> pfade;
    for (const auto& [p, c] : container_) {
        // Comparing the direct parent leaves out deeper levels. An empty path yields the top-level
        // containers, whose parent path is empty.
        if (elternPfad(p) == pfad) {
            pfade.insert(p);
        }
    }
    return pfade;
}

std::set<std::string> TestMetaDaten::getFeldNamen(const std::string& pfad) const {
    std::set<std::string> namen;
    for (const auto& [u, f] : felder_) {
        if (elternPfad(f.pfad) == pfad) {
            namen.insert(u);
        }
    }
    return namen;
}

// The limit is kept at the top-level container, so E6100001 is traced to "/SZ" and gives 4. Names
// that are neither a unique field name nor a container path give -2, the same as an area without a
// limit.
std::int32_t TestMetaDaten::getMaxUsb(const std::string& name) const {
    std::string pfad;
    const auto it = felder_.find(name);
    if (it != felder_.end()) {
        pfad = it->second.pfad;
    } else if (!name.empty() && name[0] == '/' && isContainer(name)) {
        pfad = name;
    } else {
        return -2;
    }
    const auto c = container_.find(wurzelPfad(pfad));
    return c == container_.end() ? -2 : c->second.maxUsb;
}

const IFormatDefinition* TestMetaDaten::getFormatDefinition(const std::string& uniqueName) const {
    const auto it = felder_.find(uniqueName);
    return it == felder_.end() ? nullptr : it->second.format;
}

std::uint32_t TestMetaDaten::getMaxZeile(const std::string& uniqueName) const {
    const auto it = felder_.find(uniqueName);
    // The last limit is the maxZeile given to addFeld, not the row count of the container:
    // E6300010 gives 1, although "/SE/Liste" allows 99 rows.
    return it == felder_.end() ? 0u : static_cast<std::uint32_t>(it->second.maxIndices.back());
}

}  // namespace kalvorrules_48_0::test
