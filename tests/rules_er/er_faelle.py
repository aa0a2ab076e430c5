"""What the case tables of the supplementary balance ER share: formally
valid participants of ER and SE, the designation rules as stated,
amounts in display form, the oracle of the column totals and the check that
an oracle expects what a case is built for."""

import fractions
import re

from faelle import B, betrag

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


# The designation rules: (rule id, designation, amounts in test order). A row
# reports at its designation when the designation is empty and an amount is given.
BEZEICHNUNGEN = [(i, d, a.split()) for i, d, a in [
    ("666500", "E6607011", "E6607012 E6607014 E6607016"), ("666501", "E6607031", "E6607032 E6607034 E6607036"),
    ("666502", "E6607051", "E6607052 E6607054 E6607056"), ("666507", "E6607311", "E6607312 E6607314 E6607316"),
    ("666508", "E6607331", "E6607332 E6607334 E6607336"), ("666509", "E6607351", "E6607352 E6607354 E6607356"),
    ("666510", "E6607411", "E6607412 E6607414 E6607416"), ("666512", "E6607431", "E6607432 E6607434 E6607436"),
    ("666513", "E6607511", "E6607512 E6607534 E6607514"), ("666514", "E6607381", "E6607612 E6607614 E6607384"),
    ("666515", "E6607244", "E6607245 E6607246 E6607247"), ("666520", "E6607631", "E6607634 E6607636"),
    ("666521", "E6607711", "E6607712 E6607714 E6607716"), ("666522", "E6607731", "E6607732 E6607734 E6607736"),
    ("666550", "E6607010", "E6607020 E6607022 E6607024"), ("666551", "E6607030", "E6607040 E6607042 E6607044"),
    ("666552", "E6607050", "E6607060 E6607062 E6607064"), ("666557", "E6607310", "E6607322 E6607324 E6607326"),
    ("666558", "E6607330", "E6607342 E6607344 E6607346"), ("666559", "E6607350", "E6607362 E6607364 E6607366"),
    ("666565", "E6607243", "E6607249 E6607250 E6607254")]]
MINDER_BEZEICHNUNGEN = [(i, d, a.split()) for i, d, a in [
    ("666560", "E6607410", "E6607420 E6607422 E6607424"), ("666562", "E6607430", "E6607440 E6607442 E6607444"),
    ("666563", "E6607510", "E6607516 E6607518 E6607520"), ("666564", "E6607380", "E6607622 E6607386 E6607626"),
    ("666571", "E6607710", "E6607720 E6607722 E6607724"), ("666572", "E6607730", "E6607740 E6607742 E6607744")]]


def bezeichnung_von(*listen):
    """The designation field of every amount column of the lists."""
    return {a: d for liste in listen for _, d, betraege in liste for a in betraege}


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
