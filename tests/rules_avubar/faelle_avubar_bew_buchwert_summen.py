"""Cases of the closing book values of the movable-asset group sums (rules
608055 to 608065); the oracle computes C in fractions.Fraction. At most one
of a group's two rules fires in every case."""

from avubar_bewegliche import BUCHWERT_SUMME, LUECKEN, fall_in, gruppe_summe, ids  # noqa: F401

REGELN = ids(BUCHWERT_SUMME)
fall = fall_in(REGELN)


def summe(gruppe, **s):
    return fall("%s sums %s" % (gruppe, s), gruppe_summe(gruppe, **s))


FAELLE = [
    summe("KFZ", anfang="1000,00", zugang="200,00"),
    summe("KFZ", ende="100,00"),
    summe("KFZ", ende="0,00", sonder="500,00"),
    summe("KFZ", anfang="1000,00", zugang="200,00", afa="300,00", ende="900,00"),
    summe("KFZ", anfang="1000,00", zugang="200,00", afa="300,00", ende="900,01"),
    summe("KFZ", anfang="1000,00", zugang="200,00", afa="300,00", ende="899,99"),
    summe("KFZ", anfang="1000,00", zugang="200,00", afa="300,00", ende="0,00"),
    summe("KFZ", anfang="100,00", afa="150,00", ende="0,00"),
    summe("KFZ", anfang="100,00", afa="150,00", ende="50,00"),
    summe("Buero", anfang="300,00", afa="300,00", ende="0,00"),
    summe("Buero", anfang="300,00", afa="300,00", ende="0,01"),
    summe("Buero", anfang="300,00", afa="300,01", ende="0,00"),
    summe("Buero", anfang="0,00", ende="0,00"),
    summe("Buero", anfang="400,00", zugang="-100,00", ende="300,00"),
    summe("Buero", anfang="400,00", zugang="-100,00", ende="400,00"),
    summe("Buero", anfang="50,00", zugang="-100,00", ende="0,00"),
    summe("Andere", anfang="100,00", afa="-50,00", ende="150,00"),
    summe("Andere", anfang="100,00", afa="-50,00", ende="50,00"),
    summe("Andere", anfang="100,00", sonder="10,00", afa="20,00", abgang="30,00", ende="40,00"),
    summe("Andere", anfang="100,00", sonder="10,00", afa="20,00", abgang="30,00", ende="40,10"),
    summe("Andere", anfang="100,00", sonder="10,00", afa="20,00", abgang="70,01", ende="0,00"),
    summe("Andere", abgang="5,00", ende="0,00"),
]
