#!/usr/bin/env python3
"""Write the rule rows of the supplementary balance ER: decrease amounts,
their list rows, the grand totals, the profit effect and the taxable profit.

Usage: gen_er_minder_regeln.py FILE [--out DIR] [--spalten FILE] [--tabellen FILE]

FILE is the Markdown description of these rules. From its five rule
sections the script takes:
  - the class table of the fixed-asset decrease amounts, the three column
    phrases, the two sentence frames and the message tables of each class;
  - the class, field and rule tables and the messages of the remaining
    decrease-amount classes;
  - the class, field and rule tables of the list-row designations, their
    message template and the two messages it quotes;
  - the class-totals table, the rule table and the messages of the grand
    totals;
  - the rule table with its component columns, the formulas and the messages
    of the profit effect and the taxable profit;
and writes into DIR (default rules/er) minderbetrag_anlagen.def,
minderbetrag_uebrige.def, minderbetrag_bezeichnungen.def, gesamtsummen.def
and gewinnauswirkung.def, and the list of the decrease-amount columns (items
field, total field, the two rule ids, class, column, whether the column
admits negatives) to --spalten (default tests/rules_er/er_minderbetrag_spalten.py).

Stops, writing nothing, unless it finds exactly 48, 30, 6, 6 and 8 rules;
every id follows its scheme; every message of the column rules equals its
sentence frame with column phrase and class name; the designation messages
equal the template and the two quoted texts; every key is its formula; every
field lies where its role puts it. Field ids are taken from the tables only.
Standard library only.
"""

import re

from regelimport.markdown import section, table_rows
import regelimport as ri
from gen_er_regeln import haupt
from regelimport import c_text
from regelimport.zellen import code, feldnamen, zitat

TITEL_ANLAGE = "Decrease amounts of fixed assets"
TITEL_UEBRIGE = "Decrease amounts of financial assets, current assets, reserves and other corrections"
TITEL_EINZ = "List rows of the decrease amounts"
TITEL_GESAMT = "Totals of the increase and decrease amounts"
TITEL_GEWINN = "Profit effect and taxable profit of the supplementary balance"
ANZAHL = {"anlage": 48, "uebrige": 30, "einz": 6, "gesamt": 6, "gewinn": 8}
SPALTEN = ("a", "b", "c")
SPALTENNAME = {"a": "begin", "b": "neutral", "c": "effective"}
MINDER = "/ER/Minderbetraege"


Fehler = ri.Fehler


def meldungsliste(text):
    """name -> message of the list lines "- `ER_...`: "..."" of a section."""
    return dict(re.findall(r'^- `(ER_\d{6})`: "([^"]+)"$', text, re.M))


Felder = ri.Gruppenfelder


# --- The column rules of the decrease amounts --------------------------------------

def rahmen(text):
    """The column phrases and the two sentence frames of the column rules."""
    m = re.search(r'Column phrases: \(a\) "([^"]+)", \(b\) "([^"]+)", \(c\) "([^"]+)"\.', text)
    if not m:
        raise Fehler("decrease amounts: no column phrases")
    phrasen = dict(zip(SPALTEN, m.groups()))
    vorlagen = {}
    for art, kurz in (("Missing-total rule", "ohne"), ("Total-mismatch rule", "mit")):
        m = re.search(r'%s: "([^"]+)" \+ column phrase \+ "([^"]+)" \+ class name \+ "([^"]+)"' % art, text)
        if not m:
            raise Fehler("decrease amounts: no sentence frame of the %s" % art)
        vorlagen[kurz] = m.groups()
    return phrasen, vorlagen


