"""What the oracles of the asset register's sections share (land and
buildings in avubar_grundstueck.py, study room, intangible assets and vehicle
sums in avubar_az_iwg.py, movable assets in avubar_bewegliche.py, financial
and current assets and pooled items in avubar_finanz.py): the state
of a field's value, the tests of the presence families, sums and closing
values in fractions.Fraction, the closing-value and presence rules, and the
fields of a section's groups by column.

What the oracles know of the engine: a value is given when the field holds
a formally valid amount (0,00 included); a value the formal check refuses
(not an amount, or negative in a field that admits no negative) is out of
scope: it counts as not given for hatWert, as not empty for isLeer, and
makes a sum or a closing value that reads it undefined, so every comparison
with it is false. A field without value counts as 0 in sums and closing
values.
"""

import re
from fractions import Fraction

from faelle import B, betrag

# The columns of a group: (row field, sum field), None where the group lacks the column.
SPALTEN = ("kosten", "anfang", "zugang", "sonder", "afa", "abgang", "ende")

LEER, FEHLER = "leer", "fehler"


def hat(zustaende):
    return any(isinstance(z, Fraction) for z in zustaende)


def leer(zustaende):
    return all(z == LEER for z in zustaende)


def alle(zustaende):
    return all(isinstance(z, Fraction) for z in zustaende)


def summe(zustaende):
    """The sum, 0 for no value; None (undefined) when one is refused."""
    if FEHLER in zustaende:
        return None
    return sum((z for z in zustaende if isinstance(z, Fraction)), Fraction(0))


def schlusswert(werte):
    """opening + additions - special - depreciation - disposals; None when undefined."""
    if FEHLER in werte:
        return None
    c = Fraction(0)
    for i, v in enumerate(werte):
        v = v if isinstance(v, Fraction) else Fraction(0)
        c = c + v if i < 2 else c - v
    return c


def schlusswert_regeln(werte, ende, diff, neg, anker):
    """The two closing-value rules over the inputs (in formula order) and the closing value."""
    aus = []
    if not alle([ende]) or not hat(werte):
        return aus
    c = schlusswert(werte)
    if c is None:
        return aus
    if c < 0:
        aus.append(B(neg, anker))
    elif hat(werte[:2]) and ende != c:
        aus.append(B(diff, anker))
    return aus


def praesenz_regeln(werte, ende, reduzierend, fehlt, ohne_basis, anker):
    """The presence rules of a row's closing value: missing, and given without a basis."""
    aus = []
    if hat(werte) and leer([ende]):
        aus.append(B(fehlt, anker))
    if hat(reduzierend + [ende]) and leer(werte[:2]):
        aus.append(B(ohne_basis, anker))
    return aus


def praesenz_summen(werte, ende, fehlt, ohne_basis, anker):
    """The presence rules of a closing sum: missing, and given without a basis."""
    aus = []
    if hat(werte) and leer([ende]):
        aus.append(B(fehlt, anker))
    if alle([ende]) and leer(werte[:2]):
        aus.append(B(ohne_basis, anker))
    return aus


