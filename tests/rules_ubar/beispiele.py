#!/usr/bin/env python3
"""The clean example declarations draw no finding: mirthost check --json
--hints on each gives result 0 and no error or hint line. Usage:
beispiele.py --mirthost BIN --plugin SO EXAMPLE.xml... Exits 1 otherwise."""

import argparse
import json
import subprocess
import sys

ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
ap.add_argument("--mirthost", required=True)
ap.add_argument("--plugin", required=True)
ap.add_argument("beispiele", nargs="+")
args = ap.parse_args()
fehler = 0
for datei in args.beispiele:
    lauf = subprocess.run([args.mirthost, "check", datei, "--json", "--hints", "--plugin", args.plugin],
                          capture_output=True, text=True, encoding="utf-8")
    zeilen = [json.loads(z) for z in lauf.stdout.splitlines() if z.strip()]
    befunde = [z for z in zeilen if z.get("kind") in ("error", "hint")]
    ergebnis = [z["code"] for z in zeilen if z.get("kind") == "result"]
    if lauf.returncode != 0 or befunde or ergebnis != [0]:
        fehler += 1
        print("FAIL %s: exit %d, result %s" % (datei, lauf.returncode, ergebnis))
        for b in befunde:
            print("    %s %s %s" % (b.get("errorId"), b.get("field"), b.get("text")))
print("%d of %d examples clean" % (len(args.beispiele) - fehler, len(args.beispiele)))
sys.exit(1 if fehler else 0)
