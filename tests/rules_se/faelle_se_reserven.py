"""Cases of the reserves totals carried into the special calculation: per
triple (line 16 against the release total, line 55 against the formation
total) the scheme field without its total, the total without the scheme
field (reported at the absent scheme field) and both unequal, as the rules
state them."""

from beteiligte import Daten, partner, se, uebertrag
from faelle import Fall

SUITE = ["se/reserven.def"]
# (scheme field, total) -> {member: id}
TRIPEL = {("E6301101", "E6306302"): {"TARGET_ONLY": "634008", "SOURCE_ONLY": "634009", "DIFFER": "634010"},
          ("E6305201", "E6306301"): {"TARGET_ONLY": "634018", "SOURCE_ONLY": "634019", "DIFFER": "634020"}}


def orakel(w, _fall):
    d = Daten(w)
    aus = []
    for p in d.positionen("Beteiligter_2"):
        for (schema, gesamt), ids in TRIPEL.items():
            aus += uebertrag(ids, d.wert(schema, p), d.wert(gesamt, p), schema, p)
    return aus


def paare(*werte):
    """Participant n holds the n-th (scheme, total) pair in both triples."""
    aus = {}
    for n, (s, t) in enumerate(werte, start=1):
        w = {}
        for schema, gesamt in TRIPEL:
            if s is not None:
                w[schema] = s
            if t is not None:
                w[gesamt] = t
        aus.update(se(n, str(10 * n), w))
    return aus


FAELLE = [
    Fall("both absent, 0 alone, the total 0 alone, 0 and 0, 0,01 apart, equal", paare(
        (None, None), ("0,00", None), (None, "0,00"), ("0,00", "0,00"), ("5,00", "5,01"), ("1234,56", "1234,56")),
        orakel),
    Fall("each of the four fields alone at its own participant", partner(
        *(se(n, str(n), {feld: "7,00"}) for n, feld in enumerate(sum(TRIPEL, ()), start=1))), orakel),
    Fall("the total a cent below at participant 2 only", paare(("9,99", "9,99"), ("9,99", "9,98")), orakel),
    Fall("each triple at a participant of its own, the totals of the other triple apart", partner(
        *(se(n, str(n), {schema: "3,00", gesamt: "3,00", anderes: "4,00"})
          for n, ((schema, gesamt), anderes) in enumerate(zip(TRIPEL, [g for _, g in reversed(list(TRIPEL))]),
                                                            start=1))), orakel),
]
