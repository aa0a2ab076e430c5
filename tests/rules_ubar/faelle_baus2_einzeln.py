"""Cases of the five single checks of the second half of the business
expenses: travel costs of line 85 against their sources and the vehicle
costs, the reduction amounts of line 42 against the add-backs, and the study
room against the register. The oracle follows the rules' description; sums
with fractions.Fraction."""

from baus2_tabellen import EINZELREGELN, einzelbefunde
from faelle import B, Fall

REGELN = EINZELREGELN


def fall(name, werte, erwartet=einzelbefunde):
    return Fall(name, werte, erwartet)


def herabsetzung(betrag, **zusatz):
    """Line 42 as a complete list, with add-back totals (field: value)."""
    w = {"E6003105[1]": "Maschine", "E6003106[1]": betrag, "E6003102": betrag}
    w.update(zusatz)
    return w


FAELLE = [
    fall("the base declaration", {}, []),
    fall("line 19 = 250, line 85 empty", {"E6000901": "250,00"}, [B("600562", "E6002701")]),
    fall("line 85 = 0 and the six lines empty", {"E6002701": "0,00"}, [B("600562", "E6002701")]),
    fall("line 85 = 100 with line 31 given", {"E6002701": "100,00", "E6002101": "100,00", "E6000901": "250,00"}),
    fall("line 85 = 100, lines 81 to 84 empty, line 61 given", {"E6002701": "100,00", "E6004202": "10,00"},
         [B("600564", "E6002701")]),
    fall("line 85 = 100, lines 81 to 84 zero",
         {"E6002701": "100,00", "E6005801": "0,00", "E6005903": "0,00", "E6006003": "0,00", "E6006103": "0,00"}),
    fall("line 85 = 100, line 83 = 5", {"E6002701": "100,00", "E6006003": "5,00"}),
    fall("line 85 = 0,01, line 84 = 0", {"E6002701": "0,01", "E6006103": "0,00"}),
    fall("line 42 with legal form 210 and no add-backs", dict(herabsetzung("500,00"), E6000602="210"),
         [B("600563", "E6003102")]),
    fall("line 42 with legal form 350 and no add-backs", dict(herabsetzung("500,00"), E6000602="350")),
    fall("line 42 without legal form", dict(herabsetzung("500,00"), E6000602=None)),
    fall("line 42 with legal form 140 and one add-back",
         dict(herabsetzung("500,00", E6009612="500,00"), E6000602="140")),
    fall("line 42 = 1000 against 600 + 300", herabsetzung("1000,00", E6009612="600,00", E6007502="300,00"),
         [B("600573", "E6003102")]),
    fall("line 42 = 900 against 600 + 300", herabsetzung("900,00", E6009612="600,00", E6007502="300,00")),
    fall("line 42 = 900,01 against 600 + 300", herabsetzung("900,01", E6009612="600,00", E6007502="300,00")),
    fall("study room 500 + 300 against 1000", {"E6003101": "500,00", "E6005102": "300,00", "E6007139": "1000,00"},
         [B("607908", "E6003101")]),
    fall("study room 500 + 300 against 800", {"E6003101": "500,00", "E6005102": "300,00", "E6007139": "800,00"}),
    fall("study room 500 + 300 against 800,01", {"E6003101": "500,00", "E6005102": "300,00", "E6007139": "800,01"}),
    fall("study room: both empty against 10", {"E6007139": "10,00"}, [B("607908", "E6003101")]),
    fall("study room: both empty against 0", {"E6007139": "0,00"}),
    fall("study room: register empty", {"E6003101": "500,00", "E6005102": "300,00"}),
    fall("study room: 500 alone against 1000", {"E6003101": "500,00", "E6007139": "1000,00"},
         [B("607908", "E6003101")]),
]
