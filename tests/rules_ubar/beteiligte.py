"""Partner appendices for the case tables: SE and AVSE instances by their
position in the payload, each with its participant key, field values by
path with the row for list fields, and a view of a case's values by
instance and row for the oracles.

Positions, not keys: participant n of an appendix is its n-th element in the
payload, and its key is the value of its index field. Tests use keys that
differ from positions.
"""

import fractions
import os
import re

from faelle import Formular, betrag

QUELLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
FORMULAR = Formular(os.path.join(QUELLE, "validator", "meta", "Q35Tabellen.cpp"))

# Formally valid participant data: a federal tax-office number the stand-in
# host accepts, names of at most 25 characters.
BUFA = "9181"
STANDARD = object()  # the default name "Beteiligter <key>"; None: no name


def bei(position, werte):
    """The values of one appendix instance: "E6507014[3]" (row 3) becomes
    "E6507014[position,3]", "E6507015" becomes "E6507015[position]"."""
    aus = {}
    for schluessel, wert in werte.items():
        m = re.fullmatch(r"(\w+)(?:\[([\d,]+)\])?", schluessel)
        aus["%s[%s]" % (m.group(1), ",".join([str(position)] + ([m.group(2)] if m.group(2) else [])))] = wert
    return aus


def se(position, schluessel, werte=None, name=STANDARD, bufa=BUFA):
    """An SE instance with its key, the participant's name and tax-office
    number (None leaves a field out)."""
    w = {"Beteiligter_2": schluessel, "E6300001": "Beteiligter " + schluessel if name is STANDARD else name,
         "E6300003": bufa}
    w.update(werte or {})
    return bei(position, w)


def avse(position, schluessel, werte=None, name=STANDARD, bufa=BUFA):
    """An AVSE instance with its key, the participant's name and tax-office
    number (None leaves a field out)."""
    w = {"Beteiligter_0": schluessel, "E6500001": "Beteiligter " + schluessel if name is STANDARD else name,
         "E6500003": bufa}
    w.update(werte or {})
    return bei(position, w)


def anzeige(wert):
    """A Fraction in display form with two decimals: "1500,00", "-0,01"."""
    cent = wert * 100
    if cent.denominator != 1:
        raise ValueError("%s has more than two decimals" % wert)
    n = abs(cent.numerator)
    return "%s%d,%02d" % ("-" if cent < 0 else "", n // 100, n % 100)


def summe(*texte, delta="0"):
    """The display form of the exact sum of amounts, shifted by delta."""
    return anzeige(sum((betrag(t) for t in texte), fractions.Fraction(0)) + fractions.Fraction(delta))


def liste_von(feld):
    """The list path of a list field: "/AVSE/Grundstueck/Gebaeude/Einz"."""
    return FORMULAR.pfad[feld].rsplit("/", 1)[0]


def bezeichnung_von(feld):
    """The designation of a list field's rows: the first field of its row."""
    liste = liste_von(feld) + "/"
    return min((n, f) for f, pf in FORMULAR.pfad.items() for p, n in [(pf, FORMULAR.nummer[pf])]
               if p.startswith(liste) and p.count("/") == liste.count("/"))[1]


def zeilen(feld, werte, ab=1):
    """Rows of one list field ({row: value}, or a list from row `ab` on); the
    rows between without a value hold only a designation, since rows are
    positional (the n-th element is row n)."""
    if isinstance(werte, list):
        werte = {ab + i: w for i, w in enumerate(werte)}
    aus = {"%s[%d]" % (bezeichnung_von(feld), r): "Wirtschaftsgut %d" % r for r in range(1, max(werte))
           if r not in werte}
    aus.update({"%s[%d]" % (feld, r): w for r, w in werte.items()})
    return aus


def spalte(position, s, zeile, werte, delta="0"):
    """The rows of one column (`zeilen`) at the instance by position and its
    declared sum s, the exact sum + delta."""
    aus = bei(position, zeilen(zeile, werte))
    aus.update(bei(position, {s: summe(*(werte.values() if isinstance(werte, dict) else werte), delta=delta)}))
    return aus


def partner(*instanzen):
    """The union of instances (dicts from se, avse or bei)."""
    aus = {}
    for i in instanzen:
        aus.update(i)
    return aus


def einzeln(*werte):
    """One participant per set of values: SE and AVSE instance n (key 100 + n)
    hold the n-th set, so that a rule that reads another field than its own
    reports at another participant or at none."""
    return partner(*[partner(se(n, str(100 + n)), avse(n, str(100 + n)), bei(n, w))
                     for n, w in enumerate(werte, start=1)])


def dreier(text):
    """"id F1 F2  id F1 F2 ..." -> [(id, F1, F2), ...]: a table of rules as stated."""
    t = text.split()
    return [tuple(t[i:i + 3]) for i in range(0, len(t), 3)]


class Daten:
    """A case's values by field, instance and row: wert("E6507014", 2, 3)."""

    def __init__(self, werte):
        self.werte = {}
        for schluessel, wert in werte.items():
            if wert is None:
                continue
            m = re.fullmatch(r"(\w+)(?:\[([\d,]+)\])?", schluessel)
            indizes = tuple(int(i) for i in m.group(2).split(",")) if m.group(2) else ()
            self.werte.setdefault(m.group(1), {})[indizes] = wert

    def positionen(self, index_feld="Beteiligter_0"):
        """The positions of the instances of an appendix, by its index field."""
        return sorted(i[0] for i in self.werte.get(index_feld, {}))

    def schluessel(self, position, index_feld="Beteiligter_0"):
        return self.werte.get(index_feld, {}).get((position,))

    def wert(self, feld, position, zeile=None):
        return self.werte.get(feld, {}).get((position,) if zeile is None else (position, zeile))

    def zeilen(self, feld, position):
        """Row -> value of a list field of one instance, rows 1 to 99."""
        return {i[1]: w for i, w in self.werte.get(feld, {}).items()
                if len(i) == 2 and i[0] == position and 1 <= i[1] <= 99}

    def betraege(self, feld, position):
        """The amounts of a list field's rows of one instance, as Fractions."""
        return [betrag(w) for w in self.zeilen(feld, position).values()]


def befund(regel, feld, position, zeile=None):
    """The expected finding of rule `regel` at a field of the appendix instance
    at `position` (and in row `zeile` of its list): the host names both in the
    finding's field; its "index" is the field's own instance, 1."""
    from faelle import B
    return B(regel, "%s[%s]" % (feld, position if zeile is None else "%d,%d" % (position, zeile)))


def uebertrag(ids, ziel, quelle, feld, position):
    """The finding of a transfer's three rules (ids by member: TARGET_ONLY,
    SOURCE_ONLY, DIFFER) over the values of target and source (None: not
    given) of the instance by position, reported at `feld`: a list of at most one."""
    if ziel is not None and quelle is None:
        return [befund(ids["TARGET_ONLY"], feld, position)]
    if ziel is None and quelle is not None:
        return [befund(ids["SOURCE_ONLY"], feld, position)]
    if ziel is not None and betrag(ziel) != betrag(quelle):
        return [befund(ids["DIFFER"], feld, position)]
    return []
