#!/usr/bin/env python3
"""Write the rule rows of the appendix SZ and of the investment-deduction
add-backs of 2016 to 2018 with the add-back hints of all six prior years.

Usage: gen_sz_invest_regeln.py FILE [--out DIR] [--check]

FILE is the Markdown description of these rules. From its twelve rule
sections the script takes every rule's name, key, kind, anchor and message,
and the family arguments wherever a section tabulates them: the member
table of the add-back error rules, the table of the add-back hints, the
condition tables and condition bullets of the SZ sections. It writes one
.def per form section below DIR (default: the rules/ directory beside this
script): ubar/ermittlung_gewinn/investabzugsbetrag_p7g_vzm6.def to _vzm1.def
and sz/<section>.def.

A row is RULE_<FAMILY>(name, "key", kind, "anchor", "id", "message",
SHAPE, ...); the first four arguments stand on its first line. SHAPE is
SINGLE(T) or ROWS(T, P): T is 1 + the levels of the anchor's path, P the row
level + 1, both taken from the committed field table (scripts/regelimport). The conditions of the rules that no family
covers (RULE_CUSTOM) are written by hand in the sections' sources.

Stops, writing nothing, unless it finds exactly 94 rules with the per-section
counts, each name once, each key its section path + "/" + name with the
section a container of the form that holds the anchor, each id the digits of
the name, every field of a row a field of the form, and every rule one
message (the committed overrides below give the one the text leaves open;
an override for a rule that has a message stops the script too).
--check compares the files with the committed ones instead of writing them.
Standard library only.
"""

import argparse
import os
import re
import sys

from regelimport.markdown import section, table_rows, tables_with_cells
from regelimport import Formfelder, c_text, gestalt
from regelimport.zellen import wort
import regelimport as ri
from regelimport import Fehler

HIER = os.path.dirname(os.path.abspath(__file__))

# Section title -> number of rules.
TEILE = [
    ("Investment-deduction add-backs, fields and error rules of 2016 to 2018", 15),
    ("Investment-deduction add-back hints and the 2016 admissibility rule", 7),
    ("Relevant profit and the transfers of lines 4 and 5", 6),
    ("Non-deductible expenses of line 7 against the main form", 2),
    ("SZ detail lists", 15),
    ("SZ totals of lines 8 and 9 against the main form", 3),
    ("Over- and under-withdrawal computation rules", 8),
    ("Withdrawals and contributions against the main form", 6),
    ("Cumulative withdrawals and contributions", 14),
    ("Cumulative withdrawal surplus", 3),
    ("Non-deductible interest, maximum amount and other interest", 9),
    ("Add-back amount of the non-deductible interest", 6),
]
ANZAHL = 94

# Key prefix -> file below DIR.
DATEIEN = [("/UBAR/Ermittlung_Gewinn/InvestAbzugsbetrag_P7g_VZm%d/" % n,
            "ubar/ermittlung_gewinn/investabzugsbetrag_p7g_vzm%d" % n) for n in range(6, 0, -1)] + [
    ("/SZ/Erm_Massgeblicher_GuV/", "sz/erm_massgeblicher_guv"),
    ("/SZ/Erm_Ueber_Unterentnahme/", "sz/erm_ueber_unterentnahme"),
    ("/SZ/Erm_Entnahmeueberschuss/", "sz/erm_entnahmeueberschuss"),
    ("/SZ/Schuldzins_Nichtabziehbar/", "sz/schuldzins_nichtabziehbar"),
    ("/SZ/Hinzurechnungsbetrag/", "sz/hinzurechnungsbetrag"),
]

# The rules whose conditions no family covers; their bodies are hand-written.
CUSTOM = {"Ubar_600726", "Ubar_606671", "Ubar_606672", "Ubar_606675", "Ubar_606437", "Ubar_606457",
          "Ubar_606475"}

