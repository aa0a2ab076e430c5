"""Cases of the designation of every ER list row that carries an amount: the
21 lists of the increase and decrease amounts, as their rules state them."""

from er_faelle import BEZEICHNUNGEN, beteiligte, verbinde
from faelle import B, Fall

SUITE = ["er/bezeichnungen.def"]

# (rule id, designation, amounts) of every list.
LISTEN = BEZEICHNUNGEN
GWG = next(l for l in LISTEN if l[1] == "E6607631")
GB = next(l for l in LISTEN if l[1] == "E6607011")


def zeile(p, r, liste, bezeichnung, betraege):
    """Row r of participant p: the designation (None: absent) and amounts by column position."""
    _, d, spalten = liste
    werte = {} if bezeichnung is None else {"%s[%d,%d]" % (d, p, r): bezeichnung}
    for i, x in betraege.items():
        werte["%s[%d,%d]" % (spalten[i], p, r)] = x
    return werte


def betrag_fuer(liste, i):
    """A valid amount for column i of the list (the low-value assets' effective column is negative)."""
    return "-10,00" if liste is GWG and i == 1 else "10,00"


FAELLE = [
    Fall("alle 21 Listen mit Bezeichnungen",
         verbinde(beteiligte(1), *[zeile(1, 1, l, "Posten", {i: betrag_fuer(l, i) for i in range(len(l[2]))})
                                   for l in LISTEN]), []),
    Fall("alle 21 Listen: Zeile 2 ohne Bezeichnung mit dem letzten Betrag",
         verbinde(beteiligte(1), *[verbinde(zeile(1, 1, l, "Posten", {0: "1,00"}),
                                            zeile(1, 2, l, None, {len(l[2]) - 1: betrag_fuer(l, len(l[2]) - 1)}))
                                   for l in LISTEN]),
         [B(l[0], "%s[1,2]" % l[1]) for l in LISTEN]),
    Fall("alle 21 Listen: Zeile 1 ohne Bezeichnung mit dem ersten Betrag",
         verbinde(beteiligte(1), *[zeile(1, 1, l, None, {0: "1,00"}) for l in LISTEN]),
         [B(l[0], "%s[1,1]" % l[1]) for l in LISTEN]),
    Fall("alle 21 Listen: jeder Betrag allein in einer Zeile ohne Bezeichnung",
         verbinde(beteiligte(1), *[zeile(1, i + 1, l, None, {i: betrag_fuer(l, i)}) for l in LISTEN
                                   for i in range(len(l[2]))]),
         [B(l[0], "%s[1,%d]" % (l[1], i + 1)) for l in LISTEN for i in range(len(l[2]))]),
    Fall("drei Zeilen ohne Bezeichnung",
         verbinde(beteiligte(1), *[zeile(1, r, GB, None if r % 2 else "Posten", {1: "5,00"}) for r in range(1, 6)]),
         [B(GB[0], "E6607011[1,%d]" % r) for r in (1, 3, 5)]),
    Fall("Bezeichnung ohne und mit Betrag",
         verbinde(beteiligte(1), zeile(1, 1, GB, "Posten", {}), zeile(1, 2, GB, "Posten", {2: "3,00"})), []),
    Fall("Betrag 0,00 ohne Bezeichnung",
         verbinde(beteiligte(1), zeile(1, 1, GB, None, {1: "0,00"})), [B(GB[0], "E6607011[1,1]")]),
    Fall("geringwertige Wirtschaftsgüter: neutral oder wirksam",
         verbinde(beteiligte(1), zeile(1, 1, GWG, None, {0: "10,00"}), zeile(1, 2, GWG, None, {1: "-10,00"}),
                  zeile(1, 3, GWG, "Posten", {0: "10,00", 1: "-10,00"})),
         [B(GWG[0], "E6607631[1,1]"), B(GWG[0], "E6607631[1,2]")]),
    Fall("Zeile 99 ohne Bezeichnung",
         verbinde(beteiligte(1), *[zeile(1, r, GB, "Posten" if r < 99 else None, {0: "1,00"}) for r in range(1, 100)]),
         [B(GB[0], "E6607011[1,99]")]),
    Fall("zwei Beteiligte mit je einer fehlerhaften Zeile",
         verbinde(beteiligte(1, 2), zeile(1, 1, GB, "Posten", {0: "1,00"}), zeile(1, 2, GB, None, {0: "1,00"}),
                  zeile(2, 1, GB, None, {0: "1,00"})),
         [B(GB[0], "E6607011[1,2]"), B(GB[0], "E6607011[2,1]")]),
]
