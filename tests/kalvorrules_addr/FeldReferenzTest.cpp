/*
 * Checks the path from the text of a field reference to a concrete identifier. The text gives a
 * name, a first index (the usb), further levels, an optional table after "->" and an optional key
 * template after "#". Parsing or the builder turns this into levels with a lower and an upper
 * bound, where e is stored as -1. Resolving at an iteration state then replaces -1 with the
 * state's index at the same position and -6 with -4 plus a key. The tests also cover copies, the
 * conversions between bounds and levels, and the way back from an identifier or key spec to a
 * reference.
 */
#include "kalvorrules/runtime/FeldReferenz.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kalvorrules_48_0 {
namespace {

using Id = RtInternalIdentifier;

// Each pair is a lower and an upper bound, so {1, 99} becomes LayerSpec(1, 99) and a fixed index
// is written twice, as in {3, 3}.
std::vector<LayerSpec> spec(std::initializer_list<std::pair<int, int>> l) {
    std::vector<LayerSpec> v;
    for (const auto& [a, b] : l) {
        v.emplace_back(a, b);
    }
    return v;
}

TEST(FeldReferenz, ParseTable) {
    // templateArt is the numeric kind of the key template: 0 for none, 1 for a reference to
    // another field, 2 for a quoted text.
    struct Fall {
        const char* text;
        const char* name;
        LayerSpec usb;
        std::vector<LayerSpec> ebenen;
        const char* tabelle;
        int templateArt;
    };
    // The first part after the name is always the usb, so "E1@1-3" has a range there and no levels
    // at all. The second row shows that blanks around the text are dropped.
    const std::vector<Fall> faelle{
        {"E6000016@-2@1@1@1", "E6000016", {-2, -2}, spec({{1, 1}, {1, 1}, {1, 1}}), "", 0},
        {"  E6300010@-2@e@1-99@3 ", "E6300010", {-2, -2}, spec({{-1, -1}, {1, 99}, {3, 3}}), "", 0},
        {"/SE@-2@-4@-6", "/SE", {-2, -2}, spec({{-4, -4}, {-6, -6}}), "", 0},
        {"E1@1-3", "E1", {1, 3}, {}, "", 0},
        {"E6000602@-2@1->Rechtsformgruppe", "E6000602", {-2, -2}, spec({{1, 1}}), "Rechtsformgruppe", 0},
        {"E6300001@-2@-4@1#\"07\"", "E6300001", {-2, -2}, spec({{-4, -4}, {1, 1}}), "", 2},
        {"E6300001@-2@-4@1->T#Beteiligter_2@-2@e@1", "E6300001", {-2, -2}, spec({{-4, -4}, {1, 1}}), "T", 1},
    };
    for (const Fall& f : faelle) {
        const FeldReferenz r = FeldReferenz::parse(f.text);
        EXPECT_EQ(r.getName(), f.name) << f.text;
        EXPECT_EQ(r.getUsb(), f.usb) << f.text;
        EXPECT_EQ(r.getEbenen(), f.ebenen) << f.text;
        EXPECT_EQ(r.getTabelle(), f.tabelle) << f.text;
        EXPECT_EQ(r.getModus(), 2) << f.text;  // parse never sets the field mode
        ASSERT_NE(r.getTemplate(), nullptr);
        // Even a reference without "#" owns a template object, of kind 0. The assertion before
        // this line guards the dereference.
        EXPECT_EQ(r.getTemplate()->getArt(), f.templateArt) << f.text;
    }
    const FeldReferenz mitText = FeldReferenz::parse("E6300001@-2@-4@1#\"07\"");
    EXPECT_EQ(mitText.getTemplate()->getSpec().getText(), "07");
    const FeldReferenz mitRef = FeldReferenz::parse("E6300001@-2@-4@1->T#Beteiligter_2@-2@e@1");
    // Refers into the template owned by mitRef, so mitRef has to stay alive as a named object
    // while it is used.
    const FeldReferenz& schluessel = mitRef.getTemplate()->getReferenz();
    EXPECT_EQ(schluessel.getName(), "Beteiligter_2");
    EXPECT_EQ(schluessel.getEbenen(), spec({{-1, -1}, {1, 1}}));
    EXPECT_TRUE(schluessel.getTabelle().empty());
    EXPECT_TRUE(FeldReferenz::parse("E1@-2@1-99").istWiederholbar());
    EXPECT_FALSE(FeldReferenz::parse("E1@-2@1@3").istWiederholbar());

    // -1 cannot be written as a number, only as e, although -2, -4 and -6 are accepted. The long
    // number exceeds a 32-bit int, and the bare "E1" lacks the usb.
    for (const char* kaputt : {"E1@-2@-1", "E1@-2@x", "E1@-2@", "E1@-2@99999999999", "E1"}) {
        EXPECT_THROW(FeldReferenz::parse(kaputt), boost::bad_lexical_cast) << kaputt;
    }
}

TEST(FeldReferenz, BuilderAccessorsAndCopies) {
    FeldReferenzBuilder b;
    b.setName("E6000602").setModus(true).setTabelle("Rechtsformgruppe").setUsb(-2).addIndex(1).addIndexBereich(1, 99);
    const FeldReferenz r = b.build();
    EXPECT_TRUE(r.istFeld());
    EXPECT_TRUE(r.hatBereich());
    // getEbene counts from 0 and leaves out the usb, so 1 is the second added level, 1-99, and 2
    // is already out of range. getEbenenMitUsb puts the usb in front, which shifts each level by
    // one.
    EXPECT_EQ(r.getEbene(1), LayerSpec(1, 99));
    EXPECT_THROW(r.getEbene(2), std::out_of_range);
    EXPECT_EQ(r.getEbenenMitUsb(), spec({{-2, -2}, {1, 1}, {1, 99}}));
    // The builder is reusable; a second build does not share the template.
    b.setTemplate("\"k\"");
    const FeldReferenz r2 = b.build();
    // r was built before the template was set and must not change with the builder.
    EXPECT_TRUE(r.getTemplate()->istLeer());
    EXPECT_EQ(r2.getTemplate()->getSpec().getText(), "k");
    FeldReferenz kopie(r2);
    // A copy owns its own template: the pointers differ while the content is the same.
    EXPECT_NE(kopie.getTemplate(), r2.getTemplate());
    EXPECT_EQ(kopie.getTemplate()->getSpec().getText(), "k");
    FeldReferenz leer;
    EXPECT_TRUE(leer.istLeer());
    // A default-constructed reference has no template object, unlike a parsed or built one. The
    // assignment that follows therefore has to create one in the target.
    EXPECT_EQ(leer.getTemplate(), nullptr);
    leer = kopie;
    EXPECT_EQ(leer.getTemplate()->getSpec().getText(), "k");

    // Bounds are paired by position: starts {1, 2} and ends {3, 4} give 1-3 and 2-4.
    // zuStartEndIndizes below is the inverse and fills its two output vectors.
    EXPECT_EQ(startEndIndicesToLayerSpecs({1, 2}, {3, 4}), spec({{1, 3}, {2, 4}}));
    try {
        startEndIndicesToLayerSpecs({1}, {3, 4});
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "Internal error: the method startEndIndicesToLayerSpecs() must not be called with indices with "
                     "different sizes!");
    }
    std::vector<int> s, e;
    zuStartEndIndizes(spec({{1, 3}, {2, 4}}), s, e);
    EXPECT_EQ(s, (std::vector<int>{1, 2}));
    EXPECT_EQ(e, (std::vector<int>{3, 4}));
}

