"""Cases of the 17 itemised lists of depreciation, vehicle and travel costs
and limited-deductible expenses: the pair, missing-total and sum rules of
every list, all lists in one declaration, then the edge cases. Sums with
fractions.Fraction; the oracle is the lists' table as the rules' description
gives it."""

from fractions import Fraction

from baus2_tabellen import LISTEN, LISTENREGELN, listenbefunde
import listendreier
from faelle import B, Fall

REGELN = LISTENREGELN


def _betraege(n):
    return Fraction(200 + 11 * n) + Fraction(n, 100), Fraction(30 + n) + Fraction(1, 4)


def alle(**wie):
    return listendreier.alle(LISTEN, _betraege, **wie)


def liste(total):
    return listendreier.liste(LISTEN, total)


zwei = listendreier.zwei


def fall(name, werte, erwartet=listenbefunde):
    return Fall(name, werte, erwartet)


LEASING, STEUER, GWG, SONST_ABZ = (liste(t) for t in ("E6005801", "E6005903", "E6002301", "E6004302"))
GESCHENKE_NICHT, GESCHENKE_ABZ, ARBEITSZIMMER = (liste(t) for t in ("E6004001", "E6004002", "E6005102"))

FAELLE = [
    Fall("the base declaration", {}, []),
    fall("all 17 lists consistent", alle()),
    fall("all 17 lists: row 2 without designation", alle(zeile2_ohne_bezeichnung=True),
         lambda w, f: [B(l.paar, l.d + "[2]") for l in LISTEN]),
    fall("all 17 lists: amounts without totals", alle(ohne_summe=True), lambda w, f: [B(l.ohne, l.t) for l in LISTEN]),
    fall("all 17 lists: totals 0,01 above the sum", alle(plus=Fraction(1, 100)),
         lambda w, f: [B(l.summe, l.t) for l in LISTEN]),
    fall("all 17 lists: totals 0,01 below the sum", alle(plus=Fraction(-1, 100)),
         lambda w, f: [B(l.summe, l.t) for l in LISTEN]),
    fall("leasing: 300 with designation", {LEASING.d + "[1]": "Pkw", LEASING.a + "[1]": "300,00",
                                          LEASING.t: "300,00"}, []),
    fall("leasing: 300 without designation", {LEASING.a + "[1]": "300,00", LEASING.t: "300,00"},
         [B("600423", "E6005802[1]")]),
    fall("leasing: amount 0 without designation, designation without amount",
         {LEASING.a + "[1]": "0,00", LEASING.d + "[2]": "Transporter", LEASING.t: "0,00"}, []),
    fall("leasing: two rows without designation", {LEASING.a + "[1]": "10,00", LEASING.a + "[2]": "-5,00",
                                                  LEASING.t: "5,00"}),
    fall("taxes: amounts in two rows, no total", zwei(STEUER, "40,00", "60,00", None),
         [B("600427", "E6005903")]),
    fall("low-value assets 250,50 + 149,50 against 400", zwei(GWG, "250,50", "149,50", "400,00"), []),
    fall("low-value assets 250,50 + 149,50 against 400,01", zwei(GWG, "250,50", "149,50", "400,01"),
         [B("600350", "E6002301")]),
    fall("low-value assets with a third row of a designation only",
         dict(zwei(GWG, "250,50", "149,50", "400,00"), **{GWG.d + "[3]": "Stuhl"}), []),
    fall("a total without rows", {GWG.t: "400,00", LEASING.t: "0,00"}, []),
    fall("line 71 deductible: -20 and 50 against 30", zwei(SONST_ABZ, "-20,00", "50,00", "30,00"), []),
    fall("line 71 deductible: -20 and 50 against 70", zwei(SONST_ABZ, "-20,00", "50,00", "70,00"),
         [B("600422", "E6004302")]),
    fall("the deductible gift list without its total",
         dict(zwei(GESCHENKE_NICHT, "35,00", "15,00", "50,00"), **zwei(GESCHENKE_ABZ, "20,00", "10,00", None)),
         [B("600409", "E6004002")]),
    fall("study room, non-deductible: 100 without designation in row 2",
         zwei(ARBEITSZIMMER, "50,00", "100,00", "150,00", d2=None),
         [B("600402", "E6005105[2]")]),
    fall("rows 3 and 4 of another list at the same depth",
         dict(zwei(GESCHENKE_ABZ, "1,00", "2,00", "3,00"),
              **{ARBEITSZIMMER.d + "[%d]" % r: "x" for r in (1, 2, 3, 4)},
              **{ARBEITSZIMMER.a + "[%d]" % r: "1,00" for r in (1, 2, 3, 4)}, **{ARBEITSZIMMER.t: "4,00"}), []),
]
