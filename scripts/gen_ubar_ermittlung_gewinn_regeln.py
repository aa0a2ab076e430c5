#!/usr/bin/env python3
"""Write the rule rows of the UBAR profit determination (/UBAR/Ermittlung_Gewinn).

Usage: gen_ubar_ermittlung_gewinn_regeln.py FILE [--out DIR]
       gen_ubar_ermittlung_gewinn_regeln.py --pruefe [DIR]

FILE is the Markdown description of the second half of the business
expenses and the profit determination. From its sections on the itemised
lists of the profit computation, the partial-income corrections, the change
of the profit-determination method, the add-backs of 2019 to 2021, the
carried totals, the result lines and the limits it takes the rules' tables
(names, ids, keys, anchors, fields, patterns, folds) and messages and writes
three .def files into DIR (default rules/ubar/ermittlung_gewinn):
listen.def, invest_2019_2021.def and ergebnis.def.

A row is RULE_<FAMILY>(name, "key", kind, "anchor", "id", "message", shape,
...); the first four arguments stand on its first line. Where the text gives
a condition only in words (the presence chains with their set steps, the
legal-form check, the cap of line 91) the steps are written by hand below;
the script checks that every field and literal they name occurs in the
rule's own text.

Stops, writing nothing, unless it finds exactly 72 rules (21, 13, 4, 17, 6,
7, 4), each name once; the composed messages equal those the text prints in
full; every key the text writes out equals the composed one; the fold of
the corrected profit has a start term and 17 steps, 12 plus and 5 minus.
The written rows then come in their counts (72 rows: 38, 17, 17; 31
LIST_TRIPLE, 14 PRESENCE_CHAIN, 7 PRESENCE_COMPARE, 6 TOTAL_RECONCILE, 6
TRANSFER, 4 ADDBACK_LIMIT, 3 REQUIRED, 1 CUSTOM; seven lists of the three
templates) and pass the checks of --pruefe, which runs them on the
committed files alone (no description needed): each name once, families of
the kit, a body beside each RULE_CUSTOM row and none beside a family row,
all of kind 0, keys below /UBAR/Ermittlung_Gewinn that are the group of
their anchor + "/" + name (a list's rules over its rows and total: the
list's group), ids the name's digits, shapes that fit their anchors, the
messages of a list's templates with one phrase, and the fold of line 104
with 12 plus and 5 minus terms. --pruefe counts no rows, so that a row
added by hand passes when it holds what a row must; a fact it takes from
this script names the script's line to change.
Standard library only.
"""

import argparse
import os
import re
import sys

from regelimport.markdown import section, table_rows
import regelimport as ri
from regelimport.zellen import code, feld_id, zitat

T_VORLAGE = "Itemised lists of depreciation reductions, low-value assets and vehicle costs"
T_LISTEN = "Itemised lists of the profit computation"
T_KORREKTUR = "Partial-income and partial-exemption corrections"
T_WECHSEL = "Change of the profit-determination method"
T_INVEST = "Add-back of investment deductions of prior years"
T_UEBERTRAG = "Totals carried into the profit computation"
T_ERGEBNIS = "Corrected, taxable and partnership profit"
T_GRENZEN = "Limits of tax-free income and of non-deductible expenses"
ANZAHL = {T_LISTEN: 21, T_KORREKTUR: 13, T_WECHSEL: 4, T_INVEST: 17, T_UEBERTRAG: 6, T_ERGEBNIS: 7, T_GRENZEN: 4}
DATEIEN = {T_LISTEN: "listen", T_KORREKTUR: "listen", T_WECHSEL: "listen", T_INVEST: "invest_2019_2021",
           T_UEBERTRAG: "ergebnis", T_ERGEBNIS: "ergebnis", T_GRENZEN: "ergebnis"}
ABSCHNITT = "/UBAR/Ermittlung_Gewinn"
RECHTSFORM = "E6000602"
RECHTSFORMGRUPPE = "Rechtsformgruppe"

FELDER = None  # the form's fields (ri.Formfelder), read in main


def einzeln(anker):
    """The single shape at the anchor: SINGLE(1 + its levels)."""
    return ri.gestalt(FELDER, anker)


def je_zeile(anker):
    """The rows shape of the anchor's list: ROWS(1 + its levels, row level + 1)."""
    return ri.gestalt(FELDER, anker, zeilen_von=anker)

