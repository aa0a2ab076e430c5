#!/usr/bin/env python3
"""Write the rule rows of the declaration header and of the viticulture and
forestry sections of LuF.

Usage: gen_vorsatz_luf_regeln.py FILE [--out DIR] [--tabellen FILE]

FILE is the Markdown description of these rules. From its four sections
(the header rules, the viticulture lines, the viticulture totals with the
agriculture confirmation, the forestry flat rates) the script takes each
section's interface table (name, key, id, kind, anchor), the messages (of
the rule tables, the message lists and the rule blocks), the presence steps
of the rule blocks ("1. `isLeer` over (E6701101)"), the tables of the
mandatory, not-allowed, order-number, given-together, product, pair and
percentage rules, and the recurring field lists of the totals section (the
13 entry fields, the 6 line expenses, the 16 fields of the confirmation
rule). It writes into DIR (default rules/vorsatz_luf) vorsatz.def,
weinbau_zeilen.def, weinbau_summen.def and forst.def.

A row is RULE_<FAMILY>(name, "key", kind, "anchor", "id", "message", ...),
the first four arguments on its first line and the range shape SINGLE(T)
first among the family arguments (T from the form's field table,
validator/meta/Q35Tabellen.cpp, or --tabellen). Which family a rule belongs
to is written below; the arguments come from the text, and where a family's
arguments are written here by hand (the code rule of the return
transmission, the two totals, the receipts cap, the line-6 product), the
script checks each field and test against the rule's own block.

Stops, writing nothing, unless it finds exactly 17, 13, 5 and 9 rules, each
key is a section path + "/" + name, each id a text of digits (the header ids
are not the digits of the name), each rule has one message, every shape
fits its anchor and every list has its stated length. Standard library only.
"""

import argparse
import os
import re
import sys

from regelimport.markdown import section, table_rows, tables_with_cells
from regelimport import Formfelder, c_text, gestalt
from regelimport.zellen import wort, zitat
import regelimport as ri
from regelimport import Fehler

TEILE = [  # file, section title, rule count
    ("vorsatz", "Declaration header rules", 17),
    ("weinbau_zeilen", "Viticulture reference amounts by line", 13),
    ("weinbau_summen", "Viticulture totals and the agriculture confirmation", 5),
    ("forst", "Forestry flat-rate expenses", 9),
]
TESTS = ("alleHabenWert", "hatWert", "isLeer", "nichtGemeinsamAngegeben")

# The families of the rules whose arguments are the presence steps of their
# blocks; the table rules get theirs from their tables.
PRESENCE_STEPS = ["Regel_670001", "Regel_670002", "Regel_670000", "Regel_670012", "Regel_670014", "Regel_670050",
                  "Regel_670100", "Regel_670105", "Regel_670107"]
CUSTOM = ["Vorsatzdaten_Zeitraum_VZ", "Vorsatzdaten_Datum_vor_Veranlagungsjahr"]
# Written by hand, each field and test checked against the rule's block.
CODE_AND_PRESENCE_HAND = {
    "Rueckuebermittlung_Bescheid_nicht_gewuenscht": ("Bescheid", "2", "hatWert",
                                                     ["SchluesselRueckuebermittlung", "AdresseRueckuebermittlung"]),
}
PRODUCT_HAND = {"Regel_670003": ("hatWert", "E6700601", "E6700602", "EXACT")}
TOTAL_RECONCILE_HAND = {"Regel_670013": ("E6701101", "AUSGABEN"), "Regel_670106": ("E6701501", ["E6701302", "E6701402"])}
COMPARE_HAND = {
    "Regel_670108": ([("hatWert", ["E6701301", "E6701401"])], "GROESSER", ["E6701301", "E6701401"],
                     ["E6000101", "E6000301", "E6000401", "E6000501", "E6000601"]),
}


_FELD = re.compile(r"\bE\d{7}\b")


