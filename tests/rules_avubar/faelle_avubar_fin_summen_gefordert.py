"""Cases of the sums required of the financial assets, the current assets and
the pool of the year (rules 606901 to 606944): one filled row 3 per column
without its sum and with it; the oracle computes every finding."""

from avubar_finanz import GRUPPEN, LUECKEN, OHNE_SUMME, SUITE, fall, gruppe_summe, zeilen  # noqa: F401

FAELLE = []
for g, spalten in OHNE_SUMME.items():
    for s in spalten:
        FAELLE.append(fall("%s %s: row 3 holds 12,00, its sum empty" % (g, s), zeilen(g, (3, {s: "12,00"}))))
        FAELLE.append(fall("%s %s: row 3 holds 12,00, its sum 0,00" % (g, s),
                           dict(zeilen(g, (3, {s: "12,00"})), **gruppe_summe(g, **{s: "0,00"}))))
FAELLE += [
    fall("current assets: rows 1 and 4 with disposals, no sum",
         zeilen("UV", (1, dict(abgang="1,00")), (4, dict(abgang="2,00")))),
    fall("pool: the additions sum without any row", gruppe_summe("VZ", zugang="300,00")),
    fall("shares: rows with only their designation", zeilen("UA", (1, {}), (2, {}))),
    fall("other financial assets: row 1 with the cost only, the disposals column empty",
         dict(zeilen("AND", (1, dict(kosten="5,00"))), **gruppe_summe("AND", kosten="5,00"))),
    # A refused row value is not given: the sum is not required for it.
    fall("current assets: row 1 with a negative disposal, no sum", zeilen("UV", (1, dict(abgang="-3,00"))),
         formal=[("zahlMitVorzeichen", "E6007516[1]")]),
]
