#!/usr/bin/env python3
"""Every leaf of the examples emptied in turn (those of the transfer header
and of the data block's header among them), and every attribute's value:
where the served schemas accept such a delivery, `mirthost check --output`
writes back one that they accept again. A re-check of the written-back
delivery is refused for the reserved Zusatz/Info text (README), so what is
asked of it is that no schemaError line comes.
Usage: leerwerte.py MIRTHOST SOURCE_DIR [EXAMPLE...] (default: every example;
CTest runs the largest). Exits 1 on a failed case."""

import glob
import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HOST, QUELLE = sys.argv[1], sys.argv[2]
BEISPIELE = sys.argv[3:] or sorted(glob.glob(os.path.join(QUELLE, "examples", "*.xml")))
# A leaf with a value (its start tag with its attributes, its text, its end
# tag), and an attribute's value but a namespace declaration's: the value is
# group 3 of both.
BLATT = re.compile(rb"<([A-Za-z_][\w.-]*)((?:\s[^<>]*)?)>([^<]+)</\1>")
ATTRIBUT = re.compile(rb"\s((?!xmlns)[A-Za-z_][\w:.-]*)=(\")([^\"]+)\"")
tmp = tempfile.mkdtemp(prefix="mirthost_leerwerte_")


def schemafehler(*args):
    p = subprocess.run([HOST, "check", "--json"] + list(args), capture_output=True, timeout=240)
    zeilen = [json.loads(z) for z in p.stdout.decode("utf-8", "replace").splitlines() if z.startswith("{")]
    return [z for z in zeilen if z["kind"] == "schemaError"]


def fall(auftrag):
    """One emptied value: what went wrong (or ""), whether it was written back."""
    nummer, name, text, m = auftrag
    ein = os.path.join(tmp, "%d.xml" % nummer)
    aus = os.path.join(tmp, "%d.out.xml" % nummer)
    with open(ein, "wb") as f:
        f.write(text[:m.start(3)] + text[m.end(3):])
    angenommen = not schemafehler(ein, "--output", aus)
    os.remove(ein)
    if not angenommen or not os.path.exists(aus):
        # Refused, or not written back (the run says why): nothing to check again.
        return "", False
    wieder = schemafehler(aus)
    os.remove(aus)
    if wieder:
        return "%s, %s emptied (byte %d): the written-back delivery breaks the schemas: %s" % (
            name, m.group(1).decode(), m.start(3), wieder[0]["text"]), True
    return "", True


auftraege = []
for beispiel in BEISPIELE:
    text = open(beispiel, "rb").read()
    for m in [*BLATT.finditer(text), *ATTRIBUT.finditer(text, text.find(b"<Kalvor"))]:
        auftraege.append((len(auftraege), os.path.basename(beispiel), text, m))

fehler = []
geschrieben = 0
with ThreadPoolExecutor(4) as pool:
    for grund, ja in pool.map(fall, auftraege):
        geschrieben += ja
        if grund:
            fehler.append(grund)
            print("FAIL " + grund)
print("%d values emptied, %d of them accepted by the schemas and written back" % (len(auftraege), geschrieben))
# Most of the mutants reach the written-back form, or the test shows nothing.
if geschrieben < len(auftraege) // 2:
    fehler.append("only %d of %d emptied values written back" % (geschrieben, len(auftraege)))
    print("FAIL " + fehler[-1])
print("%d passed, %d failed" % (len(auftraege) - len(fehler), len(fehler)))
if not fehler:
    os.rmdir(tmp)
sys.exit(1 if fehler else 0)
