"""Cases of the closing book values of the study room and the intangible
assets, of their sums and of their items, and of their presence (rules
608021 to 608048, 608121 to 608148, 609507 to 609512 and 609535 to 609540);
the oracle computes every finding, C with fractions.Fraction. The items
carry a designation, and sums stand without rows, so that only these rules
speak."""

from avubar_az_iwg import LUECKEN, REGELN, fall, gruppe_summe, gruppe_zeile, zeilen  # noqa: F401


def summen(g, **s):
    return fall("%s sums %s" % (g, s), gruppe_summe(g, **s))


def posten(g, r=1, **s):
    return fall("%s row %d %s" % (g, r, s), gruppe_zeile(g, r, bez="Posten", **s))


FAELLE = [
    # The sums.
    summen("AZ_GuB", anfang="400,00", zugang="100,00", abgang="50,00"),
    summen("AZ_GuB", ende="450,00"),
    summen("AZ_GuB", anfang="400,00", zugang="100,00", abgang="50,00", ende="450,00"),
    summen("AZ_GuB", anfang="400,00", zugang="100,00", abgang="50,00", ende="460,00"),
    summen("AZ_GuB", anfang="100,00", abgang="300,00", ende="0,00"),
    summen("AZ_GuB", abgang="50,00", ende="0,00"),
    summen("AZ_GuB", abgang="0,00", ende="0,00"),
    summen("AZ_GuB", abgang="50,00"),
    summen("AZ_GuB", anfang="250,10", zugang="0,20", abgang="0,30", ende="250,00"),
    summen("AZ_GuB", anfang="250,10", zugang="0,20", abgang="0,30", ende="250,01"),
    summen("AZ_GuB", anfang="1,00", ende="1,00"),
    summen("AZ_GuB", kosten="10,00"),
    summen("AZ_GuB", zugang="-10,00", ende="0,00"),
    summen("AZ_Geb", anfang="1200,00", afa="40,00", ende="1160,00"),
    summen("AZ_Geb", anfang="1200,00", afa="40,00", ende="1200,00"),
    summen("AZ_Geb", zugang="10,00", ende="10,00"),
    summen("AZ_Geb", ende="10,00"),
    summen("AZ_Geb", anfang="10,00", afa="5,00", abgang="5,01", ende="0,00"),
    summen("IWG", afa="30,00", ende="0,00"),
    summen("IWG", afa="30,00"),
    summen("IWG", abgang="5,00", ende="5,00"),
    summen("IWG", zugang="500,00", afa="500,00", ende="0,00"),
    summen("IWG", zugang="500,00", afa="500,00", ende="5,00"),
    summen("IWG", anfang="200,00", zugang="50,00", afa="40,00", abgang="10,00", ende="200,00"),
    summen("IWG", kosten="1,00"),
    # A negative closing sum is a formal error: none of the rules reports.
    summen("AZ_GuB", anfang="10,00", abgang="15,00", ende="-5,00"),
    # The items.
    posten("AZ_GuB", anfang="500,00", ende="500,00"),
    posten("AZ_GuB", anfang="500,00", abgang="600,00", ende="0,00"),
    posten("AZ_GuB", ende="5,00"),
    posten("AZ_GuB", zugang="5,00"),
    posten("AZ_GuB", abgang="0,00", ende="0,00"),
    posten("AZ_GuB", 2, anfang="250,10", zugang="0,20", abgang="0,30", ende="250,00"),
    posten("AZ_GuB", 2, anfang="250,10", zugang="0,20", abgang="0,30", ende="250,01"),
    posten("AZ_Geb", anfang="1000,00", afa="30,00", ende="970,00"),
    posten("AZ_Geb", anfang="1000,00", afa="30,00", ende="1000,00"),
    posten("AZ_Geb", afa="30,00", ende="0,00"),
    posten("AZ_Geb", afa="30,00"),
    posten("AZ_Geb", zugang="-5,00", ende="0,00"),
    posten("AZ_Geb", anfang="5,00", zugang="1,00", afa="5,00", abgang="1,00", ende="0,00"),
    posten("IWG", anfang="200,00", zugang="50,00", afa="40,00", abgang="10,00", ende="200,00"),
    posten("IWG", anfang="200,00", zugang="50,00", afa="40,00", abgang="10,00", ende="210,00"),
    posten("IWG", anfang="10,00", ende="10,00"),
    posten("IWG", afa="10,00"),
    posten("IWG", abgang="10,00", ende="0,00"),
    fall("study room rows 2 and 5 inconsistent, rows 1, 3, 4 consistent",
         zeilen("AZ_Geb", *[(r, dict(anfang="100,00", afa="10,00", ende="95,00" if r in (2, 5) else "90,00"))
                            for r in range(1, 6)])),
    # The intangible list has five rows, row 5 only a depreciation; no list at
    # level 3 has more than two rows. Both presence rules report at row 5.
    fall("intangible assets: five rows, row 5 only a depreciation, study-room lists of two rows",
         dict(zeilen("IWG", *[(r, dict(anfang="10,00", ende="10,00")) for r in range(1, 5)]),
              **gruppe_zeile("IWG", 5, afa="3,00"),
              **zeilen("AZ_GuB", (1, dict(anfang="1,00", ende="1,00")), (2, dict(anfang="2,00", ende="2,00"))),
              **gruppe_summe("IWG", anfang="40,00", afa="3,00", ende="37,00"),
              **gruppe_summe("AZ_GuB", anfang="3,00", ende="3,00"))),
    fall("intangible assets: row 4 closing below zero while the study room has one row",
         dict(zeilen("IWG", (4, dict(anfang="1,00", afa="2,00", ende="0,00"))),
              **zeilen("AZ_Geb", (1, dict(anfang="1,00", ende="1,00"))))),
]
