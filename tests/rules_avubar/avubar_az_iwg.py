"""The oracle of the 66 rules of the study room (/AVUBAR/Arbeitszimmer), the
intangible assets (/AVUBAR/Immaterielle_WG) and the vehicle sums
(/AVUBAR/Bewegliche_WG/KFZ) of the asset register, shared by their case
tables: from a case's values it computes every finding of these rules, sums
and closing values in fractions.Fraction.

What it knows of the engine is what the land and buildings oracle knows
(avubar_grundstueck.py): a value the formal check refuses counts as not
given for hatWert, as not empty for isLeer and makes a sum or a closing
value that reads it undefined; a field without value counts as 0. Without
any AVUBAR field the rules do not run.
"""

from fractions import Fraction

import avubar_register as reg
from avubar_register import FEHLER, LEER, SPALTEN, alle, cent, hat, leer, summe  # noqa: F401
from faelle import Fall


PFADE = {"AZ_GuB": "/AVUBAR/Arbeitszimmer/Anteil_Grund_u_Boden", "AZ_Geb": "/AVUBAR/Arbeitszimmer/Anteil_Gebauede",
         "IWG": "/AVUBAR/Immaterielle_WG", "KFZ": "/AVUBAR/Bewegliche_WG/KFZ"}
GRUPPEN = {
    "AZ_GuB": {
        "bez": "E6007111", "kosten": ("E6007112", "E6007113"), "anfang": ("E6007114", "E6007115"),
        "zugang": ("E6007116", "E6007117"), "sonder": None, "afa": None, "abgang": ("E6007120", "E6007121"),
        "ende": ("E6007122", "E6007123"),
    },
    "AZ_Geb": {
        "bez": "E6007131", "kosten": ("E6007132", "E6007133"), "anfang": ("E6007134", "E6007135"),
        "zugang": ("E6007136", "E6007137"), "sonder": None, "afa": ("E6007138", "E6007139"),
        "abgang": ("E6007140", "E6007141"), "ende": ("E6007142", "E6007143"),
    },
    # Item and sum are not neighbours here.
    "IWG": {
        "bez": "E6007244", "kosten": ("E6007245", "E6007224"), "anfang": ("E6007246", "E6007225"),
        "zugang": ("E6007247", "E6007226"), "sonder": None, "afa": ("E6007248", "E6007227"),
        "abgang": ("E6007249", "E6007228"), "ende": ("E6007250", "E6007229"),
    },
    # Only the sums of these columns are checked here.
    "KFZ": {
        "bez": "E6007311", "kosten": ("E6007312", "E6007313"), "anfang": ("E6007314", "E6007315"),
        "zugang": ("E6007316", "E6007317"), "sonder": ("E6007318", "E6007319"), "afa": ("E6007320", "E6007321"),
        "abgang": ("E6007322", "E6007323"), "ende": ("E6007324", "E6007325"),
    },
}
# The rows before a case's highest row hold only a designation, which none of
# the rules reads alone.
LUECKEN = {PFADE[g] + "/Einz": (GRUPPEN[g]["bez"], "Posten") for g in GRUPPEN}
# Signed columns (additions); every other amount admits no negative.
MIT_VORZEICHEN = {GRUPPEN[g]["zugang"][i] for g in GRUPPEN for i in (0, 1)}

BEZEICHNUNG = {"AZ_GuB": "606503", "AZ_Geb": "606504", "IWG": "606515"}
OHNE_SUMME = {
    "AZ_GuB": {"kosten": "606740", "anfang": "606747", "zugang": "606748", "abgang": "606749", "ende": "606750"},
    "AZ_Geb": {"kosten": "606757", "anfang": "606758", "zugang": "606759", "afa": "606760", "abgang": "606767",
               "ende": "606768"},
    "KFZ": {"kosten": "606871", "anfang": "606872", "zugang": "606873", "sonder": "606874", "afa": "606875"},
    "IWG": {"kosten": "607861", "anfang": "607863", "zugang": "607865", "afa": "607867", "abgang": "607869",
            "ende": "607871"},
}
SPALTENSUMME = {
    "AZ_GuB": {"anfang": "607732", "zugang": "607733", "abgang": "607735", "ende": "607736", "kosten": "607737"},
    "AZ_Geb": {"anfang": "607742", "zugang": "607743", "abgang": "607745", "ende": "607746", "kosten": "607747",
               "afa": "607748"},
    "IWG": {"kosten": "607862", "anfang": "607864", "zugang": "607866", "afa": "607868", "abgang": "607870",
            "ende": "607872"},
}
BUCHWERT_SUMME = {"AZ_GuB": ("608021", "608024"), "AZ_Geb": ("608030", "608033"), "IWG": ("608046", "608048")}
BUCHWERT_ZEILE = {"AZ_GuB": ("608121", "608124"), "AZ_Geb": ("608130", "608133"), "IWG": ("608146", "608148")}
PRAESENZ_SUMME = {"AZ_GuB": ("609507", "609508"), "AZ_Geb": ("609509", "609510"), "IWG": ("609511", "609512")}
PRAESENZ_ZEILE = {"AZ_GuB": ("609535", "609536"), "AZ_Geb": ("609537", "609538"), "IWG": ("609539", "609540")}
# The rules the tables compare: every rule of the study room and the
# intangible assets, and of the movable assets only the vehicle sums here.
REGELN = ({i for t in (OHNE_SUMME, SPALTENSUMME) for g in t.values() for i in g.values()}
          | {i for t in (BEZEICHNUNG,) for i in t.values()}
          | {i for t in (BUCHWERT_SUMME, BUCHWERT_ZEILE, PRAESENZ_SUMME, PRAESENZ_ZEILE) for p in t.values() for i in p})
REGELTABELLEN = {"BEZEICHNUNG": BEZEICHNUNG, "OHNE_SUMME": OHNE_SUMME, "SPALTENSUMME": SPALTENSUMME,
                 "BUCHWERT_SUMME": BUCHWERT_SUMME, "BUCHWERT_ZEILE": BUCHWERT_ZEILE, "PRAESENZ_SUMME": PRAESENZ_SUMME,
                 "PRAESENZ_ZEILE": PRAESENZ_ZEILE}

ABSCHNITT = reg.Abschnitt(GRUPPEN, MIT_VORZEICHEN)
zustand, einzeln, zeile, zeilen_von = ABSCHNITT.zustand, ABSCHNITT.einzeln, ABSCHNITT.zeile, ABSCHNITT.zeilen_von
gruppe_zeile, gruppe_summe, zeilen = ABSCHNITT.gruppe_zeile, ABSCHNITT.gruppe_summe, ABSCHNITT.zeilen
schlusswert_regeln = reg.schlusswert_regeln


def befunde(w, _fall=None):
    """Every finding of the 66 rules for the values w."""
    if not any(k.startswith("E6007") for k, v in w.items() if v is not None):
        return []
    aus = []
    for gruppe in GRUPPEN:
        # Of the vehicles only the column sums.
        aus += ABSCHNITT.gruppe_befunde(w, gruppe, REGELTABELLEN, nur_spalten=gruppe == "KFZ")
    return aus


def fall(name, werte, **weiteres):
    return Fall(name, werte, befunde, **weiteres)


def spalten_summe(*werte):
    return cent(sum((Fraction(v.replace(",", ".")) for v in werte), Fraction(0)))
