"""Cases of the add-back of investment deductions of 2016 to 2021 in the
partners' special calculation: the ceilings as errors and hints by the main
form's kind of income (2019 also by the fiscal-year dates), the items given
together, the sum, the reduction, items only with a total, and line 81a.
Expected findings from the oracle of se_invest.py (ceilings rounded up with
math.ceil over fractions.Fraction, the fiscal year with datetime); the edge
cases also state theirs."""

from beteiligte import befund
from se_invest import BLOCK, REGEL_81A, SUITE, decke, fall, teilnehmer, vereint  # noqa: F401

ART, BEGINN, ENDE = "E6000603", "E6000302", "E6000303"
KALENDERJAHR = {BEGINN: "01.01.", ENDE: "31.12.2022"}


def ids(jahr, *nummern):
    return {i for n in nummern for i in BLOCK[jahr][1][n]}


def felder(jahr):
    return dict(zip("AKHRS", BLOCK[jahr][0]))


def zeilen(jahr, reihen, summe=None, p=1):
    """Participant p's rows of a block: each a dict of roles A, K, H, R."""
    f = felder(jahr)
    w = {}
    for r, reihe in enumerate(reihen, 1):
        for rolle, wert in reihe.items():
            if wert is not None:
                w["%s[%d]" % (f[rolle], r)] = wert
    if summe is not None:
        w[f["S"]] = summe
    return teilnehmer(p, w)


def posten(k, h, a="Maschine", r=None):
    return {"A": a, "K": k, "H": h, "R": r}


def mit(werte, **haupt):
    w = dict(werte)
    for k, v in haupt.items():
        w[{"art": ART, "beginn": BEGINN, "ende": ENDE}[k]] = v
    return w


def grenze(jahr, k, h, **haupt):
    """One row with costs k and add-back h and a matching total."""
    return mit(zeilen(jahr, [posten(k, h)], summe=h), **haupt)


def g(name, werte, erwartet, ids_, hinweise=False, **weiter):
    return fall(name, werte, pruefe=(ids_, erwartet), hinweise=hinweise, **weiter)


K = {j: felder(j)["K"] for j in BLOCK}
DECKE = ids("2021", 2, 6) | ids("2020", 2, 6) | ids("2018", 2, 6) | ids("2017", 2, 6) | ids("2016", 2, 6) | \
    ids("2019", 2, 6)
FEHLER_2019_40, FEHLER_2019_50 = BLOCK["2019"][1][2]
HINWEIS_2019 = BLOCK["2019"][1][6][0]


def e(jahr, nr):
    return BLOCK[jahr][1][nr][0]


