#!/usr/bin/env python3
"""Write the rule rows of the partners' special expense line items.

Usage: gen_se_sonder_baus_regeln.py FILE [--out DEF] [--posten PY]

FILE is the Markdown description of the line-item rules of the SE special
business expenses (/SE/Sonderberechnung/Sonder_BAus). From the description
of the rule triple it takes the three message templates (opening text, a
blank, the phrase, a blank, closing text); from the five item sections the
item rows (item path, depth, total, designation, amount, the three rule ids,
the phrase or the three phrases). It writes

  DEF (default rules/se/sonder_baus.def): per item the pair, missing-total and
      sum rows of the LIST_TRIPLE family, each message composed once into
      one full literal;
  PY  (default tests/rules_se/se_sonder_baus_posten.py): the item table
      of the case tables (paths, fields, ids; the messages they compare are
      the rows'), taken from the description and not from the rows.

Stops, writing nothing, unless it finds 7, 3, 17, 9 and 6 items, the ids of
every item are pair, pair + 1, pair + 2, the 126 ids and the 126 field ids
are distinct, the depth is 1 exactly when the item path has no "/", and in
the form's field table the designation and the amount lie at the item's
path + "/Einz/", the total at + "/Sum/", the designation a text and the
other two numbers. The shapes come from the field table (GROUP_ROWS for the
pair rule, GROUP for the others). Standard library only.
"""

import re
import sys

from regelimport.markdown import section, table_rows
import regelimport as ri
from regelimport import Formfelder, c_text, gestalt
from regelimport.zellen import zelle
from regelimport import Fehler

TRIPEL = "Line-item rule triple"
ABSCHNITTE = [  # title, number of items
    ("Line items directly under the special business expenses", 7),
    ("Line items of premises costs", 3),
    ("Line items of the other unrestricted expenses", 17),
    ("Line items of the limited-deductible expenses", 9),
    ("Line items of vehicle and travel costs", 6),
]
KOPF = "| Item path | Depth | Total field | Designation field | Amount field | Pair id | Sumreq id | Sum id | Phrase |"
BASIS = "/SE/Sonderberechnung/Sonder_BAus/"
ARTEN = ("pair", "sumreq", "sum")
# The kit's names of the three roles.
TEIL = {"pair": "paar", "sumreq": "ohneSumme", "sum": "summe"}
_VORLAGE = re.compile(r'^- (pair|sumreq|sum): "([^"]+)", a blank, the \1 phrase, a blank, "([^"]+)"$')
_FELD = re.compile(r'^"(E\d{7})"$')
_ID = re.compile(r'^"(\d{6})"$')
_PFAD = re.compile(r"^`([A-Za-z0-9_]+(?:/[A-Za-z0-9_]+)?)`$")


class Posten:
    def __init__(self, pfad, tiefe, t, d, a, ids, phrasen):
        self.pfad, self.tiefe, self.t, self.d, self.a = pfad, tiefe, t, d, a
        self.ids, self.phrasen = ids, phrasen

    @property
    def basis(self):
        return BASIS + self.pfad



def vorlagen(teil):
    """pair/sumreq/sum -> (opening, closing) from the message bullets."""
    aus = {}
    for z in teil:
        m = _VORLAGE.match(z)
        if m:
            if m.group(1) in aus:
                raise Fehler("two message templates for %s" % m.group(1))
            aus[m.group(1)] = (m.group(2), m.group(3))
    if set(aus) != set(ARTEN):
        raise Fehler("message templates found for %s, expected pair, sumreq and sum" % sorted(aus))
    return aus


def phrasen(zelle):
    """One quoted text for all three rules, or 'pair: "…"; sumreq: "…"; sum: "…"'."""
    m = re.fullmatch(r'"([^"]+)"', zelle)
    if m:
        return {k: m.group(1) for k in ARTEN}
    teile = [t.strip() for t in zelle.split(";")]
    aus = {}
    for t in teile:
        m = re.fullmatch(r'(pair|sumreq|sum): "([^"]+)"', t)
        if not m or m.group(1) in aus:
            raise Fehler("phrase cell unreadable: %s" % zelle)
        aus[m.group(1)] = m.group(2)
    if set(aus) != set(ARTEN):
        raise Fehler("phrase cell without all three rules: %s" % zelle)
    return aus


def pruefe_felder(felder, posten):
    for p in posten:
        for feld, gruppe in ((p.d, "/Einz/"), (p.a, "/Einz/"), (p.t, "/Sum/")):
            if felder.pfad(feld) != p.basis + gruppe + feld:
                raise Fehler("%s: %s lies at %s" % (p.pfad, feld, felder.pfad(feld)))
        if not (felder.format(p.d) or "").startswith("String"):
            raise Fehler("%s: the designation %s is no text field" % (p.pfad, p.d))
        for feld in (p.a, p.t):
            if felder.format(feld) not in ("ZahlA", "ZahlS"):
                raise Fehler("%s: %s is no number field" % (p.pfad, feld))


