#!/usr/bin/env python3
"""Write the rule rows of the financial assets, the current assets, the
pooled items and the total of releases of the asset register.

Usage: gen_avubar_finanz_regeln.py FILE [--tabellen TABLES] [--out DIR]

FILE is one of the two Markdown descriptions of these rules of the register
(/AVUBAR/Finanzanlage/Unternehmensanteile and /Andere, /AVUBAR/Umlaufvermoegen,
/AVUBAR/Sammelposten_VZ with its rows and sums, /AVUBAR/Sammelposten_VZm1 to
VZm4 and /AVUBAR/GesamtSum). The script finds out from its part titles which
of the two it is:

  SUMMEN   the designations of the rows, the disposal of company shares
           against the main form's profit correction, the sums required and
           reconciled (their texts composed from the templates and labels the
           description gives, checked against the full examples it quotes),
           the earlier years' pools and the total of releases (read from the
           steps of each rule) and the closing values of the sums; also the
           field map of the register's rule frame, checked against the form's
           field table (every anchor must be in it);
  ZEILEN   the closing values of the rows and of the earlier years' pools,
           the completeness of the pooled items and of the release totals,
           and the completeness of the financial and current assets (the
           conditions, tests and messages of their tables).

It writes the rows of that description into rules/avubar/Finanzanlage.def,
Umlaufvermoegen.def and Sammelposten.def (pools and total of releases), in
DIR of --out: one row per rule,

    RULE_<FAMILY>(name, "key", 0, "anchor",
        "id",
        "message",
        SHAPE, family arguments...)

with the shapes and spellings of gen_avubar_grundstueck_regeln.py, and in
each file only the block between the marker lines of that description; the
block of the other one is kept. Keys are composed of the section paths the
parts give, never copied from the dispatch data.

Stops, writing nothing, unless it finds exactly 4, 1, 17, 17, 3 and 10 rules
(SUMMEN) or 11, 14 and 12 rules (ZEILEN) in the parts, every key is its
section path + "/" + name with the anchor inside that section (the profit
correction rule: inside /AVUBAR), every id the digits of the name, every
field resolves in the form's field table (TABLES, default
validator/meta/Q35Tabellen.cpp) and every field of a rows rule lies in the
anchor's list. Standard library only.
"""

import os
import re
import sys

import regelimport as ri
from regelimport import register as rz
from regelimport.markdown import section, table_rows
from regelimport.modell import Fehler
from regelimport.register import TESTS
from regelimport.zellen import ausdruck_terme, felder_in, satz, wort, zeichen, zeilen_der_datei, zitat_in, zitate

RAHMEN = "Asset-register rule frame"
# The parts of each description: title, number of rules.
HAELFTEN = {
    "SUMMEN": [
        ("Row designation: financial assets, current assets, pooled items", 4),
        ("Disposal of company shares and the main form's profit correction", 1),
        ("Sums required: financial assets, current assets, pooled items", 17),
        ("Sum reconciliation: financial assets, current assets, pooled items", 17),
        ("Pooled items of earlier years: release amounts, residual value and the total of releases", 3),
        ("Closing book and residual values of financial, current-asset and pooled-item sums", 10),
    ],
    "ZEILEN": [
        ("Closing values of pooled items and of financial and current asset rows", 11),
        ("Completeness of pooled items and of the release totals", 14),
        ("Completeness of financial and current asset sums and rows", 12),
    ],
}
# The output file of each section of the register.
DATEIEN = {
    "/AVUBAR/Finanzanlage": "Finanzanlage.def",
    "/AVUBAR/Umlaufvermoegen": "Umlaufvermoegen.def",
    "/AVUBAR/Sammelposten_VZ": "Sammelposten.def",
    "/AVUBAR/Sammelposten_VZm1": "Sammelposten.def",
    "/AVUBAR/Sammelposten_VZm2": "Sammelposten.def",
    "/AVUBAR/Sammelposten_VZm3": "Sammelposten.def",
    "/AVUBAR/Sammelposten_VZm4": "Sammelposten.def",
    "/AVUBAR/GesamtSum": "Sammelposten.def",
}
KOPF = {
    "Finanzanlage.def": "the financial assets (shares in companies, other financial assets)",
    "Umlaufvermoegen.def": "the current assets",
    "Sammelposten.def": "the pooled items of the year and of the four years before, and the total of releases",
}
MARKEN = {
    "SUMMEN": ("// Rows of the designations, the sums and their closing values; written by",
               "// End of the rows of the designations, the sums and their closing values."),
    "ZEILEN": ("// Rows of the closing values of the rows and of the completeness rules; written by",
               "// End of the rows of the closing values of the rows and of the completeness rules."),
}
SKRIPT = "scripts/gen_avubar_finanz_regeln.py"
OPERATOREN = {0: "GROESSER", 1: "UNGLEICH", 2: "KLEINER", 4: "GROESSER_GLEICH"}
# The fields of the field map that these rules read: the register's pools,
# financial and current assets, and the main form's profit correction.
KARTE = re.compile(r"\b(E(?:60073[89]\d|60074\d\d|60075[0-4]\d|6017\d{3}|600690[23]))\b")