TEST(FeldReferenz, ResolvesAtAState) {
    // Position 0 of the state belongs to the usb and the levels start at position 1, so an e in
    // the first level reads 4 and one in the second reads 1.
    const IterationState zustand(IndexVektor{-2, 4, 1}, "abc");
    const Id a = Id::fromFeldReferenz(FeldReferenz::parse("E6300010@-2@e@1->T"), zustand);
    EXPECT_EQ(a.getIndizes(), (std::vector<int>{4, 1}));
    EXPECT_EQ(a.getUsb(), -2);
    EXPECT_EQ(a.getTabelle(), "T");
    // The state's key "abc" is not picked up, because the reference has no -6 level that would
    // need it.
    EXPECT_TRUE(a.getSpec().isEmpty());

    // All three parts come from the state: the usb e reads position 0 (-2), -6 becomes -4 with the
    // key "abc", and the last e reads position 2 (1).
    const Id b = Id::ausFeldReferenz(FeldReferenz::parse("E6300010@e@-6@e"), zustand);
    EXPECT_EQ(b.getIndizes(), (std::vector<int>{-4, 1}));
    EXPECT_EQ(b.getUsb(), -2);
    EXPECT_TRUE(b.getSpec().isText());
    EXPECT_EQ(b.getSpec().getText(), "abc");

    // A literal -4 is not a marker: no key is taken from the state.
    EXPECT_TRUE(Id::fromFeldReferenz(FeldReferenz::parse("E1@-2@-4"), zustand).getSpec().isEmpty());
    // A template that expands wins over the state's key.
    const Id c = Id::fromFeldReferenz(FeldReferenz::parse("E6300010@-2@-6@1#\"7\""), zustand);
    EXPECT_EQ(c.getSpec().getText(), "7");
    // A key from another field's value: the spec holds that field's identifier at the state.
    const Id d = Id::fromFeldReferenz(FeldReferenz::parse("E6300010@-2@-6@1#Beteiligter_4@-2@e@1"), zustand);
    ASSERT_TRUE(d.getSpec().isIdentifier());
    // The nested reference is resolved at the same state, so its e becomes 4 as well.
    EXPECT_EQ(*d.getSpec().getIdentifier(), Id("Beteiligter_4", {4, 1}, -2));

    try {
        Id::fromFeldReferenz(FeldReferenz::parse("E1@-2@1-99"), zustand);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Internal error: the method must not be called for repeatable templates!");
    }
    // The three e need positions 1 to 3, but the state ends at position 2.
    EXPECT_THROW(Id::fromFeldReferenz(FeldReferenz::parse("E1@-2@e@e@e"), zustand), std::out_of_range);

    // No reference is involved here: usb, indices and key all come from the state, and its first
    // entry is split off as the usb.
    const Id z = Id::amZustand("E1", IterationState(IndexVektor{-2, -6, 3}, "k"));
    EXPECT_EQ(z.getIndizes(), (std::vector<int>{-4, 3}));
    EXPECT_EQ(z.getSpec().getText(), "k");
    const Id z2 =
        Id::amZustand("E1", IterationState(IndexVektor{-2, -6, -6}, "k"), "T", SemanticIndexSpec(std::string("fest")));
    EXPECT_EQ(z2.getIndizes(), (std::vector<int>{-4, -6}));  // only the first -6
    // A spec passed in explicitly takes precedence over the state's key "k".
    EXPECT_EQ(z2.getSpec().getText(), "fest");
    EXPECT_EQ(z2.getTabelle(), "T");
}

