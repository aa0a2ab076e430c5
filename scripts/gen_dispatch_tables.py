#!/usr/bin/env python3
"""Derive the dispatch lists, the partial run's tables and the counts from the
rule rows, check them, and generate the dispatch tables.

Usage: gen_dispatch_tables.py --dispatch DIR --container FILE --rules DIR
                              [--header OUT] [--tables OUT] [--listen OUTDIR]
                              [--vergleiche]

A rule is its row: a line of rules/**/*.def that begins with a macro whose
name starts with RULE_; its first four arguments, on that line, are the
rule name, the rule key (section path + "/" + name; the participant rules:
"/" + group + "/" + name without its last "_digit"), the kind (1 for a hint
rule) and the anchor field id; the rule id, where the family takes one, is
the fifth, a string literal followed by the message. Beside the rows only
the orders that no row gives are kept, in DIR:
  <list>.liste      per dispatch list the rule names in call order (the
                    AVSE list is the AVUBAR list, Ubar_60dddd -> AVSE_65dddd);
  Beteiligte.liste  the participant rules in run order;
  Gemischt.liste    per field whose error rules come from several lists the
                    field id and its rules in run order.
FILE is the form's container and field table (the generated Q35Tabellen.cpp).

Derived from them: the all-rules, error and hint lists with their positions;
the participant table (key field by group, place in that field's run by the
place among its group's rules); the field-to-rule tables of the partial run
(every rule filed under the field its anchor names, in its list's order or
that of Gemischt.liste); the error checker's 16 ranges (the fields with
error rules, 50 to a range, the last range the rest) and the hint range
(lowest to highest field with hint rules); and the counts.

Fails, naming the row or the order list line to fix, on every fault: a
rule with no row or a row in no list, a rule twice, a rule id on two rows
(naming both), a key that is not the section path + "/" + name or whose
path is no container of the form (or lies outside the list's group), a
kind other than 0 or 1, a hint rule
before an error rule of its list, an AVUBAR rule without its AVSE twin, an
anchor that names no field (or several), a field whose rules come from
several lists without a line in Gemischt.liste (or a line that differs from
the rules filed there), error rules outside the 16 ranges.

Writes (only when the content changes):
  --header  the declarations of the rule functions;
  --tables  the definition of generierteTabellen(): per list its entries
            {function, name, timing key "mvk_" + name}; and of
            generierteTeilTabellen(): per range one span per field number
            into a flat array of the entries of the rules filed there;
  --listen  into OUTDIR the derived lists as readable tables (Alle.def,
            FehlerHinweis.def, Beteiligte.def, TeilBereiche.def,
            TeilZeilen.def) and Anzahlen.h, the counts as constants.
With --vergleiche it writes nothing and compares each output with the file
already there (the build's): exit 1 naming each that differs. Standard library only.
"""

import argparse
import collections
import os
import re
import sys

LISTEN = ["Erklaerung", "UBAR", "AVUBAR", "SZ", "SE", "AVSE", "ER", "LuF", "Vorsatz"]
# The lists with an order file; AVSE follows AVUBAR.
GEORDNET = [liste for liste in LISTEN if liste != "AVSE"]
# The participant key field numbers and the group whose rules each runs.
BETEILIGTE_FELDER = {504: "SE", 765: "AVSE", 951: "ER"}
# The error checker's entry points each take one range of this many fields
# with rules; the last range takes the rest.
ANZAHL_FEHLERBEREICHE = 16
FELDER_JE_BEREICH = 50
# The fields of the declaration header, whose error rows are written out in
# full (a field without rules as well).
VORSATZ = "/Vorsatz"