# The steps of the presence chains that the text states in words, by rule.
# A step is (test, [reference]); a reference is "E..." (in a rows shape: the
# current row of a list field), ("*", "E...") for the rows 1 to 99, or
# ("T", "E...") for the field read through the legal-form group table. The
# set steps are ("IN", reference, literal).
HAND_KETTEN = {
    "Ubar_600043": [("alleHabenWert", ["E6000502"]), ("IN", "E6000502", "1"), ("isLeer", ["E6006702"])],
    "Ubar_600085": [("alleHabenWert", [RECHTSFORM]), ("IN", ("T", RECHTSFORM), "KOE"),
                    ("hatWert", ["E6009612", "E6009607", "E6009606", "E6007302", "E6007402", "E6007502",
                                 "E6004804"])],
    "Ubar_600679": [("hatWert", ["E6007205", "E6007208"]), ("alleHabenWert", [RECHTSFORM]),
                    ("IN", ("T", RECHTSFORM), "KOE")],
}
# The cap of line 91: its field and literal.
DECKEL = {"Ubar_600678": ("E6007203", "3000")}
CUSTOM = {"Ubar_600658"}


Fehler = ri.Fehler


def meldungen_der_liste(teil):
    """`- `Ubar_N`: "text"` lines of a section: name -> text."""
    return ri.meldungen(teil, r'^- `(Ubar_\d{6})`: "(.*)"$')


def geschriebene_schluessel(teil):
    """Every quoted key "/UBAR/.../Ubar_N" of a section."""
    return re.findall(r'"(/UBAR/[^"]*/(Ubar_\d{6}))"', "\n".join(teil))


def pruefe_schluessel(regeln, teil, titel):
    eigene = {r.name: r.schluessel for r in regeln}
    for schluessel, name in geschriebene_schluessel(teil):
        if name in eigene and eigene[name] != schluessel:
            raise Fehler("%s: the text writes the key %s, composed %s" % (name, schluessel, eigene[name]))
        if name not in eigene and name.startswith("Ubar_6"):
            raise Fehler("%s: %s writes a key of a rule it has not" % (titel, name))


def pruefe_felder(regel, text, felder):
    for f in felder:
        if f not in text:
            raise Fehler("%s: the field or literal %s does not occur in its text" % (regel, f))


def interface(teil, kopf):
    zeilen = table_rows(teil, kopf)
    aus = []
    for z in zeilen:
        name = code(z[0])
        if zitat(z[1]) != name[5:]:
            raise Fehler("%s: rule id %s" % (name, z[1]))
        aus.append((name, zitat(z[2]), z[3:]))
    return aus


# --- Section by section ----------------------------------------------------

def listen(vorlage, teil):
    """The seven itemised lists: 21 LIST_TRIPLE rows at row level 3."""
    schablonen = {}
    for z in vorlage:
        m = re.match(r'^- (row pair check|missing total check|sum check): "([^"]*)", the subject phrase, "([^"]*)"$',
                     z)
        if m:
            schablonen[m.group(1)] = (m.group(2), m.group(3))
    if len(schablonen) != 3:
        raise Fehler("the three message templates: %d found" % len(schablonen))
    phrasen = {code(z[0]): zitat(z[1]) for z in table_rows(teil, "| List group | Subject phrase |")}
    tabelle = table_rows(teil, "| List group | Form line | Designation | Amount | Total | Row pair check |")
    if len(tabelle) != 7 or len(phrasen) != 7:
        raise Fehler("itemised lists: %d lists and %d phrases, expected 7" % (len(tabelle), len(phrasen)))
    regeln = []
    for z in tabelle:
        gruppe = code(z[0])
        d, a, t = (feld_id(c) for c in z[2:5])
        phrase = phrasen[gruppe[len(ABSCHNITT) + 1:]]
        for (teilname, form, rolle, anker), zelle in zip(
                (("row pair check", je_zeile(d), "paar", d), ("missing total check", einzeln(t), "ohneSumme", t),
                 ("sum check", einzeln(t), "summe", t)), z[5:8]):
            name = code(zelle)
            schluessel = gruppe + ("/Einz/" if rolle == "paar" else "/") + name
            vorne, hinten = schablonen[teilname]
            regeln.append(ri.Regel(name, schluessel=schluessel, regelid=name[5:], anker=anker, meldung=vorne + phrase + hinten, familie="LIST_TRIPLE", argumente=[form, rolle, q(d), q(a), q(t)], teil=T_LISTEN))
    gedruckt = meldungen_der_liste(teil)
    if len(gedruckt) != 3:
        raise Fehler("itemised lists: %d messages printed in full, expected 3" % len(gedruckt))
    eigene = {r.name: r for r in regeln}
    for name, text in gedruckt.items():
        if eigene[name].meldung != text:
            raise Fehler("%s: composed message differs from the printed one" % name)
    return regeln


def felder_der_listen(teil):
    """Field table of a section: list group -> {"Einz": [fields], "Sum": [fields]} in order."""
    aus = {}
    for z in table_rows(teil, "| Field | Section | Form line | Type | Meaning |"):
        pfad = z[1].strip("`")
        teile = pfad.strip("/").split("/")
        if len(teile) == 4 and teile[3] in ("Einz", "Sum"):
            aus.setdefault("/" + "/".join(teile[:3]), {}).setdefault(teile[3], []).append(
                (feld_id(z[0]), z[3]))
    return aus


