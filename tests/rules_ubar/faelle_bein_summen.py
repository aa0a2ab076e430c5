"""Cases of the total of business income (line 22) and the VAT received
(line 16): the five errors and the two hints, with their oracle; the bounds
of the hints are computed with fractions.Fraction and tried at the cent on
either side."""

from fractions import Fraction

from bein_zeilen import Z11, Z12, Z13, Z14, Z16, Z18, Z19, Z20, Z21, Z22, summenbefunde, text
from faelle import B, BASIS, Fall

REGELN = {"600210", "600240", "600250", "600253", "600260", "600271", "600272"}


def fall(name, werte, hinweise=True, erwartet=summenbefunde):
    return Fall(name, werte, erwartet, hinweise=hinweise)


def mit_summe(werte):
    """The values with line 22 as the sum of the single lines (line 12 not among them)."""
    from bein_zeilen import EINZELZEILEN
    from faelle import betrag
    w = dict(werte)
    w[Z22] = text(sum((betrag(v) for k, v in w.items() if k in EINZELZEILEN and v is not None), Fraction(0)))
    return w


def untere(z14):
    """Line 14 and the bound of line 16 below which the first hint stands."""
    return z14 * Fraction("0.07") - 1


def obere(ust):
    """The bound of line 16 above which the second hint stands."""
    return ust * Fraction("0.19") + 1


def knapp(name, z14, z16, weitere=None):
    """Line 14 and line 16 in display form, line 22 consistent."""
    w = {Z14: text(z14), Z16: text(z16)}
    w.update(weitere or {})
    return fall(name, mit_summe(w))


TAUSEND = Fraction(1000)
CENT = Fraction(1, 100)
NULLEN = {Z18: "0,00", Z19: "0,00", Z20: "0,00"}

FAELLE = [
    fall("the base declaration", {}, erwartet=[]),
    fall("the base declaration without hints", {}, hinweise=False, erwartet=[]),

    # Line 11 and line 12.
    fall("line 12 = 0 with line 11 empty", {Z12: "0,00"}, erwartet=[B("600210", Z11)]),
    fall("line 12 empty with line 11 empty", {}, erwartet=[]),
    fall("line 12 with line 11", mit_summe({Z11: "500,00", Z12: "200,00"})),
    fall("line 11 without line 12", mit_summe({Z11: "500,00"})),

    # Line 14 without line 16.
    fall("line 14 = 0 with line 16 empty", {Z14: "0,00"}),
    fall("line 14 = -50 with line 16 empty", mit_summe({Z14: "-50,00"}), erwartet=[B("600240", Z16)]),
    fall("line 14 = 1000 with line 16 = 0", mit_summe({Z14: "1000,00", Z16: "0,00"})),

    # Below 7 per cent of line 14, less 1.
    knapp("line 16 at the lower bound for 1000", TAUSEND, untere(TAUSEND)),
    knapp("line 16 a cent below the lower bound for 1000", TAUSEND, untere(TAUSEND) - CENT),
    fall("line 16 = 68,99 for 1000", mit_summe({Z14: "1000,00", Z16: "68,99"}), erwartet=[B("600250", Z16)]),
    knapp("line 16 = 69,01 for 1000", TAUSEND, Fraction("69.01")),
    knapp("line 16 = 69,00 for 1000,01", TAUSEND + CENT, Fraction(69)),
    knapp("line 14 = 0, line 16 = -1", Fraction(0), Fraction(-1)),
    knapp("line 14 = 0, line 16 = -1,01", Fraction(0), Fraction("-1.01")),
    knapp("line 14 below 0", Fraction(-100), Fraction(-20)),
    fall("line 16 empty beside line 14", mit_summe({Z14: "1000,00", Z16: None}), erwartet=[B("600240", Z16)]),

    # Above 19 per cent of lines 14, 18, 19 and 20, plus 1.
    knapp("line 16 at the upper bound, lines 18 to 20 = 0", TAUSEND, obere(TAUSEND), NULLEN),
    knapp("line 16 a cent above the upper bound, lines 18 to 20 = 0", TAUSEND, obere(TAUSEND) + CENT, NULLEN),
    knapp("line 16 at the upper bound, lines 18 to 20 empty", TAUSEND, obere(TAUSEND)),
    knapp("line 16 a cent above the upper bound, lines 18 to 20 empty", TAUSEND, obere(TAUSEND) + CENT),
    knapp("line 16 = 191,00 for 1000,01", TAUSEND + CENT, Fraction(191)),
    knapp("line 16 = 191,01 for 1000,01", TAUSEND + CENT, Fraction("191.01")),
    fall("line 16 above 19 per cent of lines 18 and 20 without line 14",
         mit_summe({Z18: "300,00", Z20: "200,00", Z16: text(obere(Fraction(500)) + CENT)})),
    fall("the four lines below 0", mit_summe({Z14: "-300,00", Z19: "100,00", Z16: "50,00"})),
    fall("a cent above the upper bound without hints",
         mit_summe({Z14: "1000,00", Z16: text(obere(TAUSEND) + CENT)}), hinweise=False,
         erwartet=[]),
    fall("a cent below the lower bound without hints",
         mit_summe({Z14: "1000,00", Z16: text(untere(TAUSEND) - CENT)}), hinweise=False,
         erwartet=[]),

    # Line 22.
    fall("line 22 empty", {Z22: None}, erwartet=[B("600253", Z22)]),
    fall("line 22 empty beside single lines", {Z22: None, Z11: "100,00"}),
    fall("line 22 = 0 with no single line", {Z22: "0,00"}, erwartet=[]),
    fall("line 22 = 500 with only line 12", {Z22: "500,00", Z12: "500,00", Z11: None},
         erwartet=[B("600260", Z22), B("600210", Z11)]),
    fall("line 22 = 500 with no single line", {Z22: "500,00"}, erwartet=[B("600260", Z22)]),
    fall("line 22 = 1000 against 400 + 600", {Z22: "1000,00", Z11: "400,00", Z14: "600,00"},
         erwartet=[B("600240", Z16)]),
    fall("line 22 = 1000 against 400 + 599,99", {Z22: "1000,00", Z11: "400,00", Z14: "599,99"},
         erwartet=[B("600240", Z16), B("600271", Z22)]),
    fall("line 22 = 1000 against 400 + 600 + 16 = 0", {Z22: "1000,00", Z11: "400,00", Z14: "600,00", Z16: "0,00"},
         hinweise=False, erwartet=[]),
    fall("line 12 never in the sum", {Z22: "1000,00", Z11: "1000,00", Z12: "300,00"}, erwartet=[]),
    fall("line 12 added to line 22", {Z22: "1300,00", Z11: "1000,00", Z12: "300,00"},
         erwartet=[B("600271", Z22)]),
    fall("line 21 in the sum", {Z22: "1250,00", Z13: "1000,00", Z21: "250,00", "E6006302": "250,00"}, erwartet=[]),
    fall("line 21 left out of line 22", {Z22: "1000,00", Z13: "1000,00", Z21: "250,00", "E6006302": "250,00"},
         erwartet=[B("600271", Z22)]),
]

assert "E6001201" in BASIS, "the base declaration gives line 22"
