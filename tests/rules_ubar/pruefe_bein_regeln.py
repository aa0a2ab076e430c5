#!/usr/bin/env python3
"""Runs the checks of scripts/gen_ubar_bein_regeln.py on the committed rows
of the business income, and on broken copies of them, each of which the
checks must refuse.

Usage: pruefe_bein_regeln.py SOURCE_DIR
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zeilenbruch import meldung, pruefe_zeilen  # noqa: E402

ZEILEN = "rules/ubar/bein/bein.def"

# Each a fault the checks must find: (what, file, old, new).
BRUCH = [
    ("a row of no family", None, "RULE_TRANSFER(Ubar_604009,", "RULE_XTRANSFER(Ubar_604009,"),
    ("a hint among the errors", None, 'Ubar_600240", 0,', 'Ubar_600240", 1,'),
    ("a key outside its list", None, '"/UBAR/BEin/Land_Forst/Ubar_600307"', '"/UBAR/BEin/USt_StFrei/Ubar_600307"'),
    ("a pair rule's key at the group", None, '"/UBAR/BEin/Entnahme_Sonst/Einz/Ubar_600327"',
     '"/UBAR/BEin/Entnahme_Sonst/Ubar_600327"'),
    ("a key of another section", None, '"/UBAR/BEin/Weitere_Angabe/Ubar_604010"', '"/UBAR/BAus/Weitere_Angabe/Ubar_604010"'),
    ("a sum rule anchored at the designation", None, 'Ubar_600329", 0, "E6001001"', 'Ubar_600329", 0, "E6001002"'),
    ("the amount of another list", None, 'summe, "E6000605", "E6000606", "E6000601"',
     'summe, "E6000605", "E6000703", "E6000601"'),
    ("designation and amount swapped", None, 'ohneSumme, "E6000802", "E6000803", "E6000801"',
     'ohneSumme, "E6000803", "E6000802", "E6000801"'),
    ("a total inside the list", None, 'paar, "E6000902", "E6000903", "E6000901"', 'paar, "E6000902", "E6000903", "E6000903"'),
    # The messages as the rows hold them, so that a changed message changes no break.
    ("a message of another list's phrase", None, meldung(sys.argv[1], ZEILEN, "600307"),
     meldung(sys.argv[1], ZEILEN, "600301")),
    ("a message off the template", None, meldung(sys.argv[1], ZEILEN, "600324"),
     meldung(sys.argv[1], ZEILEN, "600324", "in der Einzelaufstellung", "in der Aufstellung")),
    ("a rule id off its name", None, '"600253",', '"600254",'),
    ("a rule of the hand tables in another family", None, "RULE_REQUIRED(Ubar_600253,", "RULE_CUSTOM(Ubar_600253,"),
    ("a text field in a transfer", None, 'SOURCE_FIELD("E6006302"))\n\nRULE_TRANSFER(Ubar_604010',
     'SOURCE_FIELD("E6000102"))\n\nRULE_TRANSFER(Ubar_604010'),
]

pruefe_zeilen(sys.argv[1], "gen_ubar_bein_regeln.py", ZEILEN, BRUCH)