def ohne_klammern(text):
    """The text without its parenthesised parts."""
    aus, tiefe = [], 0
    for c in text:
        if c == "(":
            tiefe += 1
        elif c == ")":
            tiefe -= 1
        elif tiefe == 0:
            aus.append(c)
    return "".join(aus)


def bis_satzende(text):
    """The text up to its first ': ' or '. ' outside parentheses."""
    tiefe = 0
    for i, c in enumerate(text):
        if c == "(":
            tiefe += 1
        elif c == ")":
            tiefe -= 1
        elif tiefe == 0 and c in ":." and (i + 1 == len(text) or text[i + 1] == " "):
            return text[:i]
    return text


# --- Reading ------------------------------------------------------------------

_KOPF = [
    re.compile(r"^Rule `(\w+)` \("),
    re.compile(r"^`(Regel_\d{6})`: "),
    re.compile(r"^\*[^*]*\(`(Regel_\d{6})`(?:, `(Regel_\d{6})`)?\)\.\*"),
]
_SCHRITT = re.compile(r"^\d+\. `(\w+)` over (.*)$")


def bloecke(teil):
    """name -> the lines of its block: the heading and the numbered steps,
    messages and blank lines after it."""
    aus = {}
    i = 0
    while i < len(teil):
        namen = None
        for k in _KOPF:
            m = k.match(teil[i])
            if m:
                namen = [g for g in m.groups() if g]
                break
        if namen is None:
            i += 1
            continue
        j = i + 1
        while j < len(teil) and (not teil[j].strip() or re.match(r"^\d+\. |^Message: ", teil[j])):
            j += 1
        for n in namen:
            if n in aus:
                raise Fehler("%s has two blocks" % n)
            aus[n] = teil[i:j]
        i = j
    return aus


def schnittstellen(datei, teil):
    """The rules of a section's interface table."""
    kopf = {"vorsatz": "| Rule | Rule key | Rule id | Kind | Anchor | Run in |",
            "weinbau_zeilen": "| rule | rule key | rule id | anchor field |",
            "weinbau_summen": "| rule | rule key | rule id | kind | anchor field | iteration state |",
            "forst": "| rule | rule key | rule id | anchor field |"}[datei]
    text = "\n".join(teil)
    regeln = []
    for z in table_rows(teil, kopf):
        if datei == "vorsatz":
            name, schluessel, regelid, art, anker = wort(z[0]), zitat(z[1]), zitat(z[2]), int(z[3]), wort(z[4])
        elif datei == "weinbau_summen":
            name, schluessel, regelid, anker = wort(z[0]), zitat(z[1]), zitat(z[2]), wort(z[4])
            art = int(re.match(r"(\d) ", z[3]).group(1))
        else:
            name, schluessel, regelid, anker = wort(z[0]), zitat(z[1]), zitat(z[2]), wort(z[3])
            # Every rule of these two sections is an error.
            if not re.search(r"All (have|nine pass) kind 0 \(error\)", text):
                raise Fehler("%s: the kind of its rules is not stated" % datei)
            art = 0
        r = ri.Regel(name, schluessel=schluessel, regelid=regelid, anker=anker, art=art, datei=datei, block=[])
        if datei == "weinbau_summen":
            r.zustand = z[5]
        regeln.append(r)
    return regeln


