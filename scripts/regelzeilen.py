"""What the rule transcription scripts share: the form's fields as the rules
address them (path, levels, row level, format), the range shapes of the rows,
the keys of the dispatch lists, C literals and the writing of .def files.

Fields come from the committed form tables (validator/meta/Q35Tabellen.cpp),
read as scripts/gen_feldtabelle.py reads them. Standard library only.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_feldtabelle  # noqa: E402

TABELLEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "validator", "meta", "Q35Tabellen.cpp")


class Fehler(Exception):
    """The description or a committed table does not come out: the script stops, writing nothing."""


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


class Regel:
    """A rule's row: name, key, id, anchor, message, family and its arguments (one text)."""

    def __init__(self, name, schluessel, regelid, anker, meldung):
        self.name, self.schluessel, self.id, self.anker, self.meldung = name, schluessel, regelid, anker, meldung
        self.familie, self.argumente = None, ""


def pruefe_anzahl(teile, anzahl):
    """Each part (name -> its rules) has the number of rules `anzahl` gives it, in
    that order, and no rule occurs twice."""
    for k, n in anzahl.items():
        if len(teile[k]) != n:
            raise Fehler("%d rules of %s found, expected %d" % (len(teile[k]), k, n))
    alle = [r.name for t in teile.values() for r in t]
    if len(set(alle)) != len(alle):
        raise Fehler("a rule occurs twice")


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


_DISPATCH = re.compile(r'^DISPATCH_ALLE\(\w+, \d+, "([^"]+)", (\w+), [01]\)$')


def zitat(zelle, was="cell"):
    """A quoted cell: only its outer quotes are stripped."""
    m = re.fullmatch(r'"(.*)"', zelle.strip())
    if not m:
        raise Fehler("not a quoted %s: %r" % (was, zelle))
    return m.group(1)


def dispatch_schluessel(quelle):
    """The keys of the committed dispatch lists of the source tree `quelle`: section path + "/" + name."""
    aus = set()
    with open(os.path.join(quelle, "validator", "dispatch", "Alle.def"), encoding="utf-8") as f:
        for z in f:
            m = _DISPATCH.match(z.strip())
            if m:
                aus.add(m.group(1) + "/" + m.group(2))
    return aus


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


# --- Writing .def files ----------------------------------------------------------

ZEILENFORM = "// One row per rule: RULE_<family>(name, key, kind, anchor, id, message, shape, ...)."
ZEILENFORM_KURZ = "// One row per rule: RULE_<family>(name, key, kind, anchor, id, message, ...)."


def feldliste(felder):
    """Fields as C literals, separated by commas."""
    return ", ".join(c_text(f) for f in felder)


def kit_argumente(felder, familie, anker, argumente, eigene):
    """The family arguments (one text) of a row of the main form's first
    sections, None for RULE_CUSTOM and for a family unknown here: the shape
    first (ROWS over the designation's list for the pair rule of LIST_TRIPLE,
    else SINGLE), then for REQUIRED nothing more, for PRESENCE_CHAIN its steps
    ((test, fields), ...), for LIST_TRIPLE its role, designation, amount and
    total; `eigene` maps a script's own families to function(shape, arguments)."""
    if familie == "CUSTOM":
        return None
    paar = familie == "LIST_TRIPLE" and argumente[0] == "paar"
    form = gestalt(felder, anker, zeilen_von=argumente[1] if paar else None)
    if familie == "REQUIRED":
        return form
    if familie == "PRESENCE_CHAIN":
        return ", ".join([form] + ["PRAESENZ(%s, %s)" % (t, feldliste(fs)) for t, fs in argumente])
    if familie == "LIST_TRIPLE":
        return "%s, %s, %s" % (form, argumente[0], feldliste(argumente[1:]))
    if familie in eigene:
        return eigene[familie](form, argumente)
    return None


