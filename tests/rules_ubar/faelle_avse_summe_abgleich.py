"""Cases of the AVSE sum reconciliation rules: a declared column sum equals
the exact sum of its rows 1 to 99. The declared sums are computed here with
fractions.Fraction from the rows and shifted by the case's delta; the
oracle compares exactly."""

from fractions import Fraction

from beteiligte import Daten, befund, avse, bei, partner, se, spalte, zeilen, zeilen_von
from faelle import Fall, betrag

SUITE = ["avse/summe_abgleich.def"]
# (rule id, sum field, row field) of every row.
PAARE = [(r.id, r.gesamt, r.teile[0][0]) for r in zeilen_von(SUITE[0])]

ZWEI = partner(se(1, "7"), se(2, "3"), avse(1, "3"), avse(2, "7"))


def orakel(w, _fall):
    d = Daten(w)
    aus = []
    for p in d.positionen():
        for regel, s, zeile in PAARE:
            werte = d.betraege(zeile, p)
            if d.wert(s, p) is not None and werte and betrag(d.wert(s, p)) != sum(werte, Fraction(0)):
                aus.append(befund(regel, s, p))
    return aus


def fall(name, *werte):
    return Fall(name, partner(ZWEI, *werte), orakel)


def jede_spalte(position, delta):
    """Rows 1 and 3 of every column (row 2 a designation only), sums + delta."""
    aus = {}
    for _, s, zeile in PAARE:
        aus.update(spalte(position, s, zeile, {1: "1000,00", 3: "0,25"}, delta))
    return aus


FAELLE = [
    fall("every column of participant 2, sums 0,01 above the rows", jede_spalte(2, "0.01")),
    fall("every column of participant 2, sums 0,01 below the rows", jede_spalte(2, "-0.01")),
    fall("every column of participant 2, sums equal to the rows", jede_spalte(2, "0")),
    fall("1500,00 against 1000,00 + 500,00", spalte(1, "E6507015", "E6507014", ["1000,00", "500,00"])),
    fall("1500,00 against 1000,00 + 499,99",
         spalte(1, "E6507015", "E6507014", ["1000,00", "499,99"], "0.01")),
    fall("0,10 + 0,20 against 0,30", spalte(1, "E6507321", "E6507320", ["0,10", "0,20"])),
    fall("0,10 + 0,20 against 0,31", spalte(1, "E6507321", "E6507320", ["0,10", "0,20"], "0.01")),
    fall("rows 1, 3 and 7 are summed",
         spalte(2, "E6507225", "E6507246", {1: "10,00", 3: "20,00", 7: "30,00"}, "0.01")),
    fall("rows 1, 3 and 7 are summed, sum equal", spalte(2, "E6507225", "E6507246", {1: "10,00", 3: "20,00",
                                                                                     7: "30,00"})),
    fall("two participants with the same discrepancy: two findings",
         spalte(1, "E6507059", "E6507058", ["7,00"], "0.01"), spalte(2, "E6507059", "E6507058", ["7,00"], "0.01")),
    fall("a sum given without row values: nothing", bei(1, {"E6507015": "5,00"})),
    fall("row values without the sum: nothing", bei(1, zeilen("E6507014", ["5,00"]))),
    fall("a discrepancy in another column concerns only its own rule",
         spalte(1, "E6507035", "E6507034", ["2,00"]), spalte(1, "E6507037", "E6507036", ["3,00"], "0.01")),
]
