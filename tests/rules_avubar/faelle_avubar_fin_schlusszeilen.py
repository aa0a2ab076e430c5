"""Cases of the closing values of the rows of the financial assets, the
current assets and the year's pool and of the negative residual values of
the first three earlier pools (rules 608090 to 608182); the oracle computes
every finding, the computed values with fractions.Fraction. Each row carries
its designation."""

from avubar_finanz import LUECKEN, SUITE, fall, vorjahr, zeilen  # noqa: F401


def zeile(g, r=1, **s):
    return fall("%s row %d %s" % (g, r, s), zeilen(g, (r, s)))


def jahr(j, anfang, afa, ende):
    return fall("%s: opening %s, release %s, residual %s" % (j, anfang, afa, ende), vorjahr(j, anfang, afa, ende))


FAELLE = [
    jahr("VZm1", "1000,00", "1200,00", "0,00"),
    jahr("VZm1", "1000,00", "1200,00", "5,00"),
    jahr("VZm1", "1000,00", "1200,00", None),
    jahr("VZm1", None, "50,00", "0,00"),
    jahr("VZm1", "100,00", "100,00", "0,00"),
    jahr("VZm1", "100,00", "100,01", "0,00"),
    jahr("VZm1", None, None, "0,00"),
    jahr("VZm2", "10,00", "20,00", "0,00"),
    jahr("VZm2", "20,00", "10,00", "0,00"),
    jahr("VZm3", "10,00", "20,00", "0,00"),
    jahr("VZm3", "20,00", "20,00", "0,00"),
    zeile("VZ", zugang="500,00", afa="600,00", ende="0,00"),
    zeile("VZ", afa="100,00", ende="0,00"),
    zeile("VZ", zugang="500,00", ende="500,00"),
    zeile("VZ", zugang="1000,00", afa="200,00", ende="800,00"),
    zeile("VZ", zugang="1000,00", afa="200,00", ende="700,00"),
    zeile("VZ", zugang="1000,00", afa="200,00", ende="800,01"),
    zeile("VZ", zugang="1000,00", ende="900,00"),
    zeile("VZ", zugang="100,00", afa="200,00", ende="0,00"),
    zeile("UA", anfang="1000,00", zugang="500,00", abgang="300,00", ende="1200,00"),
    zeile("UA", anfang="1000,00", zugang="500,00", abgang="300,00", ende="1100,00"),
    zeile("UA", abgang="0,00", ende="50,00"),
    zeile("UA", abgang="100,00", ende="0,00"),
    zeile("UA", anfang="100,00", zugang="-150,00", ende="0,00"),
    zeile("UA", anfang="100,00", zugang="-100,00", ende="0,00"),
    zeile("UA", anfang="100,00", zugang="-100,00", ende="0,01"),
    zeile("AND", anfang="100,00", zugang="-150,00", ende="0,00"),
    zeile("AND", anfang="100,00", abgang="40,00", ende="60,00"),
    zeile("AND", anfang="100,00", abgang="40,00", ende="61,00"),
    zeile("UV", kosten="500,00", zugang="0,00", abgang="100,00", ende="400,00"),
    zeile("UV", kosten="500,00", zugang="0,00", abgang="100,00", ende="500,00"),
    zeile("UV", kosten="100,00", zugang="-150,00", ende="0,00"),
    zeile("UV", abgang="1,00", ende="0,00"),
    fall("shares rows 2 and 4 negative, rows 1 and 3 consistent",
         zeilen("UA", (1, dict(anfang="10,00", ende="10,00")), (2, dict(anfang="10,00", abgang="20,00", ende="0,00")),
                (3, dict(anfang="10,00", ende="10,00")), (4, dict(zugang="-5,00", ende="0,00"))), geordnet=True),
    fall("current assets rows 1 and 3 wrong, row 2 empty",
         zeilen("UV", (1, dict(kosten="10,00", ende="9,00")), (3, dict(kosten="30,00", ende="29,00"))),
         geordnet=True),
    # A term the formal check refuses makes the computed value undefined.
    fall("pool row 1: additions 100,00, a negative release, residual 0,00",
         zeilen("VZ", (1, dict(zugang="100,00", afa="-200,00", ende="0,00"))),
         formal=[("zahlMitVorzeichen", "E6007385[1]")]),
]
