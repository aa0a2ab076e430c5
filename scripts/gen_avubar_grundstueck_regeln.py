#!/usr/bin/env python3
"""Write the rule rows of the land and buildings section of the asset register.

Usage: gen_avubar_grundstueck_regeln.py LISTEN BUCHWERTE [--tabellen FILE] [--out FILE]

LISTEN is the Markdown description of the land and buildings lists (their
fields, row designations, column totals and the presence of the total
depreciation); BUCHWERTE the description of the total depreciation and of
the closing book values of the section. The script reads from them:

  - the field table of the section (field, path, format) and checks every
    path against the form's field table (FILE, default
    validator/meta/Q35Tabellen.cpp);
  - the row-rule table with the bullets of its messages;
  - the member tables of the missing totals and of the column totals (group,
    row field, total) with their messages (bullets, a message table, the
    prose of the costs column of land);
  - the two presence rules of the total depreciation and the fixed texts of
    the total depreciation rule;
  - the member tables of the closing book values of the sums and of the
    items (key, id, role, presence list, terms) and of the presence of the
    closing values (key, id, presence test and list, empty list, anchor),
    with their messages, one of them given once for three rules.

It writes rules/avubar/Grundstueck.def (or FILE of --out): one row per rule,

    RULE_<FAMILY>(name, "key", 0, "anchor",
        "id",
        "message",
        SHAPE, family arguments...)

with the shape SINGLE(T) or ROWS(T, P): T is 1 + the levels of the anchor's
path, P the position of the row in the tuple (its level + 1). A whole column
of a list is written FELD_ZEILEN("E..."); a plain field name stands for the
single instance, or the current row in the rows shape. "\u2212" is written "-".

Stops, writing nothing, unless it finds exactly 66 rules with the counts of
ZAEHLUNG, every key is its section path + "/" + name with the anchor inside
that section, every id the digits of the name, every field resolves with
the path the section's field table gives, row and total of a column lie in
the Einz and Sum of one group, and the presence lists of the closing-value
rules follow their terms. Standard library only.
"""

import re
import sys

import regelimport as ri
from regelimport.markdown import section, table_rows
from regelimport.modell import Fehler
from regelimport.register import (TESTS, befehlszeile, praesenz_argumente, regel, schlusswert, datei_text, felder_von, nachrichten_nach_id,
                                  nachrichten_nach_name, pruefe_id, pruefe_teile, schreibe_alle, setze_gestalt)
from regelimport.zellen import felder_in, wort, zeilen_der_datei, zitat_in

ABSCHNITT = "/AVUBAR/Grundstueck"

# Title of each part, the file it stands in (0 LISTEN, 1 BUCHWERTE), its
# number of rules and the shape of its rules.
ZAEHLUNG = [
    ("Land and buildings register: fields and row designation rules", 0, 3, "rows"),
    ("Land and buildings register: missing column totals", 0, 17, "single"),
    ("Column totals of the land and buildings lists", 0, 19, "single"),
    ("Presence of the total depreciation of land and buildings", 0, 2, "single"),
    ("Total depreciation of land and buildings", 1, 1, "single"),
    ("Closing book value of the declared sums, land and buildings", 1, 6, "single"),
    ("Closing book value of each item, land and buildings", 1, 6, "rows"),
    ("Presence of the closing sums, land and buildings", 1, 6, "single"),
    ("Presence of the closing values of the items, land and buildings", 1, 6, "rows"),
]
ANZAHL = 66
# How a part names the groups of the section.
GRUPPEN_WORTE = {"land": "Grund_u_Boden", "buildings": "Gebaeude", "other land rights": "Andere"}


def feldtabelle(teil):
    """field -> path below the section, from the section's field table."""
    zeilen = table_rows(teil, "| No. | Field | Path below")
    aus = {}
    for z in zeilen:
        feld, pfad = wort(z[1]), wort(z[2])
        aus[feld] = "%s/%s/%s" % (ABSCHNITT, pfad, feld)
    if len(aus) != 40:
        raise Fehler("field table: %d fields, expected 40" % len(aus))
    return aus


# --- The parts -------------------------------------------------------------

