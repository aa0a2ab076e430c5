#!/usr/bin/env python3
"""Runs the checks of scripts/gen_ubar_ermittlung_gewinn_regeln.py on the
committed rows of the profit determination, and on broken copies of them,
each of which the checks must refuse.

Usage: pruefe_eg_regeln.py SOURCE_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile

quelle = sys.argv[1]
skript = os.path.join(quelle, "scripts", "gen_ubar_ermittlung_gewinn_regeln.py")
tabellen = os.path.join(quelle, "validator", "meta", "Q35Tabellen.cpp")
zeilen = os.path.join(quelle, "rules", "ubar", "ermittlung_gewinn")


def pruefe(verzeichnis):
    lauf = subprocess.run([sys.executable, skript, "--pruefe", verzeichnis, "--tabellen", tabellen],
                          capture_output=True, text=True)
    return lauf.returncode, (lauf.stdout + lauf.stderr).strip()


code, text = pruefe(zeilen)
print(text)
if code != 0:
    sys.exit("the committed rows fail their checks")

# Each a fault the checks must find: (what, file, old, new).
BRUCH = [
    ("a missing rule", "ergebnis", "RULE_TRANSFER(Ubar_604039,", "RULE_XTRANSFER(Ubar_604039,"),
    ("a hint among the errors", "listen", 'Ubar_600043", 0,', 'Ubar_600043", 1,'),
    ("a key of another section", "ergebnis", '"/UBAR/Ermittlung_Gewinn/Uebertrag/Ubar_604028"',
     '"/UBAR/BEin/Uebertrag/Ubar_604028"'),
    ("an id that is not the name's", "invest_2019_2021", '    "600674",', '    "600764",'),
    ("a shape one level short", "invest_2019_2021", "ROWS(6, 4),\n    \"E6007407\"", "ROWS(5, 4),\n    \"E6007407\""),
    ("a phrase that differs within its list", "listen",
     "Summe aus den erklärten Einzelwerten zu steuerfreien Einnahmen nach § 3 EStG (ohne",
     "Summe aus den erklärten Einzelwerten zu steuerfreie Einnahmen nach § 3 EStG (ohne"),
    ("line 101 added in the fold", "ergebnis", 'MINUS("E6004804")', 'PLUS("E6004804")'),
    ("a family changed", "listen", "RULE_PRESENCE_CHAIN(Ubar_600646,", "RULE_CUSTOM(Ubar_600646,"),
]
fehler = 0
for was, datei, alt, neu in BRUCH:
    if alt == neu:
        continue
    with tempfile.TemporaryDirectory() as kopie:
        for d in os.listdir(zeilen):
            if d.endswith(".def"):
                shutil.copy(os.path.join(zeilen, d), kopie)
        pfad = os.path.join(kopie, datei + ".def")
        with open(pfad, encoding="utf-8") as f:
            inhalt = f.read()
        if alt not in inhalt:
            print("broken copy '%s': the text to change is not in %s.def" % (was, datei))
            fehler += 1
            continue
        with open(pfad, "w", encoding="utf-8") as f:
            f.write(inhalt.replace(alt, neu, 1))
        code, text = pruefe(kopie)
        if code == 0:
            print("broken copy '%s' passes the checks" % was)
            fehler += 1
sys.exit(1 if fehler else 0)