Zeile = collections.namedtuple("Zeile", "position pfad name hinweis")
Beteiligter = collections.namedtuple("Beteiligter", "reihenfolge name schluessel feldnummer vorab")
Daten = collections.namedtuple("Daten", "alle fehler hinweis beteiligte")
# kennung: the rule id, None for a family without one.
Regelzeile = collections.namedtuple("Regelzeile", "name schluessel art anker kennung ort")
Bereich = collections.namedtuple("Bereich", "nummer erstes letztes felder regeln")
# gemischt: field -> [(name, from the declaration-wide list)]; hinweis, vorsatz: field -> [name];
# kennung: field -> field id.
Teil = collections.namedtuple("Teil", "bereiche gemischt hinweis vorsatz kennung")
Ableitung = collections.namedtuple("Ableitung", "zeilen daten felder reihen teil")


class Fehler(Exception):
    pass


def _lies(pfad):
    with open(pfad, encoding="utf-8") as f:
        return f.read().split("\n")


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


_FELD = re.compile(r'^\s*\{(\d+), "([^"]*)", "(/[^"]*)",')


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


def gruppe_von(pfad):
    return pfad.split("/")[1]


def ohne_ziffer(name):
    return re.sub(r"_\d$", "", name)


_REGEL_ANFANG = re.compile(r"^\s*RULE_\w*\s*\(")
_REGEL_ZEILE = re.compile(r'^\s*RULE_\w*\s*\(\s*([A-Za-z_]\w*)\s*,\s*"((?:[^"\\]|\\.)*)"\s*,\s*([^,()\s]+)\s*,'
                          r'\s*"((?:[^"\\]|\\.)*)"\s*[,)]')
# What follows the anchor where the family takes an id: the id, a string
# literal with the message after it.
_REGEL_ID = re.compile(r'\s*"((?:[^"\\]|\\.)*)"\s*,')


def lies_regeln(verzeichnis):
    """Every rule row of the .def files below the directory, in path order."""
    zeilen, fehler = [], []
    dateien = []
    for wurzel, ordner, namen in os.walk(verzeichnis):
        ordner.sort()
        dateien += [os.path.join(wurzel, n) for n in sorted(namen) if n.endswith(".def")]
    for pfad in dateien:
        text = _lies(pfad)
        for nr, zeile in enumerate(text, 1):
            if not _REGEL_ANFANG.match(zeile):
                continue
            m = _REGEL_ZEILE.match(zeile)
            ort = "%s:%d" % (pfad, nr)
            if not m:
                fehler.append("%s: a rule row needs name, key, kind and anchor on its first line" % ort)
                continue
            kennung = None
            if m.group(0).endswith(","):
                rest = "\n".join([zeile[m.end():]] + text[nr:nr + 3])
                k = _REGEL_ID.match(rest)
                kennung = k.group(1) if k else None
            zeilen.append(Regelzeile(m.group(1), m.group(2), m.group(3), m.group(4), kennung, ort))
    return zeilen, fehler


def doppelte_kennung(r, erste):
    """The fault of row `r` that gives the rule id of the row `erste` again."""
    return '%s: %s has the rule id "%s" of %s (%s)' % (r.ort, r.name, r.kennung, erste.name, erste.ort)


_NAME = re.compile(r"^[A-Za-z_]\w*$")


def lies_ordnung(verzeichnis):
    """The order lists: {list: [(name, place)]} for GEORDNET and "Beteiligte",
    and the mixed fields {field id: ([names], place)}. A line is a name (a
    field id and names in Gemischt.liste); "#" begins a comment."""
    ordnung, gemischt, fehler = {}, {}, []
    for liste in GEORDNET + ["Beteiligte", "Gemischt"]:
        pfad = os.path.join(verzeichnis, liste + ".liste")
        eintraege = []
        for nr, zeile in enumerate(_lies(pfad), 1):
            teile = zeile.split("#", 1)[0].split()
            ort = "%s:%d" % (pfad, nr)
            if not teile:
                continue
            if not all(_NAME.match(t) for t in teile) or (liste != "Gemischt" and len(teile) != 1) or \
                    (liste == "Gemischt" and len(teile) < 3):
                fehler.append("%s: not %s: %s" % (ort, "a field id and two or more rule names" if liste == "Gemischt"
                                                  else "one rule name", zeile))
                continue
            if liste == "Gemischt":
                if teile[0] in gemischt:
                    fehler.append("%s: the field %s has a line already (%s)" % (ort, teile[0], gemischt[teile[0]][1]))
                gemischt.setdefault(teile[0], (teile[1:], ort))
            else:
                eintraege.append((teile[0], ort))
        ordnung[liste] = eintraege
    return ordnung, gemischt, fehler