def meldungen(teil):
    """name -> message from the message lists, the finding lines of the
    blocks, the "Message:" lines and the tables with a message column."""
    aus = {}

    def neu(name, text):
        if name in aus and aus[name] != text:
            raise Fehler("%s: two different messages" % name)
        aus[name] = text

    for z in teil:
        m = re.match(r'^- `(\w+)`: "(.*)"$', z)
        if m:
            neu(m.group(1), m.group(2))
    for name, block in bloecke(teil).items():
        for z in block:
            m = re.search(r'(?:Finding|Hint) at [`\w]+(?:, rule id "\d+")?,? with the message "(.*)"$', z) or \
                re.search(r'^\d+\. Finding at E\d{7}, rule id "\d+", message "(.*)"$', z) or \
                re.match(r'^Message: "(.*)"$', z)
            if m:
                neu(name, m.group(1))
    for kopf in (["Rule", "F", "Rule id", "Message"],
                 ["Rule", "Literal", "Test on `StNr`", "Anchor", "Rule id", "Message"],
                 ["rule", "line", "references, in order", "anchor", "message"],
                 ["rule", "line", "receipts", "flat-rate expenses (anchor)", "rate literal", "message"]):
        for tabelle in tables_with_cells(teil, kopf):
            for z in tabelle:
                neu(wort(z[0]), zitat(z[-1]))
    return aus


def schritte(name, block, listen):
    """The presence steps of a block: [(test, [fields])]."""
    aus = []
    for z in block:
        m = _SCHRITT.match(z)
        if not m or m.group(1) not in TESTS:
            continue
        rest = m.group(2)
        if rest.startswith("("):
            felder = _FELD.findall(rest[1:rest.index(")")])
        else:
            satz = bis_satzende(rest)
            if "16 fields" in satz:
                satz = bis_satzende(rest[rest.index("16 fields:") + len("16 fields:"):])
            felder = []
            if "the 13 entry fields" in satz:
                felder += listen["EINTRAG"]
            elif "the 6 line expenses" in satz:
                felder += listen["AUSGABEN"]
            felder += _FELD.findall(ohne_klammern(satz))
        if not felder:
            raise Fehler("%s: the step %r names no field" % (name, z))
        aus.append((m.group(1), felder))
    if not aus:
        raise Fehler("%s: no presence step" % name)
    return aus


def feldlisten(teil):
    """The two recurring lists of the totals section."""
    listen = {}
    for z in teil:
        m = re.match(r"^- The entry fields of lines 6 to 12 \((\d+) fields\): (.*)$", z)
        if m:
            listen["EINTRAG"] = (int(m.group(1)), _FELD.findall(m.group(2).split(":")[0]))
        m = re.match(r"^- The line expenses \((\d+) fields\): (.*)$", z)
        if m:
            listen["AUSGABEN"] = (int(m.group(1)), _FELD.findall(m.group(2).split(":")[0]))
    for k, n in (("EINTRAG", 13), ("AUSGABEN", 6)):
        if k not in listen or listen[k][0] != n or len(listen[k][1]) != n or len(set(listen[k][1])) != n:
            raise Fehler("the list %s: %s, expected %d distinct fields" % (k, listen.get(k), n))
    return {k: v[1] for k, v in listen.items()}


def im_block(r, woerter):
    text = "\n".join(r.block)
    for w in woerter:
        if w not in text:
            raise Fehler("%s: %s does not occur in its block" % (r.name, w))


def lies(pfad):
    zeilen = ri.zeilen_der_datei(pfad)
    teile = {datei: section(zeilen, titel) for datei, titel, _ in TEILE}
    listen = feldlisten(teile["weinbau_summen"])
    regeln = []
    for datei, _, anzahl in TEILE:
        teil = teile[datei]
        eigene = schnittstellen(datei, teil)
        if len(eigene) != anzahl:
            raise Fehler("%s: %d rules, expected %d" % (datei, len(eigene), anzahl))
        texte = meldungen(teil)
        bl = bloecke(teil)
        for r in eigene:
            if r.name not in texte:
                raise Fehler("%s: no message" % r.name)
            r.meldung = texte.pop(r.name)
            r.block = bl.get(r.name, [])
        if texte:
            raise Fehler("%s: messages of unknown rules %s" % (datei, sorted(texte)))
        familien(datei, teil, eigene, listen)
        regeln += eigene
    pruefe(regeln)
    return regeln


