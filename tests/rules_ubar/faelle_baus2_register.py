"""Cases of the six amounts carried over from the asset register: the truth
table of each amount (both empty, register only, main form only, equal, a
cent apart), the signed movable assets, the two summing amounts, and a
declaration without the register. The oracle is the amounts' table as the
rules' description gives it; sums with fractions.Fraction."""

from baus2_tabellen import ABGAENGE, BETRAEGE, REGISTERREGELN, registerbefunde
from faelle import B, Fall

REGELN = REGISTERREGELN


def fall(name, werte, erwartet=registerbefunde):
    return Fall(name, werte, erwartet)


def je_betrag(name, m, register):
    """One case giving every amount the same main-form and register values
    (the register value in the first field of its side)."""
    w = {}
    for b in BETRAEGE:
        if m is not None:
            w[b.m] = m
        if register is not None:
            w[b.seite[0]] = register
    return fall(name, w)


FAELLE = [
    Fall("the base declaration", {}, []),
    je_betrag("all six amounts empty on both sides", None, None),
    je_betrag("register only", None, "1000,00"),
    je_betrag("main form only", "1000,00", None),
    je_betrag("1000 against 1000,00", "1000", "1000,00"),
    je_betrag("1000,00 against 1000,01", "1000,00", "1000,01"),
    je_betrag("0 against 0", "0,00", "0,00"),
    fall("movable assets -500 against -500", {"E6002101": "-500,00", "E6007372": "-500,00"}, []),
    fall("movable assets -500 against 500", {"E6002101": "-500,00", "E6007372": "500,00"}, [B("607850", "E6002101")]),
    fall("special depreciation 300 against 100 and an empty line 13", {"E6002201": "300,00", "E6007045": "100,00"},
         [B("607848", "E6002201")]),
    fall("special depreciation 300 against 100 + 200",
         {"E6002201": "300,00", "E6007045": "100,00", "E6007371": "200,00"}, []),
    fall("special depreciation: line 41 alone", {"E6002201": "300,00"}, [B("607904", "E6002201")]),
    fall("special depreciation: register line 13 alone", {"E6007371": "200,00"}, [B("607847", "E6002201")]),
    fall("residual book value 5000 against 2000 + 3000 (lines 3 and 10)",
         {"E6002401": "5000,00", "E6007021": "2000,00", "E6007323": "3000,00"}, []),
    fall("residual book value 5000 against 2000 + 3000,01",
         {"E6002401": "5000,00", "E6007021": "2000,00", "E6007323": "3000,01"}, [B("600657", "E6002401")]),
    fall("residual book value against all eleven disposal totals",
         dict({"E6002401": "66,00"}, **{f: "%d,00" % (i + 1) for i, f in enumerate(ABGAENGE)})),
    fall("only the current assets' disposals, line 45 empty", {"E6007517": "700,00"}, []),
    fall("line 45 = 5000 with only the current assets' disposals", {"E6002401": "5000,00", "E6007517": "700,00"},
         [B("607905", "E6002401")]),
    fall("a disposal total alone", {"E6007441": "10,00"}, [B("607900", "E6002401")]),
    fall("pooled items: register 400, line 44 empty", {"E6017399": "400,00"}, [B("607851", "E6003302")]),
    fall("line 29 = 1000 without the register group", {"E6001901": "1000,00"}, [B("607901", "E6001901")]),
]
