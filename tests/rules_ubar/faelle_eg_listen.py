"""Cases of the seven itemised lists of the profit computation (lines 91, 92,
94, 95, 100, 101 and 103); every rule of the profit determination is
compared, the others by the oracle (ermittlung_gewinn.py)."""

from ermittlung_gewinn import LISTEN, SUITE, fall  # noqa: F401
from faelle import B

SUITE = SUITE


def listenfaelle():
    """Per list, from its fields: the row pair, missing-total and sum checks."""
    aus = []
    for d, a, t, paar, ohne, summe in LISTEN:
        regeln = [paar, ohne, summe]
        aus += [
            fall("%s: 120 without a designation in row 2" % a,
                 {d + "[1]": "Posten", a + "[1]": "30,00", a + "[2]": "120,00", t: "150,00"},
                 [B(paar, d + "[2]")], regeln),
            fall("%s: 0 without a designation, both given in row 2" % a,
                 {a + "[1]": "0,00", d + "[2]": "Posten", a + "[2]": "5,00", t: "5,00"}, [], regeln),
            fall("%s: rows 2 and 5 without designations" % a,
                 {d + "[1]": "x", a + "[1]": "1,00", a + "[2]": "1,00", d + "[3]": "y", a + "[3]": "1,00",
                  d + "[4]": "z", a + "[5]": "2,00", t: "5,00"},
                 [B(paar, d + "[2]"), B(paar, d + "[5]")], regeln),
            fall("%s: amounts without the total" % a,
                 {d + "[1]": "a", a + "[1]": "10,25", d + "[2]": "b", a + "[2]": "0,25"}, [B(ohne, t)], regeln),
            fall("%s: 10,25 + 0,25 against 10,50" % a,
                 {d + "[1]": "a", a + "[1]": "10,25", d + "[2]": "b", a + "[2]": "0,25", t: "10,50"}, [], regeln),
            fall("%s: 10,25 + 0,25 against 10,51" % a,
                 {d + "[1]": "a", a + "[1]": "10,25", d + "[2]": "b", a + "[2]": "0,25", t: "10,51"},
                 [B(summe, t)], regeln),
            fall("%s: a total without amounts" % a, {d + "[1]": "a", t: "77,00"}, [], regeln),
        ]
    return aus


ALLE = [r for liste in LISTEN for r in liste[3:]]

FAELLE = listenfaelle() + [
    fall("line 91: 120 without a designation in row 1", {"E6007210[1]": "120,00", "E6007203": "120,00"},
         [B("600504", "E6007209[1]")], ALLE),
    fall("line 91: 0 without a designation", {"E6007210[1]": "0,00", "E6007203": "0,00"}, [], ALLE),
    fall("line 91: a row with both fields", {"E6007209[1]": "Zuschuss", "E6007210[1]": "120,00",
                                             "E6007203": "120,00"}, [], ALLE),
    fall("line 94: a designation only", {"E6007254[1]": "Übungsleiter"}, [], ALLE),
    fall("line 101: 100 and 50 without a total", {"E6004807[1]": "Maschine", "E6004808[1]": "100,00",
                                                  "E6004807[2]": "Fahrzeug", "E6004808[2]": "50,00"},
         [B("600448", "E6004804")], ALLE),
    fall("line 101: 100 and 50 against 150", {"E6004807[1]": "Maschine", "E6004808[1]": "100,00",
                                              "E6004807[2]": "Fahrzeug", "E6004808[2]": "50,00",
                                              "E6004804": "150,00"}, [], ALLE),
    fall("line 101: 100 and 50 against 150,01", {"E6004807[1]": "Maschine", "E6004808[1]": "100,00",
                                                 "E6004807[2]": "Fahrzeug", "E6004808[2]": "50,00",
                                                 "E6004804": "150,01"}, [B("600449", "E6004804")], ALLE),
    fall("line 103: -200 and 50 against -150", {"E6006708[1]": "KG", "E6006709[1]": "-200,00",
                                                "E6006708[2]": "OHG", "E6006709[2]": "50,00",
                                                "E6006703": "-150,00"}, [], ALLE),
    fall("line 103: -200 and 50 against 150", {"E6006708[1]": "KG", "E6006709[1]": "-200,00",
                                               "E6006708[2]": "OHG", "E6006709[2]": "50,00",
                                               "E6006703": "150,00"}, [B("600452", "E6006703")], ALLE),
    fall("line 103: -120 without a designation", {"E6006709[1]": "-120,00", "E6006703": "-120,00"},
         [B("600450", "E6006708[1]")], ALLE),
    fall("line 95: a mismatch reaches its own list only", {"E6007256[1]": "Beteiligung", "E6007257[1]": "40,00",
                                                           "E6007207": "41,00"}, [B("600515", "E6007207")], ALLE),
]
