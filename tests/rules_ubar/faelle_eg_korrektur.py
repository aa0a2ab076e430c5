"""Cases of the partial-income and partial-exemption corrections (lines 106
and 105) and of the sign check of the line-106 totals."""

from ermittlung_gewinn import KORREKTUREN, SUITE, fall
from faelle import B

SUITE = SUITE
ALLE = [r for k in KORREKTUREN for r in k[5:]] + ["600658"]


def listenfaelle():
    aus = []
    for d, a, k, ta, tk, zeile, ohne_a, summe_a, ohne_k, summe_k, beide in KORREKTUREN:
        aus += [
            fall("%s: designation and correction without an amount" % d,
                 {d + "[1]": "Dividende", k + "[1]": "40,00", ta: "0,00", tk: "40,00"}, [B(zeile, d + "[1]")], ALLE),
            fall("%s: an amount of 0 without a designation" % d,
                 {a + "[1]": "0,00", k + "[1]": "0,00", ta: "0,00", tk: "0,00"}, [B(zeile, d + "[1]")], ALLE),
            fall("%s: all three in rows 1 and 2, row 2 alone faulty" % d,
                 {d + "[1]": "a", a + "[1]": "100,00", k + "[1]": "-40,00", a + "[2]": "10,00", k + "[2]": "-4,00",
                  ta: "110,00", tk: "-44,00"}, [B(zeile, d + "[2]")], ALLE),
            fall("%s: row corrections, total correction empty" % d,
                 {d + "[1]": "a", a + "[1]": "100,00", k + "[1]": "-40,00", ta: "100,00"},
                 [B(ohne_k, tk), B(beide, ta)], ALLE),
            fall("%s: row amounts, total amount empty" % d,
                 {d + "[1]": "a", a + "[1]": "100,00", k + "[1]": "-40,00", tk: "-40,00"},
                 [B(ohne_a, ta), B(beide, ta)], ALLE),
            fall("%s: 10 + 20 + 30 against 60" % d,
                 {d + "[1]": "a", a + "[1]": "10,00", k + "[1]": "-1,00", d + "[2]": "b", a + "[2]": "20,00",
                  k + "[2]": "-2,00", d + "[3]": "c", a + "[3]": "30,00", k + "[3]": "-3,00", ta: "60,00",
                  tk: "-6,00"}, [], ALLE),
            fall("%s: 10 + 20 + 30 against 50, corrections against -6,01" % d,
                 {d + "[1]": "a", a + "[1]": "10,00", k + "[1]": "-1,00", d + "[2]": "b", a + "[2]": "20,00",
                  k + "[2]": "-2,00", d + "[3]": "c", a + "[3]": "30,00", k + "[3]": "-3,00", ta: "50,00",
                  tk: "-6,01"}, [B(summe_a, ta), B(summe_k, tk)], ALLE),
            fall("%s: totals without rows" % d, {ta: "50,00", tk: "-20,00"}, [], ALLE),
            fall("%s: a lone total amount of 0" % d, {ta: "0,00"}, [B(beide, ta)], ALLE),
            fall("%s: a lone total correction of 5" % d, {tk: "5,00"}, [B(beide, ta)], ALLE),
        ]
    return aus


def vorzeichen(rechtsform, gesamt, korrektur, meldet):
    w = {"E6006902": gesamt, "E6006903": korrektur}
    if rechtsform is not None:
        w["E6000602"] = rechtsform
    else:
        w["E6000602"] = None
    befund = [B("600658", "E6006902")] if meldet else []
    if (gesamt is None) != (korrektur is None):
        befund.append(B("600646", "E6006902"))
    return fall("legal form %s, totals %s and %s" % (rechtsform, gesamt, korrektur), w, befund, ALLE)


FAELLE = listenfaelle() + [
    vorzeichen("140", "100,00", "40,00", True),
    vorzeichen("140", "100,00", "-40,00", False),
    vorzeichen("140", "-100,00", "-40,00", True),
    vorzeichen("140", "-100,00", "40,00", False),
    vorzeichen("140", "0,00", "40,00", False),
    vorzeichen("140", None, "40,00", False),
    vorzeichen("110", "0,01", "0,01", True),
    vorzeichen("350", "100,00", "40,00", False),
    vorzeichen("210", "-100,00", "-40,00", False),
    vorzeichen(None, "100,00", "40,00", False),
    # A code the enumeration does not list is a formal error: the field is not addressable.
    fall("an unlisted legal form, totals 100 and 40", {"E6000602": "999", "E6006902": "100,00", "E6006903": "40,00"},
         [], ALLE, formal=[("stringFalschesMuster", "E6000602")]),
]
