#!/usr/bin/env python3
"""Write the rule rows of the UBAR general business expenses.

Usage: gen_ubar_baus_regeln.py FILE [--out DEF] [--tabellen Q35TABELLEN]
       gen_ubar_baus_regeln.py --pruefe DEF [--tabellen Q35TABELLEN]

FILE is the Markdown description of the business-income and general
business-expense rules. From its eight expense sections the script takes
the rule tables (name, rule id, key, role, line, member, anchor), the member
tables of the 24 itemised lists with their group phrases (composed with the
family's three wordings of the first business-income section) or their
messages in full, the inline messages, the message tables, the 47 expense
lines of line 88 with their part in the computed sum, and the transfer
tests of the flat-rate lines; it writes the 86 rows into DEF (default
rules/ubar/baus/baus_general.def).

Rows are RULE_<FAMILY>(name, "key", kind, "anchor", "id", "message",
shape, family arguments...), the first four arguments on the first line.
The families follow from the rules' own statements: the lists are
LIST_TRIPLE, the transfers TRANSFER by the order of their tests (a pair of
tests that fits no member of the transfer family is a PRESENCE_CHAIN), and
the hand-written ones are named below.

Stops, writing nothing, unless: 10, 18, 18, 9, 18, 3, 7 and 3 rules in the
eight sections, all errors; every key is the group of its anchor + "/" +
name (a list's pair rule: its .../Einz; its other two rules and a rule at a
list's .../Sum over its rows: the list's group); the 24 lists lie at the
stated row levels with the stated tuples; the 47
expense lines hold 14 of the first sum, 31 of the second and the two
subtracted at positions 45 and 47, none in a row list and none among the
non-deductible parts; every composed message equals the one printed in
full; every field path is the committed field table's, with its type.

--pruefe runs the checks that need no description on a committed DEF:
families of the kit, a body beside each RULE_CUSTOM row and none beside a
family row, kinds, keys, anchors, tuples and row levels against
the field table, the 47 lines and their parts, and the two copies of the
lines. It counts no rules, so that a row added by hand passes when it holds
what a row must; a fact it takes from this script (all rules errors, the 47
lines and their parts) names the script's line to change.
Standard library only.
"""

import argparse
import os
import re
import sys

import regelimport as ri
from regelimport.markdown import section, table_rows
from regelimport.zellen import wort, zitat
from regelimport import Fehler, bestand, stelle

WURZEL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

FAMILIE_TITEL = "Line-item lists of business income I"
# Title, rule count, and the group comment of the committed rows.
TEILE = [
    ("Expense lists I (goods, services, personnel)", 10,
     "Goods, services bought in, personnel; the goods line against the register"),
    ("Expense lists II (room costs, telecommunication, business travel, training)", 18,
     "Room costs, telecommunication, business travel, training"),
    ("Expense lists III (advice, leasing, contributions, advertising, interest)", 18,
     "Advice, leasing, contributions, advertising, interest"),
    ("Expense lists IV (input tax, VAT paid, other unrestricted expenses)", 9,
     "Input tax, VAT paid, other unrestricted expenses"),
    ("Expense lists V (non-deductible amounts, maintenance, IT, work equipment, waste, packaging)", 18,
     "Non-deductible amounts, maintenance, IT, work equipment, waste, packaging"),
    ("Business expense totals", 3, "The total of business expenses (line 88)"),
    ("Flat-rate expense allowances", 7, "The flat-rate lines 23 to 25"),
    ("Transfer of reserve formations", 3, "The reserve formations carried into line 65"),
]
ANZAHL = 86
ANZAHL_LISTEN = 24
ZEILEN = 47
ERSTE, ZWEITE, ABZUG = "erste", "zweite", "abzug"
ANTEILE = {"first sum": ERSTE, "second sum": ZWEITE, "subtracted": ABZUG}
# Positions (1-based) of the subtracted lines and the count of each part.
ABZUG_POSITIONEN = [45, 47]
ANZAHL_ANTEILE = {ERSTE: 14, ZWEITE: 31, ABZUG: 2}
NICHT_ABZIEHBARE_TEILE = "/UBAR/BAus/Beschr_abziehbar/Nicht_abziehbar/"

# The rules written by hand in the section's source, and the one REQUIRED
# and the one NONZERO_THEN_EMPTY rule of the total, named from their
# conditions; the script checks each against its block.
CUSTOM = ["Ubar_607907", "Ubar_600614", "Ubar_600546"]
REQUIRED = "Ubar_600597"
NONZERO_THEN_EMPTY = "Ubar_600604"
SUMME = "E6005301"

