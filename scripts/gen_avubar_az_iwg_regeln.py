#!/usr/bin/env python3
"""Write the rule rows of the study room, the intangible assets and the
vehicle sums of the asset register.

Usage: gen_avubar_az_iwg_regeln.py FILE [--tabellen FILE] [--out DIR]

FILE is the Markdown description of the asset-register checks of the study
room (/AVUBAR/Arbeitszimmer), the intangible assets (/AVUBAR/Immaterielle_WG)
and the vehicles (/AVUBAR/Bewegliche_WG/KFZ). The script reads from it:

  - the field layout table of the asset groups (group, the group's name in
    the messages, designation, and per column the row field / the sum
    field), and checks every field's path against the form's field table
    (--tabellen, default validator/meta/Q35Tabellen.cpp);
  - the designation rules (the amount columns of each group and the members
    with their messages in a table cell);
  - the missing sums (members with item field, sum field and message);
  - the reconciled sums (members, messages in bullets by quoted id);
  - the closing book values of the sums and of the items (key, id, role,
    presence list, terms; messages in bullets by quoted id);
  - the presence of the closing sums (messages in bullets by unquoted id) and
    of the closing values of the items (one text given once for three ids).

Every item field and sum field a rule names is checked against the layout
table: both lie in the same group and column, the item in the group's Einz
and the sum in its Sum. "\u2212" is written "-".

It writes rules/avubar/Arbeitszimmer.def, Immaterielle_WG.def and
Bewegliche_WG.def (in DIR of --out), one row per rule in the format of
scripts/gen_avubar_grundstueck_regeln.py. In a file that already holds rows
of other rules the script rewrites only the block between its own marker
lines. Stops, writing nothing, unless it finds exactly 66 rules with the
counts of ZAEHLUNG. Standard library only.
"""

import functools
import os
import re
import sys

import regelimport as ri
from regelimport import register as rz
from regelimport.markdown import section, table_rows

from regelimport.modell import Fehler
from regelimport.zellen import felder_in, wort, zeilen_der_datei, zitat_in

LAYOUT = "Rule frame and field layout of the asset-register checks"
# Title of each part, its number of rules and the shape of its rules.
ZAEHLUNG = [
    ("Designation required for itemised assets", 3, "rows"),
    ("Sum required when items are declared", 22, "single"),
    ("Declared sum equals the sum of the items", 17, "single"),
    ("Closing book value of the declared sums, study room and intangible assets", 6, "single"),
    ("Closing book value of each item, study room and intangible assets", 6, "rows"),
    ("Presence of the closing sums, study room and intangible assets", 6, "single"),
    ("Presence of the closing values of the items, study room and intangible assets", 6, "rows"),
]
ANZAHL = 66
# The output file of each section.
DATEIEN = {
    "/AVUBAR/Arbeitszimmer": "Arbeitszimmer.def",
    "/AVUBAR/Immaterielle_WG": "Immaterielle_WG.def",
    "/AVUBAR/Bewegliche_WG": "Bewegliche_WG.def",
}
GRUPPEN = ("/AVUBAR/Arbeitszimmer/Anteil_Grund_u_Boden", "/AVUBAR/Arbeitszimmer/Anteil_Gebauede",
           "/AVUBAR/Immaterielle_WG", "/AVUBAR/Bewegliche_WG/KFZ")
SPALTEN = ("cost", "opening book value", "additions", "special depreciation", "depreciation", "disposals",
           "closing book value")
ANFANG = "// Rows written by scripts/gen_avubar_az_iwg_regeln.py; kept by hand."
ENDE = "// End of the rows written by scripts/gen_avubar_az_iwg_regeln.py."


# --- The layout table ----------------------------------------------------------

class Gruppe:
    def __init__(self, pfad, name, bezeichnung, spalten):
        # spalten: column -> (row field, sum field)
        self.pfad, self.name, self.bezeichnung, self.spalten = pfad, name, bezeichnung, spalten

    def spalte_von(self, feld):
        for s, paar in self.spalten.items():
            if feld in paar:
                return s
        raise Fehler("%s is no amount field of %s" % (feld, self.pfad))


