#!/usr/bin/env python3
"""Write the rule rows of the second half of the UBAR business expenses:
depreciation, vehicle and travel costs, limited-deductible expenses and the
amounts carried over from the asset register.

Usage: gen_ubar_baus2_regeln.py FILE [--out DIR] [--tabellen Q35TABELLEN]

FILE is the Markdown description of these rules. From its four sections the
script takes the list tables (list group, designation D, amount A, total T,
three rule names) with their subject phrases, composed with the family's
three message templates into one full literal per rule; the member table of
the carried amounts with the amount table and the table of the eleven
disposal totals (the register side of each rule, in that order), and their
messages; and the identity of the five single checks with their messages.
It writes into DIR (default rules/ubar/baus) baus_afa.def,
baus_kfz_u_fahrtkosten.def and baus_beschr_abziehbar.def.

Families: LIST_TRIPLE for the 51 list rules, TRANSFER for the 18 carried
amounts (missing transfer SOURCE_ONLY, missing register amount TARGET_ONLY,
transfer mismatch DIFFER; a register side of several fields is a
SOURCE_LIST), PRESENCE_CHAIN for Ubar_600562 and Ubar_600563,
PRESENCE_COMPARE for Ubar_600573 and RULE_CUSTOM for Ubar_600564 and
Ubar_607908; the chains of the last five are written below from their
steps, and the script checks that every field they name stands in the rule's
reference list in that order.

Stops, writing nothing, unless it finds exactly 74 rules (24, 27, 18, 5),
17 lists and 18 member rows, each name once; every composed message equals
the full text the description quotes; every key it writes out equals the
composed key; every field path is the committed field table's; D a text
field and A, T number fields, D and A in one list. Standard library only.
"""

import argparse
import os
import re
import sys

import regelimport as ri
from regelimport.markdown import section, table_rows
from regelimport.zellen import code
from regelimport import Fehler

WURZEL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

TITEL = [
    "Itemised lists of depreciation reductions, low-value assets and vehicle costs",
    "Itemised lists of limited-deductible expenses",
    "Depreciation and disposals carried over from the asset register",
    "Travel-cost, study-room and § 7g reduction checks",
]
ANZAHLEN = [24, 27, 18, 5]
LISTENKOPF = "| List group | Form line | Designation | Amount | Total | Row pair check |"
PHRASENKOPF = "| List group | Subject phrase |"
ZEILENEBENE = {0: 4, 1: 5}  # the row level of the lists of the first two sections
DATEIEN = [
    ("baus_afa", "/UBAR/BAus/AfA/", "Depreciation group: reduction amounts under § 7g, low-value assets, the amounts "
                                    "carried over from the asset register"),
    ("baus_kfz_u_fahrtkosten", "/UBAR/BAus/KFZ_u_Fahrtkosten/", "Vehicle and travel costs"),
    ("baus_beschr_abziehbar", "/UBAR/BAus/Beschr_abziehbar/", "Limited-deductible expenses"),
]
# The transfer members by the check they make.
MITGLIED = {"missing transfer": "SOURCE_ONLY", "missing register amount": "TARGET_ONLY",
            "transfer mismatch": "DIFFER"}

# The single checks, written from their steps: name -> (family, row arguments
# after the shape, the fields named, in the order of the rule's references).
EINZELN = {
    "Ubar_600562": ("PRESENCE_CHAIN",
                    'PRAESENZ(hatWert, "E6002701", "E6000901"), '
                    'PRAESENZ(isLeer, "E6002101", "E6005801", "E6005903", "E6006003", "E6006103", "E6004202")',
                    ["E6002701", "E6000901", "E6002101", "E6005801", "E6005903", "E6006003", "E6006103",
                     "E6004202"]),
    "Ubar_600563": ("PRESENCE_CHAIN",
                    'PRAESENZ(alleHabenWert, "E6003102"), PRAESENZ(alleHabenWert, "E6000602"), '
                    'NICHT_IN(TABLE("E6000602", "Rechtsformgruppe"), "KOE"), '
                    'PRAESENZ(isLeer, "E6009612", "E6009607", "E6009606", "E6007302", "E6007402", "E6007502")',
                    ["E6003102", "E6000602", "E6000602", "E6009612", "E6009607", "E6009606", "E6007302",
                     "E6007402", "E6007502"]),
    "Ubar_600573": ("PRESENCE_COMPARE",
                    'PRAESENZ(alleHabenWert, "E6003102"), '
                    'PRAESENZ(hatWert, "E6009612", "E6009607", "E6009606", "E6007302", "E6007402", "E6007502"), '
                    'CMP(GROESSER, ZAHL("E6003102"), '
                    'SUMME("E6009612", "E6009607", "E6009606", "E6007302", "E6007402", "E6007502"))',
                    ["E6003102", "E6009612", "E6009607", "E6009606", "E6007302", "E6007402", "E6007502"]),
    "Ubar_600564": ("CUSTOM", None, ["E6002701", "E6005801", "E6005903", "E6006003", "E6006103"]),
    "Ubar_607908": ("CUSTOM", None, ["E6003101", "E6005102", "E6007139"]),
}