# Members of the transfer family by the role texts of the two tables.
MITGLIED_ROLLE = {
    "`LuF` total not carried": "SOURCE_ONLY",
    "carried value differs": "DIFFER",
    "value without `LuF` total": "TARGET_ONLY",
    "target without source": "TARGET_ONLY",
    "source without target": "SOURCE_ONLY",
    "values differ": "DIFFER",
}

ROLLEN = ("paar", "ohneSumme", "summe")
WORTLAUT_ROLLE = {"pair rule": "paar", "missing-total rule": "ohneSumme", "sum rule": "summe"}


class Regeln(dict):
    """name -> Regel; a name the rule tables do not declare stops the script
    (Fehler naming the section being read, `teil`)."""

    teil = None

    def __missing__(self, name):
        raise Fehler("%s: unknown rule %s" % (self.teil, name))


# --- The committed field table -----------------------------------------------

def lies_felder(pfad):
    """Field name -> (path, type "Zahl"/"String"/..., row level) from the form's tables."""
    formfelder = ri.Formfelder(pfad)
    felder = {}
    for name, feldpfad in formfelder.pfade.items():
        typ = re.match(r"[A-Z][a-z]*", formfelder.format(name) or "")
        felder[name] = (feldpfad, typ.group(0) if typ else None, formfelder.zeilenebene(name))
    if not felder:
        raise Fehler("no field records in %s" % pfad)
    return felder


def ebenen(pfad):
    return len(pfad.strip("/").split("/"))


def zeilenebene(pfad):
    """The index of the Einz step in the path (levels from 0), -1 for none."""
    teile = pfad.strip("/").split("/")
    return teile.index("Einz") if "Einz" in teile else -1


# --- The model ----------------------------------------------------------------

class Liste:
    def __init__(self, gruppe, d, a, t, namen, teil, phrase=None):
        self.gruppe, self.d, self.a, self.t, self.namen, self.teil, self.phrase = gruppe, d, a, t, namen, teil, phrase


def form_text(form):
    return "%s(%s)" % (form[0], ", ".join(str(x) for x in form[1:]))


# --- Reading the description ----------------------------------------------------

def wortlaute(zeilen):
    """The family's three wordings: role -> (before, after) the phrase."""
    aus = {}
    for z in section(zeilen, FAMILIE_TITEL):
        m = re.match(r'^- (pair rule|missing-total rule|sum rule): "(.*?)", the phrase, "(.*?)"$', z)
        if m:
            aus[WORTLAUT_ROLLE[m.group(1)]] = (m.group(2), m.group(3))
    if sorted(aus) != sorted(ROLLEN):
        raise Fehler("the family's wordings: found %s" % sorted(aus))
    return aus


def tabelle(teil, kopf):
    return table_rows(teil, kopf)


def regeltabelle(teil, titel):
    """name -> (id, key, extra cells by header) of the section's rule table."""
    for i, z in enumerate(teil):
        kopf = [c.strip().lower() for c in z.strip().strip("|").split("|")] if z.startswith("| rule") or \
            z.startswith("| Rule") else None
        if kopf and "rule id" in kopf and "key" in kopf:
            zeilen = table_rows(teil[i:], z)
            aus = {}
            for zelle in zeilen:
                werte = dict(zip(kopf, zelle))
                name = wort(werte["rule"])
                aus[name] = (zitat(werte["rule id"]), zitat(werte["key"]), werte)
            return aus
    raise Fehler("%s: no rule table" % titel)


def stated_tupel(text):
    """The stated index vectors of a text: those with R as (T, P), the others as T."""
    mit_r, ohne = set(), set()
    for m in re.finditer(r"\((-2(?:, (?:1|R))+)\)", text):
        teile = m.group(1).split(", ")
        if "R" in teile:
            mit_r.add((len(teile), teile.index("R")))
        else:
            ohne.add(len(teile))
    return mit_r, ohne


def meldungen_tabelle(teil):
    """The table "| rule | message |" of a section, if any."""
    if not any(z.startswith("| rule | message |") for z in teil):
        return {}
    return {wort(r[0]): zitat(r[1]) for r in table_rows(teil, "| rule | message |")}


def meldungen_spiegel(teil):
    """Bullets "- `Ubar_…`: "…"" of a section."""
    aus = {}
    for z in teil:
        m = re.match(r'^\s*- `(Ubar_\d{6})`: "(.*)"$', z)
        if m:
            aus[m.group(1)] = m.group(2)
    return aus


