/*
 * Runs the formal check over a small test form and compares what it reports, logs and leaves in
 * the runtime data. A test usually sets up a run object, changes its form, mode or logger,
 * delivers values through its data source and then starts the check with pruefe(). Only after that
 * call do the findings, the log lines, the count of reads and the runtime data hold something to
 * compare. Stored values are looked up by internal identifiers with translated sub-area numbers,
 * while faulty instances and findings keep the numbers as delivered.
 */
#include "kalvorrules/meta/CheckCommand.h"
#include "kalvorrules/meta/FormatDefinitionString.h"
#include "kalvorrules/meta/FormatDefinitionVordefiniert.h"
#include "kalvorrules/runtime/RationalNumber.h"
#include "kalvorrules/runtime/WerteTabelle.h"
#include "tests/kalvorrules_check/PruefLauf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kalvorrules_48_0::test {
namespace {

using Stufe = AufzeichnenderLogger::Stufe;

constexpr StringFormatRecord kNurVorhanden = {-1, -1, -1, -1, "", "", false, true};

// The format is a function-local static, built on the first call and alive until the program ends.
// The form of each run is given its address, so a format with a shorter life would leave that
// pointer dangling.
const IFormatDefinition& nurVorhandenFormat() {
    static const FormatDefinitionString format(kNurVorhanden);
    return format;
}

const IFormatDefinition& idNrFormat() {
    static const FormatDefinitionVordefiniert format(-1, -1, "IDNr");
    return format;
}

// The test form with three more fields in /UBAR/Allg: one without format,
// one that only records presence, one identification number.
struct Lauf : PruefLauf {
    // The extra fields must be in the form before values for them are checked, otherwise they
    // would come out as feldUnbekannt. Tests that need still more fields add them the same way,
    // before pruefe().
    Lauf() {
        meta.addFeld("E6000099", "/UBAR/Allg/E6000099", nullptr);
        meta.addFeld("E6000098", "/UBAR/Allg/E6000098", &nurVorhandenFormat());
        meta.addFeld("E6000097", "/UBAR/Allg/E6000097", &idNrFormat());
    }
    // The sub-area here is the internal number, not the delivered one: a value of E6100001
    // delivered for sub-area 4 as the first of its run is found under 1. The default -2 fits
    // fields without sub-areas.
    bool gespeichert(const std::string& name, std::vector<int> indizes, int usb = -2) {
        return laufzeit().hatWert(RtInternalIdentifier(name, IndexVektor(indizes), usb));
    }
    // Faulty instances are kept under external identifiers, so name, indices and sub-area are
    // passed exactly as they were delivered.
    bool fehlerhaft(const std::string& name, std::vector<int> indizes, int usb = -2) {
        return laufzeit().getFehlerExtern().count(RtExternalIdentifier(name, std::move(indizes), usb)) != 0;
    }
};

// Where a value ends up. Gespeichert means it is in the value table; Fehlerhaft means it was read
// and refused, and its instance is in the set of faulty ones; Verworfen means its address was
// refused first, so the value was never read and appears in neither place.
enum Verbleib { Gespeichert, Fehlerhaft, Verworfen };

struct Fall {
    const char* name;
    std::vector<int> indizes;
    // The delivered sub-area number; -2 means that none was given.
    int usb;
    // Where a hex escape is followed by a character that is itself a hex digit, the literal is
    // split in two. Written in one piece, "\x01b" would be a single escape instead of the control
    // character and a b.
    const char* wert;
    const char* key;   // "" for no finding
    const char* text;  // null: not compared
    // Not every finding has a debug line: those for numbers that are too small and the one
    // reported by the format itself come without it.
    bool debugZeile;
    Verbleib verbleib;
    // Compared only for stored values; the 0 in the other rows is filler.
    int internerUsb;  // for Gespeichert
};

// One value per run: the finding, its text, the debug line, where the value went.
TEST(CheckCommand, EinWertJeLauf) {
    // The index cases show that checking stops at the first bad index. {0, 0, 0} gives only
    // zuKleineLfdNummer, and {1, 0, 5} only zuKleineKontextnummer, although row 5 is too large as
    // well, as {1, 1, 2} proves. The context is named in the text the way the value was delivered,
    // by path or by short name. For the sub-areas of E6100001, 4 is the last accepted number and 5
    // the first refused; 0 and -1 are too small, and -2 counts as missing.
    const Fall faelle[] = {
        {"E6000016", {1, 1, 1}, -2, "abc", "", nullptr, false, Gespeichert, -2},
        {"E6000016",
         {1, 1},
         -2,
         "abc",
         "falscheAnzahlIndices",
         "Für das Feld 'E6000016' wurden 2 Indices spezifiziert, aber 3 Indices erwartet.",
         true,
         Verworfen,
         0},
        {"E6300010",
         {0, 1, 1},
         -2,
         "1",
         "zuKleineLfdNummer",
         "Das Feld '$/[]/E6300010[0]$' befindet sich auf einem Vordruck mit ungültiger Nummer.",
         false,
         Verworfen,
         0},
        {"E6300010", {0, 0, 0}, -2, "1", "zuKleineLfdNummer", nullptr, false, Verworfen, 0},
        {"/SE/Liste/E6300010",
         {1, 0, 5},
         -2,
         "1",
         "zuKleineKontextnummer",
         "Die Instanznummer für Kontext '/SE/Liste' wurde mit 0 spezifiziert, es sind aber nur Zahlen größer 0 "
         "erlaubt.",
         false,
         Verworfen,
         0},
        {"E6300010",
         {1, 0, 200},
         -2,
         "1",
         "zuKleineKontextnummer",
         "Die Instanznummer für Kontext 'E6300010' wurde mit 0 spezifiziert, es sind aber nur Zahlen größer 0 erlaubt.",
         false,
         Verworfen,
         0},
        {"E6300010",
         {1, 1, 0},
         -2,
         "1",
         "zuKleineZeile",
         "Das Feld '$/[]/E6300010[1]$' hat eine ungültige Zeilennummer.",
         false,
         Verworfen,
         0},
        {"E6300010", {100000, 1, 1}, -2, "1", "zuGrosseLfdNummer", nullptr, true, Verworfen, 0},
        {"/SE/Liste/E6300010",
         {1, 100, 1},
         -2,
         "1",
         "zuGrosseKontextnummer",
         "Die Instanznummer für Kontext '/SE/Liste' wurde mit 100 spezifiziert, es sind aber maximal 99 erlaubt.",
         true,
         Verworfen,
         0},
        {"E6300010", {1, 1, 2}, -2, "1", "zuGrosseZeile", nullptr, true, Verworfen, 0},
        {"E6000016",
         {1, 1, 1},
         3,
         "abc",
         "usbAngegebenBeiMaxUsbNull",
         "Für das Feld '$/[3]/E6000016[1]$' wurde ein USB angegeben, obwohl es auf einem Vordruck ohne USB liegt.",
         true,
         Verworfen,
         0},
        {"E6100001", {1, 1}, -2, "1", "keinUsbAngegeben", nullptr, true, Verworfen, 0},
        {"E6100001", {1, 1}, 5, "1", "zuGrosserUsb", nullptr, true, Verworfen, 0},
        {"E6100001", {1, 1}, 0, "1", "zuKleinerUsb", nullptr, false, Verworfen, 0},
        {"E6100001", {1, 1}, -1, "1", "zuKleinerUsb", nullptr, false, Verworfen, 0},
        {"E6100001", {1, 1}, 4, "1,00", "", nullptr, false, Gespeichert, 1},
        {"E6000016",
         {1, 1, 1},
         -2,
         "",
         "feldLeer",
         "Der Wert des Feldes '$/[]/E6000016[1]$' darf kein Leerstring sein.",
         true,
         Fehlerhaft,
         0},
        {"E6000016", {1, 1, 1}, -2, " abc", "fuehrendesBlank", nullptr, true, Fehlerhaft, 0},
        {"E6000016", {1, 1, 1}, -2, "\tabc", "fuehrendesBlank", nullptr, true, Fehlerhaft, 0},
        {"E6000016", {1, 1, 1}, -2, "abc\t", "nachfolgendesBlank", nullptr, true, Fehlerhaft, 0},
        {"E6000016",
         {1, 1, 1},
         -2,
         "a\x01"
         "b",
         "ZeichenNichtImZeichensatz",
         nullptr,
         true,
         Fehlerhaft,
         0},
        {"E6000016",
         {1, 1, 1},
         -2,
         "Gr\xC3\xBC\xC3\x9F"
         "e 10 \xE2\x82\xAC",
         "",
         nullptr,
         false,
         Gespeichert,
         -2},
        // The format's own report: no debug line of the check.
        {"E6000017", {1, 1, 1}, -2, "12x", "zahlHatUngueltigeZeichen", nullptr, false, Fehlerhaft, 0},
        {"E6000099", {1, 1, 1}, -2, "ohne Format", "", nullptr, false, Gespeichert, -2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.name) + " '" + f.wert + "' usb " + std::to_string(f.usb));
        // A new run per case, so that findings, reads and internal sub-area numbers start afresh
        // and no case depends on the one before.
        Lauf lauf;
        lauf.daten.wert(f.name, f.indizes, f.wert, f.usb);
        lauf.pruefe();
        const auto& eintraege = lauf.ergebnis.getEintraege();
        if (*f.key == '\0') {
            EXPECT_TRUE(eintraege.empty());
        } else {
            // An assertion rather than an expectation, because the lines below access the first
            // entry. If it fails, the whole test ends and the remaining cases are not run.
            ASSERT_EQ(eintraege.size(), 1u);
            EXPECT_EQ(eintraege[0].art, 0u);
            EXPECT_EQ(eintraege[0].regelKey, "formalePruefung");
            EXPECT_EQ(eintraege[0].regelId, f.key);
            // The finding names the instance as delivered, including a sub-area that was refused
            // and so has no internal number.
            EXPECT_EQ(eintraege[0].instanz, RtInternalIdentifier(f.name, IndexVektor(f.indizes), f.usb));
            if (f.text != nullptr) {
                EXPECT_EQ(eintraege[0].text, f.text);
            }
            // Also covers the rows whose text is not compared: the placeholder must have been
            // replaced by the address in every finding.
            EXPECT_EQ(eintraege[0].text.find("<fieldName>"), std::string::npos);
        }
        EXPECT_EQ(lauf.hatZeile(Stufe::Debug, "Feld <"), f.debugZeile);
        // Values may be delivered under a path, but are stored under the form's unique name. The
        // faulty set is asked for the delivered name instead.
        const std::string unique = lauf.meta.getUniqueName(f.name);
        switch (f.verbleib) {
            case Gespeichert:
                EXPECT_TRUE(lauf.gespeichert(unique, f.indizes, f.internerUsb));
                EXPECT_TRUE(lauf.laufzeit().getFehlerExtern().empty());
                break;
            case Fehlerhaft:
                // Zero also means that no enclosing groups were entered: a refused value does not
                // bring its groups into the table.
                EXPECT_EQ(lauf.laufzeit().anzahlWerte(), 0u);
                EXPECT_TRUE(lauf.fehlerhaft(f.name, f.indizes, f.usb));
                break;
            case Verworfen:
                EXPECT_EQ(lauf.laufzeit().anzahlWerte(), 0u);
                EXPECT_TRUE(lauf.laufzeit().getFehlerExtern().empty());
                // Proves the order of the checks: an address error is found before the value is
                // fetched from the data source.
                EXPECT_EQ(lauf.daten.lesungen, 0);
                break;
        }
    }
}

