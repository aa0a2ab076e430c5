"""Cases of the reconciliation of the movable-asset group sums with their
rows and of the totals with the group sums (rules 607772 to 607799, 607834,
607837); the oracle sums in fractions.Fraction. Rows carry their
designation."""

from avubar_bewegliche import (  # noqa: F401
    GESAMTSUMME, LUECKEN, SPALTENSUMME, cent, fall_in, gruppe_summe, ids, zeilen)
from fractions import Fraction

REGELN = ids(SPALTENSUMME, GESAMTSUMME)
fall = fall_in(REGELN)


def jede_spalte():
    """Every group rule: rows 1,00 and 2,50 against their sum and 0,01 more."""
    aus = []
    for gruppe, spalten in SPALTENSUMME.items():
        for s in spalten:
            reihen = zeilen(gruppe, (1, {s: "1,00"}), (2, {s: "2,50"}))
            for abweichung in (Fraction(0), Fraction(1, 100)):
                summe = cent(Fraction(7, 2) + abweichung)
                aus.append(fall("%s %s: sum %s" % (gruppe, s, summe), dict(reihen, **gruppe_summe(gruppe, **{s: summe}))))
    return aus


def kfz(summe, *reihen, s="anfang"):
    return fall("vehicles %s %s against %s" % (s, reihen, summe),
                dict(zeilen("KFZ", *[(r, {s: v}) for r, v in reihen]), **gruppe_summe("KFZ", **{s: summe})))


def gesamt(name, **werte):
    namen = {"kfz": "E6007319", "buero": "E6007339", "andere": "E6007359", "gesamt": "E6007371",
             "kfz_afa": "E6007321", "buero_afa": "E6007341", "andere_afa": "E6007361", "gesamt_afa": "E6007372"}
    return fall(name, {namen[k]: v for k, v in werte.items()})


FAELLE = jede_spalte() + [
    kfz("1500,00", (1, "1000,00"), (2, "500,00")),
    kfz("1500,01", (1, "1000,00"), (2, "500,00")),
    kfz("1499,99", (1, "1000,00"), (2, "500,00")),
    kfz("0,30", (1, "0,10"), (2, "0,20")),
    kfz("3,00", (1, "1,00"), (57, "2,00")),
    kfz("1,00", (1, "1,00"), (57, "2,00")),
    kfz("0,00", (1, "0,00")),
    kfz("0,00", (1, "100,00"), (2, "-100,00"), s="zugang"),
    kfz("0,01", (1, "100,00"), (2, "-100,00"), s="zugang"),
    fall("vehicles: sum given, rows empty", gruppe_summe("KFZ", anfang="5,00")),
    fall("vehicles: rows given, sum empty", zeilen("KFZ", (1, dict(anfang="5,00")))),
    fall("vehicles: mismatch in the additions only", dict(
        zeilen("KFZ", (1, dict(anfang="10,00", zugang="1,00"))), **gruppe_summe("KFZ", anfang="10,00", zugang="2,00"))),
    gesamt("special depreciation: 300 against 100 and 200, office empty", gesamt="300,00", kfz="100,00",
           andere="200,00"),
    gesamt("special depreciation: 300 against 100 alone", gesamt="300,00", kfz="100,00"),
    gesamt("special depreciation: total, group sums empty", gesamt="300,00"),
    gesamt("depreciation: 6,00 against 1, 2 and 3", gesamt_afa="6,00", kfz_afa="1,00", buero_afa="2,00",
           andere_afa="3,00"),
    gesamt("depreciation: 5,99 against 1, 2 and 3", gesamt_afa="5,99", kfz_afa="1,00", buero_afa="2,00",
           andere_afa="3,00"),
    gesamt("depreciation: 0,00 against 10 and -10", gesamt_afa="0,00", kfz_afa="10,00", andere_afa="-10,00"),
    fall("totals agree with group sums that disagree with their rows", dict(
        zeilen("KFZ", (1, dict(sonder="1,00"))), E6007319="100,00", E6007371="100,00")),
]
