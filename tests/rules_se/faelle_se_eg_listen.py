"""Cases of the itemized lists of the partners' special profit determination:
the seven lists of lines 74 to 88, the five reserve lists, the two lists
with correction amounts (lines 91 and 92) and the change of the
profit-determination method (line 87). Every expected finding comes from the
oracle of se_ermittlung.py; the edge cases also state theirs, which the
oracle must give."""

from fractions import Fraction

from beteiligte import befund, summe
from faelle import betrag
from se_ermittlung import DREIER, KORREKTUR_LISTEN, WECHSEL, SUITE, fall, teilnehmer, vereint  # noqa: F401

NACH_LISTE = {l[0]: l for l in DREIER}
# Lists whose amounts admit a sign (the others: format A).
MIT_VORZEICHEN = {"Ergebnisanteil_Bet_PersG", "P3_26_26a_26b_abziehbar", "P3_sonst",
                  "P3_26_26a_26b_nicht_abziehbar", "P3c_1"}


def liste(name, zeilen, gesamt=None, p=1):
    """Participant p's values of one list: rows (designation, amount), a total."""
    _, d, a, t, _ = NACH_LISTE[name]
    return listenwerte(d, a, t, zeilen, gesamt, p)


def listenwerte(d, a, t, zeilen, gesamt=None, p=1):
    """Participant p's values of the list with designation d, amount a and
    total t: rows (designation, amount), None where a row lacks one, a total."""
    w = {}
    for r, (bezeichnung, wert) in enumerate(zeilen, 1):
        if bezeichnung is not None:
            w["%s[%d]" % (d, r)] = bezeichnung
        if wert is not None:
            w["%s[%d]" % (a, r)] = wert
    if gesamt is not None:
        w[t] = gesamt
    return teilnehmer(p, w)


def gewinnzuschlag():
    """The edge cases of the description, on the surcharges of line 85 (format A)."""
    name = "Gewinnzuschlag_6c_u_6b"
    _, d, a, t, ids = NACH_LISTE[name]
    paar, ohne, summe_ = ids

    def f(titel, werte, erwartet):
        return fall("%s: %s" % (name, titel), werte, pruefe=(set(ids), erwartet))

    return [
        f("500 in row 2 without a designation, total 500", liste(name, [("a", None), (None, "500,00")], "500,00"),
          [befund(paar, d, 1, 2)]),
        f("0 without a designation, no total", liste(name, [(None, "0,00")]), [befund(ohne, t, 1)]),
        f("100 + 200,50 against 300,50", liste(name, [("a", "100,00"), ("b", "200,50")], summe("100,00", "200,50")),
          []),
        f("100 + 200,50 against 300,49",
          liste(name, [("a", "100,00"), ("b", "200,50")], summe("100,00", "200,50", delta="-0.01")),
          [befund(summe_, t, 1)]),
        f("a total alone", liste(name, [], "500,00"), []),
        f("a designation without amount, no total", liste(name, [("A", None)]), []),
        f("instance 1 clean, instance 2 an amount without total",
          vereint(liste(name, [("a", "5,00")], "5,00", p=1), liste(name, [("a", "5,00")], p=2)),
          [befund(ohne, t, 2)]),
        f("a designation only in row 1, 70 in row 2, total 70", liste(name, [("a", None), (None, "70,00")], "70,00"),
          [befund(paar, d, 1, 2)]),
        f("total 0 and a row with a designation and 0", liste(name, [("a", "0,00")], "0,00"), []),
        # A negative amount where the format has no sign: the formal check
        # refuses it, the rules see no amount.
        fall("%s: a negative amount in a format without sign" % name, liste(name, [(None, "-5,00")]), []),
    ]