def lies_listen(nr, titel, teil, regeln, wortlaut):
    """The members of one list section; composes or takes their messages."""
    kopf = next(z for z in teil if z.startswith("|") and ("designation" in z.lower()) and "amount" in z.lower()
                and "total" in z.lower() and "path" not in z.lower().split("|")[2])
    kopfzellen = [c.strip().lower() for c in kopf.strip().strip("|").split("|")]
    listen = []
    unter = None
    m = re.search(r"\(under `(/[^`]+)`\)", kopf)
    if m:
        unter = m.group(1)
    for zelle in table_rows(teil, kopf):
        werte = dict(zip(kopfzellen, zelle))
        gruppe = wort(zelle[0])
        if unter is not None:
            gruppe = unter + "/" + gruppe
        if "pair, missing total, sum" in werte:
            namen = [wort(n) for n in werte["pair, missing total, sum"].split(",")]
        else:
            namen = [wort(werte["pair rule"]), wort(werte["missing-total rule"]), wort(werte["sum rule"])]
        phrase = None
        for k in ("group phrase", "phrase in the three messages"):
            if k in werte and werte[k].startswith('"'):
                phrase = zitat(werte[k])
        liste = Liste(gruppe, wort(werte["designation"]), wort(werte["amount"]), wort(werte["total"]), namen, nr,
                      phrase)
        liste.form_spalte = werte.get("shape")
        listen.append(liste)
    voll = dict(meldungen_tabelle(teil))
    voll.update(meldungen_spiegel(teil))
    for liste in listen:
        for rolle, name in zip(ROLLEN, liste.namen):
            if name not in regeln:
                raise Fehler("%s: %s is not in the rule table" % (titel, name))
            r = regeln[name]
            r.familie = "LIST_TRIPLE"
            r.anker = liste.d if rolle == "paar" else liste.t
            r.argumente = [rolle, liste.d, liste.a, liste.t]
            if liste.phrase is not None:
                vor, nach = wortlaut[rolle]
                r.meldung = vor + liste.phrase + nach
                if name in voll and voll[name] != r.meldung:
                    raise Fehler("%s: the composed message differs from the full one" % name)
            elif name in voll:
                r.meldung = voll[name]
            else:
                raise Fehler("%s: neither a phrase nor a full message" % name)
            erwartet = liste.gruppe + ("/Einz/" if rolle == "paar" else "/") + name
            if r.schluessel != erwartet:
                raise Fehler("%s: key %s, expected %s" % (name, r.schluessel, erwartet))
    return listen


def gedruckte_meldungen(teil):
    """(rule, text) of every list message printed in full in a section's
    prose: the rule named in parentheses right after the text, or else the
    last one named before it on its line."""
    anfaenge = ("Die Bezeichnung und der Betrag", "Es wurde ein Einzelbetrag", "Die sich rechnerisch ergebende")
    aus = []
    for z in teil:
        if z.startswith("|"):
            continue
        for m in re.finditer(r'"((?:%s)[^"]*\.)"' % "|".join(anfaenge), z):
            nach = re.match(r" \(`(Ubar_\d{6})`\)", z[m.end():])
            vor = re.findall(r"`(Ubar_\d{6})`", z[:m.start()])
            name = nach.group(1) if nach else (vor[-1] if vor else None)
            if name is None:
                raise Fehler("a printed message names no rule: %s" % m.group(1))
            aus.append((name, m.group(1)))
    return aus


def block_meldung(teil, name, regelid):
    """The inline message of a hand-written rule: 'rule id "N", message "…"'."""
    for z in teil:
        m = re.search(r'rule id "%s", message "(.*?\.)"(?: \(|;|$)' % regelid, z)
        if m:
            return m.group(1)
    raise Fehler("%s: no inline message" % name)


