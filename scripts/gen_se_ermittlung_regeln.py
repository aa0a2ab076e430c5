#!/usr/bin/env python3
"""Write the rule rows of the partners' special profit determination, part 1.

Usage: gen_se_ermittlung_regeln.py FILE [--out DEF] [--tabellen PY]

FILE is the Markdown description of the SE profit-determination rules. From
its sections on the itemized lists, the result lines, the limits, the lists
with correction amounts, the change of the profit-determination method and
the reserve lists it takes the list tables (designation, amount, total), the
rule tables (name or id, kind, key, anchor, message), the 18 operands of
line 89 with the signs of its formula, the addends of the sum rules, the
limits and the legal-form table, and writes

  DEF (default rules/se/ermittlung_gewinn.def): the 62 rows, each message
      one full literal; the families' conditions come from the kit;
  PY  (default tests/rules_se/se_ermittlung_tabellen.py): the lists, the
      formula's signs and the legal-form groups as data for the case tables
      and the legal-form test, taken from the description and not from the
      rows.

Stops, writing nothing, unless it finds 21, 7, 4, 12, 3 and 15 rules, the
keys follow their lists (/Einz for the pair rules), every field lies at the
path its role names in the form's field table, the operands of line 89 are
those of its presence step in the same order, and the legal-form table has
32 rows. Standard library only.
"""

import re
import sys

from regelimport.markdown import section, table_rows
import regelimport as ri
from regelimport import Formfelder, c_text, gestalt
from regelimport import Fehler
from regelimport.zellen import code

BASIS = "/SE/Sonderberechnung/Ermittlung_Gewinn/"
RESERVEN = "/SE/Sonderberechnung/Erg_Angabe/Rueckl_stille_Reserve/"
TEIL = {"pair": "paar", "item without total": "ohneSumme", "sum": "summe"}

_FELD = re.compile(r"`(E\d{7})`")
_TEXT = re.compile(r'^"(.*)"$')


def eins(muster, text, was):
    m = re.search(muster, text)
    if not m:
        raise Fehler("%s unreadable: %s" % (was, text))
    return m.group(1)


def feld(zelle, was="field"):
    return eins(r"^`(E\d{7})`", zelle, was)


def text(zelle, was="message"):
    return eins(_TEXT, zelle, was)


def sammle(gruppen, gesamt):
    """The rules of the groups (rules, their number, what they are), in order;
    `gesamt` distinct names in all."""
    alle = []
    for regeln, n, was in gruppen:
        alle += anzahl(regeln, n, "%s rules" % was)
    if len({r.name for r in alle}) != gesamt:
        raise Fehler("%d distinct rules, expected %d" % (len({r.name for r in alle}), gesamt))
    return alle


def anzahl(liste, n, was):
    if len(liste) != n:
        raise Fehler("%s: %d found, expected %d" % (was, len(liste), n))
    return liste


def zeile(familie, name, schluessel, anker, regelid, meldung, argumente):
    """The rule of one row; its name is "SE_" + its id and ends its key."""
    if name != "SE_" + regelid:
        raise Fehler("%s reports %s" % (name, regelid))
    if not schluessel.endswith("/" + name):
        raise Fehler("key %s does not end with %s" % (schluessel, name))
    return ri.Regel(name, schluessel, regelid, anker, meldung, familie, argumente)


def refs(felder):
    return ", ".join(c_text(f) for f in felder)


def listendreier(f, name, schluessel, regelid, meldung, teil, d, a, t):
    anker = d if teil == "paar" else t
    form = gestalt(f, anker, zeilen_von=d, gruppe=True) if teil == "paar" else gestalt(f, anker, gruppe=True)
    return zeile("LIST_TRIPLE", name, schluessel, anker, regelid, meldung,
                 "%s, %s, %s, %s, %s" % (form, teil, c_text(d), c_text(a), c_text(t)))


