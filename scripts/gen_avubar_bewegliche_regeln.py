#!/usr/bin/env python3
"""Write the rule rows of the movable assets of the asset register.

Usage: gen_avubar_bewegliche_regeln.py FILE [--tabellen TABLES] [--out OUT]

FILE is the Markdown description of the movable-asset rules of the register
(/AVUBAR/Bewegliche_WG: vehicles KFZ, office equipment Buero, other movable
assets Andere, their rows Einz and sums Sum, and the totals GesamtSum). The
script reads from it:

  - the row designation rules (the fields tested, the labels of the message
    template) and the key, id, anchor and message of the negative
    depreciation rule Ubar_600083, whose condition is written by hand in
    rules/avubar/Bewegliche_WG.cpp;
  - the member tables of the sums required and of the sum reconciliation,
    their messages composed from the template pieces and label columns the
    description gives, and checked against the full examples it quotes;
  - the field map of the register's rule frame (field and internal number),
    checked against the form's field table; every anchor must be in it;
  - the rule tables and fields of the closing book values of sums and rows,
    with their quoted messages;
  - the member table of the presence of the book values, with its messages
    (one bullet may give one text for several rules).

It writes rules/avubar/Bewegliche_WG.def (or OUT): one row per rule,

    RULE_<FAMILY>(name, "key", 0, "anchor",
        "id",
        "message",
        SHAPE, family arguments...)

with the shapes and spellings of gen_avubar_grundstueck_regeln.py (the land
and buildings rows of the register). Keys are composed from each part's
section paths, never copied from the dispatch data.

Stops, writing nothing, unless it finds exactly 4, 20, 23, 6, 6 and 12 rules
in the six parts, every key is its section path + "/" + name with the anchor
inside that section, every id the digits of the name, and every field
resolves in the form's field table (TABLES, default
validator/meta/Q35Tabellen.cpp) below /AVUBAR/Bewegliche_WG. Standard library
only.
"""

import functools
import re
import sys

import regelimport as ri
from regelimport import register as rz
from regelimport.markdown import section, table_rows
from regelimport.modell import Fehler
from regelimport.register import TESTS
from regelimport.zellen import felder_in, satz, wort, zeichen, zeilen_der_datei, zitat_in, zitate

ABSCHNITT = "/AVUBAR/Bewegliche_WG"
EINKUNFTSART = "E6000603"

# Title of each part, its number of rules.
RAHMEN = "Asset-register rule frame"
ZAEHLUNG = [
    ("Row designation and negative depreciation of movable assets", 4),
    ("Sums required: movable-asset groups and their totals", 20),
    ("Sum reconciliation: movable-asset groups and their totals", 23),
    ("Closing book value of movable-asset sums", 6),
    ("Closing book value of movable-asset rows", 6),
    ("Presence of book values: movable-asset sums and rows", 12),
]
ANZAHL = 71
GRUPPEN = ("KFZ", "Buero", "Andere")


def schluessel_in(pfad, name):
    if not re.fullmatch(r"/AVUBAR/Bewegliche_WG(/[A-Za-z_]+)*", pfad):
        raise Fehler("%s: section path %r" % (name, pfad))
    return pfad + "/" + name


def nach_schluessel(teil):
    """Messages given as paragraphs followed by "(rule `Ubar_...`)"."""
    aus = {}
    for z in teil:
        m = re.match(r'^(".*") \(rule `(Ubar_\d{6})`\)$', z)
        if m:
            aus[m.group(2)] = zitat_in(m.group(1))
    return aus


# --- The parts -------------------------------------------------------------

def bezeichnung(teil, titel):
    felder = {wort(z[0]): (wort(z[2]), felder_in(z[3]))
              for z in table_rows(teil, "| rule | list | designation | amount and date fields tested |")}
    m = re.search(r'the text "(.*?)", a double-quote character \(U\+0022\), the label, a second double-quote '
                  r'character, and the text "(.*?)", with no other characters in between',
                  satz(teil, "The designation message is built from the template"))
    if not m:
        raise Fehler("designation template not found")
    vor, nach = m.group(1), m.group(2)
    aus = []
    for z in table_rows(teil, "| key | rule id | path | anchor | message |"):
        name, rid, key, anker = wort(z[0]), wort(z[1]), wort(z[2]), wort(z[3])
        if name in felder:
            d, betraege = felder[name]
            if d != anker or len(betraege) != 8:
                raise Fehler("%s: designation %s, anchor %s, %d fields" % (name, d, anker, len(betraege)))
            label = re.fullmatch(r'template with label "(.*)"', z[4].strip())
            if not label:
                raise Fehler("%s: message %r" % (name, z[4]))
            meldung = vor + '"' + zeichen(label.group(1)) + '"' + nach
            aus.append(rz.regel(titel, name, key, rid, anker, meldung, "PRESENCE_CHAIN", "rows",
                             [("isLeer", [d]), ("hatWert", betraege)]))
        else:
            aus.append(rz.regel(titel, name, key, rid, anker, zitat_in(z[4]), "CUSTOM", "rows", None))
    return aus


