"""Cases of the ER increase amounts: every column total against the sum of
its rows, per participant. The 41 columns come from the committed list of
the transcription script; the oracle computes the sums with
fractions.Fraction."""

from fractions import Fraction

import er_faelle
from er_faelle import BEZEICHNUNGEN, anzeige, beteiligte, bezeichnung_von, spalten_orakel, summe, verbinde
from er_mehrbetrag_spalten import SPALTEN
from faelle import B, Fall

SUITE = ["er/mehrbetrag_summen.def"]

# The designation field of every amount column's list (keeps the rows named).
BEZEICHNUNG = bezeichnung_von(BEZEICHNUNGEN)


# Per participant and column: rows without total, and total != sum of the rows.
orakel = spalten_orakel(SPALTEN)


def genau(n, erwartet):
    """The oracle, which must expect n findings (the case is built for them)."""
    def f(w, fall):
        aus = erwartet(w, fall)
        if len(aus) != n:
            raise AssertionError("%s: the oracle expects %d findings, the case is built for %d" % (fall.name, len(aus), n))
        return aus
    return f


def spalte(p, a, t, zeilenwerte, gesamt=None, bezeichnet=True):
    """Rows 1.. of column a of participant p (None: the row holds only its
    designation), and its total t."""
    return er_faelle.spalte(BEZEICHNUNG, p, a, t, zeilenwerte, gesamt, bezeichnet)


def alle_spalten(p, gesamt):
    """Every column of participant p with rows 100,00 and 200,50 and the total gesamt(sum) (None: none)."""
    werte = {}
    for a, t, *_ in SPALTEN:
        reihe = ["100,00", "200,50"]
        g = gesamt(summe(reihe))
        werte.update(spalte(p, a, t, reihe, None if g is None else anzeige(g)))
    return werte


SP = {(s[4], s[5]): s for s in SPALTEN}
GB_BEGINN = SP[("Grund_u_Boden", "begin")]
GB_NEUTRAL = SP[("Grund_u_Boden", "neutral")]
GEB_BEGINN = SP[("Gebaeude", "begin")]
IMMAT_BEGINN = SP[("Immaterielle_WG", "begin")]
if not GB_NEUTRAL[6]:
    raise SystemExit("the neutral column of Grund_u_Boden admits negatives")
if len(SPALTEN) != 41:
    raise SystemExit("%d columns, expected 41" % len(SPALTEN))

FAELLE = [
    Fall("alle 41 Spalten stimmig bei zwei Beteiligten",
         verbinde(beteiligte(1, 2), alle_spalten(1, lambda s: s), alle_spalten(2, lambda s: s)), genau(0, orakel)),
    Fall("alle 41 Spalten ohne Summe bei Beteiligtem 2",
         verbinde(beteiligte(1, 2), alle_spalten(1, lambda s: s), alle_spalten(2, lambda s: None)), genau(41, orakel)),
    Fall("alle 41 Summen um 0,01 zu hoch bei Beteiligtem 2",
         verbinde(beteiligte(1, 2), alle_spalten(1, lambda s: s), alle_spalten(2, lambda s: s + Fraction(1, 100))),
         genau(41, orakel)),
    # Row 2 holds only its designation; the Sum line is there (neutral total).
    Fall("Zeilen 1 und 3 ohne Summe, Summenzeile vorhanden",
         verbinde(beteiligte(1), spalte(1, GB_BEGINN[0], GB_BEGINN[1], ["10,00", None, "20,00"]),
                  spalte(1, GB_NEUTRAL[0], GB_NEUTRAL[1], ["5,00"], "5,00")),
         [B(GB_BEGINN[2], GB_BEGINN[1] + "[1]")]),
    Fall("Zeilen ohne Summenzeile",
         verbinde(beteiligte(1), spalte(1, GEB_BEGINN[0], GEB_BEGINN[1], ["10,00"])),
         [B(GEB_BEGINN[2], GEB_BEGINN[1] + "[1]")]),
    Fall("Summe ohne Zeilen, 500,00 und 0,00",
         verbinde(beteiligte(1, 2), spalte(1, GB_BEGINN[0], GB_BEGINN[1], [], "500,00"),
                  spalte(2, GB_BEGINN[0], GB_BEGINN[1], [], "0,00")), []),
    Fall("Zeilen nur mit Bezeichnung, ohne Summe",
         verbinde(beteiligte(1), spalte(1, GB_BEGINN[0], GB_BEGINN[1], [None, None])), []),
    Fall("100,00 + 200,00 gegen 300,00 und 300,01",
         verbinde(beteiligte(1, 2), spalte(1, GB_BEGINN[0], GB_BEGINN[1], ["100,00", "200,00"], "300,00"),
                  spalte(2, GB_BEGINN[0], GB_BEGINN[1], ["100,00", "200,00"], "300,01")),
         genau(1, orakel)),
    Fall("500,00 und -200,00 gegen 300,00 und 700,00",
         verbinde(beteiligte(1, 2), spalte(1, GB_NEUTRAL[0], GB_NEUTRAL[1], ["500,00", "-200,00"], "300,00"),
                  spalte(2, GB_NEUTRAL[0], GB_NEUTRAL[1], ["500,00", "-200,00"], "700,00")),
         genau(1, orakel)),
    Fall("E6607245 ohne E6607224",
         verbinde(beteiligte(1), spalte(1, IMMAT_BEGINN[0], IMMAT_BEGINN[1], ["10,00"])),
         [B("669031", "E6607224[1]")]),
    Fall("Zeile 99 zählt",
         verbinde(beteiligte(1), spalte(1, GB_BEGINN[0], GB_BEGINN[1], [None] * 98 + ["1,00"])),
         [B(GB_BEGINN[2], GB_BEGINN[1] + "[1]")]),
    Fall("derselbe Fehler bei Beteiligtem 1 und 3, nicht bei 2",
         verbinde(beteiligte(1, 2, 3), spalte(1, GB_BEGINN[0], GB_BEGINN[1], ["1,00"]),
                  spalte(2, GB_BEGINN[0], GB_BEGINN[1], ["1,00"], "1,00"), spalte(3, GB_BEGINN[0], GB_BEGINN[1], ["2,00"])),
         [B(GB_BEGINN[2], GB_BEGINN[1] + "[1]"), B(GB_BEGINN[2], GB_BEGINN[1] + "[3]")]),
]
