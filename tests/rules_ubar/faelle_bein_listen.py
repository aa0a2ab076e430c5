"""Cases of the ten itemised lists of the business income (lines 11 to 20):
the pair, missing-total and sum rules of every list, generated from the
committed rows with all lists in one declaration, then the edge cases.
Sums with fractions.Fraction."""

from fractions import Fraction

from bein_zeilen import LISTEN, listenbefunde, liste
import listendreier
from faelle import B, Fall

REGELN = {i for l in LISTEN for i in (l.paar, l.ohne, l.summe)}


def _betraege(n):
    """Two amounts per list, different in every list (positive: three lists take no negative amount)."""
    return Fraction(200 + 11 * n) + Fraction(n, 100), Fraction(30 + n) + Fraction(1, 4)


def alle(**wie):
    return listendreier.alle(LISTEN, _betraege, **wie)


def fall(name, werte, erwartet=listenbefunde, **kw):
    return Fall(name, werte, erwartet, **kw)


vollstaendig, zwei = listendreier.vollstaendig, listendreier.zwei


KLEIN, NICHT_STEUERBAR, STPFLICHT = liste("E6000101"), liste("E6000201"), liste("E6000401")
ERSTATTET, KFZ, ENTNAHME = liste("E6000701"), liste("E6000901"), liste("E6001001")

FAELLE = [
    fall("all ten lists consistent", alle(), []),
    fall("all ten lists: row 2 without designation", alle(zeile2_ohne_bezeichnung=True),
         lambda w, f: [B(l.paar, l.d + "[2]") for l in LISTEN]),
    fall("all ten lists: amounts without totals", alle(ohne_summe=True),
         lambda w, f: [B(l.ohne, l.t) for l in LISTEN]),
    fall("all ten lists: totals 0,01 above the sum", alle(plus=Fraction(1, 100)),
         lambda w, f: [B(l.summe, l.t) for l in LISTEN]),

    fall("a negative amount without designation in a signed list",
         {STPFLICHT.d + "[1]": "Verkauf", STPFLICHT.a + "[1]": "100,00", STPFLICHT.a + "[2]": "-50,00",
          STPFLICHT.t: "50,00"},
         [B("600309", "E6000402[2]")]),
    fall("a designation without amount, an amount 0 without designation",
         {NICHT_STEUERBAR.d + "[1]": "Leistung", NICHT_STEUERBAR.a + "[2]": "0,00", NICHT_STEUERBAR.t: "0,00"}, []),
    fall("rows 2 and 5 without designation",
         dict(vollstaendig(KLEIN, 1, 3, 4), **{KLEIN.a + "[2]": "20,00", KLEIN.a + "[5]": "-5,00",
                                               KLEIN.t: "45,00"}),
         [B("600300", "E6000102[2]"), B("600300", "E6000102[5]")]),
    fall("150 against 100 + 50 with a row without amount between",
         {KLEIN.d + "[1]": "a", KLEIN.a + "[1]": "100,00", KLEIN.d + "[2]": "leer", KLEIN.d + "[3]": "c",
          KLEIN.a + "[3]": "50,00", KLEIN.t: "150,00"}, []),
    fall("151 against 100 + 50 with a row without amount between",
         {KLEIN.d + "[1]": "a", KLEIN.a + "[1]": "100,00", KLEIN.d + "[2]": "leer", KLEIN.d + "[3]": "c",
          KLEIN.a + "[3]": "50,00", KLEIN.t: "151,00"}, [B("600302", "E6000101")]),
    fall("10,25 + 0,25 against 10,50", zwei(STPFLICHT, "10,25", "0,25", "10,50"), []),
    fall("a total without amounts", {ENTNAHME.t: "75,00", KFZ.d + "[1]": "Fahrzeug", KFZ.t: "30,00"}, []),
    fall("private car use: 250 in row 3 without designation",
         dict(vollstaendig(KFZ, 1, 2), **{KFZ.a + "[3]": "250,00", KFZ.t: "270,00"}),
         [B("600324", "E6000902[3]")]),
    fall("private car use: an amount without total", {KFZ.d + "[1]": "Pkw", KFZ.a + "[1]": "80,00"},
         [B("600325", "E6000901")]),
    fall("an amount 0 without designation and without total", {ENTNAHME.a + "[1]": "0,00"},
         [B("600328", "E6001001")]),
    fall("VAT refunded 100 against 60 + 40,00", zwei(ERSTATTET, "60,00", "40,00", "100,00"), []),
    fall("VAT refunded 100 against 60 + 40,01", zwei(ERSTATTET, "60,00", "40,01", "100,00"),
         [B("600320", "E6000701")]),
    fall("VAT refunded 100 against 60 + 39,99", zwei(ERSTATTET, "60,00", "39,99", "100,00"),
         [B("600320", "E6000701")]),
    # The host reports in the dispatch order: the sum rule, then the pair rule by row.
    fall("a wrong total and rows 2 and 5 without designation, in order",
         dict(vollstaendig(KLEIN, 1, 3, 4), **{KLEIN.a + "[2]": "20,00", KLEIN.a + "[5]": "5,00",
                                               KLEIN.t: "99,00"}),
         [B("600302", "E6000101"), B("600300", "E6000102[2]"), B("600300", "E6000102[5]")], geordnet=True),
    # A row that only another list holds is visited and is empty in this one.
    fall("rows 3 and 4 of another list at the same depth",
         dict(zwei(ENTNAHME, "1,00", "2,00", "3,00"), **vollstaendig(STPFLICHT, 1, 2, 3, 4),
              **{STPFLICHT.t: "40,00"}), []),
]
