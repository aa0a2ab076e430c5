"""Cases of the result lines of the partners' special calculation: the
presence of lines 89, 93 and 95 in every SE instance (run once per
declaration over all instances), the formula of line 89 over its 18
operands and the sums of lines 93, 95 and 96. Expected findings from the
oracle of se_ermittlung.py (the formula folded with the description's signs
in fractions.Fraction); the edge cases also state theirs."""

from beteiligte import avse, befund
from se_ermittlung import PRAESENZ, SUITE, SUMMEN, ZEILE_89, fall, teilnehmer, vereint  # noqa: F401

Z89 = ZEILE_89[0]
(P89, F89), (P93, F93), (P95, F95) = PRAESENZ
(S93, _, _), (S95, _, _), (S96, F96, _) = SUMMEN
ERGEBNIS = {P89, P93, P95, Z89, S93, S95, S96}
# The operand fields by their printed-form lines.
ZEILE = {"74": "E6305501", "75": "E6305601", "76": "E6307203", "79": "E6307206", "86": "E6304804",
         "88": "E6306703", "91": "E6308105", "92": "E6306903", "94": "E6307102"}


def f(name, werte, erwartet, **weiter):
    return fall(name, werte, pruefe=(ERGEBNIS, erwartet), **weiter)


def zeilen(**werte):
    """Lines by number (z74="1000,00", z89=None removes line 89)."""
    feld = dict(ZEILE, z89=F89, z93=F93, z95=F95, z96=F96)
    return {feld.get(k, ZEILE.get(k[1:])): v for k, v in werte.items()}


FAELLE = [
    f("10000 - 2500 against 7500,00", teilnehmer(1, zeilen(z74="10000,00", z75="2500,00", z89="7500,00", z93="7500,00", z95="7500,00")), []),
    f("10000 - 2500 against 7500,01", teilnehmer(1, zeilen(z74="10000,00", z75="2500,00", z89="7500,01", z93="7500,01", z95="7500,01")),
      [befund(Z89, F89, 1)]),
    f("1000 - 200 + 50 - 300 - 100 = 450",
      teilnehmer(1, zeilen(z74="1000,00", z76="200,00", z79="50,00", z86="300,00", z88="-100,00", z89="450,00",
                           z93="450,00", z95="450,00")), []),
    f("1000 - 200 + 50 - 300 - 100 against 450,01",
      teilnehmer(1, zeilen(z74="1000,00", z76="200,00", z79="50,00", z86="300,00", z88="-100,00", z89="450,01",
                           z93="450,01", z95="450,01")),
      [befund(Z89, F89, 1)]),
    f("line 89 with all operands empty", teilnehmer(1, zeilen(z89="123,45", z93="123,45", z95="123,45")), []),
    f("line 89 empty with operands filled", teilnehmer(1, zeilen(z74="100,00", z89=None)), [befund(P89, F89, 1)]),
    f("line 93 = 1000 with 89, 91 and 92 empty", teilnehmer(1, zeilen(z89=None, z93="1000,00", z95="1000,00")),
      [befund(P89, F89, 1)]),
    f("line 93 = 1000 against 89 = 1000 and 91 = -50",
      teilnehmer(1, zeilen(z89="1000,00", z91="-50,00", z93="1000,00", z95="1000,00")), [befund(S93, F93, 1)]),
    f("line 93 = 950 against 89 = 1000 and 91 = -50",
      teilnehmer(1, zeilen(z89="1000,00", z91="-50,00", z93="950,00", z95="950,00")), []),
    f("line 95 = line 93 with 94 empty", teilnehmer(1, zeilen(z89="10,00", z93="10,00", z95="10,00")), []),
    f("line 95 a cent above 93 + 94", teilnehmer(1, zeilen(z89="10,00", z93="10,00", z94="5,00", z95="15,01")),
      [befund(S95, F95, 1)]),
    f("line 96 = line 95 while 91 + 92 is not 0",
      teilnehmer(1, zeilen(z89="100,00", z92="20,00", z93="120,00", z94="5,00", z95="125,00", z96="125,00")),
      [befund(S96, F96, 1)]),
    f("line 96 = 89 + 94 while 91 + 92 is not 0",
      teilnehmer(1, zeilen(z89="100,00", z92="20,00", z93="120,00", z94="5,00", z95="125,00", z96="105,00")), []),
    f("a second participant without line 93", vereint(teilnehmer(1), teilnehmer(2, zeilen(z93=None))),
      [befund(P93, F93, 2)]),
    f("participant 2 without any result line, 1 and 3 complete",
      vereint(teilnehmer(1), teilnehmer(2, ergebnis=False), teilnehmer(3)),
      [befund(P89, F89, 2), befund(P93, F93, 2), befund(P95, F95, 2)]),
    # Numbers without an SE instance are visited and stay silent: AVSE
    # instances 1 to 3 against the one SE instance (its key 3).
    f("the only SE instance filled, AVSE participants 1 to 3",
      vereint(teilnehmer(1, {"Beteiligter_2": "3"}), avse(1, "3"), avse(2, "4"), avse(3, "5")), []),
    f("an AVSE participant 2 without SE 2", vereint(teilnehmer(1, zeilen(z89=None)), avse(1, "11"), avse(2, "12")),
      [befund(P89, F89, 1)]),
    f("no SE at all", {}, []),
]