def regel(titel, name, schluessel, rid, anker, meldung, familie, form, argumente):
    if not re.fullmatch(r"/AVUBAR(/[A-Za-z0-9_]+)+/" + name, schluessel):
        raise Fehler("%s: key %r" % (name, schluessel))
    return rz.regel(titel, name, schluessel, rid.strip('"'), anker, meldung, familie, form, argumente)


def schluesseltabelle(teil, kopf, spalte=1):
    """name -> key of a table whose first column is the rule and column
    `spalte` its key."""
    return {wort(z[0]): wort(z[spalte]) for z in table_rows(teil, kopf)}


# --- SUMMEN -----------------------------------------------------------------

def bezeichnung(teil, titel):
    m = re.search(r'\("(.*?)", a double-quote character, the label, a double-quote character, "(.*?)"\)',
                  satz(teil, "use the template of"))
    if not m:
        raise Fehler("designation template not found")
    vor, nach = zeichen(m.group(1)), zeichen(m.group(2))
    labels = {wort(z[0]): zitat_in(z[1]) for z in table_rows(teil, "| key | label |")}
    eigene = re.match(r"^`(Ubar_\d{6})` has a message of its own: ", satz(teil, "has a message of its own"))
    if not eigene:
        raise Fehler("designation: no message of its own")
    labels_eigen = {eigene.group(1): zitat_in(satz(teil, "has a message of its own"))}
    zeilen = {}
    for z in table_rows(teil, "| key | tuple | upper row bound | index components of every reference |"):
        positionen = [p.strip() for p in z[1].split(",")]
        for n in re.findall(r"Ubar_\d{6}", z[0]):
            zeilen[n] = (len(positionen), positionen.index("row") if "row" in positionen else None)
    aus = []
    kopf = "| key | rule id | path | list | designation (anchor) | amount fields tested, in reference order |"
    for z in table_rows(teil, kopf):
        name, rid, key, anker = wort(z[0]), wort(z[1]), wort(z[2]), wort(z[4])
        if name in labels:
            meldung = vor + '"' + labels[name] + '"' + nach
        elif name in labels_eigen:
            meldung = labels_eigen[name]
        else:
            raise Fehler("%s: no label and no message" % name)
        r = regel(titel, name, key, rid, anker, meldung, "PRESENCE_CHAIN", "rows",
                  [("isLeer", [anker]), ("hatWert", felder_in(z[5]))])
        r.tupel = zeilen.get(name)
        aus.append(r)
    if len(labels) + len(labels_eigen) != len(aus):
        raise Fehler("designation: %d labels and texts for %d rules" % (len(labels) + len(labels_eigen), len(aus)))
    return aus


