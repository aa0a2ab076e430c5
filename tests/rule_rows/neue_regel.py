#!/usr/bin/env python3
"""A rule added as the guide's recipe says, with nothing else touched: on a
copy of the tree, the row of a new comparison rule of the business income
(Ubar_699901, or the next id the tree does not use yet: line 13 greater
than line 22, anchored at line 13 in its subgroup .../Land_Forst/Sum), its
line in the UBAR order list and its case table. Every check that reads the rows without a build must pass on the
copy: the row checker, every section importer's check of the committed rows
(tests/*/pruefe_*_regeln.py, with their broken copies), the row checker's
planted faults, the rule finder and the case runner's reading of the new
table (--ablage: every case's delivery written). Then the same row with the
key at the section's path, as a reading of "section path" might write it:
the row checker refuses it and names the key the anchor gives.

Usage: neue_regel.py SOURCE_DIR
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile

QUELLE = os.path.abspath(sys.argv[1])


def freie_kennung():
    """699901, or the next id no row of the tree holds."""
    texte = ""
    for pfad in glob.glob(os.path.join(QUELLE, "rules", "**", "*.def"), recursive=True):
        with open(pfad, encoding="utf-8") as f:
            texte += f.read()
    return next(str(i) for i in range(699901, 700000) if '"%d"' % i not in texte and "_%d" % i not in texte)


KENNUNG = freie_kennung()
NAME = "Ubar_" + KENNUNG
SCHLUESSEL = "/UBAR/BEin/Land_Forst/Sum/" + NAME
ZEILE = '''
RULE_PRESENCE_COMPARE(NAME, "%s", 0, "E6000301",
    "KENNUNG",
    "Die Betriebseinnahmen aus Land- und Forstwirtschaft in Zeile 13 sind größer als die Summe der Betriebseinnahmen in Zeile 22.",
    SINGLE(6), PRAESENZ(alleHabenWert, "E6000301", "E6001201"), CMP(GROESSER, ZAHL("E6000301"), ZAHL("E6001201")))
'''.replace("NAME", NAME).replace("KENNUNG", KENNUNG)
TABELLE = '''"""Cases of NAME: line 13 greater than line 22, both given."""

from fractions import Fraction

from bein_zeilen import Z13, Z22
from faelle import B, Fall, betrag

REGELN = ["KENNUNG"]


def orakel(werte, fall):
    z13, z22 = betrag(werte.get(Z13)), betrag(werte.get(Z22))
    return [B("KENNUNG", Z13)] if z13 is not None and z22 is not None and z13 > z22 else []


CENT = Fraction(1, 100)
FAELLE = [
    Fall("line 13 a cent above line 22", {Z13: "1000,01", Z22: "1000,00"}, orakel),
    Fall("line 13 equal to line 22", {Z13: "1000,00", Z22: "1000,00"}, orakel),
    Fall("line 13 a cent below line 22", {Z13: "999,99", Z22: "1000,00"}, orakel),
    Fall("line 13 = 0 against line 22 = 0", {Z13: "0,00"}, orakel),
    Fall("line 13 empty", {Z22: "1000,00"}, orakel),
]
'''.replace("NAME", NAME).replace("KENNUNG", KENNUNG)
FEHLER = []


def lauf(name, befehl, erwartet=0, text=None):
    p = subprocess.run(befehl, capture_output=True, text=True)
    aus = (p.stdout + p.stderr).strip()
    if p.returncode != erwartet or (text is not None and text not in aus):
        FEHLER.append(name)
        print("FAIL %s: exit %d, expected %d%s\n%s" % (name, p.returncode, erwartet,
                                                      "" if text is None else " with %r" % text, aus))
    else:
        print("ok   %s" % name)
    return aus


def kopie(ziel, teile=("rules", "scripts", "validator", "tests")):
    """The parts of the tree that the checks read, without builds and caches."""
    for teil in teile:
        shutil.copytree(os.path.join(QUELLE, teil), os.path.join(ziel, teil),
                        ignore=shutil.ignore_patterns("__pycache__", "build*"))


def aendere(pfad, alt, neu):
    with open(pfad, encoding="utf-8") as f:
        text = f.read()
    if text.count(alt) != 1:
        sys.exit("%s: %r does not occur once" % (pfad, alt))
    with open(pfad, "w", encoding="utf-8", newline="\n") as f:
        f.write(text.replace(alt, neu))


def drei_aenderungen(baum, schluessel):
    """The recipe's three edits: the row, its order line, its case table."""
    with open(os.path.join(baum, "rules", "ubar", "bein", "bein.def"), "a", encoding="utf-8", newline="\n") as f:
        f.write(ZEILE % schluessel)
    aendere(os.path.join(baum, "validator", "dispatch", "UBAR.liste"), "\nUbar_600271\n",
            "\nUbar_600271\n%s\n" % NAME)
    with open(os.path.join(baum, "tests", "rules_ubar", "faelle_bein_%s.py" % KENNUNG), "w", encoding="utf-8",
              newline="\n") as f:
        f.write(TABELLE)


py = sys.executable
with tempfile.TemporaryDirectory() as d:
    baum = os.path.join(d, "baum")
    kopie(baum)
    drei_aenderungen(baum, SCHLUESSEL)
    lauf("the row checker", [py, os.path.join(baum, "scripts", "check_rule_rows.py"), "--quelle", baum])
    pruefungen = sorted(glob.glob(os.path.join(baum, "tests", "*", "pruefe_*_regeln.py")))
    if not pruefungen:
        FEHLER.append("no importer check found")
    for p in pruefungen:
        lauf("the importer check %s" % os.path.basename(p), [py, p, baum])
    lauf("the planted faults", [py, os.path.join(baum, "tests", "rule_rows", "planted_faults.py"), baum])
    lauf("the rule finder", [py, os.path.join(baum, "scripts", "find_rule.py"), "--quelle", baum, KENNUNG],
         text="case: tests/rules_ubar/faelle_bein_%s.py: line 13 a cent above line 22" % KENNUNG)
    lauf("the case table's deliveries",
         [py, os.path.join(baum, "tests", "rules_ubar", "faelle.py"), "--quelle", baum, "--ablage",
          os.path.join(d, "ablage"), os.path.join(baum, "tests", "rules_ubar", "faelle_bein_%s.py" % KENNUNG)],
         text="5 deliveries written")

    # The key at the section's path: refused, with the key the anchor gives.
    falsch = os.path.join(d, "falsch")
    kopie(falsch)
    drei_aenderungen(falsch, "/UBAR/BEin/" + NAME)
    lauf("the key at the section's path", [py, os.path.join(falsch, "scripts", "check_rule_rows.py"), "--quelle",
                                           falsch], erwartet=1,
         text="%s: key /UBAR/BEin/%s, expected %s (the group of its anchor E6000301" % (NAME, NAME, SCHLUESSEL))

print("%d failed" % len(FEHLER))
sys.exit(1 if FEHLER else 0)
