"""Cases of the totals of the special business expenses: the reductions
under § 7g (line 32) against the six add-backs, the trip correction (line
70) against the vehicle costs of lines 66 to 69, and the expense total
(line 73) against its 46 items. The items and their parts are stated here
as the rules describe them; sums and the computed total with Fraction."""

from beteiligte import befund, partner, se
from faelle import Fall, betrag
from se_partner import summe, zahl
from beteiligte import Daten

SUITE = ["se/baus_summe.def"]
# The 46 items by the part of the computed total that takes them: the first partial sum (lines 18
# to 35), the second (lines 36 to 69 and 71), and the two subtracted (lines 70 and 72).
_TEILE = {
    "erste": "E6302304 E6301501 E6301601 E6301701 E6301801 E6301901 E6302001 E6302101 E6302201 E6303102 "
             "E6302301 E6303302 E6302401",
    "zweite": "E6303201 E6303703 E6303301 E6303901 E6304004 E6304003 E6304801 E6304304 E6304313 E6304402 "
              "E6304405 E6304408 E6304411 E6304414 E6304501 E6304202 E6304303 E6305001 E6305101 E6305201 "
              "E6304901 E6304002 E6304102 E6305002 E6303101 E6304302 E6305801 E6305903 E6306003 E6306103 E6303702",
    "abzug": "E6302701 E6303601"}
POSTEN = [(teil, f) for teil, felder in _TEILE.items() for f in felder.split()]
HERABSETZUNG = "E6303102"
# The add-backs of lines 81a to 84 that the reduction of line 32 may not exceed.
HINZURECHNUNGEN = ["E6309612", "E6309607", "E6309606", "E6307302", "E6307402", "E6307502"]
KORREKTUR, KFZ = "E6302701", ["E6305801", "E6305903", "E6306003", "E6306103"]
SUMME = "E6305301"


def orakel(w, _fall):
    d = Daten(w)
    aus = []
    for p in d.positionen("Beteiligter_2"):
        wert = lambda f: d.wert(f, p)  # noqa: E731
        if wert(HERABSETZUNG) is not None:
            hinzu = [wert(f) for f in HINZURECHNUNGEN if wert(f) is not None]
            if not hinzu:
                aus.append(befund("630563", HERABSETZUNG, p))
            elif betrag(wert(HERABSETZUNG)) > summe(hinzu):
                aus.append(befund("630573", HERABSETZUNG, p))
        if zahl(wert(KORREKTUR)) > 0 and all(zahl(wert(f)) == 0 for f in KFZ):
            aus.append(befund("630564", KORREKTUR, p))
        gesamt = wert(SUMME)
        posten = [wert(f) for _, f in POSTEN]
        if gesamt is None:
            aus.append(befund("630597", SUMME, p))
        elif not any(x is not None for x in posten):
            if betrag(gesamt) != 0:
                aus.append(befund("630604", SUMME, p))
        else:
            berechnet = (summe(wert(f) for a, f in POSTEN if a == "erste") +
                         summe(wert(f) for a, f in POSTEN if a == "zweite") -
                         summe(wert(f) for a, f in POSTEN if a == "abzug"))
            if betrag(gesamt) != berechnet:
                aus.append(befund("630614", SUMME, p))
    return aus


def mit(position, **werte):
    w = {SUMME: "0,00"}
    w.update(werte)
    return se(position, str(position), {f: v for f, v in w.items() if v is not None})


FAELLE = [
    Fall("§ 7g: no add-back, an add-back 0, equal, 0,01 above, add-backs alone", partner(
        mit(1, E6303102="100,00", E6305301="100,00"),
        mit(2, E6303102="100,00", E6309612="0,00", E6305301="100,00"),
        mit(3, E6303102="100,00", E6309607="60,00", E6307502="40,00", E6305301="100,00"),
        mit(4, E6303102="100,01", E6309606="60,00", E6307302="40,00", E6305301="100,01"),
        mit(5, E6307402="10,00")), orakel),
    Fall("trip correction: lines 66 to 69 absent, all 0, some 0, one negative, line 71 only", partner(
        mit(1, E6302701="100,00"),
        mit(2, E6302701="100,00", **{f: "0,00" for f in KFZ}),
        mit(3, E6302701="100,00", E6305801="0,00"),
        mit(4, E6302701="100,00", E6306003="-5,00"),
        mit(5, E6302701="100,00", E6303702="50,00"),
        mit(6, E6302701="0,00"),
        mit(7, E6302701="0,01", E6306103="0,01")), orakel),
    Fall("the total: absent twice, 0, 10 and -10 without items, only an Einz field and the non-deductible part",
         partner(mit(1, E6305301=None), mit(2), mit(3, E6305301="10,00"), mit(4, E6305301="-10,00"),
                 mit(5, E6305301="10,00", E6305102="10,00", **{"E6301803[1]": "10,00", "E6301802[1]": "Lohn"}),
                 mit(6, E6305301=None, E6301801="1,00"), mit(7, E6305301="5,00", E6304901="0,00")),
         [befund("630597", SUMME, 1), befund("630604", SUMME, 3), befund("630604", SUMME, 4),
          befund("630604", SUMME, 5), befund("630597", SUMME, 6), befund("630614", SUMME, 7)]),
    Fall("line 22 500,00, line 70 50,00, line 72 20,00: total 430,00 and 430,01", partner(
        mit(1, E6301801="500,00", E6302701="50,00", E6303601="20,00", E6305301="430,00", E6305801="1,00"),
        mit(2, E6301801="500,00", E6302701="50,00", E6303601="20,00", E6305301="430,01", E6305801="1,00")),
        orakel),
    Fall("every item 1,00: the total is 44 - 2 = 42,00, and 0,01 off", partner(
        mit(1, E6305301="42,00", **{f: "1,00" for _, f in POSTEN}),
        mit(2, E6305301="42,01", **{f: "1,00" for _, f in POSTEN})), orakel),
]
