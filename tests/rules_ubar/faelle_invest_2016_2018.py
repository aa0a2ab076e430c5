"""Cases of the investment-deduction add-backs of 2016 to 2018 (lines 96a to
96c of /UBAR/Ermittlung_Gewinn), the add-back hints of all six prior years
and the admissibility of the 2016 add-backs, with the oracle of their 22
rules: sums with fractions.Fraction, the limits rounded up to the cent with
math.ceil, the dates with datetime."""

import math
from fractions import Fraction

from faelle import B, Fall, VZ, betrag, datum, tag_monat

# The three error groups: asset, costs, add-back, reduction, total; the
# together, limit, reduction, total and rows-without-total rules; the hint.
JAHRE = {
    2016: ("E6009613", "E6009614", "E6009615", "E6009616", "E6009612",
           "600722", "600723", "600724", "600727", "600728", "600725"),
    2017: ("E6009608", "E6009609", "E6009610", "E6009611", "E6009607",
           "600715", "600716", "600717", "600720", "600721", "600718"),
    2018: ("E6009602", "E6009603", "E6009604", "E6009605", "E6009606",
           "600705", "600706", "600707", "600708", "600709", "600711"),
}
# The hints of 2019 to 2021: costs, add-back, hint, whether the period is required.
HINWEISE_SPAETER = {
    2019: ("E6007306", "E6007307", "600712", True),
    2020: ("E6007406", "E6007407", "600713", False),
    2021: ("E6007506", "E6007507", "600714", False),
}
REGELN = [r for t in JAHRE.values() for r in t[5:]] + [t[2] for t in HINWEISE_SPAETER.values()] + ["600726"]


def zeile(w, feld, r):
    return w.get("%s[%d]" % (feld, r), w.get(feld) if r == 1 else None)


def grenze(prozent, kosten):
    """prozent % of the costs, rounded up to the cent."""
    return Fraction(math.ceil(Fraction(prozent) * kosten / 100 * 100), 100)


def ueber_grenze(w, k, h, r, prozent):
    kosten, hinzu = betrag(zeile(w, k, r)), betrag(zeile(w, h, r))
    return kosten is not None and hinzu is not None and hinzu > grenze(prozent, kosten)


def orakel(w, fall):
    aus = []
    art = w.get("E6000603")
    for a, k, h, rr, s, zusammen, limit, herab, summe, ohne, hinweis in JAHRE.values():
        for r in range(1, 100):
            werte = [zeile(w, f, r) for f in (a, k, h)]
            if any(v is not None for v in werte) and any(v is None for v in werte):
                aus.append(B(zusammen, "%s[%d]" % (a, r)))
            if ueber_grenze(w, k, h, r, 40) and art is not None and art != "1":
                aus.append(B(limit, "%s[%d]" % (k, r)))
            if ueber_grenze(w, k, h, r, 40) and art == "1" and fall.hinweise:
                aus.append(B(hinweis, "%s[%d]" % (k, r)))
            herabsetzung, hinzu = betrag(zeile(w, rr, r)), betrag(zeile(w, h, r))
            if herabsetzung is not None and hinzu is not None and herabsetzung > hinzu:
                aus.append(B(herab, "%s[%d]" % (rr, r)))
        hinzu = [betrag(zeile(w, h, r)) for r in range(1, 100) if zeile(w, h, r) is not None]
        if w.get(s) is not None and hinzu and betrag(w[s]) != sum(hinzu):
            aus.append(B(summe, s))
        belegt = any(zeile(w, f, r) is not None for f in (a, k, h, rr) for r in range(1, 100))
        if belegt and w.get(s) is None:
            aus.append(B(ohne, s))
    zeitraum = w.get("E6000302") is not None and w.get("E6000303") is not None
    for k, h, hinweis, mit_zeitraum in HINWEISE_SPAETER.values():
        for r in range(1, 100):
            if fall.hinweise and art == "1" and (zeitraum or not mit_zeitraum) and ueber_grenze(w, k, h, r, 50):
                aus.append(B(hinweis, "%s[%d]" % (k, r)))
    if w.get("E6009612") is not None and art is not None:
        beginn, ende = tag_monat(w.get("E6000302")), datum(w.get("E6000303"))
        kalenderjahr = beginn == (1, 1) and ende is not None and (ende.month, ende.day, ende.year) == (12, 31, VZ)
        if art != "1" or kalenderjahr:
            aus.append(B("600726", "E6009612"))
    return aus


def fall(name, werte, hinweise=False, muss=(), nie=()):
    """A case; the oracle's findings must name the rules `muss` and none of `nie`
    (the statements of the edge cases), so that a wrong oracle cannot hide a fault."""
    def erwartet(w, f):
        aus = orakel(w, f)
        ids = {b.regel for b in aus}
        if not set(muss) <= ids or ids & set(nie):
            raise AssertionError("%s: the oracle gives %s" % (name, sorted(ids)))
        return aus
    return Fall(name, werte, erwartet, hinweise=hinweise)