FAELLE = [
    # Ceilings of the yearly blocks.
    g("2021: costs 0,01 with 0,01", grenze("2021", "0,01", "0,01"), [], DECKE, True),
    g("2021: costs 0,01 with 0,02", grenze("2021", "0,01", "0,02"), [befund(e("2021", 2), K["2021"], 1, 1)],
      DECKE, True),
    g("2021: 100,01 with 50,01", grenze("2021", "100,01", "50,01"), [], DECKE),
    g("2021: 100,01 with 50,02", grenze("2021", "100,01", "50,02"), [befund(e("2021", 2), K["2021"], 1, 1)],
      DECKE),
    g("2018: 0,01 with 0,01", grenze("2018", "0,01", "0,01"), [], DECKE),
    g("2021: 1000 with 500", grenze("2021", "1000,00", "500,00"), [], DECKE),
    g("2018: 1000 with 500", grenze("2018", "1000,00", "500,00"), [befund(e("2018", 2), K["2018"], 1, 1)],
      DECKE),
    g("2020: kind 3 over the ceiling", grenze("2020", "100,00", "50,01", art="3"),
      [befund(e("2020", 2), K["2020"], 1, 1)], DECKE, True),
    g("2020: kind 1 gives the hint only", grenze("2020", "100,00", "50,01", art="1"),
      [befund(e("2020", 6), K["2020"], 1, 1)], DECKE, True),
    g("2020: kind 1 without hints", grenze("2020", "100,00", "50,01", art="1"), [], DECKE),
    g("2020: no kind gives neither", grenze("2020", "100,00", "50,01", art=None), [], DECKE, True),
    g("2017: 100,01 with 40,01", grenze("2017", "100,01", "40,01"), [], DECKE, True),
    g("2017: 100,01 with 40,02", grenze("2017", "100,01", "40,02"), [befund(e("2017", 2), K["2017"], 1, 1)],
      DECKE, True),
    g("2017: 100,01 with 40,02, kind 1", grenze("2017", "100,01", "40,02", art="1"),
      [befund(e("2017", 6), K["2017"], 1, 1)], DECKE, True),
    g("2016: kind 1, 10 with 4,01: the hint", mit(zeilen("2016", [posten("10,00", "4,01")], "4,01"), art="1"),
      [befund(e("2016", 6), K["2016"], 1, 1)], DECKE, True),
    g("2016: kind 2, 10 with 4,01", zeilen("2016", [posten("10,00", "4,01")], "4,01"),
      [befund(e("2016", 2), K["2016"], 1, 1)], DECKE, True),
    g("2021: kind 1, 1000 with 500,01: the hint", grenze("2021", "1000,00", "500,01", art="1"),
      [befund(e("2021", 6), K["2021"], 1, 1)], DECKE, True),
    g("two participants with one offending row each",
      vereint(zeilen("2021", [posten("10,00", "5,00"), posten("10,00", "5,01")], "10,01", p=1),
              zeilen("2021", [posten("10,00", "5,01")], "5,01", p=2)),
      [befund(e("2021", 2), K["2021"], 1, 2), befund(e("2021", 2), K["2021"], 2, 1)], DECKE),
    g("participant 2 over its ceiling, participant 1 within",
      vereint(zeilen("2021", [posten("10,00", "5,00")], "5,00", p=1), zeilen("2021", [posten("10,00", "5,01")], "5,01", p=2)),
      [befund(e("2021", 2), K["2021"], 2, 1)], DECKE),
    g("participant 2 alone with a block, row 2 over its ceiling",
      vereint(teilnehmer(1), zeilen("2018", [posten("10,00", "4,00"), posten("10,00", "4,01")], "8,01", p=2)),
      [befund(e("2018", 2), K["2018"], 2, 2)], DECKE),
    g("no main form", zeilen("2021", [posten("10,00", "9,00")], "9,00"), [], DECKE, True, ohne=("/UBAR",)),
    # The 2019 matrix.
    g("2019: kind 2 without dates, 1000 with 400", grenze("2019", "1000,00", "400,00"), [], DECKE, True),
    g("2019: kind 2 without dates, 1000 with 400,01", grenze("2019", "1000,00", "400,01"),
      [befund(FEHLER_2019_40, K["2019"], 1, 1)], DECKE, True),
    g("2019: 10,01 with 4,01", grenze("2019", "10,01", "4,01"), [], DECKE),
    g("2019: 10,01 with 4,02", grenze("2019", "10,01", "4,02"), [befund(FEHLER_2019_40, K["2019"], 1, 1)],
      DECKE),
    g("2019: kind 3 with both dates, 999,99 with 500,00",
      grenze("2019", "999,99", "500,00", art="3", beginn="01.07.", ende="30.06.2022"), [], DECKE, True),
    g("2019: kind 3 with both dates, 999,99 with 500,01",
      grenze("2019", "999,99", "500,01", art="3", beginn="01.07.", ende="30.06.2022"),
      [befund(FEHLER_2019_50, K["2019"], 1, 1)], DECKE, True),
    g("2019: kind 3 with both dates, 999,99 with 450",
      grenze("2019", "999,99", "450,00", art="3", beginn="01.07.", ende="30.06.2022"), [], DECKE, True),
    g("2019: kind 1 with both dates: the hint",
      grenze("2019", "999,99", "500,01", art="1", beginn="01.07.", ende="30.06.2022"),
      [befund(HINWEIS_2019, K["2019"], 1, 1)], DECKE, True),
    g("2019: kind 1 without dates", grenze("2019", "1000,00", "900,00", art="1"), [], DECKE, True),
    g("2019: kind 2, the begin only", grenze("2019", "1000,00", "900,00", beginn="01.07."), [], DECKE, True),
    g("2019: kind 2, the end only", grenze("2019", "1000,00", "900,00", ende="30.06.2022"), [], DECKE, True),
    g("2019: no kind", grenze("2019", "1000,00", "900,00", art=None, beginn="01.07.", ende="30.06.2022"), [],
      DECKE, True),
]