def gruppe_des_schluessels(schluessel):
    teile = schluessel.split("/")
    return "/".join(teile[:4])


def korrekturen(teil):
    """Partial-income and partial-exemption corrections: 13 rules."""
    schnittstelle = interface(teil, "| Rule | Id | Key | Runs | Anchor |")
    felder = felder_der_listen(teil)
    meldungen = meldungen_der_liste(teil)
    ohne = {code(z[0]): (feld_id(z[1]), feld_id(z[2])) for z in
            table_rows(teil, "| Rule | Column (`hatWert`) | Total (`isLeer`, anchor) |")}
    summen = {code(z[0]): (feld_id(z[2]), feld_id(z[1])) for z in
              table_rows(teil, "| Rule | Total (anchor) | Column summed |")}
    text = "\n".join(teil)
    regeln = []
    for name, schluessel, (laeuft, anker_zelle) in schnittstelle:
        anker = feld_id(anker_zelle)
        liste = felder[gruppe_des_schluessels(schluessel)]
        zeile = [f for f, _ in liste["Einz"]]
        summe = [f for f, _ in liste["Sum"]]
        bezeichnung = next(f for f, typ in liste["Einz"] if typ == "string")
        if name in CUSTOM:
            familie, argumente = "CUSTOM", []
        elif laeuft.startswith("per row"):
            # The row check over the three fields of a row, without a test against 0.
            if anker != bezeichnung or len(zeile) != 3:
                raise Fehler("%s: a row check over %s at %s" % (name, zeile, anker))
            familie, argumente = "PRESENCE_CHAIN", [je_zeile(anker), praesenz("nichtGemeinsamAngegeben", zeile)]
        elif name in ohne:
            a, t = ohne[name]
            familie, argumente = "LIST_TRIPLE", [einzeln(t), "ohneSumme", q(bezeichnung), q(a), q(t)]
        elif name in summen:
            a, t = summen[name]
            familie, argumente = "LIST_TRIPLE", [einzeln(t), "summe", q(bezeichnung), q(a), q(t)]
        elif "/Sum/" in schluessel:
            # Both totals together.
            if anker != summe[0] or len(summe) != 2:
                raise Fehler("%s: totals %s at %s" % (name, summe, anker))
            familie, argumente = "PRESENCE_CHAIN", [einzeln(anker), praesenz("nichtGemeinsamAngegeben", summe)]
        else:
            raise Fehler("%s: no family" % name)
        if familie == "LIST_TRIPLE" and anker != t:
            raise Fehler("%s: anchor %s is not the total %s" % (name, anker, t))
        regeln.append(ri.Regel(name, schluessel=schluessel, regelid=name[5:], anker=anker, meldung=meldungen[name], familie=familie, argumente=argumente, teil=T_KORREKTUR))
    pruefe_felder("Ubar_600658", text, [RECHTSFORM, RECHTSFORMGRUPPE, '"TID"'])
    return regeln


def wechsel(teil):
    """Change of the profit-determination method: 4 rules."""
    schnittstelle = interface(teil, "| Rule | Id | Key | Runs | Anchor |")
    meldungen = meldungen_der_liste(teil)
    felder = {}
    for z in table_rows(teil, "| Field | Section | Form line | Type | Meaning |"):
        felder.setdefault(z[1].rsplit("/", 1)[-1], []).append((feld_id(z[0]), z[3]))
    d = next(f for f, typ in felder["Einz"] if typ == "string")
    a = next(f for f, typ in felder["Einz"] if typ == "number")
    t = felder["Sum"][0][0]
    text = "\n".join(teil)
    regeln = []
    for name, schluessel, (laeuft, anker_zelle) in schnittstelle:
        anker = feld_id(anker_zelle)
        block = re.search(r"`%s`, ([^:]*):" % name, text)
        art = block.group(1) if block else ""
        if laeuft.startswith("per row"):
            if anker != d or "row pair check" not in art:
                raise Fehler("%s: not the row pair check" % name)
            familie, argumente = "LIST_TRIPLE", [je_zeile(d), "paar", q(d), q(a), q(t)]
        elif art.startswith("sum check"):
            familie, argumente = "LIST_TRIPLE", [einzeln(t), "summe", q(d), q(a), q(t)]
        elif art.startswith("missing total check over both columns"):
            familie, argumente = "PRESENCE_CHAIN", [einzeln(anker), praesenz("hatWert", [("*", d), ("*", a)]),
                                                    praesenz("isLeer", [t])]
        elif name in HAND_KETTEN:
            familie, argumente = "PRESENCE_CHAIN", [einzeln(anker)] + schritte(name, text)
        else:
            raise Fehler("%s: no family" % name)
        if familie == "LIST_TRIPLE" and argumente[1] != "paar" and anker != t:
            raise Fehler("%s: anchor %s is not the total" % (name, anker))
        regeln.append(ri.Regel(name, schluessel=schluessel, regelid=name[5:], anker=anker, meldung=meldungen[name], familie=familie, argumente=argumente, teil=T_WECHSEL))
    return regeln