def gewinnkorrektur(teil, titel):
    refs = {wort(z[0]): wort(z[1]) for z in table_rows(teil, "| reference | field | path | meaning | index components |")}
    m = re.search(r'Rule path "([^"]+)"; rule id "(\d{6})"; range: single tuple ([-0-9, ]+) \(', satz(teil, "Rule path"))
    if not m:
        raise Fehler("profit correction: no rule path")
    key, rid = m.group(1), m.group(2)
    name = key.rsplit("/", 1)[1]
    schritte = [z for z in teil if re.match(r"^\d\. `", z)]
    if len(schritte) != 3:
        raise Fehler("profit correction: %d steps" % len(schritte))
    a = re.match(r"^1\. `alleHabenWert` over \{(R\d)\}", schritte[0])
    b = re.match(r'^2\. `vergleiche` with operator code (\d) of a = `getZahl` of (R\d) and b = the literal "0"',
                 schritte[1])
    c = re.match(r"^3\. `isLeer` over \{(R\d(?:, R\d)*)\}", schritte[2])
    if not (a and b and c) or a.group(1) != b.group(2):
        raise Fehler("profit correction: steps %r" % schritte)
    x = refs[a.group(1)]
    anker = re.search(r"The finding is anchored at (E\d{7}) with the message:", "\n".join(teil))
    if not anker or anker.group(1) != x:
        raise Fehler("profit correction: anchor")
    meldung = [z for z in teil if z.startswith('"Es liegen')]
    if len(meldung) != 1:
        raise Fehler("profit correction: message")
    r = regel(titel, name, key, rid, x, zitat_in(meldung[0]), "NONZERO_THEN_EMPTY", "single",
              (x, OPERATOREN[int(b.group(1))], [refs[n] for n in re.findall(r"R\d", c.group(1))]))
    return [r]


def summen_gefordert(teil, titel):
    stuecke = zitate(satz(teil, "The message follows the template of").split(" In these seventeen")[0])
    if len(stuecke) != 4:
        raise Fehler("sums required: template %r" % stuecke)
    m = re.search(r'Example, `(Ubar_\d{6})`: "(.*)"$', satz(teil, "The message follows the template of"))
    if not m:
        raise Fehler("sums required: no example")
    beispiel = (m.group(1), zeichen(m.group(2)))
    aus = []
    kopf = ("| key | rule id | section path | depth (tuple size) | column | row field | sum field (anchor) | group label "
            "| column label |")
    for z in table_rows(teil, kopf):
        name, rid, pfad, tiefe, e, s = wort(z[0]), wort(z[1]), wort(z[2]), int(z[3]), wort(z[5]), wort(z[6])
        gruppe, spalte = wort(z[7]), wort(z[8])
        meldung = stuecke[0] + gruppe + stuecke[1] + spalte + stuecke[2] + spalte + stuecke[3]
        r = regel(titel, name, pfad + "/" + name, rid, s, meldung, "PRESENCE_CHAIN", "single",
                  [("hatWert", [e + "[]"]), ("isLeer", [s])])
        r.tupel = (tiefe, None)
        r.paar = (e, s)
        aus.append(r)
    pruefe_beispiele(aus, [beispiel], "sums required")
    return aus


def pruefe_beispiele(regeln, beispiele, was):
    namen = {r.name: r for r in regeln}
    for name, text in beispiele:
        if name not in namen:
            raise Fehler("%s: example of an unknown rule %s" % (was, name))
        if namen[name].meldung != text:
            raise Fehler("%s: composed message of %s differs from the example" % (was, name))


def summenabgleich(teil, titel):
    vorlagen = [z for z in teil if z.startswith("- for ") and "+ G +" in z]
    if len(vorlagen) != 2:
        raise Fehler("sum reconciliation: %d templates" % len(vorlagen))
    formen = {}
    for v in vorlagen:
        stuecke = zitate(v.split(": ", 1)[1])
        wer = v.split(":", 1)[0]
        formen["Sammelposten_VZ" if "`Sammelposten_VZ`" in wer else "andere"] = stuecke
    if len(formen.get("andere", [])) != 3 or len(formen.get("Sammelposten_VZ", [])) != 4:
        raise Fehler("sum reconciliation: templates %r" % formen)
    gruppen = {g: zeichen(t) for g, t in re.findall(r'`([\w/]+)` "([^"]+)"', satz(teil, "Group labels: "))}
    beispiele = [(m.group(1), zeichen(m.group(2)))
                 for z in teil for m in re.finditer(r'Example, `(Ubar_\d{6})`: "(.*?)"(?= Example|\.? The texts|$)', z)]
    if len(beispiele) != 2:
        raise Fehler("sum reconciliation: %d examples" % len(beispiele))
    aus = []
    kopf = "| key | rule id | group | column label C | row field | sum field (anchor) |"
    for z in table_rows(teil, kopf):
        name, rid, gruppe, spalte, e, s = wort(z[0]), wort(z[1]), wort(z[2]), wort(z[3]), wort(z[4]), wort(z[5])
        if gruppe not in gruppen:
            raise Fehler("%s: group %s has no label" % (name, gruppe))
        st = formen["Sammelposten_VZ" if gruppe == "Sammelposten_VZ" else "andere"]
        meldung = st[0] + gruppen[gruppe] + st[1] + spalte + st[2]
        if len(st) == 4:
            meldung += spalte + st[3]
        r = regel(titel, name, "/AVUBAR/%s/%s" % (gruppe, name), rid, s, meldung, "TOTAL_RECONCILE", "single",
                  (s, [e + "[]"]))
        r.paar = (e, s)
        aus.append(r)
    pruefe_beispiele(aus, beispiele, "sum reconciliation")
    return aus