# Messages the text leaves to the implementer. Deliberate texts of this
# system, in the style of their twin rules.
EIGENE_MELDUNGEN = {
    # The twin of the withdrawals rule Ubar_606605.
    "Ubar_606615": "Die kumulierten Einlagen in der Vorspalte in Zeile 22 entsprechen nicht den kumulierten "
                   "Einlagen der Hauptspalte.",
}

PRAESENZ = ("alleHabenWert", "hatWert", "isLeer", "mindestensEinerLeer", "nichtGemeinsamAngegeben")
VERGLEICH = {"!=": "UNGLEICH", "≠": "UNGLEICH", ">": "GROESSER", "<": "KLEINER", "=": "GLEICH"}


def ohne_zeile(feld):
    return feld.replace("[r]", "")


# --- Rules and their conditions -----------------------------------------------

class Regeln(dict):
    """name -> Regel; a name no rule table has declared stops the script
    (Fehler naming the section being read, `teil`)."""

    teil = None

    def __missing__(self, name):
        raise Fehler("%s: unknown rule %s" % (self.teil, name))


_REF = re.compile(r"^(E\d{7}|S|M)(\[r\]|\[1\.\.99\])?$")


def referenz(text, ersetze=None):
    text = text.strip()
    m = _REF.match(text)
    if not m:
        raise Fehler("not a field reference: %r" % text)
    feld = m.group(1)
    if ersetze is not None and feld in ersetze:
        feld = ersetze[feld]
    if not feld.startswith("E"):
        raise Fehler("unresolved field %s" % feld)
    art = {"[r]": "zeile", "[1..99]": "alle"}.get(m.group(2), "")
    return (feld, art)


def ausdruck(text, ersetze):
    """A sum of terms: [(sign, term)], a term a reference or a number literal."""
    text = text.replace("−", "-").replace("(", " ").replace(")", " ")
    teile = text.split()
    if not teile:
        raise Fehler("empty expression")
    terme, zeichen = [], "+"
    for i, t in enumerate(teile):
        if i % 2 == 1:
            if t not in "+-":
                raise Fehler("expected an operator in %r" % text)
            zeichen = t
            continue
        if re.fullmatch(r"\d+(\.\d+)?", t):
            terme.append((zeichen, ("LIT", t)))
        else:
            terme.append((zeichen, referenz(t, ersetze)))
    if len(teile) % 2 == 0:
        raise Fehler("expression ends in an operator: %r" % text)
    return terme


def term(text, ersetze):
    text = text.strip().replace("−", "-")
    m = re.fullmatch(r"pruefeZeilen\(\"(\w+)\", 1, -2\)", text) or re.fullmatch(r"pruefeZeilen\((\w+)\)", text)
    if m:
        return ("GRUPPE", m.group(1))
    m = re.fullmatch(r"isInWertemenge\(Rechtsformgruppe\((E\d{7})\), \"(\w+)\"\)", text)
    if m:
        return ("IN", m.group(1), m.group(2))
    m = re.fullmatch(r"(\w+)\((.*)\)", text)
    if m and m.group(1) in PRAESENZ:
        return ("P", m.group(1), [referenz(r, ersetze) for r in m.group(2).split(",")])
    m = re.fullmatch(r"(\S+) (!=|≠|>|<|=) (.+)", text)
    if m:
        links = referenz(m.group(1), ersetze)
        rechts = m.group(3).strip()
        s = re.fullmatch(r"summe\((.*)\)", rechts)
        if s:
            return ("CMP", m.group(2), links, ("SUMME", [referenz(r, ersetze) for r in s.group(1).split(",")]))
        return ("CMP", m.group(2), links, ausdruck(rechts, ersetze))
    raise Fehler("unreadable test %r" % text)


def bedingung(text, ersetze=None):
    """The tests of a condition written as `test` and `test` and ..."""
    stuecke = re.split(r"`([^`]*)`", text.strip())
    if stuecke[0].strip() or stuecke[-1].strip() not in ("", "."):
        raise Fehler("text around the condition %r" % text)
    for zwischen in stuecke[2:-1:2]:
        if zwischen.strip() != "and":
            raise Fehler("condition joined by %r: %r" % (zwischen, text))
    return [term(t, ersetze) for t in stuecke[1::2]]


