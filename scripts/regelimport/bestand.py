"""The reader of the committed rows: every RULE_<family>(...) row of
rules/**/*.def as a Regel of the one rule model (name, key, kind, anchor, id,
message, family, the further arguments, the .def and the row's line), so that
whatever reads a rule's message or key (the case tables, a check) reads it
from its row. Standard library only."""

import os
import re

from .modell import Regel

_ANFANG = re.compile(r"^RULE_(\w+)\(", re.M)
_LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')


def argumente_mit_stellen(text, anfang):
    """The top-level arguments of the call whose "(" stands at text[anfang - 1],
    each (its text stripped, its offset), and the offset after its ")"."""
    aus, tiefe, i, start = [], 1, anfang, anfang
    while i < len(text):
        c = text[i]
        if c == '"':
            i += 1
            while i < len(text) and text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        elif c == "(":
            tiefe += 1
        elif c == ")":
            tiefe -= 1
            if tiefe == 0:
                aus.append((text[start:i].strip(), start))
                return aus, i + 1
        elif c == "," and tiefe == 1:
            aus.append((text[start:i].strip(), start))
            start = i + 1
        i += 1
    raise ValueError("no closing parenthesis")


def argumente(text, anfang):
    """The top-level arguments of the call whose "(" stands at text[anfang - 1],
    each stripped, and the offset after its ")"."""
    aus, ende = argumente_mit_stellen(text, anfang)
    return [a for a, _ in aus], ende


def literal(arg):
    """The text of one C string literal (escapes resolved), None if `arg` is none;
    adjacent literals ("a" "b") are one text."""
    teile = _LITERAL.findall(arg)
    if not teile or _LITERAL.sub("", arg).strip():
        return None
    return "".join(re.sub(r"\\(.)", r"\1", t) for t in teile)


def regeln_im_text(text, datei=None):
    """The rows of one .def's text, in their order. The family's own
    arguments follow name, key, kind and anchor; where the family takes an
    id and a message (every family but the participant-key ones) they come
    next, and `argumente` holds the rest."""
    aus = []
    for m in _ANFANG.finditer(text):
        args, _ = argumente(text, m.end())
        if len(args) < 4:
            raise ValueError("%s:%d: RULE_%s has %d arguments" % (datei, text.count("\n", 0, m.start()) + 1,
                                                                   m.group(1), len(args)))
        name, schluessel, art, anker = args[:4]
        regelid = literal(args[4]) if len(args) > 5 else None
        meldung = literal(args[5]) if len(args) > 5 else None
        if regelid is None or not regelid.isdigit() or meldung is None:
            regelid, meldung, weiter = None, None, args[4:]
        else:
            weiter = args[6:]
        aus.append(Regel(name, literal(schluessel), regelid, literal(anker), meldung, familie=m.group(1),
                         argumente=weiter, art=int(art), datei=datei, zeile=text.count("\n", 0, m.start()) + 1))
    return aus


def regeln_der_datei(pfad, quelle=None):
    """The rows of the .def at `pfad`; `datei` is the path below `quelle` when given."""
    with open(pfad, encoding="utf-8") as f:
        text = f.read()
    return regeln_im_text(text, os.path.relpath(pfad, quelle) if quelle else pfad)


def regeln_des_baums(quelle):
    """Every row of rules/**/*.def below the source tree `quelle`, files in name order."""
    aus = []
    for wurzel, ordner, dateien in os.walk(os.path.join(quelle, "rules")):
        ordner.sort()
        for name in sorted(dateien):
            if name.endswith(".def"):
                aus += regeln_der_datei(os.path.join(wurzel, name), quelle)
    return aus


def nach_id(regeln):
    """Rule id -> rule, for the rows that have an id; an id on two rows is refused."""
    aus = {}
    for r in regeln:
        if r.id is None:
            continue
        if r.id in aus:
            raise ValueError("rule id %s on %s:%d and %s:%d" % (r.id, aus[r.id].datei, aus[r.id].zeile, r.datei,
                                                                 r.zeile))
        aus[r.id] = r
    return aus
