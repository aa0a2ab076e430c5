"""The oracle of the 72 rules of the appendix SZ and the consistent base of
its case tables (faelle_sz_*.py).

The base is one declaration whose five sections of SZ and whose main-form
lines 22, 88, 62, 67, 103, 108, 125 and 126 agree; the computed lines 10,
12, 14, 16, 17, 19 (both columns), 20, 22 (both columns), 23, 24, 28, 29 and
108 are computed here with fractions.Fraction (line 24 rounded down to the
cent with math.floor), never typed in. `orakel` gives every finding of the
72 rules for any values: the 52 rules of the group run only when the
declaration holds SZ, the 20 that read the main form always."""

import math
import os
import re
from fractions import Fraction

from faelle import B, Fall, betrag

HIER = os.path.dirname(os.path.abspath(__file__))


def _sz_felder():
    """Every field of the group SZ, from the form's tables."""
    felder = set()
    with open(os.path.join(HIER, "..", "..", "validator", "meta", "Q35Tabellen.cpp"), encoding="utf-8") as f:
        for z in f:
            m = re.match(r'^\s*\{\d+, "([^"]+)", "/SZ/', z)
            if m:
                felder.add(m.group(1))
    return felder


SZ_FELDER = _sz_felder()
ZEILE = {  # line -> field
    4: "E6014101", 5: "E6014201", 6: "E6014301", 7: "E6014401", 8: "E6014501", 9: "E6014601", 10: "E6012802",
    11: "E6012501", 12: "E6012201", 13: "E6012301", 14: "E6012601", 15: "E6011301", 16: "E6011401",
    17: "E6011501", 18: "E6011601", "19v": "E6011701", 20: "E6011801", 21: "E6011901", "22v": "E6012001",
    "19h": "E6011702", "22h": "E6012002", 23: "E6012102", 24: "E6013401", 25: "E6012202", 26: "E6012302",
    28: "E6013801", 29: "E6013901",
}
HAUPT = {  # main-form line -> field
    22: "E6001201", 23: "E6002304", 62: "E6004303", 67: "E6004001", 68: "E6004101", 70: "E6005102",
    71: "E6004301", 85: "E6002701", 86: "E6003702", 88: "E6005301", 102: "E6006702", 103: "E6006703",
    108: "E6007102", 125: "E6006601", 126: "E6006701",
}
LUF_12, LUF_16 = "E6701101", "E6701501"
# The detail lists: designation, amount, total, pairing, missing-total and total rule.
LISTEN = [
    ("E6014302", "E6014303", "E6014301", "606661", "606659", "606660"),
    ("E6014402", "E6014403", "E6014401", "606664", "606662", "606663"),
    ("E6014502", "E6014503", "E6014501", "606667", "606665", "606666"),
    ("E6014602", "E6014603", "E6014601", "606670", "606668", "606669"),
    ("E6012303", "E6012304", "E6012302", "606649", "606650", "606651"),
]
TID = {"110", "120", "130", "140", "150", "160", "190"}