def pruefe_liste(f, basis, d, a, t):
    for x, gruppe in ((d, "/Einz/"), (a, "/Einz/"), (t, "/Sum/")):
        if f.pfad(x) != basis + gruppe + x:
            raise Fehler("%s lies at %s, not in %s" % (x, f.pfad(x), basis + gruppe))
    if not (f.format(d) or "").startswith("String"):
        raise Fehler("the designation %s is no text field" % d)
    for x in (a, t):
        if not (f.format(x) or "").startswith("Zahl"):
            raise Fehler("%s is no number field" % x)


# The itemized lists: three rules per list.
def listen(zeilen, f):
    teil = section(zeilen, "Itemized lists of the special profit determination")
    listen = {}
    for r in anzahl(table_rows(teil, "| list section | what the list holds |"), 7, "lists"):
        listen[code(r[0], "list section")] = (feld(r[2]), feld(r[3]), feld(r[4]))
    aus = []
    for r in anzahl(table_rows(teil, "| rule name | rule id | kind | list section | message |"), 21, "list rules"):
        name, regelid, art, liste = code(r[0], "rule name"), text(r[1], "rule id"), r[2], code(r[3], "list")
        if art not in TEIL or liste not in listen:
            raise Fehler("%s: kind %s of list %s" % (name, art, liste))
        d, a, t = listen[liste]
        pruefe_liste(f, BASIS + liste, d, a, t)
        schluessel = BASIS + liste + ("/Einz/" if art == "pair" else "/") + name
        aus.append(listendreier(f, name, schluessel, regelid, text(r[4]), TEIL[art], d, a, t))
    ids = {l: tuple(z.id for z in aus if z.argumente.endswith(c_text(t)) and (c_text(d) + ", ") in z.argumente)
           for l, (d, a, t) in listen.items()}
    return aus, [(l, d, a, t, ids[l]) for l, (d, a, t) in listen.items()]


def identitaeten(teil, n, was):
    """rule -> (key, id, anchor) of a Part's key/anchor table."""
    aus = {}
    for r in anzahl(table_rows(teil, "| rule | key | rule id | anchor |"), n, was):
        aus[code(r[0], "rule")] = (text(r[1], "key"), text(r[2], "rule id"), feld(r[3], "anchor"))
    return aus


# The result lines: presence, the formula of line 89 and three sums.
def ergebnis(zeilen, f):
    teil = section(zeilen, "Corrected, taxable and applicable profit of the special calculation")
    ident = identitaeten(teil, 7, "result-line rules")
    aus, daten = [], {"praesenz": [], "summen": []}
    for r in anzahl(table_rows(teil, "| rule | field tested and anchor | line | message |"), 3, "presence rules"):
        name, x = code(r[0], "rule"), feld(r[1])
        daten["praesenz"].append((ident[name][1], x))
        schluessel, regelid, anker = ident[name]
        if anker != x:
            raise Fehler("%s: anchor %s, tested %s" % (name, anker, x))
        aus.append(zeile("PRESENCE_CHAIN", name, schluessel, anker, regelid, text(r[3]),
                         '%s, GROUP_PRESENT("SE"), PRAESENZ(isLeer, %s)' % (gestalt(f, anker, gruppe=True),
                                                                         c_text(x))))
    # Line 89: the operands of its presence step and the signs of its formula.
    block = "\n".join(teil)
    schritt = eins(r"\n2\. `hatWert` over the eighteen operand fields ([^\n]*)", block, "operands of line 89")
    operanden = _FELD.findall(schritt)
    formel = eins(r"\n\s*that is (`E\d{7}`[^\n]*)", block, "formula of line 89")
    glieder = re.findall(r"(?:^|([+−-])) ?`(E\d{7})`", formel)
    vorzeichen = [("+" if s in ("", "+") else "-", x) for s, x in glieder]
    anzahl(operanden, 18, "operands of line 89")
    if [x for _, x in vorzeichen] != operanden:
        raise Fehler("the formula's operands differ from the presence step's")
    meldung = eins(r'rule id "630648", message "([^"]+)"', block, "message of SE_630648")
    schluessel, regelid, anker = ident["SE_630648"]
    terme = [c_text(vorzeichen[0][1])] + ["%s(%s)" % ("PLUS" if s == "+" else "MINUS", c_text(x))
                                           for s, x in vorzeichen[1:]]
    aus.append(zeile("PRESENCE_COMPARE", "SE_630648", schluessel, anker, regelid, meldung,
                     "%s, PRAESENZ(alleHabenWert, %s),\n    PRAESENZ(hatWert, %s),\n    "
                     "CMP(UNGLEICH, ZAHL(%s), FOLD(%s))" % (gestalt(f, anker, gruppe=True), c_text(anker),
                                                           refs(operanden), c_text(anker), ", ".join(terme))))
    for r in anzahl(table_rows(teil, "| rule | declared field and anchor (line) | addends (lines) | message |"), 3,
                    "sum rules"):
        name, gesamt, teile = code(r[0], "rule"), feld(r[1]), _FELD.findall(r[2])
        schluessel, regelid, anker = ident[name]
        if anker != gesamt or not teile:
            raise Fehler("%s: anchor %s, declared field %s" % (name, anker, gesamt))
        daten["summen"].append((regelid, gesamt, tuple(teile)))
        aus.append(zeile("TOTAL_RECONCILE", name, schluessel, anker, regelid, text(r[3]),
                         "%s, %s, PARTS(%s)" % (gestalt(f, anker, gruppe=True), c_text(gesamt), refs(teile))))
    if {z.name for z in aus} != set(ident):
        raise Fehler("result-line rules without a condition: %s" % sorted(set(ident) - {z.name for z in aus}))
    daten["zeile_89"] = (ident["SE_630648"][1], ident["SE_630648"][2], vorzeichen)
    return aus, daten


