"""The one rule model of the importers: a rule as the year's tables give it,
and the checks of names, ids and counts every importer runs."""

import os
import re


class Fehler(Exception):
    """The description or a committed table does not come out: the importer stops, writing nothing."""


class Regel:
    """One rule: name, key, id, anchor, message, family and its arguments, kind
    (0 error, 1 hint) and the .def it goes to. An importer keeps what else it
    reads of a rule (its section, its shape, its steps) as further attributes,
    given by keyword here or set later."""

    def __init__(self, name, schluessel=None, regelid=None, anker=None, meldung=None,
                 familie=None, argumente=None, art=0, datei=None, **weitere):
        self.name, self.schluessel, self.id, self.anker = name, schluessel, regelid, anker
        self.meldung, self.familie, self.argumente = meldung, familie, argumente
        self.art, self.datei = art, datei
        self.__dict__.update(weitere)


def stelle(skript, muster):
    """"scripts/NAME.py:LINE", the first line of the file `skript` (an importer's
    __file__) that holds `muster`: where a maintainer changes what a check of
    the committed rows expects of them."""
    with open(skript, encoding="utf-8") as f:
        for nr, zeile in enumerate(f, 1):
            if muster in zeile:
                wurzel = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
                return "%s:%d" % (os.path.relpath(os.path.abspath(skript), os.path.abspath(wurzel)), nr)
    raise ValueError("%s holds no %r" % (skript, muster))


def pruefe_anzahl(teile, anzahl):
    """Each part (name -> its rules) has the number of rules `anzahl` gives it, in
    that order, and no rule occurs twice."""
    for k, n in anzahl.items():
        if len(teile[k]) != n:
            raise Fehler("%d rules of %s found, expected %d" % (len(teile[k]), k, n))
    alle = [r.name for t in teile.values() for r in t]
    if len(set(alle)) != len(alle):
        raise Fehler("a rule occurs twice")


def pruefe_kennung(r, namen, vorsilbe, dispatch=None):
    """A rule's name (`vorsilbe` + six digits) occurs once (`namen`, the names seen so
    far, takes it), its id is the name's digits; with `dispatch` (the keys of the
    dispatch lists) its key lies below the group and ends in the name, and the
    dispatch lists have it."""
    if r.name in namen:
        raise Fehler("%s occurs twice" % r.name)
    namen.add(r.name)
    if not re.fullmatch(re.escape(vorsilbe) + r"\d{6}", r.name) or r.id != r.name[len(vorsilbe):]:
        raise Fehler("%s: rule id %s" % (r.name, r.id))
    if dispatch is None:
        return
    if not r.schluessel.endswith("/" + r.name) or not r.schluessel.startswith("/" + vorsilbe[:-1] + "/"):
        raise Fehler("%s: key %s" % (r.name, r.schluessel))
    if r.schluessel not in dispatch:
        raise Fehler("%s: the dispatch lists have no key %s" % (r.name, r.schluessel))


def pruefe_regeln(regeln, gesamt, vorsilbe, dispatch=None):
    """`gesamt` rules, each checked by pruefe_kennung, each with a message
    that is given and has no blank at either end."""
    if len(regeln) != gesamt:
        raise Fehler("%d rules found, expected %d" % (len(regeln), gesamt))
    namen = set()
    for r in regeln:
        pruefe_kennung(r, namen, vorsilbe, dispatch)
        if not r.meldung or r.meldung != r.meldung.strip():
            raise Fehler("%s: message %r" % (r.name, r.meldung))


def lies_abschnitte(zeilen, leser, anzahl, *argumente):
    """The rules of the sections of a description, in the order of `leser`
    ((title, function of the section's lines and `argumente`)); each section
    gives `anzahl` rules (a number, or title -> number)."""
    from .markdown import section
    regeln = []
    for titel, lese in leser:
        eigene = lese(section(zeilen, titel), *argumente)
        n = anzahl[titel] if isinstance(anzahl, dict) else anzahl
        if len(eigene) != n:
            raise Fehler("%s: %d rules found, expected %d" % (titel, len(eigene), n))
        regeln += eigene
    return regeln