def spaltenregeln(felder, klasse, name_klasse, zeilen_, summen, ids, phrasen, vorlagen, meldungen):
    """The six rules of one class; ids: the six rule names in id order."""
    regeln, spalten = [], []
    for k, spalte in enumerate(SPALTEN):
        einzel, summe = zeilen_[k], summen[k]
        felder.liegt(einzel, "%s/%s/Einz" % (MINDER, klasse))
        felder.liegt(summe, "%s/%s/Sum" % (MINDER, klasse))
        ohne, mit = ids[2 * k], ids[2 * k + 1]
        for name, art in ((ohne, "ohne"), (mit, "mit")):
            a, b, c = vorlagen[art]
            meldung = a + phrasen[spalte] + b + name_klasse + c
            if meldungen.get(name) != meldung:
                raise Fehler("%s: the message %r differs from its frame %r" % (name, meldungen.get(name), meldung))
        r1 = ri.Regel(ohne, "%s/%s/%s" % (MINDER, klasse, ohne), ohne[3:], summe, meldungen[ohne])
        r1.familie = "PRESENCE_CHAIN"
        r1.argumente = "%s, PRAESENZ(hatWert, FELD_ZEILEN(%s)), PRAESENZ(isLeer, %s)" % (
            felder.gestalt(summe), c_text(einzel), c_text(summe))
        r2 = ri.Regel(mit, "%s/%s/%s" % (MINDER, klasse, mit), mit[3:], summe, meldungen[mit])
        r2.familie = "TOTAL_RECONCILE"
        r2.argumente = "%s, %s, PARTS(FELD_ZEILEN(%s))" % (felder.gestalt(summe), c_text(summe), c_text(einzel))
        regeln += [r1, r2]
        spalten.append((einzel, summe, r1.id, r2.id, klasse, SPALTENNAME[spalte], felder.vorzeichen(einzel)))
    return regeln, spalten


def lies_anlage(zeilen, felder):
    teil = section(zeilen, TITEL_ANLAGE)
    text = "\n".join(teil)
    phrasen, vorlagen = rahmen(text)
    # The message tables, one per class, after "Class `X` (rule keys ...):".
    meldungen, schluessel = {}, {}
    aktuell = None
    for i, z in enumerate(teil):
        m = re.match(r'^Class `(\w+)` \(rule keys "([^"]+)" followed by the rule name\):$', z)
        if m:
            aktuell = m.group(1)
            if m.group(2) != "%s/%s/" % (MINDER, aktuell):
                raise Fehler("%s: rule keys %s" % (aktuell, m.group(2)))
            for r in table_rows(teil[i:], "| rule | rule id | column | kind of rule | message |"):
                name = code(r[0])
                if zitat(r[1]) != name[3:]:
                    raise Fehler("%s: rule id %s" % (name, r[1]))
                meldungen[name] = zitat(r[4])
                schluessel[name] = aktuell
    kopf = "| class element | name in the messages | form line | designation (not read) |"
    regeln, spalten = [], []
    for c, z in enumerate(table_rows(teil, kopf)):
        klasse, name_klasse = code(z[0]), z[1].strip()
        einzel, summen = feldnamen(z[4]), feldnamen(z[5])
        m = re.fullmatch(r"`(ER_\d{6})` to `(ER_\d{6})`", z[6].strip())
        erwartet = ["ER_%d" % (669201 + 10 * c + k) for k in range(6)]
        if not m or [m.group(1), m.group(2)] != [erwartet[0], erwartet[-1]]:
            raise Fehler("%s: rules %s, expected %s to %s" % (klasse, z[6], erwartet[0], erwartet[-1]))
        for name in erwartet:
            if schluessel.get(name) != klasse:
                raise Fehler("%s: not in the message table of %s" % (name, klasse))
        r, s = spaltenregeln(felder, klasse, name_klasse, einzel, summen, erwartet, phrasen, vorlagen, meldungen)
        regeln += r
        spalten += s
    if len(meldungen) != len(regeln):
        raise Fehler("fixed assets: %d messages, %d rules" % (len(meldungen), len(regeln)))
    return regeln, spalten, (phrasen, vorlagen)


