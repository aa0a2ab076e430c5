#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "mirthost/Commands.h"
#include "mirthost/PrintOptions.h"
#include "mirthost/Request.h"

namespace {

using mirthost::PrintOptions;

TEST(PrintOptionsTest, KeysReachTheInformationAndTheTaxCase) {
    PrintOptions o;
    std::string error;
    for (const char* a : {"vorschau=1", "ohneDokumenttyp=true", "namensnur=1", "fusstext=Fuß", "dateiname=Datei",
                          "uebermittlungszeitpunkt=20230315143000", "hersteller=74931", "testmerker=700000004",
                          "hashcode=ABC", "versandart=send-Auth", "signiert=nein", "betriebsmodus="})
        ASSERT_TRUE(o.parse(a, error)) << a << ": " << error;
    mirthost::VerarbeitungsInformation info;
    o.applyTo(info);
    EXPECT_TRUE(info.isVorschau());
    // The plug-in does not print a first page alone (allowFirstPagePrinting
    // is false): no print option asks for it.
    EXPECT_FALSE(info.isErsteSeiteDruck());
    EXPECT_FALSE(info.isFirstPageRequested());
    EXPECT_TRUE(info.isOhneDokumenttyp());
    EXPECT_EQ(info.isPdfNameOnly(), 1);
    EXPECT_EQ(info.getFusstext(), "Fuß");
    auto* fall = info.getSteuerfall();
    EXPECT_EQ(fall->getDateiname(), "Datei");
    EXPECT_EQ(fall->getUebermittlungszeitpunkt(), "20230315143000");
    EXPECT_EQ(fall->getHersteller(), "74931");
    EXPECT_EQ(fall->getTestmerker(), "700000004");
    EXPECT_EQ(fall->getHashcode(), "ABC");
    EXPECT_EQ(fall->getVersandart(), "send-Auth");
    EXPECT_FALSE(fall->isSigniert());
    EXPECT_EQ(o.betriebsmodus, "") << "empty: the operating mode is not set";
}

TEST(PrintOptionsTest, PrintModeDefaultsToLiveOrPreview) {
    PrintOptions o;
    std::string error;
    EXPECT_EQ(o.effectiveDruckmodus(), 2);
    EXPECT_EQ(o.betriebsmodus, "2");
    ASSERT_TRUE(o.parse("vorschau=1", error));
    EXPECT_EQ(o.effectiveDruckmodus(), 1);
    ASSERT_TRUE(o.parse("druckmodus=3", error));
    EXPECT_EQ(o.effectiveDruckmodus(), 3);
    ASSERT_TRUE(o.parse("druckmodus=0", error));
    EXPECT_EQ(o.effectiveDruckmodus(), 0);
}

TEST(PrintOptionsTest, UnknownKeysAndBadValuesAreRefused) {
    for (const char* a : {"unbekannt=1", "ersteSeite=1", "vorschau", "vorschau=vielleicht", "druckmodus=4",
                          "druckmodus=", "druckmodus=22", "signiert=", "Vorschau=1", "uebermittlungszeitpunkt=xyz",
                          "uebermittlungszeitpunkt=2022123112000", "uebermittlungszeitpunkt=2022-12-31T12:0"}) {
        PrintOptions o;
        std::string error;
        EXPECT_FALSE(o.parse(a, error)) << a;
        EXPECT_FALSE(error.empty()) << a;
    }
}

// Each value as what it is: the refusal names the option, and a value with
// a control character is not echoed.
TEST(PrintOptionsTest, ValuesAreCheckedAsWhatTheyAre) {
    const std::string zuLang(PrintOptions::kFusstextZeichen + 1, 'x');
    const std::string codeZuLang(PrintOptions::kHashcodeZeichen + 1, 'a');
    for (const std::string& a :
         std::vector<std::string>{"uebermittlungszeitpunkt=20231399999999", "uebermittlungszeitpunkt=20230229120000",
                                  "uebermittlungszeitpunkt=20231231240000", "uebermittlungszeitpunkt=00001231120000",
                                  "betriebsmodus=3", "betriebsmodus=x",
                                  "hersteller=74\x01"
                                  "931",
                                  "testmerker=7\x1b"
                                  "0",
                                  "dateiname=a/b", "hashcode=A\x1b[2JB", "fusstext=Fu\xc3", "fusstext=" + zuLang,
                                  "hashcode=" + codeZuLang}) {
        PrintOptions o;
        std::string error;
        EXPECT_FALSE(o.parse(a, error)) << a;
        EXPECT_EQ(error.rfind("--print-option " + a.substr(0, a.find('=')) + ":", 0), 0u) << error;
        EXPECT_EQ(error.find_first_of("\x1b\x7f"), std::string::npos) << error;
    }
    // The footer's length counts characters, not bytes.
    std::string umlaute;
    for (long i = 0; i < PrintOptions::kFusstextZeichen; ++i) umlaute += "ä";
    std::string code;
    for (long i = 0; i < PrintOptions::kHashcodeZeichen; ++i) code += "ä";
    PrintOptions o;
    std::string error;
    for (const std::string& a :
         std::vector<std::string>{"uebermittlungszeitpunkt=20240229235959", "uebermittlungszeitpunkt=20000229000000",
                                  "uebermittlungszeitpunkt=", "betriebsmodus=1", "hersteller=", "hersteller=abc",
                                  "testmerker=0", "testmerker=00", "fusstext=" + umlaute, "hashcode=" + code})
        EXPECT_TRUE(o.parse(a, error)) << a << ": " << error;
}

// A text the print shows (the footer, the hashcode, the file name that is
// the PDF's title) holds only characters of the PDF's fonts: the refusal
// names the option and each other character once, with its code point. Every
// character of the fonts passes, as does any text of an option not printed.
TEST(PrintOptionsTest, ATextThePrintShowsHoldsOnlyCharactersOfItsFonts) {
    const struct {
        std::string zuweisung;
        std::string genannt;
    } faelle[] = {
        {"fusstext=Łódź İstanbul", "'Ł' (U+0141), 'ź' (U+017A), 'İ' (U+0130) are not among"},
        {"fusstext=Kanzlei ŁŁŁ", "'Ł' (U+0141) is not among"},
        {"hashcode=ABΩ", "'Ω' (U+03A9) is not among"},
        {"dateiname=Erklärung ✓", "'✓' (U+2713) is not among"},
        {"fusstext=😀", "'😀' (U+1F600) is not among"},
    };
    for (const auto& f : faelle) {
        PrintOptions o;
        std::string error;
        const std::string schluessel = f.zuweisung.substr(0, f.zuweisung.find('='));
        EXPECT_FALSE(o.parse(f.zuweisung, error)) << f.zuweisung;
        EXPECT_EQ(error.rfind("--print-option " + schluessel + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(f.genannt), std::string::npos) << error;
    }
    // Nine characters the fonts lack: eight are named, the ninth counted.
    PrintOptions o;
    std::string error;
    EXPECT_FALSE(o.parse("fusstext=ΑΒΓΔΕΖΗΘΙ", error));
    EXPECT_NE(error.find("'Θ' (U+0398) and 1 more are not among"), std::string::npos) << error;
    // Windows-1252: the printable ASCII, 0xA0 to 0xFF and the 27 characters of 0x80 to 0x9F
    // (for the hash code in two parts, each within its length).
    std::string ascii, hoch;
    for (char c = 0x20; c < 0x7f; ++c) ascii += c;
    for (unsigned cp = 0xA0; cp <= 0xFF; ++cp)
        hoch += {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    hoch += "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ";
    const std::string alle = ascii + hoch;
    for (const std::string& a : {"fusstext=" + alle, "hashcode=" + ascii, "hashcode=" + hoch,
                                 "dateiname=" + alle.substr(0, 15) + alle.substr(16), std::string("hersteller=Łódź"),
                                 std::string("versandart=Ω")})
        EXPECT_TRUE(o.parse(a, error)) << a << ": " << error;
}

TEST(PrintOptionsTest, AnUnknownKeyIsAUsageErrorOfCheck) {
    mirthost::CheckOptions o;
    o.file = "/nonexistent/delivery.xml";
    o.printPdf = "/nonexistent/delivery.pdf";
    o.printOptions = {"vorschau=1", "farbe=rot"};
    std::ostringstream out, err;
    EXPECT_EQ(mirthost::runCheck(o, out, err), 2);
    EXPECT_NE(err.str().find("unknown key farbe"), std::string::npos) << err.str();
}

TEST(ProcessingOptionsTest, PrintConversionsAnswerFromTheirTablesAndOneOtherwise) {
    mirthost::VerarbeitungsOptionen o;
    std::string out = "alt";
    EXPECT_EQ(o.konvertiereSteuernummer("9198012345670", out), 0);
    EXPECT_EQ(out, "198/123/45670");
    for (const char* bad : {"", "12345", "91980123456701", "9198O12345670", "0000012345678"}) {
        out = "alt";
        EXPECT_EQ(o.konvertiereSteuernummer(bad, out), 1) << bad;
        EXPECT_EQ(out, "alt") << bad;
    }

    EXPECT_EQ(o.convertToBescheidEWAz("9198412345678901234", out), 0);
    EXPECT_EQ(out, "198-123-4567-890-123-4");
    EXPECT_EQ(o.convertToBescheidEWAz("513351234567890", out), 0);
    EXPECT_EQ(out, "133-123-4-56789-0");
    EXPECT_EQ(o.convertToBescheidEWAz("2801412345678901234", out), 0);
    EXPECT_EQ(out, "01-123-4567-890-123-4");
    for (const char* bad : {"", "919841234567890123", "1113012345678", "9198x12345678901234"}) {
        out = "alt";
        EXPECT_EQ(o.convertToBescheidEWAz(bad, out), 1) << bad;
        EXPECT_EQ(out, "alt") << bad;
    }

    std::string n1, n2, s, p, t;
    EXPECT_EQ(o.ermittleFinanzamtname("9198", n1, n2, s, p, t), 0);
    EXPECT_EQ(n1 + "|" + n2, "Finanzamt München|Abteilung III");
    EXPECT_EQ(o.ermittleFinanzamtname("5133", n1, n2, s, p, t), 0);
    EXPECT_EQ(n2, "") << "one name line";
    EXPECT_EQ(o.ermittleFinanzamtname("9999", n1, n2, s, p, t), 1);
}

}  // namespace
