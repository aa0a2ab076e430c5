"""The oracle of the 89 rules of the financial assets, the current assets,
the pooled items and the total of releases of the asset register
(/AVUBAR/Finanzanlage, /AVUBAR/Umlaufvermoegen, /AVUBAR/Sammelposten_VZ to
VZm4, /AVUBAR/GesamtSum) and of the disposal of company shares against the
main form's profit correction, shared by their case tables: from a case's
values it computes every finding of these rules, sums and closing values in
fractions.Fraction.

What it knows of the engine is what the other register oracles know
(avubar_register.py): a value the formal check refuses counts as not
given for hatWert and alleHabenWert, as not empty for isLeer, and makes a
sum, a closing value or a comparison that reads it undefined (no finding); a
field without value counts as 0. Without any AVUBAR field the rules do not
run.
"""

import os
import re
import sys
from fractions import Fraction

import avubar_register as reg
from avubar_register import FEHLER, LEER, SPALTEN, alle, bezeichnung_leer, cent, hat, leer, summe  # noqa: F401
from faelle import B, Fall

SUITE = ["avubar/Finanzanlage.def", "avubar/Umlaufvermoegen.def", "avubar/Sammelposten.def"]

PFADE = {"UA": "/AVUBAR/Finanzanlage/Unternehmensanteile", "AND": "/AVUBAR/Finanzanlage/Andere",
         "UV": "/AVUBAR/Umlaufvermoegen", "VZ": "/AVUBAR/Sammelposten_VZ"}
# The columns of a group: (row field, sum field), None where the group lacks the column.
GRUPPEN = {
    "UA": {"bez": "E6007411", "kosten": ("E6007412", "E6007413"), "anfang": ("E6007414", "E6007415"),
           "zugang": ("E6007416", "E6007417"), "sonder": None, "afa": None, "abgang": ("E6007420", "E6007421"),
           "ende": ("E6007422", "E6007423")},
    "AND": {"bez": "E6007431", "kosten": ("E6007432", "E6007433"), "anfang": ("E6007434", "E6007435"),
            "zugang": ("E6007436", "E6007437"), "sonder": None, "afa": None, "abgang": ("E6007440", "E6007441"),
            "ende": ("E6007442", "E6007443")},
    # No opening value: the cost is the first term.
    "UV": {"bez": "E6007511", "kosten": ("E6007512", "E6007513"), "anfang": None, "zugang": ("E6007514", "E6007515"),
           "sonder": None, "afa": None, "abgang": ("E6007516", "E6007517"), "ende": ("E6007518", "E6007519")},
    # Row and sum ids are not neighbours here.
    "VZ": {"bez": "E6007381", "kosten": None, "anfang": None, "zugang": ("E6007384", "E6007393"), "sonder": None,
           "afa": ("E6007385", "E6007394"), "abgang": None, "ende": ("E6007386", "E6007395")},
}
# The earlier years' pools: opening value, release, residual value.
VORJAHRE = {"VZm1": ("E6017392", "E6017393", "E6017394"), "VZm2": ("E6017396", "E6017397", "E6017398"),
            "VZm3": ("E6017401", "E6017402", "E6017403"), "VZm4": ("E6017405", "E6017406", None)}
GESAMT = "E6017399"
AUFLOESUNGEN = ("E6007394", "E6017393", "E6017397", "E6017402", "E6017406")
ABGANG_ANTEILE, KORREKTUR = "E6007421", ("E6006902", "E6006903")
# Signed: the additions of the financial and current assets, and the main
# form's correction; every other amount here admits no negative.
MIT_VORZEICHEN = {"E6007416", "E6007417", "E6007436", "E6007437", "E6007514", "E6007515"} | set(KORREKTUR)

BEZEICHNUNG = {"UA": "606510", "AND": "606512", "UV": "606513", "VZ": "606514"}
OHNE_SUMME = {
    "VZ": {"zugang": "606901", "afa": "606902", "ende": "606903"},
    "UA": {"kosten": "606911", "anfang": "606912", "zugang": "606913", "abgang": "606914", "ende": "606915"},
    "AND": {"kosten": "606931", "anfang": "606932", "zugang": "606933", "abgang": "606934", "ende": "606935"},
    "UV": {"kosten": "606941", "zugang": "606942", "abgang": "606943", "ende": "606944"},
}
SPALTENSUMME = {
    "UA": {"anfang": "607802", "zugang": "607803", "abgang": "607804", "ende": "607805", "kosten": "607807"},
    "VZ": {"zugang": "607808", "afa": "607809", "ende": "607810"},
    "AND": {"anfang": "607812", "zugang": "607813", "abgang": "607814", "ende": "607815", "kosten": "607816"},
    "UV": {"zugang": "607822", "abgang": "607823", "ende": "607824", "kosten": "607825"},
}
# (difference, negative value) of the closing value of the sums and of the rows.
SCHLUSS_SUMME = {"VZ": ("608067", "608064"), "UA": ("608070", "608073"), "AND": ("608075", "608077"),
                 "UV": ("608080", "608082"), "VZm1": ("608068", None), "VZm2": ("608071", None),
                 "VZm3": ("606836", None)}
