// Checks of the built-in print template as the plug-in unpacks it: the
// names it binds resolve in the form's meta model, in the print classes the
// print operation registers, and among its own layouts.
#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PrintPluginSupport.h"
#include "comp/mirtzok2/services/Einstellungen.h"
#include "comp/mirtzok2/print/PrintUtils.h"
#include "kalvorrules/meta/IMetaEntity.h"
#include "mirthost/print/Template.h"
#include "ubar_q35/Druckvorlage.h"
#include "validator/meta/Meta_mirt_q35_2022.h"

namespace {

using mirthost::print::Element;

// Each entry of the .def file expands to its first argument and a comma, so the set holds the
// registered names and drops the class given beside them. A name added there is known here without
// a change.
const std::set<std::string> kDruckklassen = {
#define MIRT_DRUCKKLASSE(name, klasse) name,
#include "ubar_q35/Druckklassen.def"
#undef MIRT_DRUCKKLASSE
};
const std::set<std::string> kHostBedingungen = {"Bedingung_istWahr", "Bedingung_istGesetzt", "Bedingung_variablenWert",
                                                "Bedingung_arithmetisch"};

class BuiltInTemplate : public printplugin::HostTest {
protected:
    // Runs once, before the SetUp of the first test, so it has to install the host's factories
    // itself ahead of the first call into the plug-in. One parsed tree is enough for the suite
    // because the tests only read it.
    static void SetUpTestSuite() {
        mirthost::Environment::instance().install();
        mirthost::Environment::instance().settings().set(mirt::zok2::druckvorlageEinstellung(), "");
        std::string text;
        ASSERT_TRUE(mirt::zok2::PrintUtils::getPageDescription(nullptr, mirt::ubar_q35::kDruckvorlage,
                                                               mirt::ubar_q35::kDruckvorlageGepackt,
                                                               mirt::ubar_q35::kDruckvorlageEntpackt, text));
        std::string error;
        ASSERT_TRUE(mirthost::print::parseTemplate(text, root_, error)) << error;
    }
    static void TearDownTestSuite() { root_.reset(); }

