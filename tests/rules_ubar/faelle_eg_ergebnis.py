"""Cases of the corrected, taxable and partnership profit (lines 104 to 110):
the presence of lines 104, 107 and 109, the fold of line 104 and the result
lines. The expected line 104 is folded by the oracle from its own sign table."""

from fractions import Fraction

from ermittlung_gewinn import FALTUNG, START, SUITE, fall, text
from faelle import BASIS, B, Fall

SUITE = SUITE
ALLE = ["600640", "600641", "600642", "600644", "600645", "600648", "600661"]


def gewinn(**zeilen):
    """Line 104 folded over the given terms: line 89 plus, then the signs of the fold table."""
    vorzeichen = dict([(START, 1)] + [(f, s) for s, f in FALTUNG])
    return sum(vorzeichen[f] * Fraction(v) for f, v in zeilen.items())


ZEILE = {89: "E6005501", 90: "E6005601", 93: "E6007205", 96: "E6007208", "96a": "E6009612", "96b": "E6009607",
         "96c": "E6009606", 100: "E6006401", 101: "E6004804", 102: "E6006702", 103: "E6006703"}


def faltung(terme, abweichung, meldet, name):
    """Line 104 against the fold of the terms, moved by `abweichung`."""
    w = {ZEILE[z]: text(Fraction(v)) for z, v in terme.items()}
    w["E6006801"] = text(gewinn(**{ZEILE[z]: v for z, v in terme.items()}) + Fraction(abweichung))
    return fall(name, w, [B("600648", "E6006801")] if meldet else [], ALLE)


FAELLE = [
    Fall("the runner's base declaration", {}, []),
    fall("the suite's base", {}, [], ALLE),
    fall("lines 104, 107 and 109 empty", {"E6006801": None, "E6007002": None, "E6007202": None},
         [B("600640", "E6006801"), B("600641", "E6007002"), B("600642", "E6007202")], ALLE),
    fall("line 104 empty, its terms given", {"E6005501": "900,00", "E6005601": "600,00", "E6006801": None,
                                             "E6007002": "300,00"},
         [B("600640", "E6006801")], ALLE),
    faltung({89: "900", 90: "600"}, 0, False, "900 - 600 against 300"),
    faltung({89: "900", 90: "600"}, "0.01", True, "900 - 600 against 300,01"),
    faltung({89: "100", 101: "20"}, 0, False, "100 - line 101 20 against 80"),
    faltung({89: "100", 101: "20"}, 40, True, "100 - line 101 20 against 120"),
    faltung({"96a": "1", "96b": "2", "96c": "3", 100: "4"}, 0, False, "lines 96a to 96c and 100 count plus"),
    faltung({"96a": "1", "96b": "2", "96c": "3", 100: "4"}, -20, True, "lines 96a to 96c and 100 subtracted"),
    faltung({89: "0.1", 93: "-0.2", 96: "0"}, 0, False, "0,1 + 0,2 against 0,3"),
    faltung({89: "100", 102: "-250", 103: "-50.5"}, 0, False, "a negative line 104"),
    faltung({89: "100", 102: "-250", 103: "-50.5"}, "-0.01", True, "a negative line 104 off by a cent"),
    fall("all terms empty, line 104 = 500", {"E6005501": None, "E6005601": None, "E6006801": "500,00",
                                             "E6007002": "500,00", "E6007202": "500,00"}, [], ALLE),
    fall("107 = 100 with 104 to 106 empty", {"E6006801": None, "E6007002": "100,00", "E6007202": "100,00"},
         [B("600640", "E6006801")], ALLE),
    fall("100 - 20 + 5 against 85", {"E6005501": "100,00", "E6008105": "-20,00", "E6006903": "5,00",
                                     "E6008104": "0,00", "E6006902": "0,00", "E6007002": "85,00"}, [], ALLE),
    fall("100 - 20 + 5 against 100", {"E6005501": "100,00", "E6008105": "-20,00", "E6006903": "5,00",
                                      "E6008104": "0,00", "E6006902": "0,00", "E6007002": "100,00",
                                      "E6007202": "100,00"}, [B("600644", "E6007002")], ALLE),
    fall("the example of lines 104 to 110", {"E6005501": "100,00", "E6008105": "-10,00", "E6008104": "0,00",
                                             "E6007002": "90,00", "E6007102": "30,00", "E6007202": "120,00",
                                             "E6008503": "130,00"}, [], ALLE),
    fall("the example with line 110 = 120", {"E6005501": "100,00", "E6008105": "-10,00", "E6008104": "0,00",
                                             "E6007002": "90,00", "E6007102": "30,00", "E6007202": "120,00",
                                             "E6008503": "120,00"}, [B("600661", "E6008503")], ALLE),
    fall("the example with line 109 = 120,01", {"E6005501": "100,00", "E6008105": "-10,00", "E6008104": "0,00",
                                                "E6007002": "90,00", "E6007102": "30,00", "E6007202": "120,01"},
         [B("600645", "E6007202")], ALLE),
    fall("line 110 empty", {"E6005501": "100,00", "E6007102": "30,00"}, [], ALLE),
    fall("line 110 without its terms", {"E6006801": None, "E6007002": "0,00", "E6007202": "0,00",
                                        "E6008503": "7,00"}, [B("600640", "E6006801")], ALLE),
]