def text(x):
    """A Fraction in display form with two decimals: -13000,00."""
    cent = x * 100
    if cent.denominator != 1:
        raise ValueError("not a cent amount: %s" % x)
    c = int(cent)
    return "%s%d,%02d" % ("-" if c < 0 else "", abs(c) // 100, abs(c) % 100)


def abrunden(x):
    return Fraction(math.floor(x * 100), 100)


def basis():
    """The consistent base: inputs given, computed lines computed."""
    w = {
        HAUPT[22]: "100000,00", HAUPT[88]: "60000,00", HAUPT[62]: "5000,00", HAUPT[67]: "1200,00",
        HAUPT[103]: "-300,00", HAUPT[125]: "30000,00", HAUPT[126]: "2000,00", "E6000502": "1",
        ZEILE[4]: "100000,00", ZEILE[5]: "60000,00",
        "E6014302[1]": "Investitionszulage", "E6014303[1]": "500,00", ZEILE[6]: "500,00",
        "E6014402[1]": "Geschenke", "E6014403[1]": "1200,00", ZEILE[7]: "1200,00",
        "E6014502[1]": "KG-Beteiligung", "E6014503[1]": "-300,00", ZEILE[8]: "-300,00",
        "E6014602[1]": "Veräußerungsgewinn", "E6014603[1]": "2000,00", ZEILE[9]: "2000,00",
        ZEILE[11]: "30000,00", ZEILE[13]: "2000,00", ZEILE[15]: "20000,00",
        ZEILE[18]: "50000,00", ZEILE[21]: "8000,00",
        ZEILE[25]: "5000,00", "E6012303[1]": "Kontokorrent", "E6012304[1]": "400,00", ZEILE[26]: "400,00",
    }
    return rechne(w)


def rechne(w):
    """The computed lines from the inputs of w (in place)."""
    z = lambda n: betrag(w.get(ZEILE[n])) or 0  # noqa: E731
    w[ZEILE[10]] = text(z(4) - z(5) + z(6) - z(7) + z(8) + z(9))
    w[ZEILE[12]] = w[ZEILE[10]]
    w[ZEILE[14]] = text(z(11) - z(12) - z(13))
    w[ZEILE[16]] = text(z(14) + z(15))
    w[ZEILE[17]] = w[ZEILE[11]]
    w[ZEILE["19v"]] = text(z(17) + z(18))
    w[ZEILE[20]] = w[ZEILE[13]]
    w[ZEILE["22v"]] = text(z(20) + z(21))
    w[ZEILE["19h"]] = w[ZEILE["19v"]]
    w[ZEILE["22h"]] = w[ZEILE["22v"]]
    w[ZEILE[23]] = text(z("19h") - z("22h"))
    w[ZEILE[24]] = text(max(Fraction(0), abrunden(min(Fraction("0.06") * z(16), Fraction("0.06") * z(23)))))
    w[ZEILE[28]] = text(max(Fraction(0), z(25) - z(26) - 2050))
    w[ZEILE[29]] = text(min(z(24), z(28)))
    w[HAUPT[108]] = w[ZEILE[29]]
    return w


BASIS = basis()
OHNE_SZ = {f: None for f in BASIS if f.split("[")[0] in SZ_FELDER}


def zeilen(w, feld):
    aus = {}
    for r in range(1, 100):
        v = w.get("%s[%d]" % (feld, r), w.get(feld) if r == 1 else None)
        if v is not None:
            aus[r] = v
    return aus


def orakel(w, _fall):
    g = lambda f: w.get(f) is not None  # noqa: E731
    n = lambda f: betrag(w.get(f)) or Fraction(0)  # noqa: E731
    hat = lambda *fs: any(g(f) for f in fs)  # noqa: E731
    alle = lambda *fs: all(g(f) for f in fs)  # noqa: E731
    leer = lambda *fs: not hat(*fs)  # noqa: E731
    Z, H = ZEILE, HAUPT
    sz = any(w.get(k) is not None and k.split("[")[0] in SZ_FELDER for k in w)
    aus = []

    def wenn(bedingung, regel, feld):
        if bedingung:
            aus.append(B(regel, feld))

    if sz:
        eingaben = [Z[i] for i in (4, 5, 6, 7, 8, 9)]
        wenn(hat(*eingaben) and leer(Z[10]), "606414", Z[10])
        wenn(g(Z[10]) and leer(*eingaben), "606415", Z[10])
        wenn(g(Z[10]) and hat(*eingaben) and
             n(Z[10]) != n(Z[4]) - n(Z[5]) + n(Z[6]) - n(Z[7]) + n(Z[8]) + n(Z[9]), "606416", Z[10])
        for d, a, t, paar, ohne, summe in LISTEN:
            bez, betr = zeilen(w, d), zeilen(w, a)
            for r in sorted(set(bez) | set(betr)):
                wenn((r in bez) != (r in betr), paar, "%s[%d]" % (d, r))
            wenn(betr and leer(t), ohne, t)
            wenn(betr and g(t) and n(t) != sum(betrag(v) for v in betr.values()), summe, t)
        wenn(g(Z[12]) and g(Z[10]) and n(Z[12]) != n(Z[10]), "606421", Z[12])
        wenn(hat(Z[11], Z[12], Z[13]) and leer(Z[14]), "606431", Z[14])
        wenn(g(Z[14]) and leer(Z[11], Z[12], Z[13]), "606432", Z[14])
        wenn(g(Z[14]) and hat(Z[11], Z[12], Z[13]) and n(Z[14]) != n(Z[11]) - n(Z[12]) - n(Z[13]), "606433", Z[14])
        wenn(g(Z[16]) and hat(Z[14], Z[15]) and n(Z[16]) != n(Z[14]) + n(Z[15]), "606489", Z[16])
        wenn(g(Z[16]) and leer(Z[14], Z[15]), "606490", Z[16])
        wenn(hat(Z[14], Z[15]) and leer(Z[16]), "606494", Z[16])
        wenn(g(Z[10]) != g(Z[12]), "606652", Z[12])
        for j, (lfd, sek, vorj, kum, haupt) in enumerate([(17, 11, 18, "19v", "19h"), (20, 13, 21, "22v", "22h")]):
            gleich, gemeinsam, summe, ohne_posten, ohne_kum, spalte, spalten = [
                ("606495", "606497", "606498", "606603", "606604", "606605", "606606"),
                ("606607", "606608", "606609", "606613", "606614", "606615", "606616")][j]
            wenn(alle(Z[lfd], Z[sek]) and n(Z[lfd]) != n(Z[sek]), gleich, Z[lfd])
            wenn(g(Z[lfd]) != g(Z[sek]), gemeinsam, Z[lfd])
            wenn(g(Z[kum]) and hat(Z[lfd], Z[vorj]) and n(Z[kum]) != n(Z[lfd]) + n(Z[vorj]), summe, Z[kum])
            wenn(g(Z[kum]) and leer(Z[lfd], Z[vorj]), ohne_posten, Z[kum])
            wenn(hat(Z[lfd], Z[vorj]) and leer(Z[kum]), ohne_kum, Z[kum])
            wenn(alle(Z[haupt], Z[kum]) and n(Z[haupt]) != n(Z[kum]), spalte, Z[haupt])
            wenn(g(Z[kum]) != g(Z[haupt]), spalten, Z[haupt])
        wenn(hat(Z["19h"], Z["22h"]) and leer(Z[23]), "606617", Z[23])
        wenn(g(Z[23]) and leer(Z["19h"], Z["22h"]), "606618", Z[23])
        wenn(g(Z[23]) and hat(Z["19h"], Z["22h"]) and n(Z[23]) != n(Z["19h"]) - n(Z["22h"]), "606619", Z[23])
        soll24 = max(Fraction(0), abrunden(min(Fraction("0.06") * n(Z[16]), Fraction("0.06") * n(Z[23]))))
        wenn(g(Z[24]) and hat(Z[16], Z[23]) and n(Z[24]) != soll24, "606437", Z[24])
        wenn(hat(Z[16], Z[23]) and leer(Z[24]), "606438", Z[24])
        wenn(g(Z[24]) and leer(Z[16], Z[23]), "606439", Z[24])
        soll28 = max(Fraction(0), n(Z[25]) - n(Z[26]) - 2050)
        wenn(g(Z[28]) and hat(Z[25], Z[26]) and n(Z[28]) != soll28, "606457", Z[28])
        wenn(hat(Z[25], Z[26]) and leer(Z[28]), "606458", Z[28])
        wenn(g(Z[28]) and leer(Z[25], Z[26]), "606459", Z[28])
        wenn(g(Z[29]) and leer(Z[24], Z[28]), "606468", Z[29])
        wenn(hat(Z[24], Z[28]) and leer(Z[29]), "606469", Z[29])
        wenn(g(Z[29]) and hat(Z[24], Z[28]) and n(Z[29]) != min(n(Z[24]), n(Z[28])), "606475", Z[29])

    # The rules that read the main form, with or without SZ.
    wenn(g(Z[4]) and n(Z[4]) != n(H[22]), "606656", Z[4])
    wenn(sz and (leer(Z[4]) or leer(Z[5])), "606657", Z[4])
    wenn(g(Z[5]) and n(Z[5]) != n(H[88]), "606658", Z[5])
    aufwand = [H[i] for i in (67, 68, 70, 71, 85, 86)]
    pauschal = leer(LUF_12, LUF_16, H[23])
    wenn(sz and leer(Z[7]) and hat(*aufwand) and pauschal and
         (n(H[67]) + n(H[68]) + n(H[85]) + n(H[86]) > 0 or n(H[70]) != 0 or n(H[71]) != 0), "606671", Z[7])
    wenn(g(Z[7]) and hat(*aufwand) and pauschal and
         n(Z[7]) < n(H[67]) + n(H[68]) + n(H[70]) + n(H[71]) + n(H[85]) - n(H[86]), "606672", Z[7])
    wenn(g(Z[8]) and leer(H[103]), "606673", Z[8])
    wenn(g(Z[9]) and n(Z[9]) != 0 and w.get("E6000502") in (None, "2") and leer(H[102]), "606675", Z[9])
    wenn(sz and leer(Z[9]) and g(H[102]) and n(H[102]) != 0, "606676", Z[9])
    for s, m, gleich, ohne_haupt, ohne_sz in [(Z[11], H[125], "606600", "606601", "606602"),
                                              (Z[13], H[126], "606610", "606611", "606612")]:
        wenn(alle(s, m) and n(s) != n(m), gleich, s)
        wenn(g(s) and leer(m), ohne_haupt, s)
        wenn(g(m) and sz and leer(s), ohne_sz, s)
    wenn(alle(Z[25], H[62]) and n(Z[25]) != n(H[62]), "606462", Z[25])
    wenn(g(Z[25]) and leer(H[62]), "606463", Z[25])
    wenn(g(H[62]) and sz and leer(Z[25]), "606464", Z[25])
    wenn(g(Z[29]) and leer(H[108]), "606473", Z[29])
    wenn(alle(H[108], Z[29]) and n(H[108]) != n(Z[29]), "606476", Z[29])
    wenn(w.get("E6000602") in TID and g(H[108]) and leer(Z[29]), "606622", Z[29])
    return aus


def fall(name, aenderung, muss=(), nie=(), basis=True):
    """A case: the base (or nothing of SZ, basis=False) with one or two fields
    changed. The oracle's findings must name the rules `muss` and none of
    `nie` (the statements of the edge cases), so that a wrong oracle cannot
    hide a fault."""
    werte = dict(BASIS) if basis else {}
    werte.update(aenderung)

    def erwartet(w, f):
        aus = orakel(w, f)
        ids = {b.regel for b in aus}
        if not set(muss) <= ids or ids & set(nie):
            raise AssertionError("%s: the oracle gives %s" % (name, sorted(ids)))
        return aus
    return Fall(name, werte, erwartet)


def ohne_sz(name, aenderung, muss=(), nie=()):
    """A case whose declaration holds no SZ: the base without its SZ fields."""
    return fall(name, dict(OHNE_SZ, **aenderung), muss, nie)


SUITE = ["sz/erm_massgeblicher_guv.def", "sz/erm_ueber_unterentnahme.def", "sz/erm_entnahmeueberschuss.def",
         "sz/schuldzins_nichtabziehbar.def", "sz/hinzurechnungsbetrag.def"]
