#!/usr/bin/env python3
"""Write the rule rows of the UBAR business income (/UBAR/BEin).

Usage: gen_ubar_bein_regeln.py FILE [--out DIR] [--tabellen Q35Tabellen.cpp]
       gen_ubar_bein_regeln.py --pruefe [DEF]

FILE is the Markdown description of the business income and expense rules.
From its five sections on the business income the script takes the rule
tables (name, rule id, key, kind, anchor), the member tables of the ten
itemised lists (designation, amount, total, group phrase), the messages
(composed from the lists' three templates and the group phrase, or printed
in full), the ten single lines and four VAT lines of the income total and
the three reference vectors of the private car use against travel costs,
and writes rules/ubar/bein/bein.def (or DIR/bein.def).

Which family a rule of the totals and the transfer belongs to, and its
non-table arguments, are written by hand below from the rules' conditions;
the script checks that each field they name occurs in the rule's own text.
The four hints are RULE_CUSTOM with their bodies in bein.cpp; the script
writes their reference lists (FELDLISTE).

Stops, writing nothing, unless it finds exactly 15, 15, 7, 2 and 3 rules
(38 errors, 4 hints), the full texts printed for two lists equal the
composed ones, the written rows come in those numbers, and they pass the
checks of --pruefe: every row's family is one of the kit (with a body beside
a RULE_CUSTOM row and none beside a family row), every key is the
group of its anchor + "/" + name (a list's pair rule: its .../Einz; its
other two rules: the list's group), every field resolves in the form's
field table with the stated path, designation a text field, amount and
total number fields, designation and amount in one .../Einz and the total
in the sibling .../Sum, the three messages of a list share its phrase, and
the rules the hand tables below name have the family and kind given there.
--pruefe runs those checks on a committed .def alone (default
rules/ubar/bein/bein.def), without FILE; it counts nothing, so that a row
added by hand passes when it holds what a row must, and a fault against a
hand table names the script's line to change. Standard library only.
"""

import argparse
import os
import re
import sys

from regelimport.markdown import section, table_rows
import regelimport as ri
from regelimport.register import felder_von
from regelimport import Formfelder, c_text, kit_familien, koerper_im_ordner, pruefe_koerper, zeilen_der_def
from regelimport.zellen import code_felder, wort, zitat
from regelimport import Fehler, stelle

WURZEL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DEF = os.path.join(WURZEL, "rules", "ubar", "bein", "bein.def")
ABSCHNITT = "/UBAR/BEin/"

# Section title -> the number of its rules.
TITEL = [
    ("Line-item lists of business income I", 15),
    ("Line-item lists of business income II", 15),
    ("Business income totals and VAT plausibility", 7),
    ("Private car use against travel costs", 2),
    ("Transfer of reserve dissolutions", 3),
]
ANZAHL = 42
HINWEISE = 4

# The three messages of an itemised list around the group's phrase (with
# "zu " or "zur " in front of it). Checked against the templates of the text.
VORLAGEN = {
    "paar": ("Die Bezeichnung und der Betrag ", " müssen in der Einzelaufstellung gemeinsam angegeben werden."),
    "ohneSumme": ("Es wurde ein Einzelbetrag ", " angegeben, aber nicht der Gesamtbetrag."),
    "summe": ("Die sich rechnerisch ergebende Summe aus den erklärten Einzelwerten ",
              " stimmt nicht mit dem erklärten Gesamtbetrag überein."),
}
TEILE = ("paar", "ohneSumme", "summe")

# The families of the totals and the transfer, written by hand from the
# rules' conditions: name -> (family, arguments). EINZELZEILEN stands for the
# ten single lines of the total as the text lists them.
EINZELZEILEN = "EINZELZEILEN"
FAMILIEN = {
    "Ubar_600210": ("PRESENCE_CHAIN", [("alleHabenWert", ["E6000201"]), ("isLeer", ["E6000101"])]),
    "Ubar_600240": ("NONZERO_THEN_EMPTY", ["E6000401", "UNGLEICH", ["E6000601"]]),
    "Ubar_600253": ("REQUIRED", []),
    "Ubar_600260": ("NONZERO_THEN_EMPTY", ["E6001201", "UNGLEICH", EINZELZEILEN]),
    "Ubar_600271": ("TOTAL_RECONCILE", ["E6001201", EINZELZEILEN]),
}
# The transfer members by the text's names.
MITGLIEDER = {"target without source": "TARGET_ONLY", "source without target": "SOURCE_ONLY",
              "values differ": "DIFFER"}
