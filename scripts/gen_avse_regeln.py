#!/usr/bin/env python3
"""Write the rule rows of the partners' asset register AVSE: participants,
row designations, required sums and their reconciliation.

Usage: gen_avse_regeln.py FILE [--out DIR] [--quelle ROOT]

FILE is the Markdown description of the AVSE rules. From its six rule
sections the script takes every rule's name, key, rule id, anchor, message
and fields (the rule tables, the designation lists with their value fields
in order, the members tables and the index components of their
references), and writes one .def file per family and section into DIR
(default rules/avse):

    beteiligter_anlage_se.def   an AVSE needs an SE with the same key
    beteiligter_angaben.def     participant data required in AVSE
    beteiligter_abgleich.def    participant data equal in SE and AVSE
    zeilen_bezeichnung.def      a row with values needs its designation
    summe_fehlt.def             rows given, column sum empty
    gesamtsumme_praesenz.def    group total against its component sums
    summe_abgleich.def          column sum against the sum of its rows
    gesamtsumme_abgleich.def    group total against the sum of its components

The conditions come from the families (rules/frame/Familien.h); the shape
of every row follows from its anchor's path in the committed field table
(T = 1 + its levels, P = its row level + 1), and the script checks it
against the index components the text gives.

Stops, writing nothing, unless it finds 7, 9, 58, 6, 56 and 3 rules, each
id equals the digits of its name, each key is its section path + "/" +
name and stands in the committed dispatch lists, and every field is a
field of the committed field table. Standard library only.
"""

import re

import regelimport as ri
from regelimport.markdown import table_rows
from regelimport.zellen import code, code_felder

BETEILIGTE = "AVSE participant rules"
BEZEICHNUNG = "AVSE row designation rules"
SUMME_FEHLT = "AVSE sum-required rules"
GESAMT_PRAESENZ = "AVSE group-total presence rules"
SUMME_ABGLEICH = "AVSE sum reconciliation rules"
GESAMT_ABGLEICH = "AVSE group-total reconciliation rules"
ANZAHL = {BETEILIGTE: 7, BEZEICHNUNG: 9, SUMME_FEHLT: 58, GESAMT_PRAESENZ: 6, SUMME_ABGLEICH: 56,
          GESAMT_ABGLEICH: 3}
GESAMT = 139

# The group paths of the participant-key range and the own group.
SCHLUESSELGRUPPEN = ("/AVSE", "/SE")
EIGENE_GRUPPE = "AVSE"


Fehler = ri.Fehler


text = ri.zitat


def komponenten(zelle):
    """"(-1, 1, 1, 1..99, 1)" -> ["-1", "1", "1", "1..99", "1"]."""
    m = re.search(r"\(([-\d., ]+)\)", zelle)
    if not m:
        raise Fehler("no index components in %r" % zelle)
    return [k.strip() for k in m.group(1).split(",")]


# --- The committed tables ------------------------------------------------------

# The form's fields (scripts/regelimport); a name the form lacks stops the script.
Formular = ri.Formfelder
dispatch_schluessel = ri.dispatch_schluessel


# --- Shapes --------------------------------------------------------------------

def gruppe(formular, anker):
    return ri.gestalt(formular, anker, gruppe=True)


def gruppe_zeilen(formular, anker):
    return ri.gestalt(formular, anker, zeilen_von=anker, gruppe=True)


def erwartete_komponenten(formular, feld, zeile):
    """The components a reference of the group shapes gets: the participant -1,
    the row level `zeile` ("-1" current row, "1..99" all rows, None: 1), 1 elsewhere."""
    k = ["1"] * formular.ebenen(feld)
    k[0] = "-1"
    if zeile is not None:
        ebene = formular.zeilenebene(feld)
        if ebene < 0:
            raise Fehler("%s lies in no list" % feld)
        k[ebene] = zeile
    return k


def pruefe_komponenten(formular, feld, gegeben, zeile, wo):
    erwartet = erwartete_komponenten(formular, feld, zeile)
    if gegeben != erwartet:
        raise Fehler("%s: %s has the components (%s), its path gives (%s)" % (wo, feld, ", ".join(gegeben),
                                                                               ", ".join(erwartet)))


c = ri.c_text


def feldliste(felder):
    return ", ".join(c(f) for f in felder)


# --- The sections --------------------------------------------------------------