def liste(jahr, *zeilen, summe=None):
    """Rows (asset, costs, add-back, reduction; None for empty) of a year's list, and its total."""
    a, k, h, rr, s = JAHRE[jahr][:5]
    w = {}
    for r, werte in enumerate(zeilen, start=1):
        for f, v in zip((a, k, h, rr), werte):
            if v is not None:
                w["%s[%d]" % (f, r)] = v
    if summe is not None:
        w[s] = summe
    return w


def spaeter(jahr, kosten, hinzu, **weitere):
    k, h = HINWEISE_SPAETER[jahr][:2]
    return dict({"%s[1]" % k: kosten, "%s[1]" % h: hinzu}, **weitere)


FAELLE = [
    fall("no list and no total", {}),
    fall("2018 consistent", liste(2018, ("Maschine", "1000,00", "400,00", "100,00"), summe="400,00"), nie=REGELN),
]

for jahr in JAHRE:
    a, k, h, rr, s, zusammen, limit, herab, summe, ohne, hinweis = JAHRE[jahr]
    FAELLE += [
        fall("%d asset and costs without add-back" % jahr, liste(jahr, ("Maschine", "1000,00", None, None),
                                                              summe="0,00"), muss=[zusammen]),
        fall("%d add-back alone" % jahr, liste(jahr, (None, None, "10,00", None), summe="10,00"), muss=[zusammen]),
        fall("%d reduction alone, no total" % jahr, liste(jahr, (None, None, None, "5,00")),
             muss=[ohne], nie=[zusammen, herab]),
        fall("%d faulty rows 2 and 5" % jahr,
             liste(jahr, ("A", "100,00", "40,00", None), ("B", None, "10,00", None), ("C", "100,00", "40,00", None),
                   ("D", "100,00", "40,00", None), (None, "50,00", None, None), summe="130,00"), muss=[zusammen]),
        fall("%d 400,00 on 1000,00 kind 2" % jahr, liste(jahr, ("M", "1000,00", "400,00", None), summe="400,00"),
             nie=[limit]),
        fall("%d 400,01 on 1000,00 kind 2" % jahr, liste(jahr, ("M", "1000,00", "400,01", None), summe="400,01"),
             muss=[limit]),
        fall("%d 400,01 on 1000,00 kind 3" % jahr,
             dict(liste(jahr, ("M", "1000,00", "400,01", None), summe="400,01"), E6000603="3"), muss=[limit]),
        fall("%d 400,01 on 1000,00 kind 1 without hints" % jahr,
             dict(liste(jahr, ("M", "1000,00", "400,01", None), summe="400,01"), E6000603="1"), nie=[limit]),
        fall("%d 400,01 on 1000,00 kind 1" % jahr,
             dict(liste(jahr, ("M", "1000,00", "400,01", None), summe="400,01"), E6000603="1"), hinweise=True,
             muss=[hinweis], nie=[limit]),
        fall("%d 400,00 on 1000,00 kind 1" % jahr,
             dict(liste(jahr, ("M", "1000,00", "400,00", None), summe="400,00"), E6000603="1"), hinweise=True,
             nie=[hinweis]),
        fall("%d 400,01 on 1000,00 no kind" % jahr,
             dict(liste(jahr, ("M", "1000,00", "400,01", None), summe="400,01"), E6000603=None), hinweise=True,
             nie=[limit, hinweis]),
        fall("%d 0,01 on 0,01" % jahr, liste(jahr, ("M", "0,01", "0,01", None), summe="0,01"), nie=[limit]),
        fall("%d 0,01 on 0,00" % jahr, liste(jahr, ("M", "0,00", "0,01", None), summe="0,01"), muss=[limit]),
        fall("%d reduction equal to the add-back" % jahr, liste(jahr, ("M", "100,00", "40,00", "40,00"),
                                                             summe="40,00"), nie=[herab]),
        fall("%d reduction 0,01 above" % jahr, liste(jahr, ("M", "100,00", "40,00", "40,01"), summe="40,00"),
             muss=[herab]),
        fall("%d total equal to the sum, an empty add-back between" % jahr,
             liste(jahr, ("A", "100,00", "30,00", None), ("B", None, None, "5,00"), ("C", "100,00", "10,25", None),
                   summe="40,25"), nie=[summe]),
        fall("%d total 0,01 apart" % jahr, liste(jahr, ("A", "100,00", "30,00", None), ("C", "100,00", "10,25", None),
                                                summe="40,24"), muss=[summe]),
        fall("%d total without add-backs" % jahr, liste(jahr, ("A", "100,00", None, "1,00"), summe="40,00"),
             nie=[summe, ohne]),
        fall("%d rows and total 0,00" % jahr, liste(jahr, ("A", "100,00", "30,00", None), summe="0,00"),
             muss=[summe], nie=[ohne]),
        fall("%d rows and no total" % jahr, liste(jahr, ("A", "100,00", "30,00", None)), muss=[ohne]),
    ]

