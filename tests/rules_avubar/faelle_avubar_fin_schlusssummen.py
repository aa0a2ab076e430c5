"""Cases of the closing book values of the financial-asset and current-asset
sums and of the residual values of the year's pool and of the first two
earlier pools (rules 608064 to 608082); the oracle computes every finding,
the computed values with fractions.Fraction."""

from avubar_finanz import LUECKEN, SUITE, fall, gruppe_summe, vorjahr  # noqa: F401


def summe(g, **s):
    return fall("%s sums %s" % (g, s), gruppe_summe(g, **s))


def jahr(j, anfang, afa, ende):
    return fall("%s: opening %s, release %s, residual %s" % (j, anfang, afa, ende), vorjahr(j, anfang, afa, ende))


FAELLE = [
    summe("UA", anfang="1000,00", zugang="200,00", abgang="300,00", ende="900,00"),
    summe("UA", anfang="1000,00", zugang="200,00", abgang="300,00", ende="900,01"),
    summe("UA", anfang="1000,00", zugang="200,00", abgang="300,00", ende="950,00"),
    summe("UA", anfang="1000,00", zugang="200,00", abgang="300,00"),
    summe("UA", abgang="50,00", ende="0,00"),
    summe("UA", ende="70,00"),
    summe("UA", anfang="100,00", zugang="-150,00", ende="0,00"),
    summe("AND", anfang="100,00", abgang="150,00", ende="0,00"),
    fall("other financial assets sums: opening 100,00, disposals 150,00, closing -50,00 (refused)",
         gruppe_summe("AND", anfang="100,00", abgang="150,00", ende="-50,00"),
         formal=[("zahlMitVorzeichen", "E6007443")]),
    summe("AND", anfang="100,00", abgang="100,00", ende="0,00"),
    summe("AND", anfang="100,00", abgang="100,00", ende="0,01"),
    summe("AND", anfang="100,00", zugang="0,00", ende="100,00"),
    summe("UV", kosten="500,00", zugang="0,00", abgang="100,00", ende="400,00"),
    summe("UV", kosten="500,00", zugang="0,00", abgang="100,00", ende="500,00"),
    summe("UV", kosten="500,00", zugang="-600,00", ende="0,00"),
    # The current assets start from the cost: an opening value of another group does not enter.
    fall("current assets: additions 10,00 and closing 10,00 beside a shares opening of 5,00",
         dict(gruppe_summe("UV", zugang="10,00", ende="10,00"), **gruppe_summe("UA", anfang="5,00", ende="5,00"))),
    summe("VZ", zugang="1000,00", afa="200,00", ende="800,00"),
    summe("VZ", zugang="1000,00", afa="200,00", ende="600,00"),
    summe("VZ", zugang="1000,00", ende="1000,00"),
    summe("VZ", zugang="1000,00", ende="900,00"),
    summe("VZ", afa="300,00", ende="0,00"),
    summe("VZ", zugang="100,00", afa="100,01", ende="0,00"),
    summe("VZ", zugang="100,00", afa="100,00", ende="0,00"),
    jahr("VZm1", None, "200,00", "0,00"),
    jahr("VZm1", "600,00", "200,00", "400,00"),
    jahr("VZm1", "600,00", "200,00", "500,00"),
    jahr("VZm1", "600,00", None, "600,00"),
    jahr("VZm1", "100,00", "200,00", "0,00"),
    jahr("VZm2", "600,00", "200,00", "400,00"),
    jahr("VZm2", "600,00", "200,00", "400,01"),
    jahr("VZm2", "600,00", None, "500,00"),
    # A term the formal check refuses makes the computed value undefined.
    fall("shares sums: a negative disposal, closing 1000,00 after opening 1000,00",
         gruppe_summe("UA", anfang="1000,00", abgang="-1,00", ende="1000,00"),
         formal=[("zahlMitVorzeichen", "E6007421")]),
]
