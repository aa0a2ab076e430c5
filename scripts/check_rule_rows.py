#!/usr/bin/env python3
"""Check the rule rows of rules/**/*.def and everything derived from them.

Usage: check_rule_rows.py [--quelle ROOT] [DEF ...]

First runs the build's derivation over the rows of ROOT/rules and the order
lists of ROOT/validator/dispatch (scripts/gen_dispatch_tables.py: the
dispatch lists, the participant table, the partial run's tables, the
counts) and prints every fault the build would stop on, naming its row or
order list line. Then reads every row (a line that begins with
RULE_<FAMILY>( up to its closing parenthesis) of the given .def files, by
default of every .def below ROOT/rules, and checks:
  - the family is a macro of rules/frame/*.h and the row gives as many
    arguments as the macro takes (at least as many as its named ones when it
    takes more);
  - name, key, kind and anchor stand on the row's first line; the kind is 0
    or 1; the key of a rule with an id is the group of its anchor + "/" +
    name (the anchor's path without the field, a subgroup .../Sum or
    .../Einz included), for a rule over a list's rows and its total at the
    list's .../Sum the list's group; a rule anchored in another form's field
    and those of EIGENE_GRUPPE below are left to their tables; the id, where the family takes one, is digits, the same as those
    the name ends in after "_" (where it does), and no id or name occurs twice
    (a fault the derivation finds in the tree is printed once);
  - the rule is in the derived dispatch lists, with the key and kind they
    give (a row of another file than the tree's: against the tree's lists);
  - the anchor and every field a row names ("E...", FELD("...") and the
    like) is a field of the form's tables (validator/meta/Q35Tabellen.cpp),
    every path ("/SE", ...) a container of the form; so is every field and
    path of the other macro lines of a .def (FELDLISTE(...) and the like);
  - the shape (SINGLE, ROWS, GROUP, GROUP_ROWS, KEYED) has 1 + the anchor's
    levels components, a row position inside the tuple, and the row shapes
    run over a level that is repeated above the anchor;
  - every field a message names ("$E6000016@-2@1@1@1$") is a field of the
    form and is given with 1 + its levels index components.
Prints each fault as FILE:LINE: NAME: what is wrong, and exits 1 when there
is one. Standard library only.
"""

import argparse
import glob
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_dispatch_tables as ableitung  # noqa: E402
from regelimport.bestand import argumente_mit_stellen as argumente  # noqa: E402
from regelimport.formular import Formfelder, schluessel_zum_anker  # noqa: E402

KOPF = ("NAME", "KEY", "KIND", "ANCHOR")
GESTALTEN = ("SINGLE", "ROWS", "GROUP", "GROUP_ROWS", "KEYED")
_MAKRO = re.compile(r"^#define (RULE_\w+)\(([^)]*)\)", re.M)
_ZEILE = re.compile(r"^RULE_\w+\(", re.M)
_LISTE = re.compile(r"^(?!RULE_)([A-Z][A-Z_]*)\(", re.M)
_ALLE = re.compile(r'^DISPATCH_ALLE\(\w+, \d+, "([^"]+)", (\w+), ([01])\)$', re.M)
_BETEILIGTE = re.compile(r'^BETEILIGTE_REGEL\(\d+, (\w+), "([^"]+)", \d+, \d+\)$', re.M)
_PLATZHALTER = re.compile(r"\$([A-Za-z]\w*)((?:@-?\d+)*)\$")
# The rules whose table puts them in a group above their anchor's (the
# anchor lies in a subgroup of the rule's group): their key is not the one
# their anchor gives.
EIGENE_GRUPPE = ("Ubar_600015", "Ubar_600016", "Ubar_600017")


def lies(pfad):
    with open(pfad, encoding="utf-8") as f:
        return f.read()


def familien(quelle):
    """RULE_<FAMILY> -> its parameter names, from the kit's headers."""
    aus = {}
    for pfad in sorted(glob.glob(os.path.join(quelle, "rules", "frame", "*.h"))):
        for m in _MAKRO.finditer(lies(pfad)):
            aus[m.group(1)] = [p.strip() for p in m.group(2).split(",")]
    return aus


def dispatch(quelle):
    """name -> (key, kind) of every rule of the derived dispatch lists, and
    the faults of the derivation (then the rows' own keys and kinds)."""
    try:
        a = ableitung.aus_quelle(quelle)
    except ableitung.Fehler as e:
        zeilen, _ = ableitung.lies_regeln(os.path.join(quelle, "rules"))
        return {r.name: (r.schluessel, int(r.art) if r.art in ("0", "1") else -1) for r in zeilen}, str(e).split("\n")
    aus = {z.name: (z.pfad + "/" + z.name, z.hinweis) for regeln in a.daten.alle.values() for z in regeln}
    for b in a.daten.beteiligte:
        aus[b.name] = (b.schluessel, 0)
    return aus, []