# The hints written by hand, and which of their reference lists the script writes.
HAND = ["Ubar_600250", "Ubar_600272", "Ubar_600576", "Ubar_600577"]


def art_von(zelle):
    m = re.fullmatch(r"(error|hint) \(([01])\)", zelle.strip())
    if not m or (m.group(1) == "hint") != (m.group(2) == "1"):
        raise Fehler("unreadable kind %r" % zelle)
    return int(m.group(2))


def pfadtabelle(teil, kopf, spalte_feld=0, spalte_pfad=1, spalte_typ=None):
    """field -> (path, type) from a field table of a section."""
    aus = {}
    for t in table_rows(teil, kopf):
        aus[wort(t[spalte_feld])] = (wort(t[spalte_pfad]), t[spalte_typ].strip() if spalte_typ is not None else None)
    return aus


class Text:
    """What the five sections say about their rules."""

    def __init__(self, pfad):
        zeilen = ri.zeilen_der_datei(pfad)
        self.teile = [section(zeilen, titel) for titel, _ in TITEL]
        self.regeln = {}
        self.pfade = {}  # field -> (path, type) as the text states them
        self.listen = []  # (group path, D, A, T, (pair, missing total, sum), phrase or None)
        self.vektoren = {}

    def neu(self, r):
        if r.name in self.regeln:
            raise Fehler("%s occurs twice" % r.name)
        self.regeln[r.name] = r

    def listen_i(self):
        teil = self.teile[0]
        if not any("(all of kind 0, error)" in z for z in teil):
            raise Fehler("lists I: the kind of its rules is not stated")
        for t in table_rows(teil, "| rule | rule id | key | role |"):
            self.neu(ri.Regel(wort(t[0]), schluessel=zitat(t[2]), regelid=zitat(t[1]), familie="CUSTOM", argumente=[], art=0, text=""))
        self.pfade.update(pfadtabelle(teil, "| field id | path | type |", spalte_typ=2))
        # The templates of the messages.
        vorlagen = {}
        for teil_, regelwort in (("paar", "pair rule"), ("ohneSumme", "missing-total rule"), ("summe", "sum rule")):
            m = [re.fullmatch(r'- %s: "(.*)", the phrase, "(.*)"' % regelwort, z) for z in teil]
            m = [x for x in m if x]
            if len(m) != 1:
                raise Fehler("lists I: no template of the %s" % regelwort)
            vorlagen[teil_] = (m[0].group(1), m[0].group(2))
        for teil_ in TEILE:
            vorne, hinten = VORLAGEN[teil_]
            if vorlagen[teil_] != (vorne + "zu ", hinten):
                raise Fehler("lists I: the template of %s differs from the script's: %r" % (teil_, vorlagen[teil_]))
        kopf = "| group path | designation | amount | total | form line | pair, missing total, sum | group phrase |"
        for t in table_rows(teil, kopf):
            self.listen.append((wort(t[0]), wort(t[1]), wort(t[2]), wort(t[3]),
                                tuple(wort(n) for n in t[5].split(",")), zitat(t[6])))
        # The texts printed in full.
        gedruckt = {}
        for z in teil:
            m = re.search(r'rule id "(\d{6})"; message "(.*)"$', z)
            if m:
                gedruckt[m.group(1)] = m.group(2)
        anfang = next((i for i, z in enumerate(teil) if "its three messages read in full" in z), None)
        if anfang is None:
            raise Fehler("lists I: no messages printed in full for a second list")
        volle = []
        for z in teil[anfang + 1:]:
            if z.startswith("- "):
                volle.append(zitat(z[2:]))
            elif volle:
                break
        return gedruckt, volle

    def listen_ii(self):
        teil = self.teile[1]
        if not any("All are error rules (kind 0)" in z for z in teil):
            raise Fehler("lists II: the kind of its rules is not stated")
        for t in table_rows(teil, "| rule | role | rule id | key |"):
            self.neu(ri.Regel(wort(t[0]), schluessel=zitat(t[3]), regelid=zitat(t[2]), familie="CUSTOM", argumente=[], art=0, text=""))
        self.pfade.update(pfadtabelle(teil, "| field | path | type |", spalte_typ=2))
        for t in table_rows(teil, "| group path | designation | amount | total | form line | pair, missing total, sum |"):
            self.listen.append((wort(t[0]), wort(t[1]), wort(t[2]), wort(t[3]),
                                tuple(wort(n) for n in t[5].split(",")), None))
        meldungen = {wort(t[0]): zitat(t[1]) for t in table_rows(teil, "| rule | message |")}
        if len(meldungen) != 15:
            raise Fehler("lists II: %d messages, expected 15" % len(meldungen))
        for name, text in meldungen.items():
            if name not in self.regeln:
                raise Fehler("lists II: a message of the unknown rule %s" % name)
            self.regeln[name].meldung = text

    def summen(self):
        teil = self.teile[2]
        self.pfade.update(pfadtabelle(teil, "| field id | path | type |", spalte_typ=2))
        for t in table_rows(teil, "| rule | kind | rule id | key | anchor |"):
            self.neu(ri.Regel(wort(t[0]), schluessel=zitat(t[3]), regelid=zitat(t[2]), anker=wort(t[4]), familie="CUSTOM", argumente=[], art=art_von(t[1]), text=""))
        aktuell = None
        for z in teil:
            m = re.match(r"^`(Ubar_\d{6})` \((error|hint), \"(\d{6})\"", z)
            if m:
                aktuell = self.regeln.get(m.group(1))
                if aktuell is None or aktuell.id != m.group(3) or (aktuell.art == 1) != (m.group(2) == "hint"):
                    raise Fehler("totals: the block of %s does not fit its table row" % m.group(1))
                continue
            if aktuell is None:
                continue
            f = re.fullmatch(r'Finding at `(E\d{7})`: "(.*)"', z)
            if f:
                if f.group(1) != aktuell.anker or aktuell.meldung is not None:
                    raise Fehler("totals: %s finds at %s, its anchor is %s" % (aktuell.name, f.group(1), aktuell.anker))
                aktuell.meldung = f.group(2)
                aktuell = None
            else:
                aktuell.text += z + "\n"
        for liste, name, n in (("the ten single lines of the total", "einzelzeilen", 10),
                              ("the four lines on which VAT may fall", "ust", 4)):
            z = [x for x in teil if x.startswith("- %s, in this order: " % liste)]
            if len(z) != 1 or len(code_felder(z[0])) != n:
                raise Fehler("totals: no list of %s with %d fields" % (liste, n))
            self.vektoren[name] = code_felder(z[0])

    def kfz(self):
        teil = self.teile[3]
        self.pfade.update({f: (p, "Zahl") for f, (p, _) in pfadtabelle(teil, "| field | path | form line |").items()})
        for t in table_rows(teil, "| rule | kind | rule id | key |"):
            self.neu(ri.Regel(wort(t[0]), schluessel=zitat(t[3]), regelid=zitat(t[2]), familie="CUSTOM", argumente=[], art=art_von(t[1]), text=""))
        anker = set()
        for z in teil:
            m = re.search(r'reportFinding` with the anchor `(E\d{7})`.*the rule id "(\d{6})" and the message "(.*)"$', z)
            if m:
                anker.add(m.group(1))
                r = [r for r in self.regeln.values() if r.id == m.group(2)]
                r[0].meldung = m.group(3)
            m = re.fullmatch(r'- the message is "(.*)"', z)
            if m:
                r = [r for r in self.regeln.values() if r.name == "Ubar_600577"]
                r[0].meldung = m.group(1)
            m = re.fullmatch(r'- key "([^"]+)", rule id "(\d{6})";', z)
            if m and (self.regeln["Ubar_600577"].schluessel, self.regeln["Ubar_600577"].id) != m.groups():
                raise Fehler("private car use: the differences of Ubar_600577 do not fit its table row")
        if len(anker) != 1:
            raise Fehler("private car use: anchors %s" % sorted(anker))
        for name in ("Ubar_600576", "Ubar_600577"):
            self.regeln[name].anker = next(iter(anker))
        tab = table_rows(teil, "| vector | `Ubar_600576` | `Ubar_600577` |")
        if [t[0] for t in tab] != ["register total", "private share", "travel costs, in this order"]:
            raise Fehler("private car use: the vector table has rows %s" % [t[0] for t in tab])
        for spalte, name in ((1, "Ubar_600576"), (2, "Ubar_600577")):
            self.vektoren[name] = [code_felder(t[spalte]) for t in tab]

    def uebertrag(self):
        teil = self.teile[4]
        if not any("is 0 (error) for all three" in z for z in teil):
            raise Fehler("transfer: the kind of its rules is not stated")
        rollen = {}
        for t in table_rows(teil, "| role | field id | path | type |"):
            rollen[t[0].strip()] = wort(t[1])
            self.pfade[wort(t[1])] = (wort(t[2]), t[3].strip())
        if set(rollen) != {"target", "source"}:
            raise Fehler("transfer: roles %s" % sorted(rollen))
        meldungen = {}
        for z in teil:
            m = re.fullmatch(r'- `(Ubar_\d{6})`: "(.*)"', z)
            if m:
                meldungen[m.group(1)] = m.group(2)
        for t in table_rows(teil, "| rule | member | rule id | key | anchor |"):
            r = ri.Regel(wort(t[0]), schluessel=zitat(t[3]), regelid=zitat(t[2]), anker=wort(t[4]), meldung=meldungen.get(wort(t[0])), familie="CUSTOM", argumente=[], art=0, text="")
            if t[1].strip() not in MITGLIEDER or r.anker != rollen["target"]:
                raise Fehler("transfer: %s has member %r at %s" % (r.name, t[1], r.anker))
            r.familie = "TRANSFER"
            r.argumente = [MITGLIEDER[t[1].strip()], rollen["source"]]
            self.neu(r)


