"""The oracle of the AVSE rules of the financial and current assets, the
pooled items and the total of releases, read from the committed rows, and
the cases of every row (one that makes it report and one that keeps it
silent), made from the rows and checked against the oracle.

The oracle decides from a case's values alone: presence by whether a value
is given, amounts with fractions.Fraction (an absent amount counts as 0),
per participant and, for the row rules, per row of the participant's list.
"""

from fractions import Fraction
import re

from beteiligte import FORMULAR, Daten, anzeige, avse, bei, befund, partner, se, zeilen_von
from faelle import Fall, betrag

# Two participants whose keys differ from their positions.
ZWEI = partner(se(1, "7"), se(2, "3"), avse(1, "3"), avse(2, "7"))


def ist_zeilenfeld(feld):
    return "/Einz/" in FORMULAR.pfad[feld]


def liste_von(feld):
    return FORMULAR.pfad[feld].rsplit("/", 1)[0]


class Ref:
    """A field of a row; `alle`: the rows 1 to 99 of its list (FELD_ZEILEN)."""

    def __init__(self, feld, alle=False):
        self.feld, self.alle = feld, alle


def refs(text):
    return [Ref(f, z == "FELD_ZEILEN") for z, f in re.findall(r'(FELD_ZEILEN)?\(?"(E\d{7})"', text)]


_KLAMMER = r"\(((?:[^()]|\([^()]*\))*)\)"


class Regel:
    """A committed row as the oracle evaluates it."""

    def __init__(self, zeile):
        self.zeile = zeile
        self.familie, self.id, self.anker = zeile.familie, zeile.id, zeile.anker
        a = zeile.argumente
        self.zeilen = a.startswith("GROUP_ROWS")
        self.schritte = [(t, refs(f)) for t, f in re.findall(r"PRAESENZ\((\w+), ((?:[^()]|\([^()]*\))*)\)", a)]
        if self.familie == "TOTAL_RECONCILE":
            self.gesamt = re.search(r'\), "(E\d{7})"', a).group(1)
            self.teile = refs(re.search(r"PARTS" + _KLAMMER, a).group(1))
        elif self.familie == "NONZERO_THEN_EMPTY":
            m = re.search(r'\), "(E\d{7})", UNGLEICH, EMPTY' + _KLAMMER, a)
            self.wert, self.leer = m.group(1), refs(m.group(2))
        elif self.familie == "PRESENCE_COMPARE":
            m = re.search(r'CMP\(UNGLEICH, ZAHL\("(E\d{7})"\), ZAHL\("(E\d{7})"\)\)', a)
            self.links, self.rechts = m.group(1), m.group(2)
        elif self.familie == "CLOSING_VALUE":
            m = re.search(r"\), (DIFF|NEG), (PRESENCE|PRESENCE_ALL)" + _KLAMMER + r", TERMS\((.*)\)$", a)
            self.rolle, self.praesenz_alle = m.group(1), m.group(2) == "PRESENCE_ALL"
            self.praesenz = refs(m.group(3))
            self.terme = [(vz == "MINUS", f) for vz, f in re.findall(r'(PLUS|MINUS)?\(?"(E\d{7})"', m.group(4))]
        elif self.familie != "PRESENCE_CHAIN":
            raise ValueError("family %s" % self.familie)

    # -- the values of a case at participant p, row r
    def werte(self, d, ref, p, r):
        """The given values a reference covers."""
        if ref.alle:
            return [w for w in d.zeilen(ref.feld, p).values()]
        w = d.wert(ref.feld, p, r if self.zeilen and ist_zeilenfeld(ref.feld) else None)
        return [] if w is None else [w]

    def zahl(self, d, feld, p, r):
        w = self.werte(d, Ref(feld), p, r)
        return betrag(w[0]) if w else Fraction(0)

    def test(self, d, art, liste, p, r):
        gegeben = [bool(self.werte(d, ref, p, r)) for ref in liste]
        if art == "alleHabenWert":
            return all(gegeben)
        if art == "hatWert":
            return any(gegeben)
        if art == "isLeer":
            return not any(gegeben)
        raise ValueError(art)

    def haelt(self, d, p, r):
        if not all(self.test(d, art, liste, p, r) for art, liste in self.schritte):
            return False
        if self.familie == "TOTAL_RECONCILE":
            teile = [w for ref in self.teile for w in self.werte(d, ref, p, r)]
            return bool(self.werte(d, Ref(self.gesamt), p, r)) and bool(teile) and \
                self.zahl(d, self.gesamt, p, r) != sum((betrag(w) for w in teile), Fraction(0))
        if self.familie == "NONZERO_THEN_EMPTY":
            return bool(self.werte(d, Ref(self.wert), p, r)) and self.zahl(d, self.wert, p, r) != 0 and \
                self.test(d, "isLeer", self.leer, p, r)
        if self.familie == "PRESENCE_COMPARE":
            return self.zahl(d, self.links, p, r) != self.zahl(d, self.rechts, p, r)
        if self.familie == "CLOSING_VALUE":
            if not self.werte(d, Ref(self.anker), p, r) or \
                    not self.test(d, "alleHabenWert" if self.praesenz_alle else "hatWert", self.praesenz, p, r):
                return False
            c = self.c(d, p, r)
            return (c >= 0 and self.zahl(d, self.anker, p, r) != c) if self.rolle == "DIFF" else c < 0
        return True

    def c(self, d, p, r):
        aus = Fraction(0)
        for minus, f in self.terme:
            aus += -self.zahl(d, f, p, r) if minus else self.zahl(d, f, p, r)
        return aus

    def zeilen_von(self, d, p):
        """The rows the rule visits that matter: row 1 and every row of the
        participant's list that holds a value."""
        if not self.zeilen:
            return [None]
        liste = liste_von(self.anker)
        aus = {1}
        for feld in FORMULAR.pfad:
            if liste_von(feld) == liste:
                aus |= {r for r in d.zeilen(feld, p) if r <= 99}
        return sorted(aus)

    def befunde(self, d):
        return [befund(self.id, self.anker, p, r) for p in (d.positionen() or [1])
                for r in self.zeilen_von(d, p) if self.haelt(d, p, r)]