def schritte_von(block, name):
    """The numbered steps of the rule told under `name`, up to the next rule."""
    m = re.search(r"\n`%s`, " % name, block)
    if not m:
        raise Fehler("the steps of %s are not told" % name)
    start = m.start()
    ende = block.find("\n`SE_", start + 1)
    return block[start:ende if ende >= 0 else len(block)]


# The limits of lines 76 to 81.
def grenzen(zeilen, f):
    teil = section(zeilen, "Limits on the reduction for tax-free income and the add-back of non-deductible expenses")
    ident = identitaeten(teil, 4, "limit rules")
    block = "\n".join(teil)
    aus, daten = [], {}
    for name, (schluessel, regelid, anker) in ident.items():
        s = schritte_von(block, name)
        meldung = eins(r'rule id "%s"[^"]*message "([^"]+)"' % regelid, s, "message of " + name)
        form = gestalt(f, anker, gruppe=True)
        if name == "SE_630678":
            grenze = eins(r'the number literal "(\d+)"', s, "limit of " + name)
            x = _FELD.findall(eins(r"1\. `alleHabenWert` over ([^:]*)", s, "field of " + name))
            arg = "%s, PRAESENZ(alleHabenWert, %s), CMP(GROESSER, ZAHL(%s), LIT(%s))" % (
                form, refs(x), c_text(x[0]), c_text(grenze))
            familie = "PRESENCE_COMPARE"
            daten[regelid] = ("hoechstens", anker, (x[0],), grenze)
        elif name == "SE_630679":
            zeilen_ = _FELD.findall(eins(r"1\. `hatWert` over ([^:]*)", s, "lines of " + name))
            rf = _FELD.findall(eins(r"2\. `alleHabenWert` over ([^:]*)", s, "legal form of " + name))
            tabelle = eins(r'"(Rechtsformgruppe)"', s, "table of " + name)
            gruppe = eins(r'with the literal "([A-Z]+)"', s, "group of " + name)
            arg = "%s, PRAESENZ(hatWert, %s), PRAESENZ(alleHabenWert, %s),\n    IN(TABLE(%s, %s), %s)" % (
                form, refs(zeilen_), refs(rf), c_text(rf[0]), c_text(tabelle), c_text(gruppe))
            familie = "PRESENCE_CHAIN"
            daten[regelid] = ("rechtsform", anker, tuple(zeilen_), (rf[0], gruppe))
        else:
            teile = _FELD.findall(eins(r"1\. `hatWert` over ([^:\n]*)", s, "parts of " + name))
            grenze = _FELD.findall(eins(r"2\. `alleHabenWert` over ([^:]*)", s, "limit of " + name))
            anzahl(teile, 3, "parts of " + name)
            anzahl(grenze, 1, "limit of " + name)
            arg = "%s, PRAESENZ(hatWert, %s), PRAESENZ(alleHabenWert, %s),\n    CMP(GROESSER, SUMME(%s), ZAHL(%s))" % (
                form, refs(teile), c_text(grenze[0]), refs(teile), c_text(grenze[0]))
            familie = "PRESENCE_COMPARE"
            daten[regelid] = ("summe_hoechstens", anker, tuple(teile), grenze[0])
        aus.append(zeile(familie, name, schluessel, anker, regelid, meldung, arg))
    formen = []
    for r in anzahl(table_rows(teil, "| code | legal form (display text of the code) | group |"), 32, "legal forms"):
        formen.append((text(r[0], "code"), text(r[2], "group")))
    return aus, (daten, formen)


