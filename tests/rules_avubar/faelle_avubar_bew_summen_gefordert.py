"""Cases of the sums required of the movable-asset groups and of their
totals (rules 606876 to 606891, 606955 to 606958); the oracle computes the
findings from the values. Rows carry their designation."""

from avubar_bewegliche import LUECKEN, OHNE_GESAMT, OHNE_SUMME, fall_in, gruppe_summe, ids, zeilen  # noqa: F401

REGELN = ids(OHNE_SUMME, OHNE_GESAMT)
fall = fall_in(REGELN)


def spalten_ohne_summe():
    """Every column with a rule: one row holding 1,00, the sum empty."""
    aus = []
    for gruppe, spalten in OHNE_SUMME.items():
        for s in spalten:
            aus.append(fall("%s %s: row 1 only" % (gruppe, s), zeilen(gruppe, (1, {s: "1,00"}))))
    return aus


def gesamt(name, **werte):
    w = {}
    for feld, v in werte.items():
        w[{"kfz": "E6007319", "buero": "E6007339", "andere": "E6007359", "gesamt": "E6007371",
           "kfz_afa": "E6007321", "buero_afa": "E6007341", "andere_afa": "E6007361", "gesamt_afa": "E6007372"}[feld]] = v
    return fall(name, w)


FAELLE = spalten_ohne_summe() + [
    fall("vehicles: only row 57 holds a disposal", zeilen("KFZ", (57, dict(abgang="10,00")))),
    fall("vehicles: ten rows hold disposals", zeilen("KFZ", *[(r, dict(abgang="%d,00" % r)) for r in range(1, 11)])),
    fall("vehicles: disposal sum 0,00", dict(zeilen("KFZ", (1, dict(abgang="10,00"))),
                                             **gruppe_summe("KFZ", abgang="0,00"))),
    fall("vehicles: wrong disposal sum", dict(zeilen("KFZ", (1, dict(abgang="10,00"))),
                                              **gruppe_summe("KFZ", abgang="99,00"))),
    fall("vehicles: rows hold only designations", zeilen("KFZ", (1, {}), (2, {}))),
    fall("vehicles: additions but no disposals", zeilen("KFZ", (1, dict(zugang="5,00")))),
    fall("office: sum given, rows empty", gruppe_summe("Buero", abgang="5,00")),
    fall("other: additions 0,00 in row 3, sum empty", zeilen("Andere", (3, dict(zugang="0,00")))),
    gesamt("special depreciation: one group sum, total empty", buero="10,00"),
    gesamt("special depreciation: total, group sums empty", gesamt="10,00"),
    gesamt("special depreciation: total and one group sum", gesamt="10,00", andere="1,00"),
    gesamt("special depreciation: total 0,00 and group sum 0,00", gesamt="0,00", kfz="0,00"),
    gesamt("depreciation: one group sum, total empty", andere_afa="-10,00"),
    gesamt("depreciation: total, group sums empty", gesamt_afa="10,00"),
    gesamt("depreciation: total and all group sums", gesamt_afa="6,00", kfz_afa="1,00", buero_afa="2,00",
           andere_afa="3,00"),
    gesamt("depreciation: total -1,00 and a group sum", gesamt_afa="-1,00", kfz_afa="1,00"),
]