def beteiligte(teil, formular):
    regeln = []
    # AVSE_651003 from its numbered steps.
    anfang = next((i for i, z in enumerate(teil) if z.startswith("`AVSE_651003`:")), None)
    if anfang is None:
        raise Fehler("no steps of AVSE_651003")
    schritte = "\n".join(teil[anfang:anfang + 12])
    m1 = re.search(r'^1\. Key "([^"]+)", rule id "(\d+)"\.$', schritte, re.M)
    m5 = re.search(r'^5\. Anchor `(\w+)`; message "(.*)"$', schritte, re.M)
    m3 = re.search(r'^3\. References: "/AVSE" \(-6\), then "/SE" \(-6\)\.$', schritte, re.M)
    if not m1 or not m5 or not m3:
        raise Fehler("AVSE_651003: key, references, anchor or message not found in its steps")
    r = ri.Regel("AVSE_651003", schluessel=m1.group(1), regelid=m1.group(2), anker=m5.group(1), meldung=m5.group(2), familie="CUSTOM", argumente=[], datei="beteiligter_anlage_se")
    formular.pfad_von(r.anker)
    regeln.append(r)

    # The presence rules.
    for t in table_rows(teil, "| rule | key | rule id | field and anchor | message |"):
        name, feld = code(t[0]), code(t[3])
        r = ri.Regel(name, schluessel=text(t[1]), regelid=text(t[2]), anker=feld, meldung=text(t[4]), familie="PRESENCE_CHAIN", argumente=[], datei="beteiligter_angaben")
        r.argumente = [gruppe(formular, feld), 'GROUP_PRESENT("%s")' % EIGENE_GRUPPE,
                       "PRAESENZ(isLeer, %s)" % c(feld)]
        regeln.append(r)
    if not re.search(r'"/AVSE" \| group \| \(-1\)', "\n".join(teil)) or \
            not re.search(r"the rule's `AVSE` field \| field \| \(-1, 1, 1\)", "\n".join(teil)):
        raise Fehler("participant presence rules: the references (-1) and (-1, 1, 1) are not stated")

    # The agreement rules.
    for t in table_rows(teil, "| rule | key | rule id | `SE` field | `AVSE` field and anchor | message |"):
        name, se, eigen = code(t[0]), code(t[3]), code(t[4])
        r = ri.Regel(name, schluessel=text(t[1]), regelid=text(t[2]), anker=eigen, meldung=text(t[5]), familie="KEY_AGREEMENT", argumente=[], datei="beteiligter_abgleich")
        formular.pfad_von(se)
        if formular.ebenen(se) != formular.ebenen(eigen):
            raise Fehler("%s: %s and %s lie on different levels" % (name, se, eigen))
        r.argumente = [ri.gestalt(formular, eigen, schluessel=SCHLUESSELGRUPPEN), c(se),
                       c(EIGENE_GRUPPE), c("/" + EIGENE_GRUPPE)]
        regeln.append(r)
    return regeln


def bezeichnung(teil, formular):
    listen = {}
    for t in table_rows(teil, "| List (section path) | Form line | Designation | Value fields, in order |"):
        werte = code_felder(t[3])
        n = re.search(r"\((\d+)\)\s*$", t[3])
        if not n or int(n.group(1)) != len(werte):
            raise Fehler("designation list %s: %d value fields, the table counts %s" %
                         (t[0], len(werte), n.group(1) if n else "none"))
        listen[code(t[0])] = (code(t[2]), werte)
    ganz = "\n".join(teil)
    if "(-1, 1, 1, -1, 1)" not in ganz or "(-1, 1, -1, 1)" not in ganz:
        raise Fehler("designation rules: the components of the row references are not stated")
    regeln = []
    for t in table_rows(teil, "| Rule | Rule id | List (key = list path"):
        name, liste, anker = code(t[0]), code(t[2]), code(t[3])
        if liste not in listen or listen[liste][0] != anker:
            raise Fehler("%s: list %s or designation %s not in the lists table" % (name, liste, anker))
        r = ri.Regel(name, schluessel=liste + "/" + name, regelid=text(t[1]), anker=anker, meldung=text(t[4]), familie="PRESENCE_CHAIN", argumente=[], datei="zeilen_bezeichnung")
        werte = listen[liste][1]
        zahl = len(erwartete_komponenten(formular, anker, "-1"))
        for f in [anker] + werte:
            if not formular.pfad_von(f).startswith(liste + "/"):
                raise Fehler("%s: %s does not lie in %s" % (name, f, liste))
            k = erwartete_komponenten(formular, f, "-1")
            if len(k) != zahl or k != (["-1", "1", "1", "-1", "1"] if zahl == 5 else ["-1", "1", "-1", "1"]):
                raise Fehler("%s: %s has the components (%s)" % (name, f, ", ".join(k)))
        r.argumente = [gruppe_zeilen(formular, anker), "PRAESENZ(isLeer, %s)" % c(anker),
                       "PRAESENZ(hatWert, %s)" % feldliste(werte)]
        regeln.append(r)
    return regeln


