#!/usr/bin/env python3
"""beispiel_befunde.py against a changed copy of a findings file it has just
written from the run (with --schreibe): the check fails, naming the line that
is missing, the line that is unexpected (or the line written otherwise), and
the command that rewrites the file; that command, run as printed, writes the
file byte for byte as before, and the check passes on it. The committed
findings file is never read: whether it is up to date is the one question of
its own test (rules_ubar_beispiel_weingut_*).

Usage: beispiel_befunde_test.py --mirthost BIN --plugin SO EXAMPLE.xml"""

import argparse
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
ap.add_argument("--mirthost", required=True)
ap.add_argument("--plugin", required=True)
ap.add_argument("beispiel")
args = ap.parse_args()
SKRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "beispiel_befunde.py")
FEHLER = []


def pruefe(name, bedingung, aus=""):
    if not bedingung:
        FEHLER.append(name)
        print("FAIL %s\n%s" % (name, aus))


def vergleiche(erwartet):
    p = subprocess.run([sys.executable, SKRIPT, "--mirthost", args.mirthost, "--plugin", args.plugin, args.beispiel,
                        erwartet], capture_output=True, text=True, encoding="utf-8")
    return p.returncode, p.stdout + p.stderr


tmp = tempfile.mkdtemp(prefix="beispiel_befunde_")
try:
    frisch = os.path.join(tmp, "frisch.jsonl")
    lauf = subprocess.run([sys.executable, SKRIPT, "--mirthost", args.mirthost, "--plugin", args.plugin, "--schreibe",
                           args.beispiel, frisch], capture_output=True, text=True, encoding="utf-8")
    if lauf.returncode != 0:
        sys.exit("writing the findings of %s failed: %s" % (args.beispiel, (lauf.stdout + lauf.stderr).strip()))
    with open(frisch, encoding="utf-8") as f:
        original = f.read()
    zeilen = original.splitlines()
    befund = next((i for i, z in enumerate(zeilen) if json.loads(z).get("kind") == "error"), None)
    if befund is None:
        sys.exit("%s draws no error finding to change" % args.beispiel)
    rc, aus = vergleiche(frisch)
    pruefe("the check passes on the file just written", rc == 0, aus)
    # A finding whose message the run no longer gives, and the same finding
    # with its keys in another order: each fails and names its rewrite.
    text = json.loads(zeilen[befund])["text"]
    geaendert = dict(json.loads(zeilen[befund]), text=text + " (alt)")
    anders_geschrieben = json.dumps(dict(reversed(list(json.loads(zeilen[befund]).items()))), ensure_ascii=False,
                                    separators=(",", ":"))
    for fall, zeile, erwartet in (
            ("a changed message", json.dumps(geaendert, ensure_ascii=False, separators=(",", ":")),
             [r"^missing    .*\(alt\)", r"^unexpected .*" + re.escape(json.dumps(text, ensure_ascii=False))]),
            ("a line written otherwise", anders_geschrieben, [r"^the same findings written otherwise"])):
        kopie = os.path.join(tmp, "befunde.jsonl")
        with open(kopie, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(zeilen[:befund] + [zeile] + zeilen[befund + 1:]) + "\n")
        rc, aus = vergleiche(kopie)
        pruefe("%s: exit 1" % fall, rc == 1, aus)
        for muster in erwartet:
            pruefe("%s: /%s/" % (fall, muster), re.search(muster, aus, re.M), aus)
        m = re.search(r"^Where the run is right, rewrite (.+) from it and review the difference \(git diff\):\n  (.+)$",
                      aus, re.M)
        pruefe("%s: the rewrite command" % fall, m and m.group(1) == kopie, aus)
        if not m:
            continue
        lauf = subprocess.run(shlex.split(m.group(2)), capture_output=True, text=True)
        with open(kopie, encoding="utf-8") as f:
            neu = f.read()
        pruefe("%s: the command rewrites the file as the run wrote it" % fall, lauf.returncode == 0 and neu == original,
               lauf.stdout + lauf.stderr)
        rc, aus = vergleiche(kopie)
        pruefe("%s: the check passes on the rewritten file" % fall, rc == 0, aus)
finally:
    shutil.rmtree(tmp, ignore_errors=True)
print("%d failed" % len(FEHLER))
sys.exit(1 if FEHLER else 0)
