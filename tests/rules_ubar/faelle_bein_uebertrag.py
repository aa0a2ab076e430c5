"""Cases of the transfer of the reserve dissolutions (the grand total of
their dissolution, line 124) into line 21 of the business income."""

from bein_zeilen import QUELLE_21, Z21, uebertragbefunde
from faelle import B, Fall

REGELN = {"604008", "604009", "604010"}


def fall(name, werte, erwartet):
    return Fall(name, werte, erwartet)


FAELLE = [
    fall("both empty", {}, []),
    fall("line 21 = 500, line 124 empty", {Z21: "500,00"}, [B("604008", Z21)]),
    fall("line 124 = 0, line 21 empty", {QUELLE_21: "0,00"}, [B("604009", Z21)]),
    fall("line 21 = 500, line 124 = 500,00", {Z21: "500,00", QUELLE_21: "500,00"}, []),
    fall("line 21 = 500, line 124 = 499,99", {Z21: "500,00", QUELLE_21: "499,99"}, [B("604010", Z21)]),
    fall("line 21 = 500, line 124 = 500,01", {Z21: "500,00", QUELLE_21: "500,01"}, uebertragbefunde),
    fall("line 21 = 0, line 124 = 0", {Z21: "0,00", QUELLE_21: "0,00"}, []),
    fall("line 21 = 0, line 124 empty", {Z21: "0,00"}, uebertragbefunde),
]
