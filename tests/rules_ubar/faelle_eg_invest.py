"""Cases of the add-backs of the investment deductions of 2019 to 2021
(lines 97 to 99) and of the legal-form check of every investment total.
The limits are computed by the oracle with fractions.Fraction, rounded up to
the cent."""

import math
from fractions import Fraction

from ermittlung_gewinn import INVEST, SUITE, fall, text
from faelle import B

SUITE = SUITE
ALLE = [r for j in INVEST for r in j[5:10]] + ["600688", "600085"]
(J19, J20, J21) = INVEST


def grenze(kosten, anteil):
    """The limit of a row: the share of the costs, rounded up to the cent."""
    return Fraction(math.ceil(Fraction(anteil) * kosten), 100)


def zeilen(jahr, *zeilen_, summe=True):
    """Rows of (costs, add-back) with an asset each; the total of the add-backs."""
    s, k, h, _, t = jahr[:5]
    w = {}
    for r, (kosten, hinzu) in enumerate(zeilen_, 1):
        w.update({"%s[%d]" % (s, r): "WG %d" % r, "%s[%d]" % (k, r): text(kosten), "%s[%d]" % (h, r): text(hinzu)})
    if summe:
        w[t] = text(sum(hinzu for _, hinzu in zeilen_))
    return w


def am(jahr, regel_index, *rows):
    feld = {1: jahr[1], 3: jahr[3], 0: jahr[0]}[regel_index]
    return ["%s[%d]" % (feld, r) for r in rows]


TAUSEND = Fraction(1000)
G40, G50 = grenze(TAUSEND, 40), grenze(TAUSEND, 50)
G40_KRUMM = grenze(Fraction("1000.01"), 40)
ZEITRAUM = {"E6000302": "01.07.", "E6000303": "30.06.2022"}
CENT = Fraction(1, 100)


def grenzfaelle():
    aus = [
        fall("2019, kind 2: 1000 / 400", zeilen(J19, (TAUSEND, G40)), [], ALLE),
        fall("2019, kind 2: 1000 / 400,01", zeilen(J19, (TAUSEND, G40 + CENT)), [B("600664", "E6007306[1]")], ALLE),
        fall("2019, kind 2: 1000,01 / 400,01 (rounded up)", zeilen(J19, (Fraction("1000.01"), G40_KRUMM)), [], ALLE),
        fall("2019, kind 2: 1000,01 / 400,02", zeilen(J19, (Fraction("1000.01"), G40_KRUMM + CENT)),
             [B("600664", "E6007306[1]")], ALLE),
        fall("2019, kind 2: rows 1 and 3 over the limit", zeilen(J19, (TAUSEND, G40 + CENT), (TAUSEND, G40),
                                                                 (Fraction(10), Fraction(5))),
             [B("600664", "E6007306[1]"), B("600664", "E6007306[3]")], ALLE),
        fall("2019, kind 1: no limit", dict(zeilen(J19, (TAUSEND, Fraction(900))), E6000603="1"), [], ALLE),
        fall("2019, kind empty: no limit", dict(zeilen(J19, (TAUSEND, Fraction(900))), E6000603=None), [], ALLE),
        fall("2019, both period fields: 1000 / 500", dict(zeilen(J19, (TAUSEND, G50)), **ZEITRAUM), [], ALLE),
        fall("2019, both period fields: 1000 / 500,01", dict(zeilen(J19, (TAUSEND, G50 + CENT)), **ZEITRAUM),
             [B("600688", "E6007306[1]")], ALLE),
        fall("2019, the begin of the period alone", dict(zeilen(J19, (TAUSEND, Fraction(900))),
                                                         E6000302="01.07."), [], ALLE),
        fall("2019, the end of the period alone", dict(zeilen(J19, (TAUSEND, Fraction(900))),
                                                       E6000303="30.06.2022"), [], ALLE),
        fall("2019, kind 1 with both period fields", dict(zeilen(J19, (TAUSEND, Fraction(900))), E6000603="1",
                                                          **ZEITRAUM), [], ALLE),
    ]
    for jahr in (J20, J21):
        for mit_zeitraum in (False, True):
            z = ZEITRAUM if mit_zeitraum else {}
            aus += [
                fall("%s: 1000 / 500 %s" % (jahr[6], z), dict(zeilen(jahr, (TAUSEND, G50)), **z), [], ALLE),
                fall("%s: 1000 / 500,01 %s" % (jahr[6], z), dict(zeilen(jahr, (TAUSEND, G50 + CENT)), **z),
                     [B(jahr[6], "%s[1]" % jahr[1])], ALLE),
            ]
    return aus


