#pragma once

// Deliveries of the real form for the end-to-end measurements and tests: a
// partnership as a tax office receives it. An envelope with one data block
// whose payload holds the main form UBAR with its lists, the Vorsatz and N
// participants, each with SE (special income and expense lists, the profit
// computation), AVSE (the movable assets row by row with their column sums)
// and ER (increases and decreases by class with their grand totals and the
// profit effect). Every value is formally valid, every sum is the sum of its
// rows and every carried total agrees, so that the check reports nothing
// but what a delivery of more than 500 participants always draws. A value
// depends only on the participant and the row, never on N, so participant p
// reads the same in every size.

#include "mirtapi/plugin2/Request.h"
#include "validator/meta/Namespaces.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace mirt_test::q35 {

struct Umfang {
    int beteiligte = 100;
    // Rows of each list (at least 1; the form allows 99).
    int zeilen = 3;
    // When not 0, the partnership's name (/UBAR/Allg/E6000016) is a text of
    // this many bytes in place of its usual one (a value far above the
    // field's length, to measure what one large value costs).
    std::size_t grosserWert = 0;
    // Every participant carries the key 1 in place of its own number (the
    // repeated key the formal check reports on each of them).
    bool einSchluessel = false;
};

class Lieferungsgenerator {
public:
    // The whole delivery (envelope, header, payload) as UTF-8 text.
    std::string lieferung(const Umfang& u) const {
        std::string d = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kalvor xmlns=\"";
        d += mirt::plugin2::iface::kTransferNamespace;
        d += "\" version=\"11\">\n"
             "<TransferHeader version=\"11\"><Verfahren>KalvorErklaerung</Verfahren><DatenArt>UBAR</DatenArt>"
             "<Vorgang>send-Auth</Vorgang><Testmerker>700000004</Testmerker><HerstellerID>74931</HerstellerID>"
             "<DatenLieferant>Kanzlei Beispiel, Musterstr. 1, 80331 M\xC3\xBCnchen</DatenLieferant>"
             "</TransferHeader>\n<DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"11\">"
             "<NutzdatenTicket>UBAR-2022-E2E</NutzdatenTicket><Empfaenger id=\"F\">9198</Empfaenger><Hersteller>"
             "<ProduktName>Beispiel-Steuersoftware</ProduktName><ProduktVersion>2022.1</ProduktVersion></Hersteller>"
             "<DatenLieferant>Kanzlei Beispiel</DatenLieferant></NutzdatenHeader>\n<Nutzdaten><Q35 xmlns=\"";
        d += mirt_q35_2022::kDatenNamespace;
        d += "\" version=\"2022\">\n";
        hauptvordruck(d, u.grosserWert);
        const int zeilen = u.zeilen < 1 ? 1 : u.zeilen;
        for (int p = 1; p <= u.beteiligte; ++p) se(p, zeilen, d);
        for (int p = 1; p <= u.beteiligte; ++p) avse(p, zeilen, d);
        for (int p = 1; p <= u.beteiligte; ++p) er(p, zeilen, d);
        if (u.einSchluessel) einSchluessel(d);
        d += kVorsatz;
        d += "</Q35></Nutzdaten></Nutzdatenblock></DatenTeil></Kalvor>\n";
        return d;
    }

private:
    // The header of a clean declaration (a valid tax number of office 9198).
    static constexpr const char* kVorsatz =
        "<Vorsatz><Unterfallart>77</Unterfallart><Vorgang>01</Vorgang><StNr>9198012345675</StNr>"
        "<Zeitraum>2022</Zeitraum><AbsName>Kanzlei Beispiel</AbsName><AbsStr>Musterstr. 1</AbsStr>"
        "<AbsPlz>80331</AbsPlz><AbsOrt>M\xC3\xBCnchen</AbsOrt><Copyright>Beispiel-Steuersoftware</Copyright>"
        "<OrdNrArt>S</OrdNrArt><Rueckuebermittlung><Bescheid>2</Bescheid></Rueckuebermittlung></Vorsatz>\n";