def _pfad_aus_schluessel(r):
    """The section path of a list rule's key, None when the key is not path + "/" + name."""
    if r.schluessel.endswith("/" + r.name) and len(r.schluessel) > len(r.name) + 2:
        return r.schluessel[:-len(r.name) - 1]
    return None


def leite_listen_ab(zeilen, ordnung, container):
    """The dispatch lists from the rows and the order lists. Returns (Daten, faults)."""
    fehler = []
    nach_name, nach_kennung = {}, {}
    for r in zeilen:
        if r.name in nach_name:
            fehler.append("%s: %s is declared twice (first at %s)" % (r.ort, r.name, nach_name[r.name].ort))
            continue
        nach_name[r.name] = r
        if r.kennung is not None:
            if r.kennung in nach_kennung:
                fehler.append(doppelte_kennung(r, nach_kennung[r.kennung]))
            nach_kennung.setdefault(r.kennung, r)
        if r.art not in ("0", "1"):
            fehler.append("%s: %s has the kind %s, expected 0 or 1" % (r.ort, r.name, r.art))
    gelistet = {}  # name -> place in an order list

    def nimm(name, ort):
        if name in gelistet:
            fehler.append("%s: %s stands in the order lists already (%s)" % (ort, name, gelistet[name]))
            return None
        gelistet[name] = ort
        r = nach_name.get(name)
        if r is None:
            fehler.append("%s: %s has no row in rules/**/*.def" % (ort, name))
        return r

    alle = {}
    for liste in GEORDNET:
        eintraege = []
        for name, ort in ordnung[liste]:
            r = nimm(name, ort)
            if r is None:
                continue
            pfad = _pfad_aus_schluessel(r)
            if pfad is None:
                fehler.append('%s: %s has the key "%s", expected its section path + "/%s"' %
                              (r.ort, r.name, r.schluessel, r.name))
                continue
            if pfad not in container:
                fehler.append("%s: %s has the key %s, but %s is no container of the form" %
                              (r.ort, r.name, r.schluessel, pfad))
            elif liste != "Erklaerung" and gruppe_von(pfad) != liste:
                fehler.append("%s: %s has the key %s outside the group of %s (%s)" %
                              (r.ort, r.name, r.schluessel, liste, ort))
            eintraege.append(Zeile(len(eintraege) + 1, pfad, r.name, 1 if r.art == "1" else 0))
        alle[liste] = eintraege

    avse = []
    for z in alle["AVUBAR"]:
        m = re.fullmatch(r"Ubar_60(\d{4})", z.name)
        quelle = nach_name[z.name]
        if not m:
            fehler.append('%s: the AVUBAR rule %s is not named "Ubar_60dddd", so it has no AVSE twin' %
                          (quelle.ort, z.name))
            continue
        zwilling = "AVSE_65" + m.group(1)
        r = nimm(zwilling, "%s (the AVSE twin of %s)" % (quelle.ort, z.name))
        if r is None:
            continue
        pfad = z.pfad.replace("/AVUBAR", "/AVSE", 1)
        if r.schluessel != pfad + "/" + zwilling:
            fehler.append('%s: %s has the key "%s", its AVUBAR twin %s gives "%s"' %
                          (r.ort, zwilling, r.schluessel, z.name, pfad + "/" + zwilling))
        if r.art != quelle.art:
            fehler.append("%s: %s has the kind %s, its AVUBAR twin %s the kind %s" %
                          (r.ort, zwilling, r.art, z.name, quelle.art))
        avse.append(Zeile(z.position, pfad, zwilling, z.hinweis))
    alle["AVSE"] = avse

    beteiligte = []
    je_gruppe = collections.Counter()
    felder_von = {g: f for f, g in BETEILIGTE_FELDER.items()}
    for name, ort in ordnung["Beteiligte"]:
        r = nimm(name, ort)
        if r is None:
            continue
        gruppe = gruppe_von(r.schluessel) if r.schluessel.startswith("/") else ""
        if gruppe not in felder_von:
            fehler.append("%s: the participant rule %s has the key %s, outside the groups %s" %
                          (r.ort, name, r.schluessel, ", ".join(sorted(felder_von))))
            continue
        if r.schluessel != "/%s/%s" % (gruppe, ohne_ziffer(name)):
            fehler.append('%s: %s has the key "%s", expected "/%s/%s"' %
                          (r.ort, name, r.schluessel, gruppe, ohne_ziffer(name)))
        if r.art != "0":
            fehler.append("%s: the participant rule %s has the kind %s, expected 0" % (r.ort, name, r.art))
        je_gruppe[gruppe] += 1
        beteiligte.append(Beteiligter(len(beteiligte) + 1, name, r.schluessel, felder_von[gruppe], je_gruppe[gruppe]))

    for r in zeilen:
        if r.name not in gelistet and nach_name[r.name] is r:
            gruppe = gruppe_von(r.schluessel) if r.schluessel.startswith("/") else "?"
            ziel = "AVUBAR.liste (as the twin of Ubar_60%s)" % r.name[7:] if gruppe == "AVSE" else \
                "%s.liste or Erklaerung.liste" % gruppe
            fehler.append("%s: %s stands in no order list; give it its place in validator/dispatch/%s" %
                          (r.ort, r.name, ziel))

    fehler_listen, hinweis_listen = {}, {}
    for liste in LISTEN:
        regeln = alle[liste]
        for vorher, z in zip(regeln, regeln[1:]):
            if vorher.hinweis and not z.hinweis:
                fehler.append("%s: the hint rule %s stands before the error rule %s in the %s list; the hint rules "
                              "end a list" % (nach_name[vorher.name].ort, vorher.name, z.name, liste))
        for ziel, flag in ((fehler_listen, 0), (hinweis_listen, 1)):
            teil = [z for z in regeln if z.hinweis == flag]
            if teil:
                ziel[liste] = [z._replace(position=i) for i, z in enumerate(teil, 1)]
    return Daten(alle, fehler_listen, hinweis_listen, beteiligte), fehler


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


