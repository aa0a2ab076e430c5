"""The oracle of the 66 rules of the land and buildings section of the asset
register (/AVUBAR/Grundstueck), shared by its case tables: from a case's
values it computes every finding of the section, with sums and closing
values in fractions.Fraction.

What the oracle knows of the engine is that of the register's shared
oracle (avubar_register.py); without any AVUBAR field the section's rules do
not run.
"""

import avubar_register as reg
from avubar_register import (FEHLER, LEER, SPALTEN, alle, bezeichnung_leer, cent, hat, leer,  # noqa: F401
                             praesenz_regeln, praesenz_summen, schlusswert, schlusswert_regeln, summe)
from faelle import B, Fall, betrag  # noqa: F401

SUITE = ["avubar/Grundstueck.def"]
# The rows before a case's highest row hold only a designation, which none of
# the rules reads alone.
LUECKEN = {"/AVUBAR/Grundstueck/%s/Einz" % g: (f, "Posten") for g, f in
           (("Grund_u_Boden", "E6007011"), ("Gebaeude", "E6007031"), ("Andere", "E6007051"))}

# The columns of a group (SPALTEN): (row field, total field), None where the
# group lacks the column.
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
REGELTABELLEN = {"BEZEICHNUNG": BEZEICHNUNG, "OHNE_SUMME": OHNE_SUMME, "SPALTENSUMME": SPALTENSUMME,
                 "BUCHWERT_SUMME": BUCHWERT_SUMME, "BUCHWERT_ZEILE": BUCHWERT_ZEILE, "PRAESENZ_SUMME": PRAESENZ_SUMME,
                 "PRAESENZ_ZEILE": PRAESENZ_ZEILE}

ABSCHNITT = reg.Abschnitt(GRUPPEN, MIT_VORZEICHEN)
zustand, einzeln, zeile, zeilen_von = ABSCHNITT.zustand, ABSCHNITT.einzeln, ABSCHNITT.zeile, ABSCHNITT.zeilen_von
gruppe_zeile, gruppe_summe = ABSCHNITT.gruppe_zeile, ABSCHNITT.gruppe_summe


def befunde(w, _fall=None):
    """Every finding of the section's 66 rules for the values w."""
    if not any(k.startswith("E6007") for k, v in w.items() if v is not None):
        return []
    aus = []
    # Per group the rows (designation, closing value and its presence), the
    # columns (total missing, total against the rows) and the sums.
    for gruppe in GRUPPEN:
        aus += ABSCHNITT.gruppe_befunde(w, gruppe, REGELTABELLEN)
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
