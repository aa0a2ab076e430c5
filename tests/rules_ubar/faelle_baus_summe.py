"""Cases of the total of business expenses (line 88, E6005301) against its
47 expense lines, read from the committed rows; the computed total with
fractions.Fraction."""

from fractions import Fraction

from baus_zeilen import AUSGABENZEILEN, SUMME, berechnet, summenbefunde, text
from faelle import B, Fall

REGELN = {"600597", "600604", "600614"}


def fall(name, werte, erwartet=summenbefunde):
    return Fall(name, werte, erwartet)


def alle_zeilen(abweichung):
    """Every expense line given, each its own amount; the total off by `abweichung`."""
    w = {f: text(Fraction(1000 + 37 * i) + Fraction(i, 100)) for i, (f, _) in enumerate(AUSGABENZEILEN)}
    w[SUMME] = text(berechnet(w) + abweichung)
    return w


FAELLE = [
    fall("no total, no expense lines", {SUMME: None}, [B("600597", SUMME)]),
    fall("no total, an expense line", {SUMME: None, "E6004901": "10,00"}, [B("600597", SUMME)]),
    fall("total 0, no expense lines", {SUMME: "0,00"}, []),
    fall("total 500, no expense lines", {SUMME: "500,00"}, [B("600604", SUMME)]),
    fall("total 500, only a non-deductible part of a gift line", {SUMME: "500,00", "E6004001": "40,00"},
         [B("600604", SUMME)]),
    fall("total 500 = goods 300 + services 200", {SUMME: "500,00", "E6001601": "300,00", "E6001701": "200,00"}, []),
    fall("total 500, goods 300, non-deductible 100", {SUMME: "500,00", "E6001601": "300,00",
                                                       "E6003601": "100,00"}, [B("600614", SUMME)]),
    fall("total 200 = leasing 220 + line 86 30 - line 85 50",
         {SUMME: "200,00", "E6005801": "220,00", "E6002701": "50,00", "E6003702": "30,00"}, []),
    fall("total 100, only line 85 with 50", {SUMME: "100,00", "E6002701": "50,00"}, [B("600614", SUMME)]),
    fall("total 0, line 66 with 0", {SUMME: "0,00", "E6004901": "0,00"}, []),
    fall("total -10, line 66 with -10", {SUMME: "-10,00", "E6004901": "-10,00"}, []),
    fall("all 47 lines, the total as computed", alle_zeilen(Fraction(0))),
    fall("all 47 lines, the total 0,01 above", alle_zeilen(Fraction(1, 100))),
    fall("all 47 lines, the total 0,01 below", alle_zeilen(Fraction(-1, 100))),
    fall("line 23 alone against its value", {SUMME: "12,34", "E6002304": "12,34"}),
    fall("line 87 alone, the total its negative", {SUMME: "-12,34", "E6003601": "12,34"}),
    fall("line 86 alone, the total its negative", {SUMME: "-12,34", "E6003702": "12,34"}),
]
