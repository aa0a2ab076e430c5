#!/usr/bin/env python3
"""Generates the country tables of the VAT identification number check.

Usage: gen_ustid_tables.py SOURCE.md [OUTDIR]

SOURCE.md is the Markdown text that holds the table of the country classes
(header "| Class | `getLaenderkennzeichen` | Registry key | Check rule in |")
and the paragraph that lists the registry's entries in creation order (it
begins "Building the registry"). The script writes into OUTDIR (default
kalvorrules/verifier next to this script's directory):

  UstIdNrKlassen.def    USTID_KLASSE(class, code): the classes with a fixed
                        country code, in table order
  UstIdNrRegistry.def   USTID_EINTRAG(key, class): the registry's entries in
                        creation order; the class of "GB" and "XI" is
                        constructed with its key

It writes nothing and stops when a count does not come out: 28 classes, of
which one takes its code from its constructor, and 29 entries whose classes
are all in the class table.
"""

import os
import re
import sys

KLASSEN_KOPF = ["Class", "`getLaenderkennzeichen`", "Registry key", "Check rule in"]
ANZAHL_KLASSEN = 28
ANZAHL_EINTRAEGE = 29


def fehler(text):
    sys.exit("gen_ustid_tables: " + text)


def zellen(zeile):
    return [c.strip() for c in zeile.strip().strip("|").split("|")]


def klassen_lesen(zeilen):
    """(class, fixed code or None) per row of the class table."""
    for i, z in enumerate(zeilen):
        if z.startswith("|") and zellen(z) == KLASSEN_KOPF:
            if not re.match(r"^\|(-+\|)+$", zeilen[i + 1].strip()):
                fehler("line %d: table header without separator row" % (i + 2))
            ergebnis = []
            j = i + 2
            while j < len(zeilen) and zeilen[j].startswith("|"):
                z = zellen(zeilen[j])
                if len(z) != len(KLASSEN_KOPF):
                    fehler("line %d: %d cells, expected %d" % (j + 1, len(z), len(KLASSEN_KOPF)))
                klasse = re.fullmatch(r"`(\w+)`", z[0])
                if not klasse:
                    fehler("line %d: no class name in %r" % (j + 1, z[0]))
                code = re.fullmatch(r'"([A-Z]{2})"', z[1])
                if code:
                    schluessel = re.fullmatch(r'"([A-Z]{2})"', z[2])
                    if not schluessel or schluessel.group(1) != code.group(1):
                        fehler("line %d: registry key %r differs from the code" % (j + 1, z[2]))
                    ergebnis.append((klasse.group(1), code.group(1)))
                elif z[1] == "its constructor argument":
                    ergebnis.append((klasse.group(1), None))
                else:
                    fehler("line %d: unexpected code cell %r" % (j + 1, z[1]))
                j += 1
            return ergebnis
    fehler("table not found: " + " | ".join(KLASSEN_KOPF))


def eintraege_lesen(zeilen):
    """(key, class, constructor argument or None) in creation order."""
    for z in zeilen:
        if z.startswith("Building the registry"):
            liste = z.split("in this order:", 1)
            if len(liste) != 2:
                fehler("registry paragraph without 'in this order:'")
            teil = liste[1].split(". ", 1)[0]
            return [(m.group(1), m.group(2), m.group(3))
                    for m in re.finditer(r'"([A-Z]{2})" `(\w+)`(?: constructed with "([A-Z]{2})")?', teil)]
    fehler("registry paragraph not found")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        zeilen = f.read().split("\n")
    ausgabe = sys.argv[2] if len(sys.argv) == 3 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "kalvorrules", "verifier")

    klassen = klassen_lesen(zeilen)
    eintraege = eintraege_lesen(zeilen)
    if len(klassen) != ANZAHL_KLASSEN or len({k for k, _ in klassen}) != ANZAHL_KLASSEN:
        fehler("%d classes, expected %d distinct" % (len(klassen), ANZAHL_KLASSEN))
    ohne_code = [k for k, c in klassen if c is None]
    if len(ohne_code) != 1:
        fehler("expected one class that takes its code from its constructor, found %r" % ohne_code)
    if len(eintraege) != ANZAHL_EINTRAEGE or len({s for s, _, _ in eintraege}) != ANZAHL_EINTRAEGE:
        fehler("%d registry entries, expected %d distinct keys" % (len(eintraege), ANZAHL_EINTRAEGE))
    code_der_klasse = dict(klassen)
    for schluessel, klasse, argument in eintraege:
        if klasse not in code_der_klasse:
            fehler("registry class %s is not in the class table" % klasse)
        erwartet = code_der_klasse[klasse]
        if erwartet is None:
            if argument != schluessel:
                fehler("%s under %s must be constructed with its key" % (klasse, schluessel))
        elif argument is not None or erwartet != schluessel:
            fehler("%s is registered under %s, its code is %s" % (klasse, schluessel, erwartet))
    if {k for _, k, _ in eintraege} != set(code_der_klasse):
        fehler("not every class is registered")

    kopf = "// Generated by scripts/gen_ustid_tables.py; do not edit.\n"
    with open(os.path.join(ausgabe, "UstIdNrKlassen.def"), "w", encoding="utf-8") as f:
        f.write(kopf)
        f.write("// The country classes with a fixed country code: USTID_KLASSE(class, code).\n")
        for klasse, code in klassen:
            if code is not None:
                f.write('USTID_KLASSE(%s, "%s")\n' % (klasse, code))
    with open(os.path.join(ausgabe, "UstIdNrRegistry.def"), "w", encoding="utf-8") as f:
        f.write(kopf)
        f.write("// The registry's entries in creation order: USTID_EINTRAG(key, class).\n")
        for schluessel, klasse, _ in eintraege:
            f.write('USTID_EINTRAG("%s", %s)\n' % (schluessel, klasse))


if __name__ == "__main__":
    main()