def leite_teil_ab(zeilen, daten, felder, gemischt):
    """Files every rule of the error and hint lists under its anchor field.
    Returns ({kind: {field: [rule names in run order]}}, Teil, faults)."""
    fehler = []
    nummern = collections.defaultdict(list)
    for nummer, (name, _) in enumerate(felder):
        nummern[name].append(nummer)
    platz = listenplaetze(daten)
    ort = {r.name: r.ort for r in zeilen}
    gruppen = collections.defaultdict(list)
    for r in zeilen:
        if r.name not in platz:
            continue  # the participant rules run before the checkers, in no table
        treffer = nummern.get(r.anker, [])
        if len(treffer) != 1:
            fehler.append('%s: %s has the anchor "%s", which names %s' %
                          (r.ort, r.name, r.anker, "%d fields" % len(treffer) if treffer else "no field"))
            continue
        art, liste, position = platz[r.name]
        gruppen[(art, treffer[0])].append((liste, position, r.name))

    reihen = {0: {}, 1: {}}
    gemischt_feld = {}
    for kennung, (namen, zeile_ort) in gemischt.items():
        treffer = nummern.get(kennung, [])
        if len(treffer) != 1:
            fehler.append("%s: %s names %s" % (zeile_ort, kennung, "%d fields" % len(treffer) if treffer else "no field"))
        else:
            gemischt_feld[treffer[0]] = (namen, zeile_ort)
    for (art, feld), regeln in sorted(gruppen.items()):
        listen = sorted({liste for liste, _, _ in regeln})
        namen = [n for _, _, n in sorted(regeln)]
        if art == 0 and feld in gemischt_feld:
            ordnung, zeile_ort = gemischt_feld[feld]
            for n in namen:
                if n not in ordnung:
                    fehler.append("%s: %s is anchored at field %d (%s), whose error rules come from several lists; "
                                  "give it its place in the line of %s at %s" %
                                  (ort[n], n, feld, felder[feld][0], felder[feld][0], zeile_ort))
            for n in ordnung:
                if n not in namen:
                    fehler.append("%s: %s is no error rule anchored at %s" % (zeile_ort, n, felder[feld][0]))
            if len(listen) < 2:
                fehler.append("%s: the error rules at %s all come from the %s list; the line is not needed" %
                              (zeile_ort, felder[feld][0], listen[0]))
            for liste in listen:
                folge = [platz[n][2] for n in ordnung if n in platz and platz[n][1] == liste]
                if folge != sorted(folge):
                    fehler.append("%s: the rules of the %s list do not stand in that list's order" %
                                  (zeile_ort, liste))
            namen = [n for n in ordnung if n in namen]
        elif len(listen) > 1:
            fehler.append("%s: field %d (%s): the %s rules %s come from the lists %s; give their run order in a line "
                          "of validator/dispatch/Gemischt.liste" %
                          (ort[namen[-1]], feld, felder[feld][0], ("error", "hint")[art], ", ".join(namen),
                           ", ".join(listen)))
            continue
        reihen[art][feld] = namen
    for feld, (_, zeile_ort) in sorted(gemischt_feld.items()):
        if (0, feld) not in gruppen:
            fehler.append("%s: no error rule is anchored at %s" % (zeile_ort, felder[feld][0]))

    mit_regeln = sorted(reihen[0])
    stuecke = [mit_regeln[i:i + FELDER_JE_BEREICH] for i in range(0, len(mit_regeln), FELDER_JE_BEREICH)]
    if len(stuecke) != ANZAHL_FEHLERBEREICHE:
        fehler.append("the error rules stand at %d fields: the %d ranges of the error checker, %d fields each, take "
                      "%d to %d" % (len(mit_regeln), ANZAHL_FEHLERBEREICHE, FELDER_JE_BEREICH,
                                    (ANZAHL_FEHLERBEREICHE - 1) * FELDER_JE_BEREICH + 1,
                                    ANZAHL_FEHLERBEREICHE * FELDER_JE_BEREICH))
    bereiche = [Bereich(i, s[0], s[-1], len(s), sum(len(reihen[0][f]) for f in s)) for i, s in enumerate(stuecke, 1)]
    if not reihen[1]:
        fehler.append("no rule of the lists is a hint rule")
    erklaerung = {z.name for z in daten.alle["Erklaerung"]}
    teil = Teil(bereiche,
                {f: [(n, n in erklaerung) for n in reihen[0][f]] for f in sorted(gemischt_feld) if f in reihen[0]},
                dict(reihen[1]),
                {f: reihen[0].get(f, []) for f, (_, pfad) in enumerate(felder) if pfad.startswith(VORSATZ + "/")},
                {f: felder[f][0] for f in range(len(felder))})
    return reihen, teil, fehler