def summen_gefordert(teil, titel):
    stuecke = zitate(satz(teil, "*Message of the group rules.* The message is the concatenation of")
                     .split(" The sum label equals")[0])
    if len(stuecke) != 4:
        raise Fehler("sums required: template %r" % stuecke)
    beispiele = {}
    m = re.search(r'the rule id "(\d{6})" and the message "(.*)"$', satz(teil, "Otherwise `reportFinding` with the anchor"))
    if m:
        beispiele[m.group(1)] = zeichen(m.group(2))
    m = re.search(r'Example, `Ubar_(\d{6})`: "(.*)"$', satz(teil, "*Message of the group rules.*"))
    if m:
        beispiele[m.group(1)] = zeichen(m.group(2))
    if len(beispiele) != 2:
        raise Fehler("sums required: %d examples, expected 2" % len(beispiele))
    aus = []
    kopf = "| key | rule id | section path | column | row field | sum field (anchor) | group label |"
    for z in table_rows(teil, kopf):
        name, rid, pfad, r, t = wort(z[0]), wort(z[1]), wort(z[2]), wort(z[4]), wort(z[5])
        gruppe, spalte, summe = wort(z[6]), wort(z[7]), wort(z[8]) or wort(z[7])
        meldung = stuecke[0] + gruppe + stuecke[1] + spalte + stuecke[2] + summe + stuecke[3]
        aus.append(rz.regel(titel, name, schluessel_in(pfad, name), rid, t, meldung, "PRESENCE_CHAIN", "single",
                         [("hatWert", [r + "[]"]), ("isLeer", [t])]))
    gesamt = re.search(r"\*Totals rules\.\* Section path `([^`]+)`", "\n".join(teil))
    if not gesamt:
        raise Fehler("sums required: no section path of the totals")
    for z in table_rows(teil, "| key | rule id | first list (test) | second list (`isLeer`) | anchor | message |"):
        name, rid, anker = wort(z[0]), wort(z[1]), wort(z[4])
        m = re.fullmatch(r"(.*) \(`(\w+)`\)", z[2].strip())
        if not m or m.group(2) not in TESTS:
            raise Fehler("%s: first list %r" % (name, z[2]))
        aus.append(rz.regel(titel, name, schluessel_in(gesamt.group(1), name), rid, anker, zitat_in(z[5]),
                         "PRESENCE_CHAIN", "single",
                         [(m.group(2), felder_in(m.group(1))), ("isLeer", felder_in(z[3]))]))
    for r in aus:
        if r.id in beispiele and beispiele.pop(r.id) != r.meldung:
            raise Fehler("%s: composed message differs from the example" % r.name)
    if beispiele:
        raise Fehler("sums required: examples of unknown rules %s" % sorted(beispiele))
    return aus


