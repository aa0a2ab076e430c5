#!/usr/bin/env python3
"""Check the dispatch lists and the rule rows and generate the dispatch tables.

Usage: gen_dispatch_tables.py --dispatch DIR --container FILE --rules DIR
                              [--header OUT] [--tables OUT]

Reads the committed dispatch lists (DIR/Alle.def, DIR/FehlerHinweis.def,
DIR/Beteiligte.def) and the written-out tables of the partial run
(DIR/TeilBereiche.def, DIR/TeilZeilen.def), the form's container and field
tables (FILE, the generated Q35Tabellen.cpp) and every rule row of
DIR/**/*.def under --rules (a line that begins with a macro whose name
starts with RULE_; its first four arguments, on that line, are the rule
name, the rule key, the rule kind and the anchor field id).

Fails, naming every fault, when a list count, position, section path or name
differs from what the form has (see ERWARTET), when the error and hint lists
are not the all-rules lists split by the hint flag, when AVSE is not AVUBAR
renamed, or when a rule row names an unknown rule, declares a rule twice,
gives another key than section path + "/" + name (the participant rules: the
key of their table) or another kind than the list's hint flag.

The field-to-rule tables of the partial run: every built rule of the error
and hint lists is filed under the field whose unique name is its anchor;
the rules of a field keep their list's order, or, when they come from
several lists, the order of the written-out mixed row. Fails as well when an
anchor names no field (or several), when a field's rules come from several
lists and the mixed rows lack it, when a row differs from a written-out row
(mixed, hint or header field) reduced to the rules built, or when an error
row lies outside the 16 ranges or a hint row outside the hint range.

Writes (only when the content changes):
  --header  the declarations of the rule functions that have a row;
  --tables  the definition of generierteTabellen(): per list its entries
            {function or null, name, timing key "mvk_" + name}; and of
            generierteTeilTabellen(): per range one span per field number
            into a flat array of the entries of the built rules filed there.
Standard library only.
"""

import argparse
import collections
import os
import re
import sys

LISTEN = ["Erklaerung", "UBAR", "AVUBAR", "SZ", "SE", "AVSE", "ER", "LuF", "Vorsatz"]
# list: (all rules, error rules, hint rules at the tail)
ERWARTET = {
    "Erklaerung": (138, 130, 8),
    "UBAR": (320, 311, 9),
    "AVUBAR": (290, 290, 0),
    "SZ": (52, 52, 0),
    "SE": (263, 263, 0),
    "AVSE": (290, 290, 0),
    "ER": (205, 205, 0),
    "LuF": (26, 26, 0),
    "Vorsatz": (7, 6, 1),
}
# The participant key field numbers and the group whose rules each runs.
BETEILIGTE_FELDER = {504: "SE", 765: "AVSE", 951: "ER"}
ANZAHL_REGELN = 1600

Zeile = collections.namedtuple("Zeile", "position pfad name hinweis")
Beteiligter = collections.namedtuple("Beteiligter", "reihenfolge name schluessel feldnummer vorab")
Daten = collections.namedtuple("Daten", "alle fehler hinweis beteiligte")
Regelzeile = collections.namedtuple("Regelzeile", "name schluessel art anker ort")


class Fehler(Exception):
    pass


def _lies(pfad):
    with open(pfad, encoding="utf-8") as f:
        return f.read().split("\n")


_ALLE = re.compile(r'^DISPATCH_ALLE\((\w+), (\d+), "([^"]+)", (\w+), ([01])\)$')
_ZWEIT = re.compile(r'^DISPATCH_(FEHLER|HINWEIS)\((\w+), (\d+), "([^"]+)", (\w+)\)$')
_BET = re.compile(r'^BETEILIGTE_REGEL\((\d+), (\w+), "([^"]+)", (\d+), (\d+)\)$')


