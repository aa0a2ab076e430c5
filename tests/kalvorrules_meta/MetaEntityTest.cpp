// The property store and the key vocabularies of the form, a container and
// a field.

#include "TestFormular.h"

#include "kalvorrules/meta/MetaContainer.h"
#include "kalvorrules/meta/MetaEntity.h"
#include "kalvorrules/meta/MetaFeld.h"
#include "kalvorrules/meta/MetaSchluessel.h"
#include "kalvorrules/runtime/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

using test::testFormular;

// The key texts are a plain array ended by a null pointer; copying them into a vector gives the
// tests a size and positions.
std::vector<std::string> liste(const char* const* texte) {
    std::vector<std::string> v;
    for (; *texte != nullptr; ++texte) {
        v.emplace_back(*texte);
    }
    return v;
}

// Checks positions as well as counts, because the order of a list is part of what the keys rely
// on.
TEST(MetaSchluessel, ThreeVocabulariesInListOrder) {
    const std::vector<std::string> formular = liste(schluessel::formular::kTexte);
    const std::vector<std::string> container = liste(schluessel::container::kTexte);
    const std::vector<std::string> feld = liste(schluessel::feld::kTexte);
    ASSERT_EQ(formular.size(), 23u);
    ASSERT_EQ(container.size(), 10u);
    ASSERT_EQ(feld.size(), 34u);
    EXPECT_EQ(formular.front(), "Datenart");
    EXPECT_EQ(formular.back(), "ALL_AnnotatedEntities");
    EXPECT_EQ(container.front(), "Name");
    EXPECT_EQ(container[4], "MaxIndices");
    EXPECT_EQ(container.back(), "Annotation");
    EXPECT_EQ(feld[12], "DezimalTrenner");
    EXPECT_EQ(feld[25], "InterneNr");
    EXPECT_EQ(feld.back(), "Annotation");
    // "Validierung" follows "InterneNr" at 25, so the key type's position agrees with its place in
    // the text list. Inserting a key ahead of it moves both numbers.
    EXPECT_EQ(static_cast<int>(schluessel::feld::Validierung::position), 26);
}

TEST(MetaSchluessel, EveryEntityAdmitsExactlyItsKeys) {
    const MetaDatenartVZApp& formular = testFormular();
    const IMetaContainer* container = formular.getMetaContainerByPfad("/UBAR/Allg");
    const IMetaFeld* feld = formular.getMetaFeldByUniqueName("E6000016");
    ASSERT_NE(container, nullptr);
    ASSERT_NE(feld, nullptr);
    // The entities report their keys as a set, so the list order is dropped before comparing.
    const auto menge = [](const char* const* texte) {
        const std::vector<std::string> v = liste(texte);
        return std::set<std::string>(v.begin(), v.end());
    };
    EXPECT_EQ(formular.getEigenschaften(), menge(schluessel::formular::kTexte));
    EXPECT_EQ(container->getEigenschaften(), menge(schluessel::container::kTexte));
    EXPECT_EQ(feld->getEigenschaften(), menge(schluessel::feld::kTexte));
    // One set per kind, shared by every entity of the kind.
    EXPECT_EQ(&feld->getEigenschaften(), &formular.getMetaFeldByUniqueName("E6000017")->getEigenschaften());
}

TEST(MetaSchluessel, RefusedKeysNameTheKeyAndTheEntity) {
    const MetaDatenartVZApp& formular = testFormular();
    const IMetaFeld* feld = formular.getMetaFeldByUniqueName("E6000016");
    const IMetaContainer* container = formular.getMetaContainerByPfad("/SE");
    struct Fall {
        const IMetaEntity* entity;
        std::string key;
    };
    // Spelling and case decide: "Dezimaltrenner" belongs to the form and "DezimalTrenner" to the
    // field, and each is refused by the other. "UniqueName" is a field key that a container does
    // not know. An empty key is refused like any other.
    for (const Fall& fall : std::vector<Fall>{{feld, "Dezimaltrenner"},
                                              {feld, "Unbekannt"},
                                              {container, "DezimalTrenner"},
                                              {container, "UniqueName"},
                                              {&formular, "DezimalTrenner"},
                                              {&formular, ""}}) {
        try {
            fall.entity->getWert(fall.key);
            ADD_FAILURE() << fall.key;
        } catch (const SchluesselNichtDefiniertException& e) {
            EXPECT_STREQ(
                e.what(),
                ("Unbekannter Schluessel '" + fall.key + "' beim Zugriff auf die Metadatenschnittstelle.").c_str());
            // The exception carries the key and a pointer to the entity that refused it, so a
            // handler can tell which entity was asked without parsing the text.
            EXPECT_EQ(e.getSchluessel(), fall.key);
            EXPECT_EQ(e.getEntity(), fall.entity);
        }
    }
    // Through getWertParams as well.
    EXPECT_THROW(feld->getWertParams("Dezimaltrenner", {}), SchluesselNichtDefiniertException);
    // The key is checked even though a parameter is given.
    EXPECT_THROW(container->getWertParams("Unbekannt", {boost::any(1)}), SchluesselNichtDefiniertException);
    // The form's key is "Dezimaltrenner", the field's "DezimalTrenner"; both ','.
    EXPECT_EQ(boost::any_cast<char>(formular.getWert("Dezimaltrenner")), ',');
    EXPECT_EQ(boost::any_cast<char>(feld->getWert("DezimalTrenner")), ',');
}

