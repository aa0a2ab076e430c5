"""What the importers of the asset register share: the message bullets of a
description, the checks of the part counts and of the frame's field map, and
the rows and marked blocks they write.

The rows take the form

    RULE_<FAMILY>(name, "key", 0, "anchor",
        "id",
        "message",
        SHAPE, family arguments...)

A whole column of a list is written FELD_ZEILEN("E..."). Standard library only.
"""

import argparse
import os
import re

from .formular import TABELLEN, WURZEL
from .modell import Fehler, Regel
from .zeilen import c_text, gestalt, kopf, schreibe
from .zellen import code_terme, felder_in, wort, zeichen, zitat_in

TESTS = ("alleHabenWert", "hatWert", "isLeer")


def regel(teil, name, schluessel, regelid, anker, meldung, familie, form, argumente):
    """A rule of the register: `form` "rows" or "sums" (the shape it runs over),
    `argumente` by family: PRESENCE_CHAIN [(test, [fields])]; TOTAL_RECONCILE
    (total, [parts]); CLOSING_VALUE (role, [presence], [(sign, field)][, all
    present]); NONZERO_THEN_EMPTY (field, operator, [empty fields]);
    PRESENCE_COMPARE ([(test, [fields])], (operator, left, right)); CUSTOM None.
    A field "E...[]" is the whole column."""
    return Regel(name, schluessel, regelid, anker, meldung, familie, argumente, teil=teil, form=form)


def nachrichten_nach_name(teil):
    """Messages given as "- `Ubar_...`: "..."" bullets."""
    aus = {}
    for z in teil:
        m = re.match(r"^- `(Ubar_\d{6})`: \"", z)
        if m:
            aus[m.group(1)] = zitat_in(z)
    return aus


def nachrichten_nach_id(teil):
    """Messages given as '- "608006": "..."' or '- 609501: "..."' bullets,
    and as one text for several ids."""
    aus = {}
    for z in teil:
        m = re.match(r'^- "?(\d{6})"?: "', z)
        if m:
            aus[m.group(1)] = zitat_in(z, ': "')
            continue
        m = re.match(r'^- ((?:"\d{6}"(?:, | and ))+"\d{6}") share one text\b.*?: "', z)
        if m:
            text = zitat_in(z[m.end() - 1:])
            for i in re.findall(r"\d{6}", m.group(1)):
                aus[i] = text
    return aus


# --- Checking ------------------------------------------------------------------

def praesenz_test(zelle, kopf, wer):
    """The test and the fields of a presence cell: "`RuntimeController::hatWert`: E1, E2",
    or the fields alone under a table head `kopf` that names hatWert."""
    m = re.match(r"`RuntimeController::(\w+)`: (.*)$", zelle.strip())
    if m:
        test, felder = m.group(1), felder_in(m.group(2))
    elif "(`RuntimeController::hatWert`)" in kopf:
        test, felder = "hatWert", felder_in(zelle)
    else:
        raise Fehler("%s: presence cell %r names no test" % (wer, zelle))
    if test not in TESTS:
        raise Fehler("%s: unknown test %s" % (wer, test))
    return test, felder


def praesenz_argumente(z, kopf, wer):
    """The anchor and the steps of a presence rule's table row (key, id, kind,
    presence cell, the fields that must then be empty, anchor)."""
    test, felder = praesenz_test(z[3], kopf, wer)
    return wort(z[5]), [(test, felder), ("isLeer", felder_in(z[4]))]


def regeln_der_teile(teile, titel, leser):
    """The rules every part gives, read by its function of `leser` (function of
    the part's lines and its title), in order."""
    regeln = []
    for lese, teil, t in zip(leser, teile, titel):
        regeln += lese(teil, t)
    return regeln