def vorjahre(teil, titel):
    """The three rules of the earlier years' pools and the total of releases,
    each read from its steps."""
    tabelle = {wort(z[0]): (wort(z[1]), wort(z[2]), wort(z[3]))
               for z in table_rows(teil, "| rule key | rule id | rule path passed to `beginRule` | anchor | kind |")}
    bloecke, name = {}, None
    for z in teil:
        m = re.match(r"^`(Ubar_\d{6})`, ", z)
        if m:
            name = m.group(1)
            bloecke[name] = []
        elif z.startswith("All comparisons are exact") or z.startswith("**"):
            name = None
        elif name and re.match(r"^\d\. ", z):
            bloecke[name].append(z)
    if sorted(bloecke) != sorted(tabelle):
        raise Fehler("earlier pools: steps of %s, table of %s" % (sorted(bloecke), sorted(tabelle)))
    aus = []
    for name, schritte in bloecke.items():
        rid, key, anker = tabelle[name]
        text = "\n".join(schritte)
        m = re.match(r"^1\. References(?:, in this order)?: (.*?)\. First list: the (.*?); second list: the (.*)\.$",
                     schritte[0])
        if not m:
            raise Fehler("%s: references %r" % (name, schritte[0]))
        rollen = {}
        for rolle, feld in re.findall(r"(?:the )?([a-z' ]+?) `(E\d{7})`", m.group(1)):
            rollen[rolle.strip()] = feld
        felder = felder_in(m.group(1))
        erste = m.group(2).strip()
        bericht = re.search(r'Report at `(E\d{7})` with the rule id "(\d{6})" and the message "(.*)"$', text, re.M)
        if not bericht or bericht.group(1) != anker or bericht.group(2) != rid:
            raise Fehler("%s: report step" % name)
        meldung = zeichen(bericht.group(3))
        if erste not in rollen or rollen[erste] != anker:
            raise Fehler("%s: the first list %r is not the anchor" % (name, erste))
        if not re.search(r"^2\. `alleHabenWert` over the first list", text, re.M):
            raise Fehler("%s: step 2" % name)
        if "`summe` over the second list" in text:
            if not re.search(r"^3\. `hatWert` over the second list", text, re.M) or \
                    not re.search(r"operator code 1 \(a ≠ b\), a = the entered total, b = the computed total", text):
                raise Fehler("%s: steps of the total" % name)
            teile = [f for f in felder if f != anker]
            aus.append(regel(titel, name, key, rid, anker, meldung, "TOTAL_RECONCILE", "single", (anker, teile)))
            continue
        if not re.search(r"^3\. `alleHabenWert` over the second list", text, re.M):
            raise Fehler("%s: step 3" % name)
        zweite = rollen[m.group(3).strip()]
        c = re.search(r"compute ([a-z ]+?) − ([a-z ]+?) with `operator-`", text)
        if c:
            if "operator code 4 (a ≥ b), a = this computed value, b = zero" not in text or \
                    "operator code 1 (a ≠ b), a = the end value, b = the computed value" not in text:
                raise Fehler("%s: comparisons of the residual value" % name)
            t = [("+", rollen[c.group(1)]), ("-", rollen[c.group(2)])]
            if t[0][1] != zweite:
                raise Fehler("%s: the second list is not the first term" % name)
            aus.append(regel(titel, name, key, rid, anker, meldung, "CLOSING_VALUE", "single",
                             ("DIFF", [zweite], t, True)))
            continue
        v = re.search(r"`vergleiche` with operator code (\d) \(a [^)]*\), a = the ([a-z ]+), b = the ([a-z ]+)\.", text)
        if not v:
            raise Fehler("%s: no comparison" % name)
        links, rechts = rollen[v.group(2)], rollen[v.group(3)]
        aus.append(regel(titel, name, key, rid, anker, meldung, "PRESENCE_COMPARE", "single",
                         ([("alleHabenWert", [anker]), ("alleHabenWert", [zweite])],
                          (OPERATOREN[int(v.group(1))], links, rechts))))
    return aus


