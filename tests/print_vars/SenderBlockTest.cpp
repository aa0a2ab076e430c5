/*
 * Checks how the three sender exports of BaseFixation2 turn data fields into variables named
 * "export.absender.<block>.<suffix>". A test builds an Absender, which places its fields below
 * "/Abs/", runs exports through one of the wrappers and reads the result back from the export map.
 * The wrappers use separate block numbers, 1 for sender, 2 for byPrefix and 3 for simple, and the
 * lookups must ask for the same number. Exports add to the map of their object, so cases that
 * count entries or check for absence start from a fresh one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "comp/mirtzok2/print/fixations/BaseFixation2.h"
#include "tests/print_vars/PrintVarsSupport.h"

namespace printvars {
namespace {

using mirt::print2::businesslogic::BaseFixation2;

// Sender fields below one path, named by their role.
struct Absender : Umgebung {
    // The base constructor registers the service before any field is added; this works because the
    // service points to `daten` and takes no snapshot here. Without the service the fields are
    // still loaded. Both prefixes end in a blank, so "Tel. " and "030 1" give "Tel. 030 1".
    explicit Absender(const std::map<std::string, std::string>& werte, bool mitService = true) : Umgebung(mitService) {
        for (const auto& [rolle, wert] : werte) daten.add(feld(rolle), wert);
        parameter->setStringVariable("absender.prefix.telefonnr", "Tel. ");
        parameter->setStringVariable("absender.prefix.email", "Mail ");
    }
    static std::string feld(const std::string& rolle) { return "/Abs/" + rolle; }

    // Only the email field name can be changed, so that a case can pass an empty name while the
    // data field itself keeps its value.
    bool sender(const std::string& email = feld("mail")) {
        return BaseFixation2().exportSender(state.get(), parameter.get(), exporte.get(), 1, "Absender", feld("n1"),
                                            feld("n2"), feld("n3"), feld("str"), feld("hnr"), feld("hz"), feld("plzA"),
                                            feld("ort"), feld("teilB"), feld("plzB"), feld("pf"), feld("pfPlz"),
                                            feld("ort2"), feld("plzC"), feld("tel"), email);
    }
    // The ids are relative here: the call passes "/Abs/" separately, so "n4" reaches the field
    // that feld("n4") names. An empty id leaves its slot without a field.
    bool byPrefix(int modus, const std::string& mail = "mail") {
        const BaseFixation2::NameIds namen = {"n0", "n1", "", "n3", "n4", "", "", "tel", mail};
        const BaseFixation2::AddressIds inland = {"str", "hnr", "hz", "", "plz", "ort", "", ""};
        const BaseFixation2::AddressIds zweite = {"str2", "hnr2", "hz2", "", "plz2", "ort2", "vor2", ""};
        const BaseFixation2::AddressIds postfach = {"", "", "", "", "pfPlz", "pfOrt", "", "pf"};
        return BaseFixation2().exportSenderByPrefix(state.get(), parameter.get(), exporte.get(), 2, "Kopf", modus,
                                                    "/Abs/", namen, inland, zweite, postfach);
    }
    void simple() {
        BaseFixation2().exportSenderSimple(state.get(), parameter.get(), exporte.get(), 3, "Kopf", feld("name"),
                                           feld("str"), feld("plz"), feld("ort"), feld("tel"), feld("mail"));
    }
    // text() ignores whether the lookup succeeded, so an empty result does not prove that the
    // variable exists. Use hat() to tell a missing variable from an empty one.
    std::string var(int block, const std::string& suffix) const {
        return exportText("export.absender." + std::to_string(block) + "." + suffix);
    }
    bool hat(int block, const std::string& suffix) const {
        return hatExport("export.absender." + std::to_string(block) + "." + suffix);
    }
};

TEST(SenderBlock, SenderNameAndStreetLines) {
    {
        Absender a({{"n1", "Max"}, {"str", "Weg"}, {"hnr", "007"}, {"hz", "a"}, {"plzA", "10115"}, {"ort", "Berlin"}});
        EXPECT_TRUE(a.sender());
        // With n2 and n3 missing, the blank after n1 stays in the name.
        EXPECT_EQ(a.var(1, "name"), "Max ");
        EXPECT_EQ(a.var(1, "ueberschrift"), "Absender");
        // This export drops the leading zeros of the house number, so "007" becomes "7"; the
        // prefix export below keeps them.
        EXPECT_EQ(a.var(1, "strasseMitHausNr"), "Weg 7 a");
        EXPECT_EQ(a.var(1, "plzort"), "10115 Berlin");
    }
    {
        Absender a({{"n1", "Max"}, {"n2", "M."}, {"n3", "Muster "}});
        EXPECT_TRUE(a.sender());
        EXPECT_EQ(a.var(1, "name"), "Max M. Muster");
        // Without street data the street variable is not created, whereas the postal line is
        // written even when it is empty.
        EXPECT_FALSE(a.hat(1, "strasseMitHausNr"));
        EXPECT_TRUE(a.hat(1, "plzort"));
        EXPECT_EQ(a.var(1, "plzort"), "");
    }
    {
        // A middle part alone is not a sufficient name: the export refuses before it writes
        // anything, the heading included.
        Absender a({{"n2", "M."}, {"str", "Weg"}});
        EXPECT_FALSE(a.sender());
        EXPECT_TRUE(a.exporte->getEntries().empty());
    }
}

TEST(SenderBlock, SenderPostalLineRules) {
    struct Fall {
        std::map<std::string, std::string> werte;
        std::string strasse, plzOrt;
    };
    // The rows fix the precedence. plzB wins over plzC and brings ort and teilB with it; plzC
    // prefers ort2 and falls back to ort. A post office box replaces the street even if one is
    // given. In the last row no postal code exists, yet its separator is written, hence the
    // leading blank in " Ort2".
    const std::vector<Fall> faelle = {
        {{{"plzB", "B1"}, {"ort", "Ort"}, {"teilB", "Teil"}, {"plzC", "C1"}}, "", "B1 Ort Teil"},
        {{{"plzC", "C1"}, {"ort", "Ort"}, {"ort2", "Ort2"}}, "", "C1 Ort2"},
        {{{"plzC", "C1"}, {"ort", "Ort"}}, "", "C1 Ort"},
        {{{"str", "Weg"}, {"hnr", "3"}, {"pf", "123"}, {"pfPlz", "P1"}, {"ort", "Ort"}}, "Postfach 123", "P1 Ort"},
        {{{"pf", "123"}, {"ort2", "Ort2"}}, "Postfach 123", " Ort2"},
    };
    for (const Fall& fall : faelle) {
        Absender a(fall.werte);
        // n3 supplies a name so that the export succeeds and only the address lines vary.
        a.daten.add(Absender::feld("n3"), "Muster");
        ASSERT_TRUE(a.sender());
        EXPECT_EQ(a.var(1, "strasseMitHausNr"), fall.strasse);
        EXPECT_EQ(a.var(1, "plzort"), fall.plzOrt);
    }
}

TEST(SenderBlock, TelephoneAlwaysAttemptedEmailOnlyWithAFieldName) {
    Absender a({{"n1", "Max"}, {"tel", "030 1"}, {"mail", "a@b.de"}});
    EXPECT_TRUE(a.sender());
    EXPECT_EQ(a.var(1, "telefonnr"), "Tel. 030 1");
    EXPECT_EQ(a.var(1, "email"), "Mail a@b.de");

    // The mail field still holds a value, so the missing variable can only come from the empty
    // field name.
    Absender ohneMail({{"n1", "Max"}, {"tel", "030 1"}, {"mail", "a@b.de"}});
    EXPECT_TRUE(ohneMail.sender(""));
    EXPECT_EQ(ohneMail.var(1, "telefonnr"), "Tel. 030 1");
    EXPECT_FALSE(ohneMail.hat(1, "email"));

    Absender p({{"n4", "Firma"}, {"tel", "030 1"}, {"mail", "a@b.de"}});
    EXPECT_TRUE(p.byPrefix(1, ""));
    EXPECT_EQ(p.var(2, "telefonnr"), "Tel. 030 1");
    EXPECT_FALSE(p.hat(2, "email"));
}

TEST(SenderBlock, ByPrefixNameModesAndAddressSets) {
    const std::map<std::string, std::string> namen = {
        {"n0", "Max"}, {"n1", "Firma GmbH"}, {"n3", "Muster"}, {"n4", "Meier "}};
    // Mode 0 joins n0, n3 and n4 and loses the trailing blank of "Meier "; modes 1 and 3 take n4
    // alone, mode 2 takes n1.
    const std::map<int, std::string> erwartet = {
        {0, "Max Muster Meier"}, {1, "Meier"}, {2, "Firma GmbH"}, {3, "Meier"}};
    for (const auto& [modus, name] : erwartet) {
        SCOPED_TRACE(modus);
        Absender a(namen);
        EXPECT_TRUE(a.byPrefix(modus));
        EXPECT_EQ(a.var(2, "name"), name);
        EXPECT_EQ(a.var(2, "ueberschrift"), "Kopf");
    }
    {
        Absender a(namen);
        // An unknown mode fails after the heading has been written, so one entry remains, unlike
        // exportSender, which leaves the map empty.
        EXPECT_FALSE(a.byPrefix(4));
        EXPECT_EQ(a.exporte->getEntries().size(), 1u);
        EXPECT_EQ(a.var(2, "ueberschrift"), "Kopf");
    }
    {
        // Mode 2 needs n1, so n0 alone does not count as a name.
        Absender a(std::map<std::string, std::string>{{"n0", "Max"}});
        EXPECT_FALSE(a.byPrefix(2));
        EXPECT_EQ(a.exporte->getEntries().size(), 1u);
    }

    struct Fall {
        std::map<std::string, std::string> werte;
        std::string strasse, plzOrt;
    };
    // A filled domestic set hides the second one, so plz2 "X" does not appear. plz2 alone is
    // enough to select the second set, and its vor2 goes before the postal code. A box again beats
    // the street. A street without postal code or town yields no street line at all.
    const std::vector<Fall> faelle = {
        {{{"str", "Weg"}, {"hnr", "007"}, {"plz", "10115"}, {"ort", "Berlin"}, {"plz2", "X"}},
         "Weg 007",
         "10115 Berlin"},
        {{{"str2", "Rue"}, {"hnr2", "5"}, {"hz2", "b"}, {"vor2", "F-"}, {"plz2", "75001"}, {"ort2", "Paris"}},
         "Rue 5 b",
         "F- 75001 Paris"},
        {{{"plz2", "75001"}}, "", "75001"},
        {{{"str", "Weg"}, {"pf", "44"}, {"pfPlz", "10001"}, {"pfOrt", "Berlin"}}, "Postfach 44", "10001 Berlin"},
        {{{"str", "Weg"}}, "", ""},
    };
    for (const Fall& fall : faelle) {
        Absender a(fall.werte);
        a.daten.add("/Abs/n4", "Firma");
        ASSERT_TRUE(a.byPrefix(1));
        EXPECT_EQ(a.hat(2, "strasseMitHausNr"), !fall.strasse.empty());
        EXPECT_EQ(a.var(2, "strasseMitHausNr"), fall.strasse);
        EXPECT_TRUE(a.hat(2, "plzort"));
        EXPECT_EQ(a.var(2, "plzort"), fall.plzOrt);
    }
}

TEST(SenderBlock, SimpleWritesDirectly) {
    {
        // The heading and three empty lines make the four entries, so telephone and email are left
        // out when their fields are missing.
        Absender a({});
        a.simple();
        EXPECT_EQ(a.exporte->getEntries().size(), 4u);
        EXPECT_EQ(a.var(3, "ueberschrift"), "Kopf");
        for (const char* v : {"name", "strasseMitHausNr", "plzort"}) {
            EXPECT_TRUE(a.hat(3, v));
            EXPECT_EQ(a.var(3, v), "");
        }
    }
    {
        // The street is a single field and is copied as it stands, zeros included. Without a
        // postal code the town has no leading blank.
        Absender a({{"name", "Max"}, {"str", "Weg 007"}, {"ort", "Berlin"}, {"tel", "030"}, {"mail", "a@b.de"}});
        a.simple();
        EXPECT_EQ(a.var(3, "name"), "Max");
        EXPECT_EQ(a.var(3, "strasseMitHausNr"), "Weg 007");
        EXPECT_EQ(a.var(3, "plzort"), "Berlin");
        EXPECT_EQ(a.var(3, "telefonnr"), "Tel. 030");
        EXPECT_EQ(a.var(3, "email"), "Mail a@b.de");
    }
    {
        Absender a({{"plz", "10115"}, {"ort", "Berlin"}});
        a.simple();
        EXPECT_EQ(a.var(3, "plzort"), "10115 Berlin");
    }
}

TEST(SenderBlock, WithoutDataSetServiceNothingIsWritten) {
    // The fields would satisfy the name rule of each export, so the refusals come from the missing
    // service alone.
    Absender a({{"n1", "Max"}, {"n4", "Meier"}, {"name", "Max"}}, false);
    EXPECT_FALSE(a.sender());
    EXPECT_FALSE(a.byPrefix(1));
    a.simple();
    EXPECT_TRUE(a.exporte->getEntries().empty());
    // The constructor has reset the log, so the three lines stem from the three calls above.
    EXPECT_EQ(logCount(4, "Absender kann nicht exportiert werden, da kein Zugriff auf Datenfeldservice!"), 3);
}

}  // namespace
}  // namespace printvars
