"""The form as the importers see it: its fields (path, levels, row level,
format) from the committed form tables (validator/meta/Q35Tabellen.cpp, read
as scripts/gen_feldtabelle.py reads them), the check of a row's range shape,
the rows of a written .def and the keys of the dispatch lists the rows give."""

import glob
import os
import re

import gen_dispatch_tables
import gen_feldtabelle

from .modell import Fehler
from .zeilen import gestalt

WURZEL = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def tabellen_von(quelle):
    """The form's tables of the source tree `quelle`."""
    return os.path.join(quelle, "validator", "meta", "Q35Tabellen.cpp")


TABELLEN = tabellen_von(WURZEL)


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

    def pfad_von(self, name):
        """The field's path; a name the form lacks stops the script (Fehler)."""
        try:
            return self.pfad(name)
        except ValueError as e:
            raise Fehler(str(e))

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


class Gruppenfelder:
    """The form's fields as the rules of an appendix of participant groups take
    them: every row runs over GROUP(T), or over the rows of its anchor's list."""

    def __init__(self, tabellen):
        self.form = Formfelder(tabellen)

    def pfad(self, feld):
        return self.form.pfad(feld)

    def liegt(self, feld, container):
        """The field's path is container + "/" + field."""
        if self.form.pfade.get(feld) != container + "/" + feld:
            raise Fehler("%s lies at %s, expected %s/%s" % (feld, self.form.pfade.get(feld), container, feld))

    def behaelter(self, feld):
        """The path of the container the field lies in."""
        return self.form.pfad(feld).rsplit("/", 1)[0]

    def gestalt(self, anker, zeilen=False):
        """GROUP(T), or GROUP_ROWS(T, P) over the rows of the anchor's list."""
        return gestalt(self.form, anker, zeilen_von=anker if zeilen else None, gruppe=True)

    def vorzeichen(self, feld):
        """The number format admits negatives (S, SN)."""
        return self.form.format(feld) in ("ZahlS", "ZahlSN")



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


def kit_familien(quelle=WURZEL):
    """The families of the rule kit (rules/frame/*.h of the source tree
    `quelle`): "LIST_TRIPLE" for RULE_LIST_TRIPLE, ..."""
    aus = set()
    for pfad in glob.glob(os.path.join(quelle, "rules", "frame", "*.h")):
        with open(pfad, encoding="utf-8") as f:
            aus.update(re.findall(r"^#define RULE_(\w+)\(", f.read(), re.M))
    return aus


def koerper_im_ordner(ordner):
    """The rules whose body MIRT_REGEL(name) { ... } stands in a .cpp of the
    folder `ordner` (the rows' folder: a RULE_CUSTOM row has its body there,
    a family row none)."""
    aus = set()
    for pfad in glob.glob(os.path.join(ordner, "*.cpp")):
        with open(pfad, encoding="utf-8") as f:
            aus.update(re.findall(r"^MIRT_REGEL\((\w+)\)", f.read(), re.M))
    return aus


def pruefe_koerper(name, familie, koerper):
    """None when the row and the bodies of its folder agree, else what is wrong."""
    if familie == "CUSTOM" and name not in koerper:
        return "%s: RULE_CUSTOM, but no body MIRT_REGEL(%s) beside its row" % (name, name)
    if familie != "CUSTOM" and name in koerper:
        return "%s: RULE_%s, but a body MIRT_REGEL(%s) beside its row" % (name, familie, name)
    return None


def schluessel_zum_anker(felder, name, anker):
    """The keys a rule's anchor gives it: the anchor's group (its path without
    the field) + "/" + name, a subgroup such as .../Sum or .../Einz included;
    for an anchor in a list's .../Sum also the list's group + "/" + name, the
    key of a rule over the list's rows and its total."""
    gruppe = felder.pfad(anker).rsplit("/", 1)[0]
    aus = [gruppe + "/" + name]
    if gruppe.endswith("/Sum"):
        aus.append(gruppe[:-len("/Sum")] + "/" + name)
    return aus


def dispatch_schluessel(quelle):
    """The keys of the dispatch lists derived from the rows of the source tree
    `quelle`: section path + "/" + name."""
    a = gen_dispatch_tables.aus_quelle(quelle)
    return {z.pfad + "/" + z.name for regeln in a.daten.alle.values() for z in regeln}