def lies_dispatch(verzeichnis):
    """The committed lists; a line that is neither a row nor a comment is a fault."""
    alle, fehler, hinweis, beteiligte = {}, {}, {}, []
    for datei, muster in (("Alle.def", _ALLE), ("FehlerHinweis.def", _ZWEIT), ("Beteiligte.def", _BET)):
        pfad = os.path.join(verzeichnis, datei)
        for nr, zeile in enumerate(_lies(pfad), 1):
            if zeile.strip() == "" or zeile.startswith("//"):
                continue
            m = muster.match(zeile)
            if not m:
                raise Fehler("%s:%d: not a row: %s" % (pfad, nr, zeile))
            if muster is _ALLE:
                alle.setdefault(m.group(1), []).append(Zeile(int(m.group(2)), m.group(3), m.group(4),
                                                             int(m.group(5))))
            elif muster is _ZWEIT:
                ziel = fehler if m.group(1) == "FEHLER" else hinweis
                ziel.setdefault(m.group(2), []).append(Zeile(int(m.group(3)), m.group(4), m.group(5),
                                                             1 if ziel is hinweis else 0))
            else:
                beteiligte.append(Beteiligter(int(m.group(1)), m.group(2), m.group(3), int(m.group(4)),
                                              int(m.group(5))))
    return Daten(alle, fehler, hinweis, beteiligte)


_CONTAINER = re.compile(r'^\s*\{"(/[^"]*)", (\d+),')


def lies_container(pfad):
    """Container path -> maximal number of instances, from the container table."""
    container = {}
    drin = False
    for zeile in _lies(pfad):
        if "kQ35Container[] = {" in zeile:
            drin = True
        elif drin and zeile.startswith("};"):
            break
        elif drin:
            m = _CONTAINER.match(zeile)
            if m:
                container[m.group(1)] = int(m.group(2))
    if not container:
        raise Fehler("%s: no container table found" % pfad)
    return container


def gruppe_von(pfad):
    return pfad.split("/")[1]


def ohne_ziffer(name):
    return re.sub(r"_\d$", "", name)


def pruefe_listen(daten, container):
    """Every check of the lists; raises Fehler with all faults found."""
    fehler = []
    if set(daten.alle) != set(LISTEN):
        fehler.append("all-rules lists %s, expected %s" % (sorted(daten.alle), sorted(LISTEN)))
    gesehen = {}
    for liste in LISTEN:
        regeln = daten.alle.get(liste, [])
        gesamt, nur_fehler, nur_hinweis = ERWARTET[liste]
        if len(regeln) != gesamt:
            fehler.append("%s: %d rules, expected %d" % (liste, len(regeln), gesamt))
        if [z.position for z in regeln] != list(range(1, len(regeln) + 1)):
            fehler.append("%s: positions are not 1 to %d in order" % (liste, len(regeln)))
        hinweise = [z.position for z in regeln if z.hinweis]
        if len(hinweise) != nur_hinweis:
            fehler.append("%s: %d hint rules, expected %d" % (liste, len(hinweise), nur_hinweis))
        if hinweise != list(range(len(regeln) - len(hinweise) + 1, len(regeln) + 1)):
            fehler.append("%s: the hint rules are not the tail of the list" % liste)
        for z in regeln:
            if z.pfad not in container:
                fehler.append("%s %d: %s is no container of the form" % (liste, z.position, z.pfad))
            if liste != "Erklaerung" and gruppe_von(z.pfad) != liste:
                fehler.append("%s %d: %s lies outside the group" % (liste, z.position, z.pfad))
            if z.name in gesehen:
                fehler.append("%s stands in %s and in %s" % (z.name, gesehen[z.name], liste))
            gesehen[z.name] = liste
        # The error-only and hint-only lists are the all-rules list split by the flag.
        for familie, quelle, flag in (("error", daten.fehler, 0), ("hint", daten.hinweis, 1)):
            erwartet = [(z.pfad, z.name) for z in regeln if z.hinweis == flag]
            gegeben = quelle.get(liste, [])
            if [(z.pfad, z.name) for z in gegeben] != erwartet:
                fehler.append("%s: the %s list differs from the all-rules list" % (liste, familie))
            if [z.position for z in gegeben] != list(range(1, len(gegeben) + 1)):
                fehler.append("%s: positions of the %s list are not continuous" % (liste, familie))
        if liste != "Erklaerung" and container.get("/" + liste) is None:
            fehler.append("%s: the group is no container of the form" % liste)
    for familie, quelle in (("error", daten.fehler), ("hint", daten.hinweis)):
        for liste in set(quelle) - set(LISTEN):
            fehler.append("unknown %s list %s" % (familie, liste))

    avubar = daten.alle.get("AVUBAR", [])
    umbenannt = [(z.position, z.pfad.replace("/AVUBAR", "/AVSE", 1), re.sub(r"^Ubar_60(\d{4})$", r"AVSE_65\1", z.name),
                  z.hinweis) for z in avubar]
    if umbenannt != [tuple(z) for z in daten.alle.get("AVSE", [])]:
        fehler.append('AVSE is not AVUBAR with "/AVUBAR" -> "/AVSE" and "Ubar_60dddd" -> "AVSE_65dddd"')

    bet = daten.beteiligte
    if [b.reihenfolge for b in bet] != list(range(1, 10)):
        fehler.append("participant rules: %d rows, not numbered 1 to 9" % len(bet))
    for feld, gruppe in BETEILIGTE_FELDER.items():
        trio = sorted((b.vorab, b.name) for b in bet if b.feldnummer == feld)
        if [v for v, _ in trio] != [1, 2, 3]:
            fehler.append("participant key field %d: runs %d rules, expected 3" % (feld, len(trio)))
        for _, name in trio:
            schluessel = next(b.schluessel for b in bet if b.name == name)
            if schluessel != "/%s/%s" % (gruppe, ohne_ziffer(name)):
                fehler.append("participant rule %s: key %s" % (name, schluessel))
    for b in bet:
        if b.feldnummer not in BETEILIGTE_FELDER:
            fehler.append("participant rule %s: field %d is no participant key field" % (b.name, b.feldnummer))
        if b.name in gesehen:
            fehler.append("%s stands in %s and among the participant rules" % (b.name, gesehen[b.name]))
        gesehen[b.name] = "the participant rules"
    if len(gesehen) != ANZAHL_REGELN:
        fehler.append("%d distinct rule names, expected %d" % (len(gesehen), ANZAHL_REGELN))
    if fehler:
        raise Fehler("\n".join(fehler))


