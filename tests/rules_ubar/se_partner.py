"""What the case tables of the SE rules share: a case's SE and AVSE
instances by participant key (the key normalised as the engine holds it, the
keys of both appendices in byte order), the amounts of an instance as
Fractions (an absent field None), and the committed rows of a .def."""

import os
import re
from fractions import Fraction

from beteiligte import Daten, befund
from faelle import betrag

QUELLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def normiert(schluessel):
    """A number key as the key registry holds it: no leading zeros, no
    trailing decimal zeros."""
    if "," in schluessel:
        schluessel = schluessel.rstrip("0").rstrip(",")
    return schluessel.lstrip("0") or "0"


class Partner:
    """The instances of both appendices of a case, by position and by key."""

    def __init__(self, werte):
        self.d = Daten(werte)
        self.se_positionen = self.d.positionen("Beteiligter_2")
        self.se = {normiert(self.d.schluessel(p, "Beteiligter_2")): p for p in self.se_positionen}
        self.avse = {normiert(self.d.schluessel(p, "Beteiligter_0")): p
                     for p in self.d.positionen("Beteiligter_0")}
        # Byte order of the texts (the keys are ASCII digits).
        self.schluessel = sorted(set(self.se) | set(self.avse), key=lambda k: k.encode())

    def se_wert(self, feld, k):
        p = self.se.get(k)
        return None if p is None else self.d.wert(feld, p)

    def avse_wert(self, feld, k):
        p = self.avse.get(k)
        return None if p is None else self.d.wert(feld, p)

    def avse_zeilen(self, feld, k):
        p = self.avse.get(k)
        return {} if p is None else self.d.zeilen(feld, p)

    def se_anker(self, regel, feld, k):
        """The finding at the SE field of key k; for a key that SE lacks the
        engine's not-found participant, which the host names as instance 0."""
        return befund(regel, feld, self.se.get(k, 0))


def zahl(text):
    """An amount as the rules read it: absent counts 0."""
    return Fraction(0) if text is None else betrag(text)


def summe(texte):
    return sum((zahl(t) for t in texte), Fraction(0))


def def_text(datei):
    with open(os.path.join(QUELLE, "rules", datei), encoding="utf-8") as f:
        return f.read()


def felder(text):
    return re.findall(r'"(E\d{7})"', text)


_UEBERTRAG = re.compile(r'RULE_TRANSFER\(SE_(\d+), "[^"]*", 0, "(E\d{7})",\n(?:.*\n){2}\s*\w+\([^)]*\), (\w+),'
                        r'\s*(SOURCE_FIELD|SOURCE_LIST|SOURCE_PLUS)\(([^)]*)\)(,\s*WITH_KEY)?')


class Uebertrag:
    """A committed TRANSFER row: id, target (the anchor), member, source kind and fields, key step."""

    def __init__(self, m):
        self.id, self.ziel, self.teil, self.art = m.group(1), m.group(2), m.group(3), m.group(4)
        self.quellen = felder(m.group(5))
        self.mit_schluessel = m.group(6) is not None

    def quelle(self, t, k):
        """(present, value) of the source at key k."""
        werte = [t.avse_wert(f, k) for f in self.quellen]
        if self.art == "SOURCE_FIELD":
            return werte[0] is not None, zahl(werte[0])
        return any(w is not None for w in werte), summe(werte)


def uebertraege(datei):
    return [Uebertrag(m) for m in _UEBERTRAG.finditer(def_text(datei))]
