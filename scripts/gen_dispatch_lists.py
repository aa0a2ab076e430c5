#!/usr/bin/env python3
"""Extract the form's dispatch lists from their written description.

Usage: gen_dispatch_lists.py FILE... [-o OUTDIR]

Scans the given Markdown files for
  - the all-rules lists, block lines of the form
      - FROM[-TO] `/PATH`[ (hint)], WORD N: `name`, `name`, ...
    (WORD N is a cross-reference and ignored; one list per dispatcher; a
    list restarts at position 1);
  - the error-rule and hint-rule lists, a line "`checkRegelnFehler_G` (...):"
    or "`checkRegelnHinweis_G` (...):" followed by block lines
      - `/PATH`: name, name, ...
  - the participant rules: their rule keys ("| `name` | "key" | ..." rows),
    the routines that run them ("| `checkBeteiligte...` | `name`, ... |") and
    the participant key fields of a partial run ("| 504 | ... | `name`, ... |").

Writes into OUTDIR (default validator/dispatch):
  Alle.def          DISPATCH_ALLE(list, position, "path", name, hint)
  FehlerHinweis.def DISPATCH_FEHLER / DISPATCH_HINWEIS(list, position, "path", name)
  Beteiligte.def    BETEILIGTE_REGEL(order, name, "key", field number, trio position)

The all-rules lists of AVUBAR and AVSE are their error lists (those groups
have no hint rules). Before anything is written, the block sizes, the
continuity of the positions and the agreement of both sources are checked,
and then every check of gen_dispatch_tables.py runs over the new data; any
difference stops the script and nothing is written. Standard library only.
"""

import argparse
import os
import re
import sys

import gen_dispatch_tables as tabellen  # noqa: E402

ALLE_ZEILE = re.compile(r"^- (\d+)(?:-(\d+))? `(/[^`]+)`( \(hint\))?, [A-Z][a-z]+ [0-9.]+: (.+)$")
LISTEN_KOPF = re.compile(r"^`checkRegeln(Fehler|Hinweis)_(\w+)` \((\d+) rules?[;)]")
BLOCK_ZEILE = re.compile(r"^- `(/[^`]+)`: (.+)$")
SCHLUESSEL_ZEILE = re.compile(r'^\| `(vk_\w+)` \| "(/[^"]+)" \| "mvk_\w+" \|')
ROUTINEN_ZEILE = re.compile(r"^\| `checkBeteiligte\w*` \| (`vk_\w+`(?:, `vk_\w+`)*) \|$")
FELD_ZEILE = re.compile(r"^\| (\d+) \| \"Beteiligter_\d\" \(`/\w+/Beteiligter`\) \| `\w+` \| (`vk_\w+`(?:, `vk_\w+`)*) \|$")
NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


class Fehler(Exception):
    pass


def namen_aus(text, mit_backticks):
    namen = [n.strip() for n in text.split(",")]
    if mit_backticks:
        if not all(n.startswith("`") and n.endswith("`") for n in namen):
            raise Fehler("names without backticks: " + text)
        namen = [n[1:-1] for n in namen]
    for n in namen:
        if not NAME.match(n):
            raise Fehler("not a rule name: %r" % n)
    return namen


def gruppe_von(pfad):
    return pfad.split("/")[1]


def lies_alle_listen(zeilen):
    """The all-rules lists: {list: [(position, path, name, hint)]}."""
    laeufe = []
    for zeile in zeilen:
        m = ALLE_ZEILE.match(zeile)
        if not m:
            continue
        von = int(m.group(1))
        bis = int(m.group(2)) if m.group(2) else von
        pfad, hinweis = m.group(3), 1 if m.group(4) else 0
        namen = namen_aus(m.group(5), True)
        if bis - von + 1 != len(namen):
            raise Fehler("block %d-%d %s holds %d names" % (von, bis, pfad, len(namen)))
        if von == 1:
            laeufe.append([])
        elif not laeufe or laeufe[-1][-1][0] != von - 1:
            raise Fehler("positions not continuous before %d %s" % (von, pfad))
        for i, name in enumerate(namen):
            laeufe[-1].append((von + i, pfad, name, hinweis))
    listen = {}
    for lauf in laeufe:
        gruppen = {gruppe_von(p) for _, p, _, _ in lauf}
        liste = "Erklaerung" if len(gruppen) > 1 else gruppen.pop()
        if liste in listen:
            raise Fehler("two all-rules lists of " + liste)
        listen[liste] = lauf
    return listen


def lies_fehler_hinweis(zeilen):
    """The error and hint lists: {(family, list): [(position, path, name)]}."""
    listen = {}
    i = 0
    while i < len(zeilen):
        m = LISTEN_KOPF.match(zeilen[i])
        i += 1
        if not m:
            continue
        familie, liste, anzahl = m.group(1), m.group(2), int(m.group(3))
        if (familie, liste) in listen:
            raise Fehler("two lists %s_%s" % (familie, liste))
        while i < len(zeilen) and zeilen[i].strip() == "":
            i += 1
        regeln = []
        while i < len(zeilen) and BLOCK_ZEILE.match(zeilen[i]):
            b = BLOCK_ZEILE.match(zeilen[i])
            for name in namen_aus(b.group(2), False):
                regeln.append((len(regeln) + 1, b.group(1), name))
            i += 1
        if len(regeln) != anzahl:
            raise Fehler("checkRegeln%s_%s: %d rules, the heading says %d" % (familie, liste, len(regeln), anzahl))
        listen[(familie, liste)] = regeln
    return listen


