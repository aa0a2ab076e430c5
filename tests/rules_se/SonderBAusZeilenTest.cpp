// The committed rows of the partners' special expense line items
// (rules/se/sonder_baus.def) against the form: where their fields lie, the
// field types, the shapes, typed-in keys and anchors, the order the SE
// dispatcher calls them in and the field-to-rule table.

#include "tests/partial_check/TeilTabellenHilfen.h"
#include "validator/DispatchTabellen.h"
#include "validator/meta/Q35Tabellen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace mirt_q35_2022;
using namespace mirt_q35_2022::test;

// With the anchor's path counted in components, T is that count plus one. For
// /SE/Sonderberechnung/Sonder_BAus/Sonst_unbeschraenkt/Kommunikation/Einz/E6303902 that is 7 + 1 =
// 8, and P is 6, the one-based level of "Einz".
struct Form {
    int laenge;  // T
    int zeile;   // P, 0 for the group shape
};

// The member order has to match the argument order in RULE_LIST_TRIPLE, because the rows are
// filled by position. Of the three field names, d and a lie under the item's "Einz" and t under
// its "Sum".
struct Zeile {
    const char* name;
    const char* schluessel;
    int art;
    const char* anker;
    const char* id;
    const char* meldung;
    Form form;
    // One of "paar", "ohneSumme" or "summe". It decides whether the rule is anchored at d with a
    // row level, or at t without one.
    const char* teil;
    const char* d;
    const char* a;
    const char* t;
};

#define GROUP_ROWS(T, P) \
    Form { T, P }
#define GROUP(T) \
    Form { T, 0 }