TEST(CheckCommand, DebugZeileNenntFeldSchluesselUndUnersetztenText) {
    Lauf lauf;
    lauf.daten.wert("E6000016", {1, 1, 1}, "");
    lauf.pruefe();
    // The log line puts the address in angle brackets up front and keeps the text with its
    // placeholder, while the finding for the same value carries the text with the address filled
    // in.
    EXPECT_TRUE(lauf.hatZeile(Stufe::Debug,
                              "Feld </[]/E6000016[1]> hat formalen Fehler feldLeer: Der Wert des Feldes "
                              "'$<fieldName>$' darf kein Leerstring sein."));
}

TEST(CheckCommand, LaengeInZeichenNichtInBytes) {
    std::string kurz;
    // Each ä takes two bytes, so the accepted text has 99999 characters in 199998 bytes. One more
    // character makes 100000 and is refused; a limit counted in bytes would already have refused
    // the first text.
    for (int i = 0; i < 99999; ++i) {
        kurz += "\xC3\xA4";  // ä
    }
    const std::string lang = kurz + "\xC3\xA4";
    Lauf lauf;
    // Both values go to the same instance. The first is stored and the second refused, so
    // afterwards the instance has a value and is in the faulty set as well.
    lauf.daten.wert("E6000099", {1, 1, 1}, kurz).wert("E6000099", {1, 1, 1}, lang);
    lauf.pruefe();
    ASSERT_EQ(lauf.ergebnis.getEintraege().size(), 1u);
    EXPECT_EQ(lauf.ergebnis.getEintraege()[0].regelId, "wertZuLang");
    EXPECT_EQ(lauf.laufzeit().getEingabewert(RtInternalIdentifier("E6000099", {1, 1, 1}, -2)), kurz);
    EXPECT_TRUE(lauf.fehlerhaft("E6000099", {1, 1, 1}));
}

