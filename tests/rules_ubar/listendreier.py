"""What the case tables of the itemised lists share (the LIST_TRIPLE rules of
the business income, the general expenses and the second half of the
expenses): the lists as a section's table states them, the oracle of
their pair, missing-total and sum rules, and the declaration of all lists at
once that the list tables start from; amounts with fractions.Fraction.

A list has its designation field `d`, its amount field `a`, its total `t`
and the ids of its three rules `paar`, `ohne` and `summe`."""

from fractions import Fraction

from faelle import B, betrag

class Liste:
    def __init__(self, d, a, t):
        self.d, self.a, self.t = d, a, t
        self.paar = self.ohne = self.summe = None


def listen(text):
    """The lists of a stated table, one per line: designation, amount, total,
    and the ids of the pair, missing-total and sum rule."""
    aus = []
    for zeile in text.strip().splitlines():
        d, a, t, paar, ohne, summe = zeile.split()
        liste = Liste(d, a, t)
        liste.paar, liste.ohne, liste.summe = paar, ohne, summe
        aus.append(liste)
    return aus


def text(wert):
    """A Fraction in display form with two decimals ("-1234,50")."""
    cent = wert * 100
    assert cent.denominator == 1, wert
    z = abs(cent.numerator)
    return "%s%d,%02d" % ("-" if cent < 0 else "", z // 100, z % 100)


def zeilen(w, feld):
    """Row -> value of a list field (rows 1 to 99)."""
    return {r: w["%s[%d]" % (feld, r)] for r in range(1, 100) if w.get("%s[%d]" % (feld, r)) is not None}


def liste(listen, total):
    """The list of the total field `total`."""
    return next(l for l in listen if l.t == total)


def listenbefunde(listen, w, paar_zuerst=True):
    """The findings of the lists' rules for the values w: per list the pair rule
    by row (an amount other than 0 without designation), the missing total and
    the total against the sum of the rows; with `paar_zuerst` False the pair
    rules come after the two total rules of their list (the dispatch order)."""
    aus = []
    for l in listen:
        bez, betr = zeilen(w, l.d), zeilen(w, l.a)
        paare = [B(l.paar, "%s[%d]" % (l.d, r)) for r in sorted(betr) if r not in bez and betrag(betr[r]) != 0]
        if paar_zuerst:
            aus += paare
        if betr and w.get(l.t) is None:
            aus.append(B(l.ohne, l.t))
        if betr and w.get(l.t) is not None and betrag(w[l.t]) != sum(betrag(v) for v in betr.values()):
            aus.append(B(l.summe, l.t))
        if not paar_zuerst:
            aus += paare
    return aus


def alle(listen, betraege, zeile2_ohne_bezeichnung=False, ohne_summe=False, plus=Fraction(0)):
    """Two rows in every list, the amounts `betraege(n)` of the n-th list, each
    total their sum + `plus`; row 2 without its designation, or every total
    left out, on request."""
    w = {}
    for n, l in enumerate(listen):
        a1, a2 = betraege(n)
        w["%s[1]" % l.d], w["%s[1]" % l.a] = "Posten %d" % n, text(a1)
        if not zeile2_ohne_bezeichnung:
            w["%s[2]" % l.d] = "Posten %d b" % n
        w["%s[2]" % l.a] = text(a2)
        if not ohne_summe:
            w[l.t] = text(a1 + a2 + plus)
    return w


def vollstaendig(l, *zeilen):
    """Complete rows (a designation and 10,00) of list l at the given row
    numbers: the rows of a list are its elements in order, so a row r needs
    rows 1 to r - 1."""
    return {k: v for r in zeilen for k, v in ((l.d + "[%d]" % r, "Posten %d" % r), (l.a + "[%d]" % r, "10,00"))}


def zwei(l, a1, a2, total, d2="b"):
    """Rows 1 and 2 of list l with the amounts a1 and a2, row 2 designated d2
    (None: no designation), and the total (None: none)."""
    w = {l.d + "[1]": "a", l.a + "[1]": a1, l.a + "[2]": a2}
    if d2 is not None:
        w[l.d + "[2]"] = d2
    if total is not None:
        w[l.t] = total
    return w
