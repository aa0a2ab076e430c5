"""Cases of the AVSE presence rules of the financial and current assets and
the pooled items: row designations, required column sums, the values of the
earlier years' pools and the total of releases given together, closing
values and their basis, and the fourth earlier year's non-zero values. A
reporting and a silent case of every rule come from the rules' statement; the
boundaries are written out. The oracle (avse_finanz.py) decides by presence
alone, per participant and row."""

from avse_finanz import (BEZEICHNUNG, SAMMELPOSTEN_PRAESENZ, SCHLUSSWERT_PRAESENZ, SUMME_FEHLT, VZM4_LEER, ZWEI,
                         faelle_jeder_zeile, orakel_von)
from beteiligte import avse, bei, partner, se, zeilen
from faelle import Fall

SUITE = ["avse/finanz_bezeichnung.def", "avse/finanz_summe_fehlt.def", "avse/sammelposten_praesenz.def",
         "avse/sammelposten_vzm4_leer.def", "avse/schlusswert_praesenz.def"]
REGELN_ = BEZEICHNUNG + SUMME_FEHLT + SAMMELPOSTEN_PRAESENZ + VZM4_LEER + SCHLUSSWERT_PRAESENZ
orakel = orakel_von(REGELN_)
DREI = partner(se(1, "30"), se(2, "10"), se(3, "20"), avse(1, "10"), avse(2, "20"), avse(3, "30"))


def fall(name, *werte, **art):
    return Fall(name, partner(ZWEI, *werte), orakel, **art)


FAELLE = faelle_jeder_zeile(REGELN_, orakel) + [
    # Designations.
    fall("a shares row with only the disposals, no designation", bei(1, zeilen("E6507420", {2: "5,00"}))),
    fall("two such rows, under both participants",
         bei(1, zeilen("E6507420", {1: "5,00", 3: "6,00"})), bei(2, zeilen("E6507420", {1: "5,00", 3: "6,00"})),
         geordnet=False),
    fall("designation with amounts, designation alone, an empty row: nothing",
         bei(1, {"E6507411[1]": "Anteil A", "E6507412[1]": "1,00", "E6507411[2]": "Anteil B",
                 "E6507411[3]": "Anteil C"})),
    fall("a pooled-item row with only the release", bei(2, zeilen("E6507385", {1: "3,00"}))),
    fall("current-asset additions in rows 1, 5 and 40, no sum",
         bei(1, zeilen("E6507514", {1: "1,00", 5: "-2,00", 40: "3,00"}))),
    fall("current-asset additions in rows 1, 5 and 40, sum 0,00",
         bei(1, zeilen("E6507514", {1: "1,00", 5: "-2,00", 40: "3,00"})), bei(1, {"E6507515": "0,00"})),
    fall("a value only in row 99, rows 1 to 98 designations only", bei(2, zeilen("E6507442", {99: "7,00"}))),
    fall("a designation over 999 characters: a formal finding and no designation rule",
         bei(1, {"E6507411[1]": "x" * 1000, "E6507412[1]": "1,00", "E6507413": "1,00"}),
         formal=[("stringZuLang", "E6507411[1,1]")]),
    # Earlier years' pools and the total of releases.
    fall("VZm3 begin 0,00 without an end value", bei(1, {"E6517401": "0,00"})),
    fall("VZm4 release 0,00 without a begin value", bei(1, {"E6517406": "0,00"})),
    fall("VZm4 release 50,00 without a begin value", bei(1, {"E6517406": "50,00"})),
    fall("VZm4 begin 0,00 without a release", bei(1, {"E6517405": "0,00"})),
    fall("only the year's release", bei(1, {"E6507394": "4,00"})),
    fall("a total with all five releases empty", bei(1, {"E6517399": "0,00"})),
    fall("VZm3 with only a release: both rules at E6517403", bei(2, {"E6517402": "8,00"})),
    Fall("three participants, only the second with values", partner(DREI, bei(2, {"E6517393": "1,00"})), orakel),
    # Closing values and their basis.
    fall("a pooled-item additions sum without a closing sum", bei(1, {"E6507393": "1,00"})),
    fall("a shares closing sum with only the disposals sum", bei(1, {"E6507423": "1,00", "E6507421": "1,00"})),
    fall("only the shares disposals sum", bei(1, {"E6507421": "1,00"})),
    fall("a row with only a disposal, in shares, other financial and current assets",
         bei(1, zeilen("E6507420", {1: "1,00"})), bei(1, zeilen("E6507440", {2: "1,00"})),
         bei(1, zeilen("E6507516", {3: "1,00"}))),
    fall("a pooled-item row with only a release", bei(1, zeilen("E6507385", {2: "1,00"}))),
    fall("rows with only a closing value", bei(1, zeilen("E6507422", {1: "1,00"})),
         bei(2, zeilen("E6507386", {1: "1,00"}))),
    fall("cost-only rows", bei(1, zeilen("E6507412", {1: "1,00"})), bei(1, zeilen("E6507432", {1: "1,00"}))),
]