TEST(CheckCommand, ZeilenendenWerdenVereinheitlicht) {
    Lauf lauf;
    // Only the pair \r\n is turned into \n. The lone \r before the c stays, which gives
    // "a\nb\n\rc".
    lauf.daten.wert("E6000099", {1, 1, 1}, "a\r\nb\r\n\rc");
    lauf.pruefe();
    EXPECT_TRUE(lauf.ergebnis.getEintraege().empty());
    const RtInternalIdentifier id("E6000099", {1, 1, 1}, -2);
    // The input value is the unified text too, not the bytes as delivered.
    EXPECT_EQ(lauf.laufzeit().getEingabewert(id), "a\nb\n\rc");
    EXPECT_EQ(lauf.laufzeit().getWert(id), "a\nb\n\rc");
}

TEST(CheckCommand, ErsterAngenommenerWertGewinnt) {
    Lauf lauf;
    // Three values for one instance, the last under its path. The first is refused for its
    // trailing blank and does not block the place, the second is stored, and the third is dropped
    // without a finding.
    lauf.daten.wert("E6000016", {1, 1, 1}, "falsch ")
        .wert("E6000016", {1, 1, 1}, "erster")
        .wert("/UBAR/Allg/E6000016", {1, 1, 1}, "zweiter");
    lauf.pruefe();
    ASSERT_EQ(lauf.ergebnis.getEintraege().size(), 1u);
    EXPECT_EQ(lauf.ergebnis.getEintraege()[0].regelId, "nachfolgendesBlank");
    // All three were read, so a value for an instance that is already filled is still fetched.
    EXPECT_EQ(lauf.daten.lesungen, 3);
    EXPECT_EQ(lauf.laufzeit().getWert(RtInternalIdentifier("E6000016", {1, 1, 1}, -2)), "erster");
}