_REGEL_ANFANG = re.compile(r"^\s*RULE_\w*\s*\(")
_REGEL_ZEILE = re.compile(r'^\s*RULE_\w*\s*\(\s*([A-Za-z_]\w*)\s*,\s*"((?:[^"\\]|\\.)*)"\s*,\s*([^,()\s]+)\s*,'
                          r'\s*"((?:[^"\\]|\\.)*)"\s*[,)]')


def lies_regeln(verzeichnis):
    """Every rule row of the .def files below the directory, in path order."""
    zeilen, fehler = [], []
    dateien = []
    for wurzel, ordner, namen in os.walk(verzeichnis):
        ordner.sort()
        dateien += [os.path.join(wurzel, n) for n in sorted(namen) if n.endswith(".def")]
    for pfad in dateien:
        for nr, zeile in enumerate(_lies(pfad), 1):
            if not _REGEL_ANFANG.match(zeile):
                continue
            m = _REGEL_ZEILE.match(zeile)
            ort = "%s:%d" % (pfad, nr)
            if not m:
                fehler.append("%s: a rule row needs name, key, kind and anchor on its first line" % ort)
                continue
            zeilen.append(Regelzeile(m.group(1), m.group(2), m.group(3), m.group(4), ort))
    return zeilen, fehler


def pruefe_regeln(zeilen, daten):
    """The checks of the rule rows; returns the faults."""
    erwartet = {}  # name -> (key, kind)
    for regeln in daten.alle.values():
        for z in regeln:
            erwartet[z.name] = (z.pfad + "/" + z.name, z.hinweis)
    for b in daten.beteiligte:
        erwartet[b.name] = (b.schluessel, 0)
    fehler, erster = [], {}
    for r in zeilen:
        if r.name not in erwartet:
            fehler.append("%s: %s is in no dispatch list and no participant table" % (r.ort, r.name))
            continue
        if r.name in erster:
            fehler.append("%s: %s is declared twice (first at %s)" % (r.ort, r.name, erster[r.name]))
            continue
        erster[r.name] = r.ort
        schluessel, art = erwartet[r.name]
        if r.schluessel != schluessel:
            fehler.append('%s: %s has the key "%s", expected "%s"' % (r.ort, r.name, r.schluessel, schluessel))
        if r.art not in ("0", "1"):
            fehler.append("%s: %s has the kind %s, expected 0 or 1" % (r.ort, r.name, r.art))
        elif int(r.art) != art:
            fehler.append("%s: %s has the kind %s, but the list gives %d" % (r.ort, r.name, r.art, art))
    return fehler


# --- The field-to-rule tables of the partial run ---

