"""Cases of the presence of the book values of the movable-asset sums and
rows (rules 609513 to 609518, 609541 to 609546); the oracle computes the
findings from which columns hold a value."""

from avubar_bewegliche import (  # noqa: F401
    LUECKEN, PRAESENZ_SUMME, PRAESENZ_ZEILE, fall_in, gruppe_summe, ids, zeilen)

REGELN = ids(PRAESENZ_SUMME, PRAESENZ_ZEILE)
fall = fall_in(REGELN)


def summe(gruppe, **s):
    return fall("%s sums %s" % (gruppe, s), gruppe_summe(gruppe, **s))


def reihe(gruppe, r=1, **s):
    return fall("%s row %d %s" % (gruppe, r, s), zeilen(gruppe, (r, s)))


FAELLE = [
    summe("KFZ", ende="10,00"),
    summe("KFZ", ende="0,00"),
    summe("KFZ", afa="10,00"),
    summe("KFZ", zugang="10,00"),
    summe("KFZ", anfang="10,00", ende="10,00"),
    summe("Buero", anfang="1,00", zugang="1,00", sonder="1,00", afa="1,00", abgang="1,00", ende="1,00"),
    summe("Buero", sonder="1,00", ende="0,00"),
    summe("Buero", afa="1,00"),
    summe("Andere", abgang="0,00"),
    summe("Andere", ende="5,00"),
    summe("Andere", zugang="-1,00", ende="0,00"),
    reihe("KFZ", afa="10,00"),
    reihe("KFZ", sonder="10,00"),
    reihe("KFZ", abgang="10,00"),
    reihe("KFZ", ende="10,00"),
    reihe("KFZ", ende="0,00"),
    reihe("KFZ", zugang="10,00"),
    reihe("KFZ", anfang="10,00"),
    reihe("Buero", anfang="0,00", ende="0,00"),
    reihe("Buero", anfang="1,00", zugang="1,00", sonder="1,00", afa="1,00", abgang="1,00", ende="1,00"),
    reihe("Buero", kosten="100,00"),
    reihe("Andere", afa="-5,00"),
    reihe("Andere", 3, zugang="-5,00", ende="0,00"),
    fall("office rows 2 and 5 defective, row 3 complete",
         zeilen("Buero", (2, dict(afa="1,00")), (3, dict(anfang="1,00", ende="1,00")), (5, dict(ende="1,00"))),
         geordnet=True),
    fall("vehicle rows empty, vehicle sums only closing", dict(zeilen("KFZ", (1, {})), **gruppe_summe("KFZ", ende="1,00"))),
]
