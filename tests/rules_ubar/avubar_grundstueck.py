"""The oracle of the 66 rules of the land and buildings section of the asset
register (/AVUBAR/Grundstueck), shared by its case tables: from a case's
values it computes every finding of the section, with sums and closing
values in fractions.Fraction.

What the oracle knows of the engine: a value is given when the field holds
a formally valid amount (0,00 included); a value the formal check refuses
(not an amount, or negative in a field that admits no negative) is out of
scope: it counts as not given for hatWert, as not empty for isLeer, and
makes a sum or a closing value that reads it undefined, so every comparison
with it is false. A field without value counts as 0 in sums and closing
values. Without any AVUBAR field the section's rules do not run.
"""

import re
from fractions import Fraction

from faelle import B, Fall, betrag

SUITE = ["avubar/Grundstueck.def"]
# The rows before a case's highest row hold only a designation, which none of
# the rules reads alone.
LUECKEN = {"/AVUBAR/Grundstueck/%s/Einz" % g: (f, "Posten") for g, f in
           (("Grund_u_Boden", "E6007011"), ("Gebaeude", "E6007031"), ("Andere", "E6007051"))}

# The columns of a group: (row field, total field), None where the group
# lacks the column.
SPALTEN = ("kosten", "anfang", "zugang", "sonder", "afa", "abgang", "ende")
GRUPPEN = {
    "Grund_u_Boden": {
        "bez": "E6007011", "kosten": ("E6007012", "E6007013"), "anfang": ("E6007014", "E6007015"),
        "zugang": ("E6007016", "E6007017"), "sonder": None, "afa": None, "abgang": ("E6007020", "E6007021"),
        "ende": ("E6007022", "E6007023"),
    },
    "Gebaeude": {
        "bez": "E6007031", "kosten": ("E6007032", "E6007033"), "anfang": ("E6007034", "E6007035"),
        "zugang": ("E6007036", "E6007037"), "sonder": ("E6007044", "E6007045"), "afa": ("E6007038", "E6007039"),
        "abgang": ("E6007040", "E6007041"), "ende": ("E6007042", "E6007043"),
    },
    "Andere": {
        "bez": "E6007051", "kosten": ("E6007052", "E6007053"), "anfang": ("E6007054", "E6007055"),
        "zugang": ("E6007056", "E6007057"), "sonder": None, "afa": ("E6007058", "E6007059"),
        "abgang": ("E6007060", "E6007061"), "ende": ("E6007062", "E6007063"),
    },
}
GESAMT_AFA = "E6007071"
# Signed columns (additions, special depreciation); every other amount admits no negative.
MIT_VORZEICHEN = {"E6007016", "E6007017", "E6007036", "E6007037", "E6007056", "E6007057", "E6007044", "E6007045"}

# Rule ids by group.
BEZEICHNUNG = {"Grund_u_Boden": "606500", "Gebaeude": "606501", "Andere": "606502"}
OHNE_SUMME = {
    "Grund_u_Boden": {"anfang": "606700", "zugang": "606707", "abgang": "606708", "ende": "606709",
                      "kosten": "607700"},
    "Gebaeude": {"kosten": "606710", "anfang": "606717", "zugang": "606718", "afa": "606719", "abgang": "606720",
                 "ende": "606727", "sonder": "606778"},
    "Andere": {"kosten": "606728", "anfang": "606729", "zugang": "606730", "afa": "606737", "abgang": "606738",
               "ende": "606739"},
}
SPALTENSUMME = {
    "Grund_u_Boden": {"anfang": "607702", "zugang": "607703", "abgang": "607705", "ende": "607706",
                      "kosten": "607707"},
    "Gebaeude": {"anfang": "607712", "zugang": "607713", "abgang": "607715", "ende": "607716", "kosten": "607717",
                 "afa": "607718", "sonder": "607719"},
    "Andere": {"anfang": "607722", "zugang": "607723", "abgang": "607725", "ende": "607726", "kosten": "607727",
               "afa": "607728"},
}
# (difference, negative value) of the sums and of the items; (closing missing,
# closing without basis) of the sums and of the items.
BUCHWERT_SUMME = {"Grund_u_Boden": ("608006", "608008"), "Gebaeude": ("608010", "608012"),
                  "Andere": ("608015", "608017")}
