/*
 * Pins down the behaviour of the host layer that the print engine builds on: reference counting,
 * the object factory, typed variables, nested print contexts, services, field export, text
 * splitting and data-item fields. Most tests need no common setup and create their own objects.
 * The export test is the exception, as it installs and resets the process-wide environment and
 * reads its logger. Ownership is checked through static counters that go up in a constructor and
 * down in a destructor.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "FakePrintDaten.h"
#include "mirtapi/print2/PrintEngine.h"
#include "mirthost/Environment.h"

namespace {

namespace p2 = mirt::print2;
using mirthost::Environment;

// Counts its living instances, so a test can see when the last reference has really deleted the
// object.
struct Counted : p2::BaseObject {
    Counted() { ++live; }
    ~Counted() override { --live; }
    static int live;
};
int Counted::live = 0;

// Counts living allocators to show who deletes them, and the calls of initInstance to show that
// the factory runs it on creation.
struct CountedAllocator : p2::ObjectAllocator<Counted> {
    CountedAllocator() { ++live; }
    ~CountedAllocator() override { --live; }
    void initInstance(p2::BaseObject*) override { ++initialised; }
    static int live, initialised;
};
int CountedAllocator::live = 0;
int CountedAllocator::initialised = 0;

// The count goes from 1 to 2 with the pointer to the base type, and the cast back adds a third
// reference. After two resets only b is left, which still keeps the object alive until the block
// ends.
TEST(BaseObjectTest, TheLastReferenceDeletesTheObject) {
    {
        p2::BaseIntrusivePtr<Counted> a(new Counted);
        EXPECT_EQ(a->getReferenceCount(), 1);
        p2::BaseIntrusivePtr<p2::BaseObject> b = a;
        EXPECT_EQ(a->getReferenceCount(), 2);
        auto back = p2::dynamic_pointer_cast<Counted>(b);
        EXPECT_EQ(back.get(), a.get());
        a.reset();
        back.reset();
        EXPECT_EQ(Counted::live, 1);
    }
    EXPECT_EQ(Counted::live, 0);
}

// The inner block makes the factory go out of scope before the last checks. Locals are destroyed
// in reverse order, so o releases its object first and the factory then deletes its remaining
// allocator.
TEST(ObjectFactoryTest, CreatesByNameOwnsItsAllocatorsAndAnswersNullForUnknownNames) {
    {
        p2::ObjectFactory factory;
        factory.registerClass("Counted", new CountedAllocator);
        factory.registerClass("Counted", new CountedAllocator);  // replaces and deletes the first
        // Registering null leaves no class behind, and the count of living allocators below stays
        // at 1.
        factory.registerClass("Nichts", nullptr);
        EXPECT_EQ(CountedAllocator::live, 1);
        EXPECT_FALSE(factory.hasClass("Nichts"));
        EXPECT_FALSE(factory.createInstance("Unbekannt"));
        p2::BaseIntrusivePtr<p2::BaseObject> o = factory.createInstance("Counted");
        ASSERT_TRUE(o);
        EXPECT_NE(dynamic_cast<Counted*>(o.get()), nullptr);
        // The returned pointer holds the only reference; the factory keeps none of its own.
        EXPECT_EQ(o->getReferenceCount(), 1);
        EXPECT_EQ(CountedAllocator::initialised, 1);
    }
    EXPECT_EQ(CountedAllocator::live, 0);
    EXPECT_EQ(Counted::live, 0);
}

TEST(VariablesTest, TypedValuesAndTheirReads) {
    p2::SimplyTypedMap m;
    m.setStringVariable("t", "Text");
    m.setIntVariable("i", -7);
    m.setUnsignedVariable("u", 42);
    // INT_MAX + 1 still fits an unsigned but not an int, the smallest value for which reading as
    // int has to fail.
    m.setUnsignedVariable("gross", static_cast<unsigned>(INT_MAX) + 1u);

    // A marker value: after a failed read it must still be there, because callers may rely on
    // their default surviving.
    std::string s = "unberuehrt";
    EXPECT_FALSE(m.getStringVariable("fehlt", s));
    EXPECT_EQ(s, "unberuehrt");
    // Numbers can be read as text, but the reverse does not hold: reading "Text" as int fails
    // below.
    EXPECT_TRUE(m.getStringVariable("i", s));
    EXPECT_EQ(s, "-7");

    int i = 99;
    EXPECT_TRUE(m.getIntVariable("u", i)) << "an unsigned that fits reads as int";
    EXPECT_EQ(i, 42);
    // Set once for three failing reads: too large, not a number, and not there. The check after
    // them proves that none of them wrote to i.
    i = 99;
    EXPECT_FALSE(m.getIntVariable("gross", i));
    EXPECT_FALSE(m.getIntVariable("t", i));
    EXPECT_FALSE(m.getIntVariable("fehlt", i));
    EXPECT_EQ(i, 99);

    unsigned u = 5;
    EXPECT_FALSE(m.getUnsignedVariable("i", u)) << "a negative int is no unsigned";
    EXPECT_EQ(u, 5u);

    // Setting a name again replaces type and value together, so the former int can no longer be
    // read as one.
    m.setStringVariable("i", "jetzt Text");
    EXPECT_FALSE(m.getIntVariable("i", i));
    EXPECT_TRUE(m.removeVariable("i"));
    EXPECT_FALSE(m.hasVariable("i"));
}

// Reads climb from the field's store through the block to the global one and stop at the first
// hit, while writes stay in the store they are made on.
TEST(FormatStateTest, AFieldReadsItsBlocksVariableAndAGlobalAndWritesItsOwnContext) {
    p2::BaseIntrusivePtr<p2::FormatState> state(new p2::FormatState);
    state->getGlobalVariables()->setStringVariable("global", "g");
    auto block = state->enterContext();
    block->setIntVariable("setzeAbstandVorErstemFeld", 1);
    block->setStringVariable("global", "vom Block");  // hides the global one below the block
    auto feld = state->enterContext();

    p2::BaseIntrusivePtr<p2::FormatStateVariables> local, global, parent;
    ASSERT_TRUE(state->getVariables(local, p2::FormatState::kScopeLocal));
    ASSERT_TRUE(state->getVariables(global, p2::FormatState::kScopeGlobal));
    // 3 is no known scope. The check that follows also shows that the failed call left local
    // pointing at the field's store.
    EXPECT_FALSE(state->getVariables(local, 3));
    EXPECT_EQ(local.get(), feld.get());
    int flag = 0;
    std::string text;
    EXPECT_TRUE(local->getIntVariable("setzeAbstandVorErstemFeld", flag));
    EXPECT_EQ(flag, 1);
    // Both the block and the global store have this name. From the field the nearer one wins;
    // asking the global store directly still gives "g".
    EXPECT_TRUE(local->getStringVariable("global", text));
    EXPECT_EQ(text, "vom Block");
    EXPECT_TRUE(global->getStringVariable("global", text));
    EXPECT_EQ(text, "g");

    // A value written for one field must not reach the block, or the next field in it would read
    // it.
    local->setStringVariable("feld.wert", "1");
    EXPECT_FALSE(block->hasVariable("feld.wert"));

    ASSERT_TRUE(state->getParentVariables(p2::FormatState::kScopeLocal, parent));
    EXPECT_EQ(parent.get(), block.get());
    // Changing the block's store is visible from the field at once, since the field looks the
    // value up on each read instead of holding a copy. This is how a field can pass a flag on to
    // its later siblings.
    parent->setIntVariable("setzeAbstandVorErstemFeld", 0);
    EXPECT_TRUE(local->getIntVariable("setzeAbstandVorErstemFeld", flag));
    EXPECT_EQ(flag, 0);
    EXPECT_NE(local->getContextId(), parent->getContextId());

    // One call for each context entered above, inner one first.
    state->leaveContext();
    state->leaveContext();
    EXPECT_TRUE(state->getVariables(local, p2::FormatState::kScopeLocal));
    EXPECT_EQ(local.get(), global.get()) << "outside every context the local store is the global one";
    // The global store has nothing above it, so there is no parent to hand out.
    EXPECT_FALSE(state->getParentVariables(p2::FormatState::kScopeLocal, parent));
}

// Name and type both have to fit. First the name is right but the object is of another class, then
// the class is right but the name is not; only the third registration, which replaces the first
// under that name, is found.
TEST(FormatStateTest, TheServiceIsFoundOnlyAsDataSetServiceUnderItsName) {
    p2::BaseIntrusivePtr<p2::FormatState> state(new p2::FormatState);
    p2::BaseIntrusivePtr<p2::DataSetServiceMIRTDataImpl> out;
    const std::string& name = p2::DataSetServiceMIRTDataImpl::getDataSetServiceName();
    state->registerService(name, new Counted);
    EXPECT_FALSE(state->getService(name, out));
    state->registerService("anders", new p2::DataSetServiceMIRTDataImpl(nullptr));
    EXPECT_FALSE(state->getService(name, out));
    state->registerService(name, new p2::DataSetServiceMIRTDataImpl(nullptr));
    EXPECT_TRUE(state->getService(name, out));
    EXPECT_TRUE(out);
}

// Gives the two hooks empty bodies, as the test needs an object only to call exportDataField on
// it.
struct Fixation : p2::FormatFixationExternalClass {
    void evaluate(p2::FormatState*, std::list<std::string>, p2::SimplyTypedMap*, p2::SimplyTypedMap*) override {}
    void reset() override {}
};

// Follows one field through the export: without a service, by path, by bare name, and finally for
// fields that do not exist.
TEST(FixationTest, ExportDataFieldWritesPrefixAndValueOrAnswersFalse) {
    Environment::instance().install();
    Environment::instance().reset();
    printtest::FakePrintDaten daten;
    daten.add("/UBAR/Allg/E6000033", "0891234");
    // A second instance of the same field. The export by path must still deliver "0891234", the
    // value stored under {1, 1, 1}.
    daten.add("/UBAR/Allg/E6000033", "zweite Instanz", {1, 1, 2});
    // Lets the bare name be resolved; without this entry only the full path would lead to the
    // value.
    daten.pfade["E6000033"] = "/UBAR/Allg/E6000033";
    p2::BaseIntrusivePtr<p2::FormatState> state(new p2::FormatState);
    p2::BaseIntrusivePtr<Fixation> f(new Fixation);
    p2::SimplyTypedMap exporte;

    EXPECT_FALSE(f->exportDataField(state.get(), "/UBAR/Allg/E6000033", &exporte, "x", true, ""))
        << "without a data-set service nothing is found";
    state->registerService(p2::DataSetServiceMIRTDataImpl::getDataSetServiceName(),
                           new p2::DataSetServiceMIRTDataImpl(&daten));
    // The last argument is put in front of the value, so "Telefon: " and "0891234" become one
    // text.
    EXPECT_TRUE(f->exportDataField(state.get(), "/UBAR/Allg/E6000033", &exporte, "telefon", false, "Telefon: "));
    EXPECT_TRUE(f->exportDataField(state.get(), "E6000033", &exporte, "bare", false, ""));
    std::string v;
    EXPECT_TRUE(exporte.getStringVariable("telefon", v));
    EXPECT_EQ(v, "Telefon: 0891234");
    EXPECT_TRUE(exporte.getStringVariable("bare", v));
    EXPECT_EQ(v, "0891234");

    // Drops the lines logged so far, so that the next checks see only what the two failing calls
    // write.
    Environment::instance().logger().clear();
    EXPECT_FALSE(f->exportDataField(state.get(), "/UBAR/Allg/E6000099", &exporte, "opt", true, ""));
    EXPECT_TRUE(Environment::instance().logger().lines().empty()) << "an optional field is not logged";
    // Not optional this time, so the missing field is reported once at level 3. The answer is
    // false in both cases, and neither call leaves a variable behind.
    EXPECT_FALSE(f->exportDataField(state.get(), "E6000099", &exporte, "pflicht", false, ""));
    ASSERT_EQ(Environment::instance().logger().lines().size(), 1u);
    EXPECT_EQ(Environment::instance().logger().lines()[0].level, 3);
    EXPECT_FALSE(exporte.hasVariable("opt"));
    EXPECT_FALSE(exporte.hasVariable("pflicht"));
}

// The second case has four pieces: two with blanks around them, an empty one and a lone tab.
// Trimming leaves nothing of the last two, so two pieces remain.
TEST(SplitTest, PiecesAreTrimmedAndEmptyOnesDropped) {
    struct Case {
        std::string text, separator;
        std::vector<std::string> expected;
    } cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {" /UBAR/Allg/E1 , E2 ,,\t", ",", {"/UBAR/Allg/E1", "E2"}},
        {"", ",", {}},
        {" , ", ",", {}},
        {"eins::zwei", "::", {"eins", "zwei"}},
        {"ohne", ",", {"ohne"}},
        // A megabyte of blanks, split at every blank, in linear time.
        {std::string(1 << 20, ' ') + "x", " ", {"x"}},
    };
    for (const Case& c : cases) {
        // The old entry must be gone afterwards: the function replaces the content of out and does
        // not append to it.
        std::vector<std::string> out{"alt"};
        p2::PrintUtil_splitStringX(c.text, c.separator, out);
        // The message is cut to 40 characters because one of the inputs is a megabyte long.
        EXPECT_EQ(out, c.expected) << c.text.substr(0, 40);
    }
}

// Sets properties on an item and reads them back twice, through the methods of the field and
// through the item's iterator.
TEST(DataItemDataFieldTest, AnswersFromTheItemsProperties) {
    using Item = p2::DataItemSetMIRTData2;
    p2::BaseIntrusivePtr<Item> item(new Item);
    item->setStringProperty(Item::getPropertyFeldkennung(), "/SE/Bet/E6300001");
    item->setStringProperty(Item::getPropertyKennzahl(), "");
    item->setStringProperty(Item::getPropertySachbereich(), "50");
    item->setIntProperty(Item::getPropertyUntersachbereich(), 3);
    // Stored as int but read through getMzi as unsigned, which works because 2 is not negative.
    item->setIntProperty(Item::getPropertyMzi(), 2);
    item->setStringProperty(Item::getPropertyWert(), "Anna Jäger");
    item->setStringProperty(Item::getPropertyFeldformat(), "String");
    item->setIntProperty(Item::getPropertyIndex() + "0", 2);
    // Overwriting keeps the first position: in the list of names below, Wert appears once, in
    // sixth place before Feldformat, and not at the end.
    item->setStringProperty(Item::getPropertyWert(), "Anna Jäger-Brandt");  // replaces, keeps the place
    p2::DataItemDataField field(item, true);

    EXPECT_EQ(field.getId(), "/SE/Bet/E6300001");
    EXPECT_FALSE(field.hasKennzahl()) << "an empty Kennzahl is none";
    EXPECT_TRUE(field.hasSachbereich());
    EXPECT_TRUE(field.hasUsb());
    EXPECT_EQ(field.getUsb(), 3);
    EXPECT_TRUE(field.hasMzi());
    EXPECT_EQ(field.getMzi(), 2u);
    // The item has no such property, and -1 is the answer for that.
    EXPECT_EQ(field.getAnzahlNachkommastellen(), -1);
    EXPECT_EQ(field.getVordefinierterTyp(), "String");
    EXPECT_TRUE(field.isWobiField());

    // createPropertyIterator hands out a bare pointer, so the caller has to take it over and
    // delete it.
    std::unique_ptr<p2::PropertyIterator> it(field.getDataItem()->createPropertyIterator());
    std::vector<std::string> names;
    p2::DataItemProperty prop;
    while (it->hasNext()) {
        it->next(prop);
        names.push_back(prop.name);
        if (prop.name == "Index0") {
            EXPECT_EQ(prop.value.type, p2::kVariableInt);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Feldkennung", "Kennzahl", "Sachbereich", "Untersachbereich", "Mzi",
                                               "Wert", "Feldformat", "Index0"}));
    std::string wert;
    EXPECT_TRUE(field.getDataItem()->getProperty("Wert", wert));
    EXPECT_EQ(wert, "Anna Jäger-Brandt");

    // A field without an item must answer false here instead of reaching through the null pointer.
    p2::DataItemDataField leer(nullptr);
    EXPECT_FALSE(leer.hasUsb());
    EXPECT_FALSE(leer.hasMzi());
}

// Templates address the field variables by these texts, so changing one would cut the templates
// off from the value. The index name is only a stem, to which the level is added, as in "Index0".
TEST(PrintNamesTest, FieldVariablesHaveTheTemplatesNames) {
    EXPECT_EQ(p2::getPrintOutput_VAR_FIELD_WOBIMARKIERUNG(), "feld.wobimarkierung");
    EXPECT_EQ(p2::getPrintOutput_VAR_FIELD_VALUE(), "feld.wert");
    EXPECT_EQ(p2::getPrintOutput_VAR_FIELD_SBKEY(), "feld.sbkey");
    EXPECT_EQ(p2::getPrintOutput_VAR_FIELD_SB(), "feld.sb");
    EXPECT_EQ(p2::getPrintOutput_VAR_FIELD_KZ(), "feld.kz");
    EXPECT_EQ(p2::getPrintOutput_VAR_FIELD_KZVALUE(), "feld.kzwert");
    EXPECT_EQ(p2::DataItemSetMIRTData2::getPropertyIndex(), "Index");
}

// Caught as std::exception to show that general handlers see it. There what() gives the bare
// message, while getExceptionStack adds file and line in brackets.
TEST(PrintExceptionTest, CarriesMessageAndPlace) {
    try {
        throw p2::PrintException("Keine globalen Variablen gefunden", "fixations/BaseFixation2", 12);
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Keine globalen Variablen gefunden");
        // A cast to a reference throws std::bad_cast if the object is not a PrintException, so a
        // wrong type cannot go unnoticed.
        const auto& pe = dynamic_cast<const p2::PrintException&>(e);
        EXPECT_EQ(pe.getExceptionStack(), "Keine globalen Variablen gefunden (fixations/BaseFixation2:12)");
    }
}

}  // namespace
