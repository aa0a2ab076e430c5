#include "kalvorrules/meta/DatumFormatRecords.h"
#include "kalvorrules/meta/FormatDefinitionDatum.h"
#include "kalvorrules/meta/FormatDefinitionFactory.h"
#include "kalvorrules/meta/FormatDefinitionJaNein.h"
#include "kalvorrules/meta/FormatDefinitionString.h"
#include "kalvorrules/meta/FormatDefinitionVordefiniert.h"
#include "kalvorrules/meta/FormatDefinitionZahl.h"
#include "kalvorrules/meta/MetaDatenartVZApp.h"
#include "kalvorrules/meta/MetaRecords.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace kalvorrules_48_0 {
namespace {

constexpr MetaDatenartRecord kBeschreibung = {"48.0.0", ',',        "Q35", 2022,         2022,  "2022",
                                              "mirt",   "8.0",      "",    true,         false, "Q35",
                                              "2.0",    "urn:test", "1",   "urn:test:a", true,  nullptr};
constexpr MetaContainerRecord kContainer[] = {
    {"/UBAR", 1, "", -1, "", nullptr},
    {nullptr, 0xFFFFFFFFu, nullptr, -1, nullptr, nullptr},
};
constexpr MetaFeldRecord kKeineFelder[] = {
    {0,     nullptr, nullptr, 0,     10, nullptr, nullptr, nullptr, nullptr, false,  nullptr,
     false, false,   nullptr, false, -1, 0,       nullptr, 0,       nullptr, nullptr},
};
constexpr MetaFeldTable kFeldTabellen = {kKeineFelder, nullptr};

class Tabellen {
public:
    Tabellen() {
        const std::string csv = "code;code_Display\nA;Alpha\nB;Beta\n";
        uLongf laenge = compressBound(csv.size());
        daten_.resize(laenge);
        compress(daten_.data(), &laenge, reinterpret_cast<const Bytef*>(csv.data()), csv.size());
        records_[0] = {"T", static_cast<std::int32_t>(csv.size()), static_cast<std::int32_t>(laenge), daten_.data()};
        records_[1] = {nullptr, 0, 0, nullptr};
        cache = std::make_unique<ITableCache>(records_);
    }
    std::unique_ptr<ITableCache> cache;

private:
    std::vector<unsigned char> daten_;
    TabellenRecord records_[2];
};

const char* const kWerte[] = {"1", "2", nullptr};
const ZahlFormatRecord kZahl{false, true, false, 12, 2, 2, -1, 4, -1, 15, true, "", ""};
const StringFormatRecord kString{-1, 10, 1, 10, "", "", false, false};
const DatumFormatRecord kDatum{"dd.MM.yyyy", true, 0};
const JaFormatRecord kJa{"1"};
const JaNeinFormatRecord kJaNein{"1", "2"};
const VordefiniertFormatRecord kVordefiniert{11, 11, "IDNr"};
const EnumerationFormatRecord kEnumeration{"", kWerte, nullptr, nullptr, nullptr, ""};
const OffeneEnumerationFormatRecord kOffen{10, kWerte};
const TabellenEnumerationFormatRecord kTabelle{"", "T", "code", nullptr};

TEST(FormatDefinitionFactory, EveryTypeCode) {
    Tabellen tabellen;
    const MetaDatenartVZApp meta(kBeschreibung, kFeldTabellen, kContainer, tabellen.cache.get());
    struct Fall {
        int code;
        const void* record;
        const std::type_info& klasse;
        int typCode;
        const char* feldtyp;
    };
    const Fall faelle[] = {
        {0, &kZahl, typeid(FormatDefinitionZahl), 0, "GeldBetragMitCent"},
        {1, &kString, typeid(FormatDefinitionString), 1, "String"},
        {2, &kDatum, typeid(FormatDefinitionDatum), 2, "Datum"},
        {4, &kJa, typeid(FormatDefinitionJa), 4, "Ja"},
        {5, &kJaNein, typeid(FormatDefinitionJaNein), 5, "JaNein"},
        {6, &kVordefiniert, typeid(FormatDefinitionVordefiniert), 6, "IDNr"},
        {7, &kEnumeration, typeid(FormatDefinitionString), 1, "Enumeration"},
        {8, &kOffen, typeid(FormatDefinitionString), 1, "NichtAbgeschlosseneEnumeration"},
        {9, &kTabelle, typeid(FormatDefinitionString), 1, "Enumeration"},
    };
    for (const Fall& f : faelle) {
        std::unique_ptr<IFormatDefinition> format(FormatDefinitionFactory::create(f.code, f.record, meta));
        ASSERT_NE(format, nullptr) << f.code;
        const IFormatDefinition& ref = *format;
        EXPECT_EQ(typeid(ref), f.klasse) << f.code;
        EXPECT_EQ(format->getTypCode(), f.typCode) << f.code;
        EXPECT_EQ(boost::any_cast<std::string>(format->getEigenschaft("Feldtyp")), f.feldtyp) << f.code;
    }
    std::unique_ptr<IFormatDefinition> tabelle(FormatDefinitionFactory::create(9, &kTabelle, meta));
    EXPECT_EQ(tabelle->vergleiche("B", "A"), 1);  // the table's order

    for (int code : {10, -1, 42}) {
        EXPECT_EQ(FormatDefinitionFactory::create(code, &kZahl, meta), nullptr) << code;
    }
    EXPECT_EQ(FormatDefinitionFactory::create(0, nullptr, meta), nullptr);
}

TEST(FormatDefinitionFactory, TableKindNeedsTheModelsTableCache) {
    const MetaDatenartVZApp ohneTabellen(kBeschreibung, kFeldTabellen, kContainer, nullptr);
    EXPECT_THROW(FormatDefinitionFactory::create(9, &kTabelle, ohneTabellen), std::runtime_error);
    std::unique_ptr<IFormatDefinition> zahl(FormatDefinitionFactory::create(0, &kZahl, ohneTabellen));
    EXPECT_NE(zahl, nullptr);
}

}  // namespace
}  // namespace kalvorrules_48_0
