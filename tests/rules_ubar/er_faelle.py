"""What the case tables of the supplementary balance ER share: formally
valid participants of ER and SE, the rows of the committed .def files,
amounts in display form, the oracle of the column totals and the check that
an oracle expects what a case is built for."""

import fractions
import os
import re

from faelle import B, betrag

QUELLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

# Valid for the stand-in host's tables; the identification numbers pass
# python3-stdnum's stdnum.de.idnr.
STNR = ("9181081508155", "9198012345675")
BUFA = ("9181", "9198")
IDNR = ("36574261809", "86095742719")


def er(p, schluessel, name="Anna Jäger", stnr=STNR[0], bufa=BUFA[0], idnr=IDNR[0]):
    """The key and participant block of ER instance p; None leaves a field out."""
    werte = {"Beteiligter_1[%d]" % p: schluessel, "E6600001[%d]" % p: name, "E6600002[%d]" % p: stnr,
             "E6600003[%d]" % p: bufa, "E6600004[%d]" % p: idnr}
    return {k: v for k, v in werte.items() if v is not None}


def se(p, schluessel, name="Anna Jäger", stnr=STNR[0], bufa=BUFA[0], idnr=IDNR[0]):
    """The key and participant block of SE instance p; None leaves a field out."""
    werte = {"Beteiligter_2[%d]" % p: schluessel, "E6300001[%d]" % p: name, "E6300002[%d]" % p: stnr,
             "E6300003[%d]" % p: bufa, "E6300004[%d]" % p: idnr}
    return {k: v for k, v in werte.items() if v is not None}


def beteiligte(*nummern):
    """ER and SE instance n with key n and equal data, for each n."""
    werte = {}
    for n in nummern:
        werte.update(er(n, str(n), name="Beteiligter %d" % n))
        werte.update(se(n, str(n), name="Beteiligter %d" % n))
    return werte


def verbinde(*teile):
    werte = {}
    for t in teile:
        werte.update(t)
    return werte


def anzeige(wert):
    """A Fraction with at most two decimals in display form ("-1234,50")."""
    hundertstel = wert * 100
    if hundertstel.denominator != 1:
        raise ValueError("%s has more than two decimals" % wert)
    n = abs(hundertstel.numerator)
    return "%s%d,%02d" % ("-" if wert < 0 else "", n // 100, n % 100)


def summe(texte):
    return sum((betrag(t) for t in texte if t is not None), fractions.Fraction(0))


_ZEILE = re.compile(r'^RULE_(\w+)\((\w+), "[^"]*", \d, "([^"]*)",\n\s+"(\d+)",\n\s+".*",\n\s+(.*)\)$', re.M)


def zeilen(datei):
    """(family, name, anchor, id, family arguments) of every row of rules/er/<datei>."""
    with open(os.path.join(QUELLE, "rules", "er", datei), encoding="utf-8") as f:
        gefunden = _ZEILE.findall(f.read())
    if not gefunden:
        raise SystemExit("no rows in rules/er/%s" % datei)
    return gefunden


def teilnehmer(w):
    """The ER instances the values w give, by their key fields."""
    return sorted(int(m.group(1)) for k in w for m in [re.fullmatch(r"Beteiligter_1\[(\d+)\]", k)] if m)


def genau(ids, erwartet):
    """The oracle, which must expect findings of exactly these rule ids (a
    list, compared as a multiset)."""
    def f(w, fall):
        aus = erwartet(w, fall)
        if sorted(b.regel for b in aus) != sorted(ids):
            raise AssertionError("%s: the oracle expects %s, the case is built for %s"
                                 % (fall.name, sorted(b.regel for b in aus), sorted(ids)))
        return aus
    return f


def spalten_orakel(spalten):
    """Per participant and column (entries of a column list: items field,
    total field, the ids of the missing-total and the sum rule, ...): rows
    without total, and total != sum of the rows."""
    def orakel(w, fall=None):
        aus = []
        for p in teilnehmer(w):
            for a, t, ohne, mit, _, _, _ in spalten:
                werte = [x for x in (w.get("%s[%d,%d]" % (a, p, r)) for r in range(1, 100)) if x is not None]
                gesamt = w.get("%s[%d]" % (t, p))
                if werte and gesamt is None:
                    aus.append(B(ohne, "%s[%d]" % (t, p)))
                if werte and gesamt is not None and summe(werte) != betrag(gesamt):
                    aus.append(B(mit, "%s[%d]" % (t, p)))
        return aus
    return orakel


def spalte(bezeichnung, p, a, t, zeilenwerte, gesamt=None, bezeichnet=True):
    """Rows 1.. of column a of participant p (None: the row holds only its
    designation, the field bezeichnung[a]), and its total t."""
    werte = {}
    for r, x in enumerate(zeilenwerte, start=1):
        if bezeichnet:
            werte["%s[%d,%d]" % (bezeichnung[a], p, r)] = "Posten %d" % r
        if x is not None:
            werte["%s[%d,%d]" % (a, p, r)] = x
    if gesamt is not None:
        werte["%s[%d]" % (t, p)] = gesamt
    return werte


def felder(argumente, test):
    """The fields of the presence step `test` in a row's arguments."""
    m = re.search(r"PRAESENZ\(%s, ([^)]*)\)" % test, argumente)
    return re.findall(r'"(E\d{7})"', m.group(1)) if m else []
