"""Cases of the AVSE row designation rules: a list row that holds a value
needs the designation of its asset. The rules are stated here, and the
cases of every rule made from them (each value field alone in a row of its
own); the oracle decides by presence alone, row by row."""

from beteiligte import Daten, avse, befund, bei, partner, se
from faelle import B, Fall

SUITE = ["avse/zeilen_bezeichnung.def"]
# (rule id, designation, value fields): the designation empty and a value field given.
LISTEN = [(i, b, w.split()) for i, b, w in [
    ("656500", "E6507011", "E6507012 E6507014 E6507016 E6507020 E6507022"),
    ("656501", "E6507031", "E6507032 E6507034 E6507036 E6507044 E6507038 E6507040 E6507042"),
    ("656502", "E6507051", "E6507052 E6507054 E6507056 E6507058 E6507060 E6507062"),
    ("656503", "E6507111", "E6507112 E6507114 E6507116 E6507120 E6507122"),
    ("656504", "E6507131", "E6507132 E6507134 E6507136 E6507138 E6507140 E6507142"),
    ("656507", "E6507311", "E6507312 E6507314 E6507316 E6507318 E6507320 E6507322 E6507324 E6507326"),
    ("656508", "E6507331", "E6507332 E6507334 E6507336 E6507338 E6507340 E6507342 E6507344 E6507346"),
    ("656509", "E6507351", "E6507352 E6507354 E6507356 E6507358 E6507360 E6507362 E6507364 E6507366"),
    ("656515", "E6507244", "E6507245 E6507246 E6507247 E6507248 E6507249 E6507250")]]
# The acquisition dates of the movable assets; every other value field is an amount.
DATUM = {"E6507326", "E6507346", "E6507366"}

ZWEI = partner(se(1, "7"), se(2, "3"), avse(1, "3"), avse(2, "7"))


def wert(feld):
    return "01.03.2022" if feld in DATUM else "12,50"


def orakel(w, _fall):
    d = Daten(w)
    aus = []
    for p in d.positionen():
        for regel, bez, werte in LISTEN:
            zeilen = set().union(*(d.zeilen(f, p) for f in werte))
            for r in sorted(zeilen):
                if d.wert(bez, p, r) is None:
                    aus.append(befund(regel, bez, p, r))
    return aus


def fall(name, *werte, **art):
    return Fall(name, partner(ZWEI, *werte), orakel, **art)


def jede_liste(position, mit_bezeichnung):
    """Row i of every list holds only its i-th value field (with or without
    the designation); the last row holds the designation and every value."""
    aus = {}
    for _, bez, werte in LISTEN:
        for i, f in enumerate(werte, start=1):
            aus["%s[%d]" % (f, i)] = wert(f)
            if mit_bezeichnung:
                aus["%s[%d]" % (bez, i)] = "Wirtschaftsgut %d" % i
        n = len(werte) + 1
        aus["%s[%d]" % (bez, n)] = "Wirtschaftsgut %d" % n
        aus.update({"%s[%d]" % (f, n): wert(f) for f in werte})
    return bei(position, aus)


FAELLE = [
    fall("every value field alone in a row without designation, participant 2", jede_liste(2, False)),
    fall("every value field alone in a row with its designation, participant 2", jede_liste(2, True)),
    fall("a value-only row 2 of participant 2",
         bei(2, {"E6507011[1]": "Acker", "E6507012[1]": "1,00", "E6507022[2]": "3,00"})),
    fall("two value-only rows, reported in row order",
         bei(1, {"E6507244[1]": "Lizenz", "E6507245[2]": "1,00", "E6507250[3]": "0,00", "E6507244[4]": "Patent"}),
         geordnet=True),
    fall("a date-only movable row", bei(1, {"E6507346[1]": "15.07.2022"})),
    fall("a row holding only the special depreciation under § 7b", bei(1, {"E6507044[1]": "9,00"})),
    fall("designation-only rows: nothing", bei(1, {"E6507131[1]": "Raum", "E6507131[2]": "Flur"})),
    fall("the first participant lacks a designation in row 2, the second is complete",
         bei(1, {"E6507351[1]": "Regal", "E6507352[1]": "1,00", "E6507352[2]": "2,00"}),
         bei(2, {"E6507351[1]": "Regal", "E6507352[1]": "1,00"})),
]
