#!/usr/bin/env python3
"""The case runner (faelle.py) on a table of its own: a case whose rule stays
silent because the formal check refused its value fails with the missing
finding and, beside it, the formal finding that refused the value; a case
that names that formal finding, and a case the rule reports as expected,
pass.

Usage: laeufer_test.py --mirthost BIN --plugin SO --quelle DIR"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
ap.add_argument("--mirthost", required=True)
ap.add_argument("--plugin", required=True)
ap.add_argument("--quelle", required=True)
args = ap.parse_args()

# Line 14 of the forestry expenses: receipts without their flat rate draw
# 670101; the receipts field takes no sign.
TABELLE = '''
from faelle import B, Fall

REGELN = ["670101"]
GRUND = {"E6701201": "1", "E6000401": "100000,00"}
FAELLE = [
    Fall("negative Einnahmen ohne Pauschale", dict(GRUND, E6701301="-1000,00"), [B("670101", "E6701301")]),
    Fall("negative Einnahmen, formal abgewiesen", dict(GRUND, E6701301="-1000,00"), [],
         formal=[("zahlMitVorzeichen", "E6701301")]),
    Fall("Einnahmen ohne Pauschale", dict(GRUND, E6701301="1000,00"), [B("670101", "E6701301")]),
]
'''

with tempfile.TemporaryDirectory() as d:
    tabelle = os.path.join(d, "faelle_probe.py")
    with open(tabelle, "w", encoding="utf-8") as f:
        f.write(TABELLE)
    p = subprocess.run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "faelle.py"),
                        "--mirthost", args.mirthost, "--plugin", args.plugin, "--quelle", args.quelle, tabelle],
                       capture_output=True, text=True, encoding="utf-8")
aus = p.stdout + p.stderr
feld = r"'/LuF\[1\]/Forst_BAus_P51\[1\]/Holz_Stamm\[1\]/E6701301\[1\]'"
erwartet = (r"\AFAIL negative Einnahmen ohne Pauschale\n"
            r"    missing \('error', '670101', '/LuF/Forst_BAus_P51/Holz_Stamm/Regel_670101', %s, '1', '[^\n]+'\)\n"
            r"    unexpected formal finding \('zahlMitVorzeichen', %s, [^\n]+Vorzeichen[^\n]+\)\n"
            r"2 of 3 cases passed\n\Z" % (feld, feld))
if p.returncode != 1 or not re.search(erwartet, aus):
    sys.exit("the runner answered with exit %d:\n%s\nexpected /%s/" % (p.returncode, aus, erwartet))
print("the failing case shows its missing finding and the formal finding beside it")