Bereich = collections.namedtuple("Bereich", "nummer erstes letztes felder regeln")
# gemischt: field -> [(name, from the declaration-wide list)]; hinweis, vorsatz: field -> [name];
# kennung: field -> field id as written out.
Teil = collections.namedtuple("Teil", "bereiche gemischt hinweis vorsatz kennung")

_FELD = re.compile(r'^\s*\{(\d+), "([^"]*)", "(/[^"]*)",')
_BEREICH = re.compile(r"^TEIL_BEREICH\((\d+), (\d+), (\d+), (\d+), (\d+)\)$")
_TEIL_ZEILE = re.compile(r'^TEIL_(GEMISCHT|HINWEIS|VORSATZ)\((\d+), "([^"]+)", (\d+), (\w+)(?:, ([01]))?\)$')
_TEIL_OHNE = re.compile(r'^TEIL_VORSATZ_OHNE\((\d+), "([^"]+)"\)$')


def lies_felder(pfad):
    """The form's fields by internal field number: (unique name, path)."""
    felder = []
    drin = False
    for zeile in _lies(pfad):
        if zeile.startswith("constexpr MetaFeldRecord kFelder"):
            drin = True
        elif drin and zeile.startswith("};"):
            drin = False
        elif drin:
            m = _FELD.match(zeile)
            if m:
                if int(m.group(1)) != len(felder):
                    raise Fehler("%s: field %s stands at position %d" % (pfad, m.group(1), len(felder)))
                felder.append((m.group(2), m.group(3)))
    if not felder:
        raise Fehler("%s: no field table found" % pfad)
    return felder


def lies_teil(verzeichnis):
    """The written-out tables of the partial run."""
    bereiche, gemischt, hinweis, vorsatz, kennung = [], {}, {}, {}, {}
    for datei in ("TeilBereiche.def", "TeilZeilen.def"):
        pfad = os.path.join(verzeichnis, datei)
        for nr, zeile in enumerate(_lies(pfad), 1):
            if zeile.strip() == "" or zeile.startswith("//"):
                continue
            m = _BEREICH.match(zeile) if datei == "TeilBereiche.def" else _TEIL_ZEILE.match(zeile)
            ohne = _TEIL_OHNE.match(zeile) if datei == "TeilZeilen.def" else None
            if not m and not ohne:
                raise Fehler("%s:%d: not a row: %s" % (pfad, nr, zeile))
            if ohne:
                feld = int(ohne.group(1))
                vorsatz[feld] = []
                kennung[feld] = ohne.group(2)
            elif datei == "TeilBereiche.def":
                bereiche.append(Bereich(*(int(g) for g in m.groups())))
            else:
                art, feld, position, name = m.group(1), int(m.group(2)), int(m.group(4)), m.group(5)
                ziel = {"GEMISCHT": gemischt, "HINWEIS": hinweis, "VORSATZ": vorsatz}[art]
                reihe = ziel.setdefault(feld, [])
                if position != len(reihe) + 1:
                    raise Fehler("%s:%d: position %d of field %d follows %d" % (pfad, nr, position, feld, len(reihe)))
                reihe.append((name, m.group(6) == "1") if art == "GEMISCHT" else name)
                if kennung.setdefault(feld, m.group(3)) != m.group(3):
                    raise Fehler("%s:%d: field %d is also written as \"%s\"" % (pfad, nr, feld, kennung[feld]))
    return Teil(bereiche, gemischt, hinweis, vorsatz, kennung)


def listenplaetze(daten):
    """Rule name -> (kind, list, position) over the error and hint lists."""
    platz = {}
    for art, quelle in ((0, daten.fehler), (1, daten.hinweis)):
        for liste, regeln in quelle.items():
            for z in regeln:
                platz[z.name] = (art, liste, z.position)
    return platz


def hinweisbereich(teil):
    return min(teil.hinweis), max(teil.hinweis)


