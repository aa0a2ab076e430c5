"""Cases of the ER decrease amounts of the eight fixed-asset classes: every
column total against the sum of its rows, per participant. The columns come
from the committed list of the transcription script; the oracle computes the
sums with fractions.Fraction."""

from fractions import Fraction

from er_faelle import anzeige, beteiligte, verbinde
from er_minder_faelle import SP, genau, spalte, spalten_orakel
from er_minder_spaltenfaelle import generiert
from er_minderbetrag_spalten import SPALTEN
from faelle import B, Fall, betrag

SUITE = ["er/minderbetrag_anlagen.def"]

KLASSEN = ("Grund_u_Boden", "Gebaeude", "Andere", "Immaterielle_WG", "KFZ", "Buero", "Andere_bewegl_WG", "Sammel")
EIGENE = [s for s in SPALTEN if s[4] in KLASSEN]
orakel = spalten_orakel(EIGENE)
GB_A, GB_B, GB_C = (SP[("Grund_u_Boden", c)] for c in ("begin", "neutral", "effective"))
SAMMEL_B = SP[("Sammel", "neutral")]
if len(EIGENE) != 24 or not GB_B[6] or GB_A[6]:
    raise SystemExit("the fixed-asset columns or their signs differ from the form")


def um(text, cent):
    return anzeige(betrag(text) + Fraction(cent, 100))


FAELLE = generiert(EIGENE) + [
    Fall("100,00 gegen 60,00 + 40,00 und 60,00 + 40,01",
         verbinde(beteiligte(1, 2), spalte(1, GB_A, ["60,00", "40,00"], "100,00"),
                  spalte(2, GB_A, ["60,00", "40,01"], "100,00")),
         genau([GB_A[3]], orakel)),
    Fall("eine Zeile 0,00 ohne Summe",
         verbinde(beteiligte(1), spalte(1, GB_A, ["0,00"])), genau([GB_A[2]], orakel)),
    Fall("Spalte (b): -50,00 und 20,00 gegen -30,00",
         verbinde(beteiligte(1), spalte(1, GB_B, ["-50,00", "20,00"], "-30,00")), genau([], orakel)),
    Fall("Summe ohne Zeilen in ihrer Spalte, Zeilen nur in den anderen",
         verbinde(beteiligte(1), spalte(1, GB_A, [], "500,00"), spalte(1, GB_B, ["1,00"], "1,00"),
                  spalte(1, GB_C, [None, None], None)),
         genau([], orakel)),
    Fall("Zeilen in (a) ohne Summenzeile: genau ein Befund",
         verbinde(beteiligte(1), spalte(1, GB_A, ["10,00", "20,00"])), [B(GB_A[2], GB_A[1] + "[1]")]),
    Fall("Abweichung nur bei Beteiligtem 2",
         verbinde(beteiligte(1, 2), spalte(1, SAMMEL_B, ["5,00", "-7,00"], "-2,00"),
                  spalte(2, SAMMEL_B, ["5,00", "-7,00"], um("-2,00", -1))),
         [B(SAMMEL_B[3], SAMMEL_B[1] + "[2]")]),
    Fall("alle drei Summen einer Klasse fehlen",
         verbinde(beteiligte(1), spalte(1, GB_A, ["1,00"]), spalte(1, GB_B, ["2,00"]), spalte(1, GB_C, ["3,00"])),
         genau([GB_A[2], GB_B[2], GB_C[2]], orakel)),
    Fall("Zeilen 1 bis 99 werden summiert",
         verbinde(beteiligte(1), spalte(1, GB_C, ["1,00"] * 99, "99,00")), genau([], orakel)),
    Fall("Zeile 99 allein, Summe um 0,01 zu niedrig",
         verbinde(beteiligte(1), spalte(1, GB_C, [None] * 98 + ["3,00"], "2,99")), genau([GB_C[3]], orakel)),
]