def lies(pfad):
    text = Text(pfad)
    gedruckt, volle = text.listen_i()
    text.listen_ii()
    text.summen()
    text.kfz()
    text.uebertrag()
    for (titel, n), teil in zip(TITEL, text.teile):
        eigene = [r for r in text.regeln.values() if r.name in "".join(teil)]
        if len(eigene) < n:
            raise Fehler("%s: %d rules, expected %d" % (titel, len(eigene), n))
    if len(text.regeln) != ANZAHL:
        raise Fehler("%d rules found, expected %d" % (len(text.regeln), ANZAHL))

    # The ten lists.
    if len(text.listen) != 10:
        raise Fehler("%d lists, expected 10" % len(text.listen))
    for gruppe, d, a, t, namen, phrase in text.listen:
        if len(namen) != 3 or any(n not in text.regeln for n in namen):
            raise Fehler("list %s: rules %s" % (gruppe, namen))
        for teil, name in zip(TEILE, namen):
            r = text.regeln[name]
            r.familie, r.argumente = "LIST_TRIPLE", [teil, d, a, t]
            r.anker = d if teil == "paar" else t
            erwartet = gruppe + ("/Einz/" if teil == "paar" else "/") + name
            if r.schluessel != erwartet:
                raise Fehler("%s: key %s, expected %s" % (name, r.schluessel, erwartet))
            if phrase is not None:
                r.meldung = VORLAGEN[teil][0] + "zu " + phrase + VORLAGEN[teil][1]
        for f in (d, a, t):
            if text.pfade.get(f, (None,))[0] is None or not text.pfade[f][0].startswith(gruppe + "/"):
                raise Fehler("list %s: the text gives %s no path in the group" % (gruppe, f))
    # The texts printed in full equal the composed ones.
    komponiert = {r.id: r.meldung for r in text.regeln.values()}
    if sorted(gedruckt) != ["600300", "600301", "600302"] or any(komponiert[i] != m for i, m in gedruckt.items()):
        raise Fehler("the printed messages of %s differ from the composed ones" % sorted(gedruckt))
    if volle != [komponiert[i] for i in ("600312", "600313", "600314")]:
        raise Fehler("the printed messages of 600312 to 600314 differ from the composed ones")

    # The families written by hand, checked against the rules' text.
    for name, (familie, argumente) in FAMILIEN.items():
        r = text.regeln[name]
        r.familie = familie
        r.argumente = [text.vektoren["einzelzeilen"] if a == EINZELZEILEN else a for a in argumente]
        for f in felder_der_familie(r):
            if f not in r.text and f not in text.vektoren["einzelzeilen"]:
                raise Fehler("%s: the field %s does not occur in its conditions" % (name, f))
    for name in HAND:
        if text.regeln[name].familie != "CUSTOM" or text.regeln[name].art != 1:
            raise Fehler("%s: a hand-written rule must be a hint" % name)
    if "the four VAT lines" not in text.regeln["Ubar_600272"].text:
        raise Fehler("Ubar_600272: its conditions do not read the four VAT lines")

    for r in text.regeln.values():
        if r.meldung is None or r.anker is None:
            raise Fehler("%s: no message or anchor" % r.name)
        if r.id != r.name[5:]:
            raise Fehler("%s: rule id %s" % (r.name, r.id))
    if sum(r.art for r in text.regeln.values()) != HINWEISE:
        raise Fehler("%d hints, expected %d" % (sum(r.art for r in text.regeln.values()), HINWEISE))
    return text


