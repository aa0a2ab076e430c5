#!/usr/bin/env python3
"""Write the rule rows of the participant-key rules of AVSE, ER and SE.

Usage: gen_beteiligter_regeln.py FILE [--out DEF]

FILE is the Markdown description of the participant-key rules. From its
section "Participant key rules" it takes the rule table (rule, rule key,
appendix, template, kind), the member table (key field, group reference,
data group name, sections), the table of each appendix's sections and the
three rows of the error-text catalogue the rules report. It writes DEF
(default rules/vorsatz_luf/beteiligter.def): per rule one row of
RULE_KEY_REQUIRED, RULE_KEY_SOLO or RULE_KEY_UNIQUE over GROUP(T) at the key
field, in the rule table's order.

Stops, writing nothing, unless it finds 9 rules, three per appendix and one
per template each; the keys of the required-key and solo rules are the
appendix path, "/" and the rule name without its digit suffix, those of the
uniqueness rules the appendix path, "/" and the full name; every key field
is the index field "/G/Beteiligter" of its appendix in the form's field
table; the group reference and name are the appendix's; the section lists
(13, 5 and 2) are the form's containers directly below the appendix in
schema order; the three catalogue rows (key, number, text) are those of the
engine's catalogue (kalvorrules/meta). Standard library only.
"""

import argparse
import os
import re
import sys

from regelimport.markdown import section, table_rows
from regelimport import Formfelder, c_text, gestalt
from regelimport.zellen import zelle
import regelimport as ri
from regelimport import Fehler

TITEL = "Participant key rules"
REGEL_KOPF = "| rule | rule key | appendix | template | kind |"
MITGLIED_KOPF = "| rule | key field | group reference | data group name | sections |"
ABSCHNITT_KOPF = "| appendix | sections |"
KATALOG_KOPF = "| error key | id | description | text |"
ANHAENGE = {"AVSE": 13, "ER": 5, "SE": 2}
# Template -> family, the catalogue key it reports.
VORLAGEN = {
    "required key": ("KEY_REQUIRED", "mandatoryField"),
    "solo": ("KEY_SOLO", "solitaryIndex"),
    "uniqueness": ("KEY_UNIQUE", "uniqueIndex"),
}
WURZEL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

_CODE = re.compile(r"^`([A-Za-z0-9_]+)`$")
_TEXT = re.compile(r'^"([^"]*)"$')
_ALLE = re.compile(r"^the (\d+) of `([A-Z]+)`$")
_KATALOG = re.compile(r'^FEHLER_DATENSATZ\(RUNTIME_FORMAL_ERROR_ID\((\w+)\), [^,]+, TEXT\("(\w+)"\), '
                      r'TEXT\("(?:[^"\\]|\\.)*"\), TEXT\("((?:[^"\\]|\\.)*)"\)\)$')
_NUMMER = re.compile(r"^RUNTIME_FORMAL_ERROR\((\w+), (\d+)\)$")


def texte(zelle_):
    """The quoted texts of a cell: "a", "b", ..."""
    teile = re.findall(r'"([^"]*)"', zelle_)
    if not teile or ", ".join('"%s"' % t for t in teile) != zelle_:
        raise Fehler("list of quoted texts unreadable: %s" % zelle_)
    return teile


def ohne_ziffer(name):
    return re.sub(r"_\d$", "", name)


def lies(pfad):
    teil = section(ri.zeilen_der_datei(pfad), TITEL)
    regeln = []
    for r in table_rows(teil, REGEL_KOPF):
        if len(r) != 5:
            raise Fehler("rule table: a row with %d cells" % len(r))
        name, schluessel, anhang = zelle(_CODE, r[0], "rule"), zelle(_TEXT, r[1], "rule key"), zelle(_CODE, r[2], "appendix")
        if r[3] not in VORLAGEN:
            raise Fehler("%s: unknown template %s" % (name, r[3]))
        if r[4] != "0":
            raise Fehler("%s: kind %s, expected 0" % (name, r[4]))
        regeln.append(ri.Regel(name, schluessel=schluessel, anhang=anhang, vorlage=r[3], feld=None, gruppe=None, gruppenname=None, abschnitte=[]))
    if len(regeln) != 9:
        raise Fehler("%d rules, expected 9" % len(regeln))

    abschnitte = {}
    for r in table_rows(teil, ABSCHNITT_KOPF):
        m = re.match(r"^`([A-Z]+)` \((\d+)\)$", r[0])
        if not m:
            raise Fehler("section table: appendix unreadable: %s" % r[0])
        liste = texte(r[1])
        if len(liste) != int(m.group(2)):
            raise Fehler("%s: %d sections, the table says %s" % (m.group(1), len(liste), m.group(2)))
        abschnitte[m.group(1)] = liste

    nach_name = {r.name: r for r in regeln}
    mitglieder = table_rows(teil, MITGLIED_KOPF)
    if len(mitglieder) != 9:
        raise Fehler("%d member rows, expected 9" % len(mitglieder))
    for r in mitglieder:
        name = zelle(_CODE, r[0], "member")
        if name not in nach_name:
            raise Fehler("member %s is no rule of the rule table" % name)
        regel = nach_name.pop(name)
        regel.feld = zelle(_CODE, r[1], "key field")
        if r[2] != "-":
            regel.gruppe = zelle(_TEXT, r[2], "group reference")
        if r[3] != "-":
            regel.gruppenname = zelle(_TEXT, r[3], "data group name")
        if r[4] != "-":
            m = _ALLE.match(r[4])
            if not m or m.group(2) not in abschnitte or int(m.group(1)) != len(abschnitte[m.group(2)]):
                raise Fehler("%s: sections unreadable: %s" % (name, r[4]))
            regel.abschnitte = abschnitte[m.group(2)]

    katalog = {}
    for r in table_rows(teil, KATALOG_KOPF):
        katalog[zelle(_TEXT, r[0], "error key")] = (int(r[1]), zelle(_TEXT, r[3], "catalogue text"))
    return regeln, katalog


