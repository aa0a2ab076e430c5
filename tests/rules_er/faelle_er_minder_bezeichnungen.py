"""Cases of the designations of six ER decrease lists: a row with an amount
needs its designation, row by row and participant by participant. The rows
are stated with the rules (er_faelle.py); the oracle reads the case's values."""

from er_faelle import MINDER_BEZEICHNUNGEN, beteiligte, verbinde
from er_minder_faelle import bezeichnung_orakel, genau
from faelle import B, Fall

SUITE = ["er/minderbetrag_bezeichnungen.def"]

ZEILEN_ = MINDER_BEZEICHNUNGEN
LISTE = {rid: (d, b) for rid, d, b in ZEILEN_}
orakel = bezeichnung_orakel(ZEILEN_)


def zeile(p, r, regelid, bezeichnung=None, a=None, b=None, c=None):
    d, betraege = LISTE[regelid]
    werte = {"%s[%d,%d]" % (f, p, r): x for f, x in zip([d] + betraege, (bezeichnung, a, b, c)) if x is not None}
    return werte


ANTEILE, SAMMEL, SONSTIGE = "666560", "666564", "666572"
D_ANTEILE = LISTE[ANTEILE][0]

FAELLE = [
    Fall("Betrag (b) 500,00 ohne Bezeichnung in Zeile 2",
         verbinde(beteiligte(1), zeile(1, 1, ANTEILE, "Aktien"), zeile(1, 2, ANTEILE, b="500,00")),
         [B(ANTEILE, "%s[1,2]" % D_ANTEILE)]),
    Fall("Betrag (a) 0,00 ohne Bezeichnung",
         verbinde(beteiligte(1), zeile(1, 1, SAMMEL, a="0,00")), genau([SAMMEL], orakel)),
    Fall("Bezeichnung ohne Beträge, in jeder Liste",
         verbinde(beteiligte(1), *[zeile(1, 1, rid, "Posten") for rid in LISTE]), genau([], orakel)),
    Fall("jeder Betrag allein, jede Liste, Beteiligter 2",
         verbinde(beteiligte(1, 2), *[zeile(2, 1 + k, rid, **{s: "1,00"}) for rid in LISTE
                                     for k, s in enumerate("abc")]),
         genau([rid for rid in LISTE for _ in "abc"], orakel)),
    Fall("drei unvollständige Zeilen",
         verbinde(beteiligte(1), zeile(1, 1, ANTEILE, a="1,00"), zeile(1, 2, ANTEILE, "x", a="2,00"),
                  zeile(1, 3, ANTEILE, b="-3,00"), zeile(1, 4, ANTEILE, c="4,00", b="5,00")),
         genau([ANTEILE] * 3, orakel)),
    Fall("Zeile 99 ohne Bezeichnung",
         verbinde(beteiligte(1), *[zeile(1, r, SONSTIGE, "Posten %d" % r) for r in range(1, 99)],
                  zeile(1, 99, SONSTIGE, c="-1,00")),
         [B(SONSTIGE, "%s[1,99]" % LISTE[SONSTIGE][0])]),
    Fall("zwei Beteiligte mit je einer unvollständigen Zeile",
         verbinde(beteiligte(1, 2), zeile(1, 1, ANTEILE, c="1,00"), zeile(2, 1, ANTEILE, c="1,00")),
         [B(ANTEILE, "%s[1,1]" % D_ANTEILE), B(ANTEILE, "%s[2,1]" % D_ANTEILE)]),
    Fall("unvollständige Zeile der sonstigen Korrekturen",
         verbinde(beteiligte(1), zeile(1, 1, SONSTIGE, b="7,00")), [B(SONSTIGE, "%s[1,1]" % LISTE[SONSTIGE][0])]),
]
