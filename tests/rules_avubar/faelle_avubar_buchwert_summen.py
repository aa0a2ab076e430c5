"""Cases of the closing book values of the declared sums of land and
buildings and of their presence (rules 608006 to 608017, 609501 to
609506); the oracle computes every finding of the section, C with
fractions.Fraction."""

from avubar_grundstueck import LUECKEN, SUITE, fall, gruppe_summe  # noqa: F401


def land(**s):
    return fall("land sums %s" % s, gruppe_summe("Grund_u_Boden", **s))


def gebaeude(**s):
    return fall("buildings sums %s" % s, gruppe_summe("Gebaeude", **s))


def andere(**s):
    return fall("other rights sums %s" % s, gruppe_summe("Andere", **s))


FAELLE = [
    land(anfang="1000,00"),
    land(ende="1000,00"),
    land(anfang="1000,00", zugang="200,00", abgang="300,00", ende="900,00"),
    land(anfang="1000,00", zugang="200,00", abgang="300,00", ende="950,00"),
    land(anfang="1000,00", zugang="200,00", abgang="300,00", ende="899,99"),
    land(anfang="1000,00", ende="1000,00"),
    land(anfang="100,00", abgang="300,00", ende="0,00"),
    land(abgang="50,00", ende="0,00"),
    land(abgang="50,00"),
    land(anfang="0,00"),
    land(zugang="-100,00", ende="0,00"),
    land(zugang="0,00", ende="0,00"),
    land(anfang="100,10", zugang="0,20", abgang="0,30", ende="100,00"),
    land(anfang="100,10", zugang="0,20", abgang="0,30", ende="100,01"),
    land(anfang="100,00", zugang="0,00", abgang="100,01", ende="0,00"),
    # A negative closing sum is a formal error: none of the rules reports.
    fall("land sums: closing -50,00 after opening 0,00 and disposals 50,00",
         gruppe_summe("Grund_u_Boden", anfang="0,00", abgang="50,00", ende="-50,00"),
         formal=[("zahlMitVorzeichen", "E6007023")]),
    land(kosten="500,00"),
    gebaeude(anfang="1000,00", sonder="100,00", afa="50,00", ende="850,00"),
    gebaeude(anfang="1000,00", sonder="100,00", afa="50,00", ende="900,00"),
    gebaeude(anfang="1000,00", zugang="200,00", sonder="-100,00", afa="50,00", abgang="10,00", ende="1240,00"),
    gebaeude(anfang="1000,00", zugang="200,00", sonder="-100,00", afa="50,00", abgang="10,00", ende="1240,01"),
    gebaeude(afa="30,00", ende="0,00"),
    gebaeude(sonder="5,00"),
    gebaeude(sonder="5,00", ende="0,00"),
    gebaeude(afa="5,00", abgang="5,00"),
    gebaeude(zugang="10,00", ende="10,00"),
    gebaeude(kosten="1,00"),
    andere(anfang="500,00", afa="500,00", ende="0,00"),
    andere(anfang="500,00", afa="500,00", ende="5,00"),
    andere(anfang="500,00", afa="500,01", ende="0,00"),
    andere(afa="1,00", abgang="1,00"),
    andere(afa="1,00", ende="1,00"),
    andere(zugang="3,00", ende="3,00"),
    andere(kosten="2,00", ende="2,00"),
]