def nach_schluessel(teil):
    """Messages given as paragraphs followed by "(rule `Ubar_...`)" or
    "(rules `Ubar_...` and `Ubar_...`, ...)"."""
    aus = {}
    for z in teil:
        m = re.match(r'^(".*") \(rules? (`Ubar_\d{6}`(?:(?:, | and )`Ubar_\d{6}`)*)[^`]*\)$', z)
        if m:
            for n in re.findall(r"Ubar_\d{6}", m.group(2)):
                aus[n] = zitat_in(m.group(1))
    return aus


def schlusswerte_summen(teil, titel):
    schluessel = {wort(z[0]): (wort(z[1]), wort(z[2]), z[3].strip())
                  for z in table_rows(teil, "| rule key | rule id | key path passed to `beginRule` | kind of check |")}
    gruppen = {}
    for z in table_rows(teil, "| group (path below `/AVUBAR/`) | path levels | closing value (anchor) |"):
        gruppen[wort(z[0])] = (int(z[1]), felder_in(z[2])[0], ausdruck_terme(re.sub(r'\("[^"]*"\)', "", z[3])))
    meldungen = nach_schluessel(teil)
    aus = []
    for z in table_rows(teil, "| rule key | group | movement list (test 2) | computed value | comparisons |"):
        name, gruppe = wort(z[0]), wort(z[1])
        rid, key, art = schluessel[name]
        ebenen, anker, t = gruppen[gruppe]
        if ausdruck_terme(z[3]) != t:
            raise Fehler("%s: terms %s, the group gives %s" % (name, z[3], t))
        m = re.fullmatch(r"`(alleHabenWert|hatWert)` \((.*)\)", z[2].strip())
        if not m:
            raise Fehler("%s: movement list %r" % (name, z[2]))
        alle, praesenz = m.group(1) == "alleHabenWert", felder_in(m.group(2))
        vergleich = zeichen(z[4])
        if art == "negative result":
            rolle = "NEG"
            if vergleich.strip() != "code 2: computed < 0" or praesenz != [f for _, f in t] or alle:
                raise Fehler("%s: negative result %r, %s" % (name, vergleich, praesenz))
        elif art == "mismatch":
            rolle = "DIFF"
            if vergleich.strip() != "code 4: computed ≥ 0; code 1: `%s` ≠ computed" % anker:
                raise Fehler("%s: comparisons %r" % (name, vergleich))
            if praesenz != [f for _, f in t][:1 if alle else 2]:
                raise Fehler("%s: movement list %s" % (name, praesenz))
        else:
            raise Fehler("%s: kind %r" % (name, art))
        if not key.startswith("/AVUBAR/%s/" % gruppe) or ebenen != regelzeilen_ebenen(gruppe):
            raise Fehler("%s: key %s, group %s of %d levels" % (name, key, gruppe, ebenen))
        aus.append(regel(titel, name, key, rid, anker, meldungen[name], "CLOSING_VALUE", "single",
                         (rolle, praesenz, t, alle)))
    return aus


def regelzeilen_ebenen(gruppe):
    """The levels of a field of the group below /AVUBAR/ (the register and the field counted)."""
    return len(gruppe.split("/")) + 2


# --- ZEILEN -----------------------------------------------------------------

def schlusswerte_zeilen(teil, titel):
    tabelle = {wort(z[0]): (wort(z[1]), wort(z[2]), wort(z[3]), z[4].strip())
               for z in table_rows(teil, "| Rule | Rule id | Rule key | Anchor field | Iteration range |")}
    meldungen = {}
    for z in teil:
        m = re.match(r"^- (`Ubar_\d{6}`(?:(?:, | and )`Ubar_\d{6}`)*)(?: \([^)]*\))?: \"", z)
        if m:
            for n in re.findall(r"Ubar_\d{6}", m.group(1)):
                meldungen[n] = zitat_in(z[m.end() - 1:])
    aus = []
    for z in table_rows(teil, '| Rule | Test 1: present | Test 2: at least one present | Test 3: computed value < "0" |'):
        name = wort(z[0])
        t = ausdruck_terme(z[3])
        if felder_in(z[2]) != [f for _, f in t]:
            raise Fehler("%s: test 2 %s is not every term" % (name, z[2]))
        aus.append(zeilen_schlusswert(titel, tabelle, meldungen, name, felder_in(z[1]), "NEG", felder_in(z[2]), False, t))
    for z in table_rows(teil, "| Rule | Test 1: present | Test 2 | Computed value (tests 3 and 4) |"):
        name = wort(z[0])
        t = ausdruck_terme(z[3])
        m = re.match(r"`(alleHabenWert|hatWert)` over \{(.*?)\}", z[2].strip())
        if not m:
            raise Fehler("%s: test 2 %r" % (name, z[2]))
        alle, praesenz = m.group(1) == "alleHabenWert", felder_in(m.group(2))
        if praesenz != [f for _, f in t][:1 if alle else 2]:
            raise Fehler("%s: test 2 %s" % (name, praesenz))
        aus.append(zeilen_schlusswert(titel, tabelle, meldungen, name, felder_in(z[1]), "DIFF", praesenz, alle, t))
    return aus


