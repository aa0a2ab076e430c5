#!/usr/bin/env python3
"""Write the rule rows of the UBAR general and supplementary data.

Usage: gen_ubar_allg_regeln.py FILE [--out DIR]

FILE is the Markdown description of the form's validator and its first
rules. From its six rule sections the script takes every rule block (name,
key, rule id, kind, anchor, message), the table of the legal-form entry
rules, the parameter table of the reserve lists and the field lists of the
land-disposal and home-office rules, and writes one .def file per section
into DIR (default rules/ubar): allg.def, abw_zeitraum.def,
steuerberater.def, erg_angabe.def, zus_angabe_einzeluntern.def.

A row is RULE_<FAMILY>(name, "key", kind, "anchor", "id", "message", ...);
the first four arguments stand on its first line, and the first family
argument is the range shape, from the form's field table
(validator/meta/Q35Tabellen.cpp, or --tabellen). Which family a rule
belongs to, and the arguments of the families that are not tables (the
presence chains, the total reconciliations, the withdrawal and contribution
lists), are written by hand below from the rules' conditions; the script
checks that every field they name occurs in the rule's own block.

Stops, writing nothing, unless it finds exactly 72 rules, each key is its
section path + "/" + name, each id the digits of the name, each table and
list complete. Standard library only.
"""

import argparse
import os
import re
import sys

from regelimport.markdown import section, table_rows
import regelimport as ri
from regelimport import Formfelder, c_text
from regelimport import Fehler

TITEL = [
    "Rules of the general data and the deviating business year",
    "Rules of the general data: legal form and land disposals",
    "Rules of the general data: kind of income, owner and legal form",
    "Rules of the tax adviser and of withdrawals and contributions",
    "Rules of reserves and balancing items: rows and totals",
    "Rules of reserves and balancing items: grand totals and limits",
]
ANZAHL = 72
ABSCHNITTE = [  # key prefix -> file
    ("/UBAR/Allg/", "allg"),
    ("/UBAR/Abw_Zeitraum/", "abw_zeitraum"),
    ("/UBAR/Steuerberater/", "steuerberater"),
    ("/UBAR/Erg_Angabe/", "erg_angabe"),
    ("/UBAR/Zus_Angabe_EinzelUntern/", "zus_angabe_einzeluntern"),
]

# The families, written by hand from the rules' conditions. Rules that are
# not named here are RULE_CUSTOM with a body in the section's source.
REQUIRED = ["Ubar_600010", "Ubar_600035", "Ubar_600050", "Ubar_600065", "Ubar_600078", "Ubar_600079"]
# name -> the tests in their order, each (test, fields).
PRESENCE_CHAIN = {
    "Ubar_600013": [("nichtGemeinsamAngegeben", ["E6000023", "E6000024", "E6000025"])],
    "Ubar_600022": [("nichtGemeinsamAngegeben", ["E6000302", "E6000303"])],
    "Ubar_600015": [("alleHabenWert", ["E6000035"]), ("isLeer", ["E6000028"])],
    "Ubar_600016": [("alleHabenWert", ["E6000022"]), ("isLeer", ["E6000035"])],
    "Ubar_600017": [("alleHabenWert", ["E6000022"]), ("mindestensEinerLeer", ["E6000028", "E6000030", "E6000031"])],
    "Ubar_600859": [("hatWert", ["E6005901", "E6006901", "E6005401"]), ("isLeer", ["E6006301"])],
    "Ubar_600862": [("alleHabenWert", ["E6006301"]), ("isLeer", ["E6005901", "E6006901", "E6005401"])],
    "Ubar_600884": [("alleHabenWert", ["E6006302"]), ("isLeer", ["E6005902", "E6005402"])],
    "Ubar_600889": [("hatWert", ["E6005902", "E6005402"]), ("isLeer", ["E6006302"])],
    "Ubar_600891": [("alleHabenWert", ["E6006320"]), ("isLeer", ["E6006301", "E6006302"])],
}
# name -> (total, parts)
TOTAL_RECONCILE = {
    "Ubar_600875": ("E6006301", ["E6005901", "E6006901", "E6005401"]),
    "Ubar_600990": ("E6006302", ["E6005902", "E6005402"]),
}
# The withdrawal and contribution lists: name -> (part, designation, amount, total).
LISTEN_HAND = {
    "Ubar_600480": ("paar", "E6006603", "E6006604", "E6006601"),
    "Ubar_600481": ("ohneSumme", "E6006603", "E6006604", "E6006601"),
    "Ubar_600482": ("summe", "E6006603", "E6006604", "E6006601"),
    "Ubar_600483": ("paar", "E6006704", "E6006707", "E6006701"),
    "Ubar_600484": ("ohneSumme", "E6006704", "E6006707", "E6006701"),
    "Ubar_600485": ("summe", "E6006704", "E6006707", "E6006701"),
}
# The rules whose field lists come from a table of the text.
FELDLISTEN = {"Ubar_600051": 10, "Ubar_600077": 24}