def invest(teil):
    """Add-backs of 2019 to 2021: 17 rules, derived from those of 2019."""
    jahre = {}
    for z in table_rows(teil, "| List group | Year of the deduction"):
        jahre[code(z[0])] = z[1]
    spalten = ["Asset", "Costs", "Add-back", "Reduction", "Total"]
    felder = {}
    for z in table_rows(teil, "| List group | Form line | Asset | Costs | Add-back | Reduction | Total"):
        felder[code(z[0])] = dict(zip(spalten, (feld_id(c) for c in z[2:7])))
    if sorted(felder) != sorted(jahre) or len(jahre) != 3:
        raise Fehler("add-backs: the years %s and the field rows %s" % (sorted(jahre), sorted(felder)))
    gruppe_von_2019 = next(g for g, j in jahre.items() if j == "2019")
    f19 = felder[gruppe_von_2019]
    spalte_von = {f: s for s, f in f19.items()}

    text = "\n".join(teil)
    meldungen = {"Ubar_" + m.group(1): m.group(2)
                 for m in re.finditer(r'with "(\d{6})" and the message "([^"]*)"', text)}
    schnittstelle = interface(teil, "| Rule | Rule id | Key | Runs | Anchor of the finding |")
    form = table_rows(teil, "| Shape | 2019: ")
    kopf_form = next(z for z in teil if z.startswith("| Shape | 2019: "))
    spaltenjahre = re.findall(r"(\d{4}): `(InvestAbzugsbetrag_P7g_VZm\d)`", kopf_form)
    if [j for j, _ in spaltenjahre] != ["2019", "2020", "2021"]:
        raise Fehler("add-backs: shape table columns %s" % spaltenjahre)
    nach_name = {name: (schluessel, anker) for name, schluessel, (_, anker) in schnittstelle}

    def argumente_der_form(form_name, zelle, jf):
        if form_name == "Row pair check":
            return "PRESENCE_CHAIN", [je_zeile(jf["Asset"]), praesenz("nichtGemeinsamAngegeben",
                                                            [jf["Asset"], jf["Costs"], jf["Add-back"]])]
        if form_name.startswith("Limit check"):
            anteil = re.search(r'share "(\d+)"', zelle).group(1)
            if "no deviating period stated" in zelle:
                zeitraum = "PERIOD_EMPTY"
            elif "begin and end stated" in zelle:
                zeitraum = "PERIOD_GIVEN"
            elif "no test of the period" in zelle:
                zeitraum = "NO_PERIOD"
            else:
                raise Fehler("add-backs: no period test in %r" % zelle)
            return "ADDBACK_LIMIT", [je_zeile(jf["Costs"]), q(jf["Add-back"]), "UNGLEICH", zeitraum, q(anteil)]
        if form_name == "Sum check":
            return "TOTAL_RECONCILE", [einzeln(jf["Total"]), q(jf["Total"]), "PARTS(%s)" % ref(("*", jf["Add-back"]))]
        if form_name == "Reduction check":
            r, h = jf["Reduction"], jf["Add-back"]
            return "PRESENCE_COMPARE", [je_zeile(r), praesenz("alleHabenWert", [r, h]),
                                        "CMP(GROESSER, ZAHL(%s), ZAHL(%s))" % (q(r), q(h))]
        if form_name == "Missing total check":
            return "PRESENCE_CHAIN", [einzeln(jf["Total"]), praesenz("hatWert", [("*", jf[s]) for s in spalten[:4]]),
                                      praesenz("isLeer", [jf["Total"]])]
        raise Fehler("add-backs: unknown shape %s" % form_name)

    regeln = []
    for z in form:
        form_name = z[0]
        for (jahr, gruppe), zelle in zip(spaltenjahre, z[1:4]):
            m = re.match(r"`(Ubar_\d{6})`", zelle)
            if not m:
                if zelle.strip() != "none":
                    raise Fehler("add-backs: cell %r" % zelle)
                continue
            name = m.group(1)
            name19 = re.match(r"`(Ubar_\d{6})`", z[1]).group(1)
            schluessel19, anker19 = nach_name[name19]
            jf = felder[gruppe]
            anker = jf[spalte_von[feld_id(anker19)]]
            schluessel = schluessel19.replace(gruppe_von_2019, gruppe).replace(name19, name)
            meldung = meldungen[name19]
            if jahr != "2019":
                if form_name == "Missing total check":
                    if "aus 2019" in meldung:
                        raise Fehler("the missing-total message names a year")
                else:
                    if "aus 2019" not in meldung:
                        raise Fehler("%s: no year in its message" % name19)
                    meldung = meldung.replace("aus 2019", "aus " + jahr)
                if form_name == "Limit check":
                    meldung = meldung.replace("maximal 40 Prozent", "maximal 50 Prozent")
            familie, argumente = argumente_der_form(form_name, zelle, jf)
            regeln.append(ri.Regel(name, schluessel=schluessel, regelid=name[5:], anker=anker, meldung=meldung, familie=familie, argumente=argumente, teil=T_INVEST))

    # The legal-form check, keyed under the 2018 group.
    schluessel, anker = nach_name["Ubar_600085"]
    regeln.append(ri.Regel("Ubar_600085", schluessel=schluessel, regelid="600085", anker=feld_id(anker), meldung=meldungen["Ubar_600085"], familie="PRESENCE_CHAIN", argumente=[einzeln(feld_id(anker))] + schritte("Ubar_600085", text), teil=T_INVEST))

    # Every rule of the interface table, and the rules of 2019 with their anchors.
    eigene = {r.name: r for r in regeln}
    for name, (schluessel, anker) in nach_name.items():
        if eigene[name].schluessel != schluessel or eigene[name].anker != feld_id(anker):
            raise Fehler("%s: key or anchor differs from the interface table" % name)
    # The derived text the text quotes.
    m = re.search(r'for example `(Ubar_\d{6})`: "([^"]*)"', text)
    if not m or eigene[m.group(1)].meldung != m.group(2):
        raise Fehler("the derived message of %s differs from the quoted one" % (m.group(1) if m else "?"))
    return regeln


