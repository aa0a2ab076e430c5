"""The cell readers of the importers: one reader per way a table cell or a
line of a description gives a value, with one meaning each."""

import re

from .modell import Fehler


def zeichen(text):
    """The text with the typographic minus as "-"."""
    return text.replace("\u2212", "-")


def code(zelle, was="code cell"):
    """A cell that is one code span: "`E6000017`" -> "E6000017"; any other cell stops the importer
    (`was` names the cell in its message)."""
    return zelle_code(re.fullmatch(r"`([^`]+)`", zelle.strip()), zelle, was)


def erster_code(zelle):
    """The code span a cell starts with: "`E6517406` (the release amount)" -> "E6517406"."""
    return zelle_code(re.match(r"\s*`([^`]+)`", zelle), zelle)


def zelle_code(m, zelle, was="code cell"):
    if not m:
        raise Fehler("not a %s: %r" % (was, zelle))
    return m.group(1)


def wort(zelle):
    """The value of a cell with or without code marks or quotes: "`x`", "\"x\"" and "x" -> "x";
    an empty cell -> ""."""
    return zelle.strip().strip("`").strip('"')


def zitat(zelle, was="text"):
    """A cell that is one quoted text: only its outer quotes are stripped."""
    m = re.fullmatch(r'"(.*)"', zelle.strip())
    if not m:
        raise Fehler("not a quoted %s: %r" % (was, zelle))
    return m.group(1)


def zitat_in(zeile, nach=None):
    """The text of a line from its first double quote (after `nach`) to its last one."""
    if nach is not None:
        i = zeile.find(nach)
        if i < 0:
            raise Fehler("no %r in %r" % (nach, zeile[:80]))
        zeile = zeile[i + len(nach) - 1:]
    a, b = zeile.find('"'), zeile.rfind('"')
    if a < 0 or b <= a:
        raise Fehler("no quoted text in %r" % zeile[:80])
    return zeichen(zeile[a + 1:b])


def zitate(text):
    """Every quoted text of `text`, in order."""
    return [zeichen(t) for t in re.findall(r'"([^"]*)"', text)]


def felder_in(text):
    """Every field name of `text`, in order, marked or not: "E1 (`E2`)" -> [E1, E2]."""
    return re.findall(r"E\d{7}", text)


def feldnamen(text):
    """A cell that is a list of field names only: "E6000601, E6000602"."""
    felder = felder_in(text)
    if not felder or ", ".join(felder) != text.strip():
        raise Fehler("not a list of fields: %r" % text)
    return felder


def feld_id(text):
    """A field with or without its index and code marks: "`E6007306[i]`" -> "E6007306"."""
    return zelle(r"`?(E\d{7})(?:\[[i*]\])?`?$", text.strip(), "field")


def code_terme(zelle):
    """A cell of signed terms, each field as code and nothing else:
    "`E1` + `E2` - `E3`" -> [("+", E1), ("+", E2), ("-", E3)]."""
    z = zeichen(zelle).strip()
    m = re.fullmatch(r"`(E\d{7})`((?: [+-] `E\d{7}`)*)", z)
    if not m:
        raise Fehler("terms %r" % zelle)
    return [("+", m.group(1))] + re.findall(r" ([+-]) `(E\d{7})`", m.group(2))


def ausdruck_terme(text):
    """The fields of a sum written as an expression, with or without code marks and
    parentheses: "(`E1` + E2) − E3" or "E1 − E2" -> [(sign, field)], the first "+"."""
    t = zeichen(text).replace("(", " ").replace(")", " ")
    teile = re.findall(r"([+-])?\s*`?(E\d{7})`?", t)
    if not teile or teile[0][0] == "-":
        raise Fehler("terms %r" % text)
    return [("+" if i == 0 else s, f) for i, (s, f) in enumerate(teile)]


def zelle(muster, text, was):
    """The first group of `muster` matched at the start of `text`; no match stops the importer."""
    m = re.match(muster, text)
    if not m:
        raise Fehler("%s unreadable: %s" % (was, text))
    return m.group(1)


def satz(teil, anfang):
    """The one line of the part that contains `anfang`."""
    gefunden = [z for z in teil if anfang in z]
    if len(gefunden) != 1:
        raise Fehler("%d lines with %r" % (len(gefunden), anfang))
    return gefunden[0]


def zeilen_der_datei(pfad):
    """The lines of a description."""
    with open(pfad, encoding="utf-8") as f:
        return f.read().split("\n")


def code_felder(zelle):
    """Every field name a cell gives as code ("`E6517406`"), in order."""
    return re.findall(r"`(E\d{7})`", zelle)


def markierte_felder(zelle):
    """Every field name a cell gives as code or quoted ("`E6517406`", "\"E6517406\""), in order."""
    return re.findall(r'[`"](E\d{7})[`"]', zelle)


def meldungen(teil, muster):
    """name -> message of the lines of `teil` that `muster` matches (its groups:
    the name, the message); a name with two messages stops the importer."""
    aus = {}
    for z in teil:
        m = re.match(muster, z)
        if m:
            if m.group(1) in aus:
                raise Fehler("%s: two messages" % m.group(1))
            aus[m.group(1)] = m.group(2)
    return aus


def gruppen(muster, text, fehler):
    """The groups of the first match of `muster` in `text`; without one the
    importer stops with the message `fehler`."""
    m = re.search(muster, text)
    if not m:
        raise Fehler(fehler)
    return m.groups()