def setze_bedingung(regeln, name, anker, genannt, text, gegen=False):
    """The condition `text` of the rule `name` (setze_familie), stated at the
    anchor `anker` (written `genannt`), which must be the rule's."""
    r = regeln[name]
    if anker != r.anker:
        raise Fehler("%s: anchor %s against %s" % (r.name, genannt, r.anker) if gegen else
                     "%s: anchor %s" % (r.name, genannt))
    setze_familie(r, bedingung(text))


def setze_familie(r, tests):
    """The family of a rule from its tests."""
    if r.name in CUSTOM:
        raise Fehler("%s is hand-written, yet a condition was given to the script" % r.name)
    r.zeilen = any(ref[1] == "zeile" for t in tests if t[0] == "P" for ref in t[2]) or \
        any(ref[1] == "zeile" for t in tests if t[0] == "CMP" for ref in [t[2]])
    *schritte, letzter = tests
    if letzter[0] != "CMP":
        r.familie, r.schritte = "PRESENCE_CHAIN", tests
    elif letzter[3][0] == "SUMME":
        teile = letzter[3][1]
        if letzter[1] not in ("!=", "≠") or len(schritte) != 2 or schritte[0] != ("P", "alleHabenWert", [letzter[2]]) \
                or schritte[1] != ("P", "hatWert", teile):
            raise Fehler("%s: a sum comparison that is not the total family's chain" % r.name)
        r.familie, r.extra = "TOTAL_RECONCILE", (letzter[2], teile)
    else:
        r.familie, r.schritte, r.extra = "PRESENCE_COMPARE", schritte, letzter
    if any(t[0] == "CMP" for t in schritte):
        raise Fehler("%s: a comparison before the last test" % r.name)
    if not r.schritte and r.familie != "TOTAL_RECONCILE":
        raise Fehler("%s: no steps" % r.name)


# --- Readers of the sections ----------------------------------------------------

def meldung_aus_zelle(zelle, wer):
    zelle = zelle.strip()
    if len(zelle) < 2 or zelle[0] != '"' or zelle[-1] != '"':
        raise Fehler("%s: message cell %r" % (wer, zelle[:40]))
    return zelle[1:-1]


def meldungstabelle(teil, regeln, kopf="| Rule | Message |", spalte=1):
    zeilen = table_rows(teil, kopf)
    for z in zeilen:
        name = wort(z[0])
        regeln[name].meldung = meldung_aus_zelle(z[-1] if spalte is None else z[spalte], name)
    return [wort(z[0]) for z in zeilen]


def pruefe_art_fehler(teil, titel):
    text = " ".join(teil)
    if not re.search(r"error rules? \(kind 0\)|of kind 0 \(error\)|are error rules|is an error rule \(kind 0\)", text):
        raise Fehler("%s: no statement that the rules are errors" % titel)


def neu(regeln, name, teil):
    if name in regeln:
        raise Fehler("%s occurs twice" % name)
    regeln[name] = ri.Regel(name, familie="CUSTOM", teil=teil, schritte=[], zeilen=False, extra=None)
    return regeln[name]


