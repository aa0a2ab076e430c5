"""The oracle of the rules of the partners' special profit determination,
part 1, and the helpers of its case tables.

The lists, the result lines, the formula of line 89 and the limits come from
se_ermittlung_tabellen.py, which the transcription script writes from the
description's tables (not from the rows). Every rule reads only its own
participant (the main form's legal form aside), so one declaration carries
one case per participant. Sums and the formula with fractions.Fraction; an
empty operand counts as 0."""

from fractions import Fraction

from beteiligte import Daten, befund, se
from faelle import BASIS, Fall, betrag
from se_ermittlung_tabellen import (GRENZEN, KORREKTUR_LISTEN, LISTEN, PRAESENZ, RECHTSFORMGRUPPEN, RESERVEN,
                                    SUMMEN, WECHSEL, ZEILE_89)

SUITE = ["se/ermittlung_gewinn.def"]
GRUPPE_VON = dict(RECHTSFORMGRUPPEN)
# The itemized lists with designation, amount and total: the seven of the
# profit determination, the five reserve lists.
DREIER = [(l, d, a, t, ids) for l, d, a, t, ids in LISTEN + RESERVEN]


def null(wert):
    return Fraction(0) if wert is None else betrag(wert)


def dreier(daten, p, d, a, t, ids):
    """Pair, missing-total and sum rule of one list of participant p."""
    paar, ohne, summe = ids
    bez, betr, gesamt = daten.zeilen(d, p), daten.zeilen(a, p), daten.wert(t, p)
    aus = [befund(paar, d, p, r) for r in sorted(betr) if r not in bez and betrag(betr[r]) != 0]
    if betr and gesamt is None:
        aus.append(befund(ohne, t, p))
    if betr and gesamt is not None and betrag(gesamt) != sum(betrag(v) for v in betr.values()):
        aus.append(befund(summe, t, p))
    return aus


def korrektur(daten, p, d, a, k, t, tk, ids):
    """The six rules of a list with correction amounts."""
    aus = []
    spalten = [daten.zeilen(x, p) for x in (d, a, k)]
    for r in sorted(set().union(*spalten)):
        if len({r in s for s in spalten}) == 2:
            aus.append(befund(ids[0], d, p, r))
    for spalte, gesamt, ohne, summe in ((spalten[1], t, ids[1], ids[2]), (spalten[2], tk, ids[3], ids[4])):
        wert = daten.wert(gesamt, p)
        if spalte and wert is None:
            aus.append(befund(ohne, gesamt, p))
        if spalte and wert is not None and betrag(wert) != sum(betrag(v) for v in spalte.values()):
            aus.append(befund(summe, gesamt, p))
    if (daten.wert(t, p) is None) != (daten.wert(tk, p) is None):
        aus.append(befund(ids[5], t, p))
    return aus


def wechsel(daten, p):
    liste, d, a, t, (paar, summe, nur) = WECHSEL
    bez, betr, gesamt = daten.zeilen(d, p), daten.zeilen(a, p), daten.wert(t, p)
    aus = [befund(paar, d, p, r) for r in sorted(betr) if r not in bez and betrag(betr[r]) != 0]
    if betr and gesamt is not None and betrag(gesamt) != sum(betrag(v) for v in betr.values()):
        aus.append(befund(summe, t, p))
    if (bez or betr) and gesamt is None:
        aus.append(befund(nur, t, p))
    return aus


def zeile_89(daten, p):
    """Line 89 folded from its 18 operands, left to right with their signs."""
    wert = Fraction(0)
    for zeichen, feld in ZEILE_89[2]:
        wert = wert + null(daten.wert(feld, p)) if zeichen == "+" else wert - null(daten.wert(feld, p))
    return wert


def ergebnis(daten, p):
    aus = [befund(i, f, p) for i, f in PRAESENZ if daten.wert(f, p) is None]
    regelid, feld, terme = ZEILE_89
    if daten.wert(feld, p) is not None and any(daten.wert(f, p) is not None for _, f in terme) and \
            betrag(daten.wert(feld, p)) != zeile_89(daten, p):
        aus.append(befund(regelid, feld, p))
    for regelid, gesamt, teile in SUMMEN:
        if daten.wert(gesamt, p) is not None and any(daten.wert(f, p) is not None for f in teile) and \
                betrag(daten.wert(gesamt, p)) != sum(null(daten.wert(f, p)) for f in teile):
            aus.append(befund(regelid, gesamt, p))
    return aus