def regeln_von(dateien):
    return [Regel(z) for datei in dateien for z in zeilen_von(datei)]


def orakel_von(regeln):
    def orakel(w, _fall):
        d = Daten(w)
        return [b for r in regeln for b in r.befunde(d)]
    return orakel


# --- The cases of every row -------------------------------------------------------

# A valid amount for every field (all AVSE amounts of these rules are
# non-negative except the additions, which are signed).
BETRAG = "12,50"


def platz(regel, werte, p, r):
    """The values {field: text} at participant p, in row r of a row rule;
    the rows before r hold only a designation (rows are positional)."""
    aus = {}
    for feld, wert in werte.items():
        if regel.zeilen and ist_zeilenfeld(feld):
            aus["%s[%d]" % (feld, r)] = wert
        elif ist_zeilenfeld(feld):
            aus["%s[1]" % feld] = wert
        else:
            aus[feld] = wert
    if regel.zeilen:
        bez = bezeichnung_der_liste(liste_von(regel.anker))
        for z in range(1, r):
            aus["%s[%d]" % (bez, z)] = "Wirtschaftsgut %d" % z
    return bei(p, aus)


def bezeichnung_der_liste(liste):
    return min((FORMULAR.nummer[pf], f) for f, pf in FORMULAR.pfad.items() if pf.rsplit("/", 1)[0] == liste)[1]


def meldend(regel):
    """Values that make the rule report: every presence step held by its
    first field (all fields for alleHabenWert), the amounts set so that the
    comparison holds by 0,01."""
    w = {}
    leer = set()
    for art, liste in regel.schritte:
        if art == "isLeer":
            leer |= {ref.feld for ref in liste}
    for art, liste in regel.schritte:
        if art == "alleHabenWert":
            w.update({ref.feld: BETRAG for ref in liste})
        elif art == "hatWert" and not any(ref.feld in w for ref in liste):
            frei = [ref.feld for ref in liste if ref.feld not in leer]
            w[frei[0]] = BETRAG
    if regel.familie == "TOTAL_RECONCILE":
        w.update({ref.feld: BETRAG for ref in regel.teile})
        w[regel.gesamt] = anzeige(Fraction(12.5) * len(regel.teile) + Fraction(1, 100))
    elif regel.familie == "NONZERO_THEN_EMPTY":
        w[regel.wert] = BETRAG
    elif regel.familie == "PRESENCE_COMPARE":
        w[regel.links], w[regel.rechts] = "12,51", BETRAG
    elif regel.familie == "CLOSING_VALUE":
        w.update({f: BETRAG for _, f in regel.terme})
        if regel.rolle == "NEG":
            w[regel.terme[-1][1]] = "100,00"
            w[regel.anker] = "0,00"
        else:
            erster = regel.terme[0][1]
            w[erster] = "100,00"
            w[regel.anker] = anzeige(Fraction(100) + sum(Fraction(25, 2) * (-1 if m else 1)
                                                         for m, _ in regel.terme[1:]) + Fraction(1, 100))
    return w


def still(regel, w):
    """The same values made silent at the rule's last condition."""
    w = dict(w)
    if regel.familie == "TOTAL_RECONCILE":
        w[regel.gesamt] = anzeige(betrag(w[regel.gesamt]) - Fraction(1, 100))
    elif regel.familie == "NONZERO_THEN_EMPTY":
        w[regel.wert] = "0,00"
    elif regel.familie == "PRESENCE_COMPARE":
        w[regel.links] = w[regel.rechts]
    elif regel.familie == "CLOSING_VALUE":
        if regel.rolle == "NEG":
            w[regel.terme[-1][1]] = "0,00"
        else:
            w[regel.anker] = anzeige(betrag(w[regel.anker]) - Fraction(1, 100))
    else:
        # An empty field given (a zero is a value), or else the fields of the
        # last presence test taken away.
        leer = [liste for art, liste in regel.schritte if art == "isLeer"]
        if leer:
            w[leer[0][0].feld] = "0,00"
        else:
            for ref in regel.schritte[-1][1]:
                w.pop(ref.feld, None)
    return w


def faelle_jeder_zeile(regeln, orakel, p=2, r=2):
    """A reporting and a silent case of every rule, at participant p (row r
    in the row rules); each checked against the oracle first."""
    aus = []
    for regel in regeln:
        for name, werte, soll in (("reports", meldend(regel), True), ("silent", still(regel, meldend(regel)), False)):
            fall = Fall("%s %s" % (regel.zeile.name, name), partner(ZWEI, platz(regel, werte, p, r)), orakel)
            ids = {b.regel for b in orakel(fall.werte, fall)}
            if (regel.id in ids) != soll:
                raise AssertionError("the %s case of %s does not decide it: %s" % (name, regel.zeile.name, ids))
            aus.append(fall)
    return aus