def layout(teil):
    kopf = "| asset group | name in the messages | designation |"
    zeilen = table_rows(teil, kopf)
    kopfzeile = next(z for z in teil if z.startswith(kopf))
    spalten = [c.strip() for c in kopfzeile.strip().strip("|").split("|")][3:]
    if tuple(spalten) != SPALTEN:
        raise Fehler("layout table: columns %s" % spalten)
    aus = {}
    for z in zeilen:
        pfad = wort(z[0])
        if pfad not in GRUPPEN:
            continue
        paare = {}
        for s, zelle in zip(SPALTEN, z[3:]):
            m = re.match(r"(E\d{7}) / (E\d{7})", zelle)
            if m:
                paare[s] = (m.group(1), m.group(2))
            elif zelle.strip() != "none":
                raise Fehler("layout table: %s, %s: %r" % (pfad, s, zelle))
        aus[pfad] = Gruppe(pfad, zitat_in(z[1]), felder_in(z[2])[0], paare)
    if sorted(aus) != sorted(GRUPPEN):
        raise Fehler("layout table: groups %s" % sorted(aus))
    return aus


def gruppe_des_schluessels(schluessel, name):
    pfad = schluessel[:-len("/" + name)]
    for ende in ("/Einz", "/Sum"):
        if pfad.endswith(ende):
            pfad = pfad[:-len(ende)]
    if pfad not in GRUPPEN:
        raise Fehler("%s: key %s names no group" % (name, schluessel))
    return pfad


def regel(titel, schluessel, rid, anker, meldung, familie, form, argumente):
    name = schluessel.rsplit("/", 1)[1]
    r = rz.regel(titel, name, schluessel, rid, anker, meldung, familie, form, argumente)
    r.gruppe = gruppe_des_schluessels(schluessel, name)
    return r


# --- The parts ---------------------------------------------------------------

def bezeichnungen(teil, titel):
    spalten = {}
    for z in table_rows(teil, "| asset group | designation | amount columns, in order |"):
        spalten[wort(z[0])] = (wort(z[1]), felder_in(z[2]))
    aus = []
    for z in table_rows(teil, "| rule key | rule id | anchor | message |"):
        schluessel, rid, anker = wort(z[0]), wort(z[1]), wort(z[2])
        r = regel(titel, schluessel, rid, anker, zitat_in(z[3]), "PRESENCE_CHAIN", "rows", None)
        bez, betraege = spalten[r.gruppe]
        if bez != anker:
            raise Fehler("%s: anchor %s, the designation is %s" % (r.name, anker, bez))
        r.argumente = [("isLeer", [anker]), ("hatWert", betraege)]
        aus.append(r)
    return aus


def fehlende_summen(teil, titel):
    aus = []
    for z in table_rows(teil, "| rule key | rule id | column | item field | sum field (anchor) | message |"):
        schluessel, rid, spalte, e, s = wort(z[0]), wort(z[1]), z[2].strip(), wort(z[3]), wort(z[4])
        r = regel(titel, schluessel, rid, s, zitat_in(z[5]), "PRESENCE_CHAIN", "single",
                  [("hatWert", [e + "[]"]), ("isLeer", [s])])
        r.paar = (spalte, e, s)
        aus.append(r)
    return aus


def summenabgleich(teil, titel):
    meldungen = rz.nachrichten_nach_id(teil)
    aus = []
    kopf = "| rule key | rule id | group | column | item field | sum field (anchor) | operator |"
    for z in table_rows(teil, kopf):
        schluessel, rid, spalte, e, s = wort(z[0]), wort(z[1]), z[3].strip(), wort(z[4]), wort(z[5])
        if not z[6].startswith("1 "):
            raise Fehler("%s: operator %r" % (rid, z[6]))
        r = regel(titel, schluessel, rid, s, meldungen[rid], "TOTAL_RECONCILE", "single", (s, [e + "[]"]))
        if wort(z[2]) != r.gruppe.rsplit("/", 1)[1]:
            raise Fehler("%s: group %s, the key says %s" % (rid, z[2], r.gruppe))
        r.paar = (spalte, e, s)
        aus.append(r)
    return aus