def uebertrag(teil):
    """The carried totals: 6 TRANSFER rows."""
    paare = {}
    for z in table_rows(teil, "| Pair | Carried line (anchor) |"):
        paare[feld_id(z[1].split(",")[0])] = feld_id(z[3].split(",")[0])
    meldungen = meldungen_der_liste(teil)
    muster = {"source missing": "TARGET_ONLY", "not carried": "SOURCE_ONLY", "carried wrongly": "DIFFER"}
    regeln = []
    for name, schluessel, (art, anker_zelle) in interface(teil, "| Rule | Rule id | Key | Pattern | Anchor |"):
        anker = feld_id(anker_zelle)
        regeln.append(ri.Regel(name, schluessel=schluessel, regelid=name[5:], anker=anker, meldung=meldungen[name], familie="TRANSFER", argumente=[einzeln(anker), muster[art], "SOURCE_FIELD(%s)" % q(paare[anker])], teil=T_UEBERTRAG))
    return regeln


def ergebnis(teil):
    """Result lines: 3 REQUIRED, 3 TOTAL_RECONCILE and the fold of line 104."""
    text = "\n".join(teil)
    zeilen = table_rows(teil, "| Rule | Rule id | Key | Anchor | Message |")
    terme = {}
    for z in table_rows(teil, "| Rule | R (anchor) | S, in this order |"):
        terme[code(z[0])] = (feld_id(z[1].split("(")[0]), [feld_id(f) for f in re.findall(r"`E\d{7}`", z[2])])
    faltung = table_rows(teil, "| Step | Operation | Field | Form line |")
    if not faltung or faltung[0][0] != "start" or len(faltung) != 18:
        raise Fehler("fold: %d rows, expected a start term and 17 steps" % len(faltung))
    zeichen = [z[1] for z in faltung[1:]]
    if zeichen.count("plus") != 12 or zeichen.count("minus") != 5 or len(zeichen) != 17:
        raise Fehler("fold: %d plus and %d minus, expected 12 and 5" % (zeichen.count("plus"), zeichen.count("minus")))
    lesefolge = re.search(r"a list of eighteen terms, in this order: ([^.]*)\.", text)
    liste = [feld_id(f) for f in re.findall(r"`E\d{7}`", lesefolge.group(1))] if lesefolge else []
    if liste != [feld_id(z[2]) for z in faltung]:
        raise Fehler("fold: its fields differ from the list of the eighteen terms")
    gesondert = re.search(r'The message of `(Ubar_\d{6})`: "([^"]*)"', text)
    # The presence rules: one test, isLeer of the result field.
    m = re.search(r"^1\. Presence rules \(([^)]*)\)\. One test: `isLeer` over the one-element list of the "
                  r"rule's result field", text, re.M)
    pflicht = set(re.findall(r"`(Ubar_\d{6})`", m.group(1))) if m else set()
    regeln = []
    for z in zeilen:
        name, schluessel, anker = code(z[0]), zitat(z[2]), feld_id(z[3])
        if zitat(z[1]) != name[5:]:
            raise Fehler("%s: rule id %s" % (name, z[1]))
        if z[4] == "see below":
            if not gesondert or gesondert.group(1) != name:
                raise Fehler("%s: no message" % name)
            meldung = gesondert.group(2)
        else:
            meldung = zitat(z[4])
        if name in terme:
            r, s = terme[name]
            if r != anker:
                raise Fehler("%s: R %s is not the anchor" % (name, r))
            familie, argumente = "TOTAL_RECONCILE", [einzeln(r), q(r), "PARTS(%s)" % ", ".join(q(f) for f in s)]
        elif gesondert and name == gesondert.group(1):
            schritte_ = [z[2] for z in faltung]
            gefaltet = [q(feld_id(faltung[0][2]))] + [
                "%s(%s)" % ("PLUS" if z[1] == "plus" else "MINUS", q(feld_id(z[2]))) for z in faltung[1:]]
            familie = "PRESENCE_COMPARE"
            argumente = [einzeln(anker), praesenz("alleHabenWert", [anker]),
                         praesenz("hatWert", [feld_id(f) for f in schritte_]),
                         "CMP(UNGLEICH, ZAHL(%s), FOLD(%s))" % (q(anker), ", ".join(gefaltet))]
        elif name in pflicht:
            familie, argumente = "REQUIRED", [einzeln(anker)]
        else:
            raise Fehler("%s: no family" % name)
        regeln.append(ri.Regel(name, schluessel=schluessel, regelid=name[5:], anker=anker, meldung=meldung, familie=familie, argumente=argumente, teil=T_ERGEBNIS))
    return regeln


