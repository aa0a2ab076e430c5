// The form's root: its 23 keys, the lookups by path and unique name, the
// annotation index, the reader and writer, and records that break the rules.

#include "Erwartung.h"
#include "TestFormular.h"

#include "kalvorrules/meta/IMetaDataValidierung.h"
#include "kalvorrules/meta/MetaSchluessel.h"
#include "kalvorrules/runtime/IXMLReader.h"
#include "kalvorrules/runtime/IXMLWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace kalvorrules_48_0 {
namespace {

namespace r = schluessel::formular;
using test::erwarte;
using test::erwarteLeer;
using test::testFormular;

// The form's own lookups raise std::runtime_error, unlike the validation lookups with their
// std::invalid_argument. Neither type derives from the other.
template <typename F>
std::string fehlertext(F&& aufruf) {
    return test::ausnahmeText<std::runtime_error>(aufruf);
}

TEST(MetaDatenartVZApp, EveryKeyOfTheForm) {
    const MetaDatenartVZApp& m = testFormular();
    // Joined from "Anwendung", "Datenart", "AppVersion" and 48.0.0. "VZ" has the same text here,
    // so only the form not versioned by year below shows which of the two is used.
    EXPECT_EQ(m.getName(), "mirt_Q35_2022_48.0.0");
    erwarte<r::Datenart>(m, "Q35");
    erwarte<r::VZ>(m, "2022");
    erwarte<r::AppVersion>(m, "2022");
    erwarte<r::Anwendung>(m, "mirt");
    erwarte<r::Version>(m, "8.0");
    // Set to an empty string, which is not the same as unset: an unset key holds no value at all.
    erwarte<r::BranchUrsprung>(m, "");
    erwarte<r::Dezimaltrenner>(m, ',');
    erwarte<r::VZbasiert>(m, true);
    // Only the four roots are listed; containers further down, such as "/SE/Bet", are reached
    // through their parents.
    erwarte<r::ContainerListe>(m, {m.getMetaContainerByPfad("/UBAR"), m.getMetaContainerByPfad("/SE"),
                                   m.getMetaContainerByPfad("/SZ"), m.getMetaContainerByPfad("/Vorsatz")});
    // The key holds a null pointer of the reader type until setXMLReader() is called, so casting
    // the value still works.
    erwarte<r::XMLReader>(m, nullptr);
    erwarte<r::XMLWriter>(m, nullptr);
    // True because the form has an index field, Beteiligter_2. A form without fields answers
    // false.
    erwarte<r::IndexFields>(m, true);
    erwarte<r::kXMLRootGroupLevelAsRoot>(m, false);
    erwarte<r::kXMLRootElementName>(m, "Q35");
    erwarte<r::kXMLSchemaSpecificationVersion>(m, "2.0");
    erwarte<r::DVLNamespace>(m, "urn:test:daten");
    erwarte<r::AnhaengeVersion>(m, "1");
    erwarte<r::AnhaengeNamespace>(m, "urn:test:anhaenge");
    erwarte<r::A12DV>(m, true);
    erwarte<r::Annotation>(m, {{"Formular", "ja"}});
    // Without a parameter this key gives an empty value, where "MetaFeld" and "MetaContainer"
    // raise. The real answer needs an annotation key through getWertParams().
    erwarteLeer<r::ALL_AnnotatedEntities>(m);
    for (const IMetaContainer* wurzel : wertVon<r::ContainerListe>(m)) {
        EXPECT_EQ(wertVon<schluessel::container::USBIndexFeld>(*wurzel), nullptr);
    }
}

TEST(MetaDatenartVZApp, FieldsAndContainersByName) {
    const MetaDatenartVZApp& m = testFormular();
    // The cast demands exactly const IMetaFeld* in the value and throws otherwise, so each use
    // also checks the stored type.
    const auto feld = [&m](const char* key, const std::string& name) {
        return boost::any_cast<const IMetaFeld*>(m.getWertParams(key, {name}));
    };
    const IMetaFeld* perPfad = feld("MetaFeld", "/UBAR/Allg/E6000016");
    ASSERT_NE(perPfad, nullptr);
    // "MetaFeld" takes a path or a unique name, and both lead to the same object.
    EXPECT_EQ(feld("MetaFeld", "E6000016"), perPfad);
    EXPECT_EQ(m.getMetaFeldByPfad("/UBAR/Allg/E6000016"), perPfad);
    EXPECT_EQ(m.getMetaFeldByNummer(0), perPfad);
    // Unknown: a held null pointer, not an empty value.
    const boost::any unbekannt = m.getWertParams("MetaFeld", {std::string("E9999999")});
    // Checked before the cast, because casting an empty value would throw instead of giving null.
    ASSERT_FALSE(unbekannt.empty());
    EXPECT_EQ(boost::any_cast<const IMetaFeld*>(unbekannt), nullptr);
    EXPECT_EQ(feld("MetaFeld", "/UBAR/Allg/E9999999"), nullptr);
    EXPECT_EQ(feld("MetaFeld", "/UBAR/Allg"), nullptr);  // a container path
    EXPECT_EQ(feld("MetaFeld", ""), nullptr);
    // By unique name only.
    EXPECT_EQ(feld("MetaFeldEindeutig", "Beteiligter_2"), m.getMetaFeldByPfad("/SE/Beteiligter"));
    // A path is refused here although "MetaFeld" accepts it.
    EXPECT_EQ(feld("MetaFeldEindeutig", "/SE/Beteiligter"), nullptr);

    const boost::any se = m.getWertParams("MetaContainer", {std::string("/SE")});
    EXPECT_EQ(boost::any_cast<const IMetaContainer*>(se), m.getMetaContainerByPfad("/SE"));
    // Container paths need their leading slash; without it the result is a held null pointer, as
    // for fields.
    EXPECT_EQ(boost::any_cast<const IMetaContainer*>(m.getWertParams("MetaContainer", {std::string("SE")})), nullptr);
    // Other keys ignore the parameters.
    EXPECT_EQ(boost::any_cast<std::string>(m.getWertParams("Datenart", {1, 2})), "Q35");
}

TEST(MetaDatenartVZApp, RefusalAndParameterTexts) {
    const MetaDatenartVZApp& m = testFormular();
    EXPECT_EQ(fehlertext([&] { m.getWert("MetaContainer"); }),
              "Fuer den Schluessel 'KEY_MetaContainer' muss ein Parameter angegeben werden. Dies erfolgt mit "
              "getWertParams().");
    EXPECT_EQ(fehlertext([&] { m.getWert("MetaFeld"); }),
              "Fuer den Schluessel 'KEY_MetaFeld' muss ein Parameter angegeben werden. Dies erfolgt mit "
              "getWertParams().");
    // Not an admissible key, refused all the same.
    EXPECT_EQ(m.getEigenschaften().count("MetaFeldEindeutig"), 0u);
    // The text names 'KEY_MetaFeldUnique', not the key that was passed, so it cannot be built from
    // the argument.
    EXPECT_EQ(fehlertext([&] { m.getWert("MetaFeldEindeutig"); }),
              "Fuer den Schluessel 'KEY_MetaFeldUnique' muss ein Parameter angegeben werden. Dies erfolgt mit "
              "getWertParams().");
    // The second column is the word by which the type error describes the expected parameter; it
    // differs for each key.
    const std::vector<std::pair<const char*, const char*>> keys = {
        {"MetaFeld", "Feldpfad"}, {"MetaContainer", "Pfadname"}, {"MetaFeldEindeutig", "UniqueName"}};
    for (const auto& [key, erwartet] : keys) {
        // The inner key = key makes a real variable of the structured binding, which C++17 does
        // not let a lambda capture directly.
        EXPECT_EQ(fehlertext([&, key = key] { m.getWertParams(key, {}); }), "Anzahl der Parameter muss 1 sein");
        EXPECT_EQ(fehlertext([&, key = key] {
                      m.getWertParams(key, {std::string("a"), std::string("b")});
                  }),
                  "Anzahl der Parameter muss 1 sein");
        // The parameter's type must match exactly. A string literal is stored as a const char* and
        // is not converted to std::string, so even a known name is refused.
        EXPECT_EQ(fehlertext([&, key = key] { m.getWertParams(key, {"E6000016"}); }),  // a const char*
                  std::string("Falscher Datentyp fuer Parameter (erwartet: std::string als ") + erwartet + ").");
    }
    // Annotation lookups word the wrong count differently from the field and container lookups
    // above.
    EXPECT_EQ(fehlertext([&] { m.getWertParams("ALL_AnnotatedEntities", {}); }),
              "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 1 sein");
    EXPECT_EQ(fehlertext([&] { m.getWertParams("ALL_AnnotatedEntities", {1}); }),
              "Falscher Datentyp fuer Parameter (erwartet: std::string als Annotation key).");
    // A form built without a table cache raises on request instead of returning null.
    EXPECT_EQ(fehlertext([&] { m.getTableCache(); }),
              "MetaDatenartVZApp::getTableCache() has been called although the generated code has not provided any "
              "ITableCache. This should not happen.");
}

TEST(MetaDatenartVZApp, AnnotatedEntitiesByKey) {
    const MetaDatenartVZApp& m = testFormular();
    using Map = std::map<std::string, std::string>;
    // Maps the path of each entity that carries the annotation to its value there. "/Vorsatz/ID"
    // is listed with an empty text, so a blank value still counts as annotated.
    EXPECT_EQ(boost::any_cast<Map>(m.getWertParams("ALL_AnnotatedEntities", {std::string("A12_TDG_UNFILLABLE_OK")})),
              (Map{{"/Vorsatz/Adresse", "NOT eol"}, {"/Vorsatz/ID", ""}}));
    EXPECT_EQ(boost::any_cast<Map>(m.getWertParams("ALL_AnnotatedEntities", {std::string("Gruppe")})),
              (Map{{"/UBAR/Allg", "allgemein"}}));
    // The form's own annotations under the empty path.
    EXPECT_EQ(boost::any_cast<Map>(m.getWertParams("ALL_AnnotatedEntities", {std::string("Formular")})),
              (Map{{"", "ja"}}));
    // No entity has this annotation: the result is an empty value, not an empty map, and must be
    // tested before it is cast.
    EXPECT_TRUE(m.getWertParams("ALL_AnnotatedEntities", {std::string("Unbekannt")}).empty());
}

// Counts its own destruction in a counter of the caller, so the test can see when the form deletes
// it. The counter is held by reference and must outlive the object.
struct Leser : IXMLReader {
    explicit Leser(int& zerstoert) : zerstoert(zerstoert) {}
    ~Leser() override { ++zerstoert; }
    void read(const std::string&, KXMLLeseKontext*, ILogger*, std::vector<Einlesefehler>*) const override {}
    int& zerstoert;
};
struct Schreiber : IXMLWriter {
    explicit Schreiber(int& zerstoert) : zerstoert(zerstoert) {}
    ~Schreiber() override { ++zerstoert; }
    std::string write(IDaten*, const std::map<std::string, std::string>*, IWobiDaten*, const XMLWriterModus&,
                      ILogger*) const override {
        return std::string();
    }
    int& zerstoert;
};

TEST(MetaDatenartVZApp, OwnsReaderAndWriter) {
    // Declared outside the inner block so that it is still there when the form and its two objects
    // are destroyed.
    int zerstoert = 0;
    {
        MetaDatenartVZApp m(test::kBeschreibung, test::kFeldTabellen, test::kContainer, nullptr);
        auto leser = std::make_unique<Leser>(zerstoert);
        // Noted before the move, since the unique_ptr is null afterwards. It shows that the key
        // gives back the very same object.
        const IXMLReader* l = leser.get();
        m.setXMLReader(std::move(leser));
        m.setXMLWriter(std::make_unique<Schreiber>(zerstoert));
        EXPECT_EQ(wertVon<r::XMLReader>(m), l);
        EXPECT_NE(wertVon<r::XMLWriter>(m), nullptr);
        // Handing the objects over must not destroy or replace them.
        EXPECT_EQ(zerstoert, 0);
    }
    // One count each for reader and writer, made when the form left its scope.
    EXPECT_EQ(zerstoert, 2);
}

TEST(MetaDatenartVZApp, FormNotVersionedByYear) {
    // A copy, so the changes below do not reach the description shared by the other tests. It is
    // then altered step by step, and each later form sees the earlier changes too.
    MetaDatenartRecord d = test::kBeschreibung;
    d.vzBasiert = false;
    d.appVersion = "7.1";
    d.vz = 2019;
    const MetaDatenartVZApp m(d, test::kFeldTabellen, test::kContainer, nullptr);
    // With "VZ" 2019 and version 7.1 the name shows 7.1: its third part comes from the version.
    EXPECT_EQ(m.getName(), "mirt_Q35_7.1_48.0.0");
    // The year 2019 is ignored for the number, although getVZ() still returns it as text.
    EXPECT_EQ(m.getMetaDataValidierung().getVeranlagungsjahr(), 2000u);
    EXPECT_EQ(m.getMetaDataValidierung().getVZ(), "2019");

    // Year 0 and an empty version leave "VZ" and "AppVersion" unset.
    d.vz = 0;
    d.appVersion = "";
    const MetaDatenartVZApp ohne(d, test::kFeldTabellen, test::kContainer, nullptr);
    // The empty version stays a part of the name, which leaves two underscores in a row.
    EXPECT_EQ(ohne.getName(), "mirt_Q35__48.0.0");
    erwarteLeer<r::VZ>(ohne);
    erwarteLeer<r::AppVersion>(ohne);
    // The getter casts the stored value without testing it first, so an unset key reaches the
    // caller as boost::bad_any_cast.
    EXPECT_THROW(ohne.getMetaDataValidierung().getVZ(), boost::bad_any_cast);
    // A null annotation table leaves the key unset rather than giving an empty map.
    d.annotationen = nullptr;
    const MetaDatenartVZApp ohneAnnotationen(d, test::kFeldTabellen, test::kContainer, nullptr);
    erwarteLeer<r::Annotation>(ohneAnnotationen);
}

TEST(MetaDatenartVZApp, PeriodStartAndItsYearRange) {
    EXPECT_EQ(*testFormular().getMetaDataValidierung().getJahresbeginn(),
              boost::posix_time::ptime(boost::gregorian::date(2022, 1, 1)));
    // The first two lie just outside the range. 67558 is 65536 + 2022: cut down to 16 bits it
    // would become the valid year 2022, so the check has to see the full number.
    for (std::uint32_t jahr : {1399u, 10000u, 67558u}) {
        MetaDatenartRecord d = test::kBeschreibung;
        d.beginnJahr = jahr;
        // Building the form already raises; the error does not wait for the first call of
        // getJahresbeginn().
        EXPECT_EQ(test::ausnahmeText<std::out_of_range>(
                      [&] { MetaDatenartVZApp(d, test::kFeldTabellen, test::kContainer, nullptr); }),
                  "Year is out of valid range: 1400..9999")
            << jahr;
    }
}

TEST(MetaDatenartVZApp, RecordsThatBreakTheRulesAreRefused) {
    // The child stands before its parent. Parents must come first in the table, and an entry with
    // a null path ends it.
    static const MetaContainerRecord kindVorEltern[] = {
        {"/A/B", 1, "", -1, "", nullptr}, {"/A", 1, "", -1, "", nullptr}, {nullptr, 0, nullptr, -1, nullptr, nullptr}};
    static const MetaContainerRecord doppelt[] = {
        {"/A", 1, "", -1, "", nullptr}, {"/A", 1, "", -1, "", nullptr}, {nullptr, 0, nullptr, -1, nullptr, nullptr}};
    static const MetaContainerRecord nurA[] = {{"/A", 1, "", -1, "", nullptr},
                                               {nullptr, 0, nullptr, -1, nullptr, nullptr}};
    // Varies only what the rules below are about: number, unique name and path. The remaining
    // values are the same for each field.
    const auto feld = [](std::uint32_t nr, const char* name, const char* pfad) {
        return MetaFeldRecord{nr,    name,  pfad,    1,     11, nullptr, "",      "", "",      false,  "",
                              false, false, nullptr, false, -1, 0,       nullptr, 0,  nullptr, nullptr};
    };
    // A record with null name and path marks the end of a field table.
    const MetaFeldRecord ende = feld(0, nullptr, nullptr);
    // The list of tables needs an end mark as well; a lone null means no tables.
    static const MetaFeldRecord* const keineFelder[] = {nullptr};
    static const MetaFeldRecord ohneContainer[] = {feld(0, "F", "/B/F"), ende};
    static const MetaFeldRecord pfadDoppelt[] = {feld(0, "F", "/A/F"), feld(1, "G", "/A/F"), ende};
    static const MetaFeldRecord nameDoppelt[] = {feld(0, "F", "/A/F"), feld(1, "F", "/A/G"), ende};
    static const MetaFeldRecord nummerDoppelt[] = {feld(0, "F", "/A/F"), feld(0, "G", "/A/G"), ende};
    // Wraps one table in a null-terminated list, since the constructor takes a list of tables.
    const auto tabelle = [](const MetaFeldRecord* t) { return std::vector<const MetaFeldRecord*>{t, nullptr}; };
    const auto bau = [](const MetaContainerRecord* c, const std::vector<const MetaFeldRecord*>& t) {
        // The form is a temporary that is never used: the check is that the constructor itself
        // raises.
        return fehlertext([&] { MetaDatenartVZApp(test::kBeschreibung, t.data(), c, nullptr); });
    };
    EXPECT_EQ(bau(kindVorEltern, {nullptr}), "Fehlerhafte Metadaten: Container ohne uebergeordneten Container '/A/B'");
    EXPECT_EQ(bau(doppelt, {nullptr}), "Fehlerhafte Metadaten: Container doppelt '/A'");
    EXPECT_EQ(bau(nurA, tabelle(ohneContainer)), "Fehlerhafte Metadaten: Feld ohne Container '/B/F'");
    EXPECT_EQ(bau(nurA, tabelle(pfadDoppelt)), "Fehlerhafte Metadaten: Feldpfad doppelt '/A/F'");
    // The text gives the path of the second field, "/A/G", and not the unique name "F" that occurs
    // twice. The same holds for a repeated number.
    EXPECT_EQ(bau(nurA, tabelle(nameDoppelt)), "Fehlerhafte Metadaten: UniqueName doppelt '/A/G'");
    EXPECT_EQ(bau(nurA, tabelle(nummerDoppelt)), "Fehlerhafte Metadaten: Feldnummer doppelt '/A/G'");
    // An empty form is a form.
    const MetaDatenartVZApp leer(test::kBeschreibung, keineFelder, nurA, nullptr);
    // Set to false and not left empty, even when there are no fields at all.
    erwarte<r::IndexFields>(leer, false);
}

}  // namespace
}  // namespace kalvorrules_48_0
