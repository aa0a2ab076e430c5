"""The row writer of the importers: C literals, the range shape of a row, the
row of one rule (its head written here alone), the head of a .def, the files
and the command line of an importer. It reads nothing of the form: the
fields come in as an object with `ebenen` and `zeilenebene`
(formular.Formfelder). Standard library only."""

import argparse
import os
import sys

from .modell import Fehler

WURZEL = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def c_text(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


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


def kopf(familie, name, schluessel, anker, art=0):
    """The first line of a row: the family, then name, key, kind and anchor (the
    dispatch generator and the field-to-rule table read them on this line)."""
    return "RULE_%s(%s, %s, %d, %s," % (familie, name, c_text(schluessel), art, c_text(anker))


def kopfzeile(skript):
    """The first line of a .def the importer `skript` (below scripts/) writes."""
    return "// Rows kept by hand; scripts/%s writes them anew from a new year's tables." % skript


def regel_zeile(familie, name, schluessel, anker, regelid, meldung, argumente=None, art=0, argumentzeilen=()):
    """One row: the first four arguments on its first line, then the id, the
    message and (unless None) the family arguments, each on a line of its own;
    `argumentzeilen`, family arguments that take a line each."""
    teile = ["    " + c_text(regelid), "    " + c_text(meldung)]
    if argumente is not None:
        teile.append("    " + argumente)
    teile += ["    " + a for a in argumentzeilen]
    return kopf(familie, name, schluessel, anker, art) + "\n" + ",\n".join(teile) + ")\n"


def zeile_der_regel(r):
    """The row of a rule whose `argumente` are the family arguments as one text (None for none)."""
    return regel_zeile(r.familie, r.name, r.schluessel, r.anker, r.id, r.meldung, r.argumente, r.art)


def def_text(skript, zeilen, beschreibung=None, zeilenform=ZEILENFORM):
    """A generated .def: the script that writes it, the file's description (if
    any), the row form, a blank line, then the rows."""
    koepfe = [kopfzeile(skript)]
    if beschreibung is not None:
        koepfe.append("// " + beschreibung)
    return "\n".join(koepfe + [zeilenform, ""] + list(zeilen))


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
