"""Cases of the closing book values of the AVSE group sums: the declared
closing sum against C = begin + additions - special depreciation - AfA -
disposals (as far as the group has them), and C below 0. C is folded by the
oracle with fractions.Fraction from the case's sums; the closing sums of the
cases are C, C + 0,01, C - 0,01 or the Part's fixed values."""

from avse_buchwerte import GRUPPEN_SUMMEN, SUMMEN, BUCHWERT_SUMMEN, mit_abschluss, orakel_von, summe_werte
from beteiligte import avse, befund, bei, partner, se
from faelle import Fall

SUITE = [SUMMEN]
ORAKEL = orakel_von(BUCHWERT_SUMMEN)
LAND, GEBAEUDE, ANDERE_BEWEGLICHE = GRUPPEN_SUMMEN[0], GRUPPEN_SUMMEN[1], GRUPPEN_SUMMEN[8]

# Two participants, keys differing from positions.
ZWEI = partner(se(1, "7"), se(2, "3"), avse(1, "3"), avse(2, "7"))


def fall(name, *werte, erwartet=ORAKEL):
    return Fall(name, partner(ZWEI, *werte), erwartet)


def jede_gruppe(position, werte, delta="0"):
    """Every group's sums of one participant: `werte` by column (a role index,
    the reducing ones from 2 on, as far as the group has them; -1 its last
    column, the disposals), the closing sum C + delta."""
    aus = {}
    for g in GRUPPEN_SUMMEN:
        eigene = {(len(g.spalten) - 1 if k == -1 else k): v for k, v in werte.items() if k < len(g.spalten)}
        aus.update(summe_werte(position, g, mit_abschluss(g, eigene, delta)))
    return aus


BEWEGUNG = {0: "100,00", 1: "20,00", 2: "10,00", 3: "10,00", 4: "10,00"}
NEGATIV = {0: "10,00", 1: "5,00", 2: "20,00", 3: "20,00", 4: "20,00"}

FAELLE = [
    # Every group, participant 2: the mismatch rules at C +/- 0,01, silent at C.
    fall("every group: closing sum 0,01 above C", jede_gruppe(2, BEWEGUNG, "0.01")),
    fall("every group: closing sum 0,01 below C", jede_gruppe(2, BEWEGUNG, "-0.01")),
    fall("every group: closing sum equal to C", jede_gruppe(2, BEWEGUNG)),
    # C below 0: the negative rules; a closing sum 0,00 also differs from C.
    fall("every group: C below 0, closing sum 0,00",
         *[summe_werte(2, g, dict({g.spalten[k]: v for k, v in NEGATIV.items() if k < len(g.spalten)},
                                  **{g.abschluss: "0,00"})) for g in GRUPPEN_SUMMEN]),
    fall("every group: C = 0 from begin and disposals, closing sum 0,00",
         *[summe_werte(2, g, {0: "10,00", 1: "10,00", len(g.spalten) - 1: "20,00", g.abschluss: "0,00"})
           for g in GRUPPEN_SUMMEN]),
    fall("every group: C = -0,01 from begin and disposals, closing sum 0,00",
         *[summe_werte(2, g, {0: "10,00", 1: "10,00", len(g.spalten) - 1: "20,01", g.abschluss: "0,00"})
           for g in GRUPPEN_SUMMEN]),
    fall("every field of every group 0,00",
         *[summe_werte(1, g, dict({k: "0,00" for k in range(len(g.spalten))}, **{g.abschluss: "0,00"}))
           for g in GRUPPEN_SUMMEN]),
    # The Part's edge cases, with the findings they must give.
    fall("buildings 1000 + 200 - 100 - 50 - 150, closing sum 900,00",
         summe_werte(1, GEBAEUDE, {0: "1000,00", 1: "200,00", 2: "100,00", 3: "50,00", 4: "150,00",
                                   GEBAEUDE.abschluss: "900,00"}), erwartet=[]),
    fall("buildings 1000 + 200 - 100 - 50 - 150, closing sum 905,00",
         summe_werte(1, GEBAEUDE, {0: "1000,00", 1: "200,00", 2: "100,00", 3: "50,00", 4: "150,00",
                                   GEBAEUDE.abschluss: "905,00"}),
         erwartet=[befund("658010", GEBAEUDE.abschluss, 1)]),
    fall("land: closing sum 0,00 and disposals 50,00 only",
         summe_werte(2, LAND, {2: "50,00", LAND.abschluss: "0,00"}), erwartet=[befund("658008", LAND.abschluss, 2)]),
    fall("land: closing sum 0,00, begin 100,00, disposals 150,00",
         summe_werte(2, LAND, {0: "100,00", 2: "150,00", LAND.abschluss: "0,00"}),
         erwartet=[befund("658008", LAND.abschluss, 2)]),
    fall("land: begin 100,00, additions -130,00, closing sum 0,00",
         summe_werte(1, LAND, {0: "100,00", 1: "-130,00", LAND.abschluss: "0,00"}),
         erwartet=[befund("658008", LAND.abschluss, 1)]),
    fall("buildings: begin 100,00, special depreciation -20,00, closing sum 120,00",
         summe_werte(1, GEBAEUDE, {0: "100,00", 2: "-20,00", GEBAEUDE.abschluss: "120,00"}), erwartet=[]),
    fall("buildings: the cost total and the closing sum only",
         bei(1, {"E6507033": "500,00", GEBAEUDE.abschluss: "500,00"}), erwartet=[]),
    fall("buildings: movements without a closing sum", summe_werte(1, GEBAEUDE, {0: "100,00", 4: "150,00"}),
         erwartet=[]),
    fall("other movable assets: C below 0 and a closing sum that differs from it",
         summe_werte(2, ANDERE_BEWEGLICHE, {0: "10,00", 3: "15,00", ANDERE_BEWEGLICHE.abschluss: "5,00"}),
         erwartet=[befund("658063", ANDERE_BEWEGLICHE.abschluss, 2)]),
    fall("other movable assets: C at least 0 and a closing sum that differs from it",
         summe_werte(2, ANDERE_BEWEGLICHE, {0: "20,00", 3: "-5,00", ANDERE_BEWEGLICHE.abschluss: "5,00"}),
         erwartet=[befund("658065", ANDERE_BEWEGLICHE.abschluss, 2)]),
    # A value the formal check refuses never reaches a rule: a negative
    # closing sum is not addressable, a negative disposal makes C undefined.
    Fall("land: a negative closing sum is refused, no rule reports",
         partner(ZWEI, summe_werte(2, LAND, {0: "0,00", 2: "50,00", LAND.abschluss: "-50,00"})), [],
         formal=[("zahlMitVorzeichen", LAND.abschluss + "[2]")]),
    Fall("buildings: a negative disposal is refused, the closing sum is not compared",
         partner(ZWEI, summe_werte(1, GEBAEUDE, {0: "100,00", 4: "-10,00", GEBAEUDE.abschluss: "90,00"})), [],
         formal=[("zahlMitVorzeichen", GEBAEUDE.spalten[4] + "[1]")]),
    fall("two participants, only the second one off",
         summe_werte(1, GEBAEUDE, mit_abschluss(GEBAEUDE, BEWEGUNG)),
         summe_werte(2, GEBAEUDE, mit_abschluss(GEBAEUDE, BEWEGUNG, "0.01")),
         erwartet=[befund("658010", GEBAEUDE.abschluss, 2)]),
]