def schlusswerte(teil, titel, form):
    kopf = "| rule key | rule id | rule | presence test (`RuntimeController::hatWert`) | C | comparisons |"
    meldungen = rz.nachrichten_nach_id(teil)
    anker_zeile = [z for z in teil if z.startswith("Anchors: ")]
    if len(anker_zeile) != 1:
        raise Fehler("%s: no anchors line" % titel)
    anker_genannt = set(re.findall(r'"(E\d{7})"', anker_zeile[0]))
    aus, vorige = [], None
    for z in table_rows(teil, kopf):
        schluessel, rid = wort(z[0]), wort(z[1])
        rolle, praesenz, t, vergleich = rz.schlusswert(z, vorige, rid)
        vorige = t
        if rolle == "DIFF":
            anker = re.search(r"`(E\d{7})` != C", vergleich)
            if not anker:
                raise Fehler("%s: comparisons %r" % (rid, z[5]))
            anker = anker.group(1)
        else:
            anker = aus[-1].anker if aus and aus[-1].argumente[2] is t else None
        if anker not in anker_genannt:
            raise Fehler("%s: anchor %s is not among the anchors %s" % (rid, anker, sorted(anker_genannt)))
        aus.append(regel(titel, schluessel, rid, anker, meldungen[rid], "CLOSING_VALUE", form, (rolle, praesenz, t)))
    return aus


def nachrichten(teil):
    """Messages by quoted or unquoted id, and one text for several ids."""
    aus = rz.nachrichten_nach_id(teil)
    for z in teil:
        m = re.match(r'^- ((?:"\d{6}"(?:, | and ))+"\d{6}"): ', z)
        if m:
            text = zitat_in(z[m.end():], ': "') if ': "' in z[m.end():] else zitat_in(z[m.end():])
            for i in re.findall(r"\d{6}", m.group(1)):
                aus[i] = text
    return aus


def praesenz(teil, titel, form, kopf):
    meldungen = nachrichten(teil)
    aus = []
    for z in table_rows(teil, kopf):
        schluessel, rid = wort(z[0]), wort(z[1])
        anker, argumente = rz.praesenz_argumente(z, kopf, rid)
        aus.append(regel(titel, schluessel, rid, anker, meldungen[rid], "PRESENCE_CHAIN", form, argumente))
    return aus


# --- Reading and checking -----------------------------------------------------

def lies(pfad, tabellen):
    zeilen = zeilen_der_datei(pfad)
    gruppen = layout(section(zeilen, LAYOUT))
    teile, titel = rz.teile_der_zaehlung(zeilen, ZAEHLUNG)
    regeln = rz.regeln_der_teile(teile, titel, (
        bezeichnungen, fehlende_summen, summenabgleich,
        functools.partial(schlusswerte, form="single"), functools.partial(schlusswerte, form="rows"),
        functools.partial(praesenz, form="single", kopf="| rule key | rule id | kind | presence list, in order |"),
        functools.partial(praesenz, form="rows",
                          kopf="| rule key | rule id | kind | presence list (`RuntimeController::hatWert`)")))

    rz.pruefe_teile(regeln, teile, ZAEHLUNG, r"error rules|rule kind 0|kind 0 \(error\)|of kind 0|rule kind 0 throughout",
                    ANZAHL)

    felder = ri.Formfelder(tabellen)
    for g in gruppen.values():
        for s, (e, summe) in g.spalten.items():
            if felder.pfad(e) != "%s/Einz/%s" % (g.pfad, e) or felder.pfad(summe) != "%s/Sum/%s" % (g.pfad, summe):
                raise Fehler("%s, %s: %s / %s lie at %s / %s" % (g.pfad, s, e, summe, felder.pfad(e),
                                                                 felder.pfad(summe)))
        if felder.pfad(g.bezeichnung) != "%s/Einz/%s" % (g.pfad, g.bezeichnung):
            raise Fehler("%s: designation %s lies at %s" % (g.pfad, g.bezeichnung, felder.pfad(g.bezeichnung)))
    for r in regeln:
        pruefe(r, gruppen[r.gruppe], felder)
    return regeln


