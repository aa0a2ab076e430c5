"""Cases of the totals carried into the profit computation (lines 89 and 90
from lines 22 and 88): the truth table of each pair."""

from ermittlung_gewinn import SUITE, fall
from faelle import B

SUITE = SUITE
PAARE = [("E6005501", "E6001201", "604028", "604029", "604030"),
         ("E6005601", "E6005301", "604038", "604039", "604040")]
ALLE = [r for p in PAARE for r in p[2:]]


def wahrheitstafel():
    aus = []
    for ziel, quelle, nur_ziel, nur_quelle, anders in PAARE:
        for z, q, befund in [
            (None, None, []),
            ("500,00", None, [nur_ziel]),
            (None, "500,00", [nur_quelle]),
            (None, "0,00", [nur_quelle]),
            ("500,00", "500,00", []),
            ("500,01", "500,00", [anders]),
            ("-500,00", "500,00", [anders]),
            ("-500,00", "-500,00", []),
            ("0,00", "0,00", []),
        ]:
            aus.append(fall("%s = %s, %s = %s" % (ziel, z, quelle, q), {ziel: z, quelle: q},
                            [B(r, ziel) for r in befund], ALLE))
    return aus


FAELLE = wahrheitstafel() + [
    fall("line 89 wrong, line 90 right", {"E6001201": "900,00", "E6005501": "900,01", "E6005301": "600,00",
                                          "E6005601": "600,00"}, [B("604030", "E6005501")], ALLE),
]
