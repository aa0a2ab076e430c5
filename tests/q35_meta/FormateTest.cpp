// The format records of the form and the fields that use them.

#include "Tabellen.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace q35test;
using namespace kalvorrules_48_0;

namespace {

// Fetches the format record of a field as the type the caller names. The record pointer is
// untyped, so the cast cannot detect a wrong Record; the type code is the only link. Codes 0, 1,
// 2, 4, 5, 6 and 7 go with the number, string, date, yes, yes/no, predefined and enumeration
// records. The name must exist, because the checks do not end the function.
template <typename Record>
const Record& format(const char* uniqueName, std::uint32_t typCode) {
    const MetaFeldRecord* f = feld(uniqueName);
    EXPECT_NE(f, nullptr) << uniqueName;
    EXPECT_EQ(f->typCode, typCode) << uniqueName;
    return *static_cast<const Record*>(f->format);
}

// Copies a list of C strings that ends with a null pointer. A null list gives an empty vector, so
// callers that must tell "no list" from "empty list" have to test the pointer itself.
std::vector<std::string> liste(const char* const* texte) {
    std::vector<std::string> v;
    for (; texte && *texte; ++texte) v.emplace_back(*texte);
    return v;
}

// Two fields share a format when they point to the same record; records with equal contents at
// different addresses count as different. The named field counts itself, so the result is at least
// 1.
std::size_t felderMitFormatVon(const char* uniqueName) {
    const void* fmt = feld(uniqueName)->format;
    std::size_t n = 0;
    for (const MetaFeldRecord* f : felder()) n += f->format == fmt;
    return n;
}

}  // namespace

TEST(Q35Formate, FortyRecordsByTypeCode) {
    // Records are gathered by address through the fields, so the sets collapse repeated use and a
    // record that no field refers to would not show up.
    std::map<std::uint32_t, std::set<const void*>> records;
    for (const MetaFeldRecord* f : felder()) records[f->typCode].insert(f->format);
    std::map<std::uint32_t, std::size_t> anzahl;
    std::set<const void*> alle;
    for (const auto& [code, s] : records) {
        anzahl[code] = s.size();
        alle.insert(s.begin(), s.end());
    }
    EXPECT_EQ(anzahl, (std::map<std::uint32_t, std::size_t>{{0, 10}, {1, 17}, {2, 2}, {4, 1}, {5, 1}, {6, 4}, {7, 5}}));
    // The counts per code add up to 10 + 17 + 2 + 1 + 1 + 4 + 5 = 40. Were one record used under
    // two codes, it would be counted twice there but once in `alle`, which would then hold fewer
    // than 40.
    EXPECT_EQ(alle.size(), 40u) << "a record shared across type codes";
}

TEST(Q35Formate, FieldsPerFormat) {
    // One representative field stands for each listed format, so any other field with the same
    // record would serve as well. The counts add up to 1168; the rest of the form's 1197 fields
    // use records that are not listed. A field moved from one listed format to another changes two
    // rows.
    const std::pair<const char*, std::size_t> faelle[] = {
        {"E6000703", 511},                 // A
        {"E6000103", 393},                 // S
        {"E6000102", 208},                 // T999
        {"E6000028", 7},                   // T55
        {"E6000303", 7},                   // DT
        {"E6000302", 1},                   // DM
        {"E6004808", 4},                   // AH
        {"E6700703", 5},                   // FK
        {"E6700701", 5},                   // GZ
        {"Beteiligter_1", 3},              // BN
        {"E6000035", 4},                   // J
        {"E6000019", 3},                   // JN
        {"E6000026", 5},                   // STNR
        {"ID", 5},                         // IDNR
        {"Bundesfinanzamtsnummer", 4},     // BUFA
        {"AdresseRueckuebermittlung", 1},  // MAIL
        {"E6000602", 1},                   // RF
        {"Vorgang", 1},                    // VG
    };
    for (const auto& [name, n] : faelle) EXPECT_EQ(felderMitFormatVon(name), n) << name;
}

