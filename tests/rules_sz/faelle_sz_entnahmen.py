"""Cases of sections II and III of the appendix SZ (over- and
under-withdrawals, cumulative withdrawals, contributions and surplus) and
of lines 11 and 13 against the main form. Every case starts from the
consistent base of sz_orakel and lists every finding of the 72 rules of SZ."""

from sz_orakel import HAUPT, SUITE, ZEILE, fall, ohne_sz  # noqa: F401

Z, H = ZEILE, HAUPT
# Section II from its own inputs: lines 11 to 16 set, the rest of the base kept.
def abschnitt2(l11, l12, l13, l14, l15=None, l16=None, **weitere):
    return dict({Z[11]: l11, Z[12]: l12, Z[13]: l13, Z[14]: l14, Z[15]: l15, Z[16]: l16}, **weitere)


FAELLE = [
    # Section II.
    fall("10000 - 3000 - 2000 = 5000,00", abschnitt2("10000,00", "3000,00", "2000,00", "5000,00", l16="5000,00"),
         nie=["606433"]),
    fall("10000 - 3000 - 2000 against 5000,01", abschnitt2("10000,00", "3000,00", "2000,00", "5000,01",
                                                           l16="5000,01"), muss=["606433"]),
    fall("a loss: 1000 + 1500 = 2500,00", abschnitt2("1000,00", "-1500,00", None, "2500,00", l16="2500,00"),
         nie=["606433"]),
    fall("a loss against -500,00", abschnitt2("1000,00", "-1500,00", None, "-500,00", l16="-500,00"),
         muss=["606433"]),
    fall("800,00 with lines 12 and 13 empty", abschnitt2("800,00", None, None, "800,00", l16="800,00"),
         nie=["606433"]),
    fall("800,00 against 0,00", abschnitt2("800,00", None, None, "0,00", l16="0,00"), muss=["606433"]),
    fall("line 14 alone", abschnitt2(None, None, None, "0,00", l16="0,00"), muss=["606432"], nie=["606433"]),
    fall("lines 11 to 13 without line 14", {Z[14]: None}, muss=["606431"], nie=["606433"]),
    fall("line 16 with line 15 empty", abschnitt2("300,00", None, None, "300,00", l16="300,00"), nie=["606489"]),
    fall("line 16 0,00 against 300,00", abschnitt2("300,00", None, None, "300,00", l16="0,00"), muss=["606489"]),
    fall("line 15 alone without line 16", abschnitt2(None, None, None, None, l15="10,00"), muss=["606494"]),
    fall("line 16 alone", abschnitt2(None, None, None, None, l16="10,00"), muss=["606490"]),
    fall("line 16 0,01 above", {Z[16]: "7000,01"}, muss=["606489"]),
    fall("line 10 given, line 12 empty", {Z[12]: None}, muss=["606652"], nie=["606421"]),
    fall("lines 10 and 12 differ", {Z[12]: "41000,01"}, muss=["606421"], nie=["606652"]),
    fall("line 12 0,00 with line 10 empty", {Z[10]: None, Z[12]: "0,00"}, muss=["606652"]),
    # Lines 11 and 13 against the main form.
    fall("line 11 against line 125 0,01 above", {H[125]: "30000,01"}, muss=["606600"]),
    fall("line 11 0,00 and line 125 empty", {Z[11]: "0,00", H[125]: None}, muss=["606601"]),
    fall("line 11 empty with line 125", {Z[11]: None}, muss=["606602", "606497"]),
    fall("line 11 and line 125 empty", {Z[11]: None, H[125]: None}, nie=["606600", "606601", "606602"]),
    fall("line 125 0,00 and line 11 empty", {Z[11]: None, H[125]: "0,00"}, muss=["606602"]),
    fall("rows of line 125 without its total", {H[125]: None, "E6006603[1]": "Privat", "E6006604[1]": "30000,00"},
         muss=["606601"]),
    fall("line 13 against line 126 0,01 below", {H[126]: "1999,99"}, muss=["606610"]),
    fall("line 13 given and line 126 empty", {H[126]: None}, muss=["606611"]),
    fall("line 13 empty with line 126", {Z[13]: None}, muss=["606612"]),
    ohne_sz("no SZ with lines 125 and 126", {}, nie=["606600", "606601", "606602", "606610", "606611", "606612"]),
    # Section III.
    fall("line 11 1000,01 above line 17", {Z[11]: "30000,01"}, muss=["606495"]),
    fall("line 17 removed", {Z[17]: None}, muss=["606497"], nie=["606495"]),
    fall("line 18 removed", {Z[18]: None}, muss=["606498"]),
    fall("lines 17 and 18 removed", {Z[17]: None, Z[18]: None}, muss=["606603", "606497"], nie=["606498"]),
    fall("line 19 of the pre-column removed", {Z["19v"]: None}, muss=["606604", "606606"],
         nie=["606498", "606605"]),
    fall("line 19 of the main column 0,01 above", {Z["19h"]: "80000,01"}, muss=["606605"]),
    fall("line 17 0,00 with line 11 removed", {Z[17]: "0,00", Z[11]: None}, muss=["606497"]),
    fall("line 19 0,00 with lines 17 and 18 removed", {Z["19v"]: "0,00", Z[17]: None, Z[18]: None},
         muss=["606603"]),
    fall("line 20 removed", {Z[20]: None}, muss=["606608", "606609"]),
    fall("line 13 0,01 above line 20", {Z[13]: "2000,01"}, muss=["606607"]),
    fall("lines 20 and 21 removed", {Z[20]: None, Z[21]: None}, muss=["606608", "606613"]),
    fall("line 21 empty counts as 0", {Z[21]: None, Z["22v"]: "2000,00"}, nie=["606609"]),
    fall("line 22 of the pre-column removed", {Z["22v"]: None}, muss=["606614", "606616"]),
    fall("line 22 of the main column 0,01 below", {Z["22h"]: "9999,99"}, muss=["606615"]),
    fall("line 22 of the main column removed", {Z["22h"]: None}, muss=["606616"]),
    # Line 23.
    fall("800 - 300 = 500,00", {Z["19h"]: "800,00", Z["22h"]: "300,00", Z[23]: "500,00"}, nie=["606619"]),
    fall("800 - 300 against 500,01", {Z["19h"]: "800,00", Z["22h"]: "300,00", Z[23]: "500,01"}, muss=["606619"]),
    fall("800 - 300 against -500,00", {Z["19h"]: "800,00", Z["22h"]: "300,00", Z[23]: "-500,00"}, muss=["606619"]),
    fall("300 - 800 = -500,00", {Z["19h"]: "300,00", Z["22h"]: "800,00", Z[23]: "-500,00"}, nie=["606619"]),
    fall("300 - 800 against 0,00", {Z["19h"]: "300,00", Z["22h"]: "800,00", Z[23]: "0,00"}, muss=["606619"]),
    fall("line 22 empty: line 23 = line 19", {Z["22h"]: None, Z[23]: "80000,00"}, nie=["606619"]),
    fall("line 19 empty: line 23 = -line 22", {Z["19h"]: None, Z[23]: "-10000,00"}, nie=["606619"]),
    fall("400 - 400 = 0,00", {Z["19h"]: "400,00", Z["22h"]: "400,00", Z[23]: "0,00"}, nie=["606619"]),
    fall("line 23 empty", {Z[23]: None}, muss=["606617"], nie=["606619"]),
    fall("line 23 0,00 with lines 19 and 22 empty", {Z["19h"]: None, Z["22h"]: None, Z[23]: "0,00"},
         muss=["606618"], nie=["606619"]),
]
