"""Cases of the total of the special business income (line 17, E6301201):
required for every participant with an SE, a total other than 0 without any
of its ten items, and the total against their sum. The items are stated
as the sum rule adds them; sums with Fraction."""

from beteiligte import avse, befund, partner, se
from faelle import Fall, betrag
from se_partner import Partner, summe

SUITE = ["se/bein_gesamt.def"]
GESAMT = "E6301201"
POSTEN = "E6300010 E6300011 E6300012 E6300013 E6300601 E6300701 E6300801 E6300901 E6301001 E6301101".split()


def orakel(w, _fall):
    t = Partner(w)
    aus = []
    for p in t.se_positionen:
        gesamt = t.d.wert(GESAMT, p)
        posten = [t.d.wert(f, p) for f in POSTEN]
        gegeben = [x for x in posten if x is not None]
        if gesamt is None:
            aus.append(befund("630253", GESAMT, p))
            continue
        if betrag(gesamt) != 0 and not gegeben:
            aus.append(befund("630260", GESAMT, p))
        if gegeben and betrag(gesamt) != summe(gegeben):
            aus.append(befund("630271", GESAMT, p))
    return aus


def mit(position, schluessel, gesamt, **posten):
    werte = {f: v for f, v in posten.items()}
    if gesamt is not None:
        werte[GESAMT] = gesamt
    return se(position, schluessel, werte)


# Participant numbers 1 to 8 in AVSE: numbers 7 and 8 hold values only there.
AVSE_ACHT = partner(*(avse(n, str(20 + n)) for n in range(1, 9)))

FAELLE = [
    Fall("every case of one declaration, participants 7 and 8 only in AVSE", partner(
        AVSE_ACHT,
        mit(1, "11", "0,00"),                                   # total 0, no item: nothing
        mit(2, "12", None, E6300010="5,00"),                     # no total: 630253 only
        mit(3, "13", "500,00"),                                  # 500 without items: 630260
        mit(4, "14", "500,00", E6300011="0,00"),                 # one item 0: 630271 only
        mit(5, "15", "500,00", E6300010="300,00", E6301101="200,00"),   # equal: nothing
        mit(6, "16", "100,00", E6300011="300,00", E6300010="-200,00"),  # a signed item: nothing
        ), orakel),
    Fall("100,00 against 99,00 and against 100,01; 630253 at participant 2 only", partner(
        mit(1, "3", "100,00", E6300801="99,00"),
        mit(2, "1", None),
        mit(3, "2", "100,00", E6300013="50,00", E6300901="50,01"),
        ), [befund("630271", GESAMT, 1), befund("630253", GESAMT, 2), befund("630271", GESAMT, 3)]),
    Fall("every item once, total their sum and 0,01 below it", partner(
        mit(1, "1", str(len(POSTEN)) + ",00", **{f: "1,00" for f in POSTEN}),
        mit(2, "2", "9,99", **{f: "1,00" for f in POSTEN})), orakel),
    Fall("no SE at all: nothing", AVSE_ACHT, []),
]
