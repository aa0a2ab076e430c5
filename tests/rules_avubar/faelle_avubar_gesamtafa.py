"""Cases of the total depreciation of land and buildings (rules 606951,
606952, 607840); the oracle computes every finding of the section."""

from itertools import product

from avubar_grundstueck import LUECKEN, SUITE, fall  # noqa: F401

GEBAEUDE, ANDERE, GESAMT = "E6007039", "E6007059", "E6007071"


def summen(gebaeude=None, andere=None, gesamt=None, **weitere):
    w = {GEBAEUDE: gebaeude, ANDERE: andere, GESAMT: gesamt}
    w.update(weitere)
    return {k: v for k, v in w.items() if v is not None}


# The eight presence combinations, each given field 0,00.
WAHRHEITSTAFEL = [
    fall("presence: buildings %s, other rights %s, total %s" % tuple("given" if x else "empty" for x in z),
         summen(*("0,00" if x else None for x in z)))
    for z in product((False, True), repeat=3)
]

FAELLE = WAHRHEITSTAFEL + [
    fall("presence: buildings 12,00 and total empty", summen("12,00")),
    fall("total absent, depreciation sums 600 and 400", summen("600,00", "400,00")),
    fall("total 1000, neither depreciation sum", summen(gesamt="1000,00")),
    fall("600 + 400 against 1000", summen("600,00", "400,00", "1000,00")),
    fall("600 + 400 against 900", summen("600,00", "400,00", "900,00")),
    fall("600 + 400 against 1000,01", summen("600,00", "400,00", "1000,01")),
    fall("only buildings 600 against 600", summen("600,00", gesamt="600,00")),
    fall("only buildings 600 against 650", summen("600,00", gesamt="650,00")),
    fall("only other rights 400 against 0", summen(andere="400,00", gesamt="0,00")),
    fall("0,10 + 0,20 against 0,30", summen("0,10", "0,20", "0,30")),
    fall("special depreciation 100 not in the total: 1100", summen("600,00", "400,00", "1100,00",
                                                                   E6007045="100,00")),
    fall("special depreciation 100 not in the total: 1000", summen("600,00", "400,00", "1000,00",
                                                                   E6007045="100,00")),
    fall("depreciation rows without any total", {"E6007031[1]": "Halle", "E6007038[1]": "10,00",
                                                 "E6007051[1]": "Recht", "E6007058[1]": "5,00"}),
]
