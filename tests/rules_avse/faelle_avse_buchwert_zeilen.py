"""Cases of the closing book values of the AVSE list rows: every row's
closing value against C = begin + additions - special depreciation - AfA -
disposals (as far as the group has them), and C below 0, for every row of
every participant. C is folded by the oracle with fractions.Fraction from
the case's row values; the closing values of the cases are C, C + 0,01,
C - 0,01 or the Part's fixed values. Rows are positional: the rows before a
case's row hold a designation only."""

from avse_buchwerte import BUCHWERT_ZEILEN, GRUPPEN_ZEILEN, ZEILEN, mit_abschluss, orakel_von, zeile_werte
from beteiligte import avse, befund, partner, se
from faelle import Fall

SUITE = [ZEILEN]
ORAKEL = orakel_von(BUCHWERT_ZEILEN)
LAND, GEBAEUDE, IMMATERIELL, KFZ = GRUPPEN_ZEILEN[0], GRUPPEN_ZEILEN[1], GRUPPEN_ZEILEN[5], GRUPPEN_ZEILEN[6]

ZWEI = partner(se(1, "7"), se(2, "3"), avse(1, "3"), avse(2, "7"))


def fall(name, *werte, erwartet=ORAKEL, geordnet=False):
    return Fall(name, partner(ZWEI, *werte), erwartet, geordnet=geordnet)


def jede_gruppe(position, reihe, werte, delta="0"):
    """Row `reihe` of every group's list of one participant: `werte` by
    column (role index, as far as the group has it), the closing value C + delta."""
    aus = {}
    for g in GRUPPEN_ZEILEN:
        aus.update(zeile_werte(position, g, reihe, mit_abschluss(g, {k: v for k, v in werte.items()
                                                                   if k < len(g.spalten)}, delta)))
    return aus


BEWEGUNG = {0: "100,00", 1: "20,00", 2: "10,00", 3: "10,00", 4: "10,00"}

FAELLE = [
    fall("every group, row 2 of participant 2: closing value 0,01 above C", jede_gruppe(2, 2, BEWEGUNG, "0.01")),
    fall("every group, row 2 of participant 2: closing value 0,01 below C", jede_gruppe(2, 2, BEWEGUNG, "-0.01")),
    fall("every group, row 2 of participant 2: closing value equal to C", jede_gruppe(2, 2, BEWEGUNG)),
    fall("every group, row 1: C = -0,01 from begin and disposals, closing value 0,00",
         *[zeile_werte(1, g, 1, {0: "10,00", 1: "10,00", len(g.spalten) - 1: "20,01", g.abschluss: "0,00"})
           for g in GRUPPEN_ZEILEN]),
    fall("every group, row 1: C = 0 from begin and disposals, closing value 0,00",
         *[zeile_werte(1, g, 1, {0: "10,00", 1: "10,00", len(g.spalten) - 1: "20,00", g.abschluss: "0,00"})
           for g in GRUPPEN_ZEILEN]),
    # The Part's edge cases, with the findings they must give.
    fall("closing value 100,00 with begin 100,00", zeile_werte(1, KFZ, 1, {0: "100,00", KFZ.abschluss: "100,00"}),
         erwartet=[]),
    fall("0,10 + 0,20 against a closing value of 0,30",
         zeile_werte(1, KFZ, 1, mit_abschluss(KFZ, {0: "0,10", 1: "0,20"})), erwartet=[]),
    fall("closing value 80,00, begin 100,00, AfA 30,00",
         zeile_werte(2, KFZ, 3, {0: "100,00", 3: "30,00", KFZ.abschluss: "80,00"}),
         erwartet=[befund("658155", KFZ.abschluss, 2, 3)]),
    fall("disposals 10,00 alone with a closing value",
         zeile_werte(1, GEBAEUDE, 1, {4: "10,00", GEBAEUDE.abschluss: "5,00"}),
         erwartet=[befund("658112", GEBAEUDE.abschluss, 1, 1)]),
    fall("disposals 0,00 alone with a closing value",
         zeile_werte(1, GEBAEUDE, 1, {4: "0,00", GEBAEUDE.abschluss: "5,00"}), erwartet=[]),
    fall("begin 100,00, additions -150,00 and a closing value",
         zeile_werte(2, IMMATERIELL, 2, {0: "100,00", 1: "-150,00", IMMATERIELL.abschluss: "7,00"}),
         erwartet=[befund("658148", IMMATERIELL.abschluss, 2, 2)]),
    fall("the same row without a closing value", zeile_werte(2, IMMATERIELL, 2, {0: "100,00", 1: "-150,00"}),
         erwartet=[]),
    fall("rows 1, 2 and 5 of a participant, rows 2 and 5 off: two findings in row order",
         zeile_werte(2, LAND, 1, mit_abschluss(LAND, {0: "50,00"})),
         zeile_werte(2, LAND, 2, mit_abschluss(LAND, {0: "50,00", 2: "10,00"}, "0.01")),
         zeile_werte(2, LAND, 5, mit_abschluss(LAND, {1: "50,00"}, "-0.01")),
         erwartet=[befund("658106", LAND.abschluss, 2, 2), befund("658106", LAND.abschluss, 2, 5)], geordnet=True),
    fall("rows of both participants off, the first one's row 3",
         zeile_werte(1, GEBAEUDE, 3, mit_abschluss(GEBAEUDE, BEWEGUNG, "0.01")),
         zeile_werte(2, GEBAEUDE, 1, mit_abschluss(GEBAEUDE, BEWEGUNG))),
]