# Block rules 1, 3, 4 and 5, per year.
for jahr in BLOCK:
    f = felder(jahr)
    eins, drei, vier, fuenf = (e(jahr, n) for n in (1, 3, 4, 5))
    alle = ids(jahr, 1, 3, 4, 5)
    FAELLE += [
        g("%s: asset and costs without an add-back" % jahr, zeilen(jahr, [posten("10,00", None)], "0,00"),
          [befund(eins, f["A"], 1, 1)], alle),
        g("%s: costs and add-back without the asset" % jahr,
          zeilen(jahr, [posten("10,00", "1,00"), posten("10,00", "1,00", a=None)], "2,00"),
          [befund(eins, f["A"], 1, 2)], alle),
        g("%s: a reduction only, no total" % jahr, zeilen(jahr, [posten(None, None, a=None, r="1,00")]),
          [befund(fuenf, f["S"], 1)], alle),
        g("%s: reduction equal to the add-back" % jahr, zeilen(jahr, [posten("10,00", "4,00", r="4,00")], "4,00"),
          [], alle),
        g("%s: reduction one cent above the add-back" % jahr,
          zeilen(jahr, [posten("10,00", "4,00", r="4,01")], "4,00"), [befund(vier, f["R"], 1, 1)], alle),
        g("%s: 100 + 50,50 against 150,50" % jahr,
          zeilen(jahr, [posten("1000,00", "100,00"), posten("1000,00", "50,50")], "150,50"), [], alle),
        g("%s: 100 + 50,50 against 150,49" % jahr,
          zeilen(jahr, [posten("1000,00", "100,00"), posten("1000,00", "50,50")], "150,49"),
          [befund(drei, f["S"], 1)], alle),
        g("%s: a total without add-backs" % jahr, zeilen(jahr, [posten("10,00", None)], "5,00"),
          [befund(eins, f["A"], 1, 1)], alle),
        g("%s: items without a total, participant 2" % jahr,
          vereint(zeilen(jahr, [posten("10,00", "1,00")], "1,00", p=1), zeilen(jahr, [posten("10,00", "1,00")], p=2)),
          [befund(fuenf, f["S"], 2)], alle),
        g("%s: a total without items" % jahr, zeilen(jahr, [], "5,00"), [], alle),
    ]

# Line 81a.
S16 = felder("2016")["S"]
Z81 = {REGEL_81A}


def z81(p=1, **haupt):
    return mit(zeilen("2016", [posten("10,00", "1,00")], "1,00", p=p), **haupt)


FAELLE += [
    g("81a: kind 1, 01.01. to 31.12.2022", z81(art="1", **{"beginn": "01.01.", "ende": "31.12.2022"}),
      [befund(REGEL_81A, S16, 1)], Z81),
    g("81a: kind 1, 01.07. to 30.06.2022", z81(art="1", beginn="01.07.", ende="30.06.2022"), [], Z81),
    g("81a: kind 1, 01.01. to 31.12.2021", z81(art="1", beginn="01.01.", ende="31.12.2021"), [], Z81),
    g("81a: kind 1, 01.01. to 30.12.2022", z81(art="1", beginn="01.01.", ende="30.12.2022"), [], Z81),
    g("81a: kind 1, the begin missing", z81(art="1", ende="31.12.2022"), [], Z81),
    g("81a: kind 1, no dates", z81(art="1"), [], Z81),
    g("81a: kind 2 without dates", z81(), [befund(REGEL_81A, S16, 1)], Z81),
    g("81a: kind 3 with a deviating year", z81(art="3", beginn="01.07.", ende="30.06.2022"),
      [befund(REGEL_81A, S16, 1)], Z81),
    g("81a: no kind", z81(art=None), [], Z81),
    g("81a: two participants with kind 3", vereint(z81(p=1, art="3"), z81(p=2, art="3")),
      [befund(REGEL_81A, S16, 1), befund(REGEL_81A, S16, 2)], Z81),
    g("81a: a 2017 total with kind 3", mit(zeilen("2017", [posten("10,00", "1,00")], "1,00"), art="3"), [], Z81),
    g("81a: no main form", zeilen("2016", [posten("10,00", "1,00")], "1,00"), [], Z81, ohne=("/UBAR",)),
]