def je_liste():
    """One firing and one silent case for every other list of three fields; a
    negative amount in the signed ones."""
    aus = []
    for name, d, a, t, ids in DREIER:
        if name == "Gewinnzuschlag_6c_u_6b":
            continue
        paar, ohne, summe_ = ids
        negativ = "-40,00" if name in MIT_VORZEICHEN else "40,00"
        posten = [("a", "100,00"), ("b", negativ)]
        gesamt = summe("100,00", negativ)
        aus.append(fall("%s: consistent with %s" % (name, negativ), liste(name, posten, gesamt),
                        pruefe=(set(ids), [])))
        # Participant 1: a row without designation and the total a cent off;
        # 2: amounts without a total.
        aus.append(fall("%s: pair and sum at 1, missing total at 2" % name,
                        vereint(liste(name, posten + [(None, "1,00")], gesamt, p=1), liste(name, posten, p=2)),
                        pruefe=(set(ids), [befund(paar, d, 1, 3), befund(summe_, t, 1), befund(ohne, t, 2)])))
    return aus


def reserven():
    """The reserve lists: instances 1 to 3, row 2 of instance 3, zero items."""
    name = "Bildung_Uebertragung/Ruecklage_P6c_P6b"
    _, d, a, t, ids = NACH_LISTE[name]
    ausgleich = NACH_LISTE["Bildung_Uebertragung/Ausgleichsposten_P4g"]
    aufloesung = NACH_LISTE["Aufloesung/Ruecklage_P6c_P6b"]
    zwei_drei = vereint(teilnehmer(1), teilnehmer(2),
                        liste(name, [("a", "10,00"), (None, "250,00")], summe("10,00", "250,00"), p=3))
    return [
        fall("reserves: 250 in row 2 of instance 3 without a designation", zwei_drei,
             pruefe=(set(ids), [befund(ids[0], d, 3, 2)])),
        fall("balancing items: items all 0 and no total", liste(ausgleich[0], [("a", "0,00"), ("b", "0,00")]),
             pruefe=(set(ausgleich[4]), [befund(ausgleich[4][1], ausgleich[3], 1)])),
        fall("release: 60 + 40 against 100 at 1, 60 + 30 against 100 at 2",
             vereint(liste(aufloesung[0], [("a", "60,00"), ("b", "40,00")], "100,00", p=1),
                     liste(aufloesung[0], [("a", "60,00"), ("b", "30,00")], "100,00", p=2)),
             pruefe=(set(aufloesung[4]), [befund(aufloesung[4][2], aufloesung[3], 2)])),
    ]