_KOPF = re.compile(r'^\*\*`(Ubar_\d{6})`\*\* \(key "([^"]+)", rule id "(\d+)", (error|hint)\)$')
_ANKER = re.compile(r'^- Anchor: (E\d{7})(?: at row r| in row r| \([^)]*\))?\. '
                    r'(?:Messages as in the table\.|Message: (?:the same text as `(Ubar_\d{6})`: )?"(.*?\.)"(?:\s|$))')
_GRUPPE = re.compile(r'^\*\*`(Ubar_\d{6})`\*\* and \*\*`(Ubar_\d{6})`\*\* to \*\*`(Ubar_\d{6})`\*\* '
                     r'\(each with the key "([^"]+)" followed by its name, the six digits of its name as rule id, '
                     r'(error|hint)\)')


def tabelle_nach(zeilen, anfang, kopf):
    """The cells of the first table whose header starts with `kopf` after the
    first line that starts with `anfang` (None: from the beginning)."""
    i = 0
    if anfang is not None:
        i = next((j for j, z in enumerate(zeilen) if z.startswith(anfang)), None)
        if i is None:
            raise Fehler("no line starting with %r" % anfang)
    return table_rows(zeilen[i:], kopf)


def entferne_code(text):
    return text.strip().strip("`")


def lies_bloecke(teil, regeln):
    """The rule blocks of one section, and the block of the legal-form group."""
    i = 0
    while i < len(teil):
        z = teil[i]
        m = _KOPF.match(z)
        g = _GRUPPE.match(z)
        if not m and not g:
            i += 1
            continue
        ende = next((j for j in range(i + 1, len(teil)) if teil[j].startswith("**`Ubar_")
                     or teil[j].startswith("**") and teil[j].endswith("**")), len(teil))
        block = teil[i:ende]
        anker = [_ANKER.match(b) for b in block if b.startswith("- Anchor:")]
        if len(anker) != 1 or anker[0] is None:
            raise Fehler("%s: no or no readable anchor line" % (m or g).group(1))
        a = anker[0]
        text = "\n".join(block)
        if m:
            if a.group(3) is None:
                raise Fehler("%s: no message" % m.group(1))
            regeln.append(ri.Regel(m.group(1), schluessel=m.group(2), regelid=m.group(3), anker=a.group(1), meldung=a.group(3), familie="CUSTOM", argumente=[], art=1 if m.group(4) == "hint" else 0, text=text, gleich_wie=a.group(2)))
        else:
            # The group block: its rules come from the table below it.
            tabelle = tabelle_nach(teil[i:], None, "| Rule | Further field | Set | Message |")
            erster, von, bis = (int(g.group(k)[5:]) for k in (1, 2, 3))
            namen = ["Ubar_%06d" % erster] + ["Ubar_%06d" % n for n in range(von, bis + 1)]
            if [entferne_code(t[0]) for t in tabelle] != namen:
                raise Fehler("legal-form table: rules %s, expected %s" % ([t[0] for t in tabelle], namen))
            for t in tabelle:
                name = entferne_code(t[0])
                menge = re.findall(r'"([^"]+)"', t[2])
                meldung = re.fullmatch(r'"(.*)"', t[3])
                if not re.fullmatch(r"E\d{7}", t[1]) or not menge or not meldung:
                    raise Fehler("legal-form table: row %s unreadable" % name)
                r = ri.Regel(name, schluessel=g.group(4) + name, regelid=name[5:], anker=a.group(1), meldung=meldung.group(1), familie="CUSTOM", argumente=[], art=1 if g.group(5) == "hint" else 0, text=text + "\n" + "|".join(t), gleich_wie=None)
                r.familie = "LEGAL_FORM_ENTRY"
                r.argumente = [t[1]] + menge
                regeln.append(r)
        i = ende