def lies_13_201(teil, regeln, titel):
    pruefe_art_fehler(teil, titel)
    for z in table_rows(teil, "| Rule | Key |"):
        neu(regeln, wort(z[0]), titel).schluessel = z[1].strip('"')
    faktor = re.search(r'The three add-back limit rules use the same factor "(\d+)"', "\n".join(teil))
    if not faktor:
        raise Fehler("%s: no factor of the add-back limit" % titel)
    for z in table_rows(teil, "| Rule | Family | Group (year) |"):
        name, familie = wort(z[0]), z[1]
        a, k, h, rr, s, anker = (wort(c) for c in z[3:9])
        r = regeln[name]
        r.anker = anker
        if familie == "together":
            setze_familie(r, [("P", "nichtGemeinsamAngegeben", [(a, "zeile"), (k, "zeile"), (h, "zeile")])])
        elif familie == "add-back limit":
            r.familie, r.zeilen, r.extra = "ADDBACK_LIMIT", True, (h, "UNGLEICH", "NO_PERIOD", faktor.group(1))
            if anker != k:
                raise Fehler("%s: the limit anchors at the costs" % name)
        elif familie == "reduction limit":
            setze_familie(r, [("P", "alleHabenWert", [(rr, "zeile"), (h, "zeile")]),
                              ("CMP", ">", (rr, "zeile"), [("+", (h, "zeile"))])])
        elif familie == "total":
            setze_familie(r, [("P", "alleHabenWert", [(s, "")]), ("P", "hatWert", [(h, "alle")]),
                              ("CMP", "!=", (s, ""), ("SUMME", [(h, "alle")]))])
        elif familie == "rows without total":
            setze_familie(r, [("P", "hatWert", [(a, "alle"), (k, "alle"), (h, "alle"), (rr, "alle")]),
                              ("P", "isLeer", [(s, "")])])
        else:
            raise Fehler("%s: unknown family %r" % (name, familie))
    meldungstabelle(teil, regeln)


def lies_13_202(teil, regeln, titel):
    text = "\n".join(teil)
    for z in table_rows(teil, "| Rule | Kind | Key |"):
        r = neu(regeln, wort(z[0]), titel)
        art = {"1 (hint)": 1, "0 (error)": 0}.get(z[1])
        if art is None:
            raise Fehler("%s: kind %r" % (r.name, z[1]))
        r.art, r.schluessel = art, z[2].strip('"')
    for z in table_rows(teil, "| Rule | Year | K (anchor) | H | P | Deviating period required |"):
        r = regeln[wort(z[0])]
        zeitraum = {"no": "NO_PERIOD", "yes": "PERIOD_GIVEN"}.get(z[5])
        if zeitraum is None or r.art != 1:
            raise Fehler("%s: hint table row unreadable" % r.name)
        r.anker, r.familie, r.zeilen = wort(z[2]), "ADDBACK_LIMIT", True
        r.extra = (wort(z[3]), "GLEICH", zeitraum, z[4].strip('"'))
    namen = meldungstabelle(teil, regeln)
    if len(namen) != 6:
        raise Fehler("%s: %d hint messages, expected 6" % (titel, len(namen)))
    m = re.search(r"\*Admissibility of the 2016 add-backs \(`(Ubar_\d{6})`\)\.\*", text)
    a = re.search(r"\d\. Anchor: `(E\d{7})`\. Message: \"(.*)\"$", text, re.M)
    if not m or not a:
        raise Fehler("%s: the admissibility rule's anchor or message" % titel)
    regeln[m.group(1)].anker, regeln[m.group(1)].meldung = a.group(1), a.group(2)


def schnittstelle(teil, regeln, titel):
    """The error rules of a section's table | Rule | Key | Anchor |."""
    pruefe_art_fehler(teil, titel)
    for z in table_rows(teil, "| Rule | Key | Anchor |"):
        r = neu(regeln, wort(z[0]), titel)
        r.schluessel, r.anker = z[1].strip('"'), wort(z[2])


def lies_14_102(teil, regeln, titel):
    schnittstelle(teil, regeln, titel)
    for z in table_rows(teil, "| Rule | Condition |"):
        setze_familie(regeln[wort(z[0])], bedingung(z[1]))
    meldungstabelle(teil, regeln)


def lies_14_103(teil, regeln, titel):
    schnittstelle(teil, regeln, titel)
    aktuell = None
    for z in teil:
        m = re.match(r"^`(Ubar_\d{6})` \(", z)
        if m:
            aktuell = m.group(1)
        m = re.match(r'^- Message: "(.*)"$', z)
        if m:
            if aktuell is None or regeln[aktuell].meldung is not None:
                raise Fehler("%s: a message without its rule" % titel)
            regeln[aktuell].meldung = m.group(1)