    // An amount in cents as the form writes it ("1234,05", "-0,50").
    static std::string betrag(std::int64_t cent) {
        const std::int64_t a = cent < 0 ? -cent : cent;
        const std::int64_t rest = a % 100;
        return (cent < 0 ? "-" : "") + std::to_string(a / 100) + (rest < 10 ? ",0" : ",") + std::to_string(rest);
    }

    static void element(std::string& d, const char* name, const std::string& text) {
        d += '<';
        d += name;
        d += '>';
        d += text;
        d += "</";
        d += name;
        d += '>';
    }
    static void auf(std::string& d, const char* name) {
        d += '<';
        d += name;
        d += '>';
    }
    static void zu(std::string& d, const char* name) {
        d += "</";
        d += name;
        d += ">\n";
    }

    // The amount of row r of a list of participant p: whole euros and cents
    // that differ by participant, list and row.
    static std::int64_t posten(int p, int liste, int r) { return 100000 + (p % 97) * 10130 + liste * 23117 + r * 5171; }

    // A list of designation and amount rows with its sum (the element `summe`
    // inside Sum); returns the sum.
    static std::int64_t liste(std::string& d, const char* name, const char* bezeichnung, const char* betragFeld,
                              const char* summe, const char* text, int p, int nummer, int zeilen, int teiler = 1) {
        std::int64_t s = 0;
        auf(d, name);
        for (int r = 1; r <= zeilen; ++r) {
            const std::int64_t b = posten(p, nummer, r) / teiler;
            s += b;
            auf(d, "Einz");
            element(d, bezeichnung, std::string(text) + ' ' + std::to_string(r));
            element(d, betragFeld, betrag(b));
            d += "</Einz>";
        }
        auf(d, "Sum");
        element(d, summe, betrag(s));
        d += "</Sum>";
        zu(d, name);
        return s;
    }

    // Every participant's key made 1.
    static void einSchluessel(std::string& d) {
        static const std::string kAuf = "<Beteiligter>", kZu = "</Beteiligter>";
        std::string aus;
        aus.reserve(d.size());
        std::size_t von = 0;
        for (std::size_t i = d.find(kAuf); i != std::string::npos; i = d.find(kAuf, von)) {
            const std::size_t ende = d.find(kZu, i);
            aus.append(d, von, i - von).append(kAuf).append("1");
            von = ende;
        }
        aus.append(d, von, std::string::npos);
        d.swap(aus);
    }

    static std::string name(int p) { return "Gesellschafter " + std::to_string(p); }

    static void beteiligter(std::string& d, int p, const char* nameFeld, const char* finanzamtFeld) {
        element(d, "Beteiligter", std::to_string(p));
        auf(d, "Bet");
        element(d, nameFeld, name(p));
        element(d, finanzamtFeld, "9181");
    }

    // `bytes` of text: the partnership's name again and again, the rest
    // filled with a letter.
    static void langerText(std::string& d, std::size_t bytes) {
        static const std::string kStueck = "Holzmann und J\xC3\xA4ger GbR ";
        const std::size_t ende = d.size() + bytes;
        while (d.size() + kStueck.size() <= ende) d += kStueck;
        d.append(ende - d.size(), 'x');
    }

