"""What the rule transcription scripts share: the form's fields as the rules
address them (path, levels, row level, format), the range shapes of the rows,
C literals and the writing of .def files.

Fields come from the committed form tables (validator/meta/Q35Tabellen.cpp),
read as scripts/gen_feldtabelle.py reads them. Standard library only.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_feldtabelle  # noqa: E402

TABELLEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "validator", "meta", "Q35Tabellen.cpp")

_FORMAT = re.compile(r'^\s*\{(\d+), "([^"]+)", "(/[^"]*)", \d+, \d+, &k(\w+),')


class Formfelder:
    """name -> (path, levels, row level) of every field of the form."""

    def __init__(self, tabellen=None):
        pfad = tabellen or TABELLEN
        felder, container = gen_feldtabelle.lies(pfad)
        if not felder or not container:
            raise ValueError("no field or container table in %s" % pfad)
        self.pfade = dict(felder)
        self.container = container
        self.eintraege = {name: (ebenen, zeile) for name, ebenen, zeile, _ in gen_feldtabelle.eintraege(felder, container)}
        # The name of the field's format record: "ZahlA", "ZahlS", "DatumDT", ...
        self.formate = {}
        with open(pfad, encoding="utf-8") as f:
            for z in f:
                m = _FORMAT.match(z)
                if m:
                    self.formate[m.group(2)] = m.group(4)

    def pfad(self, name):
        if name not in self.pfade:
            raise ValueError("the form has no field %s" % name)
        return self.pfade[name]

    def ebenen(self, name):
        """The number of index levels of the field's path."""
        self.pfad(name)
        return self.eintraege[name][0]

    def format(self, name):
        """The field's format record name ("ZahlA", "ZahlS", "Text...", ...), None if it has none."""
        self.pfad(name)
        return self.formate.get(name)

    def zeilenebene(self, name):
        """The deepest repeated level below the data group, -1 for none."""
        self.pfad(name)
        return self.eintraege[name][1]


def gestalt(felder, anker, zeilen_von=None, gruppe=False, schluessel=None):
    """The shape argument of a row anchored at `anker`: SINGLE(T), or with the
    rows of the list of field `zeilen_von` ROWS(T, P); with `gruppe` GROUP(T)
    or GROUP_ROWS(T, P); with `schluessel` (group paths) KEYED(T, ...).
    T = 1 + the anchor's levels, P = row level + 1."""
    t = 1 + felder.ebenen(anker)
    if schluessel:
        return "KEYED(%d, %s)" % (t, ", ".join(c_text(g) for g in schluessel))
    if zeilen_von is not None:
        ebene = felder.zeilenebene(zeilen_von)
        if ebene < 1:
            raise ValueError("%s lies in no list" % zeilen_von)
        p = ebene + 1
        if not 1 <= p < t:
            raise ValueError("row position %d of %s lies outside the tuple of %s" % (p, zeilen_von, anker))
        return "%s(%d, %d)" % ("GROUP_ROWS" if gruppe else "ROWS", t, p)
    return "%s(%d)" % ("GROUP" if gruppe else "SINGLE", t)


_GESTALT = re.compile(r'\b(SINGLE|ROWS|GROUP|GROUP_ROWS|KEYED)\((\d+)(?:, (\d+))?')
_ZEILE = re.compile(r'^RULE_(\w+)\((\w+), "((?:[^"\\]|\\.)*)", (\d), "([^"]*)",', re.M)


def zeilen_der_def(text):
    """(family, name, key, kind, anchor, the row's text) of every row of a .def."""
    anfaenge = list(_ZEILE.finditer(text))
    aus = []
    for i, m in enumerate(anfaenge):
        ende = anfaenge[i + 1].start() if i + 1 < len(anfaenge) else len(text)
        aus.append((m.group(1), m.group(2), m.group(3), int(m.group(4)), m.group(5), text[m.start():ende]))
    return aus


def pruefe_gestalt(felder, familie, anker, zeilentext):
    """None when a family row's shape fits its anchor, else what is wrong."""
    if familie == "CUSTOM":
        return None
    m = _GESTALT.search(zeilentext)
    if not m:
        return "no shape argument"
    t = int(m.group(2))
    if t != 1 + felder.ebenen(anker):
        return "tuple length %d, the anchor %s has %d levels" % (t, anker, felder.ebenen(anker))
    if m.group(1) in ("ROWS", "GROUP_ROWS"):
        if m.group(3) is None or not 1 <= int(m.group(3)) < t:
            return "row position %s outside the tuple of %d" % (m.group(3), t)
    return None


def c_text(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'
