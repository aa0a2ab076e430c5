#!/usr/bin/env python3
"""Find a rule: its row, its place in the dispatch and its cases.

Usage: find_rule.py ID_OR_NAME... [--quelle ROOT]

For a rule id ("600010") or a rule name ("Ubar_600010", "vk_vkBeteiligter_req_2")
prints
  - its row: file:line of rules/**/*.def, family, key, kind, anchor;
  - its dispatch place as the build derives it: list and position in the
    all-rules list and in the error or hint list, the line of its order list
    (validator/dispatch/*.liste), its anchor's field number, the range of
    the partial run and its place there, a line of Gemischt.liste if its
    field has one;
  - its cases: every case of the case tables (tests/rules_*/faelle_*.py)
    that expects a finding of it, found by evaluating the tables (so ids the
    tables compute, "6077%d7" % 8, are found), the case tables whose suite
    holds it, and the C++ tests that name it (as its name, or as its id
    standing alone, not inside a field id such as "E6000100").
A rule whose row has no id (the participant-key rules) is found by its name
alone; it reports formal errors under its family's error key, so its cases
are those that expect a formal finding of that key at its anchor field.
Standard library only.
"""

import argparse
import contextlib
import io
import os
import re
import sys

HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HIER)
import gen_dispatch_tables as ableitung  # noqa: E402

_FAMILIE = re.compile(r"^\s*(RULE_\w+)\s*\(")


def zeilen_zu(a, suche):
    """The rows whose name or rule id is `suche`."""
    return [r for r in a.zeilen if suche in (r.name, r.kennung)]


def familie_von(r):
    pfad, nr = r.ort.rsplit(":", 1)
    with open(pfad, encoding="utf-8") as f:
        return _FAMILIE.match(f.read().split("\n")[int(nr) - 1]).group(1)


# The error key of the formal finding a rule of a family without id reports
# (rules/frame/Kette.cpp, formalfehler(); the family's Meldeart in
# rules/frame/familien/Schluessel.h). tests/rule_rows/find_rule_test.py finds
# a case of every row without id through it.
FORMALE_SCHLUESSEL = {
    "RULE_KEY_REQUIRED": "mandatoryField",
    "RULE_KEY_SOLO": "solitaryIndex",
    "RULE_KEY_UNIQUE": "uniqueIndex",
}


def platz(a, name):
    aus = []
    for liste, regeln in a.daten.alle.items():
        for z in regeln:
            if z.name == name:
                aus.append("all-rules list %s, position %d of %d" % (liste, z.position, len(regeln)))
    for art, quelle in (("error", a.daten.fehler), ("hint", a.daten.hinweis)):
        for liste, regeln in quelle.items():
            for z in regeln:
                if z.name == name:
                    aus.append("%s list %s, position %d of %d" % (art, liste, z.position, len(regeln)))
    for b in a.daten.beteiligte:
        if b.name == name:
            aus.append("participant rules, position %d; key field %d, place %d of its run" %
                       (b.reihenfolge, b.feldnummer, b.vorab))
    return aus


def ordnungszeile(quelle, name):
    aus = []
    verzeichnis = os.path.join(quelle, "validator", "dispatch")
    for datei in sorted(os.listdir(verzeichnis)):
        if datei.endswith(".liste"):
            with open(os.path.join(verzeichnis, datei), encoding="utf-8") as f:
                for nr, zeile in enumerate(f, 1):
                    if name in zeile.split("#", 1)[0].split():
                        aus.append("validator/dispatch/%s:%d: %s" % (datei, nr, zeile.strip()))
    return aus


def teilplatz(a, name):
    for art, reihen in a.reihen.items():
        for feld, namen in reihen.items():
            if name in namen:
                if art == 1:
                    bereich = "the hint range"
                else:
                    bereich = next("error range %d" % b.nummer for b in a.teil.bereiche if b.erstes <= feld <= b.letztes)
                return "partial run: field %d (%s), %s, place %d of %d there" % (
                    feld, a.felder[feld][0], bereich, namen.index(name) + 1, len(namen))
    return "partial run: in no field table (the participant rules run before the checkers)"