def grenzen(teil):
    """Limits of lines 91 to 96: 4 rules."""
    text = "\n".join(teil)
    meldungen = meldungen_der_liste(teil)
    bloecke = {}
    for z in table_rows(teil, "| Rule | S, in this order | T | Anchor | Relation reported |"):
        bloecke[code(z[0])] = ([feld_id(f) for f in re.findall(r"`E\d{7}`", z[1])], feld_id(z[2].split("(")[0]),
                               feld_id(z[3]))
    regeln = []
    for name, schluessel, (anker_zelle,) in interface(teil, "| Rule | Rule id | Key | Anchor |"):
        anker = feld_id(anker_zelle)
        if name in bloecke:
            s, t, a = bloecke[name]
            if a != anker:
                raise Fehler("%s: anchor %s, block table %s" % (name, anker, a))
            familie = "PRESENCE_COMPARE"
            argumente = [einzeln(anker), praesenz("hatWert", s), praesenz("alleHabenWert", [t]),
                         "CMP(GROESSER, SUMME(%s), ZAHL(%s))" % (", ".join(q(f) for f in s), q(t))]
        elif name in DECKEL:
            f, grenze = DECKEL[name]
            pruefe_felder(name, text, [f, '"%s"' % grenze])
            familie = "PRESENCE_COMPARE"
            argumente = [einzeln(anker), praesenz("alleHabenWert", [f]),
                         "CMP(GROESSER, ZAHL(%s), LIT(%s))" % (q(f), q(grenze))]
        elif name in HAND_KETTEN:
            familie, argumente = "PRESENCE_CHAIN", [einzeln(anker)] + schritte(name, text)
        else:
            raise Fehler("%s: no family" % name)
        regeln.append(ri.Regel(name, schluessel=schluessel, regelid=name[5:], anker=anker, meldung=meldungen[name], familie=familie, argumente=argumente, teil=T_GRENZEN))
    return regeln


# --- Rows -------------------------------------------------------------------

q = ri.c_text


def ref(r):
    if isinstance(r, tuple):
        art, f = r
        return {"*": "FELD_ZEILEN(%s)" % q(f), "T": "TABLE(%s, %s)" % (q(f), q(RECHTSFORMGRUPPE))}[art]
    return q(r)


def praesenz(test, refs):
    return "PRAESENZ(%s, %s)" % (test, ", ".join(ref(r) for r in refs))


def schritte(name, text):
    aus = []
    for schritt in HAND_KETTEN[name]:
        if schritt[0] == "IN":
            _, r, literal = schritt
            feld = r[1] if isinstance(r, tuple) else r
            pruefe_felder(name, text, [feld, '"%s"' % literal] + ([RECHTSFORMGRUPPE] if isinstance(r, tuple) else []))
            aus.append("IN(%s, %s)" % (ref(r), q(literal)))
        else:
            test, refs = schritt
            pruefe_felder(name, text, ["`%s`" % test] + [f if isinstance(f, str) else f[1] for f in refs])
            aus.append(praesenz(test, refs))
    return aus


def zeile(r):
    return ri.regel_zeile(r.familie, r.name, r.schluessel, r.anker, r.id, r.meldung, art=r.art,
                                   argumentzeilen=r.argumente)


def datei_text(regeln):
    return ri.def_text("gen_ubar_ermittlung_gewinn_regeln.py",
                                [zeile(r) for r in sorted(regeln, key=lambda r: r.name)])