# The two lists with correction amounts.
def korrekturen(zeilen, f):
    teil = section(zeilen, "Itemized lists with correction amounts")
    kopf, reihen = None, None
    for i, z in enumerate(teil):
        if z.startswith("| role | group |"):
            kopf = [c.strip() for c in z.strip().strip("|").split("|")]
            reihen = table_rows(teil[i:], "| role | group |")
            break
    if kopf is None:
        raise Fehler("no field table of the correction lists")
    anzahl(reihen, 5, "roles of the correction lists")
    listen = [code(eins(r"^(`[A-Za-z0-9_]+`)", k, "list"), "list") for k in kopf[2:]]
    rollen = ["D", "A", "K", "T", "TK"]
    felder = {l: {rolle: feld(r[2 + i]) for rolle, r in zip(rollen, reihen)} for i, l in enumerate(listen)}
    for l in listen:
        x = felder[l]
        pruefe_liste(f, BASIS + l, x["D"], x["A"], x["T"])
        pruefe_liste(f, BASIS + l, x["D"], x["K"], x["TK"])
    meldungen = {text(r[0], "rule id"): text(r[1]) for r in
                 anzahl(table_rows(teil, "| rule id | message |"), 12, "correction messages")}
    aus = []
    for r in anzahl(table_rows(teil, "| rule id | rule | key | anchor |"), 12, "correction rules"):
        regelid, nummer, schluessel, anker = text(r[0], "rule id"), int(r[1]), text(r[2], "key"), feld(r[3])
        name = "SE_" + regelid
        liste = next((l for l in listen if schluessel.startswith(BASIS + l + "/")), None)
        if liste is None:
            raise Fehler("%s lies in no correction list" % schluessel)
        x = felder[liste]
        soll = {1: BASIS + liste + "/Einz/", 6: BASIS + liste + "/Sum/"}.get(nummer, BASIS + liste + "/")
        erwarteter_anker = {1: x["D"], 2: x["T"], 3: x["T"], 4: x["TK"], 5: x["TK"], 6: x["T"]}[nummer]
        if schluessel != soll + name or anker != erwarteter_anker:
            raise Fehler("%s: key %s or anchor %s does not follow rule %d" % (name, schluessel, anker, nummer))
        meldung = meldungen[regelid]
        if nummer == 1:
            aus.append(zeile("PRESENCE_CHAIN", name, schluessel, anker, regelid, meldung,
                             "%s, PRAESENZ(nichtGemeinsamAngegeben, %s)" % (
                                 gestalt(f, anker, zeilen_von=x["D"], gruppe=True), refs([x["D"], x["A"], x["K"]]))))
        elif nummer == 6:
            aus.append(zeile("PRESENCE_CHAIN", name, schluessel, anker, regelid, meldung,
                             "%s, PRAESENZ(nichtGemeinsamAngegeben, %s)" % (
                                 gestalt(f, anker, gruppe=True), refs([x["T"], x["TK"]]))))
        else:
            teil_ = "ohneSumme" if nummer in (2, 4) else "summe"
            a, t = (x["A"], x["T"]) if nummer in (2, 3) else (x["K"], x["TK"])
            aus.append(listendreier(f, name, schluessel, regelid, meldung, teil_, x["D"], a, t))
    ids = {l: tuple(i for _, i in sorted((int(r[1]), text(r[0], "rule id"))
                                          for r in table_rows(teil, "| rule id | rule | key | anchor |")
                                          if text(r[2], "key").startswith(BASIS + l + "/"))) for l in listen}
    return aus, [(l, felder[l]["D"], felder[l]["A"], felder[l]["K"], felder[l]["T"], felder[l]["TK"], ids[l])
                 for l in listen]


