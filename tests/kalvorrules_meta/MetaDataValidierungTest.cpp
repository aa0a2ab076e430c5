// The validation lookups: all 34 operations, the name kinds each accepts, the
// exception texts and the queries that never raise.

#include "Erwartung.h"
#include "TestFormular.h"

#include "kalvorrules/meta/IFormatDefinition.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/meta/MetaFeld.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace kalvorrules_48_0 {
namespace {

using test::testFormular;
using Indizes = std::vector<std::int32_t>;

// The name tests compare pointers obtained here with those from feld(), which only works while
// testFormular() returns the same form on each call.
const IMetaDataValidierung& meta() { return testFormular().getMetaDataValidierung(); }

const IMetaFeld* feld(const char* uniqueName) { return testFormular().getMetaFeldByUniqueName(uniqueName); }

// Fixes the exception type to std::invalid_argument, so a test gives just the call and the text it
// expects.
template <typename F>
std::string ungueltig(F&& aufruf) {
    return test::ausnahmeText<std::invalid_argument>(aufruf);
}

TEST(MetaDataValidierung, FormValues) {
    const IMetaDataValidierung& m = meta();
    EXPECT_EQ(m.getAnwendung(), "mirt");
    EXPECT_EQ(m.getDatenart(), "Q35");
    EXPECT_TRUE(m.isVZbasiert());
    EXPECT_EQ(m.getVZ(), "2022");
    EXPECT_EQ(m.getAppVersion(), "2022");
    EXPECT_EQ(m.getVersion(), "8.0");
    EXPECT_EQ(m.getDezimaltrenner(), ',');
    // The number agrees with getVZ() because this form is versioned by year; a form that is not
    // answers 2000 whatever its "VZ" says.
    EXPECT_EQ(m.getVeranlagungsjahr(), 2022u);
    // The negation of the form's key "A12DV", which is true for the test form.
    EXPECT_FALSE(m.isNichtA12DV());
    EXPECT_TRUE(m.hatIndexFelder());
    // The set exists even though the form has no such names, so "none" is an empty set and not a
    // null pointer. The assertion stops the test before the dereference below.
    ASSERT_NE(m.getUsbIndexFeldNamen(), nullptr);
    EXPECT_TRUE(m.getUsbIndexFeldNamen()->empty());
    EXPECT_EQ(*m.getJahresbeginn(), boost::posix_time::ptime(boost::gregorian::date(2022, 1, 1)));
}

TEST(MetaDataValidierung, CharacterSetIsACopy) {
    // A form of its own, because setZeichensatz() changes state that other tests would otherwise
    // see in the shared form.
    MetaDatenartVZApp m(test::kBeschreibung, test::kFeldTabellen, test::kContainer, nullptr);
    IMetaDataValidierung& v = m.getMetaDataValidierung();
    EXPECT_TRUE(v.getZeichensatz().empty());
    std::unordered_set<std::uint16_t> zeichen = {0x41, 0x20AC};
    v.setZeichensatz(zeichen);
    // Added after the call, so 0x42 must not turn up in the form. If the form kept a reference to
    // the caller's set, it would.
    zeichen.insert(0x42);
    EXPECT_EQ(v.getZeichensatz(), (std::unordered_set<std::uint16_t>{0x41, 0x20AC}));
}

TEST(MetaDataValidierung, NameKindsPerQuery) {
    const IMetaDataValidierung& m = meta();
    // Field path and unique name.
    EXPECT_TRUE(m.isFeld("/UBAR/Allg/E6000016"));
    EXPECT_TRUE(m.isFeld("E6000016"));
    EXPECT_FALSE(m.isFeld("/UBAR/Allg"));
    // Names are matched exactly: a trailing slash already makes a known field unknown.
    EXPECT_FALSE(m.isFeld("E6000016/"));
    EXPECT_EQ(m.getUniqueName("/UBAR/Allg/E6000016"), "E6000016");
    EXPECT_EQ(m.getUniqueName("E6000016"), "E6000016");
    // The unique name need not be the last part of the path: here "Beteiligter" is registered as
    // "Beteiligter_2".
    EXPECT_EQ(m.getUniqueName("/SE/Beteiligter"), "Beteiligter_2");
    EXPECT_EQ(m.getUniqueName("/SE"), "/SE");  // a container path comes back
    EXPECT_EQ(m.getMetaFeld("/UBAR/Allg/E6000016"), feld("E6000016"));
    EXPECT_EQ(m.getMetaFeld("E6000016"), feld("E6000016"));
    EXPECT_TRUE(m.isExplicitlyMandatory("Beteiligter_2"));
    EXPECT_TRUE(m.isExplicitlyMandatory("/SE/Beteiligter"));
    EXPECT_FALSE(m.isExplicitlyMandatory("E6000016"));
    // Unique names only: a path is no unique name.
    EXPECT_TRUE(m.isEindeutigesFeld("E6000016"));
    EXPECT_FALSE(m.isEindeutigesFeld("/UBAR/Allg/E6000016"));
    EXPECT_EQ(m.getFeldMaxIndices("E6300001"), (Indizes{99999, 1, 1}));
    // 0 is a valid field number, so it cannot serve as a sign for "unknown"; an unknown name
    // raises instead.
    EXPECT_EQ(m.getFeldnummer("E6000016"), 0);
    EXPECT_EQ(m.getFeldnummer("Adresse"), 23);
    // Compares addresses: the query hands out the field's own format object. The cast is needed
    // because feld() returns the interface type.
    EXPECT_EQ(m.getFormatDefinition("E6000017"), static_cast<const MetaFeld*>(feld("E6000017"))->getFormatDefinition());
    EXPECT_EQ(m.getFormatDefinition("E6000017")->getTypCode(), IFormatDefinition::ZAHL);
    // A path is not a unique name, and this query answers that with null where getFeldnummer()
    // raises.
    EXPECT_EQ(m.getFormatDefinition("/UBAR/Allg/E6000017"), nullptr);
    EXPECT_EQ(m.getMaxZeile("E6300010"), 3u);
    // 0 stands for "no such unique name"; the same field asked by its unique name above has 3
    // rows.
    EXPECT_EQ(m.getMaxZeile("/SE/Sonderberechnung/E6300010"), 0u);
    EXPECT_TRUE(m.isIndexFeld("Beteiligter_2"));
    EXPECT_FALSE(m.isIndexFeld("/SE/Beteiligter"));
    // A known field that is no index field gives the same answer as an unknown name.
    EXPECT_FALSE(m.isIndexFeld("E6300099"));
    // The unique name first, then the container.
    EXPECT_EQ(m.getPfadName("E6000016"), "/UBAR/Allg/E6000016");
    EXPECT_EQ(m.getPfadName("/UBAR/Allg"), "/UBAR/Allg");
    // The path of a field is neither a unique name nor a container. The container lookup comes
    // last, so its text is the one raised.
    EXPECT_EQ(ungueltig([&] { m.getPfadName("/UBAR/Allg/E6000016"); }),
              "Container </UBAR/Allg/E6000016> in Regelmenge nicht definiert");
    // Containers.
    EXPECT_TRUE(m.isContainer("/SE"));
    EXPECT_FALSE(m.isContainer("SE"));
    EXPECT_FALSE(m.isContainer("/SE/Beteiligter"));
    // One maximum for each container from the root down: 99999 for "/SE", 1 for
    // "/SE/Sonderberechnung". A field's list has one more number at the end, for its row.
    EXPECT_EQ(m.getContainerMaxIndices("/SE/Sonderberechnung"), (Indizes{99999, 1}));
    EXPECT_EQ(*m.getIndexFelder("/SE"), std::vector<const IMetaFeld*>{feld("Beteiligter_2")});
    EXPECT_TRUE(m.getIndexFelder("/UBAR")->empty());
    // Four numbers: 1 for "/UBAR", 1 for "/UBAR/Liste", 99 for "/UBAR/Liste/Einz" and 1 for the
    // row.
    EXPECT_EQ(m.getMaxIndices(feld("E6000100")), (Indizes{1, 1, 99, 1}));
    // Equal addresses: both calls return a reference to one stored list, not a copy made for the
    // call.
    EXPECT_EQ(&m.getMaxIndices(feld("E6000100")), &m.getFeldMaxIndices("E6000100"));
}

TEST(MetaDataValidierung, UnknownNamesRaiseTheirTexts) {
    const IMetaDataValidierung& m = meta();
    // Within this test the string hides the function feld().
    const std::string feld = "Feld <E9999999> in Regelmenge nicht definiert";
    EXPECT_EQ(ungueltig([&] { m.getUniqueName("E9999999"); }), feld);
    EXPECT_EQ(ungueltig([&] { m.getFeldMaxIndices("E9999999"); }), feld);
    EXPECT_EQ(ungueltig([&] { m.getFeldnummer("E9999999"); }), feld);
    EXPECT_EQ(ungueltig([&] { m.isExplicitlyMandatory("E9999999"); }), feld);
    // The field exists, but this query takes unique names only, so its path counts as unknown.
    EXPECT_EQ(ungueltig([&] { m.getFeldnummer("/UBAR/Allg/E6000016"); }),
              "Feld </UBAR/Allg/E6000016> in Regelmenge nicht definiert");
    const std::string container = "Container <E9999999> in Regelmenge nicht definiert";
    EXPECT_EQ(ungueltig([&] { m.getPfadName("E9999999"); }), container);
    EXPECT_EQ(ungueltig([&] { m.getContainerMaxIndices("E9999999"); }), container);
    EXPECT_EQ(ungueltig([&] { m.getIndexFelder("E9999999"); }), container);
    // A null field has no name to report, hence a text of its own.
    EXPECT_EQ(ungueltig([&] { m.getMaxIndices(nullptr); }),
              "Internal error: the method getMaxIndices was called without a field.");
}

TEST(MetaDataValidierung, GetMetaFeldThrowsAPointer) {
    const IMetaDataValidierung& m = meta();
    bool alsException = false;
    try {
        // Two nested blocks, because the lookup throws a pointer to the exception. A handler for a
        // reference to std::exception does not match a pointer, so the inner block must let it
        // through.
        try {
            m.getMetaFeld("E9999999");
        } catch (const std::exception&) {
            alsException = true;
        }
    } catch (std::invalid_argument* e) {
        // The thrown object lives on the heap and the catcher has to delete it; the unique_ptr
        // does so even if the check below leaves early.
        const std::unique_ptr<std::invalid_argument> besitz(e);
        EXPECT_STREQ(besitz->what(), "The set of fields does not contain <E9999999>.");
    }
    EXPECT_FALSE(alsException);
    try {
        m.getMetaFeld("/UBAR/Allg");
        ADD_FAILURE();
    } catch (std::exception* e) {
        // A handler for a base class pointer also catches a pointer to the derived
        // std::invalid_argument. Deleting through the base works because its destructor is
        // virtual.
        const std::unique_ptr<std::exception> besitz(e);
        EXPECT_STREQ(besitz->what(), "The set of fields does not contain </UBAR/Allg>.");
    }
}

TEST(MetaDataValidierung, NameSets) {
    const IMetaDataValidierung& m = meta();
    using Menge = std::set<std::string>;
    // Direct members only, by unique name: E6300010 is missing because it lies one level down in
    // "/SE/Sonderberechnung".
    EXPECT_EQ(m.getFeldNamen("/SE"), (Menge{"Beteiligter_2", "E6300003", "E6300099"}));
    EXPECT_EQ(m.getUnterContainerPfade("/SE"), (Menge{"/SE/Bet", "/SE/Sonderberechnung"}));
    // The union of the two sets above: containers appear by path, fields by unique name.
    EXPECT_EQ(m.getUnterelemente("/SE"),
              (Menge{"/SE/Bet", "/SE/Sonderberechnung", "Beteiligter_2", "E6300003", "E6300099"}));
    // "/UBAR/Liste/Einz" does not appear, since the query goes down one level only.
    EXPECT_EQ(m.getUnterelemente("/UBAR"), (Menge{"/UBAR/Allg", "/UBAR/Liste"}));
    EXPECT_EQ(m.getFeldNamen("/UBAR/Liste/Einz"), (Menge{"E6000100", "E6000101"}));
}

TEST(MetaDataValidierung, QueriesThatNeverRaise) {
    const IMetaDataValidierung& m = meta();
    // Near misses as well as nonsense: an unknown field in a known container, a container with a
    // trailing slash and one without its leading slash.
    for (const char* name : {"", "E9999999", "/X", "/UBAR/Allg/E9", "/SE/", "SE"}) {
        // -2 is the answer for "no entry". It does not tell an unknown name from a known one
        // without a value, as "/SE" below also gives -2.
        EXPECT_EQ(m.getMaxUsb(name), -2) << name;
        EXPECT_EQ(m.getMaxZeile(name), 0u) << name;
        EXPECT_EQ(m.getFormatDefinition(name), nullptr) << name;
        EXPECT_FALSE(m.isIndexFeld(name)) << name;
        EXPECT_FALSE(m.isFeld(name)) << name;
        EXPECT_FALSE(m.isContainer(name)) << name;
        EXPECT_FALSE(m.isEindeutigesFeld(name)) << name;
        EXPECT_TRUE(m.getFeldNamen(name).empty()) << name;
        EXPECT_TRUE(m.getUnterContainerPfade(name).empty()) << name;
        EXPECT_TRUE(m.getUnterelemente(name).empty()) << name;
    }
}

TEST(MetaDataValidierung, MaxUsbOfTheRootContainer) {
    const IMetaDataValidierung& m = meta();
    // "/SZ" has "MaxUSB" 0: its paths and the unique names below it.
    EXPECT_EQ(m.getMaxUsb("/SZ"), 0);
    // The field has no setting of its own in view here; it answers with the 0 of the root
    // container above it.
    EXPECT_EQ(m.getMaxUsb("E6100001"), 0);
    EXPECT_EQ(m.getMaxUsb("/SZ/E6100001"), -2);  // a field path is no key
    EXPECT_EQ(m.getMaxUsb("/SE"), -2);
    EXPECT_EQ(m.getMaxUsb("/SE/Bet"), -2);
    EXPECT_EQ(m.getMaxUsb("E6300001"), -2);
}

}  // namespace
}  // namespace kalvorrules_48_0
