"""The itemised lists and the 47 expense lines of the general business
expenses as their rules state them, and the oracles of those rules, amounts
with fractions.Fraction."""

from fractions import Fraction

import listendreier
from faelle import B, betrag
from listendreier import text, zeilen  # noqa: F401

# The itemised lists: designation, amount and total, and the ids of their pair, missing-total and sum rules.
LISTEN = listendreier.listen("""
E6001602 E6001603 E6001601 600336 600337 600338
E6001702 E6001703 E6001701 600339 600340 600341
E6001802 E6001803 E6001801 600342 600343 600344
E6003202 E6003203 E6003201 600351 600352 600353
E6003706 E6003707 E6003703 600354 600355 600356
E6003303 E6003304 E6003301 600357 600358 600359
E6003902 E6003903 E6003901 600360 600361 600362
E6004011 E6004012 E6004004 600363 600364 600365
E6004009 E6004010 E6004003 600366 600367 600368
E6004805 E6004806 E6004801 600369 600370 600371
E6004311 E6004312 E6004304 600372 600373 600374
E6004403 E6004404 E6004402 600375 600376 600377
E6004502 E6004503 E6004501 600378 600379 600380
E6004203 E6004204 E6004202 600381 600382 600383
E6004309 E6004310 E6004303 600384 600385 600386
E6005003 E6005004 E6005001 600387 600388 600389
E6005103 E6005104 E6005101 600390 600391 600392
E6004902 E6004903 E6004901 600393 600394 600395
E6003602 E6003603 E6003601 600441 600442 600443
E6004314 E6004315 E6004313 600489 600490 600491
E6004406 E6004407 E6004405 600492 600493 600494
E6004409 E6004410 E6004408 600495 600496 600497
E6004412 E6004413 E6004411 600498 600499 600500
E6004415 E6004416 E6004414 600501 600502 600503
""")
# The 47 expense lines of the total of line 88 by their part in it: the first and the second
# partial sum, and the two lines subtracted (lines 85 and 87).
_TEILE = {"erste": ("E6002304 E6002402 E6002403 E6001601 E6001701 E6001801 E6001901 E6002001 E6002101 E6002201 "
                   "E6003102 E6002301 E6003302 E6002401"),
          "zweite": ("E6003201 E6003703 E6003301 E6003901 E6004004 E6004003 E6004801 E6004304 E6004313 E6004402 "
                    "E6004405 E6004408 E6004411 E6004414 E6004501 E6004202 E6004303 E6005001 E6005101 E6005201 "
                    "E6004901 E6004002 E6004102 E6005002 E6003101 E6004302 E6005801 E6005903 E6006003 E6006103 "
                    "E6003702"),
          "abzug": "E6002701 E6003601"}
AUSGABENZEILEN = [(f, anteil) for anteil, felder in _TEILE.items() for f in felder.split()]


def listenbefunde(w, _fall=None):
    """The findings of the 72 list rules for the values w."""
    return listendreier.listenbefunde(LISTEN, w)


SUMME = "E6005301"


def berechnet(w):
    """The total computed from the expense lines: added or subtracted by their part, empty lines 0."""
    s = Fraction(0)
    for feld, anteil in AUSGABENZEILEN:
        wert = betrag(w.get(feld)) or Fraction(0)
        s += -wert if anteil == "abzug" else wert
    return s


def summenbefunde(w, _fall=None):
    """The findings of the three rules of line 88."""
    gesamt = betrag(w.get(SUMME))
    gegeben = any(w.get(f) is not None for f, _ in AUSGABENZEILEN)
    aus = []
    if gesamt is None:
        aus.append(B("600597", SUMME))
    elif not gegeben and gesamt != 0:
        aus.append(B("600604", SUMME))
    elif gegeben and gesamt != berechnet(w):
        aus.append(B("600614", SUMME))
    return aus