def lies(pfad, felder):
    zeilen = ri.zeilen_der_datei(pfad)
    wortlaut = wortlaute(zeilen)
    regeln, teile, listen = Regeln(), [], []
    for nr, (titel, anzahl, _) in enumerate(TEILE):
        regeln.teil = titel
        teil = section(zeilen, titel)
        teile.append(teil)
        tab = regeltabelle(teil, titel)
        if len(tab) != anzahl:
            raise Fehler("%s: %d rules, expected %d" % (titel, len(tab), anzahl))
        text = "\n".join(teil)
        if not re.search(r"All (?:\w+ ){0,2}are error rules|kind 0 \(error\) for all three", text) \
                or re.search(r"\bhints?\b", text):
            raise Fehler("%s: not stated as error rules" % titel)
        for name, (regelid, schluessel, werte) in tab.items():
            if name in regeln:
                raise Fehler("%s occurs twice" % name)
            r = ri.Regel(name, schluessel=schluessel, regelid=regelid, argumente=[], teil=nr, form=None)
            r.zellen = werte
            regeln[name] = r
        if nr <= 4:
            listen += lies_listen(nr, titel, teil, regeln, wortlaut)
    if len(regeln) != ANZAHL:
        raise Fehler("%d rules, expected %d" % (len(regeln), ANZAHL))

    # The list shapes: the stated vectors of each section against the paths.
    for nr in range(5):
        mit_r, ohne = stated_tupel("\n".join(teile[nr]))
        eigene = [l for l in listen if l.teil == nr]
        for liste in eigene:
            pfad_d = felder[liste.d][0]
            t = 1 + ebenen(pfad_d)
            p = 1 + zeilenebene(pfad_d)
            if nr == 4:
                zeile = next(z for z in teile[nr] if z.startswith("- %s shape" % liste.form_spalte.capitalize()))
                stufe = int(re.search(r"index level (\d)\.$", zeile).group(1))
            else:
                stufe = int(re.search(r"index level (\d)", "\n".join(teile[nr])).group(1))
            if p - 1 != stufe or (t, p) not in mit_r or t not in ohne:
                raise Fehler("%s: row level %d, tuple %d, stated level %d, stated %s" %
                             (liste.gruppe, p - 1, t, stufe, sorted(mit_r)))
            for rolle, name in zip(ROLLEN, liste.namen):
                regeln[name].form = ("ROWS", t, p) if rolle == "paar" else ("SINGLE", t)
    if len(listen) != ANZAHL_LISTEN:
        raise Fehler("%d lists, expected %d" % (len(listen), ANZAHL_LISTEN))

    # Messages printed in full in the prose of the list sections.
    geprueft = set()
    for nr in range(5):
        regeln.teil = TEILE[nr][0]
        for name, text in gedruckte_meldungen(teile[nr]):
            if regeln[name].meldung != text:
                raise Fehler("%s: printed message differs from the row's:\n  %s\n  %s" %
                             (name, text, regeln[name].meldung))
            geprueft.add(name)
    pflicht = {"Ubar_600336", "Ubar_600337", "Ubar_600338", "Ubar_600360", "Ubar_600367", "Ubar_600368",
               "Ubar_600378", "Ubar_600442"}
    if not pflicht <= geprueft:
        raise Fehler("printed messages not found for %s" % sorted(pflicht - geprueft))

    regeln.teil = TEILE[0][0]
    lies_ware(teile[0], regeln)
    regeln.teil = TEILE[5][0]
    zeilen47 = lies_summe(teile[5], regeln)
    regeln.teil = TEILE[6][0]
    lies_pauschalen(teile[6], regeln)
    regeln.teil = TEILE[7][0]
    lies_reserven(teile[7], regeln)
    # The single tuple of the other rules: 1 + the levels of the anchor's
    # path, as their section states it.
    for r in regeln.values():
        if r.form is None:
            if r.anker not in felder:
                raise Fehler("%s: anchor %s is no field" % (r.name, r.anker))
            t = 1 + ebenen(felder[r.anker][0])
            if t not in stated_tupel("\n".join(teile[r.teil]))[1]:
                raise Fehler("%s: the tuple of %d components is not stated" % (r.name, t))
            r.form = ("SINGLE", t)
    return regeln, listen, zeilen47


def lies_ware(teil, regeln):
    r = regeln["Ubar_607907"]
    r.familie = "CUSTOM"
    r.meldung = block_meldung(teil, r.name, r.id)
    m = re.search(r"- Finding: anchor `(E\d{7})`, rule id", "\n".join(teil))
    r.anker = m.group(1)


def lies_summe(teil, regeln):
    text = "\n".join(teil)
    zeilen = []
    for zelle in table_rows(teil, "| no. | field | path |"):
        nr, feld, pfad, anteil = int(zelle[0]), wort(zelle[1]), wort(zelle[2]), zelle[5]
        if nr != len(zeilen) + 1 or anteil not in ANTEILE:
            raise Fehler("expense lines: row %s unreadable" % zelle[0])
        zeilen.append((feld, pfad, ANTEILE[anteil]))
    m = re.search(r"Every finding is anchored at the total `(E\d{7})`", text)
    if not m or m.group(1) != SUMME:
        raise Fehler("the total's anchor")
    for name in ("Ubar_600597", "Ubar_600604", "Ubar_600614"):
        r = regeln[name]
        r.meldung = block_meldung(teil, name, r.id)
        r.anker = m.group(1)
    regeln[REQUIRED].familie = "REQUIRED"
    if "`RuntimeController::isLeer` of `%s` is not false" % SUMME not in text:
        raise Fehler("%s: not a test of the total for emptiness" % REQUIRED)
    r = regeln[NONZERO_THEN_EMPTY]
    r.familie = "NONZERO_THEN_EMPTY"
    if not re.search(r"`RuntimeController::vergleiche` with operator code 1 \(not equal\), left operand the value "
                     r"of `%s` \(`RuntimeController::getZahl`\), right operand the literal \"0\";\n\s*3\. "
                     r"`RuntimeController::isLeer` of the expense-line vector" % SUMME, text):
        raise Fehler("%s: the chain of its tests is not the family's" % r.name)
    r.argumente = [SUMME, "UNGLEICH", [f for f, _, _ in zeilen]]
    regeln["Ubar_600614"].familie = "CUSTOM"
    return zeilen