def zeilenregeln(teil, titel):
    schluessel = {wort(z[0]): (wort(z[1]), wort(z[2])) for z in table_rows(teil, "| Rule | Key | Rule id |")}
    meldungen = nachrichten_nach_name(teil)
    aus = []
    for z in table_rows(teil, "| Rule | List | *D* (anchor) |"):
        name, d = wort(z[0]), wort(z[2])
        betraege = felder_in(z[3])
        m = re.search(r"\((\d+)\)\s*$", z[3])
        if not m or int(m.group(1)) != len(betraege):
            raise Fehler("%s: amount list %r" % (name, z[3]))
        key, rid = schluessel[name]
        aus.append(regel(titel, name, key, rid, d, meldungen[name], "PRESENCE_CHAIN", "rows",
                         [("isLeer", [d]), ("hatWert", betraege)]))
    return aus


def gruppe_von(zelle):
    g = wort(zelle)
    if g not in GRUPPEN_WORTE.values():
        raise Fehler("unknown group %r" % zelle)
    return g


def fehlende_summen(teil, titel):
    meldungen = nachrichten_nach_name(teil)
    aus = []
    for z in table_rows(teil, "| Rule | Group (key path below"):
        name, gruppe, c, t = wort(z[0]), gruppe_von(z[1]), wort(z[3]), wort(z[4])
        aus.append(regel(titel, name, "%s/%s/%s" % (ABSCHNITT, gruppe, name), name[5:], t, meldungen[name],
                         "PRESENCE_CHAIN", "single", [("hatWert", [c + "[]"]), ("isLeer", [t])]))
    return aus


def spaltensummen(teil, titel):
    gruppen = {}
    for z in teil:
        m = re.match(r"^- Group `(/AVUBAR/[^`]+)`: (.*)$", z)
        if m:
            for n in re.findall(r"`(Ubar_\d{6})`", m.group(2)):
                gruppen[n] = m.group(1)
    meldungen = {wort(z[0]): zitat_in(z[1]) for z in table_rows(teil, "| Rule | Message |")}
    aus = []
    for z in table_rows(teil, "| Rule | Group | Column | Row field R |"):
        name, gruppe, r, t = wort(z[0]), gruppe_von(z[1]), wort(z[3]), wort(z[4])
        if gruppen.get(name) != "%s/%s" % (ABSCHNITT, gruppe):
            raise Fehler("%s: group %s, the interface list says %s" % (name, gruppe, gruppen.get(name)))
        aus.append(regel(titel, name, gruppen[name] + "/" + name, name[5:], t, meldungen[name],
                         "TOTAL_RECONCILE", "single", (t, [r + "[]"])))
    # The costs column of land, in prose.
    prosa = [z for z in teil if z.startswith("*Detail values given, total missing (`Ubar_")]
    bericht = [z for z in teil if z.startswith("5. If the condition is not false: `reportFinding` with anchor")]
    if len(prosa) != 1 or len(bericht) != 1:
        raise Fehler("the missing-total rule of the column totals: not found")
    name = re.search(r"`(Ubar_\d{6})`", prosa[0]).group(1)
    r = re.search(r"R = `(E\d{7})`", prosa[0]).group(1)
    t = re.search(r"T = `(E\d{7})`", prosa[0]).group(1)
    anker = re.search(r"anchor `(E\d{7})`", bericht[0]).group(1)
    rid = re.search(r'rule id "(\d{6})"', bericht[0]).group(1)
    if anker != t:
        raise Fehler("%s: anchor %s is not the total %s" % (name, anker, t))
    aus.append(regel(titel, name, gruppen[name] + "/" + name, rid, t, zitat_in(bericht[0], 'the message "'),
                     "PRESENCE_CHAIN", "single", [("hatWert", [r + "[]"]), ("isLeer", [t])]))
    return aus


def schritte(text):
    """`test(E..., E...)` and `test(E...)` in their order."""
    aus = []
    for test, felder in re.findall(r"`(\w+)\(((?:E\d{7}(?:, )?)+)\)`", text):
        if test not in TESTS:
            raise Fehler("unknown test %s" % test)
        aus.append((test, felder_in(felder)))
    return aus


