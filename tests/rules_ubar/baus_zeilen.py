"""The itemised lists and the 47 expense lines of the general business
expenses, read from the committed rows (rules/ubar/baus/baus_general.def),
and the oracles of their rules, amounts with fractions.Fraction."""

import os
import re
from fractions import Fraction

from faelle import B, betrag

DEF = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "rules", "ubar", "baus",
                   "baus_general.def")

_LISTE = re.compile(r'RULE_LIST_TRIPLE\((Ubar_(\d{6})), "[^"]*", \d, "E\d{7}",\s*"\d+",\s*"(?:[^"\\]|\\.)*",\s*'
                    r'(?:SINGLE|ROWS)\([\d, ]+\), (\w+), "(E\d{7})", "(E\d{7})", "(E\d{7})"\)')


class Liste:
    def __init__(self, d, a, t):
        self.d, self.a, self.t = d, a, t
        self.paar = self.ohne = self.summe = None


def _lies():
    with open(DEF, encoding="utf-8") as f:
        text = f.read()
    listen = {}
    for m in _LISTE.finditer(text):
        _, regelid, rolle, d, a, t = m.groups()
        liste = listen.setdefault(t, Liste(d, a, t))
        setattr(liste, {"paar": "paar", "ohneSumme": "ohne", "summe": "summe"}[rolle], regelid)
    zeilen = re.findall(r'AUSGABE\((\w+), "(E\d{7})"\)', re.search(r"AUSGABENZEILEN\(.*?\)\n", text, re.S).group(0))
    return list(listen.values()), [(f, anteil) for anteil, f in zeilen]


LISTEN, AUSGABENZEILEN = _lies()
assert len(LISTEN) == 24 and all(l.paar and l.ohne and l.summe for l in LISTEN), "24 complete lists"
assert len(AUSGABENZEILEN) == 47, "47 expense lines"


def text(wert):
    """A Fraction in display form with two decimals ("-1234,50")."""
    cent = wert * 100
    assert cent.denominator == 1, wert
    z = abs(cent.numerator)
    return "%s%d,%02d" % ("-" if cent < 0 else "", z // 100, z % 100)


def zeilen(w, feld):
    """Row -> value of a list field (rows 1 to 99)."""
    aus = {}
    for r in range(1, 100):
        if w.get("%s[%d]" % (feld, r)) is not None:
            aus[r] = w["%s[%d]" % (feld, r)]
    return aus


def listenbefunde(w, _fall=None):
    """The findings of the 72 list rules for the values w."""
    aus = []
    for l in LISTEN:
        bez, betr = zeilen(w, l.d), zeilen(w, l.a)
        for r in sorted(betr):
            if r not in bez and betrag(betr[r]) != 0:
                aus.append(B(l.paar, "%s[%d]" % (l.d, r)))
        if betr and w.get(l.t) is None:
            aus.append(B(l.ohne, l.t))
        if betr and w.get(l.t) is not None and betrag(w[l.t]) != sum(betrag(v) for v in betr.values()):
            aus.append(B(l.summe, l.t))
    return aus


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