def felder_der_familie(r):
    if r.familie in ("PRESENCE_CHAIN", "NONZERO_THEN_EMPTY", "TOTAL_RECONCILE"):
        return felder_von(r)
    return [r.anker]


def liste(felder):
    return ", ".join(c_text(f) for f in felder)


# The arguments of the families of this section that ri.kit_argumente leaves to the script.
EIGENE_FAMILIEN = {
    "TOTAL_RECONCILE": lambda form, a: "%s, %s, PARTS(%s)" % (form, c_text(a[0]), liste(a[1])),
    "NONZERO_THEN_EMPTY": lambda form, a: "%s, %s, %s, EMPTY(%s)" % (form, c_text(a[0]), a[1], liste(a[2])),
    "TRANSFER": lambda form, a: "%s, %s, SOURCE_FIELD(%s)" % (form, a[0], c_text(a[1])),
}


def zeile(r, felder):
    return ri.regel_zeile(r.familie, r.name, r.schluessel, r.anker, r.id, r.meldung,
                                   ri.kit_argumente(felder, r.familie, r.anker, r.argumente,
                                                             EIGENE_FAMILIEN), r.art)


def feldliste(name, kommentar, felder):
    return "// %s\nFELDLISTE(%s,\n%s)\n" % (kommentar, name, ",\n".join("    FELD(%s)" % c_text(f) for f in felder))


