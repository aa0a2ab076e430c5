"""What the tests of mirt_teilpruefung know of the form's fields and rules,
read from the committed tables: the rules filed under each field (derived
with scripts/gen_dispatch_tables.py), each field's path, the items of
--fields and the fields a rule's row and body name."""

import os
import re
import sys

OHNE_INDEX = re.compile(r"\[\d+\]")
FELD_ID = re.compile(r'"(E\d{7}|Beteiligter_\d)"')
# The participant appendices with the unique name of their key field.
SCHLUESSEL = {"AVSE": "Beteiligter_0", "ER": "Beteiligter_1", "SE": "Beteiligter_2"}


class Formular:
    def __init__(self, quelle):
        sys.path.insert(0, os.path.join(quelle, "scripts"))
        import gen_dispatch_tables as gen
        a = gen.aus_quelle(quelle)
        # {unique field name: {0: error rules, 1: hint rules}} and {unique name: path}.
        self.tabellen = {}
        for art in (0, 1):
            for nummer, regeln in a.reihen[art].items():
                self.tabellen.setdefault(a.felder[nummer][0], {0: [], 1: []})[art] = regeln
        self.pfade = {name: pfad for name, pfad in a.felder}
        self.nach_pfad = {pfad: name for name, pfad in a.felder}
        self.quelle = quelle
        self._gelesen = None

    def namen(self, f):
        """The unique names of the fields an item of --fields gives: a field
        path's field, the field of a unique name, else every field whose
        path ends in the name."""
        if f.startswith("/"):
            name = self.nach_pfad.get(OHNE_INDEX.sub("", f))
            return [name] if name else []
        if f in self.pfade:
            return [f]
        return [n for n, p in self.pfade.items() if p.endswith("/" + f)]

    def regeln(self, felder, hinweise):
        """The rule ids filed under the fields (errors; with `hinweise` hints too)."""
        aus = set()
        for f in felder:
            for name in self.namen(f):
                eintrag = self.tabellen.get(name, {0: [], 1: []})
                aus.update(eintrag[0])
                if hinweise:
                    aus.update(eintrag[1])
        return aus

    def gelesen(self, regel):
        """The fields the rule's row (and its hand-written body) names, with
        the key fields of the appendices it matches by key."""
        if self._gelesen is None:
            self._gelesen = {}
            regeln_dir = os.path.join(self.quelle, "rules")
            for wurzel, _, dateien in os.walk(regeln_dir):
                for d in dateien:
                    if not d.endswith((".def", ".cpp")):
                        continue
                    with open(os.path.join(wurzel, d), encoding="utf-8") as f:
                        text = f.read()
                    muster = r"^(?:RULE_\w+|FELDLISTE)\((\w+)," if d.endswith(".def") else r"^MIRT_REGEL\((\w+)\)"
                    stellen = [(m.start(), m.group(1)) for m in re.finditer(muster, text, re.M)]
                    for (anfang, name), (ende, _) in zip(stellen, stellen[1:] + [(len(text), None)]):
                        stueck = text[anfang:ende]
                        felder = self._gelesen.setdefault(name, set())
                        felder.update(FELD_ID.findall(stueck))
                        for teil, schluessel in SCHLUESSEL.items():
                            if re.search(r'"/%s"' % teil, stueck):
                                felder.add(schluessel)
        return sorted(self._gelesen.get(regel, ()))


def stufen(pfad):
    """[(name, index or None)] of a path with or without indices."""
    return [(m.group(1), m.group(2)) for m in re.finditer(r"([^/\[]+)(?:\[(\d+)\])?", pfad)]


def haelt(kontext, ort):
    """The context instance would hold the field given as `ort` (a path
    with or without indices)."""
    k, o = stufen(kontext), stufen(ort)
    return len(o) > len(k) and all(kn == on and (oi is None or oi == ki) for (kn, ki), (on, oi) in zip(k, o))


def am_ort(feld, orte):
    """The finding's field is at one of the places (paths with indices: that
    instance; without: any instance)."""
    return any(feld == o if "[" in o else OHNE_INDEX.sub("", feld) == o for o in orte)


def orte(formular, felder):
    return [f if f.startswith("/") else formular.pfade[n] for f in felder for n in formular.namen(f)]
