"""The oracle of the header and agriculture case tables: the findings of the
header rules, the viticulture lines and totals, the confirmation and the
forestry flat rates, computed from a case's values (amounts with
fractions.Fraction, rounded up to the cent where a rule rounds; dates with
datetime). A case states which rules it expects (`nur`); the oracle's
findings must name exactly those, so an oracle that drifts from the case's
intent fails the case instead of following it."""

import datetime
import fractions
import math

from faelle import B, VZ, betrag, heute_von

# Lines 7 to 11: given-together rule, product rule, reference amount, litres, expenses.
ZEILEN = [
    ("670004", "670005", "E6700703", "E6700701", "E6700702"),
    ("670006", "670007", "E6700803", "E6700801", "E6700802"),
    ("670008", "670009", "E6700903", "E6700901", "E6700902"),
    ("670010", "670011", "E6701003", "E6701001", "E6701002"),
    ("670015", "670016", "E6701004", "E6701005", "E6701006"),
]
EINTRAG = ["E6700601", "E6700602", "E6700703", "E6700701", "E6700803", "E6700801", "E6700903", "E6700901",
           "E6701003", "E6701001", "E6701004", "E6701005", "E6701101"]
AUSGABEN = ["E6700603", "E6700702", "E6700802", "E6700902", "E6701002", "E6701006"]
BESTAETIGUNG = EINTRAG + ["E6701301", "E6701401", "E6701501"]
HAUPTFORM = ["E6000101", "E6000301", "E6000401", "E6000501", "E6000601"]
# The forestry lines: pair rule, percentage rule, receipts, flat rate, rate.
FORST = [
    ("670101", "670102", "E6701301", "E6701302", fractions.Fraction(20, 100)),
    ("670103", "670104", "E6701401", "E6701402", fractions.Fraction(55, 100)),
]
PFLICHT = [("10436", "Bundesfinanzamtsnummer"), ("10438", "Bescheid"), ("10100", "AbsName"), ("10130", "AbsOrt"),
           ("10110", "AbsStr"), ("10435", "Copyright"), ("10423", "OrdNrArt"), ("10425", "Unterfallart"),
           ("10427", "Vorgang"), ("109000004", "Zeitraum")]


def hat(w, f):
    return w.get(f) is not None


def zahl(w, f):
    """A number field's value; without a value 0."""
    return betrag(w[f]) if hat(w, f) else fractions.Fraction(0)


def auf_cent(x):
    """Rounded up to the cent (towards plus infinity)."""
    return fractions.Fraction(math.ceil(x * 100), 100)


def summe(w, felder):
    return sum((zahl(w, f) for f in felder), fractions.Fraction(0))


def weinbau_zeilen(w):
    aus = []
    if hat(w, "E6700603") and hat(w, "E6700601") != hat(w, "E6700602"):
        aus.append(B("670001", "E6700603"))
    if not hat(w, "E6700603") and (hat(w, "E6700601") or hat(w, "E6700602")):
        aus.append(B("670002", "E6700603"))
    # Not rounded; an absent operand enters as 0.
    if hat(w, "E6700603") and (hat(w, "E6700601") or hat(w, "E6700602")) and \
            zahl(w, "E6700603") != zahl(w, "E6700601") * zahl(w, "E6700602"):
        aus.append(B("670003", "E6700603"))
    for zusammen, produkt, richt, liter, ausgaben in ZEILEN:
        da = [hat(w, f) for f in (richt, liter, ausgaben)]
        if any(da) and not all(da):
            aus.append(B(zusammen, liter))
        if all(da) and zahl(w, ausgaben) != auf_cent(zahl(w, richt) * zahl(w, liter)):
            aus.append(B(produkt, ausgaben))
    return aus


