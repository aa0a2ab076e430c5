"""Cases of the viticulture lines 6 to 11 (/LuF/Weinbau): line 6 with its
directed presence rules and its exact product, lines 7 to 11 with their
given-together rules and their products rounded up to the cent."""

from faelle import Fall
from vorsatz_luf import ZEILEN, nur, weinbau_zeilen

SUITE = ["vorsatz_luf/weinbau_zeilen.def"]


def zeile6(richt, flaeche, ausgaben, *regeln):
    werte = {"E6700601": richt, "E6700602": flaeche, "E6700603": ausgaben}
    return Fall("line 6: %s x %s against %s" % (richt, flaeche, ausgaben), werte, nur(weinbau_zeilen, *regeln))


def zeile(n, richt, liter, ausgaben, *regeln):
    """Line 7 + n (n from 0) with the three values."""
    _, _, f_richt, f_liter, f_ausgaben = ZEILEN[n]
    werte = {f_richt: richt, f_liter: liter, f_ausgaben: ausgaben}
    return Fall("line %d: %s x %s against %s" % (7 + n, richt, liter, ausgaben), werte,
                nur(weinbau_zeilen, *regeln))


FAELLE = [
    zeile6("500", "0,25", "125,00"),
    zeile6("500", "0,25", "125,01", "670003"),
    zeile6("500", "0,25", "124,99", "670003"),
    # The area empty: the product is 0 (partly known) and still compared.
    zeile6("500", None, "125,00", "670001", "670003"),
    zeile6("500", None, "0,00", "670001"),
    zeile6(None, None, "125,00"),
    zeile6("500", None, None, "670002"),
    zeile6("500", "0,25", None, "670002"),
    zeile6(None, "0,25", None, "670002"),
    # The exact product of a large reference amount and an area with cents.
    zeile6("123456789012", "0,01", "1234567890,12"),
    zeile6("123456789012", "0,01", "1234567890,13", "670003"),
    zeile(0, "0,45", "200", "90,00"),
    zeile(0, "0,45", "200", "90,01", "670005"),
    zeile(0, "0,45", "200", "89,99", "670005"),
    zeile(0, "0,45", "200", None, "670004"),
    zeile(0, None, None, "90,00", "670004"),
    zeile(0, None, None, None),
    zeile(2, "1,20", "0", "0,00"),
    zeile(2, "1,20", "0", "0,01", "670009"),
    zeile(1, "9,99", "123456789", "1233333322,11"),
    zeile(1, "9,99", "123456789", "1233333322,12", "670007"),
    zeile(3, "0,75", "3", None, "670010"),
    zeile(3, None, "3", "2,25", "670010"),
    zeile(3, "0,75", "3", "2,25"),
    zeile(4, "1,10", "7", "7,70"),
    zeile(4, "1,10", "7", "7,69", "670016"),
    zeile(4, "1,10", None, "7,70", "670015"),
    # One line never affects another: line 6 consistent, line 8 wrong, line 11 incomplete.
    Fall("three lines", {"E6700601": "500", "E6700602": "0,25", "E6700603": "125,00",
                         "E6700803": "0,50", "E6700801": "100", "E6700802": "49,00",
                         "E6701004": "2,00"}, nur(weinbau_zeilen, "670007", "670015")),
    # A reference amount of 0,00 is refused by the formal check and reaches no rule of its line.
    Fall("a reference amount of 0,00", {"E6700703": "0,00", "E6700701": "200", "E6700702": "1,00"}, [],
         formal=[("zahlIstNull", "E6700703")]),
]