    // The main form of the partnership (the partner example's figures).
    static void hauptvordruck(std::string& d, std::size_t grosserWert) {
        d += "<UBAR><Allg><E6000016>";
        if (grosserWert == 0) {
            d += "Holzmann und J\xC3\xA4ger GbR";
        } else {
            langerText(d, grosserWert);
        }
        d += "</E6000016><E6000023>Werkstattweg 12</E6000023>"
             "<E6000024>80331</E6000024><E6000025>M\xC3\xBCnchen</E6000025><E6000026>9198012345675</E6000026>"
             "<E6000017>Schreinerei</E6000017><E6000602>270</E6000602><E6000603>2</E6000603>"
             "<E6000604>1</E6000604><E6000019>2</E6000019></Allg>\n"
             "<BEin><USt_StPflicht><Einz><E6000402>M\xC3\xB6"
             "belanfertigung</E6000402><E6000403>84250,00</E6000403>"
             "</Einz><Einz><E6000402>Reparaturen</E6000402><E6000403>12380,50</E6000403></Einz>"
             "<Sum><E6000401>96630,50</E6000401></Sum></USt_StPflicht>"
             "<USt_Vereinnahmt_Unentgeltl><Sum><E6000601>18359,80</E6000601></Sum></USt_Vereinnahmt_Unentgeltl>"
             "<Weitere_Angabe><E6001201>114990,30</E6001201></Weitere_Angabe></BEin>\n"
             "<BAus><Ware_Rohstoff_Hilfsstoff><Sum><E6001601>31420,00</E6001601></Sum></Ware_Rohstoff_Hilfsstoff>"
             "<Personal><Sum><E6001801>22800,00</E6001801></Sum></Personal>"
             "<Raumkosten_u_sonst><Miete_Pacht><Sum><E6003201>9600,00</E6003201></Sum></Miete_Pacht>"
             "</Raumkosten_u_sonst><Sonst_unbeschraenkt><Kommunikation><Sum><E6003901>1234,56</E6003901></Sum>"
             "</Kommunikation></Sonst_unbeschraenkt><Summe_BAus><E6005301>65054,56</E6005301></Summe_BAus></BAus>\n"
             "<Ermittlung_Gewinn><Uebertrag><E6005501>114990,30</E6005501><E6005601>65054,56</E6005601></Uebertrag>"
             "<Korrektur_GuV><E6006801>49935,74</E6006801></Korrektur_GuV><Stpfl_GuV><E6007002>49935,74</E6007002>"
             "<E6007202>49935,74</E6007202></Stpfl_GuV></Ermittlung_Gewinn></UBAR>\n";
    }

    // SE: special income from lending and from letting assets, special
    // expenses for rent, advice and interest, the totals carried into the
    // profit computation.
    static void se(int p, int zeilen, std::string& d) {
        auf(d, "SE");
        beteiligter(d, p, "E6300001", "E6300003");
        element(d, "E6300005", "2");
        d += "</Bet>";
        auf(d, "Sonderberechnung");
        auf(d, "Sonder_BEin");
        std::int64_t einnahmen = 0;
        einnahmen += liste(d, "Hingabe_Darlehen", "E6300016", "E6300017", "E6300011", "Darlehenszinsen", p, 1, zeilen);
        einnahmen += liste(d, "Ueberlassung_WG", "E6300018", "E6300019", "E6300012", "Miete", p, 2, zeilen);
        auf(d, "GesamtSum");
        element(d, "E6301201", betrag(einnahmen));
        d += "</GesamtSum>";
        zu(d, "Sonder_BEin");
        auf(d, "Sonder_BAus");
        std::int64_t ausgaben = 0;
        const std::int64_t afa = anlagen(p, zeilen).afa;
        auf(d, "AfA");
        element(d, "E6302101", betrag(afa));
        d += "</AfA>";
        ausgaben += afa;
        auf(d, "Raumkosten_u_sonst");
        ausgaben += liste(d, "Miete_Pacht", "E6303202", "E6303203", "E6303201", "Pacht", p, 3, zeilen, 4);
        zu(d, "Raumkosten_u_sonst");
        auf(d, "Sonst_unbeschraenkt");
        ausgaben +=
            liste(d, "Rechtsberatung_StB_Buchf", "E6304805", "E6304806", "E6304801", "Beratung", p, 4, zeilen, 5);
        ausgaben += liste(d, "Schuldzins_AnlageVerm", "E6304203", "E6304204", "E6304202", "Zinsen", p, 5, zeilen, 6);
        zu(d, "Sonst_unbeschraenkt");
        auf(d, "Summe_BAus");
        element(d, "E6305301", betrag(ausgaben));
        d += "</Summe_BAus>";
        zu(d, "Sonder_BAus");
        const std::string gewinn = betrag(einnahmen - ausgaben);
        auf(d, "Ermittlung_Gewinn");
        auf(d, "Uebertrag");
        element(d, "E6305501", betrag(einnahmen));
        element(d, "E6305601", betrag(ausgaben));
        d += "</Uebertrag><Korrektur_GuV>";
        element(d, "E6306801", gewinn);
        d += "</Korrektur_GuV><Stpfl_GuV>";
        element(d, "E6307002", gewinn);
        element(d, "E6307202", gewinn);
        d += "</Stpfl_GuV>";
        zu(d, "Ermittlung_Gewinn");
        zu(d, "Sonderberechnung");
        zu(d, "SE");
    }

