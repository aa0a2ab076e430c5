"""Cases of the AVSE group-total reconciliation rules: a declared group
total equals the exact sum of its component sums. The declared totals are
computed here with fractions.Fraction and shifted by the case's delta."""

from fractions import Fraction

from beteiligte import Daten, avse, befund, bei, einzeln, partner, se, summe
from faelle import Fall, betrag

SUITE = ["avse/gesamtsumme_abgleich.def"]
# (rule id, total, components): the total given, a component given, and the total not their exact sum.
REGELN_ = [("657834", "E6507371", ["E6507319", "E6507339", "E6507359"]),
           ("657837", "E6507372", ["E6507321", "E6507341", "E6507361"]),
           ("657840", "E6507071", ["E6507039", "E6507059"])]

ZWEI = partner(se(1, "7"), se(2, "3"), avse(1, "3"), avse(2, "7"))


def orakel(w, _fall):
    d = Daten(w)
    aus = []
    for p in d.positionen():
        for regel, gesamt, teile in REGELN_:
            werte = [betrag(d.wert(t, p)) for t in teile if d.wert(t, p) is not None]
            if d.wert(gesamt, p) is not None and werte and betrag(d.wert(gesamt, p)) != sum(werte, Fraction(0)):
                aus.append(befund(regel, gesamt, p))
    return aus


def fall(name, *werte, **art):
    return Fall(name, partner(ZWEI, *werte), orakel, **art)


def gesamt(position, feld, teile, delta="0"):
    """The component sums (field -> amount) and the total, their exact sum + delta."""
    aus = bei(position, teile)
    aus.update(bei(position, {feld: summe(*teile.values(), delta=delta)}))
    return aus


def jede_summe(position, delta):
    aus = {}
    for _, g, teile in REGELN_:
        aus.update(gesamt(position, g, {t: "%d,25" % (100 * k) for k, t in enumerate(teile, start=1)}, delta))
    return aus


FAELLE = [
    fall("every total of participant 2 0,01 above its components", jede_summe(2, "0.01")),
    fall("every total of participant 2 0,01 below its components", jede_summe(2, "-0.01")),
    fall("every total of participant 2 equal to its components", jede_summe(2, "0")),
    Fall("each total alone, one participant per total and component, 0,01 above it",
         einzeln(*[{t: "%d,25" % k, g: summe("%d,25" % k, delta="0.01")} for _, g, teile in REGELN_
                   for k, t in enumerate(teile, start=1)]), orakel),
    fall("3000 against 1000 + 1500 + 500",
         gesamt(1, "E6507371", {"E6507319": "1000,00", "E6507339": "1500,00", "E6507359": "500,00"})),
    fall("3000 against 1000 + 1500 + 400",
         gesamt(1, "E6507371", {"E6507319": "1000,00", "E6507339": "1500,00", "E6507359": "400,00"}, "100")),
    fall("800 against 800 and an empty component", gesamt(1, "E6507071", {"E6507039": "800,00"})),
    fall("900 against 800 and an empty component", gesamt(1, "E6507071", {"E6507039": "800,00"}, "100")),
    fall("0,10 + 0,20 against 0,30", gesamt(2, "E6507372", {"E6507321": "0,10", "E6507361": "0,20"})),
    fall("0,10 + 0,20 against 0,31", gesamt(2, "E6507372", {"E6507321": "0,10", "E6507361": "0,20"}, "0.01")),
    fall("0,00 against 100,00 and -100,00 in the signed component",
         gesamt(1, "E6507372", {"E6507321": "100,00", "E6507361": "-100,00"})),
    fall("-100,00 in an unsigned component is a formal error and reaches no rule",
         gesamt(1, "E6507372", {"E6507321": "100,00", "E6507341": "-100,00"}),
         formal=[("zahlMitVorzeichen", "E6507341[1]")]),
    fall("a total without components, components without the total: nothing",
         bei(1, {"E6507371": "5,00", "E6507321": "5,00"})),
    fall("the first participant consistent, the second not",
         gesamt(1, "E6507071", {"E6507059": "3,00"}), gesamt(2, "E6507071", {"E6507059": "3,00"}, "0.01")),
    fall("one participant with findings of all three rules", jede_summe(1, "-0.01")),
]
