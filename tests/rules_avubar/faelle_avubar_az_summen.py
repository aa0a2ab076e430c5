"""Cases of the missing and the reconciled column sums of the study room, the
intangible assets and (missing sums only) the vehicles (rules 606740 to
606768, 606871 to 606875, 607861 to 607871 and 607732 to 607748, 607862 to
607872); the oracle computes every finding, the sums with fractions.Fraction."""

from avubar_az_iwg import (GRUPPEN, LUECKEN, OHNE_SUMME, REGELN, fall, gruppe_summe, gruppe_zeile,  # noqa: F401
                           spalten_summe, zeilen)

# Two rows per group, rows 1 and 3, each consistent in its closing value.
ZEILEN = {
    "AZ_GuB": [dict(kosten="500,00", anfang="400,00", zugang="100,25", abgang="50,00", ende="450,25"),
               dict(kosten="80,10", anfang="80,00", zugang="-0,05", abgang="0,00", ende="79,95")],
    "AZ_Geb": [dict(kosten="1000,00", anfang="900,00", zugang="200,00", afa="30,00", abgang="20,00", ende="1050,00"),
               dict(kosten="50,00", anfang="40,00", zugang="0,00", afa="3,33", abgang="1,11", ende="35,56")],
    "IWG": [dict(kosten="70,00", anfang="60,00", zugang="15,00", afa="6,00", abgang="9,00", ende="60,00"),
            dict(kosten="0,01", anfang="0,00", zugang="0,10", afa="0,05", abgang="0,05", ende="0,00")],
    "KFZ": [dict(kosten="30000,00", anfang="20000,00", zugang="0,00", sonder="1000,00", afa="5000,00"),
            dict(kosten="12000,00", anfang="6000,00", zugang="-500,00", sonder="0,00", afa="2000,00")],
}


def gruppe(g, abweichung="0,00", ohne=(), anders=None):
    """The group's two rows and its sums: each the rows' sum plus
    `abweichung` (or `anders` = (column, deviation) for one column), none for `ohne`."""
    w = zeilen(g, *zip((1, 3), ZEILEN[g]))
    for s in ZEILEN[g][0]:
        if s in ohne:
            continue
        d = anders[1] if anders and anders[0] == s else abweichung
        w.update(gruppe_summe(g, **{s: spalten_summe(*[z[s] for z in ZEILEN[g]], d)}))
    return w


def einzelspalte(g, s, werte, summe_=None, name=None):
    """Rows 1.. with the values of one column, and the column's sum."""
    w = zeilen(g, *[(r, {s: v}) for r, v in werte])
    if summe_ is not None:
        w.update(gruppe_summe(g, **{s: summe_}))
    return fall(name or "%s %s: rows %s, sum %s" % (g, s, werte, summe_), w)


FAELLE = [fall("%s: every sum the exact sum" % g, gruppe(g)) for g in GRUPPEN] + \
    [fall("%s: every sum the sum + 0,01" % g, gruppe(g, "0,01")) for g in GRUPPEN] + \
    [fall("%s: every sum the sum - 0,01" % g, gruppe(g, "-0,01")) for g in GRUPPEN] + \
    [fall("%s: every sum missing" % g, gruppe(g, ohne=tuple(ZEILEN[g][0]))) for g in GRUPPEN] + [
    fall("vehicles: only the special depreciation without its sum", gruppe("KFZ", ohne=("sonder",))),
    fall("building share: the depreciation sum 0,01 off, the others right",
         gruppe("AZ_Geb", anders=("afa", "0,01"))),
    fall("land share: rows declaring only cost, no sum", zeilen("AZ_GuB", (1, dict(kosten="10,00")),
                                                                (2, dict(kosten="5,00")))),
    fall("land share: one row 57 with a value, the sum empty", zeilen("AZ_GuB", (57, dict(anfang="1,00")))),
    fall("intangible assets: one row 99 with a value, the sum empty", zeilen("IWG", (99, dict(abgang="1,00")))),
    einzelspalte("AZ_GuB", "anfang", [(1, "100,00"), (2, "250,00")], "350,00"),
    einzelspalte("AZ_GuB", "anfang", [(1, "100,00"), (2, "250,00")], "340,00"),
    einzelspalte("AZ_GuB", "anfang", [(1, "100,00"), (5, "250,00")], "350,00",
                 "land share opening: rows 1 and 5, rows 2 to 4 only designated, sum 350,00"),
    einzelspalte("AZ_GuB", "anfang", [(1, "0,10"), (2, "0,20")], "0,30"),
    einzelspalte("AZ_GuB", "anfang", [(1, "0,10"), (2, "0,20")], "0,31"),
    einzelspalte("AZ_GuB", "anfang", [(1, "0,00")], "0,00"),
    einzelspalte("AZ_GuB", "anfang", [(1, "0,00")], "5,00"),
    einzelspalte("AZ_GuB", "anfang", [(1, "0,00")], None, "land share opening: one row 0,00, no sum"),
    einzelspalte("AZ_GuB", "anfang", [], "500,00", "land share opening: a sum 500,00 without rows"),
    einzelspalte("AZ_GuB", "anfang", [(1, "7,00")], "0,00", "land share opening: a row 7,00, the sum 0,00"),
    # The negative rows of the opening value are a formal error; in the
    # additions, which are signed, they are summed as they are.
    einzelspalte("AZ_GuB", "zugang", [(1, "-100,00"), (2, "300,00")], "200,00"),
    einzelspalte("AZ_GuB", "zugang", [(1, "-100,00"), (2, "300,00")], "300,00"),
    einzelspalte("IWG", "kosten", [(1, "1000,00"), (2, "500,00")], "1400,00"),
    einzelspalte("IWG", "kosten", [(1, "1000,00"), (2, "500,00")], "1500,00"),
    einzelspalte("AZ_Geb", "kosten", [(1, "1,00"), (2, "2,00")], "4,00"),
    einzelspalte("AZ_Geb", "afa", [(1, "1,00"), (2, "2,00")], "4,00"),
    fall("building share: two columns wrong at once",
         dict(zeilen("AZ_Geb", (1, dict(kosten="1,00", afa="1,00"))), **gruppe_summe("AZ_Geb", kosten="2,00",
                                                                                      afa="0,50"))),
    fall("land share: a row value with letters in a column with its sum",
         dict(zeilen("AZ_GuB", (1, dict(kosten="10,00")), (2, dict(kosten="zehn"))),
              **gruppe_summe("AZ_GuB", kosten="99,00"))),
    fall("intangible assets: a negative opening row in a column with its sum",
         dict(zeilen("IWG", (1, dict(anfang="10,00")), (2, dict(anfang="-5,00"))),
              **gruppe_summe("IWG", anfang="99,00"))),
    fall("no AVUBAR", {}),
]
