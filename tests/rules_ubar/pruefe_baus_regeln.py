#!/usr/bin/env python3
"""Runs the checks of scripts/gen_ubar_baus_regeln.py on the committed rows
of the general business expenses, and on broken copies of them, each of
which the checks must refuse.

Usage: pruefe_baus_regeln.py SOURCE_DIR
"""

import os
import subprocess
import sys
import tempfile

quelle = sys.argv[1]
skript = os.path.join(quelle, "scripts", "gen_ubar_baus_regeln.py")
tabellen = os.path.join(quelle, "validator", "meta", "Q35Tabellen.cpp")
rows = os.path.join(quelle, "rules", "ubar", "baus", "baus_general.def")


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
    ("a pair rule over the wrong row position", 'ROWS(7, 5), paar, "E6004502"', 'ROWS(7, 4), paar, "E6004502"'),
    ("a sum rule anchored at the designation", '"E6001601",\n    "600338"', '"E6001602",\n    "600338"'),
    ("a subtracted line added", 'AUSGABE(abzug, "E6002701")', 'AUSGABE(zweite, "E6002701")'),
    ("a non-deductible part among the lines", 'AUSGABE(zweite, "E6004002")', 'AUSGABE(zweite, "E6004001")'),
    ("the emptiness test over other lines than the sum", '"E6003702", "E6003601"))', '"E6003601", "E6003702"))'),
    ("a hint among the errors", 'RULE_TRANSFER(Ubar_604019, "/UBAR/BAus/Sonst_unbeschraenkt/'
                                'Rueckl_stille_Rerserve_Ausgleichsp/Ubar_604019", 0,',
     'RULE_TRANSFER(Ubar_604019, "/UBAR/BAus/Sonst_unbeschraenkt/Rueckl_stille_Rerserve_Ausgleichsp/Ubar_604019", 1,'),
    ("a key outside its list", '"/UBAR/BAus/Personal/Ubar_600343"', '"/UBAR/BAus/Fremdleistung/Ubar_600343"'),
    ("a missing rule", "RULE_TRANSFER(Ubar_600700,", "RULE_XTRANSFER(Ubar_600700,"),
]
fehler = 0
with tempfile.TemporaryDirectory() as verzeichnis:
    for was, alt, neu in BRUCH:
        if original.count(alt) != 1:
            print("FAIL %s: the text to break occurs %d times" % (was, original.count(alt)))
            fehler += 1
            continue
        kopie = os.path.join(verzeichnis, "baus_general.def")
        with open(kopie, "w", encoding="utf-8") as f:
            f.write(original.replace(alt, neu))
        code, text = pruefe(kopie)
        if code == 0 or "Traceback" in text:
            print("FAIL %s: %s" % (was, text or "accepted"))
            fehler += 1
        else:
            print("refused, %s: %s" % (was, text.splitlines()[-1]))
sys.exit(1 if fehler else 0)
