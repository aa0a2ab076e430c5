#!/usr/bin/env python3
"""Runs the checks of scripts/gen_ubar_baus_regeln.py on the committed rows
of the general business expenses, and on broken copies of them, each of
which the checks must refuse.

Usage: pruefe_baus_regeln.py SOURCE_DIR
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zeilenbruch import pruefe_zeilen  # noqa: E402

# Each a fault the checks must find: (what, file, old, new).
BRUCH = [
    ("a pair rule over the wrong row position", None, 'ROWS(7, 5), paar, "E6004502"', 'ROWS(7, 4), paar, "E6004502"'),
    ("a sum rule anchored at the designation", None, '"E6001601",\n    "600338"', '"E6001602",\n    "600338"'),
    ("a subtracted line added", None, 'AUSGABE(abzug, "E6002701")', 'AUSGABE(zweite, "E6002701")'),
    ("a non-deductible part among the lines", None, 'AUSGABE(zweite, "E6004002")', 'AUSGABE(zweite, "E6004001")'),
    ("the emptiness test over other lines than the sum", None, '"E6003702", "E6003601"))', '"E6003601", "E6003702"))'),
    ("a hint among the errors", None, 'RULE_TRANSFER(Ubar_604019, "/UBAR/BAus/Sonst_unbeschraenkt/'
                                'Rueckl_stille_Rerserve_Ausgleichsp/Ubar_604019", 0,',
     'RULE_TRANSFER(Ubar_604019, "/UBAR/BAus/Sonst_unbeschraenkt/Rueckl_stille_Rerserve_Ausgleichsp/Ubar_604019", 1,'),
    ("a key outside its list", None, '"/UBAR/BAus/Personal/Ubar_600343"', '"/UBAR/BAus/Fremdleistung/Ubar_600343"'),
    ("a row of no family", None, "RULE_TRANSFER(Ubar_600700,", "RULE_XTRANSFER(Ubar_600700,"),
]

pruefe_zeilen(sys.argv[1], "gen_ubar_baus_regeln.py", "rules/ubar/baus/baus_general.def", BRUCH)
