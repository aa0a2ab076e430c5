"""Cases of the AVSE reconciliations of the financial and current assets and
the pooled items: a declared column sum against the exact sum of its rows,
the total of releases against the five pools' release amounts, and the
fourth earlier year's release against its begin value. A reporting and a
silent case of every rule come from the rules' statement; the boundaries are
written out with sums made here by fractions.Fraction and shifted by the
case's delta (avse_finanz.py is the oracle)."""

from avse_finanz import AUFLOESUNG_GESAMT, SUMMENABGLEICH, VZM4, ZWEI, faelle_jeder_zeile, orakel_von
from beteiligte import bei, partner, spalte, summe, zeilen
from faelle import Fall

SUITE = ["avse/finanz_summe_abgleich.def", "avse/aufloesung_gesamt.def", "avse/sammelposten_vzm4.def"]
REGELN_ = SUMMENABGLEICH + AUFLOESUNG_GESAMT + VZM4
orakel = orakel_von(REGELN_)


def fall(name, *werte):
    return Fall(name, partner(ZWEI, *werte), orakel)


FREIGABEN = {"E6507394": "200,00", "E6517393": "100,00", "E6517397": "50,00"}

FAELLE = faelle_jeder_zeile(REGELN_, orakel) + [
    fall("sum 100,00 against 60,00 + 40,00", spalte(1, "E6507415", "E6507414", ["60,00", "40,00"])),
    fall("sum 100,00 against 60,00 + 40,01", bei(1, zeilen("E6507414", ["60,00", "40,01"])),
         bei(1, {"E6507415": summe("60,00", "40,00")})),
    fall("sum 0,00 with a row of 0,00", spalte(1, "E6507513", "E6507512", ["0,00"])),
    fall("sum 0,00 with a row of 5,00", bei(1, zeilen("E6507512", ["5,00"])), bei(1, {"E6507513": "0,00"})),
    fall("rows 1 and 3, row 2 empty, sum equal",
         spalte(2, "E6507393", "E6507384", {1: "10,00", 3: "20,00"})),
    fall("rows 1 and 3, row 2 empty, sum 0,01 below",
         spalte(2, "E6507393", "E6507384", {1: "10,00", 3: "20,00"}, "-0.01")),
    fall("signed additions: -30,00 + 10,00 against -20,00",
         spalte(1, "E6507437", "E6507436", ["-30,00", "10,00"])),
    fall("two participants, only the second differing",
         spalte(1, "E6507519", "E6507518", ["7,00"]), spalte(2, "E6507519", "E6507518", ["7,00"], "0.01")),
    fall("VZm4 250,00 and 250,00", bei(1, {"E6517405": "250,00", "E6517406": "250,00"})),
    fall("VZm4 begin 250,00, release 50,00", bei(1, {"E6517405": "250,00", "E6517406": "50,00"})),
    fall("VZm4 begin 250,00, release 300,00", bei(1, {"E6517405": "250,00", "E6517406": "300,00"})),
    fall("VZm4 release without begin value", bei(1, {"E6517406": "300,00"})),
    fall("VZm4 begin value without release", bei(1, {"E6517405": "300,00"})),
    fall("releases 200,00 + 100,00 + 50,00 against their sum",
         bei(1, dict(FREIGABEN, E6517399=summe(*FREIGABEN.values())))),
    fall("releases 200,00 + 100,00 + 50,00 against 50,00 less",
         bei(1, dict(FREIGABEN, E6517399=summe(*FREIGABEN.values(), delta="-50")))),
    fall("a total of 0,00 with all five releases empty", bei(1, {"E6517399": "0,00"})),
    fall("releases only in the rows of the year's pool count as nothing",
         bei(1, zeilen("E6507385", ["40,00"])), bei(1, {"E6517393": "10,00", "E6517399": "10,00"})),
    fall("the year's rows against a total that holds them", bei(1, zeilen("E6507385", ["40,00"])),
         bei(1, {"E6517393": "10,00", "E6517399": "50,00"})),
]
