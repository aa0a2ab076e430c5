"""The oracle of the 71 rules of the movable assets of the asset register
(/AVUBAR/Bewegliche_WG), shared by its case tables: from a case's values it
computes every finding of the section, with sums and closing values in
fractions.Fraction. Each table compares only its own rule ids (REGELN).

What the oracle knows of the engine is that of avubar_grundstueck.py: a
formally valid amount (0,00 included) is a value; a refused one (negative in
a field that admits no negative) counts as not given for hatWert, as not
empty for isLeer, and makes a sum or closing value that reads it undefined.
A field without value counts as 0. Without any AVUBAR field the rules do not
run.
"""

from fractions import Fraction

import avubar_register as reg
from avubar_register import (FEHLER, LEER, SPALTEN, alle, cent, hat, leer, praesenz_regeln,  # noqa: F401
                             praesenz_summen, schlusswert, schlusswert_regeln, summe)
from faelle import B, Fall

# The rows before a case's highest row hold only a designation.
LUECKEN = {"/AVUBAR/Bewegliche_WG/%s/Einz" % g: (f, "Posten") for g, f in
           (("KFZ", "E6007311"), ("Buero", "E6007331"), ("Andere", "E6007351"))}

EINGABEN = ("anfang", "zugang", "sonder", "afa", "abgang")


def _gruppe(basis):
    g = {"bez": "E%07d" % basis, "datum": "E%07d" % (basis + 15)}
    for i, s in enumerate(SPALTEN):
        g[s] = ("E%07d" % (basis + 1 + 2 * i), "E%07d" % (basis + 2 + 2 * i))
    return g


GRUPPEN = {"KFZ": _gruppe(6007311), "Buero": _gruppe(6007331), "Andere": _gruppe(6007351)}
GESAMT = {"sonder": "E6007371", "afa": "E6007372"}
EINKUNFTSART = "E6000603"
MIT_VORZEICHEN = ({GRUPPEN[g]["zugang"][i] for g in GRUPPEN for i in (0, 1)}
                  | set(GRUPPEN["Andere"]["afa"]) | {GESAMT["afa"]})

BEZEICHNUNG = {"KFZ": "606507", "Buero": "606508", "Andere": "606509"}
NEGATIVE_AFA = "600083"
OHNE_SUMME = {
    "KFZ": {"abgang": "606876", "ende": "606877"},
    "Buero": dict(zip(SPALTEN, ("606878", "606879", "606880", "606881", "606882", "606883", "606884"))),
    "Andere": dict(zip(SPALTEN, ("606885", "606886", "606887", "606888", "606889", "606890", "606891"))),
}
# (group sums without total, total without group sums), by column.
OHNE_GESAMT = {"sonder": ("606955", "606956"), "afa": ("606957", "606958")}
SPALTENSUMME = {
    g: {"anfang": "6077%d2" % k, "zugang": "6077%d3" % k, "sonder": "6077%d4" % k, "abgang": "6077%d6" % k,
        "ende": "6077%d7" % k, "kosten": "6077%d8" % k, "afa": "6077%d9" % k}
    for g, k in (("KFZ", 7), ("Buero", 8), ("Andere", 9))
}
GESAMTSUMME = {"sonder": "607834", "afa": "607837"}
# (difference, negative value) of the sums and of the rows.
BUCHWERT_SUMME = {"KFZ": ("608055", "608057"), "Buero": ("608060", "608062"), "Andere": ("608065", "608063")}
BUCHWERT_ZEILE = {"KFZ": ("608155", "608157"), "Buero": ("608160", "608162"), "Andere": ("608165", "608163")}
# (closing missing, opening missing) of the sums and of the rows.
PRAESENZ_SUMME = {"KFZ": ("609513", "609514"), "Buero": ("609515", "609516"), "Andere": ("609517", "609518")}
PRAESENZ_ZEILE = {"KFZ": ("609541", "609542"), "Buero": ("609543", "609544"), "Andere": ("609545", "609546")}


def ids(*tabellen):
    aus = set()
    for t in tabellen:
        for v in t.values():
            aus |= set(v.values()) if isinstance(v, dict) else set(v) if isinstance(v, tuple) else {v}
    return aus