def faelle_zu(quelle, ids, formal):
    """{id or (error key, anchor): ([(table, case name)], [tables whose suite
    holds it])} from evaluating the case tables: `ids` the rule ids, `formal`
    the formal findings (error key, field id) of the rules without one."""
    sys.path.insert(0, os.path.join(quelle, "tests", "rules_ubar"))
    import faelle as laeufer  # noqa: E402

    laeufer.suchpfad(quelle)

    formular = laeufer.Formular(os.path.join(quelle, "validator", "meta", "Q35Tabellen.cpp"))
    regeln = laeufer.lies_regeln(quelle)
    treffer = {i: ([], []) for i in set(ids) | set(formal)}

    def nimm(ziel, datei, fall):
        if ziel in treffer and (datei, fall.name) not in treffer[ziel][0]:
            treffer[ziel][0].append((datei, fall.name))

    for pfad in laeufer.tabellen(quelle):
        datei = os.path.relpath(pfad, quelle)
        with contextlib.redirect_stdout(io.StringIO()):
            tabelle = laeufer.lade(pfad, quelle, regeln)
        for i in ids:
            if tabelle and i in tabelle[0].suite:
                treffer[i][1].append(datei)
        for fall in tabelle:
            liste = fall.erwartet(laeufer.werte_von(fall, formular), fall) if callable(fall.erwartet) else fall.erwartet
            for b in liste:
                nimm(b.regel, datei, fall)
            for e in fall.formal or ():
                nimm((e[0], e[1].split("[", 1)[0]), datei, fall)
    return treffer


def cpp_tests(quelle, name, regelid):
    muster = re.compile(r"\b%s\b%s" % (re.escape(name), "|(?<![\\w])%s(?!\\d)" % re.escape(regelid) if regelid else ""))
    aus = []
    tests = os.path.join(quelle, "tests")
    for wurzel, _, dateien in sorted(os.walk(tests)):
        for d in sorted(dateien):
            if d.endswith((".cpp", ".h")):
                pfad = os.path.join(wurzel, d)
                with open(pfad, encoding="utf-8", errors="replace") as f:
                    for nr, zeile in enumerate(f, 1):
                        if muster.search(zeile):
                            aus.append("%s:%d" % (os.path.relpath(pfad, quelle), nr))
    return aus


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("regeln", nargs="+", metavar="ID_OR_NAME")
    ap.add_argument("--quelle", default=os.path.join(HIER, ".."))
    args = ap.parse_args()
    quelle = os.path.abspath(args.quelle)
    try:
        a = ableitung.aus_quelle(quelle)
    except ableitung.Fehler as e:
        sys.exit("find_rule: the rows do not derive:\n" + str(e))
    gefunden = {s: zeilen_zu(a, s) for s in args.regeln}
    familien = {r.name: familie_von(r) for rows in gefunden.values() for r in rows}
    # What a case expects of each rule: its id, else its formal finding.
    ziele = {r.name: r.kennung or (FORMALE_SCHLUESSEL.get(familien[r.name]), r.anker) for rows in gefunden.values()
             for r in rows}
    faelle = faelle_zu(quelle, {z for z in ziele.values() if isinstance(z, str)},
                       {z for z in ziele.values() if isinstance(z, tuple) and z[0]})
    status = 0
    for s, rows in gefunden.items():
        if not rows:
            print("%s: no rule row has this name or id" % s)
            status = 1
            continue
        for r in rows:
            pfad, nr = r.ort.rsplit(":", 1)
            print("%s" % r.name)
            print("  row: %s:%s %s key %s kind %s anchor %s%s" % (
                os.path.relpath(pfad, quelle), nr, familien[r.name], r.schluessel, r.art, r.anker,
                "" if r.kennung else " (no id; formal error %s)" % (ziele[r.name][0] or "of no known key")))
            for z in platz(a, r.name) + ordnungszeile(quelle, r.name):
                print("  dispatch: " + z)
            print("  " + teilplatz(a, r.name))
            treffer, tabellen = faelle.get(ziele[r.name], ([], []))
            for datei, name in treffer:
                print("  case: %s: %s" % (datei, name))
            if tabellen:
                print("  case tables whose suite holds it: %s" % ", ".join(tabellen))
            for z in cpp_tests(quelle, r.name, r.kennung):
                print("  test: " + z)
    sys.exit(status)


if __name__ == "__main__":
    main()