def jahresfaelle():
    aus = []
    for jahr in INVEST:
        s, k, h, rd, t, paar, _, summe, herab, ohne = jahr[:10]
        aus += [
            fall("%s: asset and costs without an add-back" % s, {s + "[1]": "WG", k + "[1]": "100,00"},
                 [B(paar, s + "[1]"), B(ohne, t)], ALLE),
            fall("%s: costs and add-back 0 without an asset in row 2" % s,
                 {s + "[1]": "WG", k + "[1]": "10,00", h + "[1]": "4,00", k + "[2]": "0,00", h + "[2]": "0,00",
                  t: "4,00"},
                 [B(paar, s + "[2]")], ALLE),
            fall("%s: a reduction alone" % s, {rd + "[1]": "10,00"}, [B(ohne, t)], ALLE),
            fall("%s: reduction 300 against 300" % s,
                 dict(zeilen(jahr, (TAUSEND, Fraction(300))), **{rd + "[1]": "300,00"}), [], ALLE),
            fall("%s: reduction 300,01 against 300" % s,
                 dict(zeilen(jahr, (TAUSEND, Fraction(300))), **{rd + "[1]": "300,01"}), [B(herab, rd + "[1]")], ALLE),
            fall("%s: a reduction without an add-back" % s,
                 {s + "[1]": "WG", k + "[1]": "100,00", rd + "[1]": "300,00", t: "0,00"}, [B(paar, s + "[1]")], ALLE),
            fall("%s: 300 + 200 against 500" % s, zeilen(jahr, (TAUSEND, Fraction(300)), (TAUSEND, Fraction(200))),
                 [], ALLE),
            fall("%s: 300 + 200 against 500,01" % s,
                 dict(zeilen(jahr, (TAUSEND, Fraction(300)), (TAUSEND, Fraction(200))), **{t: "500,01"}),
                 [B(summe, t)], ALLE),
            fall("%s: two rows without a total" % s,
                 zeilen(jahr, (TAUSEND, Fraction(300)), (TAUSEND, Fraction(200)), summe=False), [B(ohne, t)], ALLE),
            fall("%s: a total without rows" % s, {t: "500,00"}, [], ALLE),
        ]
    return aus


FAELLE = grenzfaelle() + jahresfaelle() + [
    fall("KOE with only line 101", {"E6000602": "350", "E6004804": "100,00"}, [B("600085", "E6009606")], ALLE),
    fall("KOE with only line 96a", {"E6000602": "310", "E6009612": "0,00"}, [B("600085", "E6009606")], ALLE),
    fall("KOE with only line 99", {"E6000602": "350", "E6007502": "1,00"}, [B("600085", "E6009606")], ALLE),
    fall("PG with line 101", {"E6000602": "210", "E6004804": "100,00"}, [], ALLE),
    fall("no legal form, line 101", {"E6000602": None, "E6004804": "100,00"}, [], ALLE),
    fall("an unlisted legal form, line 101", {"E6000602": "999", "E6004804": "100,00"}, [], ALLE,
         formal=[("stringFalschesMuster", "E6000602")]),
    fall("KOE with rows but no total", {"E6000602": "350", "E6007305[1]": "WG", "E6007306[1]": "10,00",
                                        "E6007307[1]": "4,00"}, [B("600667", "E6007302")], ALLE),
]