def lies_14_104(teil, regeln, titel):
    pruefe_art_fehler(teil, titel)
    listen = {wort(z[0]).split("/")[-1]: wort(z[0]) for z in
              table_rows(teil, "| List | Line | Designation (row) | Amount (row) | Total |")}
    if len(listen) != 5:
        raise Fehler("%s: %d lists, expected 5" % (titel, len(listen)))
    for z in table_rows(teil, "| List | Pairing rule"):
        if wort(z[0]) not in listen:
            raise Fehler("%s: unknown list %s" % (titel, wort(z[0])))
        pfad = "/SZ/" + listen[wort(z[0])]
        for i, zelle in enumerate(z[1:4]):
            name = wort(zelle)
            neu(regeln, name, titel).schluessel = pfad + ("/Einz/" if i == 0 else "/") + name
    for z in table_rows(teil, "| Rule | Range | Condition | Anchor |"):
        r = regeln[wort(z[0])]
        r.anker = ohne_zeile(wort(z[3]))
        setze_familie(r, bedingung(z[2]))
        if r.zeilen != (z[1] == "rows"):
            raise Fehler("%s: range %s against its references" % (r.name, z[1]))
    meldungstabelle(teil, regeln, "| Rule | Kind | Message |", spalte=2)


def lies_14_105(teil, regeln, titel):
    pruefe_art_fehler(teil, titel)
    for z in table_rows(teil, "| Rule | Key |"):
        neu(regeln, wort(z[0]), titel).schluessel = z[1].strip('"')
    aktuell = None
    for z in teil:
        m = re.match(r"^`(Ubar_\d{6})`:$", z)
        if m:
            aktuell = regeln[m.group(1)]
            continue
        if aktuell is None:
            continue
        m = re.match(r"^- Condition: (.*)\.$", z)
        if m and aktuell.name not in CUSTOM:
            setze_familie(aktuell, bedingung(m.group(1)))
        m = re.match(r"^- Anchor `(E\d{7})`\.$", z)
        if m:
            aktuell.anker = m.group(1)
        m = re.match(r'^- Message: "(.*)"$', z)
        if m:
            aktuell.meldung = m.group(1)


def praefix_schluessel(teil, titel):
    m = re.search(r'[Tt]he key is "(/SZ/[^"]+/)" followed by the rule name|its key is "(/SZ/[^"]+/)" followed by its name',
                  "\n".join(teil))
    if not m:
        raise Fehler("%s: no key rule" % titel)
    return m.group(1) or m.group(2)


def lies_14_106(teil, regeln, titel):
    pruefe_art_fehler(teil, titel)
    praefix = praefix_schluessel(teil, titel)
    for z in table_rows(teil, "| Rule | Rule id | Anchor |"):
        r = neu(regeln, wort(z[0]), titel)
        r.schluessel, r.anker = praefix + r.name, wort(z[2])
        if z[1].strip('"') != r.name[5:]:
            raise Fehler("%s: rule id %s" % (r.name, z[1]))
    for tabelle in tables_with_cells(teil, ["Rule", "Condition", "Anchor"]):
        for z in tabelle:
            setze_bedingung(regeln, wort(z[0]), wort(z[2]), z[2], z[1], gegen=True)
    for m in re.finditer(r"`(Ubar_\d{6})` reports at `(E\d{7})` when (`[^`]+`)", "\n".join(teil)):
        setze_bedingung(regeln, m.group(1), m.group(2), m.group(2), m.group(3))
    meldungstabelle(teil, regeln)