def familien(datei, teil, regeln, listen):
    namen = {r.name: r for r in regeln}

    def setze(name, familie, argumente):
        if name not in namen:
            raise Fehler("%s: %s is no rule of this section" % (datei, name))
        if namen[name].familie is not None:
            raise Fehler("%s: two families" % name)
        namen[name].familie, namen[name].argumente = familie, argumente

    if datei == "vorsatz":
        pflicht, verboten = tables_with_cells(teil, ["Rule", "F", "Rule id", "Message"])
        if len(pflicht) != 10 or len(verboten) != 2:
            raise Fehler("header: %d mandatory and %d not-allowed rules, expected 10 and 2" % (len(pflicht), len(verboten)))
        for z in pflicht:
            if wort(z[1]) != namen[wort(z[0])].anker or zitat(z[2]) != namen[wort(z[0])].id:
                raise Fehler("%s: field or id differs from the interface table" % wort(z[0]))
            setze(wort(z[0]), "REQUIRED", [])
        for z in verboten:
            if wort(z[1]) != namen[wort(z[0])].anker or zitat(z[2]) != namen[wort(z[0])].id:
                raise Fehler("%s: field or id differs from the interface table" % wort(z[0]))
            setze(wort(z[0]), "PRESENCE_CHAIN", [("alleHabenWert", [wort(z[1])])])
        for z in table_rows(teil, "| Rule | Literal | Test on `StNr` |"):
            test = re.match(r"^`(\w+)`: `StNr`", z[2])
            if not test or test.group(1) not in ("alleHabenWert", "isLeer") or wort(z[3]) != namen[wort(z[0])].anker:
                raise Fehler("%s: unreadable order-number row" % wort(z[0]))
            setze(wort(z[0]), "CODE_AND_PRESENCE", ("OrdNrArt", zitat(z[1]), test.group(1), ["StNr"]))
        for name, (feld, literal, test, felder) in CODE_AND_PRESENCE_HAND.items():
            setze(name, "CODE_AND_PRESENCE", (feld, literal, test, felder))
            im_block(namen[name], ["`alleHabenWert`({`%s`})" % feld, 'equals "%s"' % literal,
                                   "`%s`({%s})" % (test, ", ".join("`%s`" % f for f in felder))])
        for name in CUSTOM:
            setze(name, "CUSTOM", [])
    if datei == "weinbau_zeilen":
        for z in table_rows(teil, "| rule | line | tested fields, in order |"):
            setze(wort(z[0]), "PRESENCE_CHAIN", [("nichtGemeinsamAngegeben", _FELD.findall(z[2]))])
            if wort(z[3]) != namen[wort(z[0])].anker or len(_FELD.findall(z[2])) != 3:
                raise Fehler("%s: anchor or fields differ" % wort(z[0]))
        for z in table_rows(teil, "| rule | line | expenses (first operand, anchor) |"):
            if wort(z[2]) != namen[wort(z[0])].anker:
                raise Fehler("%s: anchor differs" % wort(z[0]))
            setze(wort(z[0]), "PRODUCT_CHECK", ("alleHabenWert", wort(z[3]), wort(z[4]), "ROUND_UP"))
        vorlage = "\n".join(teil)
        for w in ("2. `alleHabenWert` over (the line's reference amount, the line's litres)",
                  "4. Round the product with `RuntimeController::runde` to 2 decimal places",
                  "5. `vergleiche` with operator code 1: the line's expenses against the rounded product"):
            if w not in vorlage:
                raise Fehler("the product template lacks %r" % w)
        for name, (test, links, rechts, rundung) in PRODUCT_HAND.items():
            setze(name, "PRODUCT_CHECK", (test, links, rechts, rundung))
            im_block(namen[name], ["`%s` over (%s, %s)" % (test, links, rechts),
                                   "product %s times %s" % (links, rechts), "It is not rounded"])
    if datei == "forst":
        for z in table_rows(teil, "| rule | line | references, in order |"):
            setze(wort(z[0]), "PRESENCE_CHAIN", [("nichtGemeinsamAngegeben", _FELD.findall(z[2]))])
            if wort(z[3]) != namen[wort(z[0])].anker or len(_FELD.findall(z[2])) != 2:
                raise Fehler("%s: anchor or fields differ" % wort(z[0]))
        for z in table_rows(teil, "| rule | line | receipts |"):
            if wort(z[3]) != namen[wort(z[0])].anker:
                raise Fehler("%s: anchor differs" % wort(z[0]))
            setze(wort(z[0]), "PRODUCT_CHECK", ("alleHabenWert", 'LIT(%s)' % c_text(zitat(z[4])), wort(z[2]),
                                                "ROUND_UP"))
        vorlage = "\n".join(teil)
        for w in ("2. `alleHabenWert` over the receipts of the line.", "the rate being the left operand",
                  "4. Round the product with `RuntimeController::runde` to 2 decimal places."):
            if w not in vorlage:
                raise Fehler("the percentage template lacks %r" % w)
        for name, (schritte_, op, links, rechts) in COMPARE_HAND.items():
            setze(name, "PRESENCE_COMPARE", (schritte_, op, links, rechts))
            im_block(namen[name], ["`%s` over %s" % (t, ", ".join(f)) for t, f in schritte_] +
                     ["operator code 0", "`summe` over %s and %s" % (", ".join(links[:-1]), links[-1]),
                      "`summe` over %s and %s" % (", ".join(rechts[:-1]), rechts[-1])])
    for name, (summe, teile_) in TOTAL_RECONCILE_HAND.items():
        if name in namen:
            teile_ = listen[teile_] if isinstance(teile_, str) else teile_
            setze(name, "TOTAL_RECONCILE", (summe, teile_))
            block = "\n".join(namen[name].block)
            if "`summe` over" not in block or "operator code 1" not in block or summe not in block:
                raise Fehler("%s: not a total against the sum of its parts" % name)
            if teile_ is not listen.get("AUSGABEN"):
                im_block(namen[name], teile_)
            elif "`summe` over the 6 line expenses" not in block:
                raise Fehler("%s: not the sum of the line expenses" % name)
    for name in PRESENCE_STEPS:
        if name in namen:
            setze(name, "PRESENCE_CHAIN", schritte(name, namen[name].block, listen))
    for r in regeln:
        if r.familie is None:
            raise Fehler("%s: no family" % r.name)


