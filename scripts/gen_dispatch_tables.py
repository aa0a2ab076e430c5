#!/usr/bin/env python3
"""Check the dispatch lists and the rule rows and generate the dispatch tables.

Usage: gen_dispatch_tables.py --dispatch DIR --container FILE --rules DIR
                              [--header OUT] [--tables OUT]

Reads the committed dispatch lists (DIR/Alle.def, DIR/FehlerHinweis.def,
DIR/Beteiligte.def), the form's container table (FILE, the generated
Q35Tabellen.cpp) and every rule row of DIR/**/*.def under --rules (a line
that begins with a macro whose name starts with RULE_; its first four
arguments, on that line, are the rule name, the rule key, the rule kind and
the anchor field id).

Fails, naming every fault, when a list count, position, section path or name
differs from what the form has (see ERWARTET), when the error and hint lists
are not the all-rules lists split by the hint flag, when AVSE is not AVUBAR
renamed, or when a rule row names an unknown rule, declares a rule twice,
gives another key than section path + "/" + name (the participant rules: the
key of their table) or another kind than the list's hint flag.

Writes (only when the content changes):
  --header  the declarations of the rule functions that have a row;
  --tables  the definition of generierteTabellen(): per list its entries
            {function or null, name, timing key "mvk_" + name}.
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


def tabellen_text(daten, gebaut, funktion):
    namen = []
    for liste in LISTEN:
        namen += [z.name for z in daten.alle[liste]]
    namen += [b.name for b in daten.beteiligte]
    index = {n: i for i, n in enumerate(namen)}

    def eintrag(name):
        fn = "&" + name if name in gebaut else "nullptr"
        return '        {%s, "%s", &k[%d]},' % (fn, name, index[name])

    text = [kopf("The dispatch tables."), '#include "validator/DispatchTabellen.h"', "",
            '#include "rules/RegelDeklarationen.h"', "", "#include <string>", "",
            "namespace mirt_q35_2022 {", "",
            "const DispatchTabellen& %s() {" % funktion,
            "    // The timing keys, one per rule, built on the first call.",
            "    static const std::string k[%d] = {" % len(namen)]
    text += ['        "mvk_%s",' % n for n in namen]
    text += ["    };"]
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
    text += ["        {{" + ", ".join(vorab) + "}},", "    };", "    return tabellen;", "}", "",
             "}  // namespace mirt_q35_2022", ""]
    return "\n".join(text)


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
    args = ap.parse_args()
    try:
        daten = lies_dispatch(args.dispatch)
        pruefe_listen(daten, lies_container(args.container))
        zeilen, fehler = lies_regeln(args.rules)
        fehler += pruefe_regeln(zeilen, daten)
        if fehler:
            raise Fehler("\n".join(fehler))
    except (Fehler, OSError) as e:
        sys.exit("gen_dispatch_tables: " + str(e).replace("\n", "\ngen_dispatch_tables: "))
    if args.header:
        schreibe_wenn_anders(args.header, header_text(zeilen))
    if args.tables:
        schreibe_wenn_anders(args.tables, tabellen_text(daten, {r.name for r in zeilen}, args.funktion))


if __name__ == "__main__":
    main()
