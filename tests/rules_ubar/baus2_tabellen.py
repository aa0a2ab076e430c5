"""The lists, carried amounts and single checks of the second half of the
business expenses as the description of the rules gives them (not read from
the committed rows, so that a transcription fault shows), with the oracles
of their rules; amounts with fractions.Fraction."""

from fractions import Fraction

import listendreier
from faelle import B, betrag
from listendreier import text  # noqa: F401


class Liste:
    def __init__(self, d, a, t, erste, vorzeichen):
        self.d, self.a, self.t = d, a, t
        self.paar, self.ohne, self.summe = (str(erste + i) for i in range(3))
        self.vorzeichen = vorzeichen  # the amounts admit negative values


# Lines 42, 43, 81 to 86 (row level 4) and 67 to 71 (row level 5).
LISTEN = [
    Liste("E6003105", "E6003106", "E6003102", 600345, False),
    Liste("E6002302", "E6002303", "E6002301", 600348, False),
    Liste("E6005802", "E6005803", "E6005801", 600423, True),
    Liste("E6005908", "E6005909", "E6005903", 600426, True),
    Liste("E6006004", "E6006005", "E6006003", 600429, True),
    Liste("E6006104", "E6006105", "E6006103", 600432, False),
    Liste("E6002702", "E6002703", "E6002701", 600435, False),
    Liste("E6003704", "E6003705", "E6003702", 600438, False),
    Liste("E6004005", "E6004006", "E6004001", 600396, False),
    Liste("E6004103", "E6004104", "E6004101", 600399, False),
    Liste("E6005105", "E6005106", "E6005102", 600402, True),
    Liste("E6004305", "E6004306", "E6004301", 600405, True),
    Liste("E6004007", "E6004008", "E6004002", 600408, True),
    Liste("E6004105", "E6004106", "E6004102", 600411, True),
    Liste("E6005005", "E6005006", "E6005002", 600414, False),
    Liste("E6003103", "E6003104", "E6003101", 600417, True),
    Liste("E6004307", "E6004308", "E6004302", 600420, True),
]
LISTENREGELN = {i for l in LISTEN for i in (l.paar, l.ohne, l.summe)}
assert len(LISTENREGELN) == 51


class Betrag:
    """A carried amount: the main-form field M, the register side, the rules
    of the missing transfer, the missing register amount and the mismatch."""

    def __init__(self, m, seite, quelle_fehlt, ziel_fehlt, abweichung):
        self.m, self.seite = m, seite
        self.quelle_fehlt, self.ziel_fehlt, self.abweichung = quelle_fehlt, ziel_fehlt, abweichung


ABGAENGE = ["E6007021", "E6007041", "E6007061", "E6007121", "E6007141", "E6007228", "E6007323", "E6007343",
            "E6007363", "E6007421", "E6007441"]
BETRAEGE = [
    Betrag("E6001901", ["E6007071"], "606840", "607901", "606846"),
    Betrag("E6002001", ["E6007227"], "606847", "607902", "606839"),
    Betrag("E6002101", ["E6007372"], "607849", "607903", "607850"),
    Betrag("E6002201", ["E6007045", "E6007371"], "607847", "607904", "607848"),
    Betrag("E6002401", ABGAENGE, "607900", "607905", "600657"),
    Betrag("E6003302", ["E6017399"], "607851", "607906", "607846"),
]
REGISTERREGELN = {i for b in BETRAEGE for i in (b.quelle_fehlt, b.ziel_fehlt, b.abweichung)}
assert len(REGISTERREGELN) == 18

EINZELREGELN = {"600562", "600563", "600564", "600573", "607908"}
KOE = {"310", "320", "350", "360", "370", "450", "490", "510", "590", "621", "810", "820", "834", "910"}


def gegeben(w, feld):
    return w.get(feld) is not None


def zahl(w, feld):
    """The value as the rules read it: an empty field counts 0."""
    return betrag(w[feld]) if gegeben(w, feld) else Fraction(0)


def listenbefunde(w, _fall=None):
    return listendreier.listenbefunde(LISTEN, w)


def registerbefunde(w, _fall=None):
    aus = []
    for b in BETRAEGE:
        seite = [f for f in b.seite if gegeben(w, f)]
        if seite and not gegeben(w, b.m):
            aus.append(B(b.quelle_fehlt, b.m))
        if gegeben(w, b.m) and not seite:
            aus.append(B(b.ziel_fehlt, b.m))
        if gegeben(w, b.m) and seite and betrag(w[b.m]) != sum(betrag(w[f]) for f in seite):
            aus.append(B(b.abweichung, b.m))
    return aus


ZUSATZ = ["E6009612", "E6009607", "E6009606", "E6007302", "E6007402", "E6007502"]


def einzelbefunde(w, _fall=None):
    aus = []
    if (gegeben(w, "E6002701") or gegeben(w, "E6000901")) and not any(
            gegeben(w, f) for f in ("E6002101", "E6005801", "E6005903", "E6006003", "E6006103", "E6004202")):
        aus.append(B("600562", "E6002701"))
    if gegeben(w, "E6003102") and gegeben(w, "E6000602") and w["E6000602"] not in KOE \
            and not any(gegeben(w, f) for f in ZUSATZ):
        aus.append(B("600563", "E6003102"))
    if zahl(w, "E6002701") > 0 and all(zahl(w, f) == 0 for f in ("E6005801", "E6005903", "E6006003", "E6006103")):
        aus.append(B("600564", "E6002701"))
    if gegeben(w, "E6003102") and any(gegeben(w, f) for f in ZUSATZ) \
            and zahl(w, "E6003102") > sum(zahl(w, f) for f in ZUSATZ):
        aus.append(B("600573", "E6003102"))
    if gegeben(w, "E6007139"):
        zeile70 = [f for f in ("E6003101", "E6005102") if gegeben(w, f)]
        grenze = sum(zahl(w, f) for f in zeile70) if zeile70 else Fraction(0)
        if zahl(w, "E6007139") > grenze:
            aus.append(B("607908", "E6003101"))
    return aus