def lies_pauschalen(teil, regeln):
    r = regeln["Ubar_600546"]
    r.familie = "CUSTOM"
    r.meldung = block_meldung(teil, r.name, r.id)
    m = re.search(r"Finding: anchor `(E\d{7})`, rule id \"%s\"" % r.id, "\n".join(teil))
    r.anker = m.group(1)
    meldungen = meldungen_tabelle(teil)
    for zelle in table_rows(teil, "| rule | tests in program order | anchor |"):
        name = wort(zelle[0])
        tests = [(t, f) for t, f in re.findall(r"`RuntimeController::(\w+)` over `(E\d{7})`", zelle[1])]
        ungleich = re.search(r"`(E\d{7})` not equal to `(E\d{7})`", zelle[1])
        r = regeln[name]
        r.anker = wort(zelle[2])
        if name not in meldungen:
            raise Fehler("%s: no message in the message table" % name)
        r.meldung = meldungen[name]
        mitglied = mitglied_aus(r.anker, tests, ungleich)
        rolle = MITGLIED_ROLLE[regeln[name].zellen["role"]]
        if mitglied is None or mitglied[0] != rolle:
            # The tests fit no member of its stated role: a chain of the
            # presence tests in their stated order.
            r.familie = "PRESENCE_CHAIN"
            r.argumente = tests
        else:
            r.familie = "TRANSFER"
            r.argumente = list(mitglied)


def mitglied_aus(ziel, tests, ungleich):
    """(member, source) of the transfer family whose tests these are, or None."""
    if ungleich is None and len(tests) == 2:
        (t1, f1), (t2, f2) = tests
        if t1 == "alleHabenWert" and f1 == ziel and t2 == "isLeer" and f2 != ziel:
            return ("TARGET_ONLY", f2)
        if t1 == "alleHabenWert" and f1 != ziel and t2 == "isLeer" and f2 == ziel:
            return ("SOURCE_ONLY", f1)
        return None
    if ungleich is not None and len(tests) == 2:
        (t1, f1), (t2, f2) = tests
        if t1 == t2 == "alleHabenWert" and f1 == ziel and ungleich.groups() == (ziel, f2):
            return ("DIFFER", f2)
    return None


def lies_reserven(teil, regeln):
    daten = {wort(z[0]): wort(z[1]) for z in table_rows(teil, "| role | field id |")}
    meldungen = meldungen_spiegel(teil)
    kopf = next(z for z in teil if z.startswith("| rule | member"))
    for zelle in table_rows(teil, kopf):
        name = wort(zelle[0])
        r = regeln[name]
        r.anker = wort(zelle[4])
        if r.anker != daten["target"]:
            raise Fehler("%s: the anchor is not the target" % name)
        r.familie = "TRANSFER"
        r.argumente = [MITGLIED_ROLLE[zelle[1]], daten["source"]]
        if name not in meldungen:
            raise Fehler("%s: no message among the bullets" % name)
        r.meldung = meldungen[name]
    # The tests as stated, against the members.
    for z in teil:
        m = re.match(r"^- `(Ubar_\d{6})`: (`RuntimeController::.*)$", z)
        if m:
            erwartet = {
                "TARGET_ONLY": ["alleHabenWert", "over the target", "isLeer", "over the source"],
                "SOURCE_ONLY": ["alleHabenWert", "over the source", "isLeer", "over the target"],
                "DIFFER": ["alleHabenWert", "over the target", "alleHabenWert", "over the source", "vergleiche"],
            }[regeln[m.group(1)].argumente[0]]
            position = 0
            for stueck in erwartet:
                position = m.group(2).find(stueck, position)
                if position < 0:
                    raise Fehler("%s: its tests are not those of its member" % m.group(1))


# --- Checks over the model (also on a committed .def) ------------------------------

