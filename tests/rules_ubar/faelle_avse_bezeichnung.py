"""Cases of the AVSE row designation rules: a list row that holds a value
needs the designation of its asset. The cases of every row are made from the
committed rows (each value field alone in a row of its own); the oracle
decides by presence alone, row by row."""

from beteiligte import Daten, avse, befund, bei, partner, se, zeilen_von
from faelle import B, Fall

SUITE = ["avse/zeilen_bezeichnung.def"]
# (rule id, designation, value fields) of every row.
LISTEN = [(r.id, r.anker, [f for f, _ in r.tests[1][1]]) for r in zeilen_von(SUITE[0])]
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