    // Visits an element before its children, in document order, and hands over the parent, which
    // is null for the root.
    static void forEach(const Element& e, const std::function<void(const Element&, const Element*)>& f,
                        const Element* parent = nullptr) {
        f(e, parent);
        for (const auto& c : e.children) forEach(*c, f, &e);
    }
    // The pointers lead into root_ and are valid until TearDownTestSuite releases the tree.
    static std::vector<const Element*> all(const std::string& name) {
        std::vector<const Element*> out;
        forEach(*root_, [&](const Element& e, const Element*) {
            if (e.name == name) out.push_back(&e);
        });
        return out;
    }
    static std::unique_ptr<Element> root_;
};

std::unique_ptr<Element> BuiltInTemplate::root_;

TEST_F(BuiltInTemplate, EveryFieldIsAFieldOfTheForm) {
    const auto& meta = mirt_q35_2022::Meta_mirt_q35_2022::getInstance();
    const auto felder = all("feld");
    EXPECT_GT(felder.size(), 1000u);
    for (const Element* f : felder) {
        const std::string id = f->attributeOr("id");
        // The any_cast names the exact pointer type, const included: a value of another type
        // throws boost::bad_any_cast and ends the test, while a null pointer of the right type
        // fails the expectation and prints the id.
        EXPECT_NE(boost::any_cast<const kalvorrules_48_0::IMetaFeld*>(meta.getWertParams("MetaFeld", {id})), nullptr)
            << id;
        // rfind with start 0 can match only at the front: the id "/Vorsatz/X" gives 0 and fails,
        // while the same text further inside the id would pass.
        EXPECT_NE(id.rfind("/Vorsatz/", 0), 0u) << "header field printed: " << id;
        EXPECT_EQ(id.find("/_"), std::string::npos) << "pseudo-field printed: " << id;
        ASSERT_NE(f->child("textvariable"), nullptr) << id;
        EXPECT_EQ(f->child("textvariable")->attributeOr("varname"), "feldtext");
    }
}

TEST_F(BuiltInTemplate, EveryConditionIsARegisteredOrHostCondition) {
    std::set<std::string> plugin;
    int negiert = 0;
    for (const Element* b : all("bedingung")) {
        const std::string name = b->attributeOr("auswerten");
        // A sum of 0 is an unknown name and a sum of 2 a name found in both sets; either fails.
        EXPECT_TRUE(kDruckklassen.count(name) + kHostBedingungen.count(name) == 1) << name;
        if (kDruckklassen.count(name) == 0) continue;
        plugin.insert(name);
        negiert += b->attributeOr("negiert") == "ja";
    }
    // Eight of the twelve plug-in conditions, one of them negated; the
    // Kennzahl conditions, MZI 1 alone and USB with Kennzahl are left to
    // external templates.
    EXPECT_EQ(plugin, (std::set<std::string>{"Bedingung_fuerFABestimmt", "Bedingung_nichtFuerFABestimmt",
                                             "Bedingung_istVorschau", "Bedingung_hatMZI_1_istSachbereichswechsel",
                                             "Bedingung_hatUSB", "Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel",
                                             "Bedingung_mitSendAuthVersendet", "Bedingung_istFZDoderKEeU"}));
    EXPECT_EQ(negiert, 1);
}

TEST_F(BuiltInTemplate, EveryLayoutReferenceResolves) {
    std::set<std::string> layouts;
    const Element* vorlagen = root_->child("formatvorlagen");
    ASSERT_NE(vorlagen, nullptr);
    // insert reports false for an id that is already there, so a second layout with the same id
    // fails here, before the references are looked up in the set.
    for (const auto& v : vorlagen->children)
        EXPECT_TRUE(layouts.insert(v->attributeOr("id")).second) << v->attributeOr("id");
    int refs = 0;
    forEach(*root_, [&](const Element& e, const Element*) {
        if (const std::string* ref = e.attribute("vorlageRef")) {
            ++refs;
            EXPECT_EQ(layouts.count(*ref), 1u) << e.name << " vorlageRef=" << *ref;
        }
    });
    // Guards against an empty run: without a lower bound the test would also pass if the walk met
    // no reference at all.
    EXPECT_GT(refs, 1000);
}

// The last alternative has to hold for any data, so that a conditional layout cannot end up
// without a match.
TEST_F(BuiltInTemplate, EveryConditionalLayoutEndsWithTheTrueCondition) {
    const auto liste = all("bedingtevorlage");
    ASSERT_FALSE(liste.empty());
    for (const Element* b : liste) {
        const Element* alternativen = b->child("alternativen");
        ASSERT_NE(alternativen, nullptr) << b->attributeOr("id");
        // Asserted and not just expected, because back() on an empty list is undefined.
        ASSERT_FALSE(alternativen->children.empty()) << b->attributeOr("id");
        const Element* letzte = alternativen->children.back().get();
        ASSERT_NE(letzte->child("bedingung"), nullptr) << b->attributeOr("id");
        EXPECT_EQ(letzte->child("bedingung")->attributeOr("auswerten"), "Bedingung_istWahr") << b->attributeOr("id");
    }
}

TEST_F(BuiltInTemplate, FormPartsInOrderWithTheParticipantHeadings) {
    std::vector<std::string> namen;
    for (const Element* v : all("vordruck")) namen.push_back(v->attributeOr("name"));
    EXPECT_EQ(namen, (std::vector<std::string>{"UBAR", "AVUBAR", "SZ", "SE", "AVSE", "ER", "LuF"}));

    std::map<std::string, std::string> ueberschriften;
    // Collects the replaceable headings by the context of their block. A heading under a context
    // other than the three expected ones would show up as an extra entry and fail the comparison.
    for (const Element* w : all("wiederholungsblock")) {
        for (const auto& c : w->children)
            if (c->name == "statischerinhalt" && c->attributeOr("ersetzen") == "true")
                ueberschriften[w->attributeOr("kontext")] = c->child("textvariable")->text;
    }
    EXPECT_EQ(ueberschriften,
              (std::map<std::string, std::string>{{"/SE", "Anlage SE (Beteiligter Nummer $Beteiligter.Wert$)"},
                                                  {"/AVSE", "Anlage AVSE 2022 (Beteiligter Nummer $Beteiligter.Wert$)"},
                                                  {"/ER", "Anlage ER 2022 (Beteiligter Nummer $Beteiligter.Wert$)"}}));
}

TEST_F(BuiltInTemplate, BothConfigurationsNameTheThreeAttendants) {
    const auto konfigurationen = all("konfiguration");
    ASSERT_EQ(konfigurationen.size(), 2u);
    std::set<std::string> klienten;
    for (const Element* k : konfigurationen) {
        klienten.insert(k->attributeOr("klienten"));
        std::map<std::string, std::string> klassen;
        for (const auto& c : k->children) klassen[c->attributeOr("name")] = c->attributeOr("klassenname");
        for (const auto& [name, klasse] : klassen) {
            // The renderer is the one name whose class is not looked up among the registered ones.
            // Two children of the same name would share an entry and miss the count of four below.
            if (name != "FormatTemplateRenderer") {
                EXPECT_EQ(kDruckklassen.count(klasse), 1u) << klasse;
            }
        }
        EXPECT_EQ(klassen.size(), 4u);
    }
    // Two elements and two different values: each configuration serves one of the clients.
    EXPECT_EQ(klienten, (std::set<std::string>{"server", "swhersteller"}));
    // at(0) throws if the template has no such element, so the test fails instead of reading past
    // the end.
    const Element* fixierung = all("fixierungsklasse").at(0);
    EXPECT_EQ(kDruckklassen.count(fixierung->attributeOr("klassenname")), 1u);
}

}  // namespace
