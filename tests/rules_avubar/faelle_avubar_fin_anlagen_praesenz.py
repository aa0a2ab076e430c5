"""Cases of the completeness of the financial-asset and current-asset sums
and rows (rules 609523 to 609528, 609549 to 609554); the oracle computes
every finding from the values. Each row carries its designation."""

from avubar_finanz import LUECKEN, SUITE, fall, gruppe_summe, zeilen  # noqa: F401


def zeile(g, r=1, **s):
    return fall("%s row %d %s" % (g, r, s), zeilen(g, (r, s)))


def summe(g, **s):
    return fall("%s sums %s" % (g, s), gruppe_summe(g, **s))


FAELLE = [
    zeile("UA", anfang="10,00", ende="10,00"),
    zeile("UA", anfang="10,00", zugang="5,00", abgang="15,00", ende="0,00"),
    zeile("UA", zugang="10,00", ende="0,00"),
    zeile("UA", zugang="10,00"),
    zeile("UA", ende="10,00"),
    zeile("UA", abgang="10,00"),
    zeile("AND", anfang="0,00"),
    zeile("AND", ende="0,00"),
    zeile("AND", abgang="1,00"),
    zeile("UV", kosten="10,00"),
    zeile("UV", abgang="5,00", ende="5,00"),
    zeile("UV", abgang="5,00"),
    zeile("UV", zugang="-5,00", ende="0,00"),
    summe("UA", abgang="10,00"),
    summe("UA", ende="10,00"),
    summe("UA", ende="0,00"),
    summe("UA", anfang="10,00", ende="10,00"),
    summe("AND", zugang="1,00"),
    summe("AND", ende="1,00"),
    summe("UV", kosten="1,00"),
    summe("UV", ende="1,00"),
    summe("UV", abgang="1,00", ende="0,00"),
    fall("shares rows 1 and 3 with disposals only, row 2 empty",
         zeilen("UA", (1, dict(abgang="1,00")), (3, dict(abgang="3,00"))), geordnet=True),
    fall("shares row 1: the closing value refused (letters), the opening value given",
         zeilen("UA", (1, dict(anfang="10,00", ende="zehn"))),
         formal=[("zahlHatUngueltigeZeichen", "E6007422[1]")]),
    fall("current assets row 1: the cost refused (negative), the closing value given",
         zeilen("UV", (1, dict(kosten="-10,00", ende="10,00"))), formal=[("zahlMitVorzeichen", "E6007512[1]")]),
]