def lies_uebrige(zeilen, felder, frames):
    phrasen, vorlagen = frames
    teil = section(zeilen, TITEL_UEBRIGE)
    text = "\n".join(teil)
    meldungen = meldungsliste(text)
    namen = [(code(z[0]), zitat(z[3])) for z in table_rows(teil, "| class element | form line | what the list holds |")]
    felder_ = {code(z[0]): feldnamen(", ".join(z[1:7]))
               for z in table_rows(teil, "| class element | row (a) | row (b) | row (c) |")}
    tabelle = table_rows(teil, "| rule | class element | column | template | rows read | total read and anchor |")
    regeln, spalten = [], []
    for c, (klasse, name_klasse) in enumerate(namen):
        ids = ["ER_6693%d%d" % (c, k) for k in range(1, 7)]
        zeilen_tab = [z for z in tabelle if code(z[1]) == klasse]
        if [code(z[0]) for z in zeilen_tab] != ids:
            raise Fehler("%s: rules %s, expected %s" % (klasse, [code(z[0]) for z in zeilen_tab], ids))
        f = felder_[klasse]
        for k, z in enumerate(zeilen_tab):
            spalte = SPALTEN[k // 2]
            art = "missing-total rule" if k % 2 == 0 else "total-mismatch rule"
            if z[2].strip() != "(%s)" % spalte or z[3].strip() != art:
                raise Fehler("%s: column %s, template %s" % (ids[k], z[2], z[3]))
            if [z[4].strip(), z[5].strip()] != [f[k // 2], f[3 + k // 2]]:
                raise Fehler("%s: fields %s, %s differ from the field table" % (ids[k], z[4], z[5]))
        r, s = spaltenregeln(felder, klasse, name_klasse, f[:3], f[3:], ids, phrasen, vorlagen, meldungen)
        regeln += r
        spalten += s
    if len(meldungen) != len(regeln):
        raise Fehler("other classes: %d messages, %d rules" % (len(meldungen), len(regeln)))
    return regeln, spalten


# --- The designations of the decrease-amount list rows ------------------------------

def lies_einz(zeilen, felder):
    teil = section(zeilen, TITEL_EINZ)
    text = "\n".join(teil)
    anfang, ende = ri.gruppen(r'The message of every rule is the text "([^"]+)", then the class label of the first '
                              r'table, then "([^"]+)"', text, "designations: no message template")
    zitiert = dict(re.findall(r'`(ER_\d{6})` reports "([^"]+)"', text))
    if len(zitiert) != 2:
        raise Fehler("designations: %d quoted messages" % len(zitiert))
    namen = {code(z[0]): zitat(z[3]) for z in table_rows(teil, "| class element | form line | what the list holds |")}
    felder_ = {code(z[0]): feldnamen(", ".join(z[1:5]))
               for z in table_rows(teil, "| class element | designation | amount (a) |")}
    regeln = []
    for z in table_rows(teil, "| rule | rule key | rule id | anchor |"):
        name, schluessel, regelid, anker = code(z[0]), zitat(z[1]), z[2].strip(), z[3].strip()
        m = re.fullmatch(r"/ER/Minderbetraege/(\w+)/Einz/" + name, schluessel)
        if not m or regelid != name[3:]:
            raise Fehler("%s: key %s, id %s" % (name, schluessel, regelid))
        klasse = m.group(1)
        d, *betraege = felder_[klasse]
        if d != anker:
            raise Fehler("%s: anchor %s, designation %s" % (name, anker, d))
        for f in felder_[klasse]:
            felder.liegt(f, "%s/%s/Einz" % (MINDER, klasse))
        r = ri.Regel(name, schluessel, regelid, anker, anfang + namen[klasse] + ende)
        r.familie = "PRESENCE_CHAIN"
        r.argumente = "%s, PRAESENZ(isLeer, %s), PRAESENZ(hatWert, %s)" % (
            felder.gestalt(d, zeilen=True), c_text(d), ", ".join(c_text(b) for b in betraege))
        regeln.append(r)
    fertig = {r.name: r.meldung for r in regeln}
    for name, meldung in zitiert.items():
        if fertig.get(name) != meldung:
            raise Fehler("designations: the composed message of %s differs from the quoted one" % name)
    return regeln


# --- Grand totals, profit effect and taxable profit ---------------------------------

def vorlagenregel(felder, name, schluessel, regelid, vorlage, ziel, komponenten, meldung, formel=None):
    if regelid != name[3:]:
        raise Fehler("%s: rule id %s" % (name, regelid))
    if schluessel != felder.behaelter(ziel) + "/" + name:
        raise Fehler("%s: key %s, anchor at %s" % (name, schluessel, felder.behaelter(ziel)))
    r = ri.Regel(name, schluessel, regelid, ziel, meldung)
    g = felder.gestalt(ziel)
    k = ", ".join(c_text(f) for f in komponenten)
    if vorlage == "reconciliation rule" and formel is None:
        r.familie = "TOTAL_RECONCILE"
        r.argumente = "%s, %s, PARTS(%s)" % (g, c_text(ziel), k)
    elif vorlage == "reconciliation rule":
        r.familie = "PRESENCE_COMPARE"
        terme = [c_text(formel[0][1])] + ["%s(%s)" % ("PLUS" if z == "+" else "MINUS", c_text(f)) for z, f in formel[1:]]
        r.argumente = "%s, PRAESENZ(alleHabenWert, %s),\n    PRAESENZ(hatWert, %s),\n    CMP(UNGLEICH, ZAHL(%s), FOLD(%s))" % (
            g, c_text(ziel), k, c_text(ziel), ", ".join(terme))
    elif vorlage == "missing-target rule":
        r.familie = "PRESENCE_CHAIN"
        r.argumente = "%s, PRAESENZ(isLeer, %s), PRAESENZ(hatWert, %s)" % (g, c_text(ziel), k)
    elif vorlage == "lone-target rule":
        r.familie = "PRESENCE_CHAIN"
        r.argumente = "%s, PRAESENZ(alleHabenWert, %s), PRAESENZ(isLeer, %s)" % (g, c_text(ziel), k)
    elif vorlage == "pair-presence rule":
        if komponenten[0] != ziel or len(komponenten) != 2:
            raise Fehler("%s: the pair %s is not anchored at its first field" % (name, komponenten))
        r.familie = "PRESENCE_CHAIN"
        r.argumente = "%s, PRAESENZ(nichtGemeinsamAngegeben, %s)" % (g, k)
    else:
        raise Fehler("%s: template %s" % (name, vorlage))
    return r


def lies_gesamt(zeilen, felder, spalten):
    teil = section(zeilen, TITEL_GESAMT)
    text = "\n".join(teil)
    meldungen = meldungsliste(text)
    mehr, minder = [], []
    kopf = "| class element | what the class holds | increase amounts: field, form line |"
    for z in table_rows(teil, kopf):
        klasse = code(z[0])
        for zelle, liste, bereich in ((z[2], mehr, "/ER/Mehrbetrag"), (z[3], minder, MINDER)):
            if zelle.strip() == "(no such class)":
                continue
            m = re.fullmatch(r"(E\d{7}), (\d+)", zelle.strip())
            if not m:
                raise Fehler("class totals: %r" % zelle)
            felder.liegt(m.group(1), "%s/%s/Sum" % (bereich, klasse))
            liste.append((int(m.group(2)), m.group(1), klasse))
    for liste, n in ((mehr, 14), (minder, 13)):
        if len(liste) != n or [z for z, _, _ in liste] != sorted(z for z, _, _ in liste):
            raise Fehler("class totals: %d, expected %d in form-line order" % (len(liste), n))
    # The decrease totals are the effective-column totals of the column rules,
    # the increase totals those of the increase-amount rows (or the low-value
    # total, whose class has no column rules).
    wirksam = {(s[4], "minder"): s[1] for s in spalten if s[5] == "effective"}
    for _, feld, klasse in minder:
        if wirksam.get((klasse, "minder")) != feld:
            raise Fehler("class total %s of %s is not the effective column's total" % (feld, klasse))
    komponenten = {"E6600810": [f for _, f, _ in mehr], "E6600820": [f for _, f, _ in minder]}
    regeln = []
    for z in table_rows(teil, "| rule | rule key | rule id | template | target field and anchor |"):
        name, ziel = code(z[0]), z[4].strip()
        if ziel not in komponenten:
            raise Fehler("%s: target %s" % (name, ziel))
        regeln.append(vorlagenregel(felder, name, zitat(z[1]), z[2].strip(), z[3].strip(), ziel,
                                    komponenten[ziel], meldungen.get(name) or ""))
    if any(not r.meldung for r in regeln) or len(meldungen) != len(regeln):
        raise Fehler("grand totals: %d messages, %d rules" % (len(meldungen), len(regeln)))
    return regeln, {"mehr": [f for _, f, _ in mehr], "minder": [f for _, f, _ in minder]}


def lies_gewinn(zeilen, felder):
    teil = section(zeilen, TITEL_GEWINN)
    text = "\n".join(teil)
    meldungen = meldungsliste(text)
    formeln = {}
    for name, rest in re.findall(r"^\d\. `(ER_\d{6})`: (the value of E\d{7}(?:,? (?:plus|minus) the value of E\d{7})+)",
                                 text, re.M):
        terme = re.findall(r"(?:^|(plus|minus) )the value of (E\d{7})", rest)
        formeln[name] = [("+" if z != "minus" else "-", f) for z, f in terme]
    kopf = "| rule | rule key | rule id | template | target field and anchor | component fields, in this order |"
    regeln = []
    for z in table_rows(teil, kopf):
        name, ziel, komponenten = code(z[0]), z[4].strip(), feldnamen(z[5])
        vorlage = z[3].strip()
        formel = None
        if vorlage == "reconciliation rule":
            formel = formeln.get(name)
            if not formel or [f for _, f in formel] != komponenten:
                raise Fehler("%s: formula %s, components %s" % (name, formel, komponenten))
        regeln.append(vorlagenregel(felder, name, zitat(z[1]), z[2].strip(), vorlage, ziel, komponenten,
                                    meldungen.get(name) or "", formel))
    if any(not r.meldung for r in regeln) or len(meldungen) != len(regeln) or len(formeln) != 2:
        raise Fehler("profit effect: %d messages, %d formulas, %d rules" % (len(meldungen), len(formeln), len(regeln)))
    return regeln, formeln


# --- Writing --------------------------------------------------------------------

def spalten_text(spalten, summen, formeln):
    text = ['"""The columns of the ER decrease amounts: (items field, total field,',
            "items-without-total rule id, sum rule id, class, column, negatives admitted);",
            "the class totals of the two grand totals in form-line order; the formulas",
            "of the profit effect and the taxable profit (sign, field), left to right.",
            'Kept by hand; scripts/gen_er_minder_regeln.py writes it anew from the tables of a new year."""', "", "SPALTEN = ["]
    for s in spalten:
        text.append("    (%r, %r, %r, %r, %r, %r, %r)," % s)
    text.append("]")
    text.append("")
    text.append("KLASSENSUMMEN = {")
    for k in ("mehr", "minder"):
        text.append("    %r: %r," % (k, summen[k]))
    text.append("}")
    text.append("")
    text.append("FORMELN = {")
    for k in sorted(formeln):
        text.append("    %r: %r," % (k[3:], formeln[k]))
    text.append("}")
    return "\n".join(text) + "\n"


def lies(zeilen, felder):
    teile = {}
    teile["anlage"], spalten, frames = lies_anlage(zeilen, felder)
    teile["uebrige"], s2 = lies_uebrige(zeilen, felder, frames)
    spalten += s2
    teile["einz"] = lies_einz(zeilen, felder)
    teile["gesamt"], summen = lies_gesamt(zeilen, felder, spalten)
    teile["gewinn"], formeln = lies_gewinn(zeilen, felder)
    ri.pruefe_anzahl(teile, ANZAHL)
    dateien = {"minderbetrag_anlagen": "anlage", "minderbetrag_uebrige": "uebrige",
               "minderbetrag_bezeichnungen": "einz", "gesamtsummen": "gesamt", "gewinnauswirkung": "gewinn"}
    return {datei: teile[k] for datei, k in dateien.items()}, spalten_text(spalten, summen, formeln)


def main():
    haupt(__doc__, "gen_er_minder_regeln", "tests/rules_er/er_minderbetrag_spalten.py", lies)


if __name__ == "__main__":
    main()