def indextabelle(teil, kopf, wo):
    """Section -> (components of the first reference, of the second)."""
    aus = {}
    for t in table_rows(teil, kopf):
        aus[code(t[0])] = (komponenten(t[1]), komponenten(t[2]))
    if not aus:
        raise Fehler("%s: no index table" % wo)
    return aus


def pruefe_paar(formular, name, abschnitt, zeile, summe):
    for f, teil in ((zeile, "/Einz/"), (summe, "/Sum/")):
        if formular.pfad_von(f) != abschnitt + teil + f:
            raise Fehler("%s: %s does not lie at %s%s%s" % (name, f, abschnitt, teil, f))


def spaltenregeln(teil, formular, titel, summe_zuerst):
    """The rows of a table of column rules (rule, id, section, the row and the
    sum field in the table's order, message), each pair checked against the
    form and the index components its section's table gives: per row (its
    cells, name, section, row field, sum field)."""
    felder = ["Row field", "Sum field"][::-1 if summe_zuerst else 1]
    index = indextabelle(teil, "| Section | %s reference | %s reference |" % tuple(felder), titel)
    for t in table_rows(teil, "| Rule | Rule id | Section | %s | %s | Message |" % tuple(felder)):
        name, abschnitt = code(t[0]), code(t[2])
        zeile, summe = (code(t[4]), code(t[3])) if summe_zuerst else (code(t[3]), code(t[4]))
        pruefe_paar(formular, name, abschnitt, zeile, summe)
        if abschnitt not in index:
            raise Fehler("%s: no index components for %s" % (name, abschnitt))
        k_zeile, k_summe = index[abschnitt][::-1] if summe_zuerst else index[abschnitt]
        pruefe_komponenten(formular, zeile, k_zeile, "1..99", name)
        pruefe_komponenten(formular, summe, k_summe, None, name)
        yield t, name, abschnitt, zeile, summe


def summe_fehlt(teil, formular):
    regeln = []
    for t, name, abschnitt, zeile, summe in spaltenregeln(teil, formular, SUMME_FEHLT, False):
        r = ri.Regel(name, schluessel=abschnitt + "/" + name, regelid=text(t[1]), anker=summe, meldung=text(t[5]),
                     familie="PRESENCE_CHAIN", datei="summe_fehlt")
        r.argumente = [gruppe(formular, summe), "PRAESENZ(hatWert, FELD_ZEILEN(%s))" % c(zeile),
                       "PRAESENZ(isLeer, %s)" % c(summe)]
        regeln.append(r)
    return regeln


def gesamt_komponenten(ganz, wo, muster):
    m = re.search(muster, ganz)
    if not m:
        raise Fehler("%s: the index components of the references are not stated" % wo)
    return komponenten(m.group(1)), komponenten(m.group(2))


def gesamt_teile(formular, name, abschnitt, gesamt, zelle, gesamt_k, teile_k):
    """The component sums of a group total (the code fields of `zelle`), the
    total and each of them checked against the form and their components."""
    teile = code_felder(zelle)
    if formular.pfad_von(gesamt) != abschnitt + "/" + gesamt or not teile:
        raise Fehler("%s: total %s not at %s, or no components" % (name, gesamt, abschnitt))
    pruefe_komponenten(formular, gesamt, gesamt_k, None, name)
    for f in teile:
        pruefe_komponenten(formular, f, teile_k, None, name)
    return teile


