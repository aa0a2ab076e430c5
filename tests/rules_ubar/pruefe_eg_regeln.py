#!/usr/bin/env python3
"""Runs the checks of scripts/gen_ubar_ermittlung_gewinn_regeln.py on the
committed rows of the profit determination, and on broken copies of them,
each of which the checks must refuse.

Usage: pruefe_eg_regeln.py SOURCE_DIR
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zeilenbruch import meldung, pruefe_zeilen  # noqa: E402

LISTEN = "rules/ubar/ermittlung_gewinn/listen.def"

# Each a fault the checks must find: (what, file, old, new).
BRUCH = [
    ("a missing rule", "ergebnis", "RULE_TRANSFER(Ubar_604039,", "RULE_XTRANSFER(Ubar_604039,"),
    ("a hint among the errors", "listen", 'Ubar_600043", 0,', 'Ubar_600043", 1,'),
    ("a key of another section", "ergebnis", '"/UBAR/Ermittlung_Gewinn/Uebertrag/Ubar_604028"',
     '"/UBAR/BEin/Uebertrag/Ubar_604028"'),
    ("an id that is not the name's", "invest_2019_2021", '    "600674",', '    "600764",'),
    ("a shape one level short", "invest_2019_2021", "ROWS(6, 4),\n    \"E6007407\"", "ROWS(5, 4),\n    \"E6007407\""),
    # The sum message of line 92 with the phrase of line 91's, as the rows hold them.
    ("a phrase that differs within its list", "listen", meldung(sys.argv[1], LISTEN, "600509"),
     meldung(sys.argv[1], LISTEN, "600506")),
    ("line 101 added in the fold", "ergebnis", 'MINUS("E6004804")', 'PLUS("E6004804")'),
    ("a family changed", "listen", "RULE_PRESENCE_CHAIN(Ubar_600646,", "RULE_CUSTOM(Ubar_600646,"),
]

pruefe_zeilen(sys.argv[1], "gen_ubar_ermittlung_gewinn_regeln.py", "rules/ubar/ermittlung_gewinn", BRUCH)