TEST(MetaSchluessel, UnsetKeysGiveTheOneEmptyValue) {
    const MetaDatenartVZApp& formular = testFormular();
    const IMetaFeld* feld = formular.getMetaFeldByUniqueName("E6000016");
    const IMetaContainer* container = formular.getMetaContainerByPfad("/SZ");
    // getWert() returns a reference, so comparing addresses shows that unset keys share one
    // object. A caller has to test for empty before casting, since a cast of an empty value
    // throws.
    const boost::any* leer = &MetaEntity::leererWert();
    EXPECT_TRUE(leer->empty());
    EXPECT_EQ(&feld->getWert("InterneNr"), leer);
    EXPECT_EQ(&feld->getWert("EnumerationFreitextBezeichnung"), leer);
    EXPECT_EQ(&feld->getWert("SbKzRepetition1"), leer);
    EXPECT_EQ(&feld->getWert("Annotation"), leer);
    EXPECT_EQ(&container->getWert("MaxIndex"), leer);
    EXPECT_EQ(&container->getWert("Annotation"), leer);
    // Unset for each field of this container, not just for the one asked above.
    for (const IMetaFeld* f :
         wertVon<schluessel::container::FelderListe>(*formular.getMetaContainerByPfad("/UBAR/Allg"))) {
        EXPECT_TRUE(f->getWert("InterneNr").empty()) << f->getName();
    }
}

TEST(MetaEntity, SetWertTwiceKeepsTheSecond) {
    static const char* const texte[] = {"A", "B", nullptr};
    // Both are static, so the key list and its texts outlive the entity built on them.
    static const SchluesselListe schluessel(texte);
    MetaEntity entity(schluessel, nullptr);
    EXPECT_EQ(entity.getName(), "MetaEntity");
    entity.setWert("A", std::string("erster"));
    // The second value may have another type: the int replaces the string completely, and nothing
    // ties a key to the type it was first given.
    entity.setWert("A", 7);
    EXPECT_EQ(boost::any_cast<int>(entity.getWert("A")), 7);
    // "B" is admitted but unset and gives an empty value; "C" below is not in the list and raises
    // on writing, just as unknown keys do on reading.
    EXPECT_TRUE(entity.getWert("B").empty());
    EXPECT_THROW(entity.setWert("C", 1), SchluesselNichtDefiniertException);
}

TEST(MetaEntity, AnnotationLookup) {
    const MetaDatenartVZApp& formular = testFormular();
    const IMetaContainer* allg = formular.getMetaContainerByPfad("/UBAR/Allg");
    const IMetaContainer* ohne = formular.getMetaContainerByPfad("/SE");
    const IMetaFeld* adresse = formular.getMetaFeldByUniqueName("Adresse");
    const auto text = [](const boost::any& a) { return boost::any_cast<std::string>(a); };

    EXPECT_EQ(text(allg->getWertParams("Annotation", {std::string("Gruppe")})), "allgemein");
    EXPECT_EQ(text(allg->getWertParams("Annotation", {std::string("Leer")})), "");  // null value
    // A missing annotation gives an empty value, while one present without text gives an empty
    // string. Only the first would make a cast throw.
    EXPECT_TRUE(allg->getWertParams("Annotation", {std::string("Fehlt")}).empty());
    // "/SE" has no annotations at all, and the caller sees the same empty value as for a missing
    // one.
    EXPECT_TRUE(ohne->getWertParams("Annotation", {std::string("Gruppe")}).empty());
    // Of two entries with one key the later stays.
    EXPECT_EQ(text(adresse->getWertParams("Annotation", {std::string("A12_TDG_UNFILLABLE_OK")})), "NOT eol");
    EXPECT_EQ(text(formular.getWertParams("Annotation", {std::string("Formular")})), "ja");

    // The two errors come before any look at the annotations.
    for (const IMetaEntity* e : std::vector<const IMetaEntity*>{allg, ohne, adresse, &formular}) {
        // Calls getWertParams() through the interface that fits the entity. The last line takes
        // whatever is neither container nor field to be the form, so the list above may hold only
        // these three kinds.
        const auto params = [e](const std::vector<boost::any>& p) {
            if (const auto* c = dynamic_cast<const IMetaContainer*>(e)) return c->getWertParams("Annotation", p);
            if (const auto* f = dynamic_cast<const IMetaFeld*>(e)) return f->getWertParams("Annotation", p);
            return dynamic_cast<const IMetaDatenartVZApp*>(e)->getWertParams("Annotation", p);
        };
        // Too few and too many: no parameter and two. The second set has strings, so only its
        // count can be wrong.
        for (const auto& p : std::vector<std::vector<boost::any>>{{}, {std::string("Gruppe"), std::string("x")}}) {
            try {
                params(p);
                ADD_FAILURE();
            } catch (const std::runtime_error& ex) {
                EXPECT_STREQ(ex.what(), "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 1 sein");
            }
        }
        try {
            // One parameter, so the count is right and the type is what fails.
            params({42});
            ADD_FAILURE();
        } catch (const std::runtime_error& ex) {
            EXPECT_STREQ(ex.what(), "Falscher Datentyp fuer Parameter (erwartet: std::string als Annotation key).");
        }
    }
}

}  // namespace
}  // namespace kalvorrules_48_0