def lies(pfad):
    zeilen = ri.zeilen_der_datei(pfad)
    # Tables indented under a numbered step are read like the others.
    teile = {t: [z.lstrip() if z.lstrip().startswith("|") else z for z in section(zeilen, t)]
             for t in (T_VORLAGE,) + tuple(ANZAHL)}
    regeln = listen(teile[T_VORLAGE], teile[T_LISTEN])
    regeln += korrekturen(teile[T_KORREKTUR])
    regeln += wechsel(teile[T_WECHSEL])
    regeln += invest(teile[T_INVEST])
    regeln += uebertrag(teile[T_UEBERTRAG])
    regeln += ergebnis(teile[T_ERGEBNIS])
    regeln += grenzen(teile[T_GRENZEN])
    namen = set()
    for r in regeln:
        if r.name in namen:
            raise Fehler("%s occurs twice" % r.name)
        namen.add(r.name)
    for titel, n in ANZAHL.items():
        eigene = [r for r in regeln if r.teil == titel]
        if len(eigene) != n:
            raise Fehler("%s: %d rules, expected %d" % (titel, len(eigene), n))
        pruefe_schluessel(eigene, teile[titel], titel)
        for r in eigene:
            pruefe(r, teile[titel])
    if len(regeln) != sum(ANZAHL.values()):
        raise Fehler("%d rules, expected %d" % (len(regeln), sum(ANZAHL.values())))
    return regeln


def pruefe(r, teil):
    if not r.schluessel.startswith(ABSCHNITT + "/") or not r.schluessel.endswith("/" + r.name):
        raise Fehler("%s: key %s" % (r.name, r.schluessel))
    if not re.fullmatch(r"Ubar_\d{6}", r.name) or "rule kind 0" not in "\n".join(teil):
        raise Fehler("%s: name or kind" % r.name)
    falsch = ri.pruefe_gestalt(FELDER, r.familie, r.anker, zeile(r))
    if falsch:
        raise Fehler("%s: %s" % (r.name, falsch))


ZEILEN_JE_DATEI = {"listen": 38, "invest_2019_2021": 17, "ergebnis": 17}
FAMILIEN = {"LIST_TRIPLE": 31, "PRESENCE_CHAIN": 14, "PRESENCE_COMPARE": 7, "TOTAL_RECONCILE": 6, "TRANSFER": 6,
            "ADDBACK_LIMIT": 4, "REQUIRED": 3, "CUSTOM": 1}
SCHABLONEN = {"paar": ("Die Bezeichnung und der Betrag zu ", " müssen in der Einzelaufstellung gemeinsam angegeben "
                       "werden."),
              "ohneSumme": ("Es wurde ein Einzelbetrag zu ", " angegeben, aber nicht der Gesamtbetrag."),
              "summe": ("Die sich rechnerisch ergebende Summe aus den erklärten Einzelwerten zu ",
                        " stimmt nicht mit dem erklärten Gesamtbetrag überein.")}
_MELDUNG = re.compile(r'^\s*"(\d+)",\s*\n\s*"((?:[^"\\]|\\.)*)"', re.M)


def pruefe_dateien(verzeichnis):
    """The faults of the committed rows (empty: none): what every row and every
    list must hold. It counts no rows, so that a row added by hand passes when
    it holds what a row must (pruefe_anzahlen counts the import's rows); a fact
    it takes from this script names the script's line to change."""
    fehler, namen, phrasen = [], set(), {}
    familien, koerper = ri.kit_familien(), ri.koerper_im_ordner(verzeichnis)
    for datei in ZEILEN_JE_DATEI:
        for familie, name, schluessel, art, anker, text in zeilen_von(verzeichnis, datei):
            if name in namen:
                fehler.append("%s occurs twice" % name)
            namen.add(name)
            if familie not in familien:
                fehler.append("%s: RULE_%s is no family of the kit (rules/frame/Familien.h)" % (name, familie))
                continue
            if ri.pruefe_koerper(name, familie, koerper):
                fehler.append(ri.pruefe_koerper(name, familie, koerper))
            if art != 0:
                fehler.append("%s: kind %d, but %s has this section's rules errors: change the row or that line"
                              % (name, art, ri.stelle(__file__, "if art != 0:")))
            if not schluessel.startswith(ABSCHNITT + "/") or not schluessel.endswith("/" + name):
                fehler.append("%s: key %s outside the section" % (name, schluessel))
            else:
                try:
                    erlaubt = ri.schluessel_zum_anker(FELDER, name, anker)
                except ValueError as e:
                    erlaubt = [schluessel]
                    fehler.append("%s: %s" % (name, e))
                if schluessel not in erlaubt:
                    fehler.append("%s: key %s, expected %s (the group of its anchor %s)"
                                  % (name, schluessel, " or ".join(erlaubt), anker))
            m = _MELDUNG.search(text)
            if not m or m.group(1) != name[5:]:
                fehler.append("%s: no id %s before its message" % (name, name[5:]))
                continue
            meldung = re.sub(r"\\(.)", r"\1", m.group(2))
            try:
                falsch = ri.pruefe_gestalt(FELDER, familie, anker, text)
            except ValueError as e:
                falsch = str(e)
            if falsch:
                fehler.append("%s: %s" % (name, falsch))
            teil = re.search(r"\b(paar|ohneSumme|summe),", text)
            liste = re.search(r'"(E\d{7})",\s*"(E\d{7})",\s*"(E\d{7})"\)', text)
            if familie == "LIST_TRIPLE" and teil and liste:
                vorne, hinten = SCHABLONEN[teil.group(1)]
                if meldung.startswith(vorne) and meldung.endswith(hinten):
                    # The rules of a list that follow the templates share one phrase.
                    phrasen.setdefault(liste.group(3), []).append((teil.group(1), phrase_von(meldung, teil.group(1))))
            if name == "Ubar_600648" and (text.count("PLUS(") != 12 or text.count("MINUS(") != 5):
                fehler.append("Ubar_600648: the fold has %d plus and %d minus terms, but %s gives 12 and 5: "
                              "change the row or that line" % (text.count("PLUS("), text.count("MINUS("),
                                                                ri.stelle(__file__, 'if name == "Ubar_600648"')))
    for t, rs in sorted(phrasen.items()):
        if len({p for _, p in rs}) != 1:
            fehler.append("the list of %s: the messages of its templates do not share one phrase (%s)"
                          % (t, ", ".join("%s %r" % (r, p) for r, p in sorted(rs))))
    return fehler


