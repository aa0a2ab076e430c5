"""Cases of section I of the appendix SZ (relevant profit, lines 4 to 10 and
their detail lists, line 26's list) and of its totals against the main form.
Every case starts from the consistent base of sz_orakel and lists every
finding of the 72 rules of SZ."""

from sz_orakel import BASIS, HAUPT, LUF_12, LUF_16, OHNE_SZ, SUITE, ZEILE, fall, ohne_sz  # noqa: F401

Z, H = ZEILE, HAUPT
EINGABEN = [Z[i] for i in (4, 5, 6, 7, 8, 9)]
# Line 6 alone holds a value: its list gives it 0,00.
NUR_6 = dict({f: None for f in EINGABEN}, **{Z[6]: "0,00", "E6014303[1]": "0,00"})
for d, a, t in (("E6014402", "E6014403", None), ("E6014502", "E6014503", None), ("E6014602", "E6014603", None)):
    NUR_6.update({d + "[1]": None, a + "[1]": None})
NUR_6[Z[4]] = None

FAELLE = [
    fall("the base is consistent", {}, nie=[]),
    fall("no SZ and the base's main form", OHNE_SZ),
    # Line 10 against lines 4 to 9.
    fall("line 10 empty, only line 6 with 0,00", dict(NUR_6, **{Z[10]: None}), muss=["606414"],
         nie=["606415", "606416"]),
    fall("line 10 0,00, lines 4 to 9 empty", dict(NUR_6, **{Z[6]: None, "E6014302[1]": None, "E6014303[1]": None,
                                                          Z[10]: "0,00"}),
         muss=["606415"], nie=["606414", "606416"]),
    fall("lines 4 to 10 empty", dict(NUR_6, **{Z[6]: None, "E6014302[1]": None, "E6014303[1]": None, Z[10]: None}),
         nie=["606414", "606415", "606416"]),
    fall("line 10 0,01 above the balance", {Z[10]: "41000,01", Z[12]: "41000,01"}, muss=["606416"]),
    fall("line 10 the negative balance", {Z[10]: "-41000,00", Z[12]: "-41000,00"}, muss=["606416"]),
    fall("line 9 0,00 and a loss in line 8: balance 39000,00",
         {Z[9]: "0,00", "E6014603[1]": "0,00", Z[10]: "39000,00", Z[12]: "39000,00"}, nie=["606416"]),
    fall("an empty input line counts as 0", {Z[6]: None, "E6014302[1]": None, "E6014303[1]": None,
                                             Z[10]: "40500,00"}, nie=["606416"]),
    # Lines 4 and 5 against the main form.
    fall("line 22 0,01 below line 4", {H[22]: "99999,99"}, muss=["606656"]),
    fall("line 4 empty, line 22 kept", {Z[4]: None}, muss=["606657"], nie=["606656"]),
    fall("line 22 empty: counts as 0", {H[22]: None}, muss=["606656"]),
    fall("line 4 0,00 and line 22 empty", {Z[4]: "0,00", H[22]: None}, nie=["606656", "606657"]),
    fall("line 5 -120,00 as line 88", {Z[5]: "-120,00", H[88]: "-120,00"}, nie=["606658"]),
    fall("line 5 against line 88 0,01 apart", {H[88]: "60000,01"}, muss=["606658"]),
    fall("line 5 empty", {Z[5]: None}, muss=["606657"], nie=["606658"]),
    fall("lines 4 and 5 0,00", {Z[4]: "0,00", Z[5]: "0,00"}, nie=["606657"]),
    ohne_sz("no SZ with lines 22 and 88", {}, nie=["606656", "606657", "606658"]),
    # The detail lists.
    fall("a designation without amount in line 6", {"E6014302[2]": "Zulage"}, muss=["606661"]),
    fall("an amount without designation in row 2 of line 7", {"E6014403[2]": "10,00"},
         muss=["606664", "606663"]),
    fall("an amount 0,00 without designation", {"E6014503[2]": "0,00"}, muss=["606667"], nie=["606666"]),
    fall("faulty rows 2 and 4 of line 9", {"E6014602[2]": "X", "E6014602[3]": "Y", "E6014603[3]": "1,00",
                                        "E6014603[4]": "0,00"}, muss=["606670"]),
    fall("amounts and no total in line 6", {Z[6]: None}, muss=["606659"], nie=["606660"]),
    fall("amounts and no total in line 7", {Z[7]: None}, muss=["606662"], nie=["606663"]),
    fall("amounts and no total in line 8", {Z[8]: None}, muss=["606665"], nie=["606666", "606673"]),
    fall("amounts and no total in line 9", {Z[9]: None}, muss=["606668"], nie=["606669", "606675"]),
    fall("the line-8 total 0,01 above the sum", {Z[8]: "-299,99"}, muss=["606666"]),
    fall("a total 0,01 above the sum", {Z[6]: "500,01"}, muss=["606660"]),
    fall("a negative sum in line 8", {"E6014502[2]": "Gemeinschaft", "E6014503[2]": "-0,25", Z[8]: "-300,25"},
         nie=["606666"]),
    fall("a total without amounts", {"E6014302[1]": None, "E6014303[1]": None}, nie=["606659", "606660"]),
    fall("designations without amounts", {"E6014303[1]": None}, muss=["606661"], nie=["606659", "606660"]),
    fall("a designation with 0,00 and no total", {"E6012304[1]": "0,00", Z[26]: None}, muss=["606650"]),
    fall("the line-26 total 0,01 below", {Z[26]: "399,99"}, muss=["606651"]),
    fall("400,00 against 150,00 + 250,00", {"E6012304[1]": "150,00", "E6012303[2]": "Zinsen", "E6012304[2]": "250,00"},
         nie=["606651", "606649"]),
    fall("row 99 of line 26", dict({"E6012303[%d]" % r: "Zins %d" % r for r in range(2, 100)},
                                   **{"E6012304[%d]" % r: "1,00" for r in range(2, 99)}), muss=["606649", "606651"]),
    # Line 7 against the main form.
    fall("line 7 empty with line 67", {Z[7]: None, "E6014402[1]": None, "E6014403[1]": None}, muss=["606671"]),
    fall("line 7 empty, with line 23 0,00", {Z[7]: None, "E6014402[1]": None, "E6014403[1]": None, H[23]: "0,00"},
         nie=["606671"]),
    fall("line 7 empty, with LuF line 12", {Z[7]: None, "E6014402[1]": None, "E6014403[1]": None, LUF_12: "0,00"},
         nie=["606671"]),
    fall("line 7 empty, with LuF line 16", {Z[7]: None, "E6014402[1]": None, "E6014403[1]": None, LUF_16: "10,00"},
         nie=["606671"]),
    fall("line 7 empty, lines 67 to 86 0,00",
         dict({Z[7]: None, "E6014402[1]": None, "E6014403[1]": None},
              **{H[i]: "0,00" for i in (67, 68, 70, 71, 85, 86)}), nie=["606671"]),
    fall("line 7 empty, line 70 -50,00", dict({Z[7]: None, "E6014402[1]": None, "E6014403[1]": None},
                                            **{H[67]: "0,00", H[70]: "-50,00"}), muss=["606671"]),
    fall("line 7 empty, line 71 0,01", dict({Z[7]: None, "E6014402[1]": None, "E6014403[1]": None},
                                          **{H[67]: None, H[71]: "0,01"}), muss=["606671"]),
    fall("line 7 empty, line 86 only", dict({Z[7]: None, "E6014402[1]": None, "E6014403[1]": None},
                                          **{H[67]: None, H[86]: "0,01"}), muss=["606671"]),
    ohne_sz("no SZ with line 67", {}, nie=["606671", "606672"]),
    fall("line 7 0,00 given", {Z[7]: "0,00", "E6014403[1]": "0,00"}, muss=["606672"], nie=["606671"]),
    fall("line 7 500,00 equal to the difference",
         {H[67]: "300,00", H[68]: "100,00", H[70]: "0,00", H[71]: "0,00", H[85]: "200,00", H[86]: "100,00",
          Z[7]: "500,00", "E6014403[1]": "500,00"}, nie=["606672"]),
    fall("line 7 499,99 below the difference",
         {H[67]: "300,00", H[68]: "100,00", H[85]: "200,00", H[86]: "100,00",
          Z[7]: "499,99", "E6014403[1]": "499,99"}, muss=["606672"]),
    fall("line 7 650,00 above the difference",
         {H[67]: "300,00", H[68]: "100,00", H[85]: "200,00", H[86]: "100,00",
          Z[7]: "650,00", "E6014403[1]": "650,00"}, nie=["606672"]),
    fall("line 7 499,99 with the flat rate of line 23",
         {H[67]: "500,00", H[23]: "1,00", Z[7]: "499,99", "E6014403[1]": "499,99"}, nie=["606672"]),
    fall("line 86 900,00: line 7 0,00", {H[67]: "0,00", H[86]: "900,00", Z[7]: "0,00", "E6014403[1]": "0,00"},
         nie=["606672"]),
    fall("line 86 900,00: line 7 -1000,00", {H[67]: "0,00", H[86]: "900,00", Z[7]: "-1000,00",
                                            "E6014403[1]": "-1000,00"}, muss=["606672"]),
    # Lines 8 and 9 against the main form.
    fall("line 8 0,00 and line 103 empty", {Z[8]: "0,00", "E6014503[1]": "0,00", H[103]: None}, muss=["606673"]),
    fall("line 8 and line 103 0,00", {H[103]: "0,00"}, nie=["606673"]),
    fall("line 9 with line 9 of the main form empty", {"E6000502": None}, muss=["606675"]),
    fall("line 9 with line 9 of the main form 2", {"E6000502": "2"}, muss=["606675"]),
    fall("line 9 with main-form 2 and line 102 0,00", {"E6000502": "2", H[102]: "0,00"}, nie=["606675"]),
    fall("line 9 0,00 with main-form 2", {"E6000502": "2", Z[9]: "0,00", "E6014603[1]": "0,00"},
         nie=["606675", "606676"]),
    fall("line 9 empty, line 102 -300,00", {Z[9]: None, "E6014602[1]": None, "E6014603[1]": None,
                                            H[102]: "-300,00"}, muss=["606676"]),
    fall("line 9 empty, line 102 0,00", {Z[9]: None, "E6014602[1]": None, "E6014603[1]": None, H[102]: "0,00"},
         nie=["606676"]),
    ohne_sz("no SZ with line 102 500,00", {H[102]: "500,00"}, nie=["606673", "606675", "606676"]),
]