TEST(SemanticIndexTemplate, ParseExpandAndFromSpec) {
    const SemanticIndexTemplate abc = SemanticIndexTemplate::parse("\"abc\"");
    EXPECT_EQ(abc.getArt(), SemanticIndexTemplate::SPEC);
    EXPECT_EQ(abc.getSpec().getText(), "abc");
    EXPECT_EQ(SemanticIndexTemplate::parse("\"").getSpec().getText(), "");
    const SemanticIndexTemplate leer = SemanticIndexTemplate::parse("");
    EXPECT_EQ(leer.getArt(), SemanticIndexTemplate::SPEC);  // not an empty template
    EXPECT_TRUE(leer.getSpec().isText());
    EXPECT_EQ(leer.getSpec().getText(), "");

    const SemanticIndexTemplate ref = SemanticIndexTemplate::parse("Beteiligter_2@-2@e@1");
    EXPECT_EQ(ref.getArt(), SemanticIndexTemplate::REFERENZ);
    // A state too short for the nested e gives an empty spec and no exception, unlike resolving a
    // FeldReferenz directly. With {-2, 3} the e becomes 3.
    EXPECT_TRUE(ref.expandiere(IterationState()).isEmpty());
    EXPECT_EQ(*ref.expandiere(IterationState(IndexVektor{-2, 3})).getIdentifier(), Id("Beteiligter_2", {3, 1}, -2));
    // A fixed text does not depend on the state, so even an empty one will do.
    EXPECT_EQ(abc.expandiere(IterationState()).getText(), "abc");
    EXPECT_TRUE(SemanticIndexTemplate().expandiere(IterationState(IndexVektor{-2, 3})).isEmpty());

    EXPECT_TRUE(SemanticIndexTemplate::ausSpec(SemanticIndexSpec()).istLeer());
    EXPECT_EQ(SemanticIndexTemplate::ausSpec(SemanticIndexSpec(std::string("x"))).getSpec().getText(), "x");
    const SemanticIndexTemplate gruppe = SemanticIndexTemplate::ausSpec(SemanticIndexSpec(Id("/SE", {2}, -2, "T", {})));
    EXPECT_EQ(gruppe.getArt(), SemanticIndexTemplate::REFERENZ);
    // The mode follows the name of the identifier: the group path /SE gives 2 and the field E1
    // gives 1. Parsing, in contrast, gives 2 for field names too.
    EXPECT_EQ(gruppe.getReferenz().getModus(), 2);
    EXPECT_EQ(gruppe.getReferenz().getTabelle(), "T");
    EXPECT_EQ(SemanticIndexTemplate::ausSpec(SemanticIndexSpec(Id("E1", {2}, -2))).getReferenz().getModus(), 1);

    // ausIdentifier names exactly the instance.
    const FeldReferenz r = FeldReferenz::ausIdentifier(Id("E1", {2, -4}, 3));
    EXPECT_EQ(r.getUsb(), LayerSpec(3, 3));
    // Each index becomes a level with equal bounds, and -4 stays as it is, so the reference has
    // nothing open and fits one instance.
    EXPECT_EQ(r.getEbenen(), spec({{2, 2}, {-4, -4}}));
    EXPECT_TRUE(r.istFeld());
}

}  // namespace
}  // namespace kalvorrules_48_0