def literal(arg):
    """The text of a C string literal argument, None if it is none."""
    m = re.fullmatch(r'"((?:[^"\\]|\\.)*)"', arg)
    return None if m is None else re.sub(r"\\(.)", r"\1", m.group(1))


class Pruefer:
    def __init__(self, quelle):
        self.felder = Formfelder(os.path.join(quelle, "validator", "meta", "Q35Tabellen.cpp"))
        self.familien = familien(quelle)
        self.dispatch, self.fehler = dispatch(quelle)
        self.ids, self.namen = {}, {}

    def melde(self, ort, name, was):
        self.fehler.append("%s: %s: %s" % (ort, name, was))

    def datei(self, pfad):
        text = lies(pfad)
        for m in _LISTE.finditer(text):
            ort = "%s:%d" % (pfad, text.count("\n", 0, m.start()) + 1)
            try:
                args, _ = argumente(text, m.end())
            except ValueError as e:
                self.melde(ort, m.group(1), str(e))
                continue
            for a, _ in args:
                self.bezuege(ort, m.group(1), a)
        for m in _ZEILE.finditer(text):
            ort = "%s:%d" % (pfad, text.count("\n", 0, m.start()) + 1)
            try:
                args, ende = argumente(text, m.end())
            except ValueError as e:
                self.melde(ort, text[m.start():m.end() - 1], str(e))
                continue
            erste = text.find("\n", m.start())
            self.zeile(ort, text[m.start():m.end() - 1], args,
                       len(args) >= 4 and args[3][1] + len(args[3][0]) <= erste)

    def zeile(self, ort, familie, args, kopf_in_erster_zeile):
        name = args[0][0] if args else "?"
        params = self.familien.get(familie)
        if params is None:
            return self.melde(ort, name, "%s is no family of the kit" % familie)
        variadisch = params[-1] == "..."
        benannt = [p for p in params if p != "..."]
        if len(args) < len(benannt) or (not variadisch and len(args) > len(benannt)):
            return self.melde(ort, name, "%d arguments, %s takes %s%d" % (
                len(args), familie, "at least " if variadisch else "", len(benannt)))
        if benannt[:4] != list(KOPF):
            return self.melde(ort, name, "%s does not begin with %s" % (familie, ", ".join(KOPF)))
        wert = {p: args[i][0] for i, p in enumerate(benannt)}
        if not kopf_in_erster_zeile:
            self.melde(ort, name, "name, key, kind and anchor do not stand on the first line")
        self.kopf(ort, name, wert)
        anker = literal(wert["ANCHOR"])
        if "ID" in wert:
            self.kennung(ort, name, literal(wert["ID"]))
            self.schluessel(ort, name, literal(wert["KEY"]), anker)
        if "MSG" in wert:
            self.meldung(ort, name, literal(wert["MSG"]))
        if "SHAPE" in wert and anker in self.felder.pfade:
            self.gestalt(ort, name, anker, wert["SHAPE"])
        rest = [a for a, _ in args[4:]]
        if "ID" in wert:
            rest = [a for p, a in zip(benannt, [x for x, _ in args]) if p not in KOPF + ("ID", "MSG")] + \
                   [a for a, _ in args[len(benannt):]]
        for a in rest:
            self.bezuege(ort, name, a)

    def kopf(self, ort, name, wert):
        if name in self.namen:
            self.melde(ort, name, "declared twice (first at %s)" % self.namen[name])
        self.namen.setdefault(name, ort)
        schluessel, art = literal(wert["KEY"]), wert["KIND"]
        if schluessel is None:
            self.melde(ort, name, "the key is no string")
        if art not in ("0", "1"):
            self.melde(ort, name, "kind %s, not 0 or 1" % art)
        anker = literal(wert["ANCHOR"])
        if anker not in self.felder.pfade:
            self.melde(ort, name, "the anchor %s is no field of the form" % wert["ANCHOR"])
        liste = self.dispatch.get(name)
        if liste is None:
            return self.melde(ort, name, "the dispatch lists have no rule of this name")
        if schluessel != liste[0]:
            self.melde(ort, name, "key %s, the dispatch lists give %s" % (schluessel, liste[0]))
        if art in ("0", "1") and int(art) != liste[1]:
            self.melde(ort, name, "kind %s, the dispatch lists give %d" % (art, liste[1]))

    def schluessel(self, ort, name, schluessel, anker):
        """A rule's key is its group + "/" + name; its group is the anchor's
        (the anchor's path without the field), for a rule over a list's rows
        and its total at the list's .../Sum the list's. A rule of one form
        anchored in another's field belongs where its table puts it."""
        if schluessel is None or anker not in self.felder.pfade:
            return
        if not schluessel.endswith("/" + name):
            return self.melde(ort, name, "key %s does not end in /%s" % (schluessel, name))
        if schluessel.split("/")[1] != self.felder.pfad(anker).split("/")[1] or name in EIGENE_GRUPPE:
            return
        erlaubt = schluessel_zum_anker(self.felder, name, anker)
        if schluessel not in erlaubt:
            self.melde(ort, name, "key %s, expected %s (the group of its anchor %s%s)" % (
                schluessel, erlaubt[0], anker, "; a rule over the list's rows and its total: %s" % erlaubt[1]
                if len(erlaubt) > 1 else ""))

    def kennung(self, ort, name, regelid):
        if regelid is None or not re.fullmatch(r"\d+", regelid):
            return self.melde(ort, name, "the id is no string of digits")
        ziffern = re.search(r"_(\d+)$", name)
        if ziffern and ziffern.group(1) != regelid:
            self.melde(ort, name, "id %s, the name gives %s" % (regelid, ziffern.group(1)))
        zeile = ableitung.Regelzeile(name, None, None, None, regelid, ort)
        if regelid in self.ids:
            # In the words of the derivation, which names the same rows in the tree.
            self.fehler.append(ableitung.doppelte_kennung(zeile, self.ids[regelid]))
        self.ids.setdefault(regelid, zeile)

    def meldung(self, ort, name, text):
        if text is None:
            return self.melde(ort, name, "the message is no string")
        for feld, index in _PLATZHALTER.findall(text):
            if feld not in self.felder.pfade:
                if re.fullmatch(r"E\d{7}", feld):
                    self.melde(ort, name, "the message names %s, no field of the form" % feld)
                continue
            n = index.count("@")
            if n != 1 + self.felder.ebenen(feld):
                self.melde(ort, name, "the message gives %s with %d index components, it has %d levels"
                           % (feld, n, self.felder.ebenen(feld)))

    def gestalt(self, ort, name, anker, text):
        m = re.fullmatch(r"(\w+)\((.*)\)", text, re.S)
        if not m or m.group(1) not in GESTALTEN:
            return self.melde(ort, name, "the shape %s is none of %s" % (text, ", ".join(GESTALTEN)))
        teile = [t.strip() for t in m.group(2).split(",")]
        if not teile[0].isdigit():
            return self.melde(ort, name, "the shape %s has no tuple length" % text)
        t = int(teile[0])
        if t != 1 + self.felder.ebenen(anker):
            self.melde(ort, name, "tuple length %d, the anchor %s has %d levels" % (t, anker, self.felder.ebenen(anker)))
        if m.group(1) in ("ROWS", "GROUP_ROWS"):
            p = int(teile[1]) if len(teile) == 2 and teile[1].isdigit() else None
            if p is None or not 1 <= p < t:
                self.melde(ort, name, "row position %s outside the tuple of %d" % (teile[1:], t))
            elif p > 1 + self.felder.zeilenebene(anker) or self.felder.zeilenebene(anker) < 1:
                self.melde(ort, name, "row position %d, the anchor %s lies in no list at that level" % (p, anker))
        elif len(teile) != 1 and m.group(1) != "KEYED":
            self.melde(ort, name, "the shape %s takes one component" % text)

    def bezuege(self, ort, name, text):
        """Every field name and every path of a family argument is the form's."""
        for lit in re.findall(r'"((?:[^"\\]|\\.)*)"', text):
            if lit.startswith("/"):
                if lit not in self.felder.container:
                    self.melde(ort, name, "the path %s is no container of the form" % lit)
            elif re.fullmatch(r"E\d{7}", lit) and lit not in self.felder.pfade:
                self.melde(ort, name, "%s is no field of the form" % lit)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("dateien", nargs="*", metavar="DEF")
    ap.add_argument("--quelle", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = ap.parse_args()
    dateien = args.dateien or sorted(glob.glob(os.path.join(args.quelle, "rules", "**", "*.def"), recursive=True))
    if not dateien:
        sys.exit("check_rule_rows: no .def files")
    p = Pruefer(args.quelle)
    for d in dateien:
        p.datei(d)
    p.fehler = list(dict.fromkeys(p.fehler))
    for f in p.fehler:
        print(f)
    if p.fehler:
        print("check_rule_rows: %d faults in %d rows" % (len(p.fehler), len(p.namen)), file=sys.stderr)
        sys.exit(1)
    print("check_rule_rows: %d rows in %d files agree with the form and the derived tables" % (len(p.namen), len(dateien)))


if __name__ == "__main__":
    main()