def pruefe(regeln, zeilen47, felder, ordner):
    """What every row and the expense lines must hold; it counts no rules, so
    that a row added by hand passes when it holds what a row must (the import
    counts its rules with pruefe_anzahlen). A fact written in this script
    names its line in the message."""
    familien, koerper = ri.kit_familien(), ri.koerper_im_ordner(ordner)
    for r in regeln.values():
        if r.familie not in familien:
            raise Fehler("%s: RULE_%s is no family of the kit (rules/frame/Familien.h)" % (r.name, r.familie))
        if ri.pruefe_koerper(r.name, r.familie, koerper):
            raise Fehler(ri.pruefe_koerper(r.name, r.familie, koerper))
        if r.art != 0:
            raise Fehler("%s: kind %d, but %s has this section's rules errors: change the row or that line"
                         % (r.name, r.art, stelle(__file__, "if r.art != 0:")))
        if r.id != r.name[5:] or not re.fullmatch(r"Ubar_\d{6}", r.name):
            raise Fehler("%s: rule id %s" % (r.name, r.id))
        abschnitt = r.schluessel[:-len(r.name) - 1]
        if not r.schluessel.endswith("/" + r.name) or not abschnitt.startswith("/UBAR/BAus"):
            raise Fehler("%s: key %s outside the section" % (r.name, r.schluessel))
        if r.anker not in felder:
            raise Fehler("%s: anchor %s is no field" % (r.name, r.anker))
        t = 1 + ebenen(felder[r.anker][0])
        if r.form[1] != t:
            raise Fehler("%s: tuple of %d components, the anchor has %d levels" % (r.name, r.form[1], t - 1))
        if r.familie == "LIST_TRIPLE":
            rolle, d, a, s = r.argumente
            pd, pa, ps = (felder[f][0] for f in (d, a, s))
            gruppe = pd[:pd.index("/Einz/")]
            if felder[d][1] != "String" or felder[a][1] != "Zahl" or felder[s][1] != "Zahl":
                raise Fehler("%s: field types" % r.name)
            if pa != gruppe + "/Einz/" + a or ps != gruppe + "/Sum/" + s:
                raise Fehler("%s: D and A in one Einz, T in the sibling Sum" % r.name)
            erwartet = gruppe + ("/Einz/" if rolle == "paar" else "/") + r.name
            if r.schluessel != erwartet:
                raise Fehler("%s: key %s, expected %s (the %s rule of its list)" % (r.name, r.schluessel, erwartet,
                                                                                   rolle))
            p = 1 + zeilenebene(pd)
            if felder[d][2] != p - 1 or felder[a][2] != p - 1 or felder[s][2] != -1:
                raise Fehler("%s: the row levels of the field table differ from the Einz step" % r.name)
            if r.anker != (d if rolle == "paar" else s):
                raise Fehler("%s: anchor %s does not fit a %s rule" % (r.name, r.anker, rolle))
            if r.form != (("ROWS", t, p) if rolle == "paar" else ("SINGLE", t)):
                raise Fehler("%s: shape %s" % (r.name, form_text(r.form)))
        else:
            gruppe = felder[r.anker][0].rsplit("/", 1)[0]
            erlaubt = [gruppe + "/" + r.name] + ([gruppe[:-4] + "/" + r.name] if gruppe.endswith("/Sum") else [])
            if r.schluessel not in erlaubt:
                raise Fehler("%s: key %s, expected %s (the group of its anchor %s)"
                             % (r.name, r.schluessel, " or ".join(erlaubt), r.anker))
        if r.familie == "TRANSFER":
            quelle = r.argumente[1]
            if felder[quelle][1] != "Zahl" or felder[r.anker][1] != "Zahl":
                raise Fehler("%s: the transfer's fields are no numbers" % r.name)

    # The 47 expense lines and their parts.
    if len(zeilen47) != ZEILEN:
        raise Fehler("%d expense lines, but %s says %d: change the lines or that line"
                     % (len(zeilen47), stelle(__file__, "ZEILEN = "), ZEILEN))
    zaehler = {ERSTE: 0, ZWEITE: 0, ABZUG: 0}
    for i, (feld, pfad, anteil) in enumerate(zeilen47, 1):
        zaehler[anteil] += 1
        if feld not in felder or felder[feld][0] != pfad or felder[feld][1] != "Zahl":
            raise Fehler("expense line %d: %s is not the number field %s" % (i, feld, pfad))
        if "/Einz/" in pfad or pfad.startswith(NICHT_ABZIEHBARE_TEILE) or not pfad.startswith("/UBAR/BAus/"):
            raise Fehler("expense line %d: %s lies in a row list or among the non-deductible parts" % (i, pfad))
        if (anteil == ABZUG) != (i in ABZUG_POSITIONEN):
            raise Fehler("expense line %d: part %s, but %s gives the subtracted lines: change the line or that one"
                         % (i, anteil, stelle(__file__, "ABZUG_POSITIONEN = ")))
    if zaehler != ANZAHL_ANTEILE or len({f for f, _, _ in zeilen47}) != ZEILEN:
        raise Fehler("expense lines: parts %s, but %s gives %s: change the lines or that line"
                     % (zaehler, stelle(__file__, "ANZAHL_ANTEILE = "), ANZAHL_ANTEILE))
    leer = regeln[NONZERO_THEN_EMPTY].argumente[2]
    if leer != [f for f, _, _ in zeilen47]:
        raise Fehler("%s does not test the 47 expense lines in their order" % NONZERO_THEN_EMPTY)
    if regeln[NONZERO_THEN_EMPTY].argumente[0] != SUMME or regeln[REQUIRED].anker != SUMME:
        raise Fehler("the total's rules")