SCHLUSS_ZEILE = {"VZ": ("608167", "608164"), "UA": ("608170", "608173"), "AND": ("608175", "608177"),
                 "UV": ("608180", "608182")}
SCHLUSS_VORJAHR_NEG = {"VZm1": "608090", "VZm2": "608091", "VZm3": "608092"}
# (closing value missing, basis missing) of the sums, the rows and the pools.
PRAESENZ_SUMME = {"VZ": ("609519", "609520"), "UA": ("609523", "609524"), "AND": ("609525", "609526"),
                  "UV": ("609527", "609528")}
PRAESENZ_ZEILE = {"VZ": ("609547", "609548"), "UA": ("609549", "609550"), "AND": ("609551", "609552"),
                  "UV": ("609553", "609554")}
PRAESENZ_VORJAHR = {"VZm1": ("609521", "609522"), "VZm2": ("609007", "609008"), "VZm3": ("609001", "609002")}
# The rows before a case's highest row hold only a designation, which none of
# the rules reads alone.
LUECKEN = {PFADE[g] + "/Einz": (GRUPPEN[g]["bez"], "Posten") for g in GRUPPEN}




def _reihenfolge():
    """Rule id -> its position in the register's error list (the order in
    which a full run reports), from the lists the rows give."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
    import gen_dispatch_tables

    quelle = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    return {z.name[5:]: z.position for z in gen_dispatch_tables.aus_quelle(quelle).daten.fehler["AVUBAR"]
            if re.fullmatch(r"Ubar_\d{6}", z.name)}


REIHENFOLGE = _reihenfolge()


ABSCHNITT = reg.Abschnitt(GRUPPEN, MIT_VORZEICHEN)
zustand, einzeln, zeile, zeilen_von = ABSCHNITT.zustand, ABSCHNITT.einzeln, ABSCHNITT.zeile, ABSCHNITT.zeilen_von
gruppe_zeile, gruppe_summe, zeilen = ABSCHNITT.gruppe_zeile, ABSCHNITT.gruppe_summe, ABSCHNITT.zeilen


def wert(z):
    return z if isinstance(z, Fraction) else Fraction(0)


def rechnerisch(terme):
    """first + ... , the last term subtracted (two terms: first - second); None when undefined."""
    if FEHLER in terme:
        return None
    c = sum((wert(t) for t in terme[:-1]), Fraction(0))
    return c - wert(terme[-1])


def schlusswert(ende, terme, basis_alle, diff, neg, anker):
    """The difference rule (basis: the first term alone when `basis_alle`, else
    the first two) and the negative-value rule (basis: every term)."""
    aus = []
    if not alle([ende]):
        return aus
    c = rechnerisch(terme)
    if c is None:
        return aus
    if neg and hat(terme) and c < 0:
        aus.append(B(neg, anker))
    basis = alle(terme[:1]) if basis_alle else hat(terme[:2])
    if diff and basis and c >= 0 and ende != c:
        aus.append(B(diff, anker))
    return aus


def befunde(w, _fall=None):
    """Every finding of the 89 rules for the values w."""
    # Every rule needs a value of the register, so without the register none
    # of them reports.
    aus = []
    for gruppe, g in GRUPPEN.items():
        spalten = [s for s in SPALTEN if g[s]]
        if gruppe == "VZ":
            eingaben, basis = ["zugang", "afa"], ["zugang"]
        else:
            eingaben = ["anfang" if g["anfang"] else "kosten", "zugang", "abgang"]
            basis = eingaben[:2]
        diff_zeile, neg_zeile = SCHLUSS_ZEILE[gruppe]
        fehlt_zeile, ohne_zeile = PRAESENZ_ZEILE[gruppe]
        rows = zeilen_von(w, gruppe)
        for r in rows:
            if bezeichnung_leer(w, g["bez"], r) and hat([zeile(w, g[s][0], r) for s in spalten]):
                aus.append(B(BEZEICHNUNG[gruppe], "%s[%d]" % (g["bez"], r)))
            anker = "%s[%d]" % (g["ende"][0], r)
            werte = [zeile(w, g[s][0], r) for s in eingaben]
            ende = zeile(w, g["ende"][0], r)
            aus += schlusswert(ende, werte, gruppe == "VZ", diff_zeile, neg_zeile, anker)
            if hat(werte) and leer([ende]):
                aus.append(B(fehlt_zeile, anker))
            # The rows: the reducing movement or the closing value start the
            # missing-basis rule.
            if hat([werte[-1], ende]) and leer([zeile(w, g[s][0], r) for s in basis]):
                aus.append(B(ohne_zeile, anker))
        for s in spalten:
            spalte = [zeile(w, g[s][0], r) for r in rows]
            total = einzeln(w, g[s][1])
            if s in OHNE_SUMME[gruppe] and hat(spalte) and leer([total]):
                aus.append(B(OHNE_SUMME[gruppe][s], g[s][1]))
            if s in SPALTENSUMME[gruppe] and alle([total]) and hat(spalte):
                sp = summe(spalte)
                if sp is not None and total != sp:
                    aus.append(B(SPALTENSUMME[gruppe][s], g[s][1]))
        werte = [einzeln(w, g[s][1]) for s in eingaben]
        ende = einzeln(w, g["ende"][1])
        aus += schlusswert(ende, werte, gruppe == "VZ", *SCHLUSS_SUMME[gruppe], g["ende"][1])
        fehlt, ohne = PRAESENZ_SUMME[gruppe]
        if hat(werte) and leer([ende]):
            aus.append(B(fehlt, g["ende"][1]))
        # The sums: the closing value alone starts the missing-basis rule.
        if alle([ende]) and leer([einzeln(w, g[s][1]) for s in basis]):
            aus.append(B(ohne, g["ende"][1]))
    for jahr in ("VZm1", "VZm2", "VZm3"):
        anfang, afa, ende_feld = VORJAHRE[jahr]
        werte, ende = [einzeln(w, anfang), einzeln(w, afa)], einzeln(w, ende_feld)
        # The difference rule needs the opening value; the release may be empty.
        aus += schlusswert(ende, werte, True, SCHLUSS_SUMME[jahr][0], SCHLUSS_VORJAHR_NEG[jahr], ende_feld)
        fehlt, ohne = PRAESENZ_VORJAHR[jahr]
        if hat(werte) and leer([ende]):
            aus.append(B(fehlt, ende_feld))
        if hat([werte[1], ende]) and leer([werte[0]]):
            aus.append(B(ohne, ende_feld))
    # The fourth earlier year: 0 is not given for its two presence rules.
    anfang, afa = einzeln(w, VORJAHRE["VZm4"][0]), einzeln(w, VORJAHRE["VZm4"][1])
    anker4 = VORJAHRE["VZm4"][1]
    if alle([anfang]) and anfang != 0 and leer([afa]):
        aus.append(B("609004", anker4))
    if alle([afa]) and afa != 0 and leer([anfang]):
        aus.append(B("609003", anker4))
    if alle([afa, anfang]) and afa != anfang:
        aus.append(B("606959", anker4))
    # The total of releases.
    teile, total = [einzeln(w, f) for f in AUFLOESUNGEN], einzeln(w, GESAMT)
    if hat(teile) and leer([total]):
        aus.append(B("609005", GESAMT))
    if alle([total]) and leer(teile):
        aus.append(B("609006", GESAMT))
    if alle([total]) and hat(teile):
        s = summe(teile)
        if s is not None and total != s:
            aus.append(B("606960", GESAMT))
    # Disposals of company shares against the main form's profit correction.
    abgang = einzeln(w, ABGANG_ANTEILE)
    if alle([abgang]) and abgang > 0 and leer([einzeln(w, f) for f in KORREKTUR]):
        aus.append(B("600649", ABGANG_ANTEILE))
    # In the order of a full run: rule by rule as the register's list runs
    # them, each rule's rows ascending (the sort is stable).
    return sorted(aus, key=lambda b: REIHENFOLGE.get(b.regel, len(REIHENFOLGE)))


def fall(name, werte, **weiteres):
    return Fall(name, werte, befunde, **weiteres)


def vorjahr(jahr, anfang=None, afa=None, ende=None):
    """The values of an earlier year's pool."""
    return {f: v for f, v in zip(VORJAHRE[jahr], (anfang, afa, ende)) if f and v is not None}


def betragssumme(*werte):
    """The exact sum of amounts in display form, in display form."""
    return cent(sum((Fraction(v.replace(",", ".")) for v in werte), Fraction(0)))
