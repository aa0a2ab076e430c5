"""Cases of the completeness of the AVSE group sums: a movement sum without
the closing sum (kind A, odd ids), and a closing sum without begin value
and additions (kind B, even ids). Presence only: a declared 0,00 counts."""

from avse_buchwerte import GRUPPEN_SUMMEN, VOLL_SUMMEN, VOLL_SUMMEN_REGELN, orakel_von, summe_werte
from beteiligte import avse, befund, bei, partner, se
from faelle import Fall

SUITE = [VOLL_SUMMEN]
ORAKEL = orakel_von(VOLL_SUMMEN_REGELN)
LAND, GEBAEUDE, KFZ = GRUPPEN_SUMMEN[0], GRUPPEN_SUMMEN[1], GRUPPEN_SUMMEN[6]

ZWEI = partner(se(1, "7"), se(2, "3"), avse(1, "3"), avse(2, "7"))


def fall(name, *werte, erwartet=ORAKEL):
    return Fall(name, partner(ZWEI, *werte), erwartet)


def jede_gruppe(position, spalte, mit_abschluss):
    """One column of every group's sums (a role index, -1 the last), with or
    without the closing sum."""
    aus = {}
    for g in GRUPPEN_SUMMEN:
        werte = {g.spalten[spalte]: "0,00"}
        if mit_abschluss:
            werte[g.abschluss] = "1,00"
        aus.update(bei(position, werte))
    return aus


FAELLE = [
    fall("every group: begin value 0,00 alone", jede_gruppe(2, 0, False)),
    fall("every group: the disposals alone", jede_gruppe(2, -1, False)),
    fall("every group: the disposals and the closing sum", jede_gruppe(2, -1, True)),
    fall("every group: the closing sum alone", bei(1, {g.abschluss: "1,00" for g in GRUPPEN_SUMMEN})),
    fall("every group: begin value and closing sum", jede_gruppe(1, 0, True)),
    fall("every group: additions and closing sum", jede_gruppe(1, 1, True)),
    # The Part's edge cases, with the findings they must give.
    fall("land: begin 0,00 without a closing sum", summe_werte(1, LAND, {0: "0,00"}),
         erwartet=[befund("659501", LAND.abschluss, 1)]),
    fall("land: disposals only", summe_werte(1, LAND, {2: "3,00"}), erwartet=[befund("659501", LAND.abschluss, 1)]),
    fall("buildings: closing sum with additions, begin empty", summe_werte(2, GEBAEUDE, {1: "5,00", GEBAEUDE.abschluss:
                                                                                        "5,00"}), erwartet=[]),
    fall("buildings: closing sum with AfA only", summe_werte(2, GEBAEUDE, {3: "5,00", GEBAEUDE.abschluss: "5,00"}),
         erwartet=[befund("659504", GEBAEUDE.abschluss, 2)]),
    fall("buildings: E6507045 alone", bei(2, {"E6507045": "5,00"}), erwartet=[befund("659503", "E6507043", 2)]),
    fall("vehicles: E6507319 alone", bei(1, {"E6507319": "5,00"}), erwartet=[befund("659513", "E6507325", 1)]),
    fall("buildings: the cost total only", bei(1, {"E6507033": "5,00"}), erwartet=[]),
    fall("vehicles: rows without sums", bei(1, {"E6507314[1]": "5,00"}), erwartet=[]),
    fall("two participants, the second one incomplete",
         summe_werte(1, KFZ, {0: "5,00", KFZ.abschluss: "5,00"}), summe_werte(2, KFZ, {0: "5,00"}),
         erwartet=[befund("659513", KFZ.abschluss, 2)]),
]