def leite_ab(dispatch, container_datei, regeln):
    """Everything derived from the rows and the order lists; raises Fehler
    with every fault found."""
    zeilen, fehler = lies_regeln(regeln)
    ordnung, gemischt, fehler_ordnung = lies_ordnung(dispatch)
    fehler += fehler_ordnung
    daten, fehler_listen = leite_listen_ab(zeilen, ordnung, lies_container(container_datei))
    fehler += fehler_listen
    felder = lies_felder(container_datei)
    reihen, teil = None, None
    if not fehler:
        reihen, teil, fehler = leite_teil_ab(zeilen, daten, felder, gemischt)
    if fehler:
        raise Fehler("\n".join(fehler))
    return Ableitung(zeilen, daten, felder, reihen, teil)


SIGNATUR = ("(R_mirt_q35_2022* validator, kalvorrules_48_0::MainValidatorController* kontext, "
            "const std::vector<int>* restriktion)")


def kopf(was):
    return ("// Generated by scripts/gen_dispatch_tables.py from the rule rows of rules/**/*.def and the\n"
            "// order lists validator/dispatch/*.liste. %s\n" % was)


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




# --- The derived lists as readable tables, and the counts ---

def _def_kopf(was):
    return "// Generated by scripts/gen_dispatch_tables.py from the rule rows of rules/**/*.def and the\n" \
           "// order lists validator/dispatch/*.liste. %s\n" % was


