"""Cases of the 24 itemised lists of the general business expenses: the
pair, missing-total and sum rules of every list, generated from the
committed rows with all lists in one declaration, then the edge cases.
Sums with fractions.Fraction."""

from fractions import Fraction

from baus_zeilen import LISTEN, listenbefunde
import listendreier
from faelle import B, Fall

REGELN = {i for l in LISTEN for i in (l.paar, l.ohne, l.summe)}

# Two amounts per list, different in every list (the format-A lists take no
# negative amount, so all are positive).
def _betraege(n):
    return Fraction(100 + 7 * n, 1) + Fraction(n, 100), Fraction(20 + n, 1) + Fraction(3, 4)


def alle(**wie):
    return listendreier.alle(LISTEN, _betraege, **wie)


def fall(name, werte, erwartet=listenbefunde):
    return Fall(name, werte, erwartet)


def liste(total):
    return listendreier.liste(LISTEN, total)


WARE, PERSONAL, KOMMUNIKATION, FORTBILDUNG = (liste(t) for t in ("E6001601", "E6001801", "E6003901", "E6004003"))
LEASING, WERBUNG, VORSTEUER, UST = (liste(t) for t in ("E6004304", "E6004501", "E6005001", "E6005101"))
EDV, ABFALL, NICHT_ABZIEHBAR, FREMD = (liste(t) for t in ("E6004405", "E6004411", "E6003601", "E6001701"))
SONST = liste("E6004901")


vollstaendig, zwei = listendreier.vollstaendig, listendreier.zwei


FAELLE = [
    fall("all 24 lists consistent", alle()),
    fall("all 24 lists: row 2 without designation", alle(zeile2_ohne_bezeichnung=True),
         lambda w, f: [B(l.paar, l.d + "[2]") for l in LISTEN]),
    fall("all 24 lists: amounts without totals", alle(ohne_summe=True),
         lambda w, f: [B(l.ohne, l.t) for l in LISTEN]),
    fall("all 24 lists: totals 0,01 above the sum", alle(plus=Fraction(1, 100)),
         lambda w, f: [B(l.summe, l.t) for l in LISTEN]),
    fall("all 24 lists: totals 0,01 below the sum", alle(plus=Fraction(-1, 100)),
         lambda w, f: [B(l.summe, l.t) for l in LISTEN]),

    fall("goods: 250 in row 2 without designation", {WARE.d + "[1]": "Holz", WARE.a + "[1]": "100,00",
                                                   WARE.a + "[2]": "250,00", WARE.t: "350,00"},
         [B("600336", "E6001602[2]")]),
    fall("telecommunication: 120 in row 2 without designation",
         {KOMMUNIKATION.d + "[1]": "Telefon", KOMMUNIKATION.a + "[1]": "30,00", KOMMUNIKATION.a + "[2]": "120,00",
          KOMMUNIKATION.t: "150,00"},
         [B("600360", "E6003902[2]")]),
    fall("input tax: 250 in row 3 without designation",
         dict(vollstaendig(VORSTEUER, 1, 2), **{VORSTEUER.a + "[3]": "250,00", VORSTEUER.t: "270,00"}),
         [B("600387", "E6005003[3]")]),
    fall("waste: 250 in row 3 without designation",
         dict(vollstaendig(ABFALL, 1, 2), **{ABFALL.a + "[3]": "250,00", ABFALL.t: "270,00"}),
         [B("600498", "E6004412[3]")]),
    fall("non-deductible: 250 in row 3 without designation",
         dict(vollstaendig(NICHT_ABZIEHBAR, 1, 2), **{NICHT_ABZIEHBAR.a + "[3]": "250,00",
                                                      NICHT_ABZIEHBAR.t: "270,00"}),
         [B("600441", "E6003602[3]")]),
    fall("advertising: rows 2 and 5 without designation",
         dict(vollstaendig(WERBUNG, 1, 3, 4), **{WERBUNG.a + "[2]": "20,00", WERBUNG.a + "[5]": "-5,00",
                                                 WERBUNG.t: "45,00"}),
         [B("600378", "E6004502[2]"), B("600378", "E6004502[5]")]),
    fall("training 100 + 50 against 150", zwei(FORTBILDUNG, "100,00", "50,00", "150,00"), []),
    fall("training 100 + 50 against 140", zwei(FORTBILDUNG, "100,00", "50,00", "140,00"),
         [B("600368", "E6004003")]),
    fall("training 100 + 50 against 151", zwei(FORTBILDUNG, "100,00", "50,00", "151,00"), [B("600368", "E6004003")]),
    fall("training 100 + 50 without total", zwei(FORTBILDUNG, "100,00", "50,00", None),
         [B("600367", "E6004003")]),
    fall("leasing 100 + 50 against 140", zwei(LEASING, "100,00", "50,00", "140,00"),
         [B("600374", "E6004304")]),
    fall("leasing 100 + 50 without total", zwei(LEASING, "100,00", "50,00", None),
         [B("600373", "E6004304")]),
    fall("personnel 1000 against 600 + 400", zwei(PERSONAL, "600,00", "400,00", "1000,00"), []),
    fall("personnel 1000 against 600 + 401", zwei(PERSONAL, "600,00", "401,00", "1000,00"),
         [B("600344", "E6001801")]),
    fall("VAT paid 60 + 40 against 100", zwei(UST, "60,00", "40,00", "100,00"), []),
    fall("VAT paid 60 + 40 against 101", zwei(UST, "60,00", "40,00", "101,00"), [B("600392", "E6005101")]),
    fall("VAT paid 60 + 40 without total", zwei(UST, "60,00", "40,00", None), [B("600391", "E6005101")]),
    fall("IT 100 against 60 + 41", zwei(EDV, "60,00", "41,00", "100,00"),
         [B("600494", "E6004405")]),
    fall("waste 100 with 60, 40 and a row of a designation only",
         dict(zwei(ABFALL, "60,00", "40,00", "100,00"), **{ABFALL.d + "[3]": "Container"}), []),
    fall("services: an amount without total", {FREMD.d + "[1]": "Montage", FREMD.a + "[1]": "80,00"},
         [B("600340", "E6001701")]),
    fall("a total without amounts, and one with designations only",
         {SONST.t: "75,00", WERBUNG.d + "[1]": "Plakat", WERBUNG.d + "[2]": "Anzeige", WERBUNG.t: "30,00"}, []),
    fall("a designation without amount, an amount 0 without designation",
         {SONST.d + "[1]": "Sonstiges", SONST.a + "[2]": "0,00", SONST.t: "0,00"}, []),
    fall("an amount 0 without designation and without total", {SONST.a + "[2]": "0,00"}, [B("600394", "E6004901")]),
    fall("a negative amount without designation", {PERSONAL.a + "[1]": "-10,00", PERSONAL.t: "-10,00"},
         [B("600342", "E6001802[1]")]),
    fall("10,25 + 0,25 against 10,50", zwei(FORTBILDUNG, "10,25", "0,25", "10,50"), []),
    # A row that only another list holds is visited and is empty in this one.
    fall("rows 3 and 4 of another list at the same depth",
         dict(zwei(EDV, "1,00", "2,00", "3,00"), **vollstaendig(WERBUNG, 1, 2, 3, 4), **{WERBUNG.t: "40,00"}), []),
]