def pruefe(regeln):
    gesehen = set()
    for r in regeln:
        if r.name in gesehen:
            raise Fehler("%s occurs twice" % r.name)
        gesehen.add(r.name)
        if not r.schluessel.endswith("/" + r.name) or not re.match(r"^/(Vorsatz|LuF)/", r.schluessel):
            raise Fehler("%s: key %s" % (r.name, r.schluessel))
        if not re.fullmatch(r"\d+", r.id):
            raise Fehler("%s: rule id %r is no text of digits" % (r.name, r.id))
        if r.name.startswith("Regel_") and r.id != r.name[6:]:
            raise Fehler("%s: rule id %s" % (r.name, r.id))
        if r.art not in (0, 1) or (r.art == 1) != (r.name == "Vorsatzdaten_Datum_vor_Veranlagungsjahr"):
            raise Fehler("%s: kind %d" % (r.name, r.art))
        if r.familie == "PRESENCE_CHAIN" and r.name in ("Regel_670050",):
            if len(r.argumente[1][1]) != 16:
                raise Fehler("%s: %d fields in its second step, expected 16" % (r.name, len(r.argumente[1][1])))
        if r.familie == "PRESENCE_CHAIN" and r.name == "Regel_670000" and len(r.argumente[1][1]) != 13:
            raise Fehler("%s: not the 13 entry fields" % r.name)


# --- Writing ------------------------------------------------------------------