def pruefe(r, g, felder):
    rz.pruefe_id(r)
    if not felder.pfad(r.anker).startswith(r.gruppe + "/"):
        raise Fehler("%s: anchor %s lies outside %s" % (r.name, r.anker, r.gruppe))
    einz = "%s/Einz/" % g.pfad
    for f in rz.felder_von(r):
        spalte = f.endswith("[]")
        f = f.rstrip("[]")
        if f != g.bezeichnung:
            g.spalte_von(f)
        if spalte and not felder.pfad(f).startswith(einz):
            raise Fehler("%s: the column %s lies in no row of %s" % (r.name, f, g.pfad))
        if r.form == "rows" and not felder.pfad(f).startswith(einz):
            raise Fehler("%s: %s lies outside the rows of %s" % (r.name, f, g.pfad))
        if r.form == "single" and not spalte and not felder.pfad(f).startswith(g.pfad + "/Sum/"):
            raise Fehler("%s: %s is no sum of %s" % (r.name, f, g.pfad))
    # Item and sum of one column: the pair of the layout table.
    if hasattr(r, "paar"):
        spalte, e, s = r.paar
        if g.spalten.get(spalte) != (e, s):
            raise Fehler("%s: %s / %s, the layout gives %s for %s" % (r.name, e, s, g.spalten.get(spalte), spalte))
    # The closing-value rules: every term and the anchor in one column each.
    if r.familie == "CLOSING_VALUE":
        index = 0 if r.form == "rows" else 1
        if g.spalten["closing book value"][index] != r.anker:
            raise Fehler("%s: anchor %s is not the closing book value" % (r.name, r.anker))
        erwartet = [s for s in ("opening book value", "additions", "special depreciation", "depreciation",
                                "disposals") if s in g.spalten]
        if [g.spalte_von(f) for _, f in r.argumente[2]] != erwartet:
            raise Fehler("%s: terms %s" % (r.name, r.argumente[2]))
    try:
        rz.setze_gestalt(r, felder)
    except ValueError as e:
        raise Fehler("%s: %s" % (r.name, e))


# --- Writing -------------------------------------------------------------------

def datei_text(alt, regeln, abschnitt):
    neu = rz.block([ANFANG], ENDE, regeln)
    ersetzt = rz.ersetze_block(alt, ANFANG, ENDE, neu, "%s: the block of this script has no end marker" % abschnitt)
    if ersetzt is not None:
        return ersetzt
    if alt is not None and "RULE_" in alt:
        return alt.rstrip("\n") + "\n\n" + neu
    kopf = ["// The rules of %s in the asset register, one row per rule:" % abschnitt,
            "// RULE_<family>(name, key, kind, anchor, id, message, shape, ...).", ""]
    return "\n".join(kopf) + neu


def main():
    args = rz.befehlszeile(__doc__, [("datei", "FILE")], "rules/avubar")
    try:
        regeln = lies(args.datei, args.tabellen)
        texte = {}
        for abschnitt, datei in DATEIEN.items():
            pfad = os.path.join(args.out, datei)
            eigene = [r for r in regeln if r.gruppe.startswith(abschnitt + "/") or r.gruppe == abschnitt]
            texte[pfad] = datei_text(rz.alter_text(pfad), eigene, abschnitt)
        if sum(len([r for r in regeln if r.gruppe.startswith(a)]) for a in DATEIEN) != ANZAHL:
            raise Fehler("a rule outside the three sections")
    except (Fehler, OSError, KeyError, StopIteration) as e:
        sys.exit("gen_avubar_az_iwg_regeln: %s" % e)
    rz.schreibe_alle(texte)


if __name__ == "__main__":
    main()