// Accepted values in stored form, the enclosing groups as "X", the faulty
// instances, nothing else.
TEST(CheckCommand, LaufzeitdatenNachDerPruefung) {
    Lauf lauf;
    lauf.daten.wert("E6000017", {1, 1, 1}, "-12,50")
        .wert("E6300001", {2, 1, 1}, "Anna")
        .wert("E6300010", {2, 3, 1}, "1,5x")
        .wert("Beteiligter_2", {2, 1}, "7")
        .wert("E6000098", {1, 1, 1}, "");
    lauf.pruefe();
    RuntimeData& d = lauf.laufzeit();
    EXPECT_EQ(d.getWert(RtInternalIdentifier("E6000017", {1, 1, 1}, -2)), "-12,50");
    EXPECT_EQ(d.getEingabewert(RtInternalIdentifier("E6000017", {1, 1, 1}, -2)), "-12,50");
    EXPECT_EQ(d.getWert(RtInternalIdentifier("E6300001", {2, 1, 1}, -2)), "Anna");
    EXPECT_EQ(d.getWert(RtInternalIdentifier("Beteiligter_2", {2, 1}, -2)), "7");
    // Presence only: "X" although empty, unchecked.
    EXPECT_EQ(d.getWert(RtInternalIdentifier("E6000098", {1, 1, 1}, -2)), "X");
    // A group carries the leading indices of the value inside it: E6000017 {1, 1, 1} leads to
    // /UBAR/Allg {1, 1} and on to /UBAR {1}. E6300001 and Beteiligter_2 share /SE {2}, which is
    // entered once.
    for (const RtInternalIdentifier& gruppe :
         {RtInternalIdentifier("/UBAR/Allg", {1, 1}, -2), RtInternalIdentifier("/UBAR", {1}, -2),
          RtInternalIdentifier("/SE/Bet", {2, 1}, -2), RtInternalIdentifier("/SE", {2}, -2)}) {
        EXPECT_EQ(d.getWert(gruppe), "X") << gruppe.getFeldname();
        EXPECT_EQ(d.getEingabewert(gruppe), "X") << gruppe.getFeldname();
    }
    // Four accepted fields plus the four groups above. The refused "1,5x" adds neither itself nor
    // its group /SE/Liste {2, 3}.
    EXPECT_EQ(d.anzahlWerte(), 8u);
    EXPECT_FALSE(d.hatWert(RtInternalIdentifier("E6300010", {2, 3, 1}, -2)));
    EXPECT_EQ(d.getFehlerExtern(), std::set<RtExternalIdentifier>{RtExternalIdentifier("E6300010", {2, 3, 1}, -2)});
    EXPECT_TRUE(d.hatFehler(RtInternalIdentifier("E6300010", {2, 3, 1}, -2), false));
    // The group has no value of its own and is not in the faulty set; with true the query finds
    // the faulty field inside it.
    EXPECT_TRUE(d.hatFehler(RtInternalIdentifier("/SE/Liste", {2, 3}, -2), true));
    EXPECT_EQ(lauf.ergebnis.getEintraege().size(), 1u);
}

