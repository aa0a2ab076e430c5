#!/usr/bin/env python3
"""The printed examples hold their section headings, and no page but the
last ends with a heading: mirthost check --print on each example with the
real plug-in, read back with pdftotext -layout. A heading is a line without
a value column; the two footer lines of a page are not part of its flow.
Usage: ueberschriften.py MIRTHOST SOURCE_DIR. Exits 1 on a fault."""

import os
import re
import subprocess
import sys
import tempfile

HOST, QUELLE = sys.argv[1], sys.argv[2]
UEBERSCHRIFTEN = ["Allgemeine Angaben", "Betriebseinnahmen", "Betriebsausgaben"]
# The closing block after the data (signature and end lines) is no heading.
SCHLUSS = re.compile(r"^(Datum, Unterschrift|Ausgefertigt am|Ende der Gewinnermittlung|Die Daten)")
fehler = 0
with tempfile.TemporaryDirectory() as tmp:
    for name in ("ubar_2022_einzelunternehmen", "ubar_2022_mitunternehmer", "ubar_2022_formfehler"):
        pdf = os.path.join(tmp, name + ".pdf")
        p = subprocess.run([HOST, "check", os.path.join(QUELLE, "examples", name + ".xml"), "--print", pdf],
                           capture_output=True, text=True)
        if not os.path.exists(pdf):
            print("FAIL %s: no PDF (exit %d): %s" % (name, p.returncode, p.stdout + p.stderr))
            fehler += 1
            continue
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True).stdout
        zeilen = [z.strip() for z in text.splitlines()]
        for u in UEBERSCHRIFTEN:
            if u not in zeilen:
                print("FAIL %s: the heading %r is not printed" % (name, u))
                fehler += 1
        seiten = [[z.strip() for z in s.splitlines() if z.strip()] for s in text.split("\f")]
        seiten = [s for s in seiten if s]
        for nr, seite in enumerate(seiten[:-1], 1):
            fluss = seite[:-2]
            if fluss and not re.search(r"\S {3,}\S", fluss[-1]) and not SCHLUSS.match(fluss[-1]):
                print("FAIL %s: page %d ends with the heading %r" % (name, nr, fluss[-1]))
                fehler += 1
print("%d faults" % fehler)
sys.exit(1 if fehler else 0)
