#!/usr/bin/env python3
"""An example declaration draws exactly its committed findings: mirthost
check --json --hints (with --test-datum as a test case on that date) on the
example, every line of its output but the telephone code (`teleNummer`,
drawn anew on every run), against the committed file, which holds them byte
for byte as the command prints them; a user can diff a run with it. With
--schreibe the file is written from the run instead.

Usage: beispiel_befunde.py --mirthost BIN --plugin SO [--test-datum YYYYMMDD]
                           [--schreibe] EXAMPLE.xml EXPECTED.jsonl
Exits 1 when they differ, naming the missing and the unexpected lines and the
command that rewrites the file from the run."""

import argparse
import json
import shlex
import subprocess
import sys

ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
ap.add_argument("--mirthost", required=True)
ap.add_argument("--plugin", required=True)
ap.add_argument("--test-datum")
ap.add_argument("--schreibe", action="store_true")
ap.add_argument("beispiel")
ap.add_argument("erwartet")
args = ap.parse_args()

befehl = [args.mirthost, "check", args.beispiel, "--json", "--hints", "--plugin", args.plugin]
if args.test_datum:
    befehl += ["--test-case", "--setting", "test.datum=" + args.test_datum]
lauf = subprocess.run(befehl, capture_output=True, text=True, encoding="utf-8")
if lauf.returncode not in (0, 1):
    sys.exit("mirthost exited with %d: %s" % (lauf.returncode, lauf.stderr.strip()))
zeilen = [z for z in lauf.stdout.splitlines() if z.strip() and json.loads(z).get("kind") != "teleNummer"]
gefunden = [json.loads(z) for z in zeilen]

if args.schreibe:
    with open(args.erwartet, "w", encoding="utf-8", newline="\n") as f:
        for z in zeilen:
            f.write(z + "\n")
    sys.exit(0)

with open(args.erwartet, encoding="utf-8") as f:
    committed = [z.rstrip("\n") for z in f if z.strip()]
if zeilen == committed:
    print("%s: %d findings and the result as committed"
          % (args.beispiel, sum(g.get("kind") in ("error", "hint") for g in gefunden)))
    sys.exit(0)
erwartet = [json.loads(z) for z in committed]
for e in erwartet:
    if e not in gefunden:
        print("missing    %s" % json.dumps(e, ensure_ascii=False, sort_keys=True))
for g in gefunden:
    if g not in erwartet:
        print("unexpected %s" % json.dumps(g, ensure_ascii=False, sort_keys=True))
if gefunden == erwartet:
    alt, neu = next((c, z) for c, z in zip(committed, zeilen) if c != z)
    print("the same findings written otherwise; committed:\n  %s\nthe run:\n  %s" % (alt, neu))
elif sorted(map(str, gefunden)) == sorted(map(str, erwartet)):
    print("the same findings in another order")
befehl = [sys.executable, sys.argv[0], "--mirthost", args.mirthost, "--plugin", args.plugin]
befehl += ["--test-datum", args.test_datum] if args.test_datum else []
befehl += ["--schreibe", args.beispiel, args.erwartet]
print("Where the run is right, rewrite %s from it and review the difference (git diff):\n  %s"
      % (args.erwartet, " ".join(shlex.quote(b) for b in befehl)))
sys.exit(1)