// A number field's stored entry holds the number of its stored text, with
// the form's separator and with either separator of the display settings
// (the check hands the number it read from the value to the store).
TEST(CheckCommand, ZahlDesGespeichertenWertsIstDieSeinesTexts) {
    // The null pointer stands for a run without a separator setting, where the comma of the form
    // applies. The cast is needed because a braced list with a bare nullptr and string literals
    // has no single element type to deduce.
    for (const char* trenner : {static_cast<const char*>(nullptr), ".", ","}) {
        const std::string t = trenner != nullptr ? trenner : ",";
        for (const std::string& text :
             {"-12" + t + "50", "0" + t + "05", "123456789012" + t + "99", "7" + t + "00", "-0" + t + "01"}) {
            SCOPED_TRACE(text);
            Lauf lauf;
            if (trenner != nullptr) {
                lauf.modus.darstellungsEinstellungen.add("DezimalTrenner", "", trenner);
            }
            lauf.daten.wert("E6000017", {1, 1, 1}, text);
            lauf.pruefe();
            EXPECT_TRUE(lauf.ergebnis.getEintraege().empty());
            const WertEintrag* e = lauf.laufzeit().findeWert(RtInternalIdentifier("E6000017", {1, 1, 1}, -2));
            ASSERT_NE(e, nullptr);
            ASSERT_NE(e->getZahl(), nullptr);
            const RationalNumber ausText(e->getIntern());
            // Every text ends in a separator and two digits, so the separator is the third
            // character from the end. "-12.50" has six characters, position 3 is replaced, and
            // "-12,50" is expected: the stored form has a comma whatever the display setting.
            EXPECT_EQ(e->getIntern(), std::string(text).replace(text.size() - 3, 1, ","));
            EXPECT_TRUE(*e->getZahl() == ausText);
            EXPECT_EQ(e->getZahl()->toString(), ausText.toString());
        }
    }
}

TEST(CheckCommand, OhneA12DVKeineGruppenUndContainerSindUnbekannt) {
    Lauf lauf;
    lauf.meta.setA12DV(false);
    lauf.daten.wert("E6000017", {1, 1, 1}, "3,00").wert("/SE/Bet", {2, 1}, "x");
    lauf.pruefe();
    // Only the field itself; with the switch on, /UBAR/Allg and /UBAR would be entered as well.
    EXPECT_EQ(lauf.laufzeit().anzahlWerte(), 1u);
    ASSERT_EQ(lauf.ergebnis.getEintraege().size(), 1u);
    EXPECT_EQ(lauf.ergebnis.getEintraege()[0].regelId, "feldUnbekannt");
    // As an unknown name, the container is reported with its indices set to 0, {0, 0} instead of
    // the delivered {2, 1}.
    EXPECT_EQ(lauf.ergebnis.getEintraege()[0].instanz, RtInternalIdentifier("/SE/Bet", {0, 0}, -2));
}

