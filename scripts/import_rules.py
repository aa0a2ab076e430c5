#!/usr/bin/env python3
"""Import the rule rows of a year's tables: run the importers of the sections
over the Markdown descriptions of the rules.

Usage: import_rules.py [--nur SECTION]... [--vergleiche] PATH [PATH ...]

PATH is a Markdown description or a folder of them (every *.md in it). Each
importer (scripts/gen_<section>_regeln.py, on the library scripts/regelimport)
is given the descriptions that hold the sections it reads, found by their
headings ("# ...: <title>"); an importer none of whose sections is found is
named and skipped. The importers run in the order of IMPORTER below (the
register's shared files take the vehicle block of gen_avubar_az_iwg_regeln.py
before gen_avubar_bewegliche_regeln.py writes around it).

Without --vergleiche the importers write the rows into this tree (rules/**/*.def
and the tables of the case tables they write beside them, in tests/rules_er
and tests/rules_se); see the change
with `git diff` before committing it. With --vergleiche they run in a copy of
the tree and the script lists every file whose content would change, writing
nothing here; it exits 1 when one would. --nur (repeated) runs the named sections only
(ubar_allg, se, avubar_finanz, ...).

Stops with the message of the first importer that fails, and with exit status 1
when no importer found its sections. Standard library only.
"""

import argparse
import filecmp
import glob
import os
import shutil
import subprocess
import sys
import tempfile

HIER = os.path.dirname(os.path.abspath(__file__))
WURZEL = os.path.normpath(os.path.join(HIER, ".."))

# How an importer takes its descriptions.
EINE = "one"        # the one file that holds the first heading
JE_TITEL = "each"   # per heading the file that holds it, in this order
JEDE = "every"      # a run per file that holds one of the headings
ALLE = "all"        # one run over every file that holds one of the headings

# (importer, how it takes its descriptions, headings that pick them)
IMPORTER = [
    ("gen_avse_buchwert_regeln.py", EINE, ["Closing book values of sums"]),
    ("gen_avse_regeln.py", EINE, ["AVSE participant rules"]),
    ("gen_avse_finanz_regeln.py", ALLE, ["Designations of list rows and sums required",
                                         "AVSE pooled items of earlier years and the total of releases"]),
    ("gen_avubar_grundstueck_regeln.py", JE_TITEL, ["Land and buildings register: fields and row designation rules",
                                                    "Total depreciation of land and buildings"]),
    ("gen_avubar_az_iwg_regeln.py", EINE, ["Rule frame and field layout of the asset-register checks"]),
    ("gen_avubar_bewegliche_regeln.py", EINE, ["Row designation and negative depreciation of movable assets"]),
    ("gen_avubar_finanz_regeln.py", JEDE, ["Row designation: financial assets, current assets, pooled items",
                                           "Closing values of pooled items and of financial and current asset rows"]),
    ("gen_beteiligter_regeln.py", EINE, ["Participant key rules"]),
    ("gen_er_minder_regeln.py", EINE, ["Decrease amounts of fixed assets"]),
    ("gen_er_regeln.py", EINE, ["ER participants: presence and agreement with SE"]),
    ("gen_se_ausgleich_invest_regeln.py", EINE, ["Balancing items under section 4g"]),
    ("gen_se_ermittlung_regeln.py", EINE, ["Itemized lists of the special profit determination"]),
    ("gen_se_regeln.py", EINE, ["Special business income line items"]),
    ("gen_se_sonder_baus_regeln.py", EINE, ["Line-item rule triple"]),
    ("gen_sz_invest_regeln.py", EINE, ["Investment-deduction add-backs, fields and error rules of 2016 to 2018"]),
    ("gen_ubar_allg_regeln.py", EINE, ["Rules of the general data and the deviating business year"]),
    ("gen_ubar_baus2_regeln.py", EINE, ["Itemised lists of limited-deductible expenses"]),
    ("gen_ubar_baus_regeln.py", EINE, ["Expense lists I (goods, services, personnel)"]),
    ("gen_ubar_bein_regeln.py", EINE, ["Line-item lists of business income II"]),
    ("gen_ubar_ermittlung_gewinn_regeln.py", EINE, ["Itemised lists of the profit computation"]),
    ("gen_vorsatz_luf_regeln.py", EINE, ["Declaration header rules"]),
]
# What the importers read and write: copied for --vergleiche, compared after.
KOPIERT = ("scripts", "rules", "validator", "tests", os.path.join("kalvorrules", "meta"))
GESCHRIEBEN = ("rules", os.path.join("tests", "rules_er"), os.path.join("tests", "rules_se"))


