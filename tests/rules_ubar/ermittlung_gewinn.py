"""The oracle of the 72 rules of the profit determination (/UBAR/Ermittlung_Gewinn)
and the cases' common base, shared by the tables faelle_eg_*.py.

Every table compares the findings of all 72 rules (SUITE). A case states the
findings of the rules it is about by hand; the oracle computes the findings
of every rule from the case's values (sums, limits and the fold of the
corrected profit with fractions.Fraction, the limits rounded up to the cent
with math.ceil) and must agree with the hand-written ones, so a case fails
when either the rules or its own statement is wrong.

Wherever a case does not set them itself, the carried lines 89 and 90 are
filled from lines 22 and 88 and the result lines 104, 107 and 109 from their
terms, so a case about one list draws no finding of the transfers and the
result lines by accident; None leaves a line empty.
"""

import math
from fractions import Fraction

from faelle import BASIS, B, Fall, betrag

SUITE = ["ubar/ermittlung_gewinn/listen.def", "ubar/ermittlung_gewinn/invest_2019_2021.def",
         "ubar/ermittlung_gewinn/ergebnis.def"]

# The suite's base: a legal form outside "KOE" (a partnership), trade or business.
EIGENE_BASIS = {"E6000602": "210", "E6000603": "2"}

RECHTSFORMGRUPPE = {}
for _gruppe, _codes in (("KOE", "310 320 350 360 370 450 490 510 590 621 810 820 834 910"),
                        ("PG", "200 210 220 230 240 250 260 270 280 290 920"),
                        ("TID", "110 120 130 140 150 160 190")):
    for _c in _codes.split():
        RECHTSFORMGRUPPE[_c] = _gruppe

# The itemised lists of the profit computation: designation, amount, total, pair, missing total, sum.
LISTEN = [
    ("E6007209", "E6007210", "E6007203", "600504", "600505", "600506"),  # line 91
    ("E6007252", "E6007253", "E6007204", "600507", "600508", "600509"),  # line 92
    ("E6007254", "E6007255", "E6007206", "600510", "600511", "600512"),  # line 94
    ("E6007256", "E6007257", "E6007207", "600513", "600514", "600515"),  # line 95
    ("E6006403", "E6006404", "E6006401", "600444", "600445", "600446"),  # line 100
    ("E6004807", "E6004808", "E6004804", "600447", "600448", "600449"),  # line 101
    ("E6006708", "E6006709", "E6006703", "600450", "600451", "600452"),  # line 103
]
# The correction lists: designation, amount, correction, total amount, total correction, and the rules
# row check, missing total (amount), sum (amount), missing total (correction), sum (correction), totals together.
KORREKTUREN = [
    ("E6006906", "E6006907", "E6006909", "E6006902", "E6006903",
     "600453", "600454", "600455", "600456", "600457", "600646"),  # line 106
    ("E6008106", "E6008107", "E6008108", "E6008104", "E6008105",
     "600694", "600695", "600696", "600697", "600698", "600693"),  # line 105
]
# The add-backs of 2019 to 2021: asset, costs, add-back, reduction, total; the rules pair, limit, sum,
# reduction, missing total; the share and whether the period is tested (None: not; True: both given;
# False: both empty); and 2019's second limit check.
INVEST = [
    ("E6007305", "E6007306", "E6007307", "E6007308", "E6007302",
     "600663", "600664", "600665", "600666", "600667", [("600664", 40, False), ("600688", 50, True)]),
    ("E6007405", "E6007406", "E6007407", "E6007408", "E6007402",
     "600673", "600674", "600675", "600676", "600677", [("600674", 50, None)]),
    ("E6007505", "E6007506", "E6007507", "E6007508", "E6007502",
     "600683", "600684", "600685", "600686", "600687", [("600684", 50, None)]),
]
INVEST_SUMMEN = ["E6009612", "E6009607", "E6009606", "E6007302", "E6007402", "E6007502", "E6004804"]

# The corrected profit: line 89 first, then the signed terms (lines 90 to 103).
START = "E6005501"
FALTUNG = [(-1, "E6005601"), (-1, "E6007203"), (-1, "E6007204"), (-1, "E6007205"),
           (+1, "E6007206"), (+1, "E6007207"), (+1, "E6007208"), (+1, "E6009612"), (+1, "E6009607"),
           (+1, "E6009606"), (+1, "E6007302"), (+1, "E6007402"), (+1, "E6007502"), (+1, "E6006401"),
           (-1, "E6004804"), (+1, "E6006702"), (+1, "E6006703")]
