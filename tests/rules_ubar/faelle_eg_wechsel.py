"""Cases of the change of the profit-determination method (line 102)."""

from ermittlung_gewinn import SUITE, fall
from faelle import B

SUITE = SUITE
ALLE = ["600690", "600691", "600692", "600043"]

FAELLE = [
    fall("sold or given up, total empty", {"E6000502": "1"}, [B("600043", "E6006702")], ALLE),
    fall("sold or given up, rows but no total", {"E6000502": "1", "E6006705[1]": "Forderungen",
                                                 "E6006706[1]": "100,00"},
         [B("600043", "E6006702"), B("600692", "E6006702")], ALLE),
    fall("sold or given up, total 0", {"E6000502": "1", "E6006702": "0,00"}, [], ALLE),
    fall("transferred free of charge, total empty", {"E6000502": "2"}, [], ALLE),
    fall("no end of the business, total empty", {"E6000502": None}, [], ALLE),
    fall("a designation alone, no total", {"E6006705[1]": "Forderungen"}, [B("600692", "E6006702")], ALLE),
    fall("a value alone in row 2, no total", {"E6006705[1]": "Forderungen", "E6006706[2]": "-3,00"},
         [B("600692", "E6006702"), B("600690", "E6006705[2]")], ALLE),
    fall("250 without a designation", {"E6006706[1]": "250,00", "E6006702": "250,00"},
         [B("600690", "E6006705[1]")], ALLE),
    fall("0 without a designation", {"E6006706[1]": "0,00", "E6006702": "0,00"}, [], ALLE),
    fall("100 and -40 against 60", {"E6006705[1]": "Forderungen", "E6006706[1]": "100,00",
                                    "E6006705[2]": "Rückstellungen", "E6006706[2]": "-40,00", "E6006702": "60,00"},
         [], ALLE),
    fall("100 and -40 against 140", {"E6006705[1]": "Forderungen", "E6006706[1]": "100,00",
                                     "E6006705[2]": "Rückstellungen", "E6006706[2]": "-40,00", "E6006702": "140,00"},
         [B("600691", "E6006702")], ALLE),
    fall("a total without row values", {"E6006705[1]": "Forderungen", "E6006702": "10,00"}, [], ALLE),
]