def listen_texte(a):
    """File name -> text of the derived lists, the partial run's tables and the counts."""
    daten, teil = a.daten, a.teil
    texte = {}
    zeilen = ['DISPATCH_ALLE(%s, %d, "%s", %s, %d)' % (liste, z.position, z.pfad, z.name, z.hinweis)
              for liste in LISTEN for z in daten.alle[liste]]
    texte["Alle.def"] = _def_kopf("The all-rules lists:\n// DISPATCH_ALLE(list, position, section path, rule name, "
                                  "hint).\n// One row per rule, in call order within its list.") + \
        "\n".join(zeilen) + "\n"
    zeilen = []
    for familie, quelle in (("FEHLER", daten.fehler), ("HINWEIS", daten.hinweis)):
        zeilen += ['DISPATCH_%s(%s, %d, "%s", %s)' % (familie, liste, z.position, z.pfad, z.name)
                   for liste in LISTEN for z in quelle.get(liste, [])]
    texte["FehlerHinweis.def"] = _def_kopf(
        "The error-rule and hint-rule lists:\n// DISPATCH_FEHLER/DISPATCH_HINWEIS(list, position, section path, rule "
        "name).\n// One row per rule, in call order within its list.") + "\n".join(zeilen) + "\n"
    texte["Beteiligte.def"] = _def_kopf(
        "The participant rules in run order:\n// BETEILIGTE_REGEL(order, rule name, rule key, key field number,\n"
        "// position in that field's run).\n// One row per rule, in call order within its list.") + \
        "\n".join('BETEILIGTE_REGEL(%d, %s, "%s", %d, %d)' % tuple(b) for b in daten.beteiligte) + "\n"
    texte["TeilBereiche.def"] = _def_kopf(
        "The ranges of the error checker:\n// TEIL_BEREICH(range, first field, last field, fields with rules, rules).") + \
        "\n".join("TEIL_BEREICH(%d, %d, %d, %d, %d)" % tuple(b) for b in teil.bereiche) + "\n"
    zeilen = []
    for feld, reihe in sorted(teil.gemischt.items()):
        zeilen += ['TEIL_GEMISCHT(%d, "%s", %d, %s, %d)' % (feld, teil.kennung[feld], i, n, e)
                   for i, (n, e) in enumerate(reihe, 1)]
    for feld, reihe in sorted(teil.hinweis.items()):
        zeilen += ['TEIL_HINWEIS(%d, "%s", %d, %s)' % (feld, teil.kennung[feld], i, n) for i, n in enumerate(reihe, 1)]
    for feld, reihe in sorted(teil.vorsatz.items()):
        zeilen += ['TEIL_VORSATZ(%d, "%s", %d, %s)' % (feld, teil.kennung[feld], i, n) for i, n in enumerate(reihe, 1)]
        if not reihe:
            zeilen.append('TEIL_VORSATZ_OHNE(%d, "%s")' % (feld, teil.kennung[feld]))
    texte["TeilZeilen.def"] = _def_kopf(
        "The rows of the field-to-rule tables, one\n// line per rule in run order: the mixed rows of the error table\n"
        "// TEIL_GEMISCHT(field, \"field id\", position, name, 1 when from the declaration-wide list),\n"
        "// the complete hint table TEIL_HINWEIS(field, \"field id\", position, name) and the error\n"
        "// rows of the header fields TEIL_VORSATZ(...), TEIL_VORSATZ_OHNE(field, \"field id\") for none.") + \
        "\n".join(zeilen) + "\n"
    texte["Anzahlen.h"] = anzahlen_text(a)
    return texte