def summenabgleich(teil, titel):
    vorlage = satz(teil, "*Message of the group rules.* The message is the concatenation of")
    stuecke = zitate(vorlage.split(" The group labels are")[0])
    if len(stuecke) != 3:
        raise Fehler("sum reconciliation: template %r" % stuecke)
    gruppen = {g: zeichen(t) for t, g in re.findall(r'"([^"]+)" \(`(\w+)`\)', vorlage)}
    if sorted(gruppen) != sorted(GRUPPEN):
        raise Fehler("sum reconciliation: group labels %s" % gruppen)
    spalten = {wort(z[0]): wort(z[1]) for z in table_rows(teil, "| column | column label in the messages |")}
    beispiele = {}
    m = re.search(r'the rule id "(\d{6})" and the message "(.*)"$', satz(teil, "Otherwise `reportFinding` with the anchor"))
    if m:
        beispiele[m.group(1)] = zeichen(m.group(2))
    m = re.search(r'Example, `Ubar_(\d{6})`: "(.*)"$', vorlage)
    if m:
        beispiele[m.group(1)] = zeichen(m.group(2))
    if len(beispiele) != 2:
        raise Fehler("sum reconciliation: %d examples, expected 2" % len(beispiele))
    aus = []
    for z in table_rows(teil, "| key | rule id | section path | column | row field | sum field (anchor) |"):
        name, rid, pfad, spalte, r, t = (wort(c) for c in z[:6])
        gruppe = pfad.rsplit("/", 1)[1]
        if spalte not in spalten or gruppe not in gruppen:
            raise Fehler("%s: column %r, group %r" % (name, spalte, gruppe))
        meldung = stuecke[0] + gruppen[gruppe] + stuecke[1] + spalten[spalte] + stuecke[2]
        aus.append(rz.regel(titel, name, schluessel_in(pfad, name), rid, t, meldung, "TOTAL_RECONCILE", "single",
                         (t, [r + "[]"])))
    text = "\n".join(teil)
    gesamt = re.search(r"\*Totals rules\.\* Section path `([^`]+)`", text)
    if not gesamt:
        raise Fehler("sum reconciliation: no section path of the totals")
    pfade = set(re.findall(r'"(/AVUBAR/[^"]+/Ubar_\d{6})"', satz(teil, "The rule paths passed to `beginRule` are")))
    for z in table_rows(teil, "| key | rule id | total field (anchor) | group sums, second list in order | message |"):
        name, rid, t = wort(z[0]), wort(z[1]), wort(z[2])
        key = schluessel_in(gesamt.group(1), name)
        if key not in pfade:
            raise Fehler("%s: key %s is not among %s" % (name, key, sorted(pfade)))
        aus.append(rz.regel(titel, name, key, rid, t, zitat_in(z[4]), "TOTAL_RECONCILE", "single", (t, felder_in(z[3]))))
    for r in aus:
        if r.id in beispiele and beispiele.pop(r.id) != r.meldung:
            raise Fehler("%s: composed message differs from the example" % r.name)
    if beispiele:
        raise Fehler("sum reconciliation: examples of unknown rules %s" % sorted(beispiele))
    return aus


def buchwerte(teil, titel, form):
    """The closing-value rules of the sums ("single") or of the rows ("rows")."""
    ebene = "sum" if form == "single" else "row"
    spalten = table_rows(teil, "| column (")
    rollen = []
    for z in spalten:
        rolle = z[2].strip()
        felder = {g: wort(c) for g, c in zip(GRUPPEN, z[3:6])}
        rollen.append((rolle, felder))
    if [r for r, _ in rollen] != ["value under test; anchor", "first term", "added", "subtracted", "subtracted",
                                  "subtracted"]:
        raise Fehler("%s: roles %s" % (titel, [r for r, _ in rollen]))
    meldungen = nach_schluessel(teil)
    aus = []
    for z in table_rows(teil, "| rule key | rule id | rule path passed to `beginRule` | group word in the message |"):
        name, rid, key, art = wort(z[0]), wort(z[1]), wort(z[2]), z[4].strip()
        gruppe = key[len(ABSCHNITT) + 1:].split("/")[0]
        if gruppe not in GRUPPEN or not key.endswith("/%s/%s" % ({"sum": "Sum", "row": "Einz"}[ebene], name)):
            raise Fehler("%s: key %s" % (name, key))
        anker = rollen[0][1][gruppe]
        if len(z) > 5 and wort(z[5]) != anker:
            raise Fehler("%s: anchor %s, the columns give %s" % (name, wort(z[5]), anker))
        terme_ = [("+" if rolle in ("first term", "added") else "-", f[gruppe]) for rolle, f in rollen[1:]]
        if art == "mismatch":
            rolle, praesenz = "DIFF", [f for _, f in terme_[:2]]
        elif art == "negative result":
            rolle, praesenz = "NEG", [f for _, f in terme_]
        else:
            raise Fehler("%s: kind %r" % (name, art))
        aus.append(rz.regel(titel, name, key, rid, anker, meldungen[name], "CLOSING_VALUE", form,
                         (rolle, praesenz, terme_)))
    return aus


def praesenz(teil, titel):
    schluessel = {wort(z[0]): (wort(z[1]), wort(z[2]), z[3].strip())
                  for z in table_rows(teil, "| rule key | rule id | key path passed to `beginRule` |")}
    meldungen = {}
    for z in teil:
        m = re.match(r"^- ((?:`Ubar_\d{6}`(?:, )?)+): \"", z)
        if m:
            for n in re.findall(r"Ubar_\d{6}", m.group(1)):
                meldungen[n] = zitat_in(z[m.end() - 1:])
    aus = []
    for z in table_rows(teil, "| rule key | level | first test and its list | empty test list | anchor |"):
        name, ebene, anker = wort(z[0]), wort(z[1]), wort(z[4])
        m = re.fullmatch(r"`(\w+)` \((.*)\)", z[2].strip())
        if not m or m.group(1) not in TESTS:
            raise Fehler("%s: first test %r" % (name, z[2]))
        rid, key, art = schluessel[name]
        form = {"sum": "single", "row": "rows"}[art]
        if not key.endswith("/%s/%s" % (ebene, name)):
            raise Fehler("%s: key %s outside %s" % (name, key, ebene))
        aus.append(rz.regel(titel, name, key, rid, anker, meldungen[name], "PRESENCE_CHAIN", form,
                         [(m.group(1), felder_in(m.group(2))), ("isLeer", felder_in(z[3]))]))
    return aus