// A key names the instance whose key value comes last in the order of the
// identifiers, whatever order the values came in: the check loads in the
// order the values came only where that ends alike.
TEST(CheckCommand, SchluesselNenntDieInstanzDerOrdnung) {
    struct Fall {
        const char* name;
        std::vector<std::pair<const char*, int>> schluessel;  // key field, participant: key "3"
        bool inFolge;
    };
    const Fall faelle[] = {
        {"in order", {{"Beteiligter_2", 1}, {"Beteiligter_2", 2}}, true},
        {"against the order", {{"Beteiligter_2", 2}, {"Beteiligter_2", 1}}, false},
        // A second key field of /SE, whose value for participant 1 came last.
        {"two key fields", {{"Beteiligter_2", 2}, {"Beteiligter_9", 1}}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Lauf lauf;
        // Added in all three cases, though only the last one delivers a value for it.
        lauf.meta.addFeld("Beteiligter_9", "/SE/Beteiligter9", nullptr, 1, true);
        for (const auto& [feld, beteiligter] : f.schluessel) {
            lauf.daten.wert(feld, {beteiligter, 1}, "3");
        }
        // Participant 2 has to win in each case. In the second and third, the value for
        // participant 1 was delivered last, so loading in order of delivery would leave key "3"
        // pointing at 1; there the check must not have loaded that way.
        EXPECT_EQ(lauf.pruefe().hatInFolgeGeladen(), f.inFolge);
        const auto* tabelle = lauf.laufzeit().getWertespeicher().findValue(std::string("/SE"), std::vector<int>{});
        ASSERT_NE(tabelle, nullptr);
        ASSERT_EQ(tabelle->count("3"), 1u);
        EXPECT_EQ(tabelle->at("3"), 2u);
    }
}

TEST(CheckCommand, ContainerMitWertWerdenGespeichert) {
    Lauf lauf;
    // The field comes before its container's own value on purpose: its group /SE/Bet {2, 1} would
    // otherwise be completed as "X".
    lauf.daten.wert("E6300001", {2, 1, 1}, "Name")
        .wert("/SE/Bet", {2, 1}, "Wert")
        .wert("/SE/Liste", {2, 4}, "")
        .wert("/SE/Bet", {2}, "x")
        .wert("/SE/Bet", {2, 2}, "x")
        .wert("/SZ", {1}, "y", 7);
    lauf.pruefe();
    RuntimeData& d = lauf.laufzeit();
    // The container's value stays; the field's group is not entered over it.
    EXPECT_EQ(d.getEingabewert(RtInternalIdentifier("/SE/Bet", {2, 1}, -2)), "Wert");
    EXPECT_EQ(d.getWert(RtInternalIdentifier("/SE", {2}, -2)), "X");
    // An empty container value is neither stored nor reported; the list of findings below has no
    // entry for it.
    EXPECT_FALSE(d.hatWert(RtInternalIdentifier("/SE/Liste", {2, 4}, -2)));
    // No sub-area check for containers; the sub-area is mapped when loading.
    EXPECT_EQ(d.getWert(RtInternalIdentifier("/SZ", {1}, 1)), "y");
    std::vector<std::string> keys;
    for (const auto& e : lauf.ergebnis.getEintraege()) {
        keys.push_back(e.regelId);
    }
    // {2} has one index too few and {2, 2} is past the row limit. Sub-area 7 for /SZ gives no
    // finding, although E6100001 would be refused with that number.
    EXPECT_EQ(keys, (std::vector<std::string>{"falscheAnzahlIndices", "zuGrosseZeile"}));
}

TEST(CheckCommand, UnbekanntesFeldEinmalMitNullIndizes) {
    Lauf lauf;
    lauf.daten.wert("X9", {3, 1}, "a")
        .wert("X9", {4, 2}, "b")
        .wert("X9", {5, 3}, "c")
        .wert("X1", {2}, "d", 3)
        .wert("E6000016", {1, 1, 1}, "gut");
    lauf.pruefe();
    const auto& e = lauf.ergebnis.getEintraege();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].regelId, "feldUnbekannt");
    // Unknown names are reported in the order of the names, so X1 comes before X9 although it was
    // delivered later. A given sub-area is set to 0 like the indices, while the -2 of X9 stays.
    EXPECT_EQ(e[0].instanz, RtInternalIdentifier("X1", {0}, 0));
    EXPECT_EQ(e[1].instanz, RtInternalIdentifier("X9", {0, 0}, -2));
    EXPECT_EQ(e[1].text,
              "Das Feld '$/[]/X9[0]$' wird im angegebenen Veranlagungszeitraum bzw. bei der angegebenen "
              "Veranlagungsart nicht unterstützt.");
    // Of the three instances of X9, the first delivered is remembered with its real indices,
    // unlike in the finding.
    EXPECT_EQ(lauf.laufzeit().getUnbekannteFelder().at("X9"), RtExternalIdentifier("X9", {3, 1}, -2));
    EXPECT_TRUE(lauf.hatZeile(Stufe::Debug, "Feld </[]/X9[0]> hat formalen Fehler feldUnbekannt"));
}

TEST(CheckCommand, TeilpruefungPrueftNurRelevanteWerte) {
    Lauf lauf;
    lauf.daten.wert("E6000016", {1, 1, 1}, "relevant")
        .wert("E6000017", {1, 1, 1}, "nicht gelesen")
        .wert("E6000018", {1, 1, 2}, "Adressfehler")
        .wert("E6300010", {3, 1, 1}, "1,00")
        .wert("E6300010", {3, 2, 1}, "2,00")
        .wert("E6300010", {4, 2, 1}, "x");
    // An index of 0 is open and matches any number: {3, 0, 1} covers {3, 1, 1} and {3, 2, 1}, but
    // not {4, 2, 1}.
    const std::set<RtInternalIdentifier> relevant{RtInternalIdentifier("E6000016", {1, 1, 1}, -2),
                                                  RtInternalIdentifier("E6300010", {3, 0, 1}, -2)};
    lauf.pruefe(&relevant);
    RuntimeData& d = lauf.laufzeit();
    ASSERT_EQ(lauf.ergebnis.getEintraege().size(), 1u);
    // Addresses are checked before relevance, so the bad row of E6000018 is reported although
    // nobody asked for that field.
    EXPECT_EQ(lauf.ergebnis.getEintraege()[0].regelId, "zuGrosseZeile");
    EXPECT_TRUE(d.hatWert(RtInternalIdentifier("E6000016", {1, 1, 1}, -2)));
    EXPECT_TRUE(d.hatWert(RtInternalIdentifier("E6300010", {3, 1, 1}, -2)));
    EXPECT_TRUE(d.hatWert(RtInternalIdentifier("E6300010", {3, 2, 1}, -2)));
    EXPECT_FALSE(d.hatWert(RtInternalIdentifier("E6000017", {1, 1, 1}, -2)));
    EXPECT_FALSE(d.hatWert(RtInternalIdentifier("E6300010", {4, 2, 1}, -2)));
    // "nicht gelesen" and "x" are no numbers and would be faulty in a full run. As irrelevant
    // values they are skipped before their format sees them.
    EXPECT_TRUE(d.getFehlerExtern().empty());
    // The three reads are E6000016 and the two matching instances of E6300010.
    EXPECT_EQ(lauf.daten.lesungen, 3);
    // Groups of relevant values are completed; those of the others are not.
    EXPECT_TRUE(d.hatWert(RtInternalIdentifier("/SE/Liste", {3, 2}, -2)));
    EXPECT_TRUE(d.hatWert(RtInternalIdentifier("/UBAR", {1}, -2)));
    EXPECT_FALSE(d.hatWert(RtInternalIdentifier("/SE", {4}, -2)));
}

