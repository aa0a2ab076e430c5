"""Cases of the ER low-value assets: the effective amounts negative, both
totals given together and balancing to zero. The oracle computes the sign
and the balance with fractions.Fraction."""

import er_faelle
from er_faelle import beteiligte, teilnehmer, verbinde
from faelle import B, Fall, betrag

SUITE = ["er/geringwertige_wg.def"]

NEUTRAL, WIRKSAM = "E6607635", "E6607637"


def orakel(w, fall=None):
    aus = []
    for p in teilnehmer(w):
        for r in range(1, 100):
            x = w.get("E6607636[%d,%d]" % (p, r))
            if x is not None and betrag(x) >= 0:
                aus.append(B("669090", "E6607636[%d,%d]" % (p, r)))
        n, e = w.get("%s[%d]" % (NEUTRAL, p)), w.get("%s[%d]" % (WIRKSAM, p))
        if e is not None and betrag(e) >= 0:
            aus.append(B("669091", "%s[%d]" % (WIRKSAM, p)))
        if (n is None) != (e is None):
            aus.append(B("669092", "%s[%d]" % (NEUTRAL, p)))
        # An absent total counts as 0.
        if -(betrag(n) if n is not None else 0) != (betrag(e) if e is not None else 0):
            aus.append(B("669093", "%s[%d]" % (NEUTRAL, p)))
    return aus


def genau(ids, erwartet=orakel):
    """The oracle, which must expect findings of exactly these rule ids."""
    return er_faelle.genau(ids, erwartet)


def zeilen(p, *betraege):
    werte = {}
    for r, x in enumerate(betraege, start=1):
        werte["E6607631[%d,%d]" % (p, r)] = "Posten %d" % r
        werte["E6607636[%d,%d]" % (p, r)] = x
    return werte


def summen(p, neutral=None, wirksam=None):
    werte = {}
    if neutral is not None:
        werte["%s[%d]" % (NEUTRAL, p)] = neutral
    if wirksam is not None:
        werte["%s[%d]" % (WIRKSAM, p)] = wirksam
    return werte


FAELLE = [
    Fall("Zeile -150,00", verbinde(beteiligte(1), zeilen(1, "-150,00")), genau([])),
    Fall("Zeile 150,00 und Summe 150,00",
         verbinde(beteiligte(1), zeilen(1, "150,00"), summen(1, "150,00", "150,00")),
         genau(["669090", "669091", "669093"])),
    Fall("Zeilen 10,00 und -5,00", verbinde(beteiligte(1), zeilen(1, "10,00", "-5,00")), genau(["669090"])),
    Fall("nur die neutrale Summe", verbinde(beteiligte(1), summen(1, neutral="500,00")), genau(["669092", "669093"])),
    Fall("nur die wirksame Summe -150,00", verbinde(beteiligte(1), summen(1, wirksam="-150,00")),
         genau(["669092", "669093"])),
    Fall("500,00 und -500,00", verbinde(beteiligte(1), summen(1, "500,00", "-500,00")), genau([])),
    Fall("500,00 und -400,00", verbinde(beteiligte(1), summen(1, "500,00", "-400,00")), genau(["669093"])),
    Fall("500,00 und 500,00", verbinde(beteiligte(1), summen(1, "500,00", "500,00")), genau(["669091", "669093"])),
    Fall("0,10 und -0,10", verbinde(beteiligte(1), summen(1, "0,10", "-0,10")), genau([])),
    Fall("0,10 und -0,09", verbinde(beteiligte(1), summen(1, "0,10", "-0,09")), genau(["669093"])),
    Fall("zwei Beteiligte, nur der zweite unausgeglichen",
         verbinde(beteiligte(1, 2), summen(1, "1,00", "-1,00"), summen(2, "1,00", "-2,00")), genau(["669093"])),
] + [
    # A zero is a formal error in all four fields: the instance is not
    # addressable, and none of these rules reports.
    Fall("0,00 in %s" % feld, verbinde(beteiligte(1), werte), [], formal=[("zahlIstNull", feld)])
    for feld, werte in (
        ("E6607636[1,1]", verbinde(zeilen(1, "0,00"), summen(1, "10,00", "-10,00"))),
        ("E6607634[1,1]", {"E6607631[1,1]": "Posten", "E6607634[1,1]": "0,00"}),
        ("E6607635[1]", summen(1, "0,00", "-10,00")),
        ("E6607637[1]", summen(1, "10,00", "0,00")),
    )
]
