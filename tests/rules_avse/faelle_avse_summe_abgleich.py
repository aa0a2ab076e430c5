"""Cases of the AVSE sum reconciliation rules: a declared column sum equals
the exact sum of its rows 1 to 99. The declared sums are computed here with
fractions.Fraction from the rows and shifted by the case's delta; the
oracle compares exactly."""

from fractions import Fraction

from beteiligte import Daten, befund, avse, bei, dreier, einzeln, partner, se, spalte, summe, zeilen
from faelle import Fall, betrag

SUITE = ["avse/summe_abgleich.def"]
# (rule id, sum field, row field) of every rule: both declared and the sum not the exact sum of the rows.
PAARE = dreier("""
    657702 E6507015 E6507014  657703 E6507017 E6507016  657705 E6507021 E6507020  657706 E6507023 E6507022
    657707 E6507013 E6507012  657712 E6507035 E6507034  657713 E6507037 E6507036  657715 E6507041 E6507040
    657716 E6507043 E6507042  657717 E6507033 E6507032  657718 E6507039 E6507038  657719 E6507045 E6507044
    657722 E6507055 E6507054  657723 E6507057 E6507056  657725 E6507061 E6507060  657726 E6507063 E6507062
    657727 E6507053 E6507052  657728 E6507059 E6507058  657732 E6507115 E6507114  657733 E6507117 E6507116
    657735 E6507121 E6507120  657736 E6507123 E6507122  657737 E6507113 E6507112  657742 E6507135 E6507134
    657743 E6507137 E6507136  657745 E6507141 E6507140  657746 E6507143 E6507142  657747 E6507133 E6507132
    657748 E6507139 E6507138  657772 E6507315 E6507314  657773 E6507317 E6507316  657774 E6507319 E6507318
    657776 E6507323 E6507322  657777 E6507325 E6507324  657778 E6507313 E6507312  657779 E6507321 E6507320
    657782 E6507335 E6507334  657783 E6507337 E6507336  657784 E6507339 E6507338  657786 E6507343 E6507342
    657787 E6507345 E6507344  657788 E6507333 E6507332  657789 E6507341 E6507340  657792 E6507355 E6507354
    657793 E6507357 E6507356  657794 E6507359 E6507358  657796 E6507363 E6507362  657797 E6507365 E6507364
    657798 E6507353 E6507352  657799 E6507361 E6507360  657862 E6507224 E6507245  657864 E6507225 E6507246
    657866 E6507226 E6507247  657868 E6507227 E6507248  657870 E6507228 E6507249  657872 E6507229 E6507250
""")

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
    Fall("each column alone, one participant per column, sums 0,01 above the rows",
         einzeln(*[dict(zeilen(zeile, {1: "1000,00", 3: "0,25"}), **{s: summe("1000,00", "0,25", delta="0.01")})
                   for _, s, zeile in PAARE]), orakel),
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