def gesamt_afa_praesenz(teil, titel):
    schluessel = {}
    for z in teil:
        m = re.match(r'^- `(Ubar_\d{6})`: key "([^"]+)", rule id "(\d{6})"\.$', z)
        if m:
            schluessel[m.group(1)] = (m.group(2), m.group(3))
    anker = set(re.findall(r"reportFinding` with anchor `(E\d{7})`", "\n".join(teil)))
    if len(anker) != 1:
        raise Fehler("total depreciation presence: anchors %s" % anker)
    anker = anker.pop()
    aus = []
    for z in teil:
        m = re.match(r"^- `(Ubar_\d{6})`: (`.*?): [a-z].*Message: \"", z)
        if m:
            name = m.group(1)
            key, rid = schluessel[name]
            aus.append(regel(titel, name, key, rid, anker, zitat_in(z, 'Message: "'), "PRESENCE_CHAIN", "single",
                             schritte(m.group(2))))
    return aus


def gesamt_afa(teil, titel):
    text = "\n".join(teil)
    m = re.search(r'rule key "([^"]+/(Ubar_\d{6}))" with rule kind 0 \(error\)\. Its rule id is "(\d{6})"', text)
    gesamt = re.search(r"^- Total reference: `(E\d{7})`", text, re.M)
    teile = re.search(r"^- Depreciation references: `(E\d{7})`, then `(E\d{7})`", text, re.M)
    bericht = re.search(r'reportFinding` with anchor "(E\d{7})", the current iteration state, rule id "(\d{6})" '
                        r'and the message:\n\n(".*")$', text, re.M)
    if not (m and gesamt and teile and bericht) or bericht.group(2) != m.group(3):
        raise Fehler("total depreciation: key, references or message not found")
    if bericht.group(1) != gesamt.group(1):
        raise Fehler("total depreciation: anchor %s is not the total" % bericht.group(1))
    return [regel(titel, m.group(2), m.group(1), m.group(3), gesamt.group(1), zitat_in(bericht.group(3)),
                  "TOTAL_RECONCILE", "single", (gesamt.group(1), [teile.group(1), teile.group(2)]))]


def schlusswerte(teil, titel, form):
    kopf = "| rule key | rule id | rule | presence test (`RuntimeController::hatWert`) | C | comparisons |"
    meldungen = nachrichten_nach_id(teil)
    anker_zeile = [z for z in teil if z.startswith("Anchors: ")]
    if len(anker_zeile) != 1:
        raise Fehler("%s: no anchors line" % titel)
    anker_von = {}
    for feld, gruppenwort in re.findall(r'"(E\d{7})" for ([a-z ]+?)(?:,| and|\.)', anker_zeile[0]):
        anker_von[GRUPPEN_WORTE[gruppenwort.strip()]] = feld
    aus, vorige = [], None
    for z in table_rows(teil, kopf):
        key, rid = wort(z[0]), wort(z[1])
        name = key.rsplit("/", 1)[1]
        gruppe = key[len(ABSCHNITT) + 1:].split("/")[0]
        anker = anker_von[gruppe]
        rolle, praesenz, t, vergleich = schlusswert(z, vorige, name)
        vorige = t
        if rolle == "DIFF" and "`%s` != C (code 1)" % anker not in vergleich:
            raise Fehler("%s: comparisons %r" % (name, z[5]))
        aus.append(regel(titel, name, key, rid, anker, meldungen[rid], "CLOSING_VALUE", form, (rolle, praesenz, t)))
    return aus


def praesenz_schlusswerte(teil, titel, form, kopf):
    meldungen = nachrichten_nach_id(teil)
    aus = []
    for z in table_rows(teil, kopf):
        key, rid = wort(z[0]), wort(z[1])
        name = key.rsplit("/", 1)[1]
        anker, argumente = praesenz_argumente(z, kopf, name)
        aus.append(regel(titel, name, key, rid, anker, meldungen[rid], "PRESENCE_CHAIN", form, argumente))
    return aus


