"""Cases of the AVSE sum-required rules: a column whose rows hold a value for
a participant needs that participant's declared sum. The cases of every row
are made from the committed rows; the oracle decides by presence alone."""

from beteiligte import Daten, befund, avse, bei, partner, se, zeilen, zeilen_von
from faelle import B, Fall

SUITE = ["avse/summe_fehlt.def"]
# (rule id, row field, sum field) of every row.
PAARE = [(r.id, r.tests[0][1][0][0], r.tests[1][1][0][0]) for r in zeilen_von(SUITE[0])]

# Two participants, keys differing from positions.
ZWEI = partner(se(1, "7"), se(2, "3"), avse(1, "3"), avse(2, "7"))


def orakel(w, _fall):
    d = Daten(w)
    aus = []
    for p in d.positionen():
        for regel, zeile, summe in PAARE:
            if d.zeilen(zeile, p) and d.wert(summe, p) is None:
                aus.append(befund(regel, summe, p))
    return aus


def fall(name, *werte, **art):
    return Fall(name, partner(ZWEI, *werte), orakel, **art)


def jede_spalte(position, mit_summe):
    """Row 2 of every column of one participant holds a value (row 1 only a
    designation); the sums are given with any amount, or not at all."""
    aus = {}
    for _, zeile, summe in PAARE:
        aus.update(bei(position, zeilen(zeile, {2: "12,50"})))
        if mit_summe:
            aus.update(bei(position, {summe: "1,00"}))
    return aus


FAELLE = [
    # Every row: participant 2 only, row 2 only, no Sum element at all.
    fall("every column, row 2 of participant 2, no sums", jede_spalte(2, False)),
    fall("every column, row 2 of participant 2, every sum given with any amount", jede_spalte(2, True)),
    fall("a value only in row 1", bei(1, {"E6507014[1]": "100,00"})),
    fall("a value of 0,00 counts as a value", bei(1, {"E6507016[1]": "0,00"})),
    fall("a value only in row 99, rows 1 to 98 holding a designation",
         bei(2, zeilen("E6507332", {99: "5,00"}))),
    fall("a value in one column fires only that column's rule",
         bei(1, zeilen("E6507034", {1: "1,00"})), bei(1, {"E6507031[1]": "Halle"})),
    fall("rows holding only a designation or a date fire nothing",
         bei(1, {"E6507311[1]": "Lieferwagen", "E6507326[1]": "01.03.2022", "E6507326[2]": "02.03.2022"})),
    fall("rows empty and the sum given: nothing", bei(1, {"E6507015": "10,00"})),
    fall("the first participant without sum, the second with sum: one finding",
         bei(1, {"E6507246[1]": "3,00"}), bei(2, {"E6507246[1]": "3,00", "E6507225": "3,00"})),
    fall("a formally invalid sum: a formal error and no finding",
         bei(2, {"E6507014[1]": "12,50", "E6507015": "12,5"}),
         formal=[("zahlFalscheAnzahlNachkommastellen", "E6507015[2]")]),
    Fall("a declaration without AVSE: nothing", partner(se(1, "7")), []),
]