def lies(pfad, tabellen):
    zeilen = zeilen_der_datei(pfad)
    teile, titel = rz.teile_der_zaehlung(zeilen, ZAEHLUNG)
    regeln = rz.regeln_der_teile(teile, titel, (
        bezeichnung, summen_gefordert, summenabgleich, functools.partial(buchwerte, form="single"),
        functools.partial(buchwerte, form="rows"), praesenz))
    rz.pruefe_teile(regeln, teile, [(t, n, None) for t, n in ZAEHLUNG],
                    r"errors \(kind 0\)|rule kind 0|kind 0 \(error\)|error rules \(rule kind 0\)", ANZAHL)
    felder = ri.Formfelder(tabellen)
    nummern = feldnummern(section(zeilen, RAHMEN), tabellen)
    for r in regeln:
        pruefe(r, felder)
        if r.anker not in nummern:
            raise Fehler("%s: anchor %s is not in the field map" % (r.name, r.anker))
    return regeln


def feldnummern(teil, tabellen):
    """field -> internal number of the frame's field map of the movable
    assets, checked against the form's field table."""
    karte = {}
    for z in teil:
        if z.startswith("|") or z.startswith("Totals of the movable assets"):
            for feld, nummer in re.findall(r"(E60073[1-7]\d) \((\d+)\)", z):
                karte[feld] = int(nummer)
    if len(karte) != 50:
        raise Fehler("field map: %d movable-asset fields, expected 50" % len(karte))
    return rz.pruefe_feldnummern(karte, tabellen)


def pruefe(r, felder):
    rz.pruefe_id(r)
    if not r.schluessel.endswith("/" + r.name):
        raise Fehler("%s: key %s" % (r.name, r.schluessel))
    bereich = r.schluessel[:-len(r.name)]
    try:
        anker = felder.pfad(r.anker)
        if not anker.startswith(bereich):
            raise Fehler("%s: anchor %s lies outside %s" % (r.name, r.anker, bereich))
        for f in rz.felder_von(r):
            spalte = f.endswith("[]")
            f = f.rstrip("[]")
            if not felder.pfad(f).startswith(ABSCHNITT + "/"):
                raise Fehler("%s: field %s lies outside %s" % (r.name, f, ABSCHNITT))
            if spalte and felder.zeilenebene(f) < 1:
                raise Fehler("%s: the column %s lies in no list" % (r.name, f))
            if r.form == "rows" and felder.zeilenebene(f) != felder.zeilenebene(r.anker):
                raise Fehler("%s: %s lies outside the rows of %s" % (r.name, f, r.anker))
        rz.setze_gestalt(r, felder)
    except ValueError as e:
        raise Fehler("%s: %s" % (r.name, e))


# --- Writing -----------------------------------------------------------------

KOPF = [ri.kopfzeile("gen_avubar_bewegliche_regeln.py"),
        "// The rules of the movable assets of the asset register, one row per rule:",
        "// RULE_<family>(name, key, kind, anchor, id, message, shape, ...). The",
        "// condition of Ubar_600083 is written by hand in Bewegliche_WG.cpp."]
# The vehicle sums of the first series stand in a marked block of the same
# file, written by gen_avubar_az_iwg_regeln.py; it is kept.
FREMDER_BLOCK = "// Rows written by scripts/gen_avubar_az_iwg_regeln.py"


def main():
    args = rz.befehlszeile(__doc__, [("datei", "FILE")], "rules/avubar/Bewegliche_WG.def")
    try:
        text = rz.datei_text(KOPF, lies(args.datei, args.tabellen))
    except (Fehler, OSError, KeyError) as e:
        sys.exit("gen_avubar_bewegliche_regeln: %s" % e)
    alt = rz.alter_text(args.out)
    if alt is not None and FREMDER_BLOCK in alt:
        text = text.rstrip("\n") + "\n\n" + alt[alt.index(FREMDER_BLOCK):]
    rz.schreibe_alle({args.out: text})


if __name__ == "__main__":
    main()
