"""Cases of the ER profit effect (line 37), the taxable profit (line 40)
and the pairs of lines 38 and 39. The formulas come from the committed list
of the transcription script; the oracle folds them left to right with
fractions.Fraction, an empty term counting 0."""

from er_faelle import beteiligte, verbinde
from er_minder_faelle import GESAMT_MEHR, GESAMT_MINDER, GEWINN, STPFL, genau, gewinn_orakel, werte
from faelle import B, Fall

SUITE = ["er/gewinnauswirkung.def"]

G38, K38, G39, K39 = "E6600863", "E6600864", "E6600861", "E6600862"


def fall(name, ids, *teilnehmer):
    """Participant p takes the p-th dict of field values."""
    return Fall(name, verbinde(beteiligte(*range(1, len(teilnehmer) + 1)),
                               *[werte(p, **t) for p, t in enumerate(teilnehmer, start=1)]),
                genau(ids, gewinn_orakel))


def z(**w):
    return w


FAELLE = [
    fall("1000,00 - 300,00 gegen 700,00 und 1300,00", ["669555"],
         {GESAMT_MEHR: "1000,00", GESAMT_MINDER: "300,00", GEWINN: "700,00", STPFL: "700,00"},
         {GESAMT_MEHR: "1000,00", GESAMT_MINDER: "300,00", GEWINN: "1300,00", STPFL: "1300,00"}),
    fall("500,00 ohne Zeile 34: 500,00 und 0,00", ["669555"],
         {GESAMT_MEHR: "500,00", GEWINN: "500,00", STPFL: "500,00"}, {GESAMT_MEHR: "500,00", GEWINN: "0,00", STPFL: "0,00"}),
    fall("ohne Zeile 20 und 200,00: -200,00 und 200,00", ["669555"],
         {GESAMT_MINDER: "200,00", GEWINN: "-200,00", STPFL: "-200,00"}, {GESAMT_MINDER: "200,00", GEWINN: "200,00", STPFL: "200,00"}),
    fall("-200,00 und 100,00: -300,00 und -100,00", ["669555"],
         {GESAMT_MEHR: "-200,00", GESAMT_MINDER: "100,00", GEWINN: "-300,00", STPFL: "-300,00"},
         {GESAMT_MEHR: "-200,00", GESAMT_MINDER: "100,00", GEWINN: "-100,00", STPFL: "-100,00"}),
    fall("Gewinnauswirkung ohne Gesamtsummen, Gesamtsumme ohne Gewinnauswirkung, alles leer",
         ["669609", "669608", "669608"],
         {GEWINN: "0,00", STPFL: "0,00"}, {GESAMT_MINDER: "1,00"}, {GESAMT_MEHR: "1,00"}, {}),
    fall("1000,00 + leer + (-400,00): 600,00 und 1400,00", ["669605", "669600", "669600"],
         {GESAMT_MEHR: "1000,00", GEWINN: "1000,00", K39: "-400,00", STPFL: "600,00"}, {GESAMT_MEHR: "1000,00", GEWINN: "1000,00", K39: "-400,00", STPFL: "1400,00"}),
    fall("die Gesamtbeträge zählen nicht: 100,00 + (-3000,00)", ["669605"],
         {GESAMT_MEHR: "100,00", GEWINN: "100,00", G39: "5000,00", K39: "-3000,00", STPFL: "-2900,00"},
         {GESAMT_MEHR: "100,00", GEWINN: "100,00", G39: "5000,00", K39: "-3000,00", STPFL: "2100,00"}),
    fall("alle drei Terme: 1,00 + 2,00 + 3,00", ["669605"],
         {GESAMT_MEHR: "1,00", GEWINN: "1,00", G38: "0,00", K38: "2,00", G39: "0,00", K39: "3,00", STPFL: "6,00"},
         {GESAMT_MEHR: "1,00", GEWINN: "1,00", G38: "0,00", K38: "2,00", G39: "0,00", K39: "3,00", STPFL: "6,01"}),
    fall("Zeile 40 nur mit den Gesamtbeträgen", ["669611", "669600", "669601"],
         {STPFL: "10,00", G39: "1,00", G38: "2,00"}),
    fall("nur E6600862", ["669610", "669600"], {K39: "1,00"}),
    fall("beide Beträge einer Zeile, auch 0,00, oder keiner", [],
         {G39: "0,00", K39: "0,00", G38: "5,00", K38: "5,00", GEWINN: "0,00", GESAMT_MEHR: "0,00", STPFL: "5,00"},
         {GESAMT_MINDER: "0,00", GEWINN: "0,00", STPFL: "0,00"}),
    fall("E6600864 allein", ["669610", "669601"], {K38: "-1,00"}),
]
# The pair rule reports at the empty total amount.
FAELLE.append(Fall("E6600862 allein: Befund am leeren E6600861",
                   verbinde(beteiligte(1), werte(1, **{K39: "2,00", STPFL: "2,00"})), [B("669600", G39 + "[1]")]))
