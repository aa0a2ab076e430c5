"""The oracle of the rules of the partners' special profit determination,
part 2 (balancing items, reserve sides, transfers, investment add-backs),
and the helpers of its case tables.

The reserve sides, the transfer pairs and the add-back blocks come from
se_invest_tabellen.py, which the transcription script writes from the
description's tables (not from the rows). Sums, bounds and ceilings with
fractions.Fraction, the fiscal year with datetime."""

import datetime
import math
from fractions import Fraction

from beteiligte import FORMULAR, Daten, befund, se, uebertrag
from faelle import BASIS, Fall, betrag, datum, tag_monat, VZ
from se_invest_tabellen import AUSGLEICH, BLOCK_2019, BLOECKE, PAARE, REGEL_81A, SEITEN

SUITE = ["se/ausgleich_invest.def"]
ART, BEGINN, ENDE = "E6000603", "E6000302", "E6000303"
GEBILDET, AUFGELOEST, VERAEUSSERUNG = "E6305401", "E6305402", "E6300801"
# Block rows by year: (A, K, H, R, S) and rule no. -> ids, percentage and period test per ceiling id.
BLOCK = {}
for jahr, name, felder, ids, p in BLOECKE:
    BLOCK[jahr] = (felder, {n: [i] for n, i in zip((1, 2, 3, 4, 5, 6), ids)},
                   {i: (p, "NO_PERIOD") for n, i in zip((1, 2, 3, 4, 5, 6), ids) if n in (2, 6)})
_jahr, _name, _felder, _ids, _p, _z = BLOCK_2019
_nach = {}
for n, i in _ids:
    _nach.setdefault(n, []).append(i)
BLOCK["2019"] = (_felder, _nach, {i: (_p[i], _z[i]) for i in _p})


def decke(p, kosten):
    """The ceiling: p percent of the costs, rounded up to the cent."""
    return Fraction(math.ceil(Fraction(p) * kosten / 100 * 100), 100)


def main_wert(daten, feld):
    return daten.werte.get(feld, {}).get(())


def block(daten, p, jahr, hinweise):
    (a, k, h, r_, s), nach, decken = BLOCK[jahr]
    spalten = [daten.zeilen(x, p) for x in (a, k, h, r_)]
    gesamt = daten.wert(s, p)
    aus = []
    art = main_wert(daten, ART)
    beginn, ende = main_wert(daten, BEGINN), main_wert(daten, ENDE)
    for r in sorted(set().union(*spalten)):
        drei = [r in sp for sp in spalten[:3]]
        if any(drei) and not all(drei):
            aus += [befund(i, a, p, r) for i in nach[1]]
        if r in spalten[1] and r in spalten[2] and art is not None:
            for nr in (2, 6):
                if (nr == 2 and art == "1") or (nr == 6 and (art != "1" or not hinweise)):
                    continue
                for i in nach[nr]:
                    proz, zeitraum = decken[i]
                    if zeitraum == "PERIOD_EMPTY" and (beginn is not None or ende is not None):
                        continue
                    if zeitraum == "PERIOD_GIVEN" and (beginn is None or ende is None):
                        continue
                    if betrag(spalten[2][r]) > decke(proz, betrag(spalten[1][r])):
                        aus.append(befund(i, k, p, r))
        if r in spalten[3] and r in spalten[2] and betrag(spalten[3][r]) > betrag(spalten[2][r]):
            aus += [befund(i, r_, p, r) for i in nach[4]]
    if gesamt is not None and spalten[2] and betrag(gesamt) != sum(betrag(v) for v in spalten[2].values()):
        aus += [befund(i, s, p) for i in nach[3]]
    if any(spalten) and gesamt is None:
        aus += [befund(i, s, p) for i in nach[5]]
    return aus


def zeile_81a(daten, p):
    s = BLOCK["2016"][0][4]
    art = main_wert(daten, ART)
    if daten.wert(s, p) is None or art is None:
        return []
    if art != "1":
        return [befund(REGEL_81A, s, p)]
    beginn, ende = main_wert(daten, BEGINN), main_wert(daten, ENDE)
    if beginn is None or ende is None:
        return []
    if tag_monat(beginn) == (1, 1) and datum(ende) == datetime.date(VZ, 12, 31):
        return [befund(REGEL_81A, s, p)]
    return []


def ausgleich(daten, p):
    f, r, v = (daten.wert(x, p) for x in (GEBILDET, AUFGELOEST, VERAEUSSERUNG))
    aus = []
    if f is not None and betrag(f) > 0 and r is None:
        aus.append(befund(AUSGLEICH["NONZERO_THEN_EMPTY"], AUFGELOEST, p))
    if f is not None and r is not None and betrag(r) < betrag(f) * Fraction("0.20") - Fraction("0.01"):
        aus.append(befund(AUSGLEICH["CUSTOM"], AUFGELOEST, p))
    if f is not None and v is not None and betrag(f) > betrag(v):
        aus.append(befund(AUSGLEICH["PRESENCE_COMPARE"], GEBILDET, p))
    return aus


def seiten(daten, p):
    aus = []
    for g, s in SEITEN.items():
        teile = [daten.wert(x, p) for x in s["teile"]]
        gegeben = [betrag(t) for t in teile if t is not None]
        gesamt = daten.wert(g, p)
        if gegeben and gesamt is None:
            aus.append(befund(s["list totals without grand total"], g, p))
        if gesamt is not None and not gegeben:
            aus.append(befund(s["grand total without list totals"], g, p))
        if gesamt is not None and gegeben and betrag(gesamt) != sum(gegeben):
            aus.append(befund(s["grand total differs from the sum"], g, p))
    return aus


def uebertraege(daten, p):
    aus = []
    for (t, c), ids in PAARE.items():
        aus += uebertrag(ids, daten.wert(c, p), daten.wert(t, p), c, p)
    return aus


def oracle(werte, fall):
    daten = Daten(werte)
    hinweise = bool(fall is not None and fall.hinweise)
    aus = []
    for p in daten.positionen("Beteiligter_2"):
        aus += ausgleich(daten, p) + seiten(daten, p) + uebertraege(daten, p) + zeile_81a(daten, p)
        for jahr in BLOCK:
            aus += block(daten, p, jahr, hinweise)
    return aus


def teilnehmer(position, werte=None):
    return se(position, str(10 + position), {k: v for k, v in (werte or {}).items() if v is not None})


def vereint(*teile):
    aus = {}
    for t in teile:
        aus.update(t)
    return aus


def fall(name, werte, pruefe=None, **weiter):
    """A case against the oracle; `pruefe`, findings written out, must be what
    the oracle gives for the ids they name (or (ids, findings))."""
    if pruefe is not None:
        ids, liste = pruefe if isinstance(pruefe, tuple) else ({b.regel for b in pruefe}, pruefe)
        mit_basis = {k: v for k, v in dict(BASIS, **werte).items() if v is not None}
        for gruppe in weiter.get("ohne", ()):
            mit_basis = {k: v for k, v in mit_basis.items()
                         if not FORMULAR.pfad[k.split("[")[0]].startswith(gruppe.rstrip("/") + "/")}
        probe = Fall(name, werte, [], **weiter)
        aus = sorted(repr(b) for b in oracle(mit_basis, probe) if b.regel in ids)
        soll = sorted(repr(b) for b in liste)
        if aus != soll:
            raise AssertionError("%s: the oracle gives %s, the case states %s" % (name, aus, soll))
    return Fall(name, werte, oracle, **weiter)