def lies_katalog():
    """error key -> (number, text) of the engine's catalogue."""
    nummern, aus = {}, {}
    meta = os.path.join(WURZEL, "kalvorrules", "meta")
    with open(os.path.join(meta, "RuntimeFormalErrors.def"), encoding="utf-8") as f:
        for z in f:
            m = _NUMMER.match(z.strip())
            if m:
                nummern[m.group(1)] = int(m.group(2))
    with open(os.path.join(meta, "Fehlertexte.def"), encoding="utf-8") as f:
        for z in f:
            m = _KATALOG.match(z.strip())
            if m and m.group(1) in nummern:
                aus[m.group(2)] = (nummern[m.group(1)], m.group(3).replace('\\"', '"').replace("\\\\", "\\"))
    return aus


def pruefe(regeln, katalog, felder):
    fehler = []
    je_anhang = {}
    for r in regeln:
        je_anhang.setdefault(r.anhang, []).append(r.vorlage)
        familie, _ = VORLAGEN[r.vorlage]
        erwartet = "/%s/%s" % (r.anhang, r.name if familie == "KEY_UNIQUE" else ohne_ziffer(r.name))
        if r.schluessel != erwartet:
            fehler.append("%s: key %s, expected %s" % (r.name, r.schluessel, erwartet))
        if r.feld is None:
            fehler.append("%s: no member row" % r.name)
            continue
        if felder.pfad(r.feld) != "/%s/Beteiligter" % r.anhang:
            fehler.append("%s: the key field %s lies at %s" % (r.name, r.feld, felder.pfad(r.feld)))
        mit_gruppe = familie == "KEY_REQUIRED"
        if mit_gruppe != (r.gruppe is not None) or mit_gruppe != (r.gruppenname is not None):
            fehler.append("%s: a group reference and name belong to the required-key rule alone" % r.name)
        elif mit_gruppe and (r.gruppe != "/" + r.anhang or r.gruppenname != r.anhang):
            fehler.append("%s: group %s, name %s" % (r.name, r.gruppe, r.gruppenname))
        if (familie == "KEY_SOLO") != bool(r.abschnitte):
            fehler.append("%s: sections belong to the solo rule alone" % r.name)
    if sorted(je_anhang) != sorted(ANHAENGE) or any(sorted(v) != sorted(VORLAGEN) for v in je_anhang.values()):
        fehler.append("not one rule per template for each of %s" % ", ".join(sorted(ANHAENGE)))
    for anhang, anzahl in ANHAENGE.items():
        schema = [p for p in felder.container if p.startswith("/%s/" % anhang) and p.count("/") == 2]
        liste = next((r.abschnitte for r in regeln if r.anhang == anhang and r.abschnitte), [])
        if len(liste) != anzahl or liste != schema:
            fehler.append("%s: the sections %s are not the %d sections of the form in schema order %s" %
                          (anhang, liste, anzahl, schema))
    engine = lies_katalog()
    if sorted(katalog) != sorted(k for _, k in VORLAGEN.values()):
        fehler.append("catalogue rows %s" % sorted(katalog))
    for schluessel, eintrag in sorted(katalog.items()):
        if engine.get(schluessel) != eintrag:
            fehler.append("catalogue row %s %s differs from the engine's %s" % (schluessel, eintrag,
                                                                                engine.get(schluessel)))
    if fehler:
        raise Fehler("\n".join(fehler))


def zeile(felder, r):
    familie, _ = VORLAGEN[r.vorlage]
    argumente = [gestalt(felder, r.feld, gruppe=True)]
    if familie == "KEY_REQUIRED":
        argumente += [c_text(r.gruppenname), c_text(r.gruppe)]
    elif familie == "KEY_SOLO":
        argumente += [c_text(a) for a in r.abschnitte]
    # Four arguments to a line.
    zeilen = [", ".join(argumente[i:i + 4]) for i in range(0, len(argumente), 4)]
    return ri.kopf(familie, r.name, r.schluessel, r.feld) + "\n    " + ",\n    ".join(zeilen) + ")\n"


def def_text(felder, regeln):
    text = [ri.kopfzeile("gen_beteiligter_regeln.py"),
            "// The participant-key rules of AVSE, ER and SE: each appendix instance that holds",
            "// data carries its key, no instance consists of its key alone, and no two instances",
            "// of one appendix carry the same key. They report formal errors on the key field.", ""]
    text += [zeile(felder, r) for r in regeln]
    return "\n".join(text)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("spec")
    ap.add_argument("--out", default=os.path.join(WURZEL, "rules", "vorsatz_luf", "beteiligter.def"))
    args = ap.parse_args()
    try:
        regeln, katalog = lies(args.spec)
        felder = Formfelder()
        pruefe(regeln, katalog, felder)
        text = def_text(felder, regeln)
        if sum(1 for z in text.split("\n") if z.startswith("RULE_KEY_")) != 9:
            raise Fehler("not 9 rows written")
    except (Fehler, OSError, ValueError) as e:
        sys.exit("gen_beteiligter_regeln: " + str(e))
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
