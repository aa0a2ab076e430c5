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

import re
from fractions import Fraction

from avubar_grundstueck import FEHLER, LEER, alle, cent, hat, leer, schlusswert, summe  # noqa: F401
from faelle import B, Fall, betrag

# The rows before a case's highest row hold only a designation.
LUECKEN = {"/AVUBAR/Bewegliche_WG/%s/Einz" % g: (f, "Posten") for g, f in
           (("KFZ", "E6007311"), ("Buero", "E6007331"), ("Andere", "E6007351"))}

SPALTEN = ("kosten", "anfang", "zugang", "sonder", "afa", "abgang", "ende")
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


def zustand(w, schluessel, feld):
    v = w.get(schluessel)
    if v is None:
        return LEER
    if feld in DATUM:
        return Fraction(0)
    if not re.fullmatch(r"-?\d{1,12},\d{2}", v) or (v.startswith("-") and feld not in MIT_VORZEICHEN):
        return FEHLER
    return betrag(v)


DATUM = {g["datum"] for g in GRUPPEN.values()}


def einzeln(w, feld):
    return zustand(w, feld, feld)


def zeile(w, feld, r):
    s = "%s[%d]" % (feld, r)
    if s not in w and r == 1:
        s = feld
    return zustand(w, s, feld)


def zeilen_von(w, gruppe):
    g = GRUPPEN[gruppe]
    felder = {g["bez"], g["datum"]} | {g[s][0] for s in SPALTEN}
    aus = set()
    for k, v in w.items():
        m = re.fullmatch(r"(E\d{7})(?:\[(\d+)\])?", k)
        if m and m.group(1) in felder and v is not None and int(m.group(2) or 1) <= 99:
            aus.add(int(m.group(2) or 1))
    return sorted(aus)


def schlusswert_regeln(werte, ende, diff, neg, anker):
    if not alle([ende]) or not hat(werte):
        return []
    c = schlusswert(werte)
    if c is None:
        return []
    if c < 0:
        return [B(neg, anker)]
    if hat(werte[:2]) and ende != c:
        return [B(diff, anker)]
    return []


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
            fehlt, ohne_basis = PRAESENZ_ZEILE[gruppe]
            if hat(eingaben) and leer([werte["ende"]]):
                aus.append(B(fehlt, anker))
            if hat([werte[s] for s in ("sonder", "afa", "abgang", "ende")]) and leer(eingaben[:2]):
                aus.append(B(ohne_basis, anker))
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
        fehlt, ohne_basis = PRAESENZ_SUMME[gruppe]
        if hat(eingaben) and leer([ende]):
            aus.append(B(fehlt, g["ende"][1]))
        if alle([ende]) and leer(eingaben[:2]):
            aus.append(B(ohne_basis, g["ende"][1]))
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


def gruppe_zeile(gruppe, r, **spalten):
    """The values of row r of a group, by column name ("bez", "datum", ...)."""
    g = GRUPPEN[gruppe]
    return {"%s[%d]" % (g[s] if s in ("bez", "datum") else g[s][0], r): v for s, v in spalten.items()}


def gruppe_summe(gruppe, **spalten):
    g = GRUPPEN[gruppe]
    return {g[s][1]: v for s, v in spalten.items()}


def zeilen(gruppe, *reihen):
    """Rows (r, {column: value}), each with a designation unless it gives one."""
    w = {}
    for r, s in reihen:
        w.update(gruppe_zeile(gruppe, r, **dict({"bez": "Posten %d" % r}, **s)))
    return w