def pruefe_anzahlen(regeln, felder):
    """The counts of the rules the import reads from the description: 86 in
    their families, 24 lists over two row levels."""
    if len(regeln) != ANZAHL:
        raise Fehler("%d rules, expected %d" % (len(regeln), ANZAHL))
    listen_regeln = [r for r in regeln.values() if r.familie == "LIST_TRIPLE"]
    if len(listen_regeln) != 3 * ANZAHL_LISTEN:
        raise Fehler("%d list rules, expected %d" % (len(listen_regeln), 3 * ANZAHL_LISTEN))
    stufen = {}
    for r in listen_regeln:
        pd = felder[r.argumente[1]][0]
        stufen.setdefault(zeilenebene(pd), set()).add(pd[:pd.index("/Einz/")])
    if {k: len(v) for k, v in stufen.items()} != {3: 4, 4: 20}:
        raise Fehler("lists per row level: %s" % {k: len(v) for k, v in stufen.items()})
    familien = {}
    for r in regeln.values():
        familien[r.familie] = familien.get(r.familie, 0) + 1
    erwartet = {"LIST_TRIPLE": 72, "REQUIRED": 1, "NONZERO_THEN_EMPTY": 1, "TRANSFER": 8, "PRESENCE_CHAIN": 1,
                "CUSTOM": 3}
    if familien != erwartet:
        raise Fehler("families %s, expected %s" % (familien, erwartet))


# --- Writing ----------------------------------------------------------------

c_text = ri.c_text


def argumente(r):
    """The family arguments of a row (one text), None for a family that takes none here."""
    form = form_text(r.form)
    if r.familie == "LIST_TRIPLE":
        return "%s, %s, %s" % (form, r.argumente[0], ri.feldliste(r.argumente[1:]))
    if r.familie == "REQUIRED":
        return form
    if r.familie == "NONZERO_THEN_EMPTY":
        x, op, leer = r.argumente
        felder = ["        " + ri.feldliste(leer[i:i + 6]) for i in range(0, len(leer), 6)]
        return "%s, %s, %s,\n    EMPTY(\n%s)" % (form, c_text(x), op, ",\n".join(felder))
    if r.familie == "TRANSFER":
        return "%s, %s, SOURCE_FIELD(%s)" % (form, r.argumente[0], c_text(r.argumente[1]))
    if r.familie == "PRESENCE_CHAIN":
        return "%s, %s" % (form, ", ".join("PRAESENZ(%s, %s)" % (t, c_text(f)) for t, f in r.argumente))
    return None


def zeile(r):
    return ri.regel_zeile(r.familie, r.name, r.schluessel, r.anker, r.id, r.meldung, argumente(r), r.art)


BEMERKUNG = {
    "Ubar_600702": ("// Written as a presence chain: the UBAR line is tested first, the LuF total\n"
                    "// second, the other way round from the source-without-target member.\n"),
    "Ubar_600604": ("// The four non-deductible parts of the limited-deductible lines are no\n"
                    "// expense lines: a value there alone leaves the lines empty.\n"),
}


def datei_text(regeln, zeilen47):
    text = []
    for nr, (_, _, ueberschrift) in enumerate(TEILE):
        text.append("// %s." % ueberschrift)
        text.append("")
        for r in sorted((r for r in regeln.values() if r.teil == nr), key=lambda r: r.name):
            text.append(BEMERKUNG.get(r.name, "") + zeile(r))
    text.append("// The %d expense lines of line 88 in their order, each with its part in the" % ZEILEN)
    text.append("// computed total: erste and zweite are added (the first sum is the left")
    text.append("// operand), abzug is subtracted.")
    eintraege = ["    AUSGABE(%s, %s)" % (anteil, c_text(feld)) for feld, _, anteil in zeilen47]
    text.append("AUSGABENZEILEN(Summe_BAus,\n%s)\n" % ",\n".join(eintraege))
    return ri.def_text("gen_ubar_baus_regeln.py", text)


# --- Reading a committed .def -------------------------------------------------------