def anzahlen(a):
    """The counts the rows give, by constant name."""
    daten, teil = a.daten, a.teil
    werte = collections.OrderedDict()
    werte["kAnzahlRegeln"] = sum(len(daten.alle[l]) for l in LISTEN) + len(daten.beteiligte)
    werte["kAnzahlBeteiligte"] = len(daten.beteiligte)
    for liste in LISTEN:
        werte["kAnzahlAlle_" + liste] = len(daten.alle[liste])
        werte["kAnzahlFehler_" + liste] = len(daten.fehler.get(liste, []))
        werte["kAnzahlHinweis_" + liste] = len(daten.hinweis.get(liste, []))
    werte["kAnzahlTeilFehler"] = sum(b.regeln for b in teil.bereiche)
    werte["kAnzahlTeilHinweis"] = sum(len(r) for r in teil.hinweis.values())
    erstes, letztes = hinweisbereich(teil)
    werte["kHinweisbereichErstes"] = erstes
    werte["kHinweisbereichLetztes"] = letztes
    for b in teil.bereiche:
        werte["kBereich%d_Erstes" % b.nummer] = b.erstes
        werte["kBereich%d_Letztes" % b.nummer] = b.letztes
        werte["kBereich%d_Regeln" % b.nummer] = b.regeln
    return werte


def anzahlen_text(a):
    text = ["// Generated by scripts/gen_dispatch_tables.py from the rule rows of rules/**/*.def and the",
            "// order lists validator/dispatch/*.liste. The counts of the lists and of the",
            "// partial run's tables, for the code and the tests that need one.",
            "#pragma once", "", "namespace mirt_q35_2022 {", ""]
    text += ["constexpr unsigned %s = %d;" % (k, v) for k, v in anzahlen(a).items()]
    text += ["", "}  // namespace mirt_q35_2022", ""]
    return "\n".join(text)


def aus_quelle(quelle):
    """The derivation over the source tree `quelle` as committed."""
    return leite_ab(os.path.join(quelle, "validator", "dispatch"),
                    os.path.join(quelle, "validator", "meta", "Q35Tabellen.cpp"), os.path.join(quelle, "rules"))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--dispatch", required=True)
    ap.add_argument("--container", required=True)
    ap.add_argument("--rules", required=True)
    ap.add_argument("--header")
    ap.add_argument("--tables")
    ap.add_argument("--listen", metavar="OUTDIR", help="directory of the derived lists and counts")
    ap.add_argument("--vergleiche", action="store_true", help="compare the outputs with the files there, write nothing")
    ap.add_argument("--funktion", default="generierteTabellen", help="name of the tables function")
    ap.add_argument("--teil-funktion", default="generierteTeilTabellen",
                    help="name of the function of the partial run's tables")
    args = ap.parse_args()
    try:
        a = leite_ab(args.dispatch, args.container, args.rules)
    except (Fehler, OSError) as e:
        sys.exit("gen_dispatch_tables: " + str(e).replace("\n", "\ngen_dispatch_tables: "))
    ausgaben = []
    if args.header:
        ausgaben.append((args.header, header_text(a.zeilen)))
    if args.tables:
        ausgaben.append((args.tables, tabellen_text(a.daten, {r.name for r in a.zeilen}, args.funktion, a.reihen,
                                                    a.teil, args.teil_funktion)))
    if args.listen:
        ausgaben += [(os.path.join(args.listen, n), t) for n, t in sorted(listen_texte(a).items())]
    if args.vergleiche:
        anders = []
        for pfad, text in ausgaben:
            try:
                with open(pfad, encoding="utf-8") as f:
                    gleich = f.read() == text
            except OSError:
                gleich = False
            if not gleich:
                anders.append(pfad)
        for z in anders:
            print("gen_dispatch_tables: %s differs from what the rows give" % z, file=sys.stderr)
        if anders:
            sys.exit(1)
        print("gen_dispatch_tables: %d outputs agree with the rows" % len(ausgaben))
        return
    for pfad, text in ausgaben:
        schreibe_wenn_anders(pfad, text)


if __name__ == "__main__":
    main()