_NAME = re.compile(r"^`(Ubar_\d{6})`$")
_FELD = re.compile(r"^`(E\d{7})`$")
_MELDUNG = re.compile(r'^- `(Ubar_\d{6})`: "(.*)"')
_VORLAGE = {
    "paar": re.compile(r'^- row pair check: "([^"]*)", the subject phrase, "([^"]*)"$'),
    "ohneSumme": re.compile(r'^- missing total check: "([^"]*)", the subject phrase, "([^"]*)"$'),
    "summe": re.compile(r'^- sum check: "([^"]*)", the subject phrase, "([^"]*)"$'),
}


def name_von(zelle):
    m = _NAME.match(zelle.strip())
    if not m:
        raise Fehler("not a rule name: %r" % zelle)
    return m.group(1)


def feld_von(zelle):
    m = _FELD.match(zelle.strip())
    if not m:
        raise Fehler("not a field: %r" % zelle)
    return m.group(1)


def meldungen(teil):
    """Rule name -> message of the lines '- `Ubar_…`: "…"', the message
    ending at the last double quote of its line."""
    aus = {}
    for z in teil:
        m = _MELDUNG.match(z)
        if m:
            rest = z[z.index('"') + 1:]
            aus[m.group(1)] = rest[:rest.rindex('"')]
    return aus


def vorlagen(teil):
    aus = {}
    for z in teil:
        for rolle, muster in _VORLAGE.items():
            m = muster.match(z.strip())
            if m:
                aus[rolle] = (m.group(1), m.group(2))
    if len(aus) != 3:
        raise Fehler("the three message templates: found %s" % sorted(aus))
    return aus


def listen(teil, nummer, vorlage, felder, gedruckt):
    """The LIST_TRIPLE rules of one of the two list sections."""
    zeilen = table_rows(teil, LISTENKOPF)
    phrasen = {code(p): re.fullmatch(r'"(.*)"', t).group(1) for p, t in table_rows(teil, PHRASENKOPF)}
    if len(zeilen) != len(phrasen):
        raise Fehler("section %d: %d lists, %d subject phrases" % (nummer + 1, len(zeilen), len(phrasen)))
    aus = []
    for z in zeilen:
        gruppe, _, d, a, t, paar, ohne, summe = z
        gruppe, d, a, t = code(gruppe), feld_von(d), feld_von(a), feld_von(t)
        passend = [p for p in phrasen if gruppe.endswith("/" + p)]
        if len(passend) != 1:
            raise Fehler("%s: no or more than one subject phrase" % gruppe)
        phrase = phrasen[passend[0]]
        for f, erwartet in ((d, gruppe + "/Einz/" + d), (a, gruppe + "/Einz/" + a), (t, gruppe + "/Sum/" + t)):
            if felder.pfad(f) != erwartet:
                raise Fehler("%s: path %s, the table says %s" % (f, felder.pfad(f), erwartet))
        for f in (d, a):
            if felder.zeilenebene(f) != ZEILENEBENE[nummer]:
                raise Fehler("%s: row level %d, expected %d" % (f, felder.zeilenebene(f), ZEILENEBENE[nummer]))
        if not felder.format(d).startswith("String") or not felder.format(a).startswith("Zahl") \
                or not felder.format(t).startswith("Zahl"):
            raise Fehler("%s: designation must be text, amount and total numbers" % gruppe)
        namen = [name_von(n) for n in (paar, ohne, summe)]
        if [int(n[5:]) for n in namen] != list(range(int(namen[0][5:]), int(namen[0][5:]) + 3)):
            raise Fehler("%s: the ids of a list are three consecutive numbers" % gruppe)
        for rolle, n in zip(("paar", "ohneSumme", "summe"), namen):
            anfang, ende = vorlage[rolle]
            meldung = anfang + phrase + ende
            if n in gedruckt and gedruckt[n] != meldung:
                raise Fehler("%s: composed message differs from the printed one" % n)
            schluessel = gruppe + ("/Einz/" if rolle == "paar" else "/") + n
            anker = d if rolle == "paar" else t
            form = ri.gestalt(felder, anker, zeilen_von=d if rolle == "paar" else None)
            arg = "%s, %s, %s" % (form, rolle, ", ".join(ri.c_text(f) for f in (d, a, t)))
            aus.append(ri.Regel(n, schluessel=schluessel, anker=anker, meldung=meldung, familie="LIST_TRIPLE", argumente=arg, teil=nummer))
    return aus