def lies(pfad):
    zeilen = ri.zeilen_der_datei(pfad)
    texte = vorlagen(section(zeilen, TRIPEL))
    posten = []
    for titel, anzahl in ABSCHNITTE:
        reihen = table_rows(section(zeilen, titel), KOPF)
        if len(reihen) != anzahl:
            raise Fehler("%s: %d items, expected %d" % (titel, len(reihen), anzahl))
        for r in reihen:
            if len(r) != 9:
                raise Fehler("%s: a row with %d cells" % (titel, len(r)))
            p = Posten(zelle(_PFAD, r[0], "item path"), int(r[1]), zelle(_FELD, r[2], "total field"),
                       zelle(_FELD, r[3], "designation field"), zelle(_FELD, r[4], "amount field"),
                       [zelle(_ID, c, "rule id") for c in r[5:8]], phrasen(r[8]))
            if (p.tiefe == 1) != ("/" not in p.pfad) or p.tiefe not in (1, 2):
                raise Fehler("%s: depth %d" % (p.pfad, p.tiefe))
            erste = int(p.ids[0])
            if [int(i) for i in p.ids] != [erste, erste + 1, erste + 2]:
                raise Fehler("%s: ids %s are not consecutive" % (p.pfad, p.ids))
            posten.append(p)
    ids = [i for p in posten for i in p.ids]
    felder = [f for p in posten for f in (p.t, p.d, p.a)]
    if len(set(ids)) != 126 or len(ids) != 126:
        raise Fehler("%d distinct rule ids, expected 126" % len(set(ids)))
    if len(set(felder)) != 126 or len(felder) != 126:
        raise Fehler("%d distinct field ids, expected 126" % len(set(felder)))
    if len({p.pfad for p in posten}) != len(posten):
        raise Fehler("an item path occurs twice")
    return texte, posten


def meldung(texte, art, phrase):
    anfang, ende = texte[art]
    return anfang + " " + phrase + " " + ende


def zeilen_von(felder, texte, p):
    aus = []
    for art, regelid in zip(ARTEN, p.ids):
        name = "SE_" + regelid
        schluessel = p.basis + ("/Einz/" if art == "pair" else "/") + name
        anker = p.d if art == "pair" else p.t
        form = gestalt(felder, anker, zeilen_von=p.d, gruppe=True) if art == "pair" else \
            gestalt(felder, anker, gruppe=True)
        aus.append(ri.regel_zeile("LIST_TRIPLE", name, schluessel, anker, regelid,
                                           meldung(texte, art, p.phrasen[art]),
                                           "%s, %s, %s, %s, %s" % (form, TEIL[art], c_text(p.d), c_text(p.a),
                                                                   c_text(p.t))))
    return aus


def def_text(felder, texte, posten):
    text = [ri.kopfzeile("gen_se_sonder_baus_regeln.py"),
            "// The line items of the partners' special business expenses: per item the pair,",
            "// missing-total and sum rule, each over every participant of SE.", ""]
    for p in posten:
        text.extend(zeilen_von(felder, texte, p))
    return "\n".join(text)


def posten_text(posten):
    text = ['"""The line items of the partners\' special business expenses, in the form\'s',
            "order, as the case tables state them: (item path, depth, total, designation,",
            "amount, (pair, missing-total, sum id)). Kept by hand;",
            "scripts/gen_se_sonder_baus_regeln.py writes it anew from a new year's tables.",
            'The messages are those of the rows in rules/se/sonder_baus.def."""', "", "POSTEN = ["]
    for p in posten:
        text.append("    %r," % ((p.pfad, p.tiefe, p.t, p.d, p.a, tuple(p.ids)),))
    text.append("]")
    return "\n".join(text) + "\n"


def main():
    args = ri.befehlszeile(__doc__, "spec", (
        ("--out", "rules/se/sonder_baus.def"), ("--posten", "tests/rules_se/se_sonder_baus_posten.py")))
    try:
        texte, posten = lies(args.spec)
        felder = Formfelder()
        pruefe_felder(felder, posten)
        regeln = def_text(felder, texte, posten)
        anzahl = ri.zahl_der_zeilen([regeln])
        if anzahl != 126:
            raise Fehler("%d rows written, expected 126" % anzahl)
        tabelle = posten_text(posten)
    except (Fehler, OSError, ValueError) as e:
        sys.exit("gen_se_sonder_baus_regeln: " + str(e))
    for pfad, text in ((args.out, regeln), (args.posten, tabelle)):
        ri.schreibe(pfad, text, anlegen=True)


if __name__ == "__main__":
    main()