def pruefe_teil(teil, daten, felder):
    """The written-out tables against the lists and the field table; returns the faults."""
    fehler = []
    platz = listenplaetze(daten)
    if [b.nummer for b in teil.bereiche] != list(range(1, 17)):
        fehler.append("the ranges are not numbered 1 to 16")
    vorher = -1
    for b in teil.bereiche:
        if not vorher < b.erstes <= b.letztes < len(felder):
            fehler.append("range %d [%d,%d] is not above the previous one" % (b.nummer, b.erstes, b.letztes))
        vorher = b.letztes
    for feld, kennung in sorted(teil.kennung.items()):
        if feld >= len(felder) or felder[feld][0] != kennung:
            fehler.append('field %d is written out as "%s", the field table differs' % (feld, kennung))

    def art_und_liste(name, art, was, feld):
        if name not in platz or platz[name][0] != art:
            fehler.append("%s row %d: %s is no %s rule of the lists" % (was, feld, name, ("error", "hint")[art]))
            return None
        return platz[name]

    def in_listenordnung(feld, was, namen):
        for liste in {platz[n][1] for n in namen}:
            teilfolge = [platz[n][2] for n in namen if platz[n][1] == liste]
            if teilfolge != sorted(teilfolge):
                fehler.append("%s row %d: the rules of %s are not in that list's order" % (was, feld, liste))

    for feld, reihe in sorted(teil.gemischt.items()):
        namen = [n for n, _ in reihe if art_und_liste(n, 0, "mixed", feld)]
        if len(namen) != len(reihe):
            continue
        for n, erklaerung in reihe:
            if (platz[n][1] == "Erklaerung") != erklaerung:
                fehler.append("mixed row %d: %s is %sin the declaration-wide list" % (feld, n, "not " if erklaerung else ""))
        if len({platz[n][1] for n in namen}) < 2:
            fehler.append("mixed row %d: its rules come from one list" % feld)
        in_listenordnung(feld, "mixed", namen)
    hinweise = [n for reihe in teil.hinweis.values() for n in reihe]
    alle_hinweise = sorted(n for n, (art, _, _) in platz.items() if art == 1)
    if sorted(hinweise) != alle_hinweise:
        fehler.append("the hint table does not hold every hint rule once")
    for feld, reihe in sorted(teil.hinweis.items()):
        if all(art_und_liste(n, 1, "hint", feld) for n in reihe):
            if len({platz[n][1] for n in reihe}) != 1:
                fehler.append("hint row %d: its rules come from several lists" % feld)
            in_listenordnung(feld, "hint", reihe)
    for feld, reihe in sorted(teil.vorsatz.items()):
        if all(art_und_liste(n, 0, "header", feld) for n in reihe) and feld in teil.gemischt:
            if reihe != [n for n, _ in teil.gemischt[feld]]:
                fehler.append("header row %d differs from its mixed row" % feld)
    for feld in sorted(set(teil.gemischt) | {f for f, r in teil.vorsatz.items() if r}):
        if not any(b.erstes <= feld <= b.letztes for b in teil.bereiche):
            fehler.append("written-out error row %d lies in no range" % feld)
    return fehler


def leite_teil_ab(zeilen, daten, felder, teil):
    """Files every built rule of the lists under its anchor field.
    Returns ({kind: {field: [rule names in run order]}}, faults)."""
    fehler = []
    nummern = collections.defaultdict(list)
    for nummer, (name, _) in enumerate(felder):
        nummern[name].append(nummer)
    platz = listenplaetze(daten)
    beteiligte = {b.name for b in daten.beteiligte}
    gruppen = collections.defaultdict(list)
    for r in zeilen:
        treffer = nummern.get(r.anker, [])
        if len(treffer) != 1:
            fehler.append('%s: %s has the anchor "%s", which names %s' %
                          (r.ort, r.name, r.anker, "%d fields" % len(treffer) if treffer else "no field"))
            continue
        if r.name in beteiligte:
            # The participant rules run before the checkers, in no table.
            assert r.name not in platz
            continue
        art, liste, position = platz[r.name]
        gruppen[(art, treffer[0])].append((liste, position, r.name))
    reihen = {0: {}, 1: {}}
    for (art, feld), regeln in sorted(gruppen.items()):
        listen = sorted({liste for liste, _, _ in regeln})
        namen = [n for _, _, n in sorted(regeln)]
        if art == 0 and feld in teil.gemischt:
            ordnung = [n for n, _ in teil.gemischt[feld]]
            namen = [n for n in ordnung if n in namen] + [n for n in namen if n not in ordnung]
        elif len(listen) > 1:
            fehler.append("field %d (%s): the %s rules %s come from the lists %s, but the mixed rows lack the field" %
                          (feld, felder[feld][0], ("error", "hint")[art], ", ".join(namen), ", ".join(listen)))
            continue
        reihen[art][feld] = namen

    gebaut = {r.name for r in zeilen}
    for art, was, tabelle in ((0, "mixed", {f: [n for n, _ in r] for f, r in teil.gemischt.items()}),
                              (1, "hint", teil.hinweis), (0, "header", teil.vorsatz)):
        for feld, regeln in sorted(tabelle.items()):
            erwartet = [n for n in regeln if n in gebaut]
            ist = reihen[art].get(feld, [])
            if ist != erwartet:
                fehler.append("field %d (%s): the %s rules filed there are [%s], the %s row gives [%s] for the rules built" %
                              (feld, felder[feld][0], ("error", "hint")[art], ", ".join(ist), was, ", ".join(erwartet)))
    for feld, namen in sorted(reihen[0].items()):
        if not any(b.erstes <= feld <= b.letztes for b in teil.bereiche):
            fehler.append("field %d (%s): the error rules %s lie in no range of the error checker" %
                          (feld, felder[feld][0], ", ".join(namen)))
    for feld, namen in sorted(reihen[1].items()):
        if feld not in teil.hinweis:
            fehler.append("field %d (%s): the hint rules %s stand in no row of the hint table" %
                          (feld, felder[feld][0], ", ".join(namen)))
    return reihen, fehler