L104, L105, L106, L107, L108, L109, L110 = ("E6006801", "E6008105", "E6006903", "E6007002", "E6007102",
                                            "E6007202", "E6008503")
ERGEBNISZEILEN = [("600644", L107, [L104, L105, L106]), ("600645", L109, [L107, L108]),
                  ("600661", L110, [L104, L108])]


def text(x):
    """A Fraction in display form with two decimals ("-1234,50")."""
    cent = x * 100
    if cent.denominator != 1:
        raise ValueError("%s has more than two decimals" % x)
    n = abs(cent.numerator)
    return "%s%d,%02d" % ("-" if cent < 0 else "", n // 100, n % 100)


def zahl(w, feld):
    """The value of a field, 0 when it has none (as the rules read it)."""
    return betrag(w.get(feld)) or Fraction(0)


def hat(w, feld):
    return w.get(feld) is not None


def zeilen(w, feld):
    """Row number -> value of a list field, rows 1 to 99."""
    aus = {}
    if w.get(feld) is not None:
        aus[1] = w[feld]
    for r in range(1, 100):
        if w.get("%s[%d]" % (feld, r)) is not None:
            aus[r] = w["%s[%d]" % (feld, r)]
    return aus


def zeile(feld, r):
    return "%s[%d]" % (feld, r)


def gruppe(w):
    return RECHTSFORMGRUPPE.get(w.get("E6000602") or "")


def korrigierter_gewinn(w):
    return zahl(w, START) + sum(s * zahl(w, f) for s, f in FALTUNG)


def nach_oben(x):
    """Rounded to the cent towards plus infinity."""
    return Fraction(math.ceil(x * 100), 100)


def orakel(w):
    """The findings of the 72 rules over the values w."""
    aus = []
    for d, a, t, paar, ohne, summe in LISTEN + [("E6006705", "E6006706", "E6006702", "600690", None, "600691")]:
        bez, betr = zeilen(w, d), zeilen(w, a)
        for r in sorted(betr):
            if r not in bez and betrag(betr[r]) != 0:
                aus.append(B(paar, zeile(d, r)))
        if ohne and betr and not hat(w, t):
            aus.append(B(ohne, t))
        if betr and hat(w, t) and zahl(w, t) != sum(betrag(v) for v in betr.values()):
            aus.append(B(summe, t))

    for d, a, k, ta, tk, zeilenregel, ohne_a, summe_a, ohne_k, summe_k, beide in KORREKTUREN:
        spalten = [zeilen(w, f) for f in (d, a, k)]
        for r in sorted(set().union(*spalten)):
            if 0 < sum(r in s for s in spalten) < 3:
                aus.append(B(zeilenregel, zeile(d, r)))
        for spalte, total, ohne, summe in ((spalten[1], ta, ohne_a, summe_a), (spalten[2], tk, ohne_k, summe_k)):
            if spalte and not hat(w, total):
                aus.append(B(ohne, total))
            if spalte and hat(w, total) and zahl(w, total) != sum(betrag(v) for v in spalte.values()):
                aus.append(B(summe, total))
        if hat(w, ta) != hat(w, tk):
            aus.append(B(beide, ta))
    if hat(w, "E6000602") and gruppe(w) == "TID":
        g, k = zahl(w, "E6006902"), zahl(w, "E6006903")
        if (g > 0 and k > 0) or (g < 0 and k < 0):
            aus.append(B("600658", "E6006902"))

    # The change of the profit-determination method: designations count as rows.
    if (zeilen(w, "E6006705") or zeilen(w, "E6006706")) and not hat(w, "E6006702"):
        aus.append(B("600692", "E6006702"))
    if w.get("E6000502") == "1" and not hat(w, "E6006702"):
        aus.append(B("600043", "E6006702"))

    for s, k, h, rd, t, paar, _, summe, herab, ohne, grenzen in INVEST:
        spalten = [zeilen(w, f) for f in (s, k, h, rd)]
        for r in sorted(set().union(*spalten[:3])):
            if 0 < sum(r in sp for sp in spalten[:3]) < 3:
                aus.append(B(paar, zeile(s, r)))
        zeitraum = [hat(w, "E6000302"), hat(w, "E6000303")]
        for r in sorted(set(spalten[1]) & set(spalten[2])):
            if not hat(w, "E6000603") or w["E6000603"] == "1":
                continue
            for regel, anteil, mit_zeitraum in grenzen:
                if mit_zeitraum is True and not all(zeitraum) or mit_zeitraum is False and any(zeitraum):
                    continue
                grenze = nach_oben(Fraction(anteil) * betrag(spalten[1][r]) / 100)
                if betrag(spalten[2][r]) > grenze:
                    aus.append(B(regel, zeile(k, r)))
        if spalten[2] and hat(w, t) and zahl(w, t) != sum(betrag(v) for v in spalten[2].values()):
            aus.append(B(summe, t))
        for r in sorted(set(spalten[3]) & set(spalten[2])):
            if betrag(spalten[3][r]) > betrag(spalten[2][r]):
                aus.append(B(herab, zeile(rd, r)))
        if any(spalten) and not hat(w, t):
            aus.append(B(ohne, t))
    if hat(w, "E6000602") and gruppe(w) == "KOE" and any(hat(w, f) for f in INVEST_SUMMEN):
        aus.append(B("600085", "E6009606"))

    for ziel, quelle, nur_ziel, nur_quelle, anders in (("E6005501", "E6001201", "604028", "604029", "604030"),
                                                       ("E6005601", "E6005301", "604038", "604039", "604040")):
        if hat(w, ziel) and not hat(w, quelle):
            aus.append(B(nur_ziel, ziel))
        if hat(w, quelle) and not hat(w, ziel):
            aus.append(B(nur_quelle, ziel))
        if hat(w, ziel) and hat(w, quelle) and zahl(w, ziel) != zahl(w, quelle):
            aus.append(B(anders, ziel))

    for regel, feld in (("600640", L104), ("600641", L107), ("600642", L109)):
        if not hat(w, feld):
            aus.append(B(regel, feld))
    if hat(w, L104) and any(hat(w, f) for f in [START] + [f for _, f in FALTUNG]) and \
            zahl(w, L104) != korrigierter_gewinn(w):
        aus.append(B("600648", L104))
    for regel, r, terme in ERGEBNISZEILEN:
        if hat(w, r) and any(hat(w, f) for f in terme) and zahl(w, r) != sum(zahl(w, f) for f in terme):
            aus.append(B(regel, r))

    if hat(w, "E6007203") and zahl(w, "E6007203") > 3000:
        aus.append(B("600678", "E6007203"))
    for regel, block, total, anker in (("600680", ["E6007203", "E6007204", "E6007205"], "E6001201", "E6007203"),
                                       ("600681", ["E6007206", "E6007207", "E6007208"], "E6005301", "E6007206")):
        if any(hat(w, f) for f in block) and hat(w, total) and sum(zahl(w, f) for f in block) > zahl(w, total):
            aus.append(B(regel, anker))
    if (hat(w, "E6007205") or hat(w, "E6007208")) and hat(w, "E6000602") and gruppe(w) == "KOE":
        aus.append(B("600679", "E6007205"))
    return aus


def werte_mit_ergebnis(werte):
    """The case's values on the base, with lines 89, 90, 104, 107 and 109 filled from their terms where
    the case does not set them."""
    w = dict(EIGENE_BASIS, **werte)
    gesamt = dict(BASIS, **w)
    if "E6005501" not in w and hat(gesamt, "E6001201"):
        w["E6005501"] = gesamt["E6001201"]
    if "E6005601" not in w and hat(gesamt, "E6005301"):
        w["E6005601"] = gesamt["E6005301"]
    gesamt = dict(BASIS, **w)
    if L104 not in w:
        w[L104] = text(korrigierter_gewinn(gesamt))
    gesamt = dict(BASIS, **w)
    if L107 not in w:
        w[L107] = text(sum(zahl(gesamt, f) for f in (L104, L105, L106)))
    gesamt = dict(BASIS, **w)
    if L109 not in w:
        w[L109] = text(zahl(gesamt, L107) + zahl(gesamt, L108))
    return w


def fall(name, werte, hand, regeln, formal=None):
    """A case: the hand-written findings `hand` of the rules `regeln` (ids); the findings of every other
    rule of the suite come from the oracle, which must agree with `hand` on `regeln`."""
    regeln = set(regeln)
    w = werte_mit_ergebnis(werte)

    def erwartet(alle, _fall):
        berechnet = orakel(alle)
        eigene = sorted((b.regel, b.feld) for b in berechnet if b.regel in regeln)
        if eigene != sorted((b.regel, b.feld) for b in hand):
            raise AssertionError("%s: the oracle gives %s, the case states %s" % (name, eigene, hand))
        return [b for b in berechnet if b.regel not in regeln] + list(hand)

    for b in hand:
        if b.regel not in regeln:
            raise AssertionError("%s: %s is not among the case's rules" % (name, b.regel))
    return Fall(name, w, erwartet, formal=formal)