def gesamt_praesenz(teil, formular):
    teile_k, gesamt_k = gesamt_komponenten(
        "\n".join(teil), GESAMT_PRAESENZ,
        r"every component sum Ci with the components (\([-\d, ]+\)).*the total T with (\([-\d, ]+\))")
    regeln = []
    for t in table_rows(teil, "| Rule | Rule id | Section (key = section"):
        name, abschnitt, form, gesamt = code(t[0]), code(t[2]), t[3].strip(), code(t[4])
        teile = gesamt_teile(formular, name, abschnitt, gesamt, t[5], gesamt_k, teile_k)
        r = ri.Regel(name, schluessel=abschnitt + "/" + name, regelid=text(t[1]), anker=gesamt, meldung=text(t[6]), familie="PRESENCE_CHAIN", argumente=[], datei="gesamtsumme_praesenz")
        if form == "A":
            tests = ["PRAESENZ(hatWert, %s)" % feldliste(teile), "PRAESENZ(isLeer, %s)" % c(gesamt)]
        elif form == "B":
            tests = ["PRAESENZ(alleHabenWert, %s)" % c(gesamt), "PRAESENZ(isLeer, %s)" % feldliste(teile)]
        else:
            raise Fehler("%s: shape %r" % (name, form))
        r.argumente = [gruppe(formular, gesamt)] + tests
        regeln.append(r)
    return regeln


def summe_abgleich(teil, formular):
    regeln = []
    for t, name, abschnitt, zeile, summe in spaltenregeln(teil, formular, SUMME_ABGLEICH, True):
        r = ri.Regel(name, schluessel=abschnitt + "/" + name, regelid=text(t[1]), anker=summe, meldung=text(t[5]),
                     familie="TOTAL_RECONCILE", datei="summe_abgleich")
        r.argumente = [gruppe(formular, summe), c(summe), "PARTS(FELD_ZEILEN(%s))" % c(zeile)]
        regeln.append(r)
    return regeln


def gesamt_abgleich(teil, formular):
    tabelle = {t[0]: komponenten(t[1]) for t in table_rows(teil, "| Reference | Components |")}
    gesamt_k = next((k for n, k in tabelle.items() if n.startswith("group total")), None)
    teile_k = next((k for n, k in tabelle.items() if n.startswith("each component sum")), None)
    if gesamt_k is None or teile_k is None:
        raise Fehler("%s: the table of index components is incomplete" % GESAMT_ABGLEICH)
    regeln = []
    for t in table_rows(teil, "| Rule | Rule id | Section | Total (anchor) | Components, in list order | Message |"):
        name, abschnitt, gesamt = code(t[0]), code(t[2]), code(t[3])
        teile = gesamt_teile(formular, name, abschnitt, gesamt, t[4], gesamt_k, teile_k)
        r = ri.Regel(name, schluessel=abschnitt + "/" + name, regelid=text(t[1]), anker=gesamt, meldung=text(t[5]), familie="TOTAL_RECONCILE", argumente=[], datei="gesamtsumme_abgleich")
        r.argumente = [gruppe(formular, gesamt), c(gesamt), "PARTS(%s)" % feldliste(teile)]
        regeln.append(r)
    return regeln


LESER = [(BETEILIGTE, beteiligte), (BEZEICHNUNG, bezeichnung), (SUMME_FEHLT, summe_fehlt),
         (GESAMT_PRAESENZ, gesamt_praesenz), (SUMME_ABGLEICH, summe_abgleich), (GESAMT_ABGLEICH, gesamt_abgleich)]

DATEIEN = {
    "beteiligter_anlage_se": "An AVSE only together with an SE of the same participant key.",
    "beteiligter_angaben": "The participant's name and tax-office number given in every AVSE.",
    "beteiligter_abgleich": "Name, tax number, tax-office number and identification number equal in SE and AVSE.",
    "zeilen_bezeichnung": "A list row that holds a value needs the designation of its asset.",
    "summe_fehlt": "A column whose rows hold a value needs its declared sum.",
    "gesamtsumme_praesenz": "A group total and its component sums given together.",
    "summe_abgleich": "A declared column sum equals the exact sum of its rows.",
    "gesamtsumme_abgleich": "A declared group total equals the exact sum of its component sums.",
}


def lies(pfad, quelle):
    formular = Formular(ri.tabellen_von(quelle))
    schluessel = dispatch_schluessel(quelle)
    regeln = ri.lies_abschnitte(ri.zeilen_der_datei(pfad), LESER, ANZAHL, formular)
    ri.pruefe_regeln(regeln, GESAMT, "AVSE_", schluessel)
    for r in regeln:
        formular.pfad_von(r.anker)
    return regeln


def main():
    ri.haupt(__doc__, "gen_avse_regeln", lies, DATEIEN, GESAMT, "rules/avse")


if __name__ == "__main__":
    main()