def lies_beteiligte(zeilen):
    """The participant rules: [(order, name, key, field number, trio position)]."""
    schluessel = {}
    reihenfolge = []
    felder = {}
    for zeile in zeilen:
        m = SCHLUESSEL_ZEILE.match(zeile)
        if m:
            schluessel[m.group(1)] = m.group(2)
        m = ROUTINEN_ZEILE.match(zeile)
        if m:
            reihenfolge += namen_aus(m.group(1), True)
        m = FELD_ZEILE.match(zeile)
        if m:
            for pos, name in enumerate(namen_aus(m.group(2), True), 1):
                felder[name] = (int(m.group(1)), pos)
    if not (len(schluessel) == len(reihenfolge) == len(felder) == 9):
        raise Fehler("participant rules: %d keys, %d in the routines, %d by field"
                     % (len(schluessel), len(reihenfolge), len(felder)))
    if set(schluessel) != set(reihenfolge) or set(felder) != set(reihenfolge):
        raise Fehler("participant rules: the three tables name different rules")
    return [(i, n, schluessel[n], felder[n][0], felder[n][1]) for i, n in enumerate(reihenfolge, 1)]


def schreibe(pfad, kopf, zeilen):
    with open(pfad, "w", encoding="utf-8", newline="\n") as f:
        f.write(kopf)
        for z in zeilen:
            f.write(z + "\n")


KOPF = """// Generated by scripts/gen_dispatch_lists.py; do not edit. {was}
// One row per rule, in call order within its list.
"""


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("dateien", nargs="+", metavar="FILE")
    ap.add_argument("-o", "--outdir", default=os.path.join(os.path.dirname(__file__), "..", "validator", "dispatch"))
    ap.add_argument("--container", default=os.path.join(os.path.dirname(__file__), "..", "validator", "meta",
                                                        "Q35Tabellen.cpp"))
    args = ap.parse_args()

    zeilen = []
    for d in args.dateien:
        with open(d, encoding="utf-8") as f:
            zeilen += f.read().split("\n")
    try:
        alle = lies_alle_listen(zeilen)
        zweit = lies_fehler_hinweis(zeilen)
        for liste in ("AVUBAR", "AVSE"):
            if liste in alle:
                raise Fehler("an all-rules list of %s was not expected" % liste)
            if ("Hinweis", liste) in zweit:
                raise Fehler("a hint list of %s was not expected" % liste)
            if ("Fehler", liste) not in zweit:
                raise Fehler("no error list of %s found" % liste)
            alle[liste] = [(p, pf, n, 0) for p, pf, n in zweit[("Fehler", liste)]]
        beteiligte = lies_beteiligte(zeilen)
        daten = tabellen.Daten(
            alle={l: [tabellen.Zeile(p, pf, n, h) for p, pf, n, h in r] for l, r in alle.items()},
            fehler={l: [tabellen.Zeile(p, pf, n, 0) for p, pf, n in r] for (fam, l), r in zweit.items()
                    if fam == "Fehler"},
            hinweis={l: [tabellen.Zeile(p, pf, n, 1) for p, pf, n in r] for (fam, l), r in zweit.items()
                     if fam == "Hinweis"},
            beteiligte=[tabellen.Beteiligter(*b) for b in beteiligte])
        tabellen.pruefe_listen(daten, tabellen.lies_container(args.container))
    except (Fehler, tabellen.Fehler) as e:
        sys.exit("gen_dispatch_lists: " + str(e))

    os.makedirs(args.outdir, exist_ok=True)
    zeilen_alle = []
    for liste in tabellen.LISTEN:
        for p, pfad, name, h in alle[liste]:
            zeilen_alle.append('DISPATCH_ALLE(%s, %d, "%s", %s, %d)' % (liste, p, pfad, name, h))
    zeilen_zweit = []
    for familie in ("Fehler", "Hinweis"):
        for liste in tabellen.LISTEN:
            for p, pfad, name in zweit.get((familie, liste), []):
                zeilen_zweit.append('DISPATCH_%s(%s, %d, "%s", %s)' % (familie.upper(), liste, p, pfad, name))
    zeilen_bet = ['BETEILIGTE_REGEL(%d, %s, "%s", %d, %d)' % b for b in beteiligte]
    schreibe(os.path.join(args.outdir, "Alle.def"),
             KOPF.format(was="The all-rules lists:\n// DISPATCH_ALLE(list, position, section path, rule name, hint)."),
             zeilen_alle)
    schreibe(os.path.join(args.outdir, "FehlerHinweis.def"),
             KOPF.format(was="The error-rule and hint-rule lists:\n"
                             "// DISPATCH_FEHLER/DISPATCH_HINWEIS(list, position, section path, rule name)."),
             zeilen_zweit)
    schreibe(os.path.join(args.outdir, "Beteiligte.def"),
             KOPF.format(was="The participant rules in run order:\n"
                             "// BETEILIGTE_REGEL(order, rule name, rule key, key field number,\n"
                             "// position in that field's run)."),
             zeilen_bet)
    print("gen_dispatch_lists: %d + %d rules written to %s"
          % (sum(len(r) for r in alle.values()), len(beteiligte), args.outdir))


if __name__ == "__main__":
    main()
