// The form's meta model through Meta_mirt_q35_2022::getInstance().

#include "validator/meta/ErlaubteZeichen.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

#include "kalvorrules/meta/FormatDefinitionDatum.h"
#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/meta/MetaHelper.h"
#include "kalvorrules/meta/MetaSchluessel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using kalvorrules_48_0::IMetaContainer;
using kalvorrules_48_0::IMetaDataValidierung;
using kalvorrules_48_0::IMetaFeld;
using kalvorrules_48_0::wertVon;
using mirt_q35_2022::Meta_mirt_q35_2022;
namespace schluessel = kalvorrules_48_0::schluessel;

namespace {

const IMetaDataValidierung& meta() { return Meta_mirt_q35_2022::getInstance().getMetaDataValidierung(); }

// Accepts a unique name or a path, as the last test shows. The result is dereferenced at once, so
// the field must exist.
const IMetaFeld& feld(const std::string& name) { return *meta().getMetaFeld(name); }

// The value is formally valid for the field.
bool gueltig(const std::string& name, const std::string& wert) {
    // The call is made for its effect alone: a runtime_error is the verdict "invalid". Exceptions
    // of other kinds, such as std::invalid_argument, pass through and fail the test instead of
    // counting as a refusal.
    try {
        feld(name).getWertParams("Validierung", {wert});
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// Every container of the form, each root's tree depth first.
template <typename F>
void besucheContainer(F&& besuche) {
    // An explicit stack replaces recursion. Taking from the back means the last root, Vorsatz, is
    // visited first with its whole tree, and UBAR last; a container comes before its children.
    std::vector<const IMetaContainer*> offen =
        wertVon<schluessel::formular::ContainerListe>(Meta_mirt_q35_2022::getInstance());
    while (!offen.empty()) {
        const IMetaContainer* c = offen.back();
        // The entry must be removed before the children are pushed, otherwise pop_back would drop
        // a child in its place.
        offen.pop_back();
        besuche(*c);
        for (const IMetaContainer* kind : wertVon<schluessel::container::ContainerListe>(*c)) offen.push_back(kind);
    }
}

}  // namespace

// Runs first in its own process under ctest: both threads make the first call.
TEST(Q35MetaModell, ConcurrentFirstUseBuildsOneInstance) {
    const Meta_mirt_q35_2022* a = nullptr;
    const Meta_mirt_q35_2022* b = nullptr;
    // Each thread writes its own pointer, and both are read only after the joins, so the test
    // itself adds no data race.
    std::thread t1([&a] { a = &Meta_mirt_q35_2022::getInstance(); });
    std::thread t2([&b] { b = &Meta_mirt_q35_2022::getInstance(); });
    t1.join();
    t2.join();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, &Meta_mirt_q35_2022::getInstance());
}

TEST(Q35MetaModell, NameAndProperties) {
    const Meta_mirt_q35_2022& m = Meta_mirt_q35_2022::getInstance();
    EXPECT_EQ(m.getName(), "mirt_Q35_2022_48.0.0");
    EXPECT_EQ(wertVon<schluessel::formular::VZ>(m), "2022");
    EXPECT_EQ(wertVon<schluessel::formular::Datenart>(m), "Q35");
    EXPECT_TRUE(wertVon<schluessel::formular::IndexFields>(m));
    // The count makes an added or lost property visible even though only a few are read by key
    // above.
    EXPECT_EQ(m.getEigenschaften().size(), 23u);
    EXPECT_EQ(meta().getVZ(), "2022");
    EXPECT_EQ(meta().getVeranlagungsjahr(), 2022u);
    EXPECT_EQ(meta().getZeichensatz(), mirt_q35_2022::erlaubteZeichen());
    EXPECT_EQ(meta().getZeichensatz().size(), 188u);
    // Forwarded unchanged, refusals included.
    EXPECT_THROW(m.getWert("MetaFeld"), std::runtime_error);
}

TEST(Q35MetaModell, TreeOfTheForm) {
    const Meta_mirt_q35_2022& m = Meta_mirt_q35_2022::getInstance();
    std::vector<std::string> wurzeln;
    for (const IMetaContainer* c : wertVon<schluessel::formular::ContainerListe>(m)) wurzeln.push_back(c->getName());
    std::size_t container = 0;
    std::size_t felder = 0;
    // One walk counts containers and fields and also asks for the limits by container path, by
    // unique name and by field path, so the lookups are tried for the whole form.
    besucheContainer([&](const IMetaContainer& c) {
        ++container;
        felder += wertVon<schluessel::container::FelderListe>(c).size();
        EXPECT_EQ(meta().getMaxUsb(wertVon<schluessel::container::PfadName>(c)), -2);
        for (const IMetaFeld* f : wertVon<schluessel::container::FelderListe>(c)) {
            EXPECT_EQ(meta().getMaxUsb(wertVon<schluessel::feld::UniqueName>(*f)), -2);
            EXPECT_NE(meta().getFormatDefinition(wertVon<schluessel::feld::UniqueName>(*f)), nullptr);
            EXPECT_EQ(meta().getMaxUsb(wertVon<schluessel::feld::PfadName>(*f)), -2);
        }
    });
    EXPECT_EQ(wurzeln, (std::vector<std::string>{"UBAR", "AVUBAR", "SZ", "SE", "AVSE", "ER", "LuF", "Vorsatz"}));
    EXPECT_EQ(container, 737u);
    // The same number results from adding up the type codes of the eight sections in FormateTest.
    EXPECT_EQ(felder, 1197u);
    // The list has one limit per level of the path: /SE alone has one entry, and a container below
    // it adds its own at the end. That is why back() below gives the limit of the named container
    // itself.
    EXPECT_EQ(meta().getContainerMaxIndices("/SE"), (std::vector<std::int32_t>{99999}));
    EXPECT_EQ(meta().getContainerMaxIndices("/SE/Sonderberechnung"), (std::vector<std::int32_t>{99999, 1}));
    EXPECT_EQ(meta().getContainerMaxIndices("/UBAR/BEin/Kleinunternehmer/Einz").back(), 99);
    EXPECT_EQ(meta().getContainerMaxIndices("/UBAR/BEin/Kleinunternehmer/Sum").back(), 1);
    EXPECT_EQ(meta().getUniqueName("/SE/Beteiligter"), "Beteiligter_2");
    for (const char* gruppe : {"/SE", "/AVSE", "/ER"}) {
        const auto* index = meta().getIndexFelder(gruppe);
        // Fatal, because front() on an empty list would be undefined.
        ASSERT_EQ(index->size(), 1u) << gruppe;
        EXPECT_EQ(wertVon<schluessel::feld::PfadName>(*index->front()), std::string(gruppe) + "/Beteiligter");
    }
    using Map = std::map<std::string, std::string>;
    // any_cast needs exactly this map type. It pairs the path of an annotated field with the text
    // of the annotation, which may be empty.
    EXPECT_EQ(boost::any_cast<Map>(m.getWertParams("ALL_AnnotatedEntities", {std::string("A12_TDG_UNFILLABLE_OK")})),
              (Map{{"/Vorsatz/ID", ""},
                   {"/Vorsatz/IDEhefrau", ""},
                   {"/Vorsatz/Rueckuebermittlung/AdresseRueckuebermittlung", "NOT eol"},
                   {"/Vorsatz/Rueckuebermittlung/SchluesselRueckuebermittlung", "NOT eol"}}));
}

TEST(Q35MetaModell, FieldNumbers) {
    // Numbers start at 0 and run through the sections in root order. UBAR, AVUBAR and SZ have 286
    // + 181 + 37 = 504 fields, so 504 is the first field of SE. The highest number, 1196, is one
    // below the field count of 1197.
    for (const auto& [name, nummer] :
         std::vector<std::pair<const char*, std::int32_t>>{{"E6000302", 0},
                                                           {"Beteiligter_2", 504},
                                                           {"Beteiligter_0", 765},
                                                           {"Beteiligter_1", 951},
                                                           {"AdresseRueckuebermittlung", 1196},
                                                           {"E6012303", 499},
                                                           {"E6012304", 500}}) {
        EXPECT_EQ(meta().getFeldnummer(name), nummer) << name;
    }
    EXPECT_THROW(meta().getFeldnummer("E9999999"), std::invalid_argument);
    // Only unique names are accepted here; a path is refused even if it ends in a known name.
    EXPECT_THROW(meta().getFeldnummer("/UBAR/Abw_Zeitraum/E6000302"), std::invalid_argument);
}

TEST(Q35MetaModell, FormalChecksThroughTheEngine) {
    // The same text passes or fails by the sign rule of the field's format. The next pairs do
    // likewise for a pattern and for an enumeration.
    EXPECT_TRUE(gueltig("E6000103", "-5,00"));
    EXPECT_FALSE(gueltig("E6000703", "-5,00"));
    EXPECT_TRUE(gueltig("E6000703", "5,00"));
    EXPECT_TRUE(gueltig("Unterfallart", "77"));
    EXPECT_FALSE(gueltig("Unterfallart", "78"));
    EXPECT_TRUE(gueltig("Vorgang", "01"));
    EXPECT_FALSE(gueltig("Vorgang", "02"));
    // Dates: one day-and-month field without year check, all others with
    // the full date and the check.
    std::size_t datumsfelder = 0;
    besucheContainer([&datumsfelder](const IMetaContainer& c) {
        for (const IMetaFeld* f : wertVon<schluessel::container::FelderListe>(c)) {
            const std::string& name = wertVon<schluessel::feld::UniqueName>(*f);
            // The cast yields null for formats of other kinds, which are then skipped.
            const auto* datum =
                dynamic_cast<const kalvorrules_48_0::FormatDefinitionDatum*>(meta().getFormatDefinition(name));
            if (datum == nullptr) continue;
            ++datumsfelder;
            EXPECT_EQ(datum->getDatumFormat(), name == "E6000302" ? "dd.MM." : "dd.MM.yyyy") << name;
        }
    });
    // Ensures that the walk has met full dates too and not just the one exception.
    EXPECT_GT(datumsfelder, 1u);
    EXPECT_TRUE(gueltig("E6000302", "31.12."));
    EXPECT_FALSE(gueltig("E6000302", "31.12.2022"));
    // 1900 is accepted and the day before it refused, which places the lower bound of the year
    // check exactly between the two values.
    EXPECT_TRUE(gueltig("E6000303", "01.01.1900"));
    EXPECT_FALSE(gueltig("E6000303", "31.12.1899"));
    EXPECT_FALSE(gueltig("E6000303", "31.12."));
}

TEST(Q35MetaModell, EnumerationErrorTextAndCategory) {
    try {
        // "999" is not among the permitted values, so the conversion must throw. The message joins
        // a general part that quotes the value with the error text of the format record, where
        // '$Feld$' has become the field's path with its index.
        feld("E6000602").konvertiereWert("999", nullptr, false, nullptr);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Der Wert '999' ist mit der gegebenen Darstellungsinformation formal ungueltig: "
                  "Das Feld '$/[]/E6000602[1]$' enthält einen ungültigen Wert.");
    }
    EXPECT_EQ(kalvorrules_48_0::MetaHelper::kategorieWert(meta(), "E6000602", "230", "Rechtsformgruppe"), "PG");
    // The category lookup answers an unknown value with an empty string, whereas the conversion
    // above throws.
    EXPECT_EQ(kalvorrules_48_0::MetaHelper::kategorieWert(meta(), "E6000602", "999", "Rechtsformgruppe"), "");
}

TEST(Q35MetaModell, SbKzOfAParticipantField) {
    const IMetaFeld& name = feld("/SE/Bet/E6300001");
    // The indices belong to SE, Bet and the field itself, in this order; only the first may exceed
    // 1.
    EXPECT_EQ(wertVon<schluessel::feld::MaxIndices>(name), (std::vector<std::int32_t>{99999, 1, 1}));
    const std::pair<std::string, std::string> erwartet{"50", "010"};
    // The fifth and the first SE give the same pair, so the entry does not depend on the
    // repetition. getKennzahl returns its second half.
    EXPECT_EQ(name.getSbKzEintrag({5, 1, 1}, ""), erwartet);
    EXPECT_EQ(name.getSbKzEintrag({1, 1, 1}, ""), erwartet);
    EXPECT_EQ(name.getKennzahl({5, 1, 1}, ""), "010");
}