SIGNATUR = ("(R_mirt_q35_2022* validator, kalvorrules_48_0::MainValidatorController* kontext, "
            "const std::vector<int>* restriktion)")


def kopf(was):
    return ("// Generated by scripts/gen_dispatch_tables.py from validator/dispatch/*.def and the rule\n"
            "// rows of rules/**/*.def; do not edit. %s\n" % was)


def header_text(zeilen):
    text = [kopf("The rule functions that have a row."), "#pragma once", "",
            '#include "validator/api/R_mirt_q35_2022.h"', "", "#include <vector>", "",
            "namespace mirt_q35_2022 {", ""]
    text += ["void %s%s;" % (r.name, SIGNATUR) for r in zeilen]
    text += ["", "}  // namespace mirt_q35_2022", ""]
    return "\n".join(text)


def tabellen_text(daten, gebaut, funktion, reihen, teil, teil_funktion):
    namen = []
    for liste in LISTEN:
        namen += [z.name for z in daten.alle[liste]]
    namen += [b.name for b in daten.beteiligte]
    index = {n: i for i, n in enumerate(namen)}

    def eintrag(name):
        fn = "&" + name if name in gebaut else "nullptr"
        return '        {%s, "%s", &k[%d]},' % (fn, name, index[name])

    text = [kopf("The dispatch tables and the field-to-rule tables of the partial run."),
            '#include "validator/DispatchTabellen.h"', '#include "validator/TeilTabellen.h"', "",
            '#include "rules/RegelDeklarationen.h"', "", "#include <string>", "",
            "namespace mirt_q35_2022 {", "", "namespace {", "",
            "// The timing keys, one per rule, built on the first call; both kinds of",
            "// tables point into them.",
            "const std::string* zeitKeys() {",
            "    static const std::string k[%d] = {" % len(namen)]
    text += ['        "mvk_%s",' % n for n in namen]
    text += ["    };", "    return k;", "}", "", "}  // namespace", "",
             "const DispatchTabellen& %s() {" % funktion,
             "    const std::string* const k = zeitKeys();"]
    teile = {}
    for familie, flag in (("alle", None), ("fehler", 0), ("hinweis", 1)):
        for liste in LISTEN:
            regeln = [z for z in daten.alle[liste] if flag is None or z.hinweis == flag]
            if not regeln:
                teile[(familie, liste)] = "RegelListe{nullptr, 0}"
                continue
            feld = "%s_%s" % (familie, liste)
            text += ["    static const RegelEintrag %s[] = {" % feld] + [eintrag(z.name) for z in regeln] + ["    };"]
            teile[(familie, liste)] = "RegelListe{%s, %d}" % (feld, len(regeln))
    text += ["    static const RegelEintrag beteiligte[] = {"]
    text += [eintrag(b.name) for b in daten.beteiligte] + ["    };"]
    vorab = []
    for feld in sorted(BETEILIGTE_FELDER):
        trio = sorted((b.vorab, b.name) for b in daten.beteiligte if b.feldnummer == feld)
        text += ["    static const RegelEintrag vorab_%d[] = {" % feld] + [eintrag(n) for _, n in trio] + ["    };"]
        vorab.append("VorabListe{%d, RegelListe{vorab_%d, %d}}" % (feld, feld, len(trio)))
    text += ["    static const DispatchTabellen tabellen = {"]
    for familie in ("alle", "fehler", "hinweis"):
        text += ["        {{" + ", ".join(teile[(familie, l)] for l in LISTEN) + "}},"]
    text += ["        RegelListe{beteiligte, %d}," % len(daten.beteiligte)]
    text += ["        {{" + ", ".join(vorab) + "}},", "    };", "    return tabellen;", "}", ""]
    text += teil_text(reihen, teil, eintrag, teil_funktion)
    text += ["}  // namespace mirt_q35_2022", ""]
    return "\n".join(text)