def lies(listen_pfad, buchwerte_pfad, tabellen):
    dateien = [zeilen_der_datei(pfad) for pfad in (listen_pfad, buchwerte_pfad)]
    teile = [section(dateien[d], titel) for titel, d, _, _ in ZAEHLUNG]
    titel = [t for t, _, _, _ in ZAEHLUNG]
    regeln = []
    regeln += zeilenregeln(teile[0], titel[0])
    regeln += fehlende_summen(teile[1], titel[1])
    regeln += spaltensummen(teile[2], titel[2])
    regeln += gesamt_afa_praesenz(teile[3], titel[3])
    regeln += gesamt_afa(teile[4], titel[4])
    regeln += schlusswerte(teile[5], titel[5], "single")
    regeln += schlusswerte(teile[6], titel[6], "rows")
    regeln += praesenz_schlusswerte(teile[7], titel[7], "single",
                                    "| rule key | rule id | kind | presence list, in order |")
    regeln += praesenz_schlusswerte(teile[8], titel[8], "rows",
                                    "| rule key | rule id | kind | presence list (`RuntimeController::hatWert`)")

    pruefe_teile(regeln, teile, [(t, n, form) for t, _, n, form in ZAEHLUNG],
                 r"error rules|rule kind 0|kind 0 \(error\)|of kind 0", ANZAHL)

    abschnitt = feldtabelle(teile[0])
    felder = ri.Formfelder(tabellen)
    for feld, pfad in abschnitt.items():
        if felder.pfade.get(feld) != pfad:
            raise Fehler("%s: path %s, the form has %s" % (feld, pfad, felder.pfade.get(feld)))
    for r in regeln:
        pruefe(r, abschnitt, felder)
    return regeln


def pruefe(r, pfade, felder):
    pruefe_id(r)
    if not r.schluessel.endswith("/" + r.name):
        raise Fehler("%s: key %s" % (r.name, r.schluessel))
    bereich = r.schluessel[:-len(r.name)]
    if r.anker not in pfade or not pfade[r.anker].startswith(bereich):
        raise Fehler("%s: anchor %s lies outside %s" % (r.name, r.anker, bereich))
    for f in felder_von(r):
        spalte = f.endswith("[]")
        f = f.rstrip("[]")
        if f not in pfade:
            raise Fehler("%s: field %s is not in the section" % (r.name, f))
        if spalte and felder.zeilenebene(f) < 1:
            raise Fehler("%s: the column %s lies in no list" % (r.name, f))
        if r.form == "rows" and felder.zeilenebene(f) != felder.zeilenebene(r.anker):
            raise Fehler("%s: %s lies outside the rows of %s" % (r.name, f, r.anker))
    try:
        setze_gestalt(r, felder)
    except ValueError as e:
        raise Fehler("%s: %s" % (r.name, e))
    # Row field and total of a column: Einz and Sum of one group.
    paare = []
    if r.familie == "TOTAL_RECONCILE" and r.argumente[1][0].endswith("[]"):
        paare.append((r.argumente[1][0][:-2], r.argumente[0]))
    if r.familie == "PRESENCE_CHAIN" and r.argumente[0][1][0].endswith("[]"):
        paare.append((r.argumente[0][1][0][:-2], r.argumente[1][1][0]))
    for zeile, summe in paare:
        z, s = pfade[zeile].rsplit("/", 2), pfade[summe].rsplit("/", 2)
        if z[1] != "Einz" or s[1] != "Sum" or z[0] != s[0]:
            raise Fehler("%s: %s and %s are not the row and total of one group" % (r.name, zeile, summe))


# --- Writing -----------------------------------------------------------------

KOPF = [ri.kopfzeile("gen_avubar_grundstueck_regeln.py"),
        "// The rules of the land and buildings section of the asset register, one row",
        "// per rule: RULE_<family>(name, key, kind, anchor, id, message, shape, ...)."]


def main():
    args = befehlszeile(__doc__, [("listen", None), ("buchwerte", None)], "rules/avubar/Grundstueck.def")
    try:
        text = datei_text(KOPF, lies(args.listen, args.buchwerte, args.tabellen))
    except (Fehler, OSError, KeyError) as e:
        sys.exit("gen_avubar_grundstueck_regeln: %s" % e)
    schreibe_alle({args.out: text})


if __name__ == "__main__":
    main()