def zeilen_schlusswert(titel, tabelle, meldungen, name, test1, rolle, praesenz, alle, t):
    rid, key, anker, bereich = tabelle[name]
    if test1 != [anker]:
        raise Fehler("%s: test 1 %s, the anchor is %s" % (name, test1, anker))
    form = {"single instance": "single"}.get(bereich, "rows" if bereich.startswith("rows, level ") else None)
    if form is None:
        raise Fehler("%s: range %r" % (name, bereich))
    r = regel(titel, name, key, rid, anker, meldungen[name], "CLOSING_VALUE", form, (rolle, praesenz, t, alle))
    if form == "rows":
        r.zeilenebene = int(bereich.rsplit(" ", 1)[1])
    return r


def pruefschritte(name, tests, felder_je_test):
    """[(test, fields)] of a presence chain, checked against TESTS."""
    if len(tests) != len(felder_je_test):
        raise Fehler("%s: %d tests for %d field lists" % (name, len(tests), len(felder_je_test)))
    for t in tests:
        if t not in TESTS:
            raise Fehler("%s: unknown test %s" % (name, t))
    return list(zip(tests, felder_je_test))


def vollstaendigkeit_pools(teil, titel):
    bereiche = {wort(z[0]): (wort(z[1]), z[2].strip()) for z in table_rows(teil, "| Rule | Rule key | Range |")}
    meldungen = {wort(z[0]): zitat_in(z[1]) for z in table_rows(teil, "| Rule | Message |")}
    aus = []
    kopf = "| Rule | Block | Family | Tests, in evaluation order | Anchor | Fires when |"
    for z in table_rows(teil, kopf):
        name, anker = wort(z[0]), felder_in(z[4])[0]
        key, bereich = bereiche[name]
        form = "single" if bereich == "single instance" else "rows" if bereich.startswith("rows, level ") else None
        if form is None:
            raise Fehler("%s: range %r" % (name, bereich))
        schritte = [s.strip() for s in z[3].split(";")]
        vergleich = [s for s in schritte if s.startswith("`vergleiche`")]
        if vergleich:
            # alleHabenWert(X); vergleiche(OP, X, "0"); isLeer(fields)
            m = re.fullmatch(r'`vergleiche`\((\d), `(E\d{7})`, "0"\)', vergleich[0])
            a = re.fullmatch(r"`alleHabenWert`\(`(E\d{7})`\)", schritte[0])
            e = re.fullmatch(r"`isLeer`\((.*)\)", schritte[2])
            if len(schritte) != 3 or not (m and a and e) or m.group(2) != a.group(1) or schritte[1] != vergleich[0]:
                raise Fehler("%s: tests %r" % (name, z[3]))
            r = regel(titel, name, key, name[5:], anker, meldungen[name], "NONZERO_THEN_EMPTY", form,
                      (a.group(1), OPERATOREN[int(m.group(1))], felder_in(e.group(1))))
        else:
            tests, felder = [], []
            for s in schritte:
                m = re.fullmatch(r"`(\w+)`\((.*)\)", s)
                if not m:
                    raise Fehler("%s: test %r" % (name, s))
                tests.append(m.group(1))
                felder.append(felder_in(m.group(2)))
            r = regel(titel, name, key, name[5:], anker, meldungen[name], "PRESENCE_CHAIN", form,
                      pruefschritte(name, tests, felder))
        if form == "rows":
            r.zeilenebene = int(bereich.rsplit(" ", 1)[1])
        aus.append(r)
    return aus