def ohne_doppelte(felder):
    aus = []
    for f in felder:
        if f not in aus:
            aus.append(f)
    return aus


def datei_text(text, felder):
    aus = [zeile(r, felder) for r in sorted(text.regeln.values(), key=lambda r: r.name)]
    aus.append(feldliste("Ubar_600272", "The lines on which VAT may fall.", text.vektoren["ust"]))
    for name in ("Ubar_600576", "Ubar_600577"):
        register, privat, fahrt = text.vektoren[name]
        aus.append(feldliste(name, "Register total, private share, travel costs: each field once, in this order.",
                             ohne_doppelte(register + privat + fahrt)))
    return ri.def_text("gen_ubar_bein_regeln.py", aus, zeilenform=ri.ZEILENFORM_KURZ)


# --- The checks of the written rows, without the text -----------------------

_FELD = re.compile(r'"(E\d{7})"')


def pruefe_def(inhalt, felder, ordner):
    """What is wrong with the rows of a bein.def (empty list: nothing): what
    every row and every list must hold, and what the hand tables above give the
    rules they name. It counts nothing: a row added by hand passes when it
    holds what a row must (pruefe_anzahlen counts the import's rows)."""
    fehler = []
    zeilen = zeilen_der_def(inhalt)
    familien, koerper = kit_familien(), koerper_im_ordner(ordner)
    for familie, name, schluessel, art, anker, text in zeilen:
        if familie not in familien:
            fehler.append("%s: RULE_%s is no family of the kit (rules/frame/Familien.h)" % (name, familie))
            continue
        if pruefe_koerper(name, familie, koerper):
            fehler.append(pruefe_koerper(name, familie, koerper))
        ankerpfad = felder.pfad(anker)
        m = re.search(r'^    "(\d+)",\n    "((?:[^"\\]|\\.)*)",?', text, re.M)
        if not m or m.group(1) != name[5:]:
            fehler.append("%s: rule id" % name)
            continue
        meldung = m.group(2)
        if not schluessel.startswith(ABSCHNITT) or not schluessel.endswith("/" + name):
            fehler.append("%s: key %s outside the section" % (name, schluessel))
        for f in _FELD.findall(text):
            try:
                felder.pfad(f)
            except ValueError as e:
                fehler.append("%s: %s" % (name, e))
        fehler += bekannte(name, familie, art)
        if familie == "LIST_TRIPLE":
            teil, d, a, t = re.search(r"\b(paar|ohneSumme|summe), \"(E\d+)\", \"(E\d+)\", \"(E\d+)\"\)", text).groups()
            pd, pa, pt = felder.pfad(d), felder.pfad(a), felder.pfad(t)
            einz = pd.rsplit("/", 1)[0]
            gruppe = einz.rsplit("/", 1)[0]
            if not einz.endswith("/Einz") or pa.rsplit("/", 1)[0] != einz or pt.rsplit("/", 1)[0] != gruppe + "/Sum":
                fehler.append("%s: %s, %s not in one .../Einz or %s not in its sibling .../Sum" % (name, d, a, t))
            if not (felder.format(d) or "").startswith("String") or \
                    not all((felder.format(f) or "").startswith("Zahl") for f in (a, t)):
                fehler.append("%s: designation %s not text or amount/total %s, %s not numbers" % (name, d, a, t))
            if anker != (d if teil == "paar" else t):
                fehler.append("%s: anchor %s of a %s rule" % (name, anker, teil))
            erwartet = (einz if teil == "paar" else gruppe) + "/" + name
            if schluessel != erwartet:
                fehler.append("%s: key %s, expected %s (the %s rule of its list)" % (name, schluessel, erwartet, teil))
            vorne, hinten = VORLAGEN[teil]
            if not (meldung.startswith(vorne + "zu ") or meldung.startswith(vorne + "zur ")) or \
                    not meldung.endswith(hinten):
                fehler.append("%s: the message does not follow the list template" % name)
        elif schluessel != ankerpfad.rsplit("/", 1)[0] + "/" + name:
            fehler.append("%s: key %s, expected %s (the group of its anchor %s)"
                          % (name, schluessel, ankerpfad.rsplit("/", 1)[0] + "/" + name, anker))
        elif familie != "CUSTOM" and not all((felder.format(f) or "").startswith("Zahl")
                                             for f in _FELD.findall(text.split("\n", 3)[-1])):
            fehler.append("%s: a field that is not a number" % name)
    # The three messages of a list share its phrase.
    for t, p in listenphrasen(zeilen).items():
        if sorted(p) != sorted(TEILE) or len(set(p.values())) != 1:
            fehler.append("the list of %s: its three messages do not share one phrase" % t)
    return fehler