def regel_zeile(familie, name, schluessel, anker, regelid, meldung, argumente=None, art=0, argumentzeilen=()):
    """One row: the first four arguments on its first line, then the id, the
    message and (unless None) the family arguments, each on a line of its own;
    `argumentzeilen`, family arguments that take a line each."""
    kopf = "RULE_%s(%s, %s, %d, %s," % (familie, name, c_text(schluessel), art, c_text(anker))
    teile = ["    " + c_text(regelid), "    " + c_text(meldung)]
    if argumente is not None:
        teile.append("    " + argumente)
    teile += ["    " + a for a in argumentzeilen]
    return kopf + "\n" + ",\n".join(teile) + ")\n"


def def_text(skript, zeilen, beschreibung=None, zeilenform=ZEILENFORM):
    """A generated .def: the script that writes it, the file's description (if
    any), the row form, a blank line, then the rows."""
    kopf = ["// Rows kept by hand; scripts/%s writes them anew from a new year's tables." % skript]
    if beschreibung is not None:
        kopf.append("// " + beschreibung)
    return "\n".join(kopf + [zeilenform, ""] + list(zeilen))


def zahl_der_zeilen(texte):
    """The number of rows in the given .def texts."""
    return sum(1 for t in texte for z in t.split("\n") if z.startswith("RULE_"))


def verteile(regeln, beschreibungen, skript, gesamt):
    """File name -> .def text: each file, under its description, takes the rows of
    the rules whose `datei` it is, in their order (`argumente` the list of family
    arguments, empty for RULE_CUSTOM). Stops unless `gesamt` rows fall into the files."""
    dateien = {}
    for datei, beschreibung in beschreibungen.items():
        dateien[datei] = def_text(skript, [
            regel_zeile(r.familie, r.name, r.schluessel, r.anker, r.id, r.meldung,
                        ", ".join(r.argumente) if r.argumente else None) for r in regeln if r.datei == datei],
            beschreibung)
    verteilt = zahl_der_zeilen(dateien.values())
    if verteilt != gesamt:
        raise Fehler("%d rules fall into the files, expected %d" % (verteilt, gesamt))
    return dateien


def schreibe(pfad, inhalt, anlegen=False):
    """Write a generated file: UTF-8, LF line ends; with `anlegen` its folder is made first if missing."""
    if anlegen:
        os.makedirs(os.path.dirname(os.path.abspath(pfad)), exist_ok=True)
    with open(pfad, "w", encoding="utf-8", newline="\n") as f:
        f.write(inhalt)


def schreibe_defs(ordner, dateien):
    """Write every name -> text of `dateien` to `ordner`/name.def (the folder made if missing)."""
    os.makedirs(ordner, exist_ok=True)
    for datei, inhalt in dateien.items():
        schreibe(os.path.join(ordner, datei + ".def"), inhalt)


WURZEL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def befehlszeile(doc, eingabe, optionen, metavar=None):
    """The arguments of a script's command line: the description `eingabe`
    (the argument's name), and per option its default, a path below the tree."""
    ap = argparse.ArgumentParser(description=doc.split("\n")[0])
    ap.add_argument(eingabe, metavar=metavar)
    for option, ziel in optionen:
        ap.add_argument(option, default=os.path.join(WURZEL, *ziel.split("/")))
    return ap.parse_args()


def haupt(doc, skript, lies, beschreibungen, gesamt, ziel, mehrere=False, fange=(Fehler, OSError, ValueError)):
    """The command line of a script whose `lies(FILE, ROOT)` (with `mehrere` a
    list of files) gives its rules, one .def a name of `beschreibungen` below
    --out (default `ziel` below the tree); an error of `fange` stops it,
    writing nothing."""
    ap = argparse.ArgumentParser(description=doc.split("\n")[0])
    if mehrere:
        ap.add_argument("spec", nargs="+", metavar="FILE")
    else:
        ap.add_argument("spec")
    ap.add_argument("--out", default=os.path.join(WURZEL, *ziel.split("/")))
    ap.add_argument("--quelle", default=WURZEL, help="the source tree with the committed tables")
    args = ap.parse_args()
    try:
        regeln = lies(args.spec, args.quelle)
        dateien = verteile(regeln, beschreibungen, skript + ".py", gesamt)
    except fange as e:
        sys.exit(skript + ": " + str(e))
    schreibe_defs(args.out, dateien)