FAELLE += [
    fall("the 2017 list alone gives only 2017 findings",
         dict(liste(2017, ("A", "100,00", "50,00", "60,00")), **liste(2018, ("M", "1000,00", "400,00", None),
                                                                    summe="400,00"))),
    fall("2020 500,00 on 1000,00 kind 1", dict(spaeter(2020, "1000,00", "500,00"), E6000603="1"), hinweise=True,
         nie=["600713"]),
    fall("2020 500,01 on 1000,00 kind 1", dict(spaeter(2020, "1000,00", "500,01"), E6000603="1"), hinweise=True,
         muss=["600713"]),
    fall("2020 0,01 on 0,01 kind 1", dict(spaeter(2020, "0,01", "0,01"), E6000603="1"), hinweise=True,
         nie=["600713"]),
    fall("2021 500,01 on 1000,00 kind 1", dict(spaeter(2021, "1000,00", "500,01"), E6000603="1"), hinweise=True,
         muss=["600714"]),
    fall("2021 500,01 on 1000,00 kind 2", spaeter(2021, "1000,00", "500,01"), hinweise=True, nie=["600714"]),
    fall("2019 with both period dates", dict(spaeter(2019, "1000,00", "500,01"), E6000603="1",
                                             E6000302="01.07.", E6000303="30.06.2022"), hinweise=True,
         muss=["600712"]),
    fall("2019 with both dates 500,00", dict(spaeter(2019, "1000,00", "500,00"), E6000603="1",
                                             E6000302="01.07.", E6000303="30.06.2022"), hinweise=True,
         nie=["600712"]),
    fall("2019 with the start only", dict(spaeter(2019, "1000,00", "500,01"), E6000603="1", E6000302="01.07."),
         hinweise=True, nie=["600712"]),
    fall("2019 with the end only", dict(spaeter(2019, "1000,00", "500,01"), E6000603="1", E6000303="30.06.2022"),
         hinweise=True, nie=["600712"]),
    fall("2019 without period", dict(spaeter(2019, "1000,00", "500,01"), E6000603="1"), hinweise=True,
         nie=["600712"]),
    fall("hints in two rows of 2018", dict(liste(2018, ("A", "100,00", "40,01", None), ("B", "100,00", "40,00", None),
                                                 ("C", "100,00", "41,00", None), summe="121,01"), E6000603="1"),
         hinweise=True, muss=["600711"]),
    fall("hint rule without costs", dict(liste(2016, ("A", None, "40,01", None), summe="40,01"), E6000603="1"),
         hinweise=True, nie=["600725"]),
]


def zulaessigkeit(name, beginn, ende, art="1", summe="100,00", **weitere):
    werte = dict(liste(2016, ("M", "1000,00", "100,00", None)), E6009612=summe, E6000603=art,
                 E6000302=beginn, E6000303=ende, **weitere)
    return werte


FAELLE += [
    fall("2016 total empty", dict(liste(2016, ("M", "1000,00", "100,00", None)), E6000603="3"),
         nie=["600726"]),
    fall("2016 total with no kind", zulaessigkeit("", None, None, art=None), nie=["600726"]),
    fall("2016 total with kind 2", zulaessigkeit("", "01.01.", "31.12.2022", art="2"), muss=["600726"]),
    fall("2016 total with kind 3 and a deviating period", zulaessigkeit("", "01.07.", "30.06.2022", art="3"),
         muss=["600726"]),
    fall("2016 total 0,00 with kind 2", dict(zulaessigkeit("", None, None, art="2", summe="0,00")),
         muss=["600726"]),
    fall("kind 1, 01.01. to 31.12.2022", zulaessigkeit("", "01.01.", "31.12.2022"), muss=["600726"]),
    fall("kind 1, 01.07. to 30.06.2022", zulaessigkeit("", "01.07.", "30.06.2022"), nie=["600726"]),
    fall("kind 1, 01.01. to 31.12.2021", zulaessigkeit("", "01.01.", "31.12.2021"), nie=["600726"]),
    fall("kind 1, 02.01. to 31.12.2022", zulaessigkeit("", "02.01.", "31.12.2022"), nie=["600726"]),
    fall("kind 1, 01.01. to 30.12.2022", zulaessigkeit("", "01.01.", "30.12.2022"), nie=["600726"]),
    fall("kind 1, start only", zulaessigkeit("", "01.01.", None), nie=["600726"]),
    fall("kind 1, end only", zulaessigkeit("", None, "31.12.2022"), nie=["600726"]),
    fall("kind 1, no period", zulaessigkeit("", None, None), nie=["600726"]),
]