TEST(Q35Formate, TypeCodesBySection) {
    using H = std::map<std::uint32_t, std::size_t>;
    // The rows sum to 286, 181, 37, 261, 186, 200, 27 and 19 fields, together 1197, the number
    // that the walk over the container tree in MetaModellTest also expects.
    const std::pair<const char*, H> faelle[] = {
        {"/UBAR", {{0, 188}, {1, 89}, {7, 4}, {2, 2}, {6, 1}, {5, 1}, {4, 1}}},
        {"/AVUBAR", {{0, 165}, {1, 13}, {2, 3}}},
        {"/SZ", {{0, 32}, {1, 5}}},
        {"/SE", {{0, 183}, {1, 74}, {6, 3}, {5, 1}}},
        {"/AVSE", {{0, 166}, {1, 14}, {6, 3}, {2, 3}}},
        {"/ER", {{0, 169}, {1, 28}, {6, 3}}},
        {"/LuF", {{0, 24}, {4, 3}}},
        {"/Vorsatz", {{1, 12}, {6, 5}, {7, 1}, {5, 1}}},
    };
    for (const auto& [wurzel, erwartet] : faelle) {
        H gefunden;
        for (const MetaFeldRecord* f : felder()) {
            // operator[] creates an entry only on a hit, so a type code that does not occur in the
            // section is absent from the map and must not be listed with a zero above.
            if (unter(f->pfadName, wurzel)) ++gefunden[f->typCode];
        }
        EXPECT_EQ(gefunden, erwartet) << wurzel;
    }
}

TEST(Q35Formate, NumberFormats) {
    const auto& s = format<ZahlFormatRecord>("E6000103", 0);
    const auto& a = format<ZahlFormatRecord>("E6000703", 0);
    EXPECT_TRUE(s.negativErlaubt);
    EXPECT_FALSE(a.negativErlaubt);
    // The two amount formats agree in everything checked here and differ only in the sign and in
    // the maximum length tested after the loop.
    for (const ZahlFormatRecord* z : {&a, &s}) {
        EXPECT_TRUE(z->nullErlaubt);
        EXPECT_FALSE(z->fuehrendeNullenErlaubt);
        EXPECT_EQ(z->anzahlVorkommastellen, 12);
        EXPECT_EQ(z->anzahlNachkommastellen, 2);
        EXPECT_EQ(z->anzahlNachkommastellenBis, 2);
        EXPECT_EQ(z->minLaenge, -1);
        EXPECT_EQ(z->maxLaenge, -1);
        EXPECT_EQ(z->minLaengeEigenschaft, 4);
        EXPECT_TRUE(z->istGeldbetrag);
        EXPECT_STREQ(z->minWert, "");
        EXPECT_STREQ(z->maxWert, "");
    }
    // Twelve digits, the separator and two decimals make 15 characters; the minus sign that S
    // permits adds one, giving 16.
    EXPECT_EQ(a.maxLaengeEigenschaft, 15);
    EXPECT_EQ(s.maxLaengeEigenschaft, 16);

    // Six digits, the separator and two decimals give the maximum of 9. The upper limit is stored
    // with a decimal point, although entered values carry a comma, as the engine checks in
    // MetaModellTest show.
    const auto& ah = format<ZahlFormatRecord>("E6004808", 0);
    EXPECT_EQ(ah.anzahlVorkommastellen, 6);
    EXPECT_EQ(ah.minLaenge, 4);
    EXPECT_EQ(ah.maxLaenge, 9);
    EXPECT_STREQ(ah.maxWert, "200000.00");

    // The money flag: whole amounts, plain numbers.
    const auto& aw = format<ZahlFormatRecord>("E6700601", 0);
    // An amount without decimals is still money, so the flag cannot be derived from the number of
    // decimals.
    EXPECT_TRUE(aw.istGeldbetrag);
    EXPECT_EQ(aw.anzahlNachkommastellen, 0);
    EXPECT_FALSE(format<ZahlFormatRecord>("E6700602", 0).istGeldbetrag);  // DZ
    EXPECT_EQ(format<ZahlFormatRecord>("E6700602", 0).anzahlVorkommastellen, -1);
    EXPECT_FALSE(format<ZahlFormatRecord>("E6700701", 0).istGeldbetrag);  // GZ

    const auto& fk = format<ZahlFormatRecord>("E6700703", 0);
    EXPECT_FALSE(fk.nullErlaubt);
    EXPECT_EQ(fk.anzahlVorkommastellen, 1);
    EXPECT_EQ(fk.maxLaenge, 4);

    // Leading zeros are permitted while the value zero is not. The five characters are just enough
    // for 99999, the highest index that MetaModellTest expects for /SE.
    const auto& bn = format<ZahlFormatRecord>("Beteiligter_0", 0);
    EXPECT_FALSE(bn.negativErlaubt);
    EXPECT_FALSE(bn.nullErlaubt);
    EXPECT_TRUE(bn.fuehrendeNullenErlaubt);
    EXPECT_FALSE(bn.istGeldbetrag);
    EXPECT_EQ(bn.minLaengeEigenschaft, 1);
    EXPECT_EQ(bn.maxLaenge, 5);
    EXPECT_EQ(bn.maxLaengeEigenschaft, 5);
}

