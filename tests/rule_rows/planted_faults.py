#!/usr/bin/env python3
"""The row checker (scripts/check_rule_rows.py) on rows with one planted fault
each: every case must fail, naming its fault; the rows as committed pass.

Usage: planted_faults.py ROOT. The rows are taken from the committed tables
of ROOT and changed in one place each."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

quelle = sys.argv[1]
pruefer = os.path.join(quelle, "scripts", "check_rule_rows.py")


def zeile(datei, name):
    """The committed row of rule `name` in rules/`datei`."""
    with open(os.path.join(quelle, "rules", datei), encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"^RULE_\w+\(%s,.*?\)\n(?=\n|\Z)" % name, text, re.M | re.S)
    if not m:
        sys.exit("no row %s in %s" % (name, datei))
    return m.group(0)


PFLICHT = zeile("ubar/allg.def", "Ubar_600035")       # REQUIRED, SINGLE(4), a field in its message
KETTE = zeile("ubar/allg.def", "Ubar_600013")         # PRESENCE_CHAIN over three fields
ZEILEN = zeile("avse/zeilen_bezeichnung.def", "AVSE_656500")  # GROUP_ROWS(6, 4)


def ersetze(row, alt, neu):
    if alt not in row:
        sys.exit("fixture: %r not in %r" % (alt, row[:60]))
    return row.replace(alt, neu, 1)


# (what is planted, the rows, a text the checker must print)
FAELLE = [
    ("unknown field in an argument", ersetze(KETTE, '"E6000024"', '"E6999999"'), "E6999999 is no field"),
    ("anchor no field", ersetze(PFLICHT, '0, "E6000016"', '0, "E6999998"'), "anchor"),
    ("tuple length", ersetze(PFLICHT, "SINGLE(4)", "SINGLE(5)"), "tuple length 5"),
    ("row position outside the tuple", ersetze(ZEILEN, "GROUP_ROWS(6, 4)", "GROUP_ROWS(6, 6)"), "row position"),
    ("row position above the list", ersetze(ZEILEN, "GROUP_ROWS(6, 4)", "GROUP_ROWS(6, 5)"), "lies in no list"),
    ("key against the dispatch lists", ersetze(PFLICHT, '"/UBAR/Allg/Ubar_600035"', '"/UBAR/Ubar_600035"'),
     "the dispatch lists give /UBAR/Allg/Ubar_600035"),
    ("kind against the hint flag", ersetze(PFLICHT, '"/UBAR/Allg/Ubar_600035", 0,', '"/UBAR/Allg/Ubar_600035", 1,'),
     "kind 1, the dispatch lists give 0"),
    ("rule not in the dispatch lists", PFLICHT.replace("Ubar_600035", "Ubar_699999").replace('"600035"', '"699999"'),
     "no rule of this name"),
    ("id against the name", ersetze(PFLICHT, '"600035"', '"600036"'), "the name gives 600035"),
    ("id and name twice", PFLICHT + "\n" + PFLICHT, "declared twice"),
    ("id twice under two names", PFLICHT + "\n" + ersetze(KETTE, '"600013"', '"600035"'),
     'Ubar_600013 has the rule id "600035" of Ubar_600035 ('),
    ("message field with too few index components", ersetze(PFLICHT, "@-2@1@1@1$", "@-2@1@1$"),
     "3 index components"),
    ("unknown family", ersetze(PFLICHT, "RULE_REQUIRED(", "RULE_REQUIRED_X("), "no family of the kit"),
    ("a family argument missing", ersetze(PFLICHT, ",\n    SINGLE(4))", ")"), "arguments, RULE_REQUIRED takes"),
    ("head over two lines", ersetze(PFLICHT, '0, "E6000016",', '0,\n    "E6000016",'), "first line"),
    ("unknown field in a field list", 'FELDLISTE(probe,\n    FELD("E6000016"),\n    FELD_ZEILEN("E6999997"))\n',
     "E6999997 is no field"),
    ("unknown path in a keyed shape", ersetze(ZEILEN, "GROUP_ROWS(6, 4)", 'KEYED(6, "/AVSE/Nirgends")'),
     "/AVSE/Nirgends is no container"),
    ("kind no flag", ersetze(PFLICHT, '"/UBAR/Allg/Ubar_600035", 0,', '"/UBAR/Allg/Ubar_600035", 2,'), "not 0 or 1"),
]


def pruefe(text):
    with tempfile.TemporaryDirectory() as d:
        pfad = os.path.join(d, "probe.def")
        with open(pfad, "w", encoding="utf-8") as f:
            f.write("// probe\n\n" + text)
        p = subprocess.run([sys.executable, pruefer, "--quelle", quelle, pfad], capture_output=True, text=True)
    return p.returncode, p.stdout + p.stderr


def pruefe_baum(datei, alt, neu):
    """The checker over a copy of the tree with one order list or row changed:
    what the build refuses, the checker refuses first."""
    with tempfile.TemporaryDirectory() as d:
        shutil.copytree(os.path.join(quelle, "rules"), os.path.join(d, "rules"))
        shutil.copytree(os.path.join(quelle, "validator", "dispatch"), os.path.join(d, "validator", "dispatch"))
        os.makedirs(os.path.join(d, "validator", "meta"))
        shutil.copy(os.path.join(quelle, "validator", "meta", "Q35Tabellen.cpp"), os.path.join(d, "validator", "meta"))
        pfad = os.path.join(d, datei)
        with open(pfad, encoding="utf-8") as f:
            text = f.read()
        if text.count(alt) != 1:
            sys.exit("fixture: %r not once in %s" % (alt, datei))
        with open(pfad, "w", encoding="utf-8") as f:
            f.write(text.replace(alt, neu))
        p = subprocess.run([sys.executable, pruefer, "--quelle", d], capture_output=True, text=True)
    return p.returncode, p.stdout + p.stderr


# (what is planted, file, old text, new text, a text the checker must print)
BAUM_FAELLE = [
    ("a rule left out of its order list", "validator/dispatch/LuF.liste", "\nRegel_670107\n", "\n",
     "Regel_670107 stands in no order list"),
    ("a hint rule before an error rule", "rules/ubar/abw_zeitraum.def", '"/UBAR/Abw_Zeitraum/Ubar_600022", 0,',
     '"/UBAR/Abw_Zeitraum/Ubar_600022", 1,', "the hint rule Ubar_600022 stands before the error rule"),
    ("a rule id twice under two names", "rules/vorsatz_luf/forst.def", '\nRULE_PRESENCE_CHAIN(Regel_670107,',
     '\nRULE_PRESENCE_CHAIN(Regel_670110, "/LuF/Forst_BAus_P51/GesamtSum/Regel_670110", 0, "E6701501",\n'
     '    "670106",\n    "Probe.",\n    SINGLE(5), PRAESENZ(hatWert, "E6701501"))\n'
     '\nRULE_PRESENCE_CHAIN(Regel_670107,', 'Regel_670110 has the rule id "670106" of Regel_670106 ('),
    ("a key at the section for an anchor in a subgroup", "rules/ubar/bein/bein.def",
     '"/UBAR/BEin/Kleinunternehmer/Sum/Ubar_600210"', '"/UBAR/BEin/Ubar_600210"',
     "key /UBAR/BEin/Ubar_600210, expected /UBAR/BEin/Kleinunternehmer/Sum/Ubar_600210 (the group of its anchor"),
    ("a mixed field's line broken", "validator/dispatch/Gemischt.liste", "E6000017 Ubar_600044 Ubar_600010",
     "E6000017 Ubar_600010 Ubar_600044", "do not stand in that list's order"),
]

falsch = []
for was, datei, alt, neu, erwartet in BAUM_FAELLE:
    code, aus = pruefe_baum(datei, alt, neu)
    if code != 1 or erwartet not in aus:
        falsch.append("%s: exit %d, expected 1 with %r:\n%s" % (was, code, erwartet, aus))
code, aus = pruefe(PFLICHT + "\n" + KETTE + "\n" + ZEILEN)
if code != 0:
    falsch.append("the committed rows fail:\n" + aus)
for was, text, erwartet in FAELLE:
    code, aus = pruefe(text)
    if code != 1 or erwartet not in aus:
        falsch.append("%s: exit %d, expected 1 with %r:\n%s" % (was, code, erwartet, aus))
for f in falsch:
    print(f)
if falsch:
    sys.exit(1)
print("%d planted faults found, the committed rows pass" % (len(FAELLE) + len(BAUM_FAELLE)))