def lies_14_107(teil, regeln, titel):
    pruefe_art_fehler(teil, titel)
    praefix = praefix_schluessel(teil, titel)
    for z in table_rows(teil, "| Rule | Rule id | Anchor |"):
        r = neu(regeln, wort(z[0]), titel)
        r.schluessel, r.anker = praefix + r.name, wort(z[2])
    text = "\n".join(teil)
    paare = re.search(r"withdrawals S = `(E\d{7})`, M = `(E\d{7})`; contributions S = `(E\d{7})`, M = `(E\d{7})`", text)
    if not paare:
        raise Fehler("%s: no pairs (S, M)" % titel)
    ersetze = [{"S": paare.group(1), "M": paare.group(2)}, {"S": paare.group(3), "M": paare.group(4)}]
    zwei = set(re.findall(r"`(Ubar_\d{6})` makes two tests, `alleHabenWert\(S\)` then `alleHabenWert\(M\)`", text))
    for z in table_rows(teil, "| Kind | Withdrawals | Contributions | Condition |"):
        for spalte, e in zip(z[1:3], ersetze):
            r = regeln[wort(spalte)]
            tests = bedingung(z[3], e)
            if r.name in zwei:
                if tests[0] != ("P", "alleHabenWert", [(e["S"], ""), (e["M"], "")]):
                    raise Fehler("%s: the two tests do not split one" % r.name)
                tests[0:1] = [("P", "alleHabenWert", [(e["S"], "")]), ("P", "alleHabenWert", [(e["M"], "")])]
            setze_familie(r, tests)
            if r.anker != e["S"]:
                raise Fehler("%s: anchor %s, not S" % (r.name, r.anker))
    if not zwei or not all(regeln[n].teil == titel for n in zwei):
        raise Fehler("%s: the rule of two tests" % titel)
    meldungstabelle(teil, regeln)


def lies_14_108(teil, regeln, titel):
    pruefe_art_fehler(teil, titel)
    for z in table_rows(teil, "| Check | Withdrawals | Contributions | Group of the key |"):
        gruppe = wort(z[3])
        for zelle in z[1:3]:
            name = wort(zelle)
            neu(regeln, name, titel).schluessel = gruppe + "/" + name
    muster = re.compile(r"^   - `(Ubar_\d{6})`: (.*?)(?: \([^`]*\))?\. Anchor `(E\d{7})`\.(?: Message \"(.*)\"| Its message is left to the implementer.*)$")
    for z in teil:
        if not z.startswith("   - `Ubar_"):
            continue
        m = muster.match(z)
        if not m:
            raise Fehler("%s: unreadable member %r" % (titel, z[:60]))
        r = regeln[m.group(1)]
        r.anker, r.meldung = m.group(3), m.group(4)
        setze_familie(r, bedingung(m.group(2)))


def mit_einem_anker(teil, regeln, titel, muster, kopf):
    """The error rules of a section that gives one anchor for all (`muster`)
    and their names in the table `kopf`; keys below the section's path."""
    pruefe_art_fehler(teil, titel)
    praefix = praefix_schluessel(teil, titel)
    anker = re.search(muster, "\n".join(teil))
    if not anker:
        raise Fehler("%s: no anchor" % titel)
    for z in table_rows(teil, kopf):
        r = neu(regeln, wort(z[0]), titel)
        r.schluessel, r.anker = praefix + r.name, anker.group(1)


def lies_14_109(teil, regeln, titel):
    mit_einem_anker(teil, regeln, titel, r"All three are error rules with the anchor `(E\d{7})`", "| Rule | Check |")
    muster = re.compile(r"^\d\. `(Ubar_\d{6})`: ((?:`[^`]*`(?: and )?)+)(?::[^\"]*)?\. Message \"(.*?)\"(?: Steps:)?$")
    for z in teil:
        if re.match(r"^\d\. `Ubar_", z):
            m = muster.match(z)
            if not m:
                raise Fehler("%s: unreadable member %r" % (titel, z[:60]))
            r = regeln[m.group(1)]
            r.meldung = m.group(3)
            setze_familie(r, bedingung(m.group(2)))


def lies_14_110(teil, regeln, titel):
    schnittstelle(teil, regeln, titel)
    for z in table_rows(teil, "| Rule | Condition | Anchor |"):
        setze_bedingung(regeln, wort(z[0]), wort(z[2]), z[2], z[1])
    for z in teil:
        m = re.match(r"^`(Ubar_\d{6})`: ((?:`[^`]*`(?: and )?)+) \(.*\); anchor `(E\d{7})`\.$", z)
        if m:
            setze_bedingung(regeln, m.group(1), m.group(3), m.group(3), m.group(2))
    meldungstabelle(teil, regeln)