def bekannte(name, familie, art):
    """What the hand tables give a rule they name: its family and kind."""
    if name in FAMILIEN:
        soll, ort = (FAMILIEN[name][0], 0), stelle(__file__, '"%s": (' % name)
    elif name in HAND:
        soll, ort = ("CUSTOM", 1), stelle(__file__, "HAND = [")
    else:
        return []
    if (familie, art) == soll:
        return []
    return ["%s: RULE_%s of kind %d, but %s writes it as RULE_%s of kind %d: change the row or that line"
            % (name, familie, art, ort, soll[0], soll[1])]


def listenphrasen(zeilen):
    """The total of each list -> its parts -> the phrase of that part's message."""
    phrasen = {}
    for familie, name, _, _, _, text in zeilen:
        if familie != "LIST_TRIPLE":
            continue
        t = re.search(r'"(E\d+)"\)', text).group(1)
        teil = re.search(r"\b(paar|ohneSumme|summe), ", text).group(1)
        meldung = re.search(r'^    "((?:[^"\\]|\\.)*)",\n    (?:SINGLE|ROWS)', text, re.M).group(1)
        vorne, hinten = VORLAGEN[teil]
        phrasen.setdefault(t, {})[teil] = meldung[len(vorne):len(meldung) - len(hinten)]
    return phrasen


