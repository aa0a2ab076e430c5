"""Cases of the limits of lines 76 to 81 of the partners' special
calculation: line 76 at most 3000, no restructuring lines for a corporation
(the main form's legal form through its group table), the reduction of lines
76 to 78 at most line 17, the add-back of lines 79 to 81 at most line 73.
Expected findings from the oracle of se_ermittlung.py; the edge cases also
state theirs."""

from beteiligte import befund
from se_ermittlung import GRENZEN, SUITE, fall, teilnehmer, vereint  # noqa: F401

IDS = set(GRENZEN)
HOECHSTENS, RECHTSFORM, KUERZUNG, HINZURECHNUNG = sorted(GRENZEN)
Z = {"17": "E6301201", "73": "E6305301", "74": "E6305501", "76": "E6307203", "77": "E6307204", "78": "E6307205",
     "79": "E6307206", "80": "E6307207", "81": "E6307208"}


def zeilen(**werte):
    return {Z[k[1:]]: v for k, v in werte.items()}


def f(name, werte, erwartet, **weiter):
    return fall(name, werte, pruefe=(IDS, erwartet), **weiter)


def mit_rechtsform(form, werte):
    w = dict(werte)
    w["E6000602"] = form
    return w


FAELLE = [
    f("line 76 = 3000,00", teilnehmer(1, zeilen(z76="3000,00")), []),
    f("line 76 = 3000,01", teilnehmer(1, zeilen(z76="3000,01")), [befund(HOECHSTENS, Z["76"], 1)]),
    f("2000 + 2000 in lines 76 and 77", teilnehmer(1, zeilen(z76="2000,00", z77="2000,00")), []),
    f("legal form 350, line 81 in participant 2 only",
      mit_rechtsform("350", vereint(teilnehmer(1), teilnehmer(2, zeilen(z81="100,00")))),
      [befund(RECHTSFORM, Z["78"], 2)]),
    f("legal form 350, line 78 in participant 1",
      mit_rechtsform("350", teilnehmer(1, zeilen(z78="100,00"))), [befund(RECHTSFORM, Z["78"], 1)]),
    f("legal form 210, lines 78 and 81", mit_rechtsform("210", teilnehmer(1, zeilen(z78="1,00", z81="1,00"))), []),
    f("legal form 120, lines 78 and 81", mit_rechtsform("120", teilnehmer(1, zeilen(z78="1,00", z81="1,00"))), []),
    f("legal form 350, lines 78 and 81 empty", mit_rechtsform("350", vereint(teilnehmer(1), teilnehmer(2))), []),
    f("no legal form, lines 78 and 81", mit_rechtsform(None, teilnehmer(1, zeilen(z78="1,00", z81="1,00"))), []),
    fall("no main form, lines 78 and 81", teilnehmer(1, zeilen(z78="1,00", z81="1,00")), [], ohne=("/UBAR",)),
    f("400 + 300 + 300 against line 17 = 1000",
      teilnehmer(1, zeilen(z17="1000,00", z76="400,00", z77="300,00", z78="300,00")),
      [befund(RECHTSFORM, Z["78"], 1)]),
    f("400 + 300 + 300,01 against line 17 = 1000",
      teilnehmer(1, zeilen(z17="1000,00", z76="400,00", z77="300,00", z78="300,01")),
      [befund(KUERZUNG, Z["76"], 1), befund(RECHTSFORM, Z["78"], 1)]),
    f("600 in line 77 against 500, line 76 empty", teilnehmer(1, zeilen(z17="500,00", z77="600,00")),
      [befund(KUERZUNG, Z["76"], 1)]),
    f("lines 76 and 77 without line 17", teilnehmer(1, zeilen(z76="600,00", z77="600,00")), []),
    f("line 74 differs from line 17", teilnehmer(1, zeilen(z17="100,00", z74="1000,00", z76="500,00")),
      [befund(KUERZUNG, Z["76"], 1)]),
    f("150 + 50,01 against line 73 = 200", teilnehmer(1, zeilen(z73="200,00", z79="150,00", z80="50,01")),
      [befund(HINZURECHNUNG, Z["79"], 1)]),
    f("150 + 50 against line 73 = 200", teilnehmer(1, zeilen(z73="200,00", z79="150,00", z80="50,00")), []),
    f("line 81 alone above line 73", mit_rechtsform("210", teilnehmer(1, zeilen(z73="10,00", z81="10,01"))),
      [befund(HINZURECHNUNG, Z["79"], 1)]),
]
