#!/usr/bin/env python3
"""Runs the checks of scripts/gen_ubar_bein_regeln.py on the committed rows
of the business income, and on broken copies of them, each of which the
checks must refuse.

Usage: pruefe_bein_regeln.py SOURCE_DIR
"""

import os
import subprocess
import sys
import tempfile

quelle = sys.argv[1]
skript = os.path.join(quelle, "scripts", "gen_ubar_bein_regeln.py")
tabellen = os.path.join(quelle, "validator", "meta", "Q35Tabellen.cpp")
rows = os.path.join(quelle, "rules", "ubar", "bein", "bein.def")


def pruefe(pfad):
    lauf = subprocess.run([sys.executable, skript, "--pruefe", pfad, "--tabellen", tabellen], capture_output=True,
                          text=True)
    return lauf.returncode, (lauf.stdout + lauf.stderr).strip()


code, text = pruefe(rows)
print(text)
if code != 0:
    sys.exit("the committed rows fail their checks")

with open(rows, encoding="utf-8") as f:
    original = f.read()

# Each a fault the checks must find: (what, old, new).
BRUCH = [
    ("a missing rule", "RULE_TRANSFER(Ubar_604009,", "RULE_XTRANSFER(Ubar_604009,"),
    ("a hint among the errors", 'Ubar_600240", 0,', 'Ubar_600240", 1,'),
    ("a key outside its list", '"/UBAR/BEin/Land_Forst/Ubar_600307"', '"/UBAR/BEin/USt_StFrei/Ubar_600307"'),
    ("a pair rule's key at the group", '"/UBAR/BEin/Entnahme_Sonst/Einz/Ubar_600327"',
     '"/UBAR/BEin/Entnahme_Sonst/Ubar_600327"'),
    ("a key of another section", '"/UBAR/BEin/Weitere_Angabe/Ubar_604010"', '"/UBAR/BAus/Weitere_Angabe/Ubar_604010"'),
    ("a sum rule anchored at the designation", 'Ubar_600329", 0, "E6001001"', 'Ubar_600329", 0, "E6001002"'),
    ("the amount of another list", 'summe, "E6000605", "E6000606", "E6000601"',
     'summe, "E6000605", "E6000703", "E6000601"'),
    ("designation and amount swapped", 'ohneSumme, "E6000802", "E6000803", "E6000801"',
     'ohneSumme, "E6000803", "E6000802", "E6000801"'),
    ("a total inside the list", 'paar, "E6000902", "E6000903", "E6000901"', 'paar, "E6000902", "E6000903", "E6000903"'),
    ("a message of another list's phrase", "zu Betriebseinnahmen als Land- und Forstwirt angegeben, aber",
     "zu Betriebseinnahmen als umsatzsteuerlicher Kleinunternehmer angegeben, aber"),
    ("a message off the template", "zur privaten Kfz-Nutzung müssen in der Einzelaufstellung gemeinsam",
     "zur privaten Kfz-Nutzung müssen in der Aufstellung gemeinsam"),
    ("a rule id off its name", '"600253",', '"600254",'),
    ("a text field in a transfer", 'SOURCE_FIELD("E6006302"))\n\nRULE_TRANSFER(Ubar_604010',
     'SOURCE_FIELD("E6000102"))\n\nRULE_TRANSFER(Ubar_604010'),
]
fehler = 0
with tempfile.TemporaryDirectory() as verzeichnis:
    for was, alt, neu in BRUCH:
        if original.count(alt) != 1:
            print("FAIL %s: the text to break occurs %d times" % (was, original.count(alt)))
            fehler += 1
            continue
        kopie = os.path.join(verzeichnis, "bein.def")
        with open(kopie, "w", encoding="utf-8") as f:
            f.write(original.replace(alt, neu))
        code, text = pruefe(kopie)
        if code == 0 or "Traceback" in text:
            print("FAIL %s: %s" % (was, text or "accepted"))
            fehler += 1
        else:
            print("refused, %s: %s" % (was, text.splitlines()[-1]))
sys.exit(1 if fehler else 0)
