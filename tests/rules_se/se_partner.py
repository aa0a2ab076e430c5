"""What the case tables of the SE rules share: a case's SE and AVSE
instances by participant key (the key normalised as the engine holds it, the
keys of both appendices in byte order), the amounts of an instance as
Fractions (an absent field None), and the transfer rules as stated."""

from fractions import Fraction

from beteiligte import Daten, befund
from faelle import betrag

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


class Uebertrag:
    """A transfer rule: id, target (the SE field, the anchor), member
    (TARGET_ONLY, SOURCE_ONLY, DIFFER), the AVSE source fields and how they
    make the source (FIELD: the one field; PLUS, LIST: the sum of the fields
    given), and whether the rule matches SE and AVSE by participant key."""

    def __init__(self, regelid, ziel, teil, quellen, art="FIELD", mit_schluessel=False):
        self.id, self.ziel, self.teil, self.art = regelid, ziel, teil, art
        self.quellen = quellen.split()
        self.mit_schluessel = mit_schluessel

    def quelle(self, t, k):
        """(present, value) of the source at key k."""
        werte = [t.avse_wert(f, k) for f in self.quellen]
        if self.art == "FIELD":
            return werte[0] is not None, zahl(werte[0])
        return any(w is not None for w in werte), summe(werte)


# The disposals of the asset register's sum lines, line 29 (current assets) excepted.
ABGAENGE_OHNE_UMLAUF = ("E6507021 E6507041 E6507061 E6507121 E6507141 E6507228 E6507323 E6507343 E6507363 "
                        "E6507421 E6507441")