def cent(x):
    """A Fraction as an amount in display form ("-1234,50")."""
    x = Fraction(x)
    zeichen = "-" if x < 0 else ""
    cents = abs(x) * 100
    if cents.denominator != 1:
        raise ValueError("%s is no amount in cents" % x)
    return "%s%d,%02d" % (zeichen, cents.numerator // 100, cents.numerator % 100)


class Abschnitt:
    """The groups of a section: name -> {"bez": designation field, column:
    (row field, sum field) or None, ...}; the signed fields (every other amount
    admits no negative); the date fields (a given date counts as the value 0);
    the highest row the rules read (None: every row)."""

    def __init__(self, gruppen, mit_vorzeichen, datum=(), hoechste_zeile=None):
        self.gruppen, self.mit_vorzeichen, self.datum = gruppen, mit_vorzeichen, datum
        self.hoechste_zeile = hoechste_zeile

    def zustand(self, w, schluessel, feld):
        """LEER, FEHLER or the amount of one instance."""
        v = w.get(schluessel)
        if v is None:
            return LEER
        if feld in self.datum:
            return Fraction(0)
        if not re.fullmatch(r"-?\d{1,12},\d{2}", v) or (v.startswith("-") and feld not in self.mit_vorzeichen):
            return FEHLER
        return betrag(v)

    def einzeln(self, w, feld):
        return self.zustand(w, feld, feld)

    def zeile(self, w, feld, r):
        s = "%s[%d]" % (feld, r)
        if s not in w and r == 1:
            s = feld
        return self.zustand(w, s, feld)

    def zeilen_von(self, w, gruppe):
        """The rows the declaration holds in the group's list."""
        g = self.gruppen[gruppe]
        felder = {g["bez"]} | ({g["datum"]} if "datum" in g else set()) | {g[s][0] for s in SPALTEN if g[s]}
        aus = set()
        for k, v in w.items():
            m = re.fullmatch(r"(E\d{7})(?:\[(\d+)\])?", k)
            if m and m.group(1) in felder and v is not None and \
                    (self.hoechste_zeile is None or int(m.group(2) or 1) <= self.hoechste_zeile):
                aus.add(int(m.group(2) or 1))
        return sorted(aus)

    def gruppe_zeile(self, gruppe, r, **spalten):
        """The values of row r of a group, by column name ("bez" for the designation)."""
        g = self.gruppen[gruppe]
        return {"%s[%d]" % (g[s] if isinstance(g[s], str) else g[s][0], r): v for s, v in spalten.items()}

    def gruppe_summe(self, gruppe, **spalten):
        """The group's sums, by column name."""
        g = self.gruppen[gruppe]
        return {g[s][1]: v for s, v in spalten.items()}

    def zeilen(self, gruppe, *reihen):
        """Rows (r, {column: value}) of one group, each with a designation unless it gives one."""
        w = {}
        for r, s in reihen:
            w.update(self.gruppe_zeile(gruppe, r, **dict({"bez": "Posten %d" % r}, **s)))
        return w

    def gruppe_befunde(self, w, gruppe, regeln, nur_spalten=False):
        """The findings of a group's rules over its rows (designation, closing
        value and its presence), its columns (sum missing, sum against the
        rows) and its sums (closing sum and its presence); with `nur_spalten`
        those of the columns alone.
        `regeln` holds the rule ids by table name (BEZEICHNUNG, OHNE_SUMME,
        SPALTENSUMME, BUCHWERT_SUMME, BUCHWERT_ZEILE, PRAESENZ_SUMME,
        PRAESENZ_ZEILE); a column without a sum rule draws none."""
        g = self.gruppen[gruppe]
        spalten = [s for s in SPALTEN if g[s]]
        eingaben = [s for s in ("anfang", "zugang", "sonder", "afa", "abgang") if g[s]]
        reduzierend = [s for s in ("sonder", "afa", "abgang") if g[s]]
        rows = self.zeilen_von(w, gruppe)
        aus = []
        if not nur_spalten:
            for r in rows:
                if bezeichnung_leer(w, g["bez"], r) and hat([self.zeile(w, g[s][0], r) for s in spalten]):
                    aus.append(B(regeln["BEZEICHNUNG"][gruppe], "%s[%d]" % (g["bez"], r)))
                anker = "%s[%d]" % (g["ende"][0], r)
                werte = [self.zeile(w, g[s][0], r) for s in eingaben]
                ende = self.zeile(w, g["ende"][0], r)
                aus += schlusswert_regeln(werte, ende, *regeln["BUCHWERT_ZEILE"][gruppe], anker)
                aus += praesenz_regeln(werte, ende, [self.zeile(w, g[s][0], r) for s in reduzierend],
                                       *regeln["PRAESENZ_ZEILE"][gruppe], anker)
        for s in spalten:
            spalte = [self.zeile(w, g[s][0], r) for r in rows]
            total = self.einzeln(w, g[s][1])
            if s in regeln["OHNE_SUMME"][gruppe] and hat(spalte) and leer([total]):
                aus.append(B(regeln["OHNE_SUMME"][gruppe][s], g[s][1]))
            if s in regeln["SPALTENSUMME"].get(gruppe, {}) and alle([total]) and hat(spalte):
                rechnerisch = summe(spalte)
                if rechnerisch is not None and total != rechnerisch:
                    aus.append(B(regeln["SPALTENSUMME"][gruppe][s], g[s][1]))
        if not nur_spalten:
            werte = [self.einzeln(w, g[s][1]) for s in eingaben]
            ende = self.einzeln(w, g["ende"][1])
            aus += schlusswert_regeln(werte, ende, *regeln["BUCHWERT_SUMME"][gruppe], g["ende"][1])
            aus += praesenz_summen(werte, ende, *regeln["PRAESENZ_SUMME"][gruppe], g["ende"][1])
        return aus


def bezeichnung_leer(w, feld, r):
    return w.get("%s[%d]" % (feld, r), w.get(feld) if r == 1 else None) is None
