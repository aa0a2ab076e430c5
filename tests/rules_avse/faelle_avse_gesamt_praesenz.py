"""Cases of the AVSE group-total presence rules: component sums without the
group total (shape A) and a group total without any component sum (shape
B). The rules are stated here; the cases of every rule are made from them."""

from beteiligte import Daten, avse, befund, bei, partner, se
from faelle import Fall

SUITE = ["avse/gesamtsumme_praesenz.def"]
# (rule id, shape, total, components): A reports a component given and the total empty,
# B the total given and every component empty.
_GT = ["E6507071", ["E6507039", "E6507059"]]
_SA = ["E6507371", ["E6507319", "E6507339", "E6507359"]]
_AFA = ["E6507372", ["E6507321", "E6507341", "E6507361"]]
REGELN_ = [("656951", "A", *_GT), ("656952", "B", *_GT), ("656955", "A", *_SA), ("656956", "B", *_SA),
           ("656957", "A", *_AFA), ("656958", "B", *_AFA)]
GESAMT = sorted({(t, tuple(c)) for _, _, t, c in REGELN_})

DREI = partner(se(1, "30"), se(2, "10"), se(3, "20"), avse(1, "10"), avse(2, "20"), avse(3, "30"))


def orakel(w, _fall):
    d = Daten(w)
    aus = []
    for p in d.positionen():
        for regel, form, gesamt, teile in REGELN_:
            gegeben = any(d.wert(t, p) is not None for t in teile)
            summe = d.wert(gesamt, p) is not None
            if (form == "A" and gegeben and not summe) or (form == "B" and summe and not gegeben):
                aus.append(befund(regel, gesamt, p))
    return aus


def fall(name, *werte):
    return Fall(name, partner(DREI, *werte), orakel)


def komponente_je_beteiligtem(mit_gesamt):
    """Participant k holds only the k-th component sum of every total (and the totals)."""
    aus = {}
    for gesamt, teile in GESAMT:
        for k, t in enumerate(teile, start=1):
            aus.update(bei(k, {t: "10,00"}))
            if mit_gesamt:
                aus.update(bei(k, {gesamt: "1,00"}))
    return aus


def nur_gesamt(position, teil=None):
    aus = bei(position, {g: "1,00" for g, _ in GESAMT})
    if teil is not None:
        aus.update(bei(position, {teile[teil]: "0,00" for _, teile in GESAMT}))
    return aus


FAELLE = [
    fall("each component alone in its own participant, no totals", komponente_je_beteiligtem(False)),
    fall("each component alone, the totals given where it is", komponente_je_beteiligtem(True)),
    fall("only the totals, participant 3", nur_gesamt(3)),
    fall("the totals and their last component (0,00), participant 3", nur_gesamt(3, -1)),
    fall("only E6507039", bei(1, {"E6507039": "5,00"})),
    fall("only E6507071", bei(1, {"E6507071": "5,00"})),
    fall("only E6507339", bei(2, {"E6507339": "5,00"})),
    fall("only E6507045: nothing", bei(2, {"E6507045": "5,00"})),
]
