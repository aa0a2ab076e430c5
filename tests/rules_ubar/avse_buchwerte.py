"""The closing book values and the completeness rules of the nine AVSE
fixed-asset groups, read from their committed rows, with one oracle for all
four case tables: C is folded with fractions.Fraction from a case's terms
(an absent term counts as 0), and presence is decided by the case's values
alone. Also the groups' columns by role, so that tables can fill them.
"""

import re
from fractions import Fraction

from beteiligte import Daten, befund, bei, zeilen, zeilen_von
from faelle import betrag

SUMMEN = "avse/buchwert_summen.def"
ZEILEN = "avse/buchwert_zeilen.def"
VOLL_SUMMEN = "avse/vollstaendigkeit_summen.def"
VOLL_ZEILEN = "avse/vollstaendigkeit_zeilen.def"


class Buchwert:
    """A CLOSING_VALUE row: role, presence fields and signed terms [(field, minus)]."""

    def __init__(self, z):
        self.id, self.anker, self.zeilen = z.id, z.anker, "GROUP_ROWS" in z.argumente
        self.rolle = re.search(r"\), (DIFF|NEG), PRESENCE", z.argumente).group(1)
        self.praesenz = re.findall(r'"(E\d{7})"', re.search(r"PRESENCE\(([^)]*)\)", z.argumente).group(1))
        terme = re.search(r"TERMS\((.*)\)$", z.argumente).group(1)
        self.terme = [(f, op == "MINUS") for op, f in re.findall(r'(?:(PLUS|MINUS)\()?"(E\d{7})"', terme)]

    def c(self, werte):
        """C folded left to right, an absent term 0."""
        c = Fraction(0)
        for f, minus in self.terme:
            w = betrag(werte(f)) if werte(f) is not None else Fraction(0)
            c = c - w if minus else c + w
        return c

    def meldet(self, werte):
        if werte(self.anker) is None or all(werte(f) is None for f in self.praesenz):
            return False
        c = self.c(werte)
        return c < 0 if self.rolle == "NEG" else c >= 0 and betrag(werte(self.anker)) != c


class Vollstaendig:
    """A PRESENCE_CHAIN row: its steps [(test, fields)]."""

    def __init__(self, z):
        self.id, self.anker, self.zeilen = z.id, z.anker, "GROUP_ROWS" in z.argumente
        self.tests = [(t, [f for f, _ in felder]) for t, felder in z.tests]

    def meldet(self, werte):
        for test, felder in self.tests:
            da = [werte(f) is not None for f in felder]
            if not {"hatWert": any(da), "alleHabenWert": all(da), "isLeer": not any(da)}[test]:
                return False
        return True


BUCHWERT_SUMMEN = [Buchwert(z) for z in zeilen_von(SUMMEN)]
BUCHWERT_ZEILEN = [Buchwert(z) for z in zeilen_von(ZEILEN)]
VOLL_SUMMEN_REGELN = [Vollstaendig(z) for z in zeilen_von(VOLL_SUMMEN)]
VOLL_ZEILEN_REGELN = [Vollstaendig(z) for z in zeilen_von(VOLL_ZEILEN)]
ALLE = BUCHWERT_SUMMEN + BUCHWERT_ZEILEN + VOLL_SUMMEN_REGELN + VOLL_ZEILEN_REGELN


class Gruppe:
    """A group's columns by role, from its negative rule (every term, in
    formula order) and its kind A completeness rule."""

    def __init__(self, neg):
        self.abschluss = neg.anker
        felder = [f for f, _ in neg.terme]
        self.beginn, self.zugaenge = felder[0], felder[1]
        self.mindernd = felder[2:]  # special depreciation, AfA, disposals as far as the group has them
        self.spalten = felder


GRUPPEN_SUMMEN = [Gruppe(r) for r in BUCHWERT_SUMMEN if r.rolle == "NEG"]
GRUPPEN_ZEILEN = [Gruppe(r) for r in BUCHWERT_ZEILEN if r.rolle == "NEG"]


def orakel_von(regeln):
    """The oracle of a table over `regeln`: every participant, for the row
    rules every row of the participant that holds one of the rule's fields."""

    def orakel(w, _fall):
        d = Daten(w)
        aus = []
        for p in d.positionen():
            for r in regeln:
                felder = {r.anker} | {f for f, _ in getattr(r, "terme", [])} | \
                    {f for _, fs in getattr(r, "tests", []) for f in fs}
                if not r.zeilen:
                    if r.meldet(lambda f: d.wert(f, p)):
                        aus.append(befund(r.id, r.anker, p))
                    continue
                reihen = sorted({z for f in felder for z in d.zeilen(f, p)})
                for z in reihen:
                    if r.meldet(lambda f, z=z: d.wert(f, p, z)):
                        aus.append(befund(r.id, r.anker, p, z))
        return aus

    return orakel


def summe_werte(position, gruppe, werte):
    """Sum fields of one group of a participant: {role index or field: value}."""
    return bei(position, {gruppe.spalten[k] if isinstance(k, int) else k: v for k, v in werte.items()})


def zeile_werte(position, gruppe, reihe, werte):
    """Fields of one row of one group; the rows before it hold a designation."""
    aus = {}
    for k, v in werte.items():
        feld = gruppe.spalten[k] if isinstance(k, int) else k
        aus.update(bei(position, zeilen(feld, {reihe: v})))
    return aus


def anzeige(wert):
    cent = wert * 100
    n = abs(cent.numerator)
    return "%s%d,%02d" % ("-" if cent < 0 else "", n // 100, n % 100)


def mit_abschluss(gruppe, werte, delta="0"):
    """The values of a group's columns (by role index) with the closing value
    C + delta, C folded from them as the rules do."""
    c = Fraction(0)
    for k, v in werte.items():
        c = c - betrag(v) if gruppe.spalten[k] in gruppe.mindernd else c + betrag(v)
    aus = dict(werte)
    aus[gruppe.abschluss] = anzeige(c + Fraction(delta))
    return aus