    // One asset row of the movable assets: opening book value, additions,
    // depreciation and the closing value they leave.
    struct Anlage {
        std::int64_t anschaffung, beginn, zugang, afa, ende;
    };
    static Anlage anlage(int p, int liste, int r) {
        Anlage a{};
        a.beginn = posten(p, liste, r) / 2;
        a.zugang = (r % 2 == 0) ? posten(p, liste + 1, r) / 4 : 0;
        a.afa = (a.beginn + a.zugang) / 5;
        a.ende = a.beginn + a.zugang - a.afa;
        a.anschaffung = a.beginn * 2 + a.zugang;
        return a;
    }
    struct Summen {
        std::int64_t afa = 0;
    };
    static Summen anlagen(int p, int zeilen) {
        Summen s;
        for (int liste : {6, 7}) {
            for (int r = 1; r <= zeilen; ++r) s.afa += anlage(p, liste, r).afa;
        }
        return s;
    }

    // The rows of one asset group (fields: designation, acquisition date,
    // acquisition costs, opening value, additions, depreciation, closing
    // value; the same in Sum without the first two).
    static void anlagegruppe(std::string& d, const char* gruppe, const char* const (&felder)[7],
                             const char* const (&summen)[5], const char* text, int p, int liste, int zeilen) {
        auf(d, gruppe);
        Anlage s{};
        for (int r = 1; r <= zeilen; ++r) {
            const Anlage a = anlage(p, liste, r);
            auf(d, "Einz");
            element(d, felder[0], std::string(text) + ' ' + std::to_string(r));
            element(d, felder[1], "0" + std::to_string(1 + r % 9) + ".0" + std::to_string(1 + r % 9) + ".2019");
            element(d, felder[2], betrag(a.anschaffung));
            element(d, felder[3], betrag(a.beginn));
            if (a.zugang != 0) element(d, felder[4], betrag(a.zugang));
            element(d, felder[5], betrag(a.afa));
            element(d, felder[6], betrag(a.ende));
            d += "</Einz>";
            s.anschaffung += a.anschaffung;
            s.beginn += a.beginn;
            s.zugang += a.zugang;
            s.afa += a.afa;
            s.ende += a.ende;
        }
        auf(d, "Sum");
        element(d, summen[0], betrag(s.anschaffung));
        element(d, summen[1], betrag(s.beginn));
        if (s.zugang != 0) element(d, summen[2], betrag(s.zugang));
        element(d, summen[3], betrag(s.afa));
        element(d, summen[4], betrag(s.ende));
        d += "</Sum>";
        zu(d, gruppe);
    }

