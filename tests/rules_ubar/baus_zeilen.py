"""The itemised lists and the 47 expense lines of the general business
expenses, read from the committed rows (rules/ubar/baus/baus_general.def),
and the oracles of their rules, amounts with fractions.Fraction."""

import os
import re
from fractions import Fraction

import listendreier
from faelle import B, betrag
from listendreier import text, zeilen  # noqa: F401

DEF = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "rules", "ubar", "baus",
                   "baus_general.def")

def _lies():
    with open(DEF, encoding="utf-8") as f:
        inhalt = f.read()
    ausgaben = re.findall(r'AUSGABE\((\w+), "(E\d{7})"\)',
                          re.search(r"AUSGABENZEILEN\(.*?\)\n", inhalt, re.S).group(0))
    return listendreier.listen_der_def(inhalt), [(f, anteil) for anteil, f in ausgaben]


LISTEN, AUSGABENZEILEN = _lies()
assert len(LISTEN) == 24 and all(l.paar and l.ohne and l.summe for l in LISTEN), "24 complete lists"
assert len(AUSGABENZEILEN) == 47, "47 expense lines"


def listenbefunde(w, _fall=None):
    """The findings of the 72 list rules for the values w."""
    return listendreier.listenbefunde(LISTEN, w)


SUMME = "E6005301"


def berechnet(w):
    """The total computed from the expense lines: added or subtracted by their part, empty lines 0."""
    s = Fraction(0)
    for feld, anteil in AUSGABENZEILEN:
        wert = betrag(w.get(feld)) or Fraction(0)
        s += -wert if anteil == "abzug" else wert
    return s


def summenbefunde(w, _fall=None):
    """The findings of the three rules of line 88."""
    gesamt = betrag(w.get(SUMME))
    gegeben = any(w.get(f) is not None for f, _ in AUSGABENZEILEN)
    aus = []
    if gesamt is None:
        aus.append(B("600597", SUMME))
    elif not gegeben and gesamt != 0:
        aus.append(B("600604", SUMME))
    elif gegeben and gesamt != berechnet(w):
        aus.append(B("600614", SUMME))
    return aus