def uebertraege(teil, felder):
    """The TRANSFER rules of the carried amounts."""
    betraege = table_rows(teil, "| Amount | Main-form field (anchor) |")
    abgaenge = table_rows(teil, "| Order | Field | Path |")
    if len(betraege) != 6 or len(abgaenge) != 11:
        raise Fehler("carried amounts: %d amounts, %d disposal totals" % (len(betraege), len(abgaenge)))
    abgang = []
    for i, z in enumerate(abgaenge):
        if z[0] != str(i + 1):
            raise Fehler("disposal totals out of order at %s" % z[0])
        f = feld_von(z[1])
        if felder.pfad(f) != re.fullmatch(r'"(.*)"', z[2]).group(1):
            raise Fehler("%s: path differs from the committed field table" % f)
        abgang.append(f)
    seiten = {}  # main-form field -> register side
    for z in betraege:
        m = re.match(r'`(E\d{7})`, "([^"]+)"', z[1])
        if not m or felder.pfad(m.group(1)) != m.group(2):
            raise Fehler("amount %s: main-form field or path" % z[0])
        if "eleven disposal totals" in z[3]:
            seite = abgang
        else:
            seite = re.findall(r'`(E\d{7})`, "([^"]+)"', z[3])
            for f, p in seite:
                if felder.pfad(f) != p:
                    raise Fehler("%s: path differs from the committed field table" % f)
            seite = [f for f, _ in seite]
        if not seite:
            raise Fehler("amount %s: no register side" % z[0])
        seiten[m.group(1)] = seite
    texte = meldungen(teil)
    aus = []
    for z in table_rows(teil, '| Rule | Key (after "/UBAR/BAus/AfA/") |'):
        n = name_von(z[0])
        rest = re.fullmatch(r'"(.*)"', z[1]).group(1)
        if not rest.endswith(n):
            raise Fehler("%s: key %s" % (n, rest))
        anker = feld_von(z[5])
        if z[3] not in MITGLIED or anker not in seiten:
            raise Fehler("%s: check %r or anchor %s" % (n, z[3], anker))
        quelle = seiten[anker]
        # The tests name the main-form field and every field of the register
        # side (or the eleven disposal totals).
        genannt = re.findall(r"E\d{7}", z[4])
        if anker not in genannt or (quelle is not abgang and any(f not in genannt for f in quelle)):
            raise Fehler("%s: its tests do not name its fields" % n)
        if quelle is abgang and "eleven disposal totals" not in z[4]:
            raise Fehler("%s: the disposal totals" % n)
        if n not in texte:
            raise Fehler("%s: no message" % n)
        if len(quelle) == 1:
            src = "SOURCE_FIELD(%s)" % ri.c_text(quelle[0])
        else:
            src = "SOURCE_LIST(%s)" % ", ".join(ri.c_text(f) for f in quelle)
        arg = "%s, %s, %s" % (ri.gestalt(felder, anker), MITGLIED[z[3]], src)
        aus.append(ri.Regel(n, schluessel="/UBAR/BAus/AfA/" + rest, anker=anker, meldung=texte[n], familie="TRANSFER", argumente=arg, teil=2))
    if len(aus) != 18:
        raise Fehler("%d member rows, expected 18" % len(aus))
    return aus