def weinbau_summen(w):
    aus = []
    if hat(w, "E6700501") and any(hat(w, f) for f in EINTRAG):
        aus.append(B("670000", "E6700501"))
    ausgaben = any(hat(w, f) for f in AUSGABEN)
    if not hat(w, "E6701101") and ausgaben:
        aus.append(B("670012", "E6701101"))
    if hat(w, "E6701101") and ausgaben and zahl(w, "E6701101") != summe(w, AUSGABEN):
        aus.append(B("670013", "E6701101"))
    if hat(w, "E6701101") and not ausgaben:
        aus.append(B("670014", "E6701101"))
    if not hat(w, "E6700401") and any(hat(w, f) for f in BESTAETIGUNG):
        aus.append(B("670050", "E6700401"))
    return aus


def forst(w):
    aus = []
    if not hat(w, "E6701201") and any(hat(w, f) for f in ("E6701301", "E6701401", "E6701501")):
        aus.append(B("670100", "E6701201"))
    for paar, prozent, einnahmen, pauschal, satz in FORST:
        if hat(w, einnahmen) != hat(w, pauschal):
            aus.append(B(paar, einnahmen))
        if hat(w, einnahmen) and hat(w, pauschal) and zahl(w, pauschal) != auf_cent(satz * zahl(w, einnahmen)):
            aus.append(B(prozent, pauschal))
    pauschalen = [f for _, _, _, f, _ in FORST]
    if not hat(w, "E6701501") and any(hat(w, f) for f in pauschalen):
        aus.append(B("670105", "E6701501"))
    if hat(w, "E6701501") and any(hat(w, f) for f in pauschalen) and zahl(w, "E6701501") != summe(w, pauschalen):
        aus.append(B("670106", "E6701501"))
    if hat(w, "E6701501") and not any(hat(w, f) for f in pauschalen):
        aus.append(B("670107", "E6701501"))
    if (hat(w, "E6701301") or hat(w, "E6701401")) and \
            summe(w, ["E6701301", "E6701401"]) > summe(w, HAUPTFORM):
        aus.append(B("670108", "E6701301"))
    return aus


def jahr_aus_text(text):
    """The number of the first four characters when all are digits, else 0."""
    if text is None or len(text) < 4 or not all(c in "0123456789" for c in text[:4]):
        return 0
    return int(text[:4])


def vorsatz(w, fall):
    """The header rules; the recipient of the delivery gives the tax-office
    number (blank: none)."""
    werte = dict(w)
    if fall.empfaenger.strip():
        werte["Bundesfinanzamtsnummer"] = fall.empfaenger
    aus = [B(regel, feld) for regel, feld in PFLICHT if not hat(werte, feld)]
    for regel, feld in (("10079", "ID"), ("10080", "IDEhefrau")):
        if hat(w, feld):
            aus.append(B(regel, feld))
    if w.get("Bescheid") == "2" and (hat(w, "SchluesselRueckuebermittlung") or hat(w, "AdresseRueckuebermittlung")):
        aus.append(B("10437", "Bescheid"))
    if w.get("OrdNrArt") == "O" and hat(w, "StNr"):
        aus.append(B("10434", "OrdNrArt"))
    if w.get("OrdNrArt") == "S" and not hat(w, "StNr"):
        aus.append(B("10433", "StNr"))
    jahr = jahr_aus_text(w.get("Zeitraum"))
    if hat(w, "Zeitraum") and jahr != VZ:
        aus.append(B("109000005", "Zeitraum"))
    if fall.hinweise and heute_von(fall).year <= datetime.date(VZ, 1, 1).year and jahr == VZ:
        aus.append(B("109000009", "Zeitraum"))
    return aus


def nur(orakel, *regeln):
    """Expected findings: the oracle's, which must name exactly these rules."""
    def erwartet(w, fall):
        befunde = orakel(w, fall) if orakel is vorsatz else orakel(w)
        gefunden = sorted(b.regel for b in befunde)
        assert gefunden == sorted(regeln), "the oracle gives %s, the case expects %s" % (gefunden, sorted(regeln))
        return befunde
    return erwartet