def grenzen(daten, p):
    aus = []
    for regelid, (art, anker, felder, grenze) in GRENZEN.items():
        werte = [daten.wert(f, p) for f in felder]
        if art == "hoechstens":
            if werte[0] is not None and betrag(werte[0]) > Fraction(grenze):
                aus.append(befund(regelid, anker, p))
        elif art == "rechtsform":
            rechtsform, gruppe = grenze
            form = daten.werte.get(rechtsform, {}).get(())
            if any(w is not None for w in werte) and form is not None and GRUPPE_VON.get(form) == gruppe:
                aus.append(befund(regelid, anker, p))
        else:
            limit = daten.wert(grenze, p)
            if any(w is not None for w in werte) and limit is not None and \
                    sum(null(w) for w in werte) > betrag(limit):
                aus.append(befund(regelid, anker, p))
    return aus


def oracle(werte, _fall):
    """Every rule for every SE participant, as the description gives them."""
    daten = Daten(werte)
    aus = []
    for p in daten.positionen("Beteiligter_2"):
        for l, d, a, t, ids in DREIER:
            aus += dreier(daten, p, d, a, t, ids)
        for l, d, a, k, t, tk, ids in KORREKTUR_LISTEN:
            aus += korrektur(daten, p, d, a, k, t, tk, ids)
        aus += wechsel(daten, p) + ergebnis(daten, p) + grenzen(daten, p)
    return aus


# The result lines 89, 93 and 95 that keep the presence rules silent, and a
# participant consistent in every rule of these Parts.
ERGEBNIS_LEER = {"E6306801": "0,00", "E6307002": "0,00", "E6307202": "0,00"}


def teilnehmer(position, werte=None, ergebnis=True):
    """SE instance `position` (key 10 + position) with the given values
    ("E6306403[2]": row 2); with `ergebnis`, lines 89, 93 and 95 filled with
    0,00 unless the values name them."""
    w = dict(ERGEBNIS_LEER) if ergebnis else {}
    w.update(werte or {})
    return se(position, str(10 + position), {k: v for k, v in w.items() if v is not None})


def vereint(*teile):
    aus = {}
    for t in teile:
        aus.update(t)
    return aus


def lueckenlos(name, werte):
    """Instances and rows are positional: participants and the rows of every
    list run from 1 without a gap, or the indices named are not the run's."""
    daten = Daten(werte)
    positionen = daten.positionen("Beteiligter_2")
    if positionen != list(range(1, len(positionen) + 1)):
        raise AssertionError("%s: participants %s" % (name, positionen))
    spalten = [l[1:4] for l in DREIER] + [l[1:4] for l in KORREKTUR_LISTEN] + [WECHSEL[1:3]]
    for p in positionen:
        for felder in spalten:
            reihen = sorted(set().union(*(daten.zeilen(f, p) for f in felder)))
            if reihen != list(range(1, len(reihen) + 1)):
                raise AssertionError("%s: rows %s of %s at participant %d" % (name, reihen, felder, p))


def fall(name, werte, erwartet=oracle, pruefe=None, **weiter):
    """A case; `pruefe`, findings written out (B or befund), must be what
    the oracle gives for the rule ids they name (with `ids`, for those ids:
    pruefe=(ids, findings)), so the edge cases are stated and the oracle is
    checked on them."""
    lueckenlos(name, werte)
    if pruefe is not None:
        ids, liste = pruefe if isinstance(pruefe, tuple) else ({b.regel for b in pruefe}, pruefe)
        mit_basis = {k: v for k, v in dict(BASIS, **werte).items() if v is not None}
        aus = sorted(repr(b) for b in oracle(mit_basis, None) if b.regel in ids)
        soll = sorted(repr(b) for b in liste)
        if aus != soll:
            raise AssertionError("%s: the oracle gives %s, the case states %s" % (name, aus, soll))
    return Fall(name, werte, erwartet, **weiter)