TEST(CheckCommand, RegelartOhneFehlerregelnMeldetNichtsUndHaeltFehlerFern) {
    for (std::uint32_t regelart : {1u, 2u}) {
        Lauf lauf;
        // Must be set before pruefe(), which runs the check with this mode.
        lauf.modus.regelart = regelart;
        lauf.daten.wert("E6000016", {1, 1, 1}, " x").wert("E6000017", {1, 1, 1}, "y").wert("Z", {1}, "z");
        lauf.pruefe();
        EXPECT_TRUE(lauf.ergebnis.getEintraege().empty());
        EXPECT_FALSE(lauf.befehl->isReportErrors());
        EXPECT_EQ(lauf.laufzeit().anzahlWerte(), 0u);
        // The two refused values of known fields are still recorded as faulty, though nothing is
        // reported. The unknown Z is not among them.
        EXPECT_EQ(lauf.laufzeit().getFehlerExtern().size(), 2u);
    }
}

TEST(CheckCommand, TestIdNummerWirdGemeldetGezaehltUndGespeichert) {
    Lauf lauf;
    lauf.daten.wert("E6000097", {1, 1, 1}, "01374958111").wert("E6000016", {1, 1, 1}, " b");
    CheckCommand& befehl = lauf.pruefe();
    ASSERT_EQ(lauf.ergebnis.getEintraege().size(), 2u);
    EXPECT_EQ(lauf.ergebnis.getEintraege()[0].regelId, "testIDNummer");
    // Only the finding on the identification number counts as tolerated, and its value is stored
    // all the same. The leading blank of the other value is an ordinary error and adds nothing to
    // the count.
    EXPECT_EQ(befehl.getToleratedErrors(), 1u);
    EXPECT_EQ(lauf.laufzeit().getWert(RtInternalIdentifier("E6000097", {1, 1, 1}, -2)), "01374958111");
}

TEST(CheckCommand, HoechsterMaxUsbAuchBeiAdressfehlern) {
    Lauf lauf;
    // Without any values the result is -1.
    EXPECT_EQ(lauf.pruefe().getHighestMaxUsb(), -1);
    Lauf mitUsb;
    // Sub-area 9 is past the limit of 4, so this value is refused, yet the limit of its field
    // still enters the maximum.
    mitUsb.daten.wert("E6000016", {1, 1, 1}, "a").wert("E6100001", {1, 1}, "1", 9);
    EXPECT_EQ(mitUsb.pruefe().getHighestMaxUsb(), 4);
}

// Sub-areas numbered by an index field: a value that is not an int32 is a
// finding of that instance, and the walk goes on.
TEST(CheckCommand, UngueltigerUsbIndexwertIstBefund) {
    Lauf lauf;
    // No format, so that the texts reach the conversion to a sub-area number without a finding
    // from a format first.
    lauf.meta.addFeld("E6100002", "/SZ/E6100002", nullptr);
    lauf.meta.setUsbIndexFeldNamen({"E6100002"});
    // "1,5" is not a whole number and "99999999999" exceeds the int32 maximum of 2147483647. Only
    // "12" can be used, and it also serves the value of E6100001 in the same delivered sub-area 3.
    lauf.daten.wert("E6100002", {1, 1}, "1,5", 1)
        .wert("E6100002", {1, 1}, "99999999999", 2)
        .wert("E6100002", {1, 1}, "12", 3)
        .wert("E6100001", {1, 1}, "5,00", 3);
    lauf.pruefe();
    const auto& e = lauf.ergebnis.getEintraege();
    ASSERT_EQ(e.size(), 2u);
    for (const auto& eintrag : e) {
        EXPECT_EQ(eintrag.regelId, "keinUsbAngegeben");
    }
    EXPECT_EQ(e[0].instanz, RtInternalIdentifier("E6100002", {1, 1}, 1));
    EXPECT_EQ(e[1].text, "Für das Feld '$/[2]/E6100002[1]$' wurde kein oder ein ungültiger USB angegeben.");
    EXPECT_TRUE(lauf.fehlerhaft("E6100002", {1, 1}, 1));
    EXPECT_TRUE(lauf.fehlerhaft("E6100002", {1, 1}, 2));
    const IndexAbbildung& abbildung = lauf.laufzeit().getIndexAbbildung();
    // The external number is the value 12 of the index field, not the delivered 3. The two refused
    // values used up no internal number, so 12 gets 1.
    EXPECT_EQ(abbildung.getExternToIntern(), (std::map<int, int>{{12, 1}}));
    EXPECT_EQ(lauf.laufzeit().getWert(RtInternalIdentifier("E6100001", {1, 1}, 1)), "5,00");
    EXPECT_EQ(lauf.laufzeit().getWert(RtInternalIdentifier("E6100002", {1, 1}, 1)), "12");
}

