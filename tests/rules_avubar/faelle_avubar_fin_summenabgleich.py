"""Cases of the sum reconciliation of the financial assets, the current
assets and the pool of the year (rules 607802 to 607825); the oracle
computes every finding, the column sums with fractions.Fraction."""

from avubar_finanz import LUECKEN, SPALTENSUMME, SUITE, betragssumme, fall, gruppe_summe, zeilen  # noqa: F401


def spalte(g, s, werte, summe, name=None):
    """Rows (r, value) of one column of a group, and the column's sum."""
    w = zeilen(g, *[(r, {s: v}) for r, v in werte])
    if summe is not None:
        w.update(gruppe_summe(g, **{s: summe}))
    return fall(name or "%s %s: rows %s, sum %s" % (g, s, [v for _, v in werte], summe), w)


ZEILEN = [(1, "1000,00"), (2, "250,50")]
FAELLE = []
# Every rule: the exact sum of its column, and the sum 0,01 above it.
for g, spalten in SPALTENSUMME.items():
    for s in spalten:
        FAELLE.append(spalte(g, s, ZEILEN, betragssumme("1000,00", "250,50")))
        FAELLE.append(spalte(g, s, ZEILEN, betragssumme("1000,00", "250,50", "0,01")))
FAELLE += [
    spalte("UA", "anfang", ZEILEN, "1250,00"),
    spalte("UA", "anfang", ZEILEN, "0,00"),
    spalte("UA", "anfang", ZEILEN, None, "shares opening: rows 1000,00 and 250,50, no sum"),
    spalte("UA", "anfang", [], "500,00", "shares opening: a sum 500,00 without rows"),
    spalte("UA", "anfang", [(1, "0,00")], "0,00"),
    spalte("UA", "anfang", [(1, "0,10"), (2, "0,20")], "0,30"),
    spalte("UA", "anfang", [(2, "100,00"), (3, "200,00")], "300,00",
           "shares opening: row 1 only designated, rows 2 and 3 with 100,00 and 200,00, sum 300,00"),
    # The additions are signed: negative rows are summed with their sign.
    spalte("UA", "zugang", [(1, "1000,00"), (2, "-200,00")], betragssumme("1000,00", "-200,00")),
    spalte("UA", "zugang", [(1, "1000,00"), (2, "-200,00")], "1200,00"),
    spalte("UV", "zugang", [(1, "-0,01")], "0,00"),
    spalte("AND", "zugang", [(1, "-50,00"), (2, "-50,00")], "-100,00"),
    fall("shares: two columns wrong at once",
         dict(zeilen("UA", (1, dict(kosten="10,00", abgang="3,00"))), **gruppe_summe("UA", kosten="11,00",
                                                                                    abgang="2,00"))),
    # A row value the formal check refuses makes its column's sum undefined.
    fall("pool: a negative release row beside a valid one, the sum of the valid one",
         dict(zeilen("VZ", (1, dict(afa="10,00")), (2, dict(afa="-5,00"))), **gruppe_summe("VZ", afa="10,00")),
         formal=[("zahlMitVorzeichen", "E6007385[2]")]),
]
