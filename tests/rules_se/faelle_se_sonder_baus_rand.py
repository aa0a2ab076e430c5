"""Edge cases of the line items of the partners' special business expenses
on a signed item (Personal, format S) and an unsigned one
(Bebau_Weinbau_Forst, format A), and findings of several participants and
rows; the oracle is that of faelle_se_sonder_baus.py."""

from faelle import betrag
from faelle_se_sonder_baus import NACH_PFAD, beteiligte, cent, fall, zeile

SUITE = ["se/sonder_baus.def"]


def einzeln(posten, name, zeilen_, gesamt=None, p=1):
    """One participant p with rows (row, designation, amount) and a total."""
    w = beteiligte(p)
    for r, bezeichnung, wert in zeilen_:
        zeile(w, posten, p, r, bezeichnung, wert)
    if gesamt is not None:
        w["%s[%d]" % (posten[2], p)] = gesamt
    return fall("%s: %s" % (posten[0], name), w)


def randfaelle(posten, mit_vorzeichen):
    """The edge lines of the triple on one item."""
    aus = [
        # Pair rule, one row.
        einzeln(posten, "designation and amount 0,00", [(1, "a", "0,00")], "0,00"),
        einzeln(posten, "neither designation nor amount, a total", [], "5,00"),
        einzeln(posten, "an amount without designation", [(1, None, "3,00")], "3,00"),
        einzeln(posten, "an amount 0,00 without designation", [(1, None, "0,00")], "0,00"),
        einzeln(posten, "a designation without amount", [(1, "nur Text", None)]),
        einzeln(posten, "faulty rows 2 and 5, row 3 complete",
                [(1, "a", None), (2, None, "1,00"), (3, "c", "2,00"), (4, "d", None), (5, None, "4,00")],
                "7,00"),
        # Missing total.
        einzeln(posten, "only designations, no total", [(1, "a", None), (2, "b", None)]),
        einzeln(posten, "an amount 0,00 and no total", [(1, "a", "0,00")]),
        einzeln(posten, "three amounts and no total", [(1, "a", "1,00"), (2, "b", "2,00"), (3, "c", "3,00")]),
        einzeln(posten, "an amount in row 2 only, total 0,00", [(1, "a", None), (2, "b", "9,99")], "0,00"),
        # Sum rule.
        einzeln(posten, "100 against 99,50 + 0,50", [(1, "a", "99,50"), (2, "b", "0,50")], "100,00"),
        einzeln(posten, "100 against 60 + 30", [(1, "a", "60,00"), (2, "b", "30,00")], "100,00"),
        einzeln(posten, "100 against 60 + 40,01", [(1, "a", "60,00"), (2, "b", "40,01")], "100,00"),
        einzeln(posten, "100 against 60 + 39,99", [(1, "a", "60,00"), (2, "b", "39,99")], "100,00"),
        einzeln(posten, "a total without amounts", [(1, "a", None)], "15,00"),
        einzeln(posten, "150 against 100 + 50 with a row without amount between",
                [(1, "a", "100,00"), (2, "b", None), (3, "c", "50,00")], "150,00"),
        einzeln(posten, "151 against 100 + 50 with a row without amount between",
                [(1, "a", "100,00"), (2, "b", None), (3, "c", "50,00")], "151,00"),
        # The participant key 2 in the only instance.
        fall("%s: participant 2 alone, an amount without designation and total" % posten[0],
             dict(beteiligte(1), **{"Beteiligter_2[1]": "2", "%s[1,1]" % posten[4]: "8,00"})),
    ]
    if mit_vorzeichen:
        aus += [
            einzeln(posten, "a negative amount without designation", [(1, None, "-12,50")], "-12,50"),
            einzeln(posten, "0 against 10 and -10", [(1, "a", "10,00"), (2, "b", "-10,00")], "0,00"),
            einzeln(posten, "0,01 against 10 and -10", [(1, "a", "10,00"), (2, "b", "-10,00")], "0,01"),
            einzeln(posten, "an amount -0 without designation", [(1, None, "-0,00")], "0,00"),
        ]
    else:
        # A negative amount where the format refuses the sign: a formal error
        # that sets the row aside, and no finding of these rules.
        aus.append(fall("%s: a negative amount in a format without sign" % posten[0],
                        dict(beteiligte(1), **{"%s[1,1]" % posten[4]: "-12,50"}), []))
    return aus


def mehrere_beteiligte():
    """Findings of several participants and rows, each with its own index."""
    personal = NACH_PFAD["Personal"]
    kommunikation = NACH_PFAD["Sonst_unbeschraenkt/Kommunikation"]
    w = beteiligte(1, 2, 3)
    for posten in (personal, kommunikation):
        for r in range(1, 4):
            zeile(w, posten, 1, r, "Zeile %d" % r, None)
        zeile(w, posten, 1, 4, None, "1,00")
        zeile(w, posten, 3, 1, "Zeile 1", None)
        zeile(w, posten, 3, 2, None, "2,00")
        zeile(w, posten, 3, 3, "Zeile 3", "0,00")
        zeile(w, posten, 3, 4, None, "3,00")
        w["%s[3]" % posten[2]] = cent(betrag("2,00") + betrag("3,00"))
    return fall("two items, findings at participants 1 and 3 in several rows", w)


FAELLE = (randfaelle(NACH_PFAD["Personal"], True)
          + randfaelle(NACH_PFAD["Bebau_Weinbau_Forst"], False)
          + [mehrere_beteiligte(),
             fall("participants without any item", beteiligte(1, 2), []),
             fall("no participant at all", {}, [])])