BUCHWERT_ZEILE = {"Grund_u_Boden": ("608106", "608108"), "Gebaeude": ("608110", "608112"),
                  "Andere": ("608115", "608117")}
PRAESENZ_SUMME = {"Grund_u_Boden": ("609501", "609502"), "Gebaeude": ("609503", "609504"),
                  "Andere": ("609505", "609506")}
PRAESENZ_ZEILE = {"Grund_u_Boden": ("609529", "609530"), "Gebaeude": ("609531", "609532"),
                  "Andere": ("609533", "609534")}

LEER, FEHLER = "leer", "fehler"


def zustand(w, schluessel, feld):
    """LEER, FEHLER or the amount of one instance."""
    v = w.get(schluessel)
    if v is None:
        return LEER
    if not re.fullmatch(r"-?\d{1,12},\d{2}", v) or (v.startswith("-") and feld not in MIT_VORZEICHEN):
        return FEHLER
    return betrag(v)


def einzeln(w, feld):
    return zustand(w, feld, feld)


def zeile(w, feld, r):
    s = "%s[%d]" % (feld, r)
    if s not in w and r == 1:
        s = feld
    return zustand(w, s, feld)


def bezeichnung_leer(w, feld, r):
    return w.get("%s[%d]" % (feld, r), w.get(feld) if r == 1 else None) is None


def hat(zustaende):
    return any(isinstance(z, Fraction) for z in zustaende)


def leer(zustaende):
    return all(z == LEER for z in zustaende)


def alle(zustaende):
    return all(isinstance(z, Fraction) for z in zustaende)


def summe(zustaende):
    """The sum, 0 for no value; None (undefined) when one is refused."""
    if FEHLER in zustaende:
        return None
    return sum((z for z in zustaende if isinstance(z, Fraction)), Fraction(0))


def zeilen_von(w, gruppe):
    """The rows the declaration holds in the group's list."""
    felder = {GRUPPEN[gruppe]["bez"]} | {GRUPPEN[gruppe][s][0] for s in SPALTEN if GRUPPEN[gruppe][s]}
    aus = set()
    for k in w:
        m = re.fullmatch(r"(E\d{7})(?:\[(\d+)\])?", k)
        if m and m.group(1) in felder and w[k] is not None:
            aus.add(int(m.group(2) or 1))
    return sorted(aus)


def schlusswert(werte):
    """opening + additions - special - depreciation - disposals; None when undefined."""
    if FEHLER in werte:
        return None
    c = Fraction(0)
    for i, v in enumerate(werte):
        v = v if isinstance(v, Fraction) else Fraction(0)
        c = c + v if i < 2 else c - v
    return c


def schlusswert_regeln(werte, ende, diff, neg, anker):
    """The two closing-value rules over the inputs (in formula order) and the closing value."""
    aus = []
    if not alle([ende]) or not hat(werte):
        return aus
    c = schlusswert(werte)
    if c is None:
        return aus
    if c < 0:
        aus.append(B(neg, anker))
    elif hat(werte[:2]) and ende != c:
        aus.append(B(diff, anker))
    return aus


def praesenz_regeln(werte, ende, reduzierend, fehlt, ohne_basis, anker):
    aus = []
    if hat(werte) and leer([ende]):
        aus.append(B(fehlt, anker))
    if hat(reduzierend + [ende]) and leer(werte[:2]):
        aus.append(B(ohne_basis, anker))
    return aus