def einzelne(teil, felder):
    texte = meldungen(teil)
    aus = []
    for z in table_rows(teil, "| Rule | Rule id | Key | Range tuple | Anchor |"):
        n = name_von(z[0])
        if z[1] != '"%s"' % n[5:]:
            raise Fehler("%s: rule id %s" % (n, z[1]))
        schluessel = re.fullmatch(r'"(.*)"', z[2]).group(1)
        anker = feld_von(z[4])
        tupel = [int(x) for x in re.fullmatch(r"\((.*)\)", z[3]).group(1).split(",")]
        if len(tupel) != 1 + felder.ebenen(anker):
            raise Fehler("%s: the range tuple has %d components" % (n, len(tupel)))
        if n not in EINZELN or n not in texte:
            raise Fehler("%s: no chain or no message" % n)
        familie, arg, refs = EINZELN[n]
        # The rule's "References, in this order" step names the same fields.
        block = "\n".join(teil)
        start = block.index("`%s` (" % n)
        schritt = re.search(r"References, in this order: (.*)", block[start:]).group(1)
        if re.findall(r"`(E\d{7})`", schritt) != refs:
            raise Fehler("%s: the hand-written references differ from its steps" % n)
        if arg is not None:
            arg = "%s, %s" % (ri.gestalt(felder, anker), arg)
        aus.append(ri.Regel(n, schluessel=schluessel, anker=anker, meldung=texte[n], familie=familie, argumente=arg, teil=3))
    return aus


def lies(pfad, felder):
    zeilen = ri.zeilen_der_datei(pfad)
    teile = [section(zeilen, t) for t in TITEL]
    vorlage = vorlagen(teile[0])
    gedruckt = {}
    for t in teile[:2]:
        gedruckt.update(meldungen(t))
    regeln = listen(teile[0], 0, vorlage, felder, gedruckt) + listen(teile[1], 1, vorlage, felder, gedruckt)
    for n in ("Ubar_600423", "Ubar_600424", "Ubar_600425", "Ubar_600396", "Ubar_600397", "Ubar_600398"):
        if n not in gedruckt:
            raise Fehler("%s: its full message is not printed" % n)
    regeln += uebertraege(teile[2], felder) + einzelne(teile[3], felder)
    for nummer, anzahl in enumerate(ANZAHLEN):
        if sum(1 for r in regeln if r.teil == nummer) != anzahl:
            raise Fehler("section %d: %d rules, expected %d" % (nummer + 1, sum(1 for r in regeln if r.teil == nummer),
                                                                anzahl))
    namen = [r.name for r in regeln]
    if len(set(namen)) != len(namen):
        raise Fehler("a rule name occurs twice")
    if sum(1 for r in regeln if r.familie == "LIST_TRIPLE") != 51:
        raise Fehler("17 lists expected")
    for r in regeln:
        felder.pfad(r.anker)
        if not r.schluessel.endswith("/" + r.name) or not r.schluessel.startswith("/UBAR/BAus/"):
            raise Fehler("%s: key %s" % (r.name, r.schluessel))
    return regeln


def zeile(r):
    return ri.regel_zeile(r.familie, r.name, r.schluessel, r.anker, r.name[5:], r.meldung, r.argumente)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("spec")
    ap.add_argument("--out", default=os.path.join(WURZEL, "rules", "ubar", "baus"))
    ap.add_argument("--tabellen")
    args = ap.parse_args()
    try:
        felder = ri.Formfelder(args.tabellen)
        regeln = lies(args.spec, felder)
        dateien = {}
        for datei, praefix, titel in DATEIEN:
            eigene = [r for r in regeln if r.schluessel.startswith(praefix)]
            dateien[datei] = ri.def_text("gen_ubar_baus2_regeln.py",
                                                  [zeile(r) for r in sorted(eigene, key=lambda r: r.name)],
                                                  titel + ".")
        verteilt = sum(t.count("\nRULE_") for t in dateien.values())
        if verteilt != sum(ANZAHLEN):
            raise Fehler("%d rules fall into the files, expected %d" % (verteilt, sum(ANZAHLEN)))
    except (Fehler, ValueError, OSError, AttributeError) as e:
        sys.exit("gen_ubar_baus2_regeln: %s" % e)
    for datei, text in dateien.items():
        ri.schreibe(os.path.join(args.out, datei + ".def"), text)


if __name__ == "__main__":
    main()
