"""Cases of the ER grand totals of lines 20 and 34 against the column (c)
totals of their classes. The class totals come from the committed list of
the transcription script; the oracle sums them with fractions.Fraction and
checks that at most one of the three rules of a grand total reports."""

import er_faelle
from er_faelle import anzeige, beteiligte, summe, verbinde
from er_minder_faelle import GESAMT_MEHR, GESAMT_MINDER, KLASSENSUMMEN, SP, gesamt_orakel, werte
from faelle import Fall

SUITE = ["er/gesamtsummen.def"]

MEHR, MINDER = KLASSENSUMMEN["mehr"], KLASSENSUMMEN["minder"]
GUB, KFZ, GWG = MEHR[0], MEHR[4], MEHR[8]
if len(MEHR) != 14 or len(MINDER) != 13 or GWG != "E6607637":
    raise SystemExit("the class totals differ from the form lines 6 to 19 and 21 to 33")


def genau(ids):
    """The oracle, built for exactly these rule ids, at most one rule per grand total and participant."""
    gebaut = er_faelle.genau(ids, gesamt_orakel)

    def f(w, fall):
        aus = gebaut(w, fall)
        orte = [b.feld for b in aus]
        if len(set(orte)) != len(orte):
            raise AssertionError("%s: two rules of one grand total" % fall.name)
        return aus
    return f


def klassen(p, felder, wert):
    return {"%s[%d]" % (f, p): wert for f in felder}


FAELLE = [
    Fall("1000,00 und -400,00 gegen 600,00 und 600,01",
         verbinde(beteiligte(1, 2), werte(1, **{GUB: "1000,00", KFZ: "-400,00", GESAMT_MEHR: "600,00"}),
                  werte(2, **{GUB: "1000,00", KFZ: "-400,00", GESAMT_MEHR: "600,01"})),
         genau(["669500"])),
    Fall("Klassensummen ohne Gesamtsummen",
         verbinde(beteiligte(1), werte(1, **{KFZ: "5,00", MINDER[3]: "-5,00"})), genau(["669603", "669606"])),
    Fall("Gesamtsummen 0,00 und 12,00 ohne Klassensummen",
         verbinde(beteiligte(1), werte(1, **{GESAMT_MEHR: "0,00", GESAMT_MINDER: "12,00"})),
         genau(["669604", "669607"])),
    Fall("Klassensumme 0,00 allein, und mit Gesamtsumme 0,00",
         verbinde(beteiligte(1, 2), werte(1, **{MINDER[12]: "0,00"}),
                  werte(2, **{MINDER[12]: "0,00", GESAMT_MINDER: "0,00"})),
         genau(["669606"])),
    Fall("nur Spalten (a) und (b) der Summenzeilen und die Listen, mit Gesamtsummen",
         verbinde(beteiligte(1), {"%s[1]" % SP[(k, c)][1]: "3,00" for k in ("Grund_u_Boden", "Sammel")
                                  for c in ("begin", "neutral")},
                  {"%s[1,1]" % SP[("KFZ", "effective")][0]: "2,00"},
                  werte(1, **{GESAMT_MEHR: "6,00", GESAMT_MINDER: "2,00"})),
         genau(["669604", "669607"])),
    Fall("die Summe der geringwertigen Wirtschaftsgüter zählt zu Zeile 20",
         verbinde(beteiligte(1, 2), werte(1, **{GUB: "100,00", GWG: "-40,00", GESAMT_MEHR: "60,00"}),
                  werte(2, **{GUB: "100,00", GWG: "-40,00", GESAMT_MEHR: "100,00"})),
         genau(["669500"])),
    Fall("alle 14 und 13 Klassensummen, stimmig und um 0,01 daneben",
         verbinde(beteiligte(1, 2),
                  klassen(1, MEHR, "-1,50"), klassen(1, MINDER, "2,25"),
                  werte(1, **{GESAMT_MEHR: anzeige(summe(["-1,50"] * 14)), GESAMT_MINDER: anzeige(summe(["2,25"] * 13))}),
                  klassen(2, MEHR, "-1,50"), klassen(2, MINDER, "2,25"),
                  werte(2, **{GESAMT_MEHR: anzeige(summe(["-1,50"] * 14 + ["0,01"])),
                              GESAMT_MINDER: anzeige(summe(["2,25"] * 13 + ["-0,01"]))})),
         genau(["669500", "669550"])),
    Fall("jede Klassensumme allein gegen eine falsche Gesamtsumme",
         verbinde(beteiligte(*range(1, 15)),
                  *[werte(p, **{MEHR[p - 1]: "-7,00", GESAMT_MEHR: "7,00"}) for p in range(1, 15)],
                  *[werte(p, **{MINDER[p - 1]: "7,00", GESAMT_MINDER: "-7,00"}) for p in range(1, 14)]),
         genau(["669500"] * 14 + ["669550"] * 13)),
    Fall("Abweichung nur bei Beteiligtem 2",
         verbinde(beteiligte(1, 2), werte(1, **{MINDER[0]: "10,00", GESAMT_MINDER: "10,00"}),
                  werte(2, **{MINDER[0]: "10,00", GESAMT_MINDER: "10,01"})),
         genau(["669550"])),
]
# A class total the formal check refuses (E6607637 admits no zero) is not
# addressable: it adds nothing to the sum, hatWert does not count it and
# isLeer is false over it, so none of the three rules of line 20 reports,
# whether line 20 is given (participant 1) or not (participant 2); the
# formal errors are the findings.
FAELLE.append(Fall("E6607637 = 0,00 mit und ohne Gesamtsumme",
                   verbinde(beteiligte(1, 2), werte(1, **{GWG: "0,00", GESAMT_MEHR: "5,00"}), werte(2, **{GWG: "0,00"})),
                   [], formal=[("zahlIstNull", GWG + "[1]"), ("zahlIstNull", GWG + "[2]")]))
