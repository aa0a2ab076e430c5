"""Cases of the partner data of SE (/SE/Bet): name, tax-office number and
the land answer required for every participant with an SE, and the answer
"2" against the land disposals of the same participant's AVSE, matched by
key (rows and sum lines added, sums with Fraction)."""

from beteiligte import avse, befund, partner, se
from faelle import Fall

from se_partner import Partner, summe

SUITE = ["se/bet.def"]
# (field, rows 1 to 99) of the land disposals: each land group's rows and its sum line.
ABGAENGE = [(f, zeilen) for einz, sum_ in [("E6507020", "E6507021"), ("E6507040", "E6507041"),
                                           ("E6507060", "E6507061"), ("E6507120", "E6507121"),
                                           ("E6507140", "E6507141")]
            for f, zeilen in ((einz, True), (sum_, False))]


def orakel(w, _fall):
    t = Partner(w)
    aus = []
    for p in t.se_positionen:
        for regel, feld in (("631010", "E6300001"), ("631015", "E6300003"), ("631020", "E6300005")):
            if t.d.wert(feld, p) is None:
                aus.append(befund(regel, feld, p))
    for k in t.schluessel:
        if t.se_wert("E6300005", k) != "2":
            continue
        werte = [v for f, zeilen in ABGAENGE
                 for v in (list(t.avse_zeilen(f, k).values()) if zeilen else [t.avse_wert(f, k)]) if v is not None]
        if werte and summe(werte) != 0:
            aus.append(t.se_anker("631025", "E6300005", k))
    return aus


def antwort(position, schluessel, wert, **weitere):
    w = {"E6300005": wert} if wert is not None else {}
    w.update(weitere)
    return se(position, schluessel, w)


FAELLE = [
    Fall("each presence rule on its own; participant 5 only in AVSE", partner(
        se(1, "1", {"E6300005": "1"}, name=None),
        se(2, "2", {"E6300005": "1"}, bufa=None),
        se(3, "3"),
        antwort(4, "4", "2"),
        *(avse(n, str(n)) for n in range(1, 6))), orakel),
    Fall("\"2\" against a land row disposal of 5000,00 at another AVSE instance number", partner(
        antwort(1, "30", "2"), antwort(2, "40", "1"),
        avse(1, "40", {"E6507020[1]": "5000,00", "E6507011[1]": "Acker"}),
        avse(2, "30", {"E6507020[1]": "5000,00", "E6507011[1]": "Acker"})),
        [befund("631025", "E6300005", 1)]),
    Fall("disposals of 0,00, a sum line only, \"1\", no AVSE, AVSE only", partner(
        antwort(1, "1", "2"), antwort(2, "2", "2"), antwort(3, "3", "1"), antwort(4, "4", "2"),
        avse(1, "1", {"E6507021": "0,00", "E6507040[1]": "0,00", "E6507031[1]": "Halle"}),
        avse(2, "2", {"E6507141": "0,01"}),
        avse(3, "3", {"E6507061": "7,00"}),
        avse(4, "5", {"E6507121": "7,00"})), orakel),
    Fall("each list's disposal alone in its row 2 at a key of its own", partner(
        *(antwort(n, str(20 + n), "2") for n in range(1, 6)),
        *(avse(n, str(20 + n), {"%s[2]" % f: "1,00", "%s[1]" % bez: "Posten", "%s[2]" % bez: "Posten"})
          for n, (f, bez) in enumerate([("E6507020", "E6507011"), ("E6507040", "E6507031"), ("E6507060", "E6507051"),
                                        ("E6507120", "E6507111"), ("E6507140", "E6507131")], start=1))), orakel),
    Fall("every disposal reference, rows 1 and 2 of each list", partner(
        antwort(1, "8", "2"),
        avse(1, "8", {("%s[%d]" % (f, r) if zeilen else f): "1,00" for f, zeilen in ABGAENGE for r in (1, 2)})),
        orakel),
]