# The change of the profit-determination method.
def wechsel(zeilen, f):
    teil = section(zeilen, "Additions and deductions on a change of the profit-determination method")
    rollen = anzahl(table_rows(teil, "| role | field | path | type |"), 3, "fields of the change")
    d, a, t = (feld(r[1]) for r in rollen)
    liste = eins(r"Ermittlung_Gewinn/([A-Za-z_]+)/Einz/", rollen[0][2], "list path")
    pruefe_liste(f, BASIS + liste, d, a, t)
    block = "\n".join(teil)
    arten = {"Pair rule": "paar", "Sum rule": "summe", "Items-only-with-total rule": "zeilen"}
    aus = []
    for r in anzahl(table_rows(teil, "| rule id | key | anchor | message"), 3, "rules of the change"):
        regelid, schluessel, anker, meldung = text(r[0], "rule id"), text(r[1], "key"), feld(r[2]), text(r[3])
        name = "SE_" + regelid
        art = next((v for k, v in arten.items() if re.search(r"\d\. %s `%s`" % (k, name), block)), None)
        if art is None:
            raise Fehler("%s is told as no rule of the list" % name)
        soll = BASIS + liste + ("/Einz/" if art == "paar" else "/") + name
        if schluessel != soll or anker != (d if art == "paar" else t):
            raise Fehler("%s: key %s or anchor %s" % (name, schluessel, anker))
        if art == "zeilen":
            aus.append(zeile("PRESENCE_CHAIN", name, schluessel, anker, regelid, meldung,
                             "%s, PRAESENZ(hatWert, FELD_ZEILEN(%s), FELD_ZEILEN(%s)), PRAESENZ(isLeer, %s)" % (
                                 gestalt(f, anker, gruppe=True), c_text(d), c_text(a), c_text(t))))
        else:
            aus.append(listendreier(f, name, schluessel, regelid, meldung, art, d, a, t))
    return aus, (liste, d, a, t, tuple(z.id for z in aus))


# The reserve lists.
def reserven(zeilen, f):
    teil = section(zeilen, "Itemized lists of reserves, transferred hidden reserves and balancing items")
    listen = []
    for r in anzahl(table_rows(teil, "| list | path of the list below `Rueckl_stille_Reserve` |"), 5, "reserve lists"):
        listen.append((code(r[1], "list path"), feld(r[2]), feld(r[3]), feld(r[4])))
    for pfad, d, a, t in listen:
        pruefe_liste(f, RESERVEN + pfad, d, a, t)
    meldungen = {text(r[0], "rule id"): text(r[1]) for r in
                 anzahl(table_rows(teil, "| rule id | message |"), 15, "reserve messages")}
    aus = []
    for r in anzahl(table_rows(teil, "| rule id | kind | key |"), 15, "reserve rules"):
        regelid, art, schluessel = text(r[0], "rule id"), r[1], text(r[2], "key")
        name = "SE_" + regelid
        if art not in TEIL:
            raise Fehler("%s: kind %s" % (name, art))
        liste = next((l for l in listen if schluessel.startswith(RESERVEN + l[0] + "/")), None)
        if liste is None:
            raise Fehler("%s lies in no reserve list" % schluessel)
        pfad, d, a, t = liste
        if schluessel != RESERVEN + pfad + ("/Einz/" if art == "pair" else "/") + name:
            raise Fehler("%s: key %s does not follow its kind" % (name, schluessel))
        aus.append(listendreier(f, name, schluessel, regelid, meldungen[regelid], TEIL[art], d, a, t))
    ids = {pfad: tuple(z.id for z in aus if z.schluessel.startswith(RESERVEN + pfad + "/"))
           for pfad, _, _, _ in listen}
    return aus, [(pfad, d, a, t, ids[pfad]) for pfad, d, a, t in listen]