DATUM = {g["datum"] for g in GRUPPEN.values()}
# A date counts as a value of its row; rows above 99 are not read.
ABSCHNITT = reg.Abschnitt(GRUPPEN, MIT_VORZEICHEN, datum=DATUM, hoechste_zeile=99)
zustand, einzeln, zeile, zeilen_von = ABSCHNITT.zustand, ABSCHNITT.einzeln, ABSCHNITT.zeile, ABSCHNITT.zeilen_von
gruppe_zeile, gruppe_summe, zeilen = ABSCHNITT.gruppe_zeile, ABSCHNITT.gruppe_summe, ABSCHNITT.zeilen


def befunde(w, _fall=None):
    """Every finding of the section's 71 rules for the values w."""
    if not any(k.startswith("E60073") for k, v in w.items() if v is not None):
        return []
    aus = []
    for gruppe, g in GRUPPEN.items():
        rows = zeilen_von(w, gruppe)
        for r in rows:
            werte = {s: zeile(w, g[s][0], r) for s in SPALTEN}
            bez = w.get("%s[%d]" % (g["bez"], r), w.get(g["bez"]) if r == 1 else None)
            if bez is None and hat([werte[s] for s in SPALTEN] + [zeile(w, g["datum"], r)]):
                aus.append(B(BEZEICHNUNG[gruppe], "%s[%d]" % (g["bez"], r)))
            if gruppe == "Andere":
                afa, art = werte["afa"], w.get(EINKUNFTSART)
                if isinstance(afa, Fraction) and afa < 0 and art is not None and art != "1":
                    aus.append(B(NEGATIVE_AFA, "%s[%d]" % (g["afa"][0], r)))
            anker = "%s[%d]" % (g["ende"][0], r)
            eingaben = [werte[s] for s in EINGABEN]
            aus += schlusswert_regeln(eingaben, werte["ende"], *BUCHWERT_ZEILE[gruppe], anker)
            aus += praesenz_regeln(eingaben, werte["ende"], [werte[s] for s in ("sonder", "afa", "abgang")],
                                   *PRAESENZ_ZEILE[gruppe], anker)
        for s in SPALTEN:
            spalte = [zeile(w, g[s][0], r) for r in rows]
            total = einzeln(w, g[s][1])
            if s in OHNE_SUMME[gruppe] and hat(spalte) and leer([total]):
                aus.append(B(OHNE_SUMME[gruppe][s], g[s][1]))
            if alle([total]) and hat(spalte):
                rechnerisch = summe(spalte)
                if rechnerisch is not None and total != rechnerisch:
                    aus.append(B(SPALTENSUMME[gruppe][s], g[s][1]))
        eingaben = [einzeln(w, g[s][1]) for s in EINGABEN]
        ende = einzeln(w, g["ende"][1])
        aus += schlusswert_regeln(eingaben, ende, *BUCHWERT_SUMME[gruppe], g["ende"][1])
        aus += praesenz_summen(eingaben, ende, *PRAESENZ_SUMME[gruppe], g["ende"][1])
    for s, t in GESAMT.items():
        teile = [einzeln(w, GRUPPEN[g][s][1]) for g in GRUPPEN]
        gesamt = einzeln(w, t)
        if hat(teile) and leer([gesamt]):
            aus.append(B(OHNE_GESAMT[s][0], t))
        if alle([gesamt]) and leer(teile):
            aus.append(B(OHNE_GESAMT[s][1], t))
        if alle([gesamt]) and hat(teile):
            x = summe(teile)
            if x is not None and gesamt != x:
                aus.append(B(GESAMTSUMME[s], t))
    return aus


def fall_in(regeln):
    """The case maker of a table comparing the rule ids `regeln`: its expected
    findings are the oracle's findings of those rules."""
    regeln = frozenset(regeln)

    def fall(name, werte, **weiteres):
        return Fall(name, werte, lambda w, f=None: [b for b in befunde(w, f) if b.regel in regeln], **weiteres)

    return fall
