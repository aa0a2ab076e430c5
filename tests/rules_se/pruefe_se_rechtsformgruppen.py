#!/usr/bin/env python3
"""The legal-form groups the SE rules test against the form's meta model.

Usage: pruefe_se_rechtsformgruppen.py SOURCE_DIR

The (code, group) rows of se_ermittlung_tabellen.py, which the transcription
script takes from the description's table of legal forms, must be the codes
of the legal form's enumeration (E6000602) in the order of its code list and
their values of the category "Rechtsformgruppe" in the committed meta tables
(validator/meta/Q35Tabellen.cpp): 32 codes, 14 "KOE", 11 "PG", 7 "TID".
Exits 1 on a difference. Standard library only.
"""

import collections
import os
import re
import sys


def liste(text, name):
    """The string literals of `constexpr const char* NAME[] = {...}`."""
    m = re.search(r"constexpr const char\* %s\[\] = \{(.*?)nullptr\};" % re.escape(name), text, re.S)
    if not m:
        raise SystemExit("no table %s" % name)
    return re.findall(r'"((?:[^"\\]|\\.)*)"', m.group(1))


def main():
    quelle = sys.argv[1]
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from se_ermittlung_tabellen import RECHTSFORMGRUPPEN

    with open(os.path.join(quelle, "validator", "meta", "Q35Tabellen.cpp"), encoding="utf-8") as f:
        text = f.read()
    m = re.search(r'\{\d+, "E6000602", "[^"]*", \d+, \d+, &(\w+),', text)
    if not m:
        raise SystemExit("no field record of E6000602")
    record = m.group(1)
    codes = liste(text, record + "Werte")
    kategorien = liste(text, record + "Kategorien")
    werte = liste(text, record + "KategorieWerte")
    if kategorien != ["Rechtsformgruppe"]:
        raise SystemExit("categories of the legal form: %s" % kategorien)
    meta = list(zip(codes, werte))
    fehler = []
    if len(codes) != len(werte):
        fehler.append("%d codes, %d group values" % (len(codes), len(werte)))
    if meta != list(RECHTSFORMGRUPPEN):
        fehler.append("meta model %s\n  description %s" % (meta, list(RECHTSFORMGRUPPEN)))
    zaehlung = collections.Counter(g for _, g in RECHTSFORMGRUPPEN)
    if len(RECHTSFORMGRUPPEN) != 32 or zaehlung != {"KOE": 14, "PG": 11, "TID": 7}:
        fehler.append("%d rows, groups %s" % (len(RECHTSFORMGRUPPEN), dict(zaehlung)))
    for f in fehler:
        print("FAIL " + f)
    sys.exit(1 if fehler else 0)


if __name__ == "__main__":
    main()