def praesenz(test, felder):
    return "PRAESENZ(%s, %s)" % (test, ", ".join(c_text(f) for f in felder))


def zeile(r, felder):
    kopf = ri.kopf(r.familie, r.name, r.schluessel, r.anker, r.art)
    teile = ["    " + c_text(r.id), "    " + c_text(r.meldung)]
    if r.familie != "CUSTOM":
        form = gestalt(felder, r.anker)
        if getattr(r, "zustand", None) is not None and len(r.zustand.split(",")) != 1 + felder.ebenen(r.anker):
            raise Fehler("%s: state %s does not fit its anchor" % (r.name, r.zustand))
    a = r.argumente
    if r.familie == "REQUIRED":
        teile.append("    " + form)
    elif r.familie == "PRESENCE_CHAIN":
        teile.append("    " + ", ".join([form] + [praesenz(t, fs) for t, fs in a]))
    elif r.familie == "CODE_AND_PRESENCE":
        teile.append("    %s, %s, %s, %s" % (form, c_text(a[0]), c_text(a[1]), praesenz(a[2], a[3])))
    elif r.familie == "PRODUCT_CHECK":
        links = a[1] if a[1].startswith("LIT(") else c_text(a[1])
        teile.append("    %s, %s, %s, %s, %s" % (form, a[0], links, c_text(a[2]), a[3]))
    elif r.familie == "TOTAL_RECONCILE":
        teile.append("    %s, %s, PARTS(%s)" % (form, c_text(a[0]), ", ".join(c_text(f) for f in a[1])))
    elif r.familie == "PRESENCE_COMPARE":
        teile.append("    %s, %s,\n    CMP(%s, SUMME(%s), SUMME(%s))" % (
            form, ", ".join(praesenz(t, fs) for t, fs in a[0]), a[1], ", ".join(c_text(f) for f in a[2]),
            ", ".join(c_text(f) for f in a[3])))
    for f in felder_von(r):
        felder.pfad(f)
    return kopf + "\n" + ",\n".join(teile) + ")\n"


def felder_von(r):
    a = r.argumente
    if r.familie == "PRESENCE_CHAIN":
        return [f for _, fs in a for f in fs]
    if r.familie == "CODE_AND_PRESENCE":
        return [a[0]] + a[3]
    if r.familie == "PRODUCT_CHECK":
        return [f for f in a[1:3] if not f.startswith("LIT(")]
    if r.familie == "TOTAL_RECONCILE":
        return [a[0]] + a[1]
    if r.familie == "PRESENCE_COMPARE":
        return a[2] + a[3]
    return [r.anker]


def datei_text(regeln, felder):
    text = [ri.kopfzeile("gen_vorsatz_luf_regeln.py"),
            "// One row per rule: RULE_<family>(name, key, kind, anchor, id, message, ...).", ""]
    for r in regeln:
        text.append(zeile(r, felder))
    return "\n".join(text)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("spec")
    ap.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "rules",
                                                  "vorsatz_luf"))
    ap.add_argument("--tabellen", help="the form's tables (default validator/meta/Q35Tabellen.cpp)")
    args = ap.parse_args()
    try:
        felder = Formfelder(args.tabellen)
        regeln = lies(args.spec)
        dateien = {datei: datei_text([r for r in regeln if r.datei == datei], felder) for datei, _, _ in TEILE}
        for datei, _, anzahl in TEILE:
            n = sum(1 for z in dateien[datei].split("\n") if z.startswith("RULE_"))
            if n != anzahl:
                raise Fehler("%s.def: %d rows, expected %d" % (datei, n, anzahl))
    except (Fehler, OSError, ValueError) as e:
        sys.exit("gen_vorsatz_luf_regeln: " + str(e))
    os.makedirs(args.out, exist_ok=True)
    for datei, text in dateien.items():
        with open(os.path.join(args.out, datei + ".def"), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
