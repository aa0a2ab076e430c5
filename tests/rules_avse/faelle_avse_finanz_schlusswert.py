"""Cases of the AVSE closing book values of the financial and current assets
and the residual values of the pooled items: the declared value against C,
its terms folded with fractions.Fraction (an absent term counts as 0), and a
negative C. A reporting and a silent case of every rule come from the
rules' statement in avse_finanz.py, which is the oracle; the boundaries are
written out, their closing values made here from the terms and shifted by
the case's delta."""

from fractions import Fraction

from avse_finanz import FINANZ_SCHLUSSWERT, SAMMELPOSTEN_RESTWERT, ZWEI, faelle_jeder_zeile, orakel_von
from beteiligte import anzeige, bei, partner, zeilen
from faelle import Fall, betrag

SUITE = ["avse/finanz_schlusswert.def", "avse/sammelposten_restwert.def"]
REGELN_ = FINANZ_SCHLUSSWERT + SAMMELPOSTEN_RESTWERT
orakel = orakel_von(REGELN_)


def fall(name, *werte):
    return Fall(name, partner(ZWEI, *werte), orakel)


def c(*terme, delta="0"):
    """First term + or - the further ones ("-30,00" as a term subtracts), shifted by delta."""
    aus = Fraction(0)
    for t in terme:
        aus += betrag(t.lstrip("-")) * (-1 if t.startswith("-") else 1)
    return anzeige(aus + Fraction(delta))


# Shares' sum line: closing E6507423, opening E6507415, additions E6507417, disposals E6507421.
def anteile(schluss, beginn=None, zugang=None, abgang=None, position=1):
    w = {"E6507423": schluss, "E6507415": beginn, "E6507417": zugang, "E6507421": abgang}
    return bei(position, {k: v for k, v in w.items() if v is not None})


FAELLE = faelle_jeder_zeile(REGELN_, orakel) + [
    # Financial and current assets.
    fall("closing 1000,00 with a first term of 1000,00", anteile(c("1000,00"), "1000,00")),
    fall("closing 900,00 with a first term of 1000,00", anteile(c("1000,00", delta="-100"), "1000,00")),
    fall("closing 0,00 with disposals 50,00 only", anteile("0,00", abgang="50,00")),
    fall("closing 0,00, first term 100,00, disposals 150,00", anteile("0,00", "100,00", abgang="150,00")),
    fall("everything 0,00", anteile("0,00", "0,00", "0,00", "0,00")),
    fall("first term 100,00, additions -30,00, closing 70,00", anteile(c("100,00", "-30,00"), "100,00", "-30,00")),
    fall("a closing value 0,01 off", anteile(c("100,00", "20,00", "-5,00", delta="0.01"), "100,00", "20,00",
                                             "5,00", position=2)),
    fall("current assets 500,00 + 100,00 - 200,00 against 400,00",
         bei(1, {"E6507513": "500,00", "E6507515": "100,00", "E6507517": "200,00",
                 "E6507519": c("500,00", "100,00", "-200,00")})),
    fall("current assets 500,00 + 100,00 - 200,00 against 500,00",
         bei(1, {"E6507513": "500,00", "E6507515": "100,00", "E6507517": "200,00",
                 "E6507519": c("500,00", "100,00", "-200,00", delta="100")})),
    fall("a current-asset row of participant 2, row 3 off by 0,01",
         bei(2, zeilen("E6507512", {3: "10,00"})), bei(2, {"E6507518[3]": c("10,00", delta="0.01")})),
    # Pooled items.
    fall("VZm1 500,00 - 100,00 with residual 400,00",
         bei(1, {"E6517392": "500,00", "E6517393": "100,00", "E6517394": c("500,00", "-100,00")})),
    fall("VZm1 500,00 - 100,00 with residual 400,01",
         bei(1, {"E6517392": "500,00", "E6517393": "100,00", "E6517394": c("500,00", "-100,00", delta="0.01")})),
    fall("no release: residual equal to the begin value", bei(1, {"E6517396": "500,00", "E6517398": "500,00"})),
    fall("no release: residual 400,00 against 500,00", bei(1, {"E6517396": "500,00", "E6517398": "400,00"})),
    fall("begin 100,00, release 150,00, residual 0,00",
         bei(1, {"E6517392": "100,00", "E6517393": "150,00", "E6517394": "0,00"})),
    fall("D = 0 with residual 0,00", bei(1, {"E6517401": "100,00", "E6517402": "100,00", "E6517403": "0,00"})),
    fall("D = 0 with residual 0,01", bei(1, {"E6517401": "100,00", "E6517402": "100,00", "E6517403": "0,01"})),
    fall("residual declared, begin empty, release 20,00", bei(1, {"E6517402": "20,00", "E6517403": "0,00"})),
    fall("residual declared, begin and release empty", bei(1, {"E6517403": "5,00"})),
    fall("residual declared, begin empty, release 0,00", bei(1, {"E6517402": "0,00", "E6517403": "5,00"})),
    fall("year totals 1000,00 - 200,00 with residual 800,00",
         bei(1, {"E6507393": "1000,00", "E6507394": "200,00", "E6507395": c("1000,00", "-200,00")})),
    fall("year totals 1000,00 - 200,00 with residual 1000,00",
         bei(1, {"E6507393": "1000,00", "E6507394": "200,00", "E6507395": "1000,00"})),
    fall("year additions 100,00 with release 200,00",
         bei(1, {"E6507393": "100,00", "E6507394": "200,00", "E6507395": "0,00"})),
    fall("only the second of three pooled rows offending",
         bei(1, {"E6507384[1]": "10,00", "E6507385[1]": "1,00", "E6507386[1]": c("10,00", "-1,00"),
                 "E6507384[2]": "300,00", "E6507385[2]": "60,00", "E6507386[2]": "300,00",
                 "E6507384[3]": "0,00", "E6507386[3]": "0,00"})),
]
