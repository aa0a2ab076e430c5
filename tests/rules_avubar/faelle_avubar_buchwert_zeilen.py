"""Cases of the closing book values of the items of land and buildings and
of their presence (rules 608106 to 608117, 609529 to 609534); the
oracle computes every finding of the section, C with fractions.Fraction.
Each item carries its designation, so that only these rules speak."""

from avubar_grundstueck import LUECKEN, SUITE, fall, gruppe_zeile  # noqa: F401


def land(r=1, **s):
    return fall("land row %d %s" % (r, s), gruppe_zeile("Grund_u_Boden", r, bez="Acker", **s))


def gebaeude(r=1, **s):
    return fall("buildings row %d %s" % (r, s), gruppe_zeile("Gebaeude", r, bez="Halle", **s))


def andere(r=1, **s):
    return fall("other rights row %d %s" % (r, s), gruppe_zeile("Andere", r, bez="Recht", **s))


def zeilen(gruppe, *reihen):
    w = {}
    for r, s in reihen:
        w.update(gruppe_zeile(gruppe, r, bez="Posten %d" % r, **s))
    return w


GUT = dict(anfang="1000,00", zugang="200,00", abgang="300,00", ende="900,00")
SCHLECHT = dict(anfang="1000,00", zugang="200,00", abgang="300,00", ende="950,00")

FAELLE = [
    land(),
    land(anfang="1000,00"),
    land(ende="1000,00"),
    land(**GUT),
    land(**SCHLECHT),
    land(anfang="1000,00", ende="1000,00"),
    land(zugang="5,00", ende="5,00"),
    land(anfang="100,00", ende="0,00"),
    land(anfang="100,00", abgang="300,00", ende="0,00"),
    land(abgang="50,00", ende="0,00"),
    land(abgang="50,00"),
    land(zugang="-10,00", ende="0,00"),
    land(anfang="100,10", zugang="0,20", abgang="0,30", ende="100,00"),
    land(anfang="100,10", zugang="0,20", abgang="0,30", ende="100,01"),
    # A negative closing value is a formal error: none of the rules reports.
    fall("land row 1: closing -10,00 after opening 0,00",
         gruppe_zeile("Grund_u_Boden", 1, bez="Acker", anfang="0,00", ende="-10,00"),
         formal=[("zahlMitVorzeichen", "E6007022[1]")]),
    fall("land rows 2 and 5 inconsistent, rows 1, 3, 4 consistent",
         zeilen("Grund_u_Boden", (1, GUT), (2, SCHLECHT), (3, GUT), (4, GUT), (5, SCHLECHT))),
    fall("land rows 2, 5 and 7 without closing value",
         zeilen("Grund_u_Boden", (2, dict(anfang="1,00")), (5, dict(zugang="1,00")), (7, dict(abgang="1,00")))),
    gebaeude(anfang="1000,00", zugang="200,00", sonder="100,00", afa="50,00", ende="1050,00"),
    gebaeude(anfang="1000,00", zugang="200,00", sonder="100,00", afa="50,00", ende="1100,00"),
    gebaeude(anfang="10,00", sonder="-5,00", abgang="15,00", ende="0,00"),
    gebaeude(anfang="10,00", sonder="-5,00", abgang="15,00", ende="0,01"),
    gebaeude(afa="30,00", ende="0,00"),
    gebaeude(afa="30,00"),
    gebaeude(sonder="30,00"),
    gebaeude(anfang="5,00", afa="5,01", ende="0,00"),
    andere(anfang="500,00", afa="500,00", ende="0,00"),
    andere(anfang="500,00", afa="500,00", ende="5,00"),
    andere(anfang="500,00", zugang="1,00", afa="500,00", abgang="1,01", ende="0,00"),
    andere(afa="20,00", ende="80,00"),
    andere(abgang="20,00"),
    andere(zugang="7,00"),
]