def lies_14_111(teil, regeln, titel):
    mit_einem_anker(teil, regeln, titel, r"the anchor of every rule is `(E\d{7})`", "| Rule | Run by |")
    for z in table_rows(teil, "| Rule | Condition |"):
        setze_familie(regeln[wort(z[0])], bedingung(z[1]))
    meldungstabelle(teil, regeln)


LESER = [lies_13_201, lies_13_202, lies_14_102, lies_14_103, lies_14_104, lies_14_105, lies_14_106, lies_14_107,
         lies_14_108, lies_14_109, lies_14_110, lies_14_111]


def lies(pfad, formular):
    zeilen = ri.zeilen_der_datei(pfad)
    regeln = Regeln()
    for (titel, anzahl), leser in zip(TEILE, LESER):
        vorher, regeln.teil = len(regeln), titel
        leser(section(zeilen, titel), regeln, titel)
        if len(regeln) - vorher != anzahl:
            raise Fehler("%s: %d rules, expected %d" % (titel, len(regeln) - vorher, anzahl))
    if len(regeln) != ANZAHL:
        raise Fehler("%d rules found, expected %d" % (len(regeln), ANZAHL))
    for name, text in EIGENE_MELDUNGEN.items():
        if name not in regeln:
            raise Fehler("the message override names the unknown rule %s" % name)
        if regeln[name].meldung is not None:
            raise Fehler("the message override names %s, which has a message" % name)
        regeln[name].meldung = text
    for r in regeln.values():
        pruefe(r, formular)
    return regeln


def felder(r):
    aus = [r.anker]
    for t in r.schritte:
        if t[0] == "P":
            aus += [f for f, _ in t[2]]
        elif t[0] == "IN":
            aus.append(t[1])
    if r.familie == "TOTAL_RECONCILE":
        aus += [r.extra[0][0]] + [f for f, _ in r.extra[1]]
    if r.familie == "PRESENCE_COMPARE":
        aus.append(r.extra[2][0])
        aus += [t[1][0] for t in r.extra[3] if t[1][0] != "LIT"]
    if r.familie == "ADDBACK_LIMIT":
        aus.append(r.extra[0])
    return aus


def pruefe(r, formular):
    if r.schluessel is None or r.anker is None or r.meldung is None:
        raise Fehler("%s: key, anchor or message missing" % r.name)
    if (r.familie == "CUSTOM") != (r.name in CUSTOM):
        raise Fehler("%s: family %s" % (r.name, r.familie))
    abschnitt = r.schluessel[:-len(r.name) - 1]
    if not r.schluessel.endswith("/" + r.name) or abschnitt not in formular.container:
        raise Fehler("%s: key %s" % (r.name, r.schluessel))
    if not formular.pfad(r.anker).startswith(abschnitt + "/"):
        raise Fehler("%s: the anchor %s lies outside the key's section" % (r.name, r.anker))
    for f in felder(r):
        formular.pfad(f)
    if r.zeilen:
        ebene = formular.zeilenebene(r.anker)
        if ebene < 1:
            raise Fehler("%s: a rows rule whose anchor lies in no list" % r.name)
        for f in felder(r):
            if f != r.anker and formular.zeilenebene(f) not in (-1, ebene):
                raise Fehler("%s: %s lies in another list" % (r.name, f))


# --- Writing ------------------------------------------------------------------

def ref_text(ref):
    feld, art = ref
    return "FELD_ZEILEN(%s)" % c_text(feld) if art == "alle" else c_text(feld)


def schritt_text(t):
    if t[0] == "P":
        return "PRAESENZ(%s, %s)" % (t[1], ", ".join(ref_text(x) for x in t[2]))
    if t[0] == "GRUPPE":
        return "GROUP_PRESENT(%s)" % c_text(t[1])
    if t[0] == "IN":
        return "IN(TABLE(%s, \"Rechtsformgruppe\"), %s)" % (c_text(t[1]), c_text(t[2]))
    raise Fehler("step %r" % (t,))


