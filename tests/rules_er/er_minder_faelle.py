"""What the case tables of the ER decrease amounts, grand totals and profit
effect share: the oracles of the column rules, the designation rules, the
grand totals and the profit-effect formulas (sums in fractions.Fraction),
and builders of the values of one participant."""

import er_faelle
from er_faelle import BEZEICHNUNGEN, MINDER_BEZEICHNUNGEN, bezeichnung_von
from er_faelle import anzeige, genau, spalten_orakel, summe, teilnehmer  # noqa: F401
from er_minderbetrag_spalten import FORMELN, KLASSENSUMMEN, SPALTEN
from faelle import B, betrag

# The designation field of every amount column's list, of both row files.
BEZEICHNUNG = bezeichnung_von(BEZEICHNUNGEN, MINDER_BEZEICHNUNGEN)
SP = {(s[4], s[5]): s for s in SPALTEN}
GESAMT_MEHR, GESAMT_MINDER, GEWINN, STPFL = "E6600810", "E6600820", "E6600830", "E6600889"
PAARE = (("669600", "E6600861", "E6600862"), ("669601", "E6600863", "E6600864"))

if len(SPALTEN) != 39:
    raise SystemExit("%d decrease columns, expected 39" % len(SPALTEN))


# --- Column totals (the oracle: er_faelle.spalten_orakel) ------------------------

def spalte(p, s, zeilenwerte, gesamt=None, bezeichnet=True):
    """Rows 1.. of column s (a SPALTEN entry) of participant p (None: the row
    holds only its designation), and its total."""
    return er_faelle.spalte(BEZEICHNUNG, p, s[0], s[1], zeilenwerte, gesamt, bezeichnet)


# --- Designations ----------------------------------------------------------------

def bezeichnung_orakel(regeln):
    """regeln: (rule id, designation, amounts) rows: a row with an amount and no designation."""
    def orakel(w, fall=None):
        aus = []
        for p in teilnehmer(w):
            for regelid, d, betraege in regeln:
                for r in range(1, 100):
                    if w.get("%s[%d,%d]" % (d, p, r)) is None and any(
                            w.get("%s[%d,%d]" % (b, p, r)) is not None for b in betraege):
                        aus.append(B(regelid, "%s[%d,%d]" % (d, p, r)))
        return aus
    return orakel


# --- Grand totals, profit effect, taxable profit -----------------------------------

def _wert(w, feld, p):
    return w.get("%s[%d]" % (feld, p))


def vorlagen(ziel, komponenten, abgleich, fehlt, allein, p, w, berechnet):
    """The three rules of one target at participant p; berechnet(values) is
    the computed value over the components that have one."""
    z = _wert(w, ziel, p)
    k = [_wert(w, f, p) for f in komponenten]
    da = [x for x in k if x is not None]
    aus = []
    if z is not None and da and betrag(z) != berechnet(k):
        aus.append(B(abgleich, "%s[%d]" % (ziel, p)))
    if z is None and da:
        aus.append(B(fehlt, "%s[%d]" % (ziel, p)))
    if z is not None and not da:
        aus.append(B(allein, "%s[%d]" % (ziel, p)))
    return aus


def gesamt_orakel(w, fall=None):
    aus = []
    for p in teilnehmer(w):
        for ziel, art, ids in ((GESAMT_MEHR, "mehr", ("669500", "669603", "669604")),
                               (GESAMT_MINDER, "minder", ("669550", "669606", "669607"))):
            aus += vorlagen(ziel, KLASSENSUMMEN[art], *ids, p, w, summe)
    return aus


def formel(regelid):
    """The value of a formula over the component texts (None counts 0), left to right."""
    def f(texte):
        wert = 0
        for (zeichen, _), t in zip(FORMELN[regelid], texte):
            x = betrag(t) if t is not None else 0
            wert = wert + x if zeichen == "+" else wert - x
        return wert
    return f


def gewinn_orakel(w, fall=None):
    aus = []
    for p in teilnehmer(w):
        for regelid, fehlt, allein in (("669555", "669608", "669609"), ("669605", "669610", "669611")):
            terme = [f for _, f in FORMELN[regelid]]
            ziel = GEWINN if regelid == "669555" else STPFL
            aus += vorlagen(ziel, terme, regelid, fehlt, allein, p, w, formel(regelid))
        for regelid, gesamt, korrektur in PAARE:
            if (_wert(w, gesamt, p) is None) != (_wert(w, korrektur, p) is None):
                aus.append(B(regelid, "%s[%d]" % (gesamt, p)))
    return aus


def werte(p, **felder_):
    """Single fields of participant p by id: werte(1, E6600810="1,00")."""
    return {"%s[%d]" % (f, p): v for f, v in felder_.items() if v is not None}


__all__ = ["anzeige"]