def vollstaendigkeit_anlagen(teil, titel):
    schluessel = schluesseltabelle(teil, "| Rule | Rule key |")
    meldungen = {wort(z[0]): zitat_in(z[1]) for z in table_rows(teil, "| Rule id | Message |")}
    aus = []
    kopf = "| Rule | Section | Condition, in evaluation order | Tests | Anchor | Direction |"
    for z in table_rows(teil, kopf):
        name, abschnitt, anker = wort(z[0]), wort(z[1].split(",")[0]), felder_in(z[4])[0]
        key = schluessel[name]
        if key != abschnitt + "/" + name:
            raise Fehler("%s: key %s outside %s" % (name, key, abschnitt))
        tests = re.findall(r"`(\w+)`", z[3])
        felder = []
        for bedingung in z[2].split(";"):
            bedingung = bedingung.strip()
            f = felder_in(bedingung)
            if bedingung.endswith(" present"):
                erwartet = "hatWert" if bedingung.startswith("at least one of ") else "alleHabenWert"
            elif bedingung.endswith(" absent"):
                erwartet = "isLeer"
            else:
                raise Fehler("%s: condition %r" % (name, bedingung))
            if tests[len(felder)] != erwartet:
                raise Fehler("%s: condition %r with the test %s" % (name, bedingung, tests[len(felder)]))
            felder.append(f)
        form = "rows" if "every row" in z[1] else "single"
        r = regel(titel, name, key, name[5:], anker, meldungen[name[5:]], "PRESENCE_CHAIN", form,
                  pruefschritte(name, tests, felder))
        aus.append(r)
    return aus


# --- Reading and checking ----------------------------------------------------

def haelfte_von(zeilen):
    titel = {z.split(": ", 1)[1] for z in zeilen if z.startswith("# ") and ": " in z}
    gefunden = [h for h, teile in HAELFTEN.items() if all(t in titel for t, _ in teile)]
    if len(gefunden) != 1:
        raise Fehler("the file holds the parts of %s" % (gefunden or "neither description"))
    return gefunden[0]


def lies(pfad, tabellen):
    zeilen = zeilen_der_datei(pfad)
    haelfte = haelfte_von(zeilen)
    zaehlung = HAELFTEN[haelfte]
    teile, titel = rz.teile_der_zaehlung(zeilen, zaehlung)
    if haelfte == "SUMMEN":
        leser = (bezeichnung, gewinnkorrektur, summen_gefordert, summenabgleich, vorjahre, schlusswerte_summen)
    else:
        leser = (schlusswerte_zeilen, vollstaendigkeit_pools, vollstaendigkeit_anlagen)
    regeln = rz.regeln_der_teile(teile, titel, leser)
    rz.pruefe_teile(regeln, teile, [(t, n, None) for t, n in zaehlung],
                    r"errors? \(kind 0\)|rule kind 0|kind 0 \(error\)|error rules \(rule kind 0\)|"
                    r"are error rules|\| 0 \(error\) \|", sum(n for _, n in zaehlung))
    felder = ri.Formfelder(tabellen)
    nummern = feldnummern(section(zeilen, RAHMEN), tabellen) if haelfte == "SUMMEN" else None
    for r in regeln:
        pruefe(r, felder)
        if nummern is not None and r.anker not in nummern:
            raise Fehler("%s: anchor %s is not in the field map" % (r.name, r.anker))
    return haelfte, regeln


def feldnummern(teil, tabellen):
    """field -> internal number of the frame's field map of these groups and
    of the main form's fields they read, checked against the form's table."""
    karte = {}
    for z in teil:
        for feld, nummer in re.findall(r"(E\d{7}) \((\d+)\)", z):
            if KARTE.fullmatch(feld):
                karte[feld] = int(nummer)
        m = re.match(r"^\| (E\d{7}) \| (\d+) \| /UBAR/", z)
        if m and KARTE.fullmatch(m.group(1)):
            karte[m.group(1)] = int(m.group(2))
    if len(karte) != 56:
        raise Fehler("field map: %d fields, expected 56" % len(karte))
    return rz.pruefe_feldnummern(karte, tabellen)


