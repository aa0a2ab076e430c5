"""Cases of the completeness of the AVSE list rows: a row's movements without
its closing value (kind A, odd ids), and a row's closing value or reducing
columns without begin value and additions (kind B, even ids), row by row.
Presence only: a declared 0,00 counts. Rows are positional: the rows before
a case's row hold a designation only."""

from avse_buchwerte import GRUPPEN_ZEILEN, VOLL_ZEILEN, VOLL_ZEILEN_REGELN, orakel_von, zeile_werte
from beteiligte import avse, befund, partner, se
from faelle import Fall

SUITE = [VOLL_ZEILEN]
ORAKEL = orakel_von(VOLL_ZEILEN_REGELN)
LAND, GEBAEUDE, KFZ = GRUPPEN_ZEILEN[0], GRUPPEN_ZEILEN[1], GRUPPEN_ZEILEN[6]

ZWEI = partner(se(1, "7"), se(2, "3"), avse(1, "3"), avse(2, "7"))


def fall(name, *werte, erwartet=ORAKEL, geordnet=False):
    return Fall(name, partner(ZWEI, *werte), erwartet, geordnet=geordnet)


def jede_gruppe(position, reihe, werte):
    """Row `reihe` of every group's list: `werte` by role index (-1 the last
    column, "A" the closing value)."""
    aus = {}
    for g in GRUPPEN_ZEILEN:
        aus.update(zeile_werte(position, g, reihe, {g.abschluss if k == "A" else (len(g.spalten) - 1 if k == -1
                                                                                 else k): v
                                                    for k, v in werte.items()}))
    return aus


def designation_only(position, reihe):
    return zeile_werte(position, LAND, reihe, {})


FAELLE = [
    fall("every group, row 2: begin value 0,00 alone", jede_gruppe(2, 2, {0: "0,00"})),
    fall("every group, row 2: the closing value alone", jede_gruppe(2, 2, {"A": "1,00"})),
    fall("every group, row 1: the disposals alone", jede_gruppe(1, 1, {-1: "1,00"})),
    fall("every group, row 3: the disposals and the closing value", jede_gruppe(1, 3, {-1: "1,00", "A": "1,00"})),
    fall("every group, row 1: begin value and closing value", jede_gruppe(2, 1, {0: "1,00", "A": "1,00"})),
    fall("every group, row 1: additions and closing value", jede_gruppe(2, 1, {1: "1,00", "A": "1,00"})),
    # The Part's edge cases, with the findings they must give.
    fall("land: begin 0,00 without a closing value", zeile_werte(1, LAND, 1, {0: "0,00"}),
         erwartet=[befund("659529", LAND.abschluss, 1, 1)]),
    fall("land: the closing value only", zeile_werte(1, LAND, 1, {LAND.abschluss: "3,00"}),
         erwartet=[befund("659530", LAND.abschluss, 1, 1)]),
    fall("land: a disposal only", zeile_werte(2, LAND, 2, {2: "3,00"}),
         erwartet=[befund("659529", LAND.abschluss, 2, 2), befund("659530", LAND.abschluss, 2, 2)]),
    fall("buildings: E6507044 only", zeile_werte(1, GEBAEUDE, 1, {"E6507044": "-3,00"}),
         erwartet=[befund("659531", GEBAEUDE.abschluss, 1, 1), befund("659532", GEBAEUDE.abschluss, 1, 1)]),
    fall("vehicles: E6507320 only", zeile_werte(1, KFZ, 1, {"E6507320": "3,00"}),
         erwartet=[befund("659541", KFZ.abschluss, 1, 1), befund("659542", KFZ.abschluss, 1, 1)]),
    fall("vehicles: closing value with AfA, no basis", zeile_werte(1, KFZ, 1, {3: "3,00", KFZ.abschluss: "3,00"}),
         erwartet=[befund("659542", KFZ.abschluss, 1, 1)]),
    fall("vehicles: a designation, the cost and the date only",
         zeile_werte(1, KFZ, 1, {"E6507312": "3,00", "E6507326": "01.02.2022"}), erwartet=[]),
    fall("rows 1 and 3 complete, row 2 with a begin value only",
         zeile_werte(2, LAND, 1, {0: "1,00", LAND.abschluss: "1,00"}), zeile_werte(2, LAND, 2, {0: "1,00"}),
         zeile_werte(2, LAND, 3, {1: "1,00", LAND.abschluss: "1,00"}),
         erwartet=[befund("659529", LAND.abschluss, 2, 2)]),
    fall("two offending rows of one participant, in row order",
         zeile_werte(2, KFZ, 2, {0: "1,00"}), zeile_werte(2, KFZ, 4, {1: "1,00"}),
         erwartet=[befund("659541", KFZ.abschluss, 2, 2), befund("659541", KFZ.abschluss, 2, 4)], geordnet=True),
]