// An instance given twice whose first sub-area value is refused: the second
// value is checked and stored as if the first had never been there.
TEST(CheckCommand, ZweiterWertNachVerworfenemUsbIndexwert) {
    Lauf lauf;
    lauf.meta.addFeld("E6100002", "/SZ/E6100002", nullptr);
    lauf.meta.setUsbIndexFeldNamen({"E6100002"});
    // The refused "1,5" must leave no trace in the numbering: 7 gets internal number 1, under
    // which the value is then looked up.
    lauf.daten.wert("E6100002", {1, 1}, "1,5", 1).wert("E6100002", {1, 1}, "7", 1);
    lauf.pruefe();
    ASSERT_EQ(lauf.ergebnis.getEintraege().size(), 1u);
    EXPECT_EQ(lauf.ergebnis.getEintraege()[0].regelId, "keinUsbAngegeben");
    EXPECT_EQ(lauf.laufzeit().getIndexAbbildung().getExternToIntern(), (std::map<int, int>{{7, 1}}));
    EXPECT_EQ(lauf.laufzeit().getEingabewert(RtInternalIdentifier("E6100002", {1, 1}, 1)), "7");
}

TEST(CheckCommand, ProtokollzeilenNachStufe) {
    Lauf lauf;
    lauf.daten.wert("E6000016", {1, 1, 1}, "a");
    lauf.pruefe();
    EXPECT_TRUE(lauf.hatZeile(Stufe::Trace, "Starte die formale Pruefung"));
    EXPECT_TRUE(lauf.hatZeile(Stufe::Info, "Field == /[]/E6000016[1]"));
    EXPECT_TRUE(lauf.hatZeile(Stufe::Info, "Die formale Pruefung benoetigt : "));

    Lauf still;
    // Switches the log levels off. The empty value below would otherwise write a debug line, so an
    // empty log together with one finding shows that reporting does not depend on logging.
    still.logger.ein.assign(6, false);
    still.daten.wert("E6000016", {1, 1, 1}, "");
    still.pruefe();
    EXPECT_TRUE(still.logger.zeilen.empty());
    EXPECT_EQ(still.ergebnis.getEintraege().size(), 1u);
}

TEST(CheckCommand, ZweiterKonstruktorMitStandardmodus) {
    PruefLauf p;
    p.daten.wert("E6000016", {1, 1, 1}, "a");
    // Declared after the run object whose form, logger and data it points to, so it is destroyed
    // before them.
    CheckCommand befehl(nullptr, &p.meta, &p.logger, &p.daten);
    // Compares addresses: the runtime data works on the caller's data source itself, not on a
    // copy.
    EXPECT_EQ(befehl.getRuntimeData().getDaten(), &p.daten);
    EXPECT_EQ(befehl.getModus().modus, 2u);
    EXPECT_EQ(befehl.getModus().regelart, 3u);
    EXPECT_EQ(befehl.getModus().defdatenSteuernummer, nullptr);
    EXPECT_TRUE(befehl.getModus().darstellungsEinstellungen.empty());
    // The default mode brings a point in time of its own, although the caller gave none.
    EXPECT_FALSE(befehl.getModus().zeitpunkt.is_not_a_date_time());
    befehl.runFormalCheck(nullptr, &p.ergebnis);
    EXPECT_TRUE(befehl.getRuntimeData().hatWert(RtInternalIdentifier("E6000016", {1, 1, 1}, -2)));
}

TEST(CheckCommand, LeereDatenInitialisierenDieLaufzeitdaten) {
    Lauf lauf;
    // Without values the check must still leave runtime data that can be queried; the count of 0
    // shows that no groups are entered either.
    lauf.pruefe();
    EXPECT_EQ(lauf.laufzeit().anzahlWerte(), 0u);
    EXPECT_TRUE(lauf.ergebnis.getEintraege().empty());
}

}  // namespace
}  // namespace kalvorrules_48_0::test