// NAME and TEIL are stringified as written, without macro expansion. SHAPE is expanded first, and
// the comma in its braces does no harm because the result is not passed on to another macro.
#define RULE_LIST_TRIPLE(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, TEIL, D, A, T) \
    Zeile{#NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, #TEIL, D, A, T},
// The tests below step through this table in threes and rely on each item's rows standing together
// as pair, missing-total, sum.
const Zeile kZeilen[] = {
#include "rules/frame/Zeilenmakros.h"
#include "rules/se/sonder_baus.def"
#include "rules/frame/Zeilenmakros.h"
};
#undef GROUP
#undef GROUP_ROWS

// The map is built on the first call and points into the static tables. The outer table list ends
// at a null pointer, each table at a record without a path. If a name occurred twice, the later
// record would win.
const kalvorrules_48_0::MetaFeldRecord& feld(const std::string& name) {
    static const std::map<std::string, const kalvorrules_48_0::MetaFeldRecord*> felder = [] {
        std::map<std::string, const kalvorrules_48_0::MetaFeldRecord*> m;
        for (std::size_t t = 0; kQ35FeldTabellen[t] != nullptr; ++t)
            for (const kalvorrules_48_0::MetaFeldRecord* f = kQ35FeldTabellen[t]; f->pfadName != nullptr; ++f)
                m[f->uniqueName] = f;
        return m;
    }();
    const auto it = felder.find(name);
    if (it == felder.end()) throw std::out_of_range("no field " + name);
    return *it->second;
}

std::vector<std::string> teile(const std::string& pfad) {
    std::vector<std::string> aus;
    for (std::size_t von = 1; von <= pfad.size();) {
        // At the last component find returns npos. Capping it at the path's length lets the loop
        // end, where npos + 1 would wrap to 0 and start over.
        const std::size_t bis = std::min(pfad.find('/', von), pfad.size());
        aus.push_back(pfad.substr(von, bis - von));
        von = bis + 1;
    }
    return aus;
}

// The item's base path: the key without "/Einz/" + name or "/" + name.
std::string basis(const Zeile& z) {
    std::string k = z.schluessel;
    // Cuts by length alone, so the key has to end in "/" + name. FelderTypenUndFormen proves that
    // by putting the key together again from the base.
    k.erase(k.size() - std::strlen(z.name) - 1);
    const std::string einz = "/Einz";
    if (k.size() > einz.size() && k.compare(k.size() - einz.size(), einz.size(), einz) == 0) {
        k.erase(k.size() - einz.size());
    }
    return k;
}

const Zeile& zeile(const std::string& name) {
    for (const Zeile& z : kZeilen)
        if (name == z.name) return z;
    throw std::out_of_range("no row " + name);
}

TEST(SonderBAusZeilen, FelderTypenUndFormen) {
    ASSERT_EQ(std::size(kZeilen), 126u);
    std::set<std::string> ids;
    for (const Zeile& z : kZeilen) {
        SCOPED_TRACE(z.name);
        const std::string b = basis(z);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // check.
        EXPECT_EQ(b.rfind("/SE/Sonderberechnung/Sonder_BAus/", 0), 0u);
        EXPECT_STREQ(feld(z.d).pfadName, (b + "/Einz/" + z.d).c_str());
        EXPECT_STREQ(feld(z.a).pfadName, (b + "/Einz/" + z.a).c_str());
        EXPECT_STREQ(feld(z.t).pfadName, (b + "/Sum/" + z.t).c_str());
        EXPECT_EQ(feld(z.d).typCode, 1u);
        EXPECT_EQ(feld(z.a).typCode, 0u);
        EXPECT_EQ(feld(z.t).typCode, 0u);
        EXPECT_EQ(z.art, 0);
        EXPECT_EQ(std::string(z.name), "SE_" + std::string(z.id));
        // The second member is false for an id already seen. As the name is "SE_" + id, this keeps
        // the names unique too.
        EXPECT_TRUE(ids.insert(z.id).second);

        const std::vector<std::string> pfad = teile(feld(z.anker).pfadName);
        EXPECT_EQ(z.form.laenge, static_cast<int>(pfad.size()) + 1);
        const std::string teil = z.teil;
        if (teil == "paar") {
            EXPECT_STREQ(z.anker, z.d);
            EXPECT_EQ(std::string(z.schluessel), b + "/Einz/" + z.name);
            // P = row level + 1, the row level that of the list group.
            const std::vector<std::string> dPfad = teile(feld(z.d).pfadName);
            // Stops the test before size() - 2 could wrap around in unsigned arithmetic.
            ASSERT_GE(dPfad.size(), 2u);
            EXPECT_EQ(dPfad[dPfad.size() - 2], "Einz");
            EXPECT_EQ(z.form.zeile, static_cast<int>(dPfad.size()) - 2 + 1);
        } else {
            EXPECT_TRUE(teil == "ohneSumme" || teil == "summe") << teil;
            EXPECT_STREQ(z.anker, z.t);
            EXPECT_EQ(std::string(z.schluessel), b + "/" + z.name);
            EXPECT_EQ(z.form.zeile, 0);
        }
    }
}

// Keys and anchors typed in from the item tables' examples. The messages
// are the rows' alone; the case tables compare the host's text with them.
TEST(SonderBAusZeilen, SchluesselUndAnker) {
    EXPECT_STREQ(zeile("SE_630345").schluessel, "/SE/Sonderberechnung/Sonder_BAus/Herabsetzung_P7g/Einz/SE_630345");
    EXPECT_STREQ(zeile("SE_630346").schluessel, "/SE/Sonderberechnung/Sonder_BAus/Herabsetzung_P7g/SE_630346");
    EXPECT_STREQ(zeile("SE_630347").schluessel, "/SE/Sonderberechnung/Sonder_BAus/Herabsetzung_P7g/SE_630347");
    EXPECT_STREQ(zeile("SE_630360").schluessel,
                 "/SE/Sonderberechnung/Sonder_BAus/Sonst_unbeschraenkt/Kommunikation/Einz/SE_630360");
    EXPECT_STREQ(zeile("SE_630360").anker, "E6303902");
    EXPECT_STREQ(zeile("SE_630347").anker, "E6303102");
    EXPECT_STREQ(zeile("SE_630416").anker, "E6305002");
}

// The SE dispatcher runs each item's missing-total, sum and pair rule, the
// items in the order of their fields, the non-deductible amounts last.
TEST(SonderBAusZeilen, ReihenfolgeImSEVerteiler) {
    // The dispatch lists may hold other SE rules as well, so only names from this table are
    // compared.
    std::set<std::string> eigene;
    for (const Zeile& z : kZeilen) eigene.insert(z.name);
    std::vector<std::string> erwartet, zuletzt;
    for (std::size_t i = 0; i + 2 < std::size(kZeilen); i += 3) {
        std::vector<std::string>& ziel =
            basis(kZeilen[i]) == "/SE/Sonderberechnung/Sonder_BAus/Nicht_abziehbar" ? zuletzt : erwartet;
        // Table order and call order differ: rows 0, 1, 2 of an item are expected as 1, 2, 0.
        ziel.insert(ziel.end(), {kZeilen[i + 1].name, kZeilen[i + 2].name, kZeilen[i].name});
    }
    // Exactly one item may have the Nicht_abziehbar base. Its three rules go to the end wherever
    // the rows stand in the table.
    ASSERT_EQ(zuletzt.size(), 3u);
    erwartet.insert(erwartet.end(), zuletzt.begin(), zuletzt.end());
    for (const RegelListe* liste : {&generierteTabellen().alle[kSE], &generierteTabellen().fehler[kSE]}) {
        std::vector<std::string> gerufen;
        for (const RegelEintrag& e : *liste) {
            if (eigene.count(e.name) != 0) {
                EXPECT_NE(e.fn, nullptr) << e.name;
                gerufen.emplace_back(e.name);
            }
        }
        EXPECT_EQ(gerufen, erwartet);
    }
}

std::int32_t nummer(const char* name) { return static_cast<std::int32_t>(feld(name).feldnummer); }

TEST(SonderBAusZeilen, FeldZuRegelTabelle) {
    for (std::size_t i = 0; i + 2 < std::size(kZeilen); i += 3) {
        const Zeile& paar = kZeilen[i];
        const Zeile& ohne = kZeilen[i + 1];
        const Zeile& summe = kZeilen[i + 2];
        SCOPED_TRACE(paar.name);
        // The field d starts the pair rule and nothing else, whereas t may start further rules
        // after its own two. The field a may start other rules, but none of this item's three.
        EXPECT_EQ(fehlerRegeln(nummer(paar.d)), std::vector<std::string>{paar.name});
        const std::vector<std::string> amT = fehlerRegeln(nummer(paar.t));
        ASSERT_GE(amT.size(), 2u);
        EXPECT_EQ(amT[0], ohne.name);
        EXPECT_EQ(amT[1], summe.name);
        for (const std::string& n : fehlerRegeln(nummer(paar.a))) {
            EXPECT_TRUE(n != paar.name && n != ohne.name && n != summe.name) << n;
        }
    }
    // The mixed rows: these two rules, then a rule of the declaration-wide list.
    EXPECT_EQ(nummer("E6301601"), 545);
    EXPECT_EQ(nummer("E6305102"), 633);
    // The two checks above tie the literals 545 and 633 to their fields, so a renumbering shows up
    // there first.
    EXPECT_EQ(fehlerRegeln(545), gebaut({"SE_630337", "SE_630338", "SE_637907"}));
    EXPECT_EQ(fehlerRegeln(633), gebaut({"SE_630403", "SE_630404", "SE_637908"}));
}

}  // namespace
