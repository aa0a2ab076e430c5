"""The generated cases of the ER decrease-amount columns: for every column of
a table a clean participant, one whose totals are missing and one whose
totals are 0,01 off, from the committed column list."""

from fractions import Fraction

from er_faelle import anzeige, beteiligte, summe, verbinde
from er_minder_faelle import genau, spalte, spalten_orakel
from faelle import Fall

REIHE = ["100,00", "200,50"]


def alle(p, spalten, gesamt):
    werte = {}
    for s in spalten:
        g = gesamt(summe(REIHE))
        werte.update(spalte(p, s, REIHE, None if g is None else anzeige(g)))
    return werte


def generiert(spalten):
    """Three participants over every column: clean, totals missing, totals 0,01 too high."""
    orakel = spalten_orakel(spalten)
    n = len(spalten)
    return [
        Fall("alle %d Spalten: stimmig, ohne Summe, um 0,01 zu hoch" % n,
             verbinde(beteiligte(1, 2, 3), alle(1, spalten, lambda s: s), alle(2, spalten, lambda s: None),
                      alle(3, spalten, lambda s: s + Fraction(1, 100))),
             genau([s[2] for s in spalten] + [s[3] for s in spalten], orakel)),
    ]