TEST(Q35Formate, StringFormats) {
    // Runs over fields and not over records, so a shared record is checked once per field and a
    // failure names the field.
    for (const MetaFeldRecord* f : felder()) {
        if (f->typCode != 1) continue;
        const auto* s = static_cast<const StringFormatRecord*>(f->format);
        EXPECT_FALSE(s->zeilenumbruchErlaubt) << f->uniqueName;
        EXPECT_FALSE(s->nurVorhandensein) << f->uniqueName;
        // A pattern and its error text come as a pair: both are empty or both are filled. Reading
        // the first character requires that neither pointer is null, so an absent text is stored
        // as "".
        EXPECT_EQ(*s->muster == '\0', *s->musterFehlertext == '\0') << f->uniqueName;
    }
    const auto& t999 = format<StringFormatRecord>("E6000102", 1);
    EXPECT_EQ(t999.minLaenge, -1);
    EXPECT_EQ(t999.maxLaenge, 999);
    EXPECT_EQ(t999.minLaengeEigenschaft, 1);
    EXPECT_EQ(t999.maxLaengeEigenschaft, 999);
    EXPECT_STREQ(t999.muster, "");

    // Enforced and declared lengths apart.
    const auto& aplz = format<StringFormatRecord>("AbsPlz", 1);
    // The two pairs of lengths disagree on purpose of the check: minLaenge stays at -1 while the
    // declared minimum is 5. The demand for exactly five digits comes from the pattern.
    EXPECT_EQ(aplz.minLaenge, -1);
    EXPECT_EQ(aplz.maxLaenge, 5);
    EXPECT_EQ(aplz.minLaengeEigenschaft, 5);
    EXPECT_EQ(aplz.maxLaengeEigenschaft, 5);
    EXPECT_STREQ(aplz.muster, "[0-9]{5}");
    EXPECT_STREQ(aplz.musterFehlertext,
                 "Die Angabe der Absenderangabe \"Postleitzahl\" im Feld '$Feld$' ist 5-stellig "
                 "numerisch vorzunehmen. Bei Auslandspostleitzahlen lassen Sie bitte gegebenenfalls "
                 "die Angabe der Postleitzahl in diesem Feld weg und nehmen Sie die Postleitzahl in "
                 "die Angabe des Absenderortes mit auf.");

    const auto& ona = format<StringFormatRecord>("OrdNrArt", 1);
    EXPECT_STREQ(ona.muster, "S|O");
    EXPECT_STREQ(ona.musterFehlertext,
                 "Aktuell werden nur die Werte \"S\" für Steuernummer und \"O\" für Ordnungsbegriff "
                 "(Beantragung neuer Steuernummer, sogenannte Neuaufnahme) im Feld '$Feld$' "
                 "unterstützt.");

    const auto& ufa = format<StringFormatRecord>("Unterfallart", 1);
    // The pattern admits a single value, and both lengths repeat its two characters.
    EXPECT_STREQ(ufa.muster, "77");
    EXPECT_EQ(ufa.minLaenge, 2);
    EXPECT_EQ(ufa.maxLaenge, 2);
    EXPECT_STREQ(ufa.musterFehlertext, "Bei der UBAR ist die Unterfallart 77 im Feld '$Feld$' anzugeben.");

    const auto& t13 = format<StringFormatRecord>("Ordnungsbegriff", 1);
    EXPECT_EQ(t13.minLaenge, 13);
    EXPECT_EQ(t13.maxLaenge, 13);
}