def abschnitt(importer):
    """gen_ubar_allg_regeln.py -> ubar_allg."""
    return importer[len("gen_"):-len("_regeln.py")]


def beschreibungen(pfade):
    """Every Markdown file of the paths, with its headings' titles."""
    dateien = []
    for p in pfade:
        dateien += sorted(glob.glob(os.path.join(p, "*.md"))) if os.path.isdir(p) else [p]
    aus = []
    for d in dateien:
        with open(d, encoding="utf-8") as f:
            aus.append((d, {z.rstrip("\n").split(": ", 1)[1] for z in f if z.startswith("# ") and ": " in z}))
    return aus


def laeufe(art, titel, texte):
    """The lists of descriptions an importer runs over, [] when a heading is missing."""
    mit = [[d for d, t in texte if k in t] for k in titel]
    if art == EINE:
        return [mit[0][:1]] if mit[0] else []
    if art == JE_TITEL:
        return [[m[0] for m in mit]] if all(mit) else []
    alle = [d for d, t in texte if any(k in t for k in titel)]
    if art == JEDE:
        return [[d] for d in alle]
    return [alle] if alle else []


def vergleiche(baum):
    """The files below GESCHRIEBEN that differ between the copy `baum` and this tree."""
    anders = []
    for teil in GESCHRIEBEN:
        for ordner, _, namen in os.walk(os.path.join(baum, teil)):
            for n in namen:
                neu = os.path.join(ordner, n)
                rel = os.path.relpath(neu, baum)
                alt = os.path.join(WURZEL, rel)
                if not os.path.exists(alt) or not filecmp.cmp(alt, neu, shallow=False):
                    anders.append(rel)
    return sorted(anders)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("pfade", nargs="+", metavar="PATH")
    ap.add_argument("--nur", action="append", metavar="SECTION", choices=[abschnitt(i) for i, _, _ in IMPORTER])
    ap.add_argument("--vergleiche", action="store_true")
    args = ap.parse_args()
    texte = beschreibungen(args.pfade)
    with tempfile.TemporaryDirectory() as tmp:
        baum = WURZEL
        if args.vergleiche:
            baum = os.path.join(tmp, "baum")
            for teil in KOPIERT:
                shutil.copytree(os.path.join(WURZEL, teil), os.path.join(baum, teil),
                                ignore=shutil.ignore_patterns("__pycache__"))
        gelaufen = 0
        for importer, art, titel in IMPORTER:
            if args.nur and abschnitt(importer) not in args.nur:
                continue
            runs = laeufe(art, titel, texte)
            gelaufen += len(runs)
            if not runs:
                print("%s: no description with its sections, skipped" % abschnitt(importer))
            for dateien in runs:
                p = subprocess.run([sys.executable, os.path.join(baum, "scripts", importer)] + dateien)
                if p.returncode != 0:
                    sys.exit("import_rules: %s failed" % importer)
                print("%s: %s" % (abschnitt(importer), ", ".join(os.path.basename(d) for d in dateien)))
        if gelaufen == 0:
            sys.exit("import_rules: no importer found its sections in %s; nothing was imported or compared"
                     % ", ".join(args.pfade))
        if args.vergleiche:
            anders = vergleiche(baum)
            for a in anders:
                print("would change: " + a)
            if anders:
                sys.exit(1)
            print("import_rules: the committed rows are what the importers that ran write")


if __name__ == "__main__":
    main()
