"""Cases of the ER decrease amounts of shares, other financial assets,
current assets, reserves and other corrections: every column total against
the sum of its rows, per participant (columns from the committed list, sums
in fractions.Fraction)."""

from er_faelle import beteiligte, verbinde
from er_minder_faelle import SP, genau, spalte, spalten_orakel
from er_minder_spaltenfaelle import generiert
from er_minderbetrag_spalten import SPALTEN
from faelle import B, Fall

SUITE = ["er/minderbetrag_uebrige.def"]

KLASSEN = ("Unternehmensanteile", "Andere_Finanzanlagen", "Umlaufvermoegen", "Rueckl_6c_6b", "Sonst_Korrekturen")
EIGENE = [s for s in SPALTEN if s[4] in KLASSEN]
orakel = spalten_orakel(EIGENE)
UA_A, UA_B = SP[("Unternehmensanteile", "begin")], SP[("Unternehmensanteile", "neutral")]
UV_A, UV_B, UV_C = (SP[("Umlaufvermoegen", c)] for c in ("begin", "neutral", "effective"))
SK_C = SP[("Sonst_Korrekturen", "effective")]
if len(EIGENE) != 15:
    raise SystemExit("%d columns, expected 15" % len(EIGENE))

FAELLE = generiert(EIGENE) + [
    Fall("(a) ohne Summenzeile: nur die Regel der fehlenden Summe",
         verbinde(beteiligte(1), spalte(1, UV_A, ["10,00"])), [B(UV_A[2], UV_A[1] + "[1]")]),
    Fall("Summe ohne Zeilen ihrer Spalte, Werte in den anderen Spalten",
         verbinde(beteiligte(1), spalte(1, UA_A, [], "7,00"), spalte(1, UA_B, ["-1,00"], "-1,00")), genau([], orakel)),
    Fall("1000,00 und 0,01 gegen 1000,00",
         verbinde(beteiligte(1), spalte(1, UV_A, ["1000,00", "0,01"], "1000,00")), genau([UV_A[3]], orakel)),
    Fall("(b): 250,00 und -250,00 gegen 0,00 und ohne Summe",
         verbinde(beteiligte(1, 2), spalte(1, UV_B, ["250,00", "-250,00"], "0,00"),
                  spalte(2, UV_B, ["250,00", "-250,00"])),
         [B(UV_B[2], UV_B[1] + "[2]")]),
    Fall("Zeile 0,00 zählt als Wert",
         verbinde(beteiligte(1), spalte(1, SK_C, ["0,00"])), genau([SK_C[2]], orakel)),
    Fall("Abweichung nur bei Beteiligtem 2",
         verbinde(beteiligte(1, 2), spalte(1, UV_C, ["3,00"], "3,00"), spalte(2, UV_C, ["3,00"], "3,01")),
         [B(UV_C[3], UV_C[1] + "[2]")]),
    Fall("Zeilen ohne Bezeichnung zählen für die Summe",
         verbinde(beteiligte(1), spalte(1, SK_C, ["4,00", "5,00"], "9,00", bezeichnet=False)), genau([], orakel)),
]