def schlusswert(z, vorige, wer):
    """The closing-value rule of a table row (key, id, rule, presence fields,
    terms or "as above" the row before's `vorige`, comparisons): its role
    (DIFF, NEG), presence fields, terms and comparisons text."""
    art, praesenz, vergleich = z[2].strip(), felder_in(z[3]), zeichen(z[5])
    t = vorige if z[4].strip() == "as above" else code_terme(z[4])
    if t is None:
        raise Fehler("%s: terms 'as above' without a row above" % wer)
    if art == "difference":
        if "C >= 0 (code 4)" not in vergleich:
            raise Fehler("%s: comparisons %r" % (wer, z[5]))
        if praesenz != [f for _, f in t[:2]]:
            raise Fehler("%s: presence %s is not the first two terms" % (wer, praesenz))
        return "DIFF", praesenz, t, vergleich
    if art == "negative-value":
        if vergleich.strip() != "C < 0 (code 2)":
            raise Fehler("%s: comparisons %r" % (wer, z[5]))
        if praesenz != [f for _, f in t]:
            raise Fehler("%s: presence %s is not every term" % (wer, praesenz))
        return "NEG", praesenz, t, vergleich
    raise Fehler("%s: unknown rule %r" % (wer, art))


def teile_der_zaehlung(zeilen, zaehlung):
    """The lines of every part a counting ((title, number, ...), ...) names, and their titles."""
    from .markdown import section
    return [section(zeilen, z[0]) for z in zaehlung], [z[0] for z in zaehlung]


def pruefe_teile(regeln, teile, zaehlung, fehlerregeln, anzahl):
    """Each part (title, number of rules, the shape of its rules or None) has
    that many rules, all of that shape, and says its rules are errors (the
    pattern `fehlerregeln`); `anzahl` rules in all, no name twice."""
    for (t, n, form), teil in zip(zaehlung, teile):
        eigene = [r for r in regeln if r.teil == t]
        if len(eigene) != n:
            raise Fehler("%s: %d rules, expected %d" % (t, len(eigene), n))
        if form is not None and any(r.form != form for r in eigene):
            raise Fehler("%s: a rule outside the shape %s" % (t, form))
        if not re.search(fehlerregeln, "\n".join(teil)):
            raise Fehler("%s: does not say its rules are errors" % t)
    if len(regeln) != anzahl or len({r.name for r in regeln}) != anzahl:
        raise Fehler("%d rules (%d names), expected %d" % (len(regeln), len({r.name for r in regeln}), anzahl))


def pruefe_feldnummern(karte, tabellen):
    """Every field -> internal number of a frame's field map is the form's."""
    form = {}
    with open(tabellen, encoding="utf-8") as f:
        for z in f:
            m = re.match(r'^\s*\{(\d+), "(E\d{7})", "/', z)
            if m:
                form[m.group(2)] = int(m.group(1))
    for feld, nummer in karte.items():
        if form.get(feld) != nummer:
            raise Fehler("%s: internal number %d, the form has %s" % (feld, nummer, form.get(feld)))
    return karte


def pruefe_id(r):
    """The rule's name is Ubar_ and six digits, its id those digits."""
    if r.id != r.name[5:] or not re.fullmatch(r"Ubar_\d{6}", r.name):
        raise Fehler("%s: rule id %s" % (r.name, r.id))


def felder_von(r):
    """Every field the rule's family arguments name."""
    if r.familie == "CUSTOM":
        return []
    if r.familie == "PRESENCE_CHAIN":
        return [f for _, fs in r.argumente for f in fs]
    if r.familie == "TOTAL_RECONCILE":
        return [r.argumente[0]] + r.argumente[1]
    if r.familie == "NONZERO_THEN_EMPTY":
        return [r.argumente[0]] + r.argumente[2]
    if r.familie == "PRESENCE_COMPARE":
        return [f for _, fs in r.argumente[0] for f in fs] + list(r.argumente[1][1:])
    return r.argumente[1] + [f for _, f in r.argumente[2]]


def setze_gestalt(r, felder):
    """The row's shape: ROWS over the anchor's list for the rows rules, else SINGLE."""
    r.gestalt = gestalt(felder, r.anker, r.anker if r.form == "rows" else None)