def pruefe(r, felder):
    rz.pruefe_id(r)
    bereich = r.schluessel[:-len(r.name)]
    abschnitt = "/".join(r.schluessel.split("/")[:3])
    if abschnitt not in DATEIEN:
        raise Fehler("%s: key %s lies in no section of these rules" % (r.name, r.schluessel))
    try:
        if not felder.pfad(r.anker).startswith(bereich):
            raise Fehler("%s: anchor %s lies outside %s" % (r.name, r.anker, bereich))
        for f in rz.felder_von(r):
            spalte = f.endswith("[]")
            f = f.rstrip("[]")
            pfad = felder.pfad(f)
            if not pfad.startswith("/AVUBAR/") and not (r.familie == "NONZERO_THEN_EMPTY"
                                                        and pfad.startswith("/UBAR/Ermittlung_Gewinn/")):
                raise Fehler("%s: field %s lies at %s" % (r.name, f, pfad))
            if spalte and felder.zeilenebene(f) < 1:
                raise Fehler("%s: the column %s lies in no list" % (r.name, f))
            if spalte and not pfad.startswith(bereich):
                raise Fehler("%s: the column %s lies outside the group %s" % (r.name, f, bereich))
            if r.form == "rows" and (felder.zeilenebene(f) != felder.zeilenebene(r.anker)
                                     or pfad.rsplit("/", 1)[0] != felder.pfad(r.anker).rsplit("/", 1)[0]):
                raise Fehler("%s: %s lies outside the rows of %s" % (r.name, f, r.anker))
        if hasattr(r, "paar"):
            e, s = r.paar
            if felder.pfad(e).rsplit("/", 2)[0] != felder.pfad(s).rsplit("/", 2)[0] or \
                    not felder.pfad(e).endswith("/Einz/" + e) or not felder.pfad(s).endswith("/Sum/" + s):
                raise Fehler("%s: %s and %s are no row and sum of one group" % (r.name, e, s))
        rz.setze_gestalt(r, felder)
    except ValueError as e:
        raise Fehler("%s: %s" % (r.name, e))
    # What a part says of the tuple: its length and the row position.
    m = re.match(r"(?:ROWS|SINGLE)\((\d+)(?:, (\d+))?\)", r.gestalt)
    laenge, position = int(m.group(1)), int(m.group(2)) if m.group(2) else None
    tupel = getattr(r, "tupel", None)
    if tupel is not None and tupel != (laenge, position):
        raise Fehler("%s: the part gives the tuple %s, the anchor %s" % (r.name, tupel, r.gestalt))
    if hasattr(r, "zeilenebene") and r.zeilenebene + 1 != position:
        raise Fehler("%s: rows at level %d, the anchor's list at position %s" % (r.name, r.zeilenebene, position))


# --- Writing -----------------------------------------------------------------

def datei_text(alt, datei, haelfte, regeln):
    anfang, ende = MARKEN[haelfte]
    neu = rz.block([anfang, "// %s; kept by hand." % SKRIPT], ende, regeln)
    ersetzt = rz.ersetze_block(alt, anfang, ende, neu, "%s: the block has no end marker" % datei)
    if ersetzt is not None:
        return ersetzt
    if alt is not None and "RULE_" in alt:
        # The rows of the other description first, in the order SUMMEN, ZEILEN.
        if haelfte == "SUMMEN":
            kopf_ende = alt.index(MARKEN["ZEILEN"][0])
            return alt[:kopf_ende] + neu + "\n" + alt[kopf_ende:]
        return alt.rstrip("\n") + "\n\n" + neu
    kopf = ["// The asset register's rules of %s." % KOPF[datei],
            "// One row per rule: RULE_<family>(name, key, kind, anchor, id, message, shape, ...).", ""]
    return "\n".join(kopf) + neu


def main():
    args = rz.befehlszeile(__doc__, [("datei", "FILE")], "rules/avubar")
    try:
        haelfte, regeln = lies(args.datei, args.tabellen)
        texte = {}
        for datei in sorted(set(DATEIEN.values())):
            pfad = os.path.join(args.out, datei)
            eigene = [r for r in regeln if DATEIEN["/".join(r.schluessel.split("/")[:3])] == datei]
            texte[pfad] = datei_text(rz.alter_text(pfad), datei, haelfte, eigene)
    except (Fehler, OSError, KeyError, ValueError, IndexError) as e:
        sys.exit("gen_avubar_finanz_regeln: %s" % e)
    rz.schreibe_alle(texte)


if __name__ == "__main__":
    main()