def korrekturen():
    """The lists with correction amounts: the pair of three fields, both
    columns, the pair of the totals."""
    p8b, inv = KORREKTUR_LISTEN
    aus = []

    def werte(lst, zeilen, gesamt=None, korrektur=None, p=1):
        _, d, a, k, t, tk, _ = lst
        w = {}
        for r, zeile in enumerate(zeilen, 1):
            for feld, wert in zip((d, a, k), zeile):
                if wert is not None:
                    w["%s[%d]" % (feld, r)] = wert
        if gesamt is not None:
            w[t] = gesamt
        if korrektur is not None:
            w[tk] = korrektur
        return teilnehmer(p, w)

    def f(lst, titel, w, erwartet):
        aus.append(fall("%s: %s" % (lst[0], titel), w, pruefe=(set(lst[6]), erwartet)))

    _, d, a, k, t, tk, ids = p8b
    f(p8b, "a designation only", werte(p8b, [("a", None, None)]), [befund(ids[0], d, 1, 1)])
    f(p8b, "an empty correction", werte(p8b, [("a", "5,00", None)], "5,00"),
      [befund(ids[0], d, 1, 1), befund(ids[5], t, 1)])
    f(p8b, "a correction of 0", werte(p8b, [("a", "5,00", "0,00")], "5,00", "0,00"), [])
    f(p8b, "a correction only", werte(p8b, [(None, None, "3,00")], None, "3,00"),
      [befund(ids[0], d, 1, 1), befund(ids[5], t, 1)])
    f(p8b, "three complete rows, no totals",
      werte(p8b, [("a", "1,00", "1,00"), ("b", "2,00", "-2,00"), ("c", "-3,00", "0,00")]),
      [befund(ids[1], t, 1), befund(ids[3], tk, 1)])
    f(p8b, "70 against 100 and -30", werte(p8b, [("a", "100,00", "1,00"), ("b", "-30,00", "1,00")], "70,00", "2,00"),
      [])
    f(p8b, "70 against 100 and -29,99",
      werte(p8b, [("a", "100,00", "1,00"), ("b", "-29,99", "1,00")], "70,00", "2,00"), [befund(ids[2], t, 1)])
    f(p8b, "corrections 1 + 1 against 2,01", werte(p8b, [("a", "1,00", "1,00"), ("b", "1,00", "1,00")], "2,00", "2,01"),
      [befund(ids[4], tk, 1)])
    f(p8b, "the total amount alone", werte(p8b, [], "5,00"), [befund(ids[5], t, 1)])
    f(p8b, "the total correction alone", werte(p8b, [], None, "5,00"), [befund(ids[5], t, 1)])
    f(p8b, "items in instance 1, both totals in instance 2",
      vereint(werte(p8b, [("a", "1,00", "1,00")], p=1), werte(p8b, [], "9,00", "9,00", p=2)),
      [befund(ids[1], t, 1), befund(ids[3], tk, 1)])
    _, d, a, k, t, tk, ids = inv
    f(inv, "item corrections without the total correction",
      werte(inv, [("a", "1,00", "1,00")], "1,00"), [befund(ids[3], tk, 1), befund(ids[5], t, 1)])
    f(inv, "sums of both columns off, participant 2",
      vereint(teilnehmer(1), werte(inv, [("a", "4,00", "-1,00"), ("b", "4,00", "-1,00")], "8,01", "-2,01", p=2)),
      [befund(ids[2], t, 2), befund(ids[4], tk, 2)])
    f(inv, "amounts without any total", werte(inv, [("a", "4,00", "1,00")]),
      [befund(ids[1], t, 1), befund(ids[3], tk, 1)])
    f(inv, "a row without designation", werte(inv, [("a", "4,00", "1,00"), (None, "1,00", "1,00")], "5,00", "2,00"),
      [befund(ids[0], d, 1, 2)])
    return aus


def wechsel():
    liste_, d, a, t, (paar, summe_, nur) = WECHSEL
    ids = {paar, summe_, nur}

    def werte(zeilen, gesamt=None, p=1):
        return listenwerte(d, a, t, zeilen, gesamt, p)

    def f(titel, w, erwartet):
        return fall("%s: %s" % (liste_, titel), w, pruefe=(ids, erwartet))

    return [
        f("500 in row 2 without a designation", werte([("a", None), (None, "500,00")], "500,00"),
          [befund(paar, d, 1, 2)]),
        f("a designation with -200, a designation without value", werte([("a", "-200,00"), ("b", None)], "-200,00"),
          []),
        f("a value 0 without designation", werte([(None, "0,00")], "0,00"), []),
        f("designations only, no total", werte([("a", None), ("b", None)]), [befund(nur, t, 1)]),
        f("designations only and a total", werte([("a", None)], "10,00"), []),
        f("300 and -100 against 200", werte([("a", "300,00"), ("b", "-100,00")], "200,00"), []),
        f("300 and -100 against 250", werte([("a", "300,00"), ("b", "-100,00")], "250,00"), [befund(summe_, t, 1)]),
        f("300 and -100 against 200,01", werte([("a", "300,00"), ("b", "-100,00")], "200,01"),
          [befund(summe_, t, 1)]),
        f("a total with no row", werte([], "10,00"), []),
        f("rows 1 to 5 without a total: one finding",
          werte([("a", "1,00"), ("b", None), ("c", None), ("d", None), ("e", "2,00")]), [befund(nur, t, 1)]),
        f("two instances with the same faulty list",
          vereint(werte([(None, "5,00")], p=1), werte([(None, "5,00")], p=2)),
          [befund(paar, d, 1, 1), befund(nur, t, 1), befund(paar, d, 2, 1), befund(nur, t, 2)]),
    ]


FAELLE = gewinnzuschlag() + je_liste() + reserven() + korrekturen() + wechsel()