def phrase_von(meldung, teil):
    vorne, hinten = SCHABLONEN[teil]
    return meldung[len(vorne):len(meldung) - len(hinten)]


def zeilen_von(verzeichnis, datei):
    with open(os.path.join(verzeichnis, datei + ".def"), encoding="utf-8") as f:
        return ri.zeilen_der_def(f.read())


def pruefe_anzahlen(verzeichnis):
    """The counts of the rows the import writes: the rows of each file, their
    families, and seven lists of the templates."""
    fehler, familien, listen = [], {}, set()
    for datei, anzahl in ZEILEN_JE_DATEI.items():
        zeilen = zeilen_von(verzeichnis, datei)
        if len(zeilen) != anzahl:
            fehler.append("%s.def: %d rows, expected %d" % (datei, len(zeilen), anzahl))
        for familie, _, _, _, _, text in zeilen:
            familien[familie] = familien.get(familie, 0) + 1
            m = _MELDUNG.search(text)
            teil = re.search(r"\b(paar|ohneSumme|summe),", text)
            liste = re.search(r'"(E\d{7})",\s*"(E\d{7})",\s*"(E\d{7})"\)', text)
            if familie == "LIST_TRIPLE" and m and teil and liste:
                vorne, hinten = SCHABLONEN[teil.group(1)]
                meldung = re.sub(r"\\(.)", r"\1", m.group(2))
                if meldung.startswith(vorne) and meldung.endswith(hinten):
                    listen.add(liste.group(3))
    if familien != FAMILIEN:
        fehler.append("families %s, expected %s" % (sorted(familien.items()), sorted(FAMILIEN.items())))
    if len(listen) != 7:
        fehler.append("%d lists follow the three templates, expected 7" % len(listen))
    return fehler


def main():
    hier = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ziel = os.path.join(hier, "..", "rules", "ubar", "ermittlung_gewinn")
    ap.add_argument("text", nargs="?", help="the Markdown description")
    ap.add_argument("--out", default=ziel)
    ap.add_argument("--pruefe", nargs="?", const=ziel, help="check the written .def files of a directory only")
    ap.add_argument("--tabellen", default=ri.TABELLEN)
    args = ap.parse_args()
    global FELDER
    try:
        FELDER = ri.Formfelder(args.tabellen)
        if args.pruefe:
            fehler = pruefe_dateien(args.pruefe)
            for f in fehler:
                print(f)
            print("%s: %s" % (args.pruefe, "%d faults" % len(fehler) if fehler else "rows checked"))
            sys.exit(1 if fehler else 0)
        if not args.text:
            ap.error("the Markdown description is missing")
        regeln = lies(args.text)
        dateien = {}
        for r in regeln:
            dateien.setdefault(DATEIEN[r.teil], []).append(r)
        texte = {d: datei_text(rs) for d, rs in dateien.items()}
    except (Fehler, ValueError, OSError, KeyError, AttributeError, IndexError) as e:
        sys.exit("gen_ubar_ermittlung_gewinn_regeln: %s: %s" % (type(e).__name__, e))
    import tempfile
    with tempfile.TemporaryDirectory() as probe:
        ri.schreibe_defs(probe, texte)
        fehler = pruefe_dateien(probe) + pruefe_anzahlen(probe)
    if fehler:
        sys.exit("gen_ubar_ermittlung_gewinn_regeln: the rows fail their checks: " + "; ".join(fehler))
    ri.schreibe_defs(args.out, texte)


if __name__ == "__main__":
    main()
