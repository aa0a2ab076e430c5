"""Cases of the AVSE sum-required rules: a column whose rows hold a value for
a participant needs that participant's declared sum. The cases of every row
are made from the committed rows; the oracle decides by presence alone."""

from beteiligte import Daten, befund, avse, bei, dreier, einzeln, partner, se, zeilen
from faelle import B, Fall

SUITE = ["avse/summe_fehlt.def"]
# (rule id, row field, sum field) of every rule: a value in any row of the column and the sum empty.
PAARE = dreier("""
    656700 E6507014 E6507015  656707 E6507016 E6507017  656708 E6507020 E6507021  656709 E6507022 E6507023
    656710 E6507032 E6507033  656717 E6507034 E6507035  656718 E6507036 E6507037  656719 E6507038 E6507039
    656720 E6507040 E6507041  656727 E6507042 E6507043  656728 E6507052 E6507053  656729 E6507054 E6507055
    656730 E6507056 E6507057  656737 E6507058 E6507059  656738 E6507060 E6507061  656739 E6507062 E6507063
    656740 E6507112 E6507113  656747 E6507114 E6507115  656748 E6507116 E6507117  656749 E6507120 E6507121
    656750 E6507122 E6507123  656757 E6507132 E6507133  656758 E6507134 E6507135  656759 E6507136 E6507137
    656760 E6507138 E6507139  656767 E6507140 E6507141  656768 E6507142 E6507143  656778 E6507044 E6507045
    656871 E6507312 E6507313  656872 E6507314 E6507315  656873 E6507316 E6507317  656874 E6507318 E6507319
    656875 E6507320 E6507321  656876 E6507322 E6507323  656877 E6507324 E6507325  656878 E6507332 E6507333
    656879 E6507334 E6507335  656880 E6507336 E6507337  656881 E6507338 E6507339  656882 E6507340 E6507341
    656883 E6507342 E6507343  656884 E6507344 E6507345  656885 E6507352 E6507353  656886 E6507354 E6507355
    656887 E6507356 E6507357  656888 E6507358 E6507359  656889 E6507360 E6507361  656890 E6507362 E6507363
    656891 E6507364 E6507365  656901 E6507384 E6507393  656902 E6507385 E6507394  657700 E6507012 E6507013
    657861 E6507245 E6507224  657863 E6507246 E6507225  657865 E6507247 E6507226  657867 E6507248 E6507227
    657869 E6507249 E6507228  657871 E6507250 E6507229
""")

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
    Fall("each column alone, one participant per column, no sums",
         einzeln(*[zeilen(zeile, {2: "12,50"}) for _, zeile, _ in PAARE]), orakel),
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
