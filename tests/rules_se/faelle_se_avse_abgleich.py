"""Cases of the SE values checked against the partner's AVSE, matched by
participant key: the six transfers (SE present, SE key present, AVSE
present, unequal) and the two lower bounds of lines 20 and 64. Keys differ
from instance numbers; sums with Fraction. The transfers are stated here."""

from fractions import Fraction

from beteiligte import anzeige, avse, partner, se
from faelle import Fall, betrag
from se_partner import ABGAENGE_OHNE_UMLAUF, Partner, Uebertrag, zahl

SUITE = ["se/avse_abgleich.def"]
# The SE value given for a key with an SE, its AVSE source given, and the two unequal.
UEBERTRAEGE = [Uebertrag(i, z, "DIFFER", q, art, mit_schluessel=True) for i, z, art, q in [
    ("630657", "E6302401", "LIST", ABGAENGE_OHNE_UMLAUF), ("636839", "E6302001", "FIELD", "E6507227"),
    ("636846", "E6301901", "FIELD", "E6507071"), ("637846", "E6303302", "FIELD", "E6517399"),
    ("637848", "E6302201", "PLUS", "E6507045 E6507371"), ("637850", "E6302101", "FIELD", "E6507372")]]
WARE, UMLAUF = "E6301601", "E6507517"
ABZIEHBAR, NICHT_ABZIEHBAR, GEBAEUDETEIL = "E6303101", "E6305102", "E6507139"


def orakel(w, _fall):
    t = Partner(w)
    aus = []
    for k in t.schluessel:
        for u in UEBERTRAEGE:
            ziel = t.se_wert(u.ziel, k)
            vorhanden, wert = u.quelle(t, k)
            if ziel is not None and k in t.se and vorhanden and betrag(ziel) != wert:
                aus.append(t.se_anker(u.id, u.ziel, k))
        wert, grenze = t.se_wert(WARE, k), t.avse_wert(UMLAUF, k)
        if grenze is not None and ((wert is not None and betrag(wert) < betrag(grenze)) or
                                   (wert is None and betrag(grenze) > 0)):
            aus.append(t.se_anker("637907", WARE, k))
        a, b, grenze = t.se_wert(ABZIEHBAR, k), t.se_wert(NICHT_ABZIEHBAR, k), t.avse_wert(GEBAEUDETEIL, k)
        if grenze is not None:
            if (a is not None or b is not None) and betrag(grenze) > zahl(a) + zahl(b):
                aus.append(t.se_anker("637908", NICHT_ABZIEHBAR, k))
            elif a is None and b is None and betrag(grenze) > 0:
                aus.append(t.se_anker("637908", NICHT_ABZIEHBAR, k))
    return aus


def gleich(cent=0):
    """(SE values, AVSE values) of all six transfers: the n-th source's fields
    (two of a list) 100 n, 100 n + 1, the SE field their sum and `cent`."""
    se_w, avse_w = {}, {}
    for n, u in enumerate(UEBERTRAEGE, start=1):
        teile = [Fraction(100 * n + i) for i in range(len(u.quellen[:2]))]
        avse_w.update({q: anzeige(x) for q, x in zip(u.quellen, teile)})
        se_w[u.ziel] = anzeige(sum(teile) + Fraction(cent, 100))
    return se_w, avse_w


def paar(sp, ap, schluessel, se_werte, avse_werte, avse_schluessel=None):
    return partner(se(sp, schluessel, se_werte), avse(ap, avse_schluessel or schluessel, avse_werte))


def tabelle(feld_se, feld_avse, zeilen, se_felder=None):
    """One key per row of a table: SE position n keyed 100 + n, AVSE position
    reversed; a None leaves the field out."""
    aus = {}
    m = len(zeilen)
    for n, z in enumerate(zeilen, start=1):
        *se_werte, grenze = z
        s = {f: v for f, v in zip(se_felder or [feld_se], se_werte) if v is not None}
        aus.update(se(n, str(100 + n), s))
        aus.update(avse(m + 1 - n, str(100 + n), {feld_avse: grenze} if grenze is not None else {}))
    return aus


FAELLE = [
    Fall("SE 1 keyed 2, SE 2 keyed 1, AVSE keyed 1: compared with SE 2", partner(
        se(1, "2", {"E6302001": "10,00"}), se(2, "1", {"E6302001": "50,00"}),
        avse(1, "1", {"E6507227": "50,01"})), orakel),
    Fall("all six equal at key 3, each 0,01 above at key 4", partner(
        se(1, "4", gleich(1)[0]), se(2, "3", gleich()[0]),
        avse(1, "3", gleich()[1]), avse(2, "4", gleich()[1])), orakel),
    Fall("keys 07 and 7 are one participant", paar(1, 1, "07", {"E6302101": "5,00"}, {"E6507372": "5,01"},
                                                   avse_schluessel="7"), orakel),
    Fall("a participant only in SE, one only in AVSE: no transfer finding", partner(
        se(1, "1", gleich(1)[0]), avse(1, "2", gleich()[1])), orakel),
    Fall("disposals: 1200 against 1000 + 200, 0 without disposals, 0 against a disposal 0, absent SE", partner(
        se(1, "1", {"E6302401": "1200,00"}), avse(1, "1", {"E6507021": "1000,00", "E6507323": "200,00"}),
        se(2, "2", {"E6302401": "0,00"}), avse(2, "2", {}),
        se(3, "3", {"E6302401": "0,00"}), avse(3, "3", {"E6507441": "0,00"}),
        se(4, "4", {}), avse(4, "4", {"E6507021": "5,00"}),
        se(5, "5", {"E6302401": "1200,00"}), avse(5, "5", {"E6507021": "1000,00", "E6507363": "199,99"})),
        orakel),
    Fall("special depreciation: 500 against (absent, 500) and (absent, 400)", partner(
        se(1, "1", {"E6302201": "500,00"}), avse(1, "1", {"E6507371": "500,00"}),
        se(2, "2", {"E6302201": "500,00"}), avse(2, "2", {"E6507371": "400,00"})), orakel),
    Fall("line 20 against line 29: (100, 150) (150, 150) (200, 150) (absent, 20) (absent, 0) (0, 20) (20, absent)",
         tabelle(WARE, UMLAUF, [("100,00", "150,00"), ("150,00", "150,00"), ("200,00", "150,00"), (None, "20,00"),
                                (None, "0,00"), ("0,00", "20,00"), ("20,00", None)]), orakel),
    Fall("line 64 against line 11: (30, -, 40) (30, 10, 40) (-, -, 5) (-, -, 0) (30, -, -)",
         tabelle(None, GEBAEUDETEIL, [("30,00", None, "40,00"), ("30,00", "10,00", "40,00"), (None, None, "5,00"),
                                      (None, None, "0,00"), ("30,00", None, None)],
                 se_felder=[ABZIEHBAR, NICHT_ABZIEHBAR]), orakel),
    Fall("a key only in AVSE with line 29 20,00 and line 11 5,00: both lower bounds at SE's not-found participant",
         partner(se(1, "1"), avse(1, "9", {UMLAUF: "20,00", GEBAEUDETEIL: "5,00"})), orakel),
    Fall("keys 2 and 10: the finding of key 10 first", partner(
        se(1, "2", {"E6302001": "1,00"}), se(2, "10", {"E6302001": "1,00"}),
        avse(1, "10", {"E6507227": "2,00"}), avse(2, "2", {"E6507227": "2,00"})), orakel, geordnet=True),
]
