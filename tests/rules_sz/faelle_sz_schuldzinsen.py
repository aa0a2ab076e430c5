"""Cases of sections IV and V of the appendix SZ (non-deductible interest,
maximum amount, other interest and the add-back amount) and of lines 25 and
29 against the main form. Every case starts from the consistent base of
sz_orakel and lists every finding of the 72 rules of SZ."""

from sz_orakel import HAUPT, SUITE, ZEILE, fall, ohne_sz  # noqa: F401

Z, H = ZEILE, HAUPT

FAELLE = [
    # Line 24.
    fall("10000,00 and 4000,00: 240,00", {Z[16]: "10000,00", Z[23]: "4000,00", Z[24]: "240,00"}, nie=["606437"]),
    fall("10000,00 and 4000,00 against 240,01", {Z[16]: "10000,00", Z[23]: "4000,00", Z[24]: "240,01"},
         muss=["606437"]),
    fall("1234,59 rounds down to 74,07", {Z[16]: "1234,59", Z[23]: "5000,00", Z[24]: "74,07"}, nie=["606437"]),
    fall("1234,59 against 74,08", {Z[16]: "1234,59", Z[23]: "5000,00", Z[24]: "74,08"}, muss=["606437"]),
    fall("a negative lower amount gives 0,00", {Z[16]: "-2000,00", Z[23]: "3000,00", Z[24]: "0,00"},
         nie=["606437"]),
    fall("a negative lower amount against 0,01", {Z[16]: "-2000,00", Z[23]: "3000,00", Z[24]: "0,01"},
         muss=["606437"]),
    fall("a negative lower amount against 120,00", {Z[16]: "-2000,00", Z[24]: "120,00"},
         muss=["606437"]),
    fall("line 23 empty counts as 0", {Z[23]: None, Z[24]: "0,00"}, nie=["606437"]),
    fall("line 23 empty against 600,00", {Z[16]: "10000,00", Z[23]: None, Z[24]: "600,00"}, muss=["606437"]),
    fall("line 16 empty against 600,00", {Z[16]: None, Z[23]: "10000,00", Z[24]: "600,00"}, muss=["606437"]),
    fall("line 24 without lines 16 and 23", {Z[16]: None, Z[23]: None}, muss=["606439"], nie=["606437"]),
    fall("line 16 without line 24", {Z[24]: None}, muss=["606438"]),
    fall("line 24 0,00 is a value", {Z[16]: None, Z[23]: None, Z[24]: "0,00"}, muss=["606439"]),
    # Line 28.
    fall("5000 - 1000 - 2050 = 1950,00", {Z[26]: "1000,00", "E6012304[1]": "1000,00", Z[28]: "1950,00"},
         nie=["606457"]),
    fall("5000 - 1000 - 2050 against 1950,01", {Z[26]: "1000,00", "E6012304[1]": "1000,00", Z[28]: "1950,01"},
         muss=["606457"]),
    fall("2050,00 gives 0,00", {Z[25]: "2050,00", Z[26]: None, "E6012303[1]": None, "E6012304[1]": None,
                                Z[28]: "0,00", H[62]: "2050,00"}, nie=["606457"]),
    fall("2000,00 against 50,00", {Z[25]: "2000,00", Z[26]: None, "E6012303[1]": None, "E6012304[1]": None,
                                   Z[28]: "50,00", H[62]: "2000,00"}, muss=["606457"]),
    fall("line 25 empty, line 26 300,00: 0,00", {Z[25]: None, Z[26]: "300,00", "E6012304[1]": "300,00",
                                                 Z[28]: "0,00", H[62]: None}, nie=["606457"]),
    fall("line 28 without lines 25 and 26", {Z[25]: None, Z[26]: None, "E6012303[1]": None, "E6012304[1]": None,
                                             H[62]: None}, muss=["606459"], nie=["606457"]),
    fall("line 25 without line 28", {Z[28]: None}, muss=["606458"]),
    fall("a negative line 25", {Z[25]: "-100,00", H[62]: "-100,00", Z[28]: "0,00"}, nie=["606457"]),
    # Line 25 against the main form.
    fall("line 62 0,01 below line 25", {H[62]: "4999,99"}, muss=["606462"]),
    fall("line 25 without line 62", {H[62]: None}, muss=["606463"], nie=["606462"]),
    fall("line 62 without line 25", {Z[25]: None}, muss=["606464"]),
    ohne_sz("no SZ with line 62", {}, nie=["606462", "606463", "606464"]),
    # Line 29.
    fall("240,00 and 1950,00: 240,00", {Z[24]: "240,00", Z[28]: "1950,00", Z[29]: "240,00", H[108]: "240,00"},
         nie=["606475"]),
    fall("240,00 and 1950,00 against 1950,00", {Z[24]: "240,00", Z[28]: "1950,00", Z[29]: "1950,00",
                                                H[108]: "1950,00"}, muss=["606475"]),
    fall("600,00 and 150,00: 150,00", {Z[24]: "600,00", Z[28]: "150,00", Z[29]: "150,00", H[108]: "150,00"},
         nie=["606475"]),
    fall("line 28 empty: 0,00", {Z[28]: None, Z[29]: "0,00", H[108]: "0,00"}, nie=["606475"]),
    fall("line 28 empty against 420,00", {Z[28]: None}, muss=["606475"]),
    fall("line 24 empty against 420,00", {Z[24]: None}, muss=["606475"]),
    fall("line 29 without lines 24 and 28", {Z[24]: None, Z[28]: None}, muss=["606468"], nie=["606475"]),
    fall("line 24 without line 29", {Z[29]: None}, muss=["606469"], nie=["606476", "606473"]),
    fall("line 108 0,01 above line 29", {H[108]: "420,01"}, muss=["606476"]),
    fall("line 29 without line 108", {H[108]: None}, muss=["606473"], nie=["606476"]),
    fall("legal form 120, line 29 empty", {"E6000602": "120", Z[29]: None}, muss=["606622"]),
    fall("legal form 140, line 29 empty", {"E6000602": "140", Z[29]: None}, muss=["606622"]),
    fall("legal form 210, line 29 empty", {"E6000602": "210", Z[29]: None}, nie=["606622"]),
    fall("legal form 350, line 29 empty", {"E6000602": "350", Z[29]: None}, nie=["606622"]),
    fall("no legal form, line 29 empty", {"E6000602": None, Z[29]: None}, nie=["606622"]),
    fall("legal form 120, lines 29 and 108 empty", {"E6000602": "120", Z[29]: None, H[108]: None},
         nie=["606622"]),
    fall("legal form 120, line 29 0,00", {"E6000602": "120", Z[29]: "0,00", Z[24]: "0,00", H[108]: "0,00"},
         nie=["606622"]),
    ohne_sz("no SZ, legal form 140 and line 108", {"E6000602": "140", H[108]: "300,00"}, muss=["606622"],
            nie=["606473", "606476"]),
]