def lies_def(pfad):
    """The rules and the expense lines of a committed .def, every row read
    (whatever its family) as scripts/regelimport/bestand.py reads rows."""
    with open(pfad, encoding="utf-8") as f:
        text = f.read()
    regeln = {}
    for b in bestand.regeln_im_text(text, pfad):
        r = ri.Regel(b.name, schluessel=b.schluessel, regelid=b.id, argumente=[], form=None)
        r.art, r.anker, r.meldung, r.familie = b.art, b.anker, b.meldung, b.familie
        rest = list(b.argumente)
        if b.familie != "CUSTOM":
            f = re.fullmatch(r"(SINGLE|ROWS)\(([\d, ]+)\)", rest[0]) if rest else None
            if not f:
                raise Fehler("%s: no shape" % b.name)
            r.form = (f.group(1),) + tuple(int(x) for x in f.group(2).split(","))
            rest = rest[1:]
        else:
            r.form = ("SINGLE", None)
        if b.familie == "LIST_TRIPLE":
            r.argumente = [rest[0]] + [bestand.literal(a) for a in rest[1:4]]
        elif b.familie == "NONZERO_THEN_EMPTY":
            r.argumente = [bestand.literal(rest[0]), rest[1], re.findall(r'"(E\d{7})"', rest[2])]
        elif b.familie == "TRANSFER":
            r.argumente = [rest[0], re.fullmatch(r'SOURCE_FIELD\("(E\d{7})"\)', rest[1]).group(1)]
        elif b.familie == "PRESENCE_CHAIN":
            r.argumente = re.findall(r'PRAESENZ\((\w+), "(E\d{7})"\)', ", ".join(rest))
        regeln[b.name] = r
    zeilen = re.search(r"AUSGABENZEILEN\(Summe_BAus,(.*?)\)\n", text, re.S)
    zeilen47 = [(f, None, a) for a, f in re.findall(r'AUSGABE\((\w+), "(E\d{7})"\)', zeilen.group(1))] \
        if zeilen else []
    return regeln, zeilen47


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("datei", nargs="?", metavar="FILE")
    ap.add_argument("--out", default=os.path.join(WURZEL, "rules", "ubar", "baus", "baus_general.def"))
    ap.add_argument("--tabellen", default=os.path.join(WURZEL, "validator", "meta", "Q35Tabellen.cpp"))
    ap.add_argument("--pruefe", metavar="DEF")
    args = ap.parse_args()
    try:
        felder = lies_felder(args.tabellen)
        if args.pruefe:
            regeln, zeilen47 = lies_def(args.pruefe)
            for r in regeln.values():
                if r.form[1] is None:
                    r.form = ("SINGLE", 1 + ebenen(felder[r.anker][0]))
            zeilen47 = [(f, felder[f][0] if f in felder else None, a) for f, _, a in zeilen47]
            pruefe(regeln, zeilen47, felder, os.path.dirname(os.path.abspath(args.pruefe)))
            print("%s: %d rules, %d expense lines: checks passed" % (args.pruefe, len(regeln), len(zeilen47)))
            return
        if not args.datei:
            ap.error("FILE or --pruefe DEF")
        regeln, listen, zeilen47 = lies(args.datei, felder)
        # Paths and types as the sections state them.
        pruefe_datenmodell(args.datei, felder)
        pruefe(regeln, zeilen47, felder, os.path.dirname(os.path.abspath(args.out)))
        pruefe_anzahlen(regeln, felder)
        text = datei_text(regeln, zeilen47)
    except (Fehler, OSError) as e:
        sys.exit("gen_ubar_baus_regeln: %s: %s" % (type(e).__name__, e))
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def pruefe_datenmodell(pfad, felder):
    """Every field of the sections' field tables is the field table's, with its path and type."""
    zeilen = ri.zeilen_der_datei(pfad)
    gesehen = 0
    for titel, _, _ in TEILE:
        teil = section(zeilen, titel)
        text = "\n".join(teil)
        for i, z in enumerate(teil):
            zellen = [c.strip().lower() for c in z.strip().strip("|").split("|")] if z.startswith("|") else []
            if "path" in zellen and ("field" in zellen or "field id" in zellen) and i + 1 < len(teil) \
                    and teil[i + 1].startswith("|---"):
                spalte_feld = zellen.index("field") if "field" in zellen else zellen.index("field id")
                spalte_pfad = zellen.index("path")
                spalte_typ = zellen.index("type") if "type" in zellen else None
                for zelle in table_rows(teil[i:], z):
                    feld, pfad_ = wort(zelle[spalte_feld]), wort(zelle[spalte_pfad])
                    typ = zelle[spalte_typ] if spalte_typ is not None else None
                    if typ is None and "Every field read here is a number field (type Zahl)" in text:
                        typ = "Zahl"
                    if feld not in felder or felder[feld][0] != pfad_ or (typ is not None and felder[feld][1] != typ):
                        raise Fehler("%s: %s %s is not in the field table so (%s)" %
                                     (titel, feld, pfad_, felder.get(feld)))
                    gesehen += 1
    if gesehen < 100:
        raise Fehler("only %d fields found in the field tables" % gesehen)


if __name__ == "__main__":
    main()