def teil_text(reihen, teil, eintrag, funktion):
    """generierteTeilTabellen(): per range a flat array of the entries filed
    in it and, per field number of the range, its span."""
    text = ["const TeilTabellen& %s() {" % funktion]
    if reihen[0] or reihen[1]:
        text.append("    const std::string* const k = zeitKeys();")
    bereiche = [("f%d" % b.nummer, 0, b.erstes, b.letztes) for b in teil.bereiche]
    bereiche.append(("h", 1) + hinweisbereich(teil))
    for name, art, erstes, letztes in bereiche:
        start, flach = {}, []
        for feld in range(erstes, letztes + 1):
            if feld in reihen[art]:
                start[feld] = len(flach)
                flach += reihen[art][feld]
        if flach:
            text += ["    static const RegelEintrag regeln_%s[] = {" % name] + [eintrag(n) for n in flach] + ["    };"]
        text += ["    static const RegelListe zeilen_%s[%d] = {" % (name, letztes - erstes + 1)]
        for feld in range(erstes, letztes + 1):
            if feld in start:
                text.append("        {regeln_%s + %d, %d},  // %d" % (name, start[feld], len(reihen[art][feld]), feld))
            else:
                text.append("        {nullptr, 0},  // %d" % feld)
        text += ["    };"]
    text += ["    static const TeilTabellen tabellen = {",
             "        {{" + ", ".join("TeilBereich{%d, %d, zeilen_%s}" % (e, l, n) for n, _, e, l in bereiche[:-1]) + "}},",
             "        TeilBereich{%d, %d, zeilen_h}," % bereiche[-1][2:], "    };", "    return tabellen;", "}", ""]
    return text


def schreibe_wenn_anders(pfad, text):
    if os.path.exists(pfad):
        with open(pfad, encoding="utf-8") as f:
            if f.read() == text:
                return
    os.makedirs(os.path.dirname(os.path.abspath(pfad)), exist_ok=True)
    neu = pfad + ".neu"
    with open(neu, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(neu, pfad)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--dispatch", required=True)
    ap.add_argument("--container", required=True)
    ap.add_argument("--rules", required=True)
    ap.add_argument("--header")
    ap.add_argument("--tables")
    ap.add_argument("--funktion", default="generierteTabellen", help="name of the tables function")
    ap.add_argument("--teil-funktion", default="generierteTeilTabellen",
                    help="name of the function of the partial run's tables")
    args = ap.parse_args()
    try:
        daten = lies_dispatch(args.dispatch)
        pruefe_listen(daten, lies_container(args.container))
        felder = lies_felder(args.container)
        teil = lies_teil(args.dispatch)
        fehler = pruefe_teil(teil, daten, felder)
        zeilen, fehler_zeilen = lies_regeln(args.rules)
        fehler += fehler_zeilen + pruefe_regeln(zeilen, daten)
        if not fehler:
            reihen, fehler = leite_teil_ab(zeilen, daten, felder, teil)
        if fehler:
            raise Fehler("\n".join(fehler))
    except (Fehler, OSError) as e:
        sys.exit("gen_dispatch_tables: " + str(e).replace("\n", "\ngen_dispatch_tables: "))
    if args.header:
        schreibe_wenn_anders(args.header, header_text(zeilen))
    if args.tables:
        schreibe_wenn_anders(args.tables, tabellen_text(daten, {r.name for r in zeilen}, args.funktion, reihen, teil,
                                                        args.teil_funktion))


if __name__ == "__main__":
    main()