# --- Writing -------------------------------------------------------------------

def bezug(f):
    return "FELD_ZEILEN(%s)" % c_text(f[:-2]) if f.endswith("[]") else c_text(f)


def praesenz_schritte(schritte):
    return ", ".join("PRAESENZ(%s, %s)" % (t, ", ".join(bezug(f) for f in fs)) for t, fs in schritte)


def zeile(r):
    c = c_text
    k = kopf(r.familie, r.name, r.schluessel, r.anker)
    if r.familie == "CUSTOM":
        return "%s\n    %s,\n    %s)\n" % (k, c(r.id), c(r.meldung))
    if r.familie == "PRESENCE_CHAIN":
        arg = praesenz_schritte(r.argumente)
    elif r.familie == "TOTAL_RECONCILE":
        arg = "%s, PARTS(%s)" % (c(r.argumente[0]), ", ".join(bezug(f) for f in r.argumente[1]))
    elif r.familie == "NONZERO_THEN_EMPTY":
        x, op, leer = r.argumente
        arg = "%s, %s, EMPTY(%s)" % (c(x), op, ", ".join(c(f) for f in leer))
    elif r.familie == "PRESENCE_COMPARE":
        schritte, (op, links, rechts) = r.argumente
        arg = "%s, CMP(%s, ZAHL(%s), ZAHL(%s))" % (praesenz_schritte(schritte), op, c(links), c(rechts))
    else:
        rolle, praesenz, terme = r.argumente[:3]
        alle = len(r.argumente) > 3 and r.argumente[3]
        t = [c(terme[0][1])] + ["%s(%s)" % ("PLUS" if s == "+" else "MINUS", c(f)) for s, f in terme[1:]]
        arg = "%s, %s(%s), TERMS(%s)" % (rolle, "PRESENCE_ALL" if alle else "PRESENCE",
                                          ", ".join(c(f) for f in praesenz), ", ".join(t))
    return "%s\n    %s,\n    %s,\n    %s, %s)\n" % (k, c(r.id), c(r.meldung), r.gestalt, arg)


def datei_text(koepfe, regeln):
    """A file of these rows alone: its head lines, a blank line, the rows."""
    return "\n".join(list(koepfe) + [""] + [zeile(r) for r in regeln])


def block(anfang, ende, regeln):
    """A marked block: the lines of its start marker, a blank line, the rows, the end marker."""
    return "\n".join(list(anfang) + [""] + [zeile(r) for r in regeln] + [ende, ""])


def ersetze_block(alt, anfang, ende, neu, ohne_ende):
    """`alt` with its block from the line `anfang` to the line `ende` replaced by
    `neu`; None when `alt` has no such block; a block without its end stops
    the script with the message `ohne_ende`."""
    if alt is None or anfang not in alt:
        return None
    a = alt.index(anfang)
    e = alt.find(ende, a)
    if e < 0:
        raise Fehler(ohne_ende)
    return alt[:a] + neu + alt[e + len(ende) + 1:]


def alter_text(pfad):
    """The text of a file written before, None if there is none."""
    return open(pfad, encoding="utf-8").read() if os.path.exists(pfad) else None


def befehlszeile(doc, eingaben, ziel):
    """The command line: the descriptions `eingaben` (their names), --tabellen
    (the form's field table) and --out (default `ziel` below the tree)."""
    ap = argparse.ArgumentParser(description=doc.split("\n")[0])
    for name, metavar in eingaben:
        ap.add_argument(name, metavar=metavar)
    ap.add_argument("--tabellen", default=TABELLEN)
    ap.add_argument("--out", default=os.path.join(WURZEL, *ziel.split("/")))
    return ap.parse_args()


def schreibe_alle(texte):
    """Write every path -> text (the folders made if missing)."""
    for pfad, text in texte.items():
        schreibe(pfad, text, anlegen=True)
