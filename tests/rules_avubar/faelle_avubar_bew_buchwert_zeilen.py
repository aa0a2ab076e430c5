"""Cases of the closing book values of the movable-asset rows (rules 608155
to 608165); the oracle computes C per row in fractions.Fraction. Rows carry
their designation, so that only these rules speak."""

from avubar_bewegliche import BUCHWERT_ZEILE, LUECKEN, fall_in, ids, zeilen  # noqa: F401

REGELN = ids(BUCHWERT_ZEILE)
fall = fall_in(REGELN)

GUT = dict(anfang="600,00", zugang="200,00", afa="300,00", ende="500,00")
SCHLECHT = dict(GUT, ende="500,01")


def reihe(gruppe, r=1, **s):
    return fall("%s row %d %s" % (gruppe, r, s), zeilen(gruppe, (r, s)))


FAELLE = [
    reihe("KFZ", anfang="600,00", zugang="200,00", afa="300,00"),
    reihe("KFZ", ende="100,00"),
    reihe("KFZ", ende="0,00", sonder="500,00"),
    reihe("KFZ", **GUT),
    reihe("KFZ", **SCHLECHT),
    reihe("KFZ", **dict(GUT, ende="0,00")),
    reihe("KFZ", anfang="100,00", afa="150,00", ende="7,00"),
    reihe("KFZ", anfang="300,00", afa="300,00", ende="0,00"),
    reihe("KFZ", anfang="300,00", afa="300,00", ende="0,01"),
    reihe("KFZ", anfang="0,00", ende="0,00"),
    reihe("Buero", anfang="400,00", zugang="-100,00", ende="300,00"),
    reihe("Buero", anfang="400,00", zugang="-100,00", ende="400,00"),
    reihe("Buero", anfang="50,00", zugang="-100,00", ende="0,00"),
    fall("office rows 1 and 3 wrong, row 2 right", zeilen("Buero", (1, SCHLECHT), (2, GUT), (3, SCHLECHT)),
         geordnet=True),
    fall("office row 1 right, row 4 negative", zeilen("Buero", (1, GUT), (4, dict(anfang="1,00", abgang="2,00",
                                                                                    ende="0,00")))),
    reihe("Andere", anfang="100,00", afa="-50,00", ende="150,00"),
    reihe("Andere", anfang="100,00", afa="-50,00", ende="100,00"),
    reihe("Andere", anfang="100,00", sonder="10,00", afa="20,00", abgang="70,01", ende="0,00"),
    reihe("Andere", 7, **SCHLECHT),
    fall("other row 2 wrong, sums wrong too", dict(zeilen("Andere", (2, SCHLECHT)), E6007355="1,00",
                                                   E6007365="5,00")),
]