TEST(Q35Formate, DateYesAndPredefinedFormats) {
    std::size_t daten = 0;
    for (const MetaFeldRecord* f : felder()) {
        if (f->typCode != 2) continue;
        ++daten;
        const auto* d = static_cast<const DatumFormatRecord*>(f->format);
        // One field takes day and month without a year; for it the additional check is off, and
        // for the other date fields it is on.
        const bool dm = std::string(f->uniqueName) == "E6000302";
        EXPECT_STREQ(d->format, dm ? "dd.MM." : "dd.MM.yyyy") << f->uniqueName;
        EXPECT_EQ(d->zusatzPruefung, !dm) << f->uniqueName;
        EXPECT_EQ(d->teilbekanntheit, 0u) << f->uniqueName;
    }
    // Seven full dates and one day-and-month field make eight. The count also keeps the loop from
    // passing without having seen a date.
    EXPECT_EQ(daten, 8u);

    EXPECT_STREQ(format<JaFormatRecord>("E6000035", 4).wertWahr, "1");
    // A yes/no record has a value for both answers, while the yes record above is checked for its
    // "1" only.
    const auto& jn = format<JaNeinFormatRecord>("Bescheid", 5);
    EXPECT_STREQ(jn.wertWahr, "1");
    EXPECT_STREQ(jn.wertFalsch, "2");

    struct Fall {
        const char* feld;
        std::int32_t min, max;
        const char* typ;
    };
    // Equal bounds fix the length, as with the 11 characters of ID; only the mail address has a
    // range.
    const Fall faelle[] = {
        {"StNr", 13, 13, "Steuernummer"},
        {"ID", 11, 11, "IDNr"},
        {"E6300003", 4, 4, "Bundesfinanzamtsnummer"},
        {"AdresseRueckuebermittlung", 1, 290, "EMail"},
    };
    for (const Fall& f : faelle) {
        const auto& v = format<VordefiniertFormatRecord>(f.feld, 6);
        EXPECT_EQ(v.minLaenge, f.min) << f.feld;
        EXPECT_EQ(v.maxLaenge, f.max) << f.feld;
        EXPECT_STREQ(v.typName, f.typ) << f.feld;
    }
}

