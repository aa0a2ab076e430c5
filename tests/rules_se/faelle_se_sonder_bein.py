"""Cases of the line items of the partners' special business income
(/SE/Sonderberechnung/Sonder_BEin): per item the pair, missing-total and sum
rule. The items (designation, amount, total and the three ids) are stated
as the rules describe them; one declaration per item carries six
participants, each with its own case, and the oracle computes every sum with
Fraction."""

from fractions import Fraction

from beteiligte import Daten, anzeige, befund, bei, partner, se
from faelle import Fall, betrag

SUITE = ["se/sonder_bein.def"]

# Per item: designation, amount (per row), total, and the id of its pair rule; the
# missing-total and the sum rule have the two ids that follow.
_POSTEN = """E6300014 E6300015 E6300010 630300  E6300016 E6300017 E6300011 630303
E6300018 E6300019 E6300012 630306  E6300020 E6300021 E6300013 630309  E6300605 E6300606 E6300601 630315
E6300702 E6300703 E6300701 630318  E6300802 E6300803 E6300801 630321  E6300902 E6300903 E6300901 630324
E6301002 E6301003 E6301001 630327"""
_T = _POSTEN.split()
POSTEN = [(d, a, t, {"paar": i, "ohneSumme": str(int(i) + 1), "summe": str(int(i) + 2)})
          for d, a, t, i in (_T[k:k + 4] for k in range(0, len(_T), 4))]


def orakel(w, _fall):
    d = Daten(w)
    aus = []
    for p in d.positionen("Beteiligter_2"):
        for bez, betr, summe, ids in POSTEN:
            bezeichnungen, betraege = d.zeilen(bez, p), d.zeilen(betr, p)
            gesamt = d.wert(summe, p)
            for r in sorted(betraege):
                if r not in bezeichnungen and betrag(betraege[r]) != 0:
                    aus.append(befund(ids["paar"], bez, p, r))
            if betraege and gesamt is None:
                aus.append(befund(ids["ohneSumme"], summe, p))
            if betraege and gesamt is not None and \
                    betrag(gesamt) != sum((betrag(v) for v in betraege.values()), Fraction(0)):
                aus.append(befund(ids["summe"], summe, p))
    return aus


def zeilen(bez, betr, *reihen):
    """Rows (designation or None, amount or None) from row 1 on."""
    aus = {}
    for r, (b, a) in enumerate(reihen, start=1):
        if b is not None:
            aus["%s[%d]" % (bez, r)] = b
        if a is not None:
            aus["%s[%d]" % (betr, r)] = a
    return aus


def sechs(bez, betr, summe):
    """Participant keys differ from their positions (SE 1 is keyed 6, ...)."""
    def mit(position, reihen, gesamt):
        werte = zeilen(bez, betr, *reihen)
        if gesamt is not None:
            werte[summe] = gesamt
        return se(position, str(7 - position), werte)

    return partner(
        # a designation alone, an amount 150,00 alone, an amount 0,00 alone: the pair rule at row 2 only
        mit(1, [("Nur Bezeichnung", None), (None, "150,00"), (None, "0,00")], "150,00"),
        # amounts in rows 1 and 3, row 2 a designation only, no total
        mit(2, [("Erste", "10,00"), ("Zweite", None), ("Dritte", "20,00")], None),
        # total against 100,00 + 199,99
        mit(3, [("A", "100,00"), ("B", "199,99")], anzeige(betrag("100,00") + betrag("200,00"))),
        # total against 100,00 + 200,00
        mit(4, [("A", "100,00"), ("B", "200,00")], anzeige(betrag("100,00") + betrag("200,00"))),
        # total 0,00 and amount 0,00
        mit(5, [("A", "0,00")], "0,00"),
        # total 0,00 and amount 5,00
        mit(6, [("A", "5,00")], "0,00"))


def geschrieben(bez, summe, ids):
    """What the six participants give, written out: the oracle must agree."""
    return [befund(ids["paar"], bez, 1, 2), befund(ids["ohneSumme"], summe, 2), befund(ids["summe"], summe, 3),
            befund(ids["summe"], summe, 6)]


def je_posten():
    aus = []
    for bez, betr, summe, ids in POSTEN:
        w = sechs(bez, betr, summe)
        if sorted(map(repr, orakel(w, None))) != sorted(map(repr, geschrieben(bez, summe, ids))):
            raise AssertionError("the oracle disagrees on %s" % summe)
        aus.append(Fall("%s: six participants, the pair at 1 row 2, missing total at 2, sums at 3 and 6" % summe,
                        w, geschrieben(bez, summe, ids)))
    return aus


def nur_zweiter():
    """Participant 2 wrong and 1 right: only participant 2's total."""
    bez, betr, summe, _ = POSTEN[0]
    w = partner(se(1, "1", {"%s[1]" % betr: "1,00", "%s[1]" % bez: "X", summe: "1,00"}),
                se(2, "2", {"%s[1]" % betr: "1,00", "%s[1]" % bez: "X", summe: "1,01"}))
    return Fall("participant 2 wrong, participant 1 right", w, orakel)


def alle_zusammen():
    """All nine items at one participant: findings of every item side by side."""
    werte = {}
    for bez, betr, summe, _ in POSTEN:
        werte.update(zeilen(bez, betr, (None, "3,00"), ("B", "4,00")))
        werte[summe] = "7,01"
    return Fall("every item of one participant: pair in row 1 and a sum 0,01 off", partner(se(1, "5", werte)), orakel)


FAELLE = je_posten() + [nur_zweiter(), alle_zusammen()]
