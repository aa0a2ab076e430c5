"""Cases of the line items of the partners' special business expenses
(/SE/Sonderberechnung/Sonder_BAus), with the oracle of their 126 rules.

The items (paths, fields, rule ids) are those of se_sonder_baus_posten.py,
kept apart from the rows; the messages are the rows' own. Every rule reads
only its own participant, so one declaration carries one case per
participant. Sums with fractions.Fraction."""

from fractions import Fraction

from faelle import B, Fall, betrag
from se_sonder_baus_posten import POSTEN

SUITE = ["se/sonder_baus.def"]

PAAR, OHNE_SUMME, SUMME = range(3)
NACH_PFAD = {p[0]: p for p in POSTEN}


def beteiligte(*nummern):
    """The SE instances of these participants, each with its key and name."""
    w = {}
    for n in nummern:
        w["Beteiligter_2[%d]" % n] = str(n)
        w["E6300001[%d]" % n] = "Beteiligter %d" % n
    return w


def nummern(w):
    return sorted(int(k[len("Beteiligter_2["):-1]) for k in w if k.startswith("Beteiligter_2["))


def zeilen(w, feld, p):
    """Row -> value of a list field of participant p, rows 1 to 99."""
    return {r: w["%s[%d,%d]" % (feld, p, r)] for r in range(1, 100) if w.get("%s[%d,%d]" % (feld, p, r)) is not None}


def oracle(w, _fall):
    """The three rules of every item for every participant, as the Parts give them."""
    aus = []
    for p in nummern(w):
        for posten in POSTEN:
            _, _, t, d, a, ids = posten
            bez, betr = zeilen(w, d, p), zeilen(w, a, p)
            gesamt = w.get("%s[%d]" % (t, p))
            for r in sorted(betr):
                if r not in bez and betrag(betr[r]) != 0:
                    aus.append(B(ids[PAAR], "%s[%d,%d]" % (d, p, r)))
            if betr and gesamt is None:
                aus.append(B(ids[OHNE_SUMME], "%s[%d]" % (t, p)))
            if betr and gesamt is not None and betrag(gesamt) != sum(betrag(v) for v in betr.values()):
                aus.append(B(ids[SUMME], "%s[%d]" % (t, p)))
    return aus


def lueckenlos(name, w):
    """The delivery numbers instances by their position: participants and the
    rows of every list must run from 1 without a gap, or the indices the
    oracle names are not those of the run."""
    p_alle = nummern(w)
    if p_alle != list(range(1, len(p_alle) + 1)):
        raise AssertionError("%s: participants %s" % (name, p_alle))
    for p in p_alle:
        for _, _, _, d, a, _ in POSTEN:
            r_alle = sorted(set(zeilen(w, d, p)) | set(zeilen(w, a, p)))
            if r_alle != list(range(1, len(r_alle) + 1)):
                raise AssertionError("%s: rows %s of %s at participant %d" % (name, r_alle, a, p))


def fall(name, werte, erwartet=oracle, **weiter):
    lueckenlos(name, werte)
    return Fall(name, werte, erwartet, **weiter)


def cent(x):
    """A Fraction in display form, "-12,50"."""
    vorzeichen = "-" if x < 0 else ""
    x = abs(x)
    ganz = x.numerator // x.denominator
    rest = x - ganz
    if rest * 100 != int(rest * 100):
        raise ValueError("not a cent value: %s" % x)
    return "%s%d,%02d" % (vorzeichen, ganz, int(rest * 100))


def zeile(w, posten, p, r, bezeichnung, wert):
    _, _, _, d, a, _ = posten
    if bezeichnung is not None:
        w["%s[%d,%d]" % (d, p, r)] = bezeichnung
    if wert is not None:
        w["%s[%d,%d]" % (a, p, r)] = wert


def vier_beteiligte(posten):
    """Participant 1: amount 12,50 in row 2 without designation, total 12,50
    (pair); 2: an amount and no total (missing total); 3: two complete rows
    and a total 0,01 above their sum (sum); 4: consistent (nothing)."""
    t = posten[2]
    w = beteiligte(1, 2, 3, 4)
    zeile(w, posten, 1, 1, "Erste Zeile", None)
    zeile(w, posten, 1, 2, None, "12,50")
    w["%s[1]" % t] = cent(betrag("12,50"))
    zeile(w, posten, 2, 1, "Posten", "7,00")
    zeile(w, posten, 3, 1, "Erster", "100,00")
    zeile(w, posten, 3, 2, "Zweiter", "20,25")
    w["%s[3]" % t] = cent(betrag("100,00") + betrag("20,25") + Fraction("0.01"))
    zeile(w, posten, 4, 1, "Erster", "40,00")
    zeile(w, posten, 4, 2, "Zweiter", "2,50")
    w["%s[4]" % t] = cent(betrag("40,00") + betrag("2,50"))
    return w


def erwartet_vier(posten):
    """What the four participants must give, written out (the oracle agrees)."""
    _, _, t, d, _, ids = posten
    return [B(ids[PAAR], "%s[1,2]" % d), B(ids[OHNE_SUMME], "%s[2]" % t), B(ids[SUMME], "%s[3]" % t)]


def je_posten():
    aus = []
    for posten in POSTEN:
        w = vier_beteiligte(posten)
        if sorted(map(repr, oracle(w, None))) != sorted(map(repr, erwartet_vier(posten))):
            raise AssertionError("the oracle disagrees on %s" % posten[0])
        aus.append(fall("%s: pair, missing total and sum at participants 1 to 3" % posten[0], w,
                        erwartet_vier(posten)))
    return aus


FAELLE = je_posten()