KOPF = ri.kopfzeile("gen_se_ermittlung_regeln.py") + """
// The partners' special profit determination, part 1: the itemized lists,
// the result lines, the limits of lines 76 to 81, the lists with correction
// amounts, the change of the profit-determination method and the reserve
// lists, each over every participant of SE.
"""


def tabellen_text(listen_, ergebnis_, grenzen_, korr, wechsel_, res):
    grenzen_, formen = grenzen_
    z = ['"""Kept by hand; scripts/gen_se_ermittlung_regeln.py writes it anew from the tables of a new year.', "",
         "The lists, the formula of line 89 and the legal-form groups of the SE",
         'profit determination, as data for its case tables and tests."""', ""]
    z.append("# (list section, designation, amount, total, (pair, missing-total, sum id)) below %s" % BASIS)
    z.append("LISTEN = %r" % (listen_,))
    z.append("# (list, designation, amount, correction, total, total correction, ids of rules 1 to 6)")
    z.append("KORREKTUR_LISTEN = %r" % (korr,))
    z.append("# (list, designation, value, total, (pair, sum, items-only id))")
    z.append("WECHSEL = %r" % (wechsel_,))
    z.append("# (list path below %s, designation, amount, total, (pair, missing-total, sum id))" % RESERVEN)
    z.append("RESERVEN = %r" % (res,))
    z.append("# The presence rules of the result lines: (id, field).")
    z.append("PRAESENZ = %r" % (ergebnis_["praesenz"],))
    z.append("# The sum rules of the result lines: (id, declared field, addends).")
    z.append("SUMMEN = %r" % (ergebnis_["summen"],))
    z.append("# Line 89: (id, field, the operands in the formula's order with their signs).")
    z.append("ZEILE_89 = %r" % (ergebnis_["zeile_89"],))
    z.append("# The limits: id -> (kind, anchor, fields, limit or (legal form, group)).")
    z.append("GRENZEN = %r" % (grenzen_,))
    z.append("# (code, group) of the legal form's table, in code-list order.")
    z.append("RECHTSFORMGRUPPEN = %r" % (formen,))
    return "\n".join(z) + "\n"


def main():
    args = ri.befehlszeile(__doc__, "spec", (
        ("--out", "rules/se/ermittlung_gewinn.def"), ("--tabellen", "tests/rules_se/se_ermittlung_tabellen.py")))
    try:
        with open(args.spec, encoding="utf-8") as fh:
            zeilen = fh.read().split("\n")
        f = Formfelder()
        z1, l1 = listen(zeilen, f)
        z2, e2 = ergebnis(zeilen, f)
        z3, e3 = grenzen(zeilen, f)
        z4, korr = korrekturen(zeilen, f)
        z5, w = wechsel(zeilen, f)
        z6, res = reserven(zeilen, f)
        teile = sammle(((z1, 21, "list"), (z2, 7, "result-line"), (z3, 4, "limit"), (z4, 12, "correction"),
                        (z5, 3, "change"), (z6, 15, "reserve")), 62)
        regeln = KOPF + "\n" + "\n".join(ri.zeile_der_regel(z) for z in teile)
        tabelle = tabellen_text(l1, e2, e3, korr, w, res)
    except (Fehler, OSError, ValueError, KeyError) as e:
        sys.exit("gen_se_ermittlung_regeln: " + str(e))
    for pfad, inhalt in ((args.out, regeln), (args.tabellen, tabelle)):
        ri.schreibe(pfad, inhalt, anlegen=True)


if __name__ == "__main__":
    main()