def lies(pfad):
    zeilen = ri.zeilen_der_datei(pfad)
    regeln = []
    teile = {}
    for titel in TITEL:
        teile[titel] = section(zeilen, titel)
        lies_bloecke(teile[titel], regeln)

    namen = {}
    for r in regeln:
        if r.name in namen:
            raise Fehler("%s occurs twice" % r.name)
        namen[r.name] = r
    if len(regeln) != ANZAHL:
        raise Fehler("%d rules found, expected %d" % (len(regeln), ANZAHL))

    # A message given as the same text as another rule's.
    for r in regeln:
        if r.gleich_wie is not None and namen[r.gleich_wie].meldung != r.meldung:
            raise Fehler("%s: the message differs from that of %s" % (r.name, r.gleich_wie))

    # The parameter table of the reserve lists.
    reserven = tabelle_nach(teile[TITEL[4]], None, "| list below")
    if len(reserven) != 5:
        raise Fehler("reserve lists: %d rows, expected 5" % len(reserven))
    for t in reserven:
        d, a, s = t[2], t[3], t[4]
        for teil, zelle in zip(("paar", "ohneSumme", "summe"), t[5:8]):
            name = entferne_code(zelle)
            if name not in namen:
                raise Fehler("reserve lists: unknown rule %s" % name)
            namen[name].familie = "LIST_TRIPLE"
            namen[name].argumente = [teil, d, a, s]

    # The field lists of the land-disposal and home-office rules.
    listen = {}
    abgang = tabelle_nach(teile[TITEL[1]], "The ten disposal fields", "| Field | Path |")
    listen["Ubar_600051"] = [(t[0], "/Einz/" in t[1]) for t in abgang]
    buero = tabelle_nach(teile[TITEL[2]], "The 24 home-office fields", "| Field | Share | Container |")
    listen["Ubar_600077"] = [(t[0], entferne_code(t[2]) == "Einz") for t in buero]
    for name, n in FELDLISTEN.items():
        if len(listen[name]) != n or not all(re.fullmatch(r"E\d{7}", f) for f, _ in listen[name]):
            raise Fehler("%s: %d fields in its list, expected %d" % (name, len(listen[name]), n))

    # The families written by hand.
    for name in REQUIRED:
        namen[name].familie = "REQUIRED"
    for name, tests in PRESENCE_CHAIN.items():
        namen[name].familie = "PRESENCE_CHAIN"
        namen[name].argumente = tests
    for name, (summe, teile_) in TOTAL_RECONCILE.items():
        namen[name].familie = "TOTAL_RECONCILE"
        namen[name].argumente = [summe] + teile_
    for name, argumente in LISTEN_HAND.items():
        namen[name].familie = "LIST_TRIPLE"
        namen[name].argumente = list(argumente)

    for r in regeln:
        pruefe(r)
    return regeln, listen