def operand_text(terme):
    if len(terme) == 1 and terme[0][0] == "+":
        t = terme[0][1]
        return "LIT(%s)" % c_text(t[1]) if t[0] == "LIT" else "ZAHL(%s)" % ref_text(t)
    teile = []
    for i, (zeichen, t) in enumerate(terme):
        x = "LIT(%s)" % c_text(t[1]) if t[0] == "LIT" else ref_text(t)
        if i == 0:
            if zeichen != "+":
                raise Fehler("a fold starting with a minus")
            teile.append(x)
        else:
            teile.append("%s(%s)" % ("PLUS" if zeichen == "+" else "MINUS", x))
    return "FOLD(%s)" % ", ".join(teile)


def form(r, formular):
    return gestalt(formular, r.anker, zeilen_von=r.anker if r.zeilen else None)


def zeile(r, formular):
    kopf = ri.kopf(r.familie, r.name, r.schluessel, r.anker, r.art)
    teile = ["    " + c_text(r.name[5:]), "    " + c_text(r.meldung)]
    if r.familie == "PRESENCE_CHAIN":
        teile.append("    " + ", ".join([form(r, formular)] + [schritt_text(s) for s in r.schritte]))
    elif r.familie == "PRESENCE_COMPARE":
        _, op, links, rechts = r.extra
        cmp = "CMP(%s, ZAHL(%s), %s)" % (VERGLEICH[op], ref_text(links), operand_text(rechts))
        teile.append("    " + ", ".join([form(r, formular)] + [schritt_text(s) for s in r.schritte] + [cmp]))
    elif r.familie == "TOTAL_RECONCILE":
        summe, teile_ = r.extra
        teile.append("    %s, %s, PARTS(%s)" % (form(r, formular), c_text(summe[0]),
                                                 ", ".join(ref_text(x) for x in teile_)))
    elif r.familie == "ADDBACK_LIMIT":
        h, op, zeitraum, p = r.extra
        teile.append("    %s, %s, %s, %s, %s" % (form(r, formular), c_text(h), op, zeitraum, c_text(p)))
    return kopf + "\n" + ",\n".join(teile) + ")\n"


def dateien(regeln, formular):
    aus = {}
    for praefix, datei in DATEIEN:
        eigene = sorted((r for r in regeln.values() if r.schluessel.startswith(praefix)), key=lambda r: r.name)
        text = [ri.kopfzeile("gen_sz_invest_regeln.py"),
                "// One row per rule: RULE_<family>(name, key, kind, anchor, id, message, shape, ...).", ""]
        text += [zeile(r, formular) for r in eigene]
        aus[datei + ".def"] = "\n".join(text)
    verteilt = sum(t.count("\nRULE_") for t in aus.values())
    if verteilt != ANZAHL:
        raise Fehler("%d rules fall into the section files, expected %d" % (verteilt, ANZAHL))
    return aus


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("spec")
    ap.add_argument("--out", default=os.path.join(HIER, "..", "rules"))
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    try:
        formular = Formfelder()
        texte = dateien(lies(args.spec, formular), formular)
    except (Fehler, OSError, ValueError) as e:
        sys.exit("gen_sz_invest_regeln: " + str(e))
    abweichend = []
    for datei, text in texte.items():
        pfad = os.path.join(args.out, datei)
        if args.check:
            try:
                with open(pfad, encoding="utf-8") as f:
                    if f.read() != text:
                        abweichend.append(datei)
            except OSError:
                abweichend.append(datei)
            continue
        os.makedirs(os.path.dirname(pfad), exist_ok=True)
        with open(pfad, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    if abweichend:
        sys.exit("gen_sz_invest_regeln: differs from the committed rows: " + ", ".join(abweichend))


if __name__ == "__main__":
    main()