def pruefe_anzahlen(inhalt):
    """The counts of the rows the import writes from the description: its 42
    rules in their families, the ten lists and the four hints."""
    fehler = []
    zeilen = zeilen_der_def(inhalt)
    if len(zeilen) != ANZAHL:
        fehler.append("%d rows, expected %d" % (len(zeilen), ANZAHL))
    hinweise = [n for _, n, _, art, _, _ in zeilen if art == 1]
    if sorted(hinweise) != HAND:
        fehler.append("hints %s, expected %s" % (hinweise, HAND))
    familien = {}
    for familie, *_ in zeilen:
        familien[familie] = familien.get(familie, 0) + 1
    if familien != {"LIST_TRIPLE": 30, "PRESENCE_CHAIN": 1, "REQUIRED": 1, "TOTAL_RECONCILE": 1,
                    "NONZERO_THEN_EMPTY": 2, "TRANSFER": 3, "CUSTOM": 4}:
        fehler.append("families %s" % sorted(familien.items()))
    if len(listenphrasen(zeilen)) != 10:
        fehler.append("%d lists, expected 10" % len(listenphrasen(zeilen)))
    return fehler


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("datei", nargs="?", metavar="FILE")
    ap.add_argument("--out", default=os.path.dirname(DEF))
    ap.add_argument("--tabellen", help="the form's tables (default validator/meta/Q35Tabellen.cpp)")
    ap.add_argument("--pruefe", nargs="?", const=DEF, help="check a written .def only")
    args = ap.parse_args()
    try:
        felder = Formfelder(args.tabellen)
        if args.pruefe:
            with open(args.pruefe, encoding="utf-8") as f:
                fehler = pruefe_def(f.read(), felder, os.path.dirname(os.path.abspath(args.pruefe)))
            for z in fehler:
                print("gen_ubar_bein_regeln: " + z)
            sys.exit(1 if fehler else 0)
        if not args.datei:
            ap.error("FILE is required")
        text = lies(args.datei)
        for f, (pfad, typ) in text.pfade.items():
            if felder.pfad(f) != pfad:
                raise Fehler("%s: path %s, the form has %s" % (f, pfad, felder.pfad(f)))
            if typ is not None and not (felder.format(f) or "").startswith(typ):
                raise Fehler("%s: type %s, the form's format is %s" % (f, typ, felder.format(f)))
        inhalt = datei_text(text, felder)
        fehler = pruefe_def(inhalt, felder, os.path.dirname(DEF)) + pruefe_anzahlen(inhalt)
        if fehler:
            raise Fehler("; ".join(fehler))
    except (Fehler, OSError, ValueError) as e:
        sys.exit("gen_ubar_bein_regeln: " + str(e))
    ri.schreibe_defs(args.out, {"bein": inhalt})


if __name__ == "__main__":
    main()