def felder_von(r):
    if r.familie == "PRESENCE_CHAIN":
        return [f for _, fs in r.argumente for f in fs]
    if r.familie == "LIST_TRIPLE":
        return r.argumente[1:]
    if r.familie in ("TOTAL_RECONCILE",):
        return r.argumente
    if r.familie == "LEGAL_FORM_ENTRY":
        return r.argumente[:1]
    return [r.anker]


def pruefe(r):
    abschnitt = r.schluessel[:-len(r.name) - 1]
    if not r.schluessel.endswith("/" + r.name) or not abschnitt.startswith("/UBAR/"):
        raise Fehler("%s: key %s" % (r.name, r.schluessel))
    if r.id != r.name[5:]:
        raise Fehler("%s: rule id %s" % (r.name, r.id))
    if r.familie == "REQUIRED" and not re.search(r"`isLeer`\(%s\)" % r.anker, r.text):
        raise Fehler("%s: not a test of its anchor for emptiness" % r.name)
    for f in felder_von(r):
        if f not in r.text and r.familie != "LIST_TRIPLE":
            raise Fehler("%s: the field %s does not occur in its block" % (r.name, f))
    if r.familie == "LIST_TRIPLE":
        teil, d, a, s = r.argumente
        gelesen = {"paar": (d, a), "ohneSumme": (a, s), "summe": (s, a)}[teil]
        if any(f not in r.text for f in gelesen):
            raise Fehler("%s: the list fields %s do not occur in its block" % (r.name, gelesen))
        if r.anker != {"paar": d}.get(teil, s):
            raise Fehler("%s: anchor %s does not fit a %s rule" % (r.name, r.anker, teil))


# The arguments of the families of these sections that ri.kit_argumente leaves to the script.
EIGENE_FAMILIEN = {
    "LEGAL_FORM_ENTRY": lambda form, a: ", ".join([form] + [c_text(x) for x in a]),
    "TOTAL_RECONCILE": lambda form, a: "%s, %s, PARTS(%s)" % (form, c_text(a[0]), ri.feldliste(a[1:])),
}


def zeile(r, felder):
    return ri.regel_zeile(r.familie, r.name, r.schluessel, r.anker, r.id, r.meldung,
                                   ri.kit_argumente(felder, r.familie, r.anker, r.argumente,
                                                             EIGENE_FAMILIEN), r.art)


def feldliste(name, felder):
    eintraege = ["    %s(%s)" % ("FELD_ZEILEN" if zeilen else "FELD", c_text(f)) for f, zeilen in felder]
    return "FELDLISTE(%s,\n%s)\n" % (name, ",\n".join(eintraege))


def datei_text(regeln, listen, felder):
    return ri.def_text("gen_ubar_allg_regeln.py",
                                [zeile(r, felder) for r in sorted(regeln, key=lambda r: r.name)] +
                                [feldliste(name, listen[name]) for name in sorted(listen)],
                                zeilenform=ri.ZEILENFORM_KURZ)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("spec")
    ap.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "rules", "ubar"))
    ap.add_argument("--tabellen", help="the form's tables (default validator/meta/Q35Tabellen.cpp)")
    args = ap.parse_args()
    try:
        felder = Formfelder(args.tabellen)
        regeln, listen = lies(args.spec)
        dateien = {}
        for praefix, datei in ABSCHNITTE:
            eigene = [r for r in regeln if r.schluessel.startswith(praefix)]
            eigene_listen = {n: l for n, l in listen.items() if any(r.name == n for r in eigene)}
            dateien[datei] = datei_text(eigene, eigene_listen, felder)
        verteilt = ri.zahl_der_zeilen(dateien.values())
        if verteilt != ANZAHL:
            raise Fehler("%d rules fall into the section files, expected %d" % (verteilt, ANZAHL))
    except (Fehler, OSError, ValueError) as e:
        sys.exit("gen_ubar_allg_regeln: " + str(e))
    ri.schreibe_defs(args.out, dateien)


if __name__ == "__main__":
    main()
