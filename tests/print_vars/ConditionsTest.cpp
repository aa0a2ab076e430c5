#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "comp/mirtzok2/print/expressions/Bedingungen.h"
#include "comp/mirtzok2/print/expressions/IllegalStateException.h"
#include "mirtapi/print2/PrintEngine.h"
#include "tests/print_vars/PrintVarsSupport.h"

namespace printvars {
namespace {

using Opt = std::optional<std::string>;

template <class Bedingung>
bool pruefe(Umgebung& u, std::map<std::string, std::string> parameter = {}) {
    p2::BaseIntrusivePtr<Bedingung> b(new Bedingung);
    b->setParameters(std::move(parameter));
    return b->evaluate(u.state.get());
}

// The global store's entries, to show that a condition writes nothing.
std::map<std::string, std::string> globale(Umgebung& u) {
    std::map<std::string, std::string> werte;
    for (const auto& e : u.global().getEntries()) werte[e.first] = e.second.toText();
    return werte;
}

// ---- whom the printout is for ----

struct Zeile {
    Opt betriebsmodus;
    std::optional<int> druckmodus;
    Opt signiert;
    Opt typ;
    bool datum;
};

std::string beschreibung(const Zeile& z) {
    auto t = [](const Opt& o) { return o ? *o : std::string("-"); };
    return t(z.betriebsmodus) + "/" + (z.druckmodus ? std::to_string(*z.druckmodus) : "-") + "/" + t(z.signiert) + "/" +
           t(z.typ) + "/" + (z.datum ? "datum" : "-");
}

// The answers by the rules of the conditions, written out case by case.
bool fuerFA(const Zeile& z) {
    if (z.betriebsmodus == "server") return false;
    if (!z.betriebsmodus || z.betriebsmodus == "unbekannt") return true;
    // A client (or any other defined value): live and unsigned.
    return z.druckmodus == 2 && z.signiert && z.signiert != "ja";
}
bool nichtFuerFA(const Zeile& z) {
    return z.betriebsmodus == "client" && z.typ != "FZD" && z.druckmodus == 2 && z.signiert == "ja";
}
bool istVorschau(const Zeile& z) {
    return (z.betriebsmodus == "client" || z.betriebsmodus == "unbekannt") && z.typ != "FZD" && z.druckmodus != 2;
}
bool mitSendAuth(const Zeile& z) { return z.datum && z.signiert == "ja"; }
bool istFZDoderKEeU(const Zeile& z) { return z.typ == "FZD" || z.typ == "FZDoMStB" || z.typ == "KEeU"; }

TEST(Conditions, TruthTableOfThePrintoutConditions) {
    const std::vector<Opt> modi = {std::nullopt, "client", "server", "unbekannt"};
    const std::vector<std::optional<int>> druckmodi = {std::nullopt, 1, 2};
    const std::vector<Opt> signaturen = {std::nullopt, "ja", "nein"};
    const std::vector<Opt> typen = {std::nullopt, "FZD", "FZDoMStB", "KE", "KEeU"};
    for (const Opt& bm : modi)
        for (const auto& dm : druckmodi)
            for (const Opt& sig : signaturen)
                for (const Opt& typ : typen)
                    for (bool datum : {false, true}) {
                        const Zeile z{bm, dm, sig, typ, datum};
                        SCOPED_TRACE(beschreibung(z));
                        Umgebung u;
                        if (bm) u.global().setStringVariable("export.mirtprint.betriebsmodus", *bm);
                        if (dm) u.global().setIntVariable(p2::getMIRTPRINT2_CONTEXT_PRINT_MODE(), *dm);
                        if (sig) u.global().setStringVariable("export.steuerfall.istSigniert", *sig);
                        if (typ) u.global().setStringVariable("export.dokument.typ", *typ);
                        if (datum) u.global().setStringVariable("export.meta.datenuebermittlung.datum", "");
                        const auto vorher = globale(u);
                        EXPECT_EQ(pruefe<p2::Bedingung_fuerFABestimmt>(u), fuerFA(z));
                        EXPECT_EQ(pruefe<p2::Bedingung_nichtFuerFABestimmt>(u), nichtFuerFA(z));
                        EXPECT_EQ(pruefe<p2::Bedingung_istVorschau>(u), istVorschau(z));
                        EXPECT_EQ(pruefe<p2::Bedingung_mitSendAuthVersendet>(u), mitSendAuth(z));
                        EXPECT_EQ(pruefe<p2::Bedingung_istFZDoderKEeU>(u), istFZDoderKEeU(z));
                        EXPECT_EQ(globale(u), vorher);
                    }
}

TEST(Conditions, ForTaxOfficeLogsWhatIsMissing) {
    const std::string modusFehlt =
        "Es liegt keine Information ueber den Betriebsmodus vor - wird ignoriert bzw. es wird davon ausgegangen, "
        "dass fuer FA bestimmt ist";
    const std::string nichtGesetzt =
        ">mirtprint2.context.druckmodus< oder >export.steuerfall.istSigniert< ist nicht gesetzt";
    {
        Umgebung u;
        EXPECT_TRUE(pruefe<p2::Bedingung_fuerFABestimmt>(u));
        EXPECT_EQ(logTexts(4), (std::vector<std::string>{modusFehlt, nichtGesetzt}));
    }
    {
        Umgebung u;
        u.global().setStringVariable("export.mirtprint.betriebsmodus", "client");
        u.global().setIntVariable(p2::getMIRTPRINT2_CONTEXT_PRINT_MODE(), 2);
        EXPECT_FALSE(pruefe<p2::Bedingung_fuerFABestimmt>(u));
        EXPECT_EQ(logTexts(4), std::vector<std::string>{nichtGesetzt});
    }
    {
        Umgebung u;
        u.global().setStringVariable("export.mirtprint.betriebsmodus", "server");
        EXPECT_FALSE(pruefe<p2::Bedingung_fuerFABestimmt>(u));
        EXPECT_TRUE(logLines().empty());
    }
}

TEST(Conditions, WithoutGlobalVariablesOrService) {
    const std::string ohneVariablen =
        "Kann auf den Variablenspeciher mit Gueltigkeitsbereich 1 nicht zugreifen - Bedingung wird ignoriert!";
    Umgebung u;
    u.state->ohneGlobale = true;
    EXPECT_FALSE(pruefe<p2::Bedingung_fuerFABestimmt>(u));
    EXPECT_FALSE(pruefe<p2::Bedingung_mitSendAuthVersendet>(u));
    EXPECT_FALSE(pruefe<p2::Bedingung_istFZDoderKEeU>(u, {{"negiert", "ja"}}));
    EXPECT_FALSE(pruefe<p2::Bedingung_hatUSB>(u));
    try {
        pruefe<p2::Bedingung_istVorschau>(u);
        ADD_FAILURE() << "no exception";
    } catch (const p2::PrintException& e) {
        EXPECT_EQ(e.getMessage(), "Keine globalen Variablen gefunden - Bedingung ist Voraschau wird abgebrochen.");
    }
    try {
        pruefe<p2::Bedingung_nichtFuerFABestimmt>(u);
        ADD_FAILURE() << "no exception";
    } catch (const p2::PrintException& e) {
        EXPECT_EQ(e.getMessage(),
                  "Keine globalen Variablen gefunden - Bedingung nicht fuer FA bestimmt wird abgebrochen.");
    }
    EXPECT_EQ(logCount(4, ohneVariablen), 6);

    const std::string ohneService =
        "Kann Service MIRTDataSetService zum Zugriff auf MIRTData nicht auffinden - Bedingung wird ignoriert";
    Umgebung ohne(false);
    EXPECT_FALSE(pruefe<p2::Bedingung_fuerFABestimmt>(ohne));
    EXPECT_FALSE(pruefe<p2::Bedingung_mitSendAuthVersendet>(ohne));
    EXPECT_FALSE(pruefe<p2::Bedingung_hatKennzahl_istSachbereichswechsel>(ohne));
    EXPECT_FALSE(pruefe<p2::Bedingung_hatKennzahl_keinSachbereichswechsel>(ohne));
    EXPECT_FALSE(pruefe<p2::Bedingung_hatMZI_1>(ohne));
    EXPECT_FALSE(pruefe<p2::Bedingung_hatMZI_1_istSachbereichswechsel>(ohne));
    EXPECT_FALSE(pruefe<p2::Bedingung_hatUSB>(ohne));
    EXPECT_FALSE(pruefe<p2::Bedingung_hatUSB_hatKennzahl>(ohne));
    EXPECT_FALSE(pruefe<p2::Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel>(ohne));
    EXPECT_EQ(logCount(4, ohneService), 9);
}

TEST(Conditions, NegatedDocumentType) {
    struct Fall {
        Opt typ;
        Opt negiert;
        bool ergebnis;
    };
    const std::vector<Fall> faelle = {
        {"FZDoMStB", std::nullopt, true}, {"FZDoMStB", "ja", false},  {"FZDoMStB", "Ja", false},
        {"FZDoMStB", "JA", false},        {"FZDoMStB", "nein", true}, {"KE", "ja", true},
        {std::nullopt, "ja", true},       {"KEeU", "jA", false},      {"FZD", "ja ", true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE((fall.typ ? *fall.typ : "-") + "/" + (fall.negiert ? *fall.negiert : "-"));
        Umgebung u;
        if (fall.typ) u.global().setStringVariable("export.dokument.typ", *fall.typ);
        std::map<std::string, std::string> parameter;
        if (fall.negiert) parameter["negiert"] = *fall.negiert;
        EXPECT_EQ(pruefe<p2::Bedingung_istFZDoderKEeU>(u, parameter), fall.ergebnis);
    }
}

// ---- the field being printed ----

struct Feld {
    Opt kennzahl;
    Opt sachbereich;
    std::optional<unsigned> mzi;
    std::optional<int> usb;
};

p2::BaseIntrusivePtr<p2::DataItemDataField> feld(const Feld& f) {
    using Item = p2::DataItemSetMIRTData2;
    p2::BaseIntrusivePtr<Item> item(new Item);
    item->setStringProperty(Item::getPropertyFeldkennung(), "/UBAR/BEin/E6000401");
    item->setStringProperty(Item::getPropertyWert(), "100");
    if (f.kennzahl) item->setStringProperty(Item::getPropertyKennzahl(), *f.kennzahl);
    if (f.sachbereich) item->setStringProperty(Item::getPropertySachbereich(), *f.sachbereich);
    if (f.mzi) item->setUnsignedProperty(Item::getPropertyMzi(), *f.mzi);
    if (f.usb) item->setIntProperty(Item::getPropertyUntersachbereich(), *f.usb);
    return new p2::DataItemDataField(item);
}

struct FeldUmgebung : Umgebung {
    explicit FeldUmgebung(const std::optional<Feld>& f, Opt letzter = std::nullopt) {
        if (f) service->setCurrentDataField(feld(*f));
        if (letzter) global().setStringVariable(p2::getContext_KEY_LETZTER_SB(), *letzter);
    }
};

TEST(Conditions, KennzahlAndMziOfTheCurrentField) {
    {
        FeldUmgebung u(std::nullopt);
        EXPECT_FALSE(pruefe<p2::Bedingung_hatKennzahl_istSachbereichswechsel>(u));
        EXPECT_FALSE(pruefe<p2::Bedingung_hatKennzahl_keinSachbereichswechsel>(u));
        EXPECT_FALSE(pruefe<p2::Bedingung_hatMZI_1>(u));
        EXPECT_FALSE(pruefe<p2::Bedingung_hatMZI_1_istSachbereichswechsel>(u));
        EXPECT_EQ(logCount(1, "keine Daten vorhanden"), 4);
    }
    {
        FeldUmgebung u(Feld{"131", "15", 1, std::nullopt});
        EXPECT_TRUE(pruefe<p2::Bedingung_hatKennzahl_istSachbereichswechsel>(u));
        EXPECT_TRUE(pruefe<p2::Bedingung_hatMZI_1>(u));
        EXPECT_EQ(logCount(1, "eine kennzahl vorhanden "), 1);
        EXPECT_EQ(logCount(1, "Mzi ist 1"), 1);
    }
    {
        FeldUmgebung u(Feld{std::nullopt, "15", 2, std::nullopt});
        EXPECT_FALSE(pruefe<p2::Bedingung_hatKennzahl_istSachbereichswechsel>(u));
        EXPECT_FALSE(pruefe<p2::Bedingung_hatKennzahl_keinSachbereichswechsel>(u));
        EXPECT_FALSE(pruefe<p2::Bedingung_hatMZI_1>(u));
        EXPECT_FALSE(pruefe<p2::Bedingung_hatMZI_1_istSachbereichswechsel>(u));
        // No Kennzahl and an MZI other than 1 are not logged.
        EXPECT_TRUE(logLines().empty());
    }
    {
        FeldUmgebung u(Feld{"131", "15", std::nullopt, std::nullopt});
        EXPECT_FALSE(pruefe<p2::Bedingung_hatMZI_1>(u));
        EXPECT_EQ(logTexts(1), std::vector<std::string>{"kein Mzi"});
    }
}

TEST(Conditions, SachbereichChange) {
    struct Fall {
        const char* name;
        Opt sachbereich, letzter;
        bool wechsel;
        std::vector<std::string> zeilen;
    };
    const std::vector<Fall> faelle = {
        {"first", "15a", std::nullopt, true, {"Kein vorangangener Sachbereich"}},
        {"same", "15a", "15a", false, {"Letzter Sachbereich ist=15a"}},
        {"case only", "15A", "15a", true, {"Letzter Sachbereich ist=15a", "Aktueller Sachbereich ist=15A"}},
        {"other", "16", "15a", true, {"Letzter Sachbereich ist=15a", "Aktueller Sachbereich ist=16"}},
        {"none", std::nullopt, "15a", false, {"Kein aktueller Sachbereich"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        FeldUmgebung u(Feld{"131", fall.sachbereich, 1, std::nullopt}, fall.letzter);
        const auto vorher = globale(u);
        EXPECT_EQ(pruefe<p2::Bedingung_hatKennzahl_istSachbereichswechsel>(u), fall.wechsel);
        std::vector<std::string> erwartet{"eine kennzahl vorhanden "};
        erwartet.insert(erwartet.end(), fall.zeilen.begin(), fall.zeilen.end());
        EXPECT_EQ(logTexts(1), erwartet);
        EXPECT_EQ(pruefe<p2::Bedingung_hatKennzahl_keinSachbereichswechsel>(u), !fall.wechsel);
        EXPECT_EQ(pruefe<p2::Bedingung_hatMZI_1_istSachbereichswechsel>(u), fall.wechsel);
        EXPECT_EQ(globale(u), vorher);
    }
}

TEST(Conditions, UsbOfTheCurrentField) {
    {
        FeldUmgebung u(Feld{"131", "15", 1, 3});
        EXPECT_TRUE(pruefe<p2::Bedingung_hatUSB>(u));
        EXPECT_TRUE(pruefe<p2::Bedingung_hatUSB_hatKennzahl>(u));
        EXPECT_TRUE(pruefe<p2::Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel>(u));
        EXPECT_EQ(logCount(1, "hat USB"), 3);
    }
    {
        FeldUmgebung u(Feld{"131", "15", 1, std::nullopt});
        EXPECT_FALSE(pruefe<p2::Bedingung_hatUSB>(u));
        EXPECT_EQ(logTexts(1), std::vector<std::string>{"hat kein USB"});
    }
    {
        // The Kennzahl is tested before the USB.
        FeldUmgebung u(Feld{std::nullopt, "15", 1, 3});
        EXPECT_FALSE(pruefe<p2::Bedingung_hatUSB_hatKennzahl>(u));
        EXPECT_EQ(logCount(1, "hat USB"), 0);
    }
    for (const char* typ : {"FZD", "FZDoMStB", "KEeU"}) {
        SCOPED_TRACE(typ);
        // Answered before the field is looked at: no field and no exception.
        FeldUmgebung ohneFeld(std::nullopt);
        ohneFeld.global().setStringVariable("export.dokument.typ", typ);
        EXPECT_FALSE(pruefe<p2::Bedingung_hatUSB>(ohneFeld));
        FeldUmgebung u(Feld{"131", "15", 1, 3});
        u.global().setStringVariable("export.dokument.typ", typ);
        EXPECT_FALSE(pruefe<p2::Bedingung_hatUSB_hatKennzahl>(u));
        EXPECT_TRUE(logTexts(1) == std::vector<std::string>{"eine kennzahl vorhanden "});
    }
    FeldUmgebung ke(Feld{"131", "15", 1, 3});
    ke.global().setStringVariable("export.dokument.typ", "KE");
    EXPECT_TRUE(pruefe<p2::Bedingung_hatUSB>(ke));
}

TEST(Conditions, UsbConditionsThrowForAFieldWithoutDataItem) {
    const std::string meldung = "DataField scheint nicht vom Typ DataItemDataField zu sein!";
    for (bool schlicht : {false, true}) {
        SCOPED_TRACE(schlicht ? "plain field" : "no field");
        Umgebung u;
        if (schlicht) u.service->setCurrentDataField(new FeldOhneDataItem);
        auto wirft = [&](auto pruefung) {
            try {
                pruefung();
                ADD_FAILURE() << "no exception";
            } catch (const p2::IllegalStateException& e) {
                EXPECT_EQ(e.getMessage(), meldung);
            }
        };
        wirft([&] { pruefe<p2::Bedingung_hatUSB>(u); });
        wirft([&] { pruefe<p2::Bedingung_hatUSB_hatKennzahl>(u); });
        wirft([&] { pruefe<p2::Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel>(u); });
    }
    // The Kennzahl conditions take any field.
    Umgebung u;
    u.service->setCurrentDataField(new FeldOhneDataItem);
    EXPECT_FALSE(pruefe<p2::Bedingung_hatKennzahl_istSachbereichswechsel>(u));
    EXPECT_EQ(logCount(1, "Kein aktueller Sachbereich"), 1);
}

}  // namespace
}  // namespace printvars