TEST(Q35Formate, Enumerations) {
    const auto& rf = format<EnumerationFormatRecord>("E6000602", 7);
    // The record keeps the placeholder '$Feld$' literally. It is replaced when a message is
    // produced, as the enumeration error in MetaModellTest shows.
    EXPECT_STREQ(rf.fehlertext, "Das Feld '$Feld$' enthält einen ungültigen Wert.");
    const std::vector<std::string> werte = liste(rf.werte);
    // A fatal check, because the loop below indexes the values and their groups in parallel and
    // would run past the end of a shorter list.
    ASSERT_EQ(werte.size(), 32u);
    EXPECT_EQ(liste(rf.oberflaechenwerte).size(), 32u);
    EXPECT_EQ(liste(rf.kategorien), std::vector<std::string>{"Rechtsformgruppe"});
    const std::vector<std::string> gruppen = liste(rf.kategorieWerte);
    ASSERT_EQ(gruppen.size(), 32u);  // one category per value
    std::map<std::string, std::string> gruppeVon;
    std::map<std::string, std::size_t> jeGruppe;
    for (std::size_t i = 0; i < werte.size(); ++i) {
        // Entry i of the groups belongs to entry i of the values. emplace reports false for a
        // value that is already present, so this line also proves the values unique.
        EXPECT_TRUE(gruppeVon.emplace(werte[i], gruppen[i]).second) << werte[i];
        ++jeGruppe[gruppen[i]];
    }
    // 14 + 11 + 7 = 32, so no value lies outside these three groups.
    EXPECT_EQ(jeGruppe, (std::map<std::string, std::size_t>{{"KOE", 14}, {"PG", 11}, {"TID", 7}}));
    EXPECT_EQ(gruppeVon["230"], "PG");
    EXPECT_EQ(gruppeVon["310"], "KOE");
    EXPECT_EQ(gruppeVon["190"], "TID");
    // count() does not insert, whereas operator[] would add "999" with an empty group.
    EXPECT_EQ(gruppeVon.count("999"), 0u);
    EXPECT_EQ(werte.front(), "310");
    EXPECT_EQ(liste(rf.oberflaechenwerte).front(), "Aktiengesellschaft");
    // The surface texts are matched to the values by position, so an entry from inside the list is
    // checked in addition to the first.
    EXPECT_EQ(liste(rf.oberflaechenwerte)[13],
              "Ausländische Rechtsform, die mit Körperschaften nach § 1 Absatz 1 Nummer 1 KStG "
              "vergleichbar ist");

    const std::string auswahl =
        "Bitte wählen Sie im Feld '$Feld$' einen zulässigen Wert aus. Es sind die Werte \"1\", "
        "\"2\" und \"3\" erlaubt.";
    const auto& ea = format<EnumerationFormatRecord>("E6000603", 7);
    const auto& pa = format<EnumerationFormatRecord>("E6000604", 7);
    // One side is a std::string, so EXPECT_EQ compares the characters and not the addresses; two
    // plain C strings would need EXPECT_STREQ.
    EXPECT_EQ(ea.fehlertext, auswahl);
    EXPECT_EQ(pa.fehlertext, auswahl);
    EXPECT_EQ(liste(ea.werte), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(liste(ea.oberflaechenwerte),
              (std::vector<std::string>{"Land- und Forstwirtschaft", "Gewerbebetrieb", "Selbständige Arbeit"}));
    EXPECT_EQ(liste(pa.oberflaechenwerte)[2], "Beide Ehegatten/Lebenspartner[innen]");

    const auto& va = format<EnumerationFormatRecord>("E6000502", 7);
    EXPECT_EQ(liste(va.werte), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(liste(va.oberflaechenwerte),
              (std::vector<std::string>{"Veräußert oder Aufgabe", "Unentgeltliche Übertragung"}));

    const auto& vg = format<EnumerationFormatRecord>("Vorgang", 7);
    EXPECT_STREQ(vg.fehlertext, "Bei der UBAR ist im Feld '$Feld$' nur der Wert \"01\" zulässig.");
    EXPECT_EQ(liste(vg.werte), std::vector<std::string>{"01"});
    EXPECT_EQ(liste(vg.oberflaechenwerte), std::vector<std::string>{"Veranlagung"});

    // Without categories the pointers are null. liste() would turn a null list and an empty one
    // into the same result, so they are tested directly.
    for (const EnumerationFormatRecord* e : {&ea, &pa, &va, &vg}) {
        EXPECT_EQ(e->kategorien, nullptr);
        EXPECT_EQ(e->kategorieWerte, nullptr);
    }
    for (const EnumerationFormatRecord* e : {&rf, &ea, &pa, &va, &vg}) EXPECT_STREQ(e->sWert, "");
}