def praesenz_summen(werte, ende, fehlt, ohne_basis, anker):
    aus = []
    if hat(werte) and leer([ende]):
        aus.append(B(fehlt, anker))
    if alle([ende]) and leer(werte[:2]):
        aus.append(B(ohne_basis, anker))
    return aus


def befunde(w, _fall=None):
    """Every finding of the section's 66 rules for the values w."""
    if not any(k.startswith("E6007") for k, v in w.items() if v is not None):
        return []
    aus = []
    for gruppe, g in GRUPPEN.items():
        spalten = [s for s in SPALTEN if g[s]]
        eingaben = [s for s in ("anfang", "zugang", "sonder", "afa", "abgang") if g[s]]
        reduzierend = [s for s in ("sonder", "afa", "abgang") if g[s]]
        rows = zeilen_von(w, gruppe)
        # Rows: designation, closing value, presence of the closing value.
        for r in rows:
            if bezeichnung_leer(w, g["bez"], r) and hat([zeile(w, g[s][0], r) for s in spalten]):
                aus.append(B(BEZEICHNUNG[gruppe], "%s[%d]" % (g["bez"], r)))
            anker = "%s[%d]" % (g["ende"][0], r)
            werte = [zeile(w, g[s][0], r) for s in eingaben]
            ende = zeile(w, g["ende"][0], r)
            aus += schlusswert_regeln(werte, ende, *BUCHWERT_ZEILE[gruppe], anker)
            aus += praesenz_regeln(werte, ende, [zeile(w, g[s][0], r) for s in reduzierend],
                                   *PRAESENZ_ZEILE[gruppe], anker)
        # Columns: total missing, total against the rows.
        for s in spalten:
            spalte = [zeile(w, g[s][0], r) for r in rows]
            total = einzeln(w, g[s][1])
            if hat(spalte) and leer([total]):
                aus.append(B(OHNE_SUMME[gruppe][s], g[s][1]))
            if alle([total]) and hat(spalte):
                rechnerisch = summe(spalte)
                if rechnerisch is not None and total != rechnerisch:
                    aus.append(B(SPALTENSUMME[gruppe][s], g[s][1]))
        # Sums: closing value and presence.
        werte = [einzeln(w, g[s][1]) for s in eingaben]
        ende = einzeln(w, g["ende"][1])
        aus += schlusswert_regeln(werte, ende, *BUCHWERT_SUMME[gruppe], g["ende"][1])
        aus += praesenz_summen(werte, ende, *PRAESENZ_SUMME[gruppe], g["ende"][1])
    # The total depreciation.
    teile = [einzeln(w, "E6007039"), einzeln(w, "E6007059")]
    gesamt = einzeln(w, GESAMT_AFA)
    if hat(teile) and leer([gesamt]):
        aus.append(B("606951", GESAMT_AFA))
    if alle([gesamt]) and leer(teile):
        aus.append(B("606952", GESAMT_AFA))
    if alle([gesamt]) and hat(teile):
        s = summe(teile)
        if s is not None and gesamt != s:
            aus.append(B("607840", GESAMT_AFA))
    return aus


def fall(name, werte, **weiteres):
    return Fall(name, werte, befunde, **weiteres)


def cent(x):
    """A Fraction as an amount in display form ("-1234,50")."""
    x = Fraction(x)
    zeichen = "-" if x < 0 else ""
    cents = abs(x) * 100
    if cents.denominator != 1:
        raise ValueError("%s is no amount in cents" % x)
    return "%s%d,%02d" % (zeichen, cents.numerator // 100, cents.numerator % 100)


def gruppe_zeile(gruppe, r, **spalten):
    """The values of row r of a group, by column name ("bez" for the designation)."""
    g = GRUPPEN[gruppe]
    return {"%s[%d]" % (g[s] if s == "bez" else g[s][0], r): v for s, v in spalten.items()}


def gruppe_summe(gruppe, **spalten):
    """The group's totals, by column name."""
    g = GRUPPEN[gruppe]
    return {g[s][1]: v for s, v in spalten.items()}
