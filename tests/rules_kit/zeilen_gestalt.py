#!/usr/bin/env python3
"""Every family row of rules/**/*.def has a shape whose tuple length is 1 +
the levels of its anchor's path in the form's field table and whose row
position lies inside the tuple; every key is a section path, "/" and the
rule's name (the required-key and solo rules: without its digit suffix). Usage: zeilen_gestalt.py SOURCE_DIR. Exits 1 on a bad row."""

import os
import re
import sys

quelle = sys.argv[1]
sys.path.insert(0, os.path.join(quelle, "scripts"))
import regelimport  # noqa: E402

felder = regelimport.Formfelder(os.path.join(quelle, "validator", "meta", "Q35Tabellen.cpp"))
fehler, anzahl = [], 0
for wurzel, _, dateien in sorted(os.walk(os.path.join(quelle, "rules"))):
    for datei in sorted(d for d in dateien if d.endswith(".def")):
        with open(os.path.join(wurzel, datei), encoding="utf-8") as f:
            for familie, name, schluessel, _, anker, text in regelimport.zeilen_der_def(f.read()):
                anzahl += 1
                # The participant-key rules' keys name the rule without its digit suffix.
                eigener = re.sub(r"_\d$", "", name) if familie in ("KEY_REQUIRED", "KEY_SOLO") else name
                if not schluessel.endswith("/" + eigener) or schluessel.count("/") < 2:
                    fehler.append("%s: key %s" % (name, schluessel))
                try:
                    falsch = regelimport.pruefe_gestalt(felder, familie, anker, text)
                except ValueError as e:
                    falsch = str(e)
                if falsch:
                    fehler.append("%s (%s): %s" % (name, datei, falsch))
for f in fehler:
    print(f)
print("%d rows, %d faulty" % (anzahl, len(fehler)))
sys.exit(1 if fehler or anzahl == 0 else 0)