    // AVSE: office equipment and other movable assets, row by row.
    static void avse(int p, int zeilen, std::string& d) {
        auf(d, "AVSE");
        beteiligter(d, p, "E6500001", "E6500003");
        d += "</Bet>";
        auf(d, "Bewegliche_WG");
        anlagegruppe(d, "Buero", {"E6507331", "E6507346", "E6507332", "E6507334", "E6507336", "E6507340", "E6507344"},
                     {"E6507333", "E6507335", "E6507337", "E6507341", "E6507345"}, "B\xC3\xBCromaschine", p, 6, zeilen);
        anlagegruppe(d, "Andere", {"E6507351", "E6507366", "E6507352", "E6507354", "E6507356", "E6507360", "E6507364"},
                     {"E6507353", "E6507355", "E6507357", "E6507361", "E6507365"}, "Werkzeug", p, 7, zeilen);
        auf(d, "GesamtSum");
        element(d, "E6507372", betrag(anlagen(p, zeilen).afa));
        d += "</GesamtSum>";
        zu(d, "Bewegliche_WG");
        zu(d, "AVSE");
    }

    // One class of increases or decreases: designation, opening value, the
    // neutral and the effective change per row; returns the effective sum.
    static std::int64_t klasse(std::string& d, const char* name, const char* const (&felder)[4],
                               const char* const (&summen)[3], const char* text, int p, int liste, int zeilen) {
        auf(d, name);
        std::int64_t beginn = 0, neutral = 0, wirksam = 0;
        for (int r = 1; r <= zeilen; ++r) {
            const std::int64_t b = posten(p, liste, r);
            const std::int64_t n = b / 10;
            const std::int64_t w = (r % 2 == 0 ? -1 : 1) * (b / 20);
            auf(d, "Einz");
            element(d, felder[0], std::string(text) + ' ' + std::to_string(r));
            element(d, felder[1], betrag(b));
            element(d, felder[2], betrag(n));
            element(d, felder[3], betrag(w));
            d += "</Einz>";
            beginn += b;
            neutral += n;
            wirksam += w;
        }
        auf(d, "Sum");
        element(d, summen[0], betrag(beginn));
        element(d, summen[1], betrag(neutral));
        element(d, summen[2], betrag(wirksam));
        d += "</Sum>";
        zu(d, name);
        return wirksam;
    }

    // ER: increases on vehicles and office equipment, decreases on office
    // equipment, the grand totals and the profit effect.
    static void er(int p, int zeilen, std::string& d) {
        auf(d, "ER");
        beteiligter(d, p, "E6600001", "E6600003");
        d += "</Bet>";
        auf(d, "Mehrbetrag");
        std::int64_t mehr = 0;
        mehr += klasse(d, "KFZ", {"E6607311", "E6607312", "E6607314", "E6607316"}, {"E6607313", "E6607315", "E6607317"},
                       "Fahrzeug", p, 8, zeilen);
        mehr += klasse(d, "Buero", {"E6607331", "E6607332", "E6607334", "E6607336"},
                       {"E6607333", "E6607335", "E6607337"}, "Ausstattung", p, 9, zeilen);
        auf(d, "GesamtSum");
        element(d, "E6600810", betrag(mehr));
        d += "</GesamtSum>";
        zu(d, "Mehrbetrag");
        auf(d, "Minderbetraege");
        const std::int64_t minder = klasse(d, "Buero", {"E6607330", "E6607342", "E6607344", "E6607346"},
                                           {"E6607343", "E6607345", "E6607347"}, "Einrichtung", p, 10, zeilen);
        auf(d, "GesamtSum");
        element(d, "E6600820", betrag(minder));
        d += "</GesamtSum>";
        zu(d, "Minderbetraege");
        auf(d, "Gewinnauswirkung");
        element(d, "E6600830", betrag(mehr - minder));
        d += "</Gewinnauswirkung><Stpfl_GuV>";
        element(d, "E6600889", betrag(mehr - minder));
        d += "</Stpfl_GuV>";
        zu(d, "ER");
    }
};

}  // namespace mirt_test::q35
