#!/usr/bin/env python3
"""Write the rule rows of the supplementary balance ER: participants, list
rows, increase amounts and low-value assets.

Usage: gen_er_regeln.py FILE [--out DIR] [--spalten FILE] [--tabellen FILE]

FILE is the Markdown description of these rules. From its four rule
sections the script takes:
  - the presence and the agreement table of the participant rules;
  - the member table of the designation rules and their message template;
  - the member table of the increase-amount columns, the three column
    phrases and the two message templates;
  - the four descriptions of the low-value-asset rules (key, anchor, rule
    id, message);
and writes into DIR (default rules/er) beteiligte.def, bezeichnungen.def,
mehrbetrag_summen.def and geringwertige_wg.def, and the list of the
increase-amount columns (items field, total field, the two rule ids, class,
column, whether the column admits negatives) to --spalten (default
tests/rules_er/er_mehrbetrag_spalten.py) for the generated cases.

A row is RULE_<FAMILY>(name, "key", kind, "anchor", "id", "message", shape,
family arguments...); the first four arguments stand on its first line. The
shape is computed from the anchor's path in the form's field table (--tabellen,
default validator/meta/Q35Tabellen.cpp) by scripts/regelimport.

Stops, writing nothing, unless it finds exactly 6, 21, 82 and 4 rules; every
composed message equals the texts quoted in full; every increase-amount id is
"669" + class number + column digit; every key is its formula; every field
lies where its role puts it (designation and amounts in the class's "Einz",
the total in its "Sum"). Field ids are taken from the tables only.
Standard library only.
"""

import re
import sys

from regelimport.markdown import section, table_rows
import regelimport as ri
from regelimport import c_text
from regelimport.zellen import code, zitat

TITEL_BET = "ER participants: presence and agreement with SE"
TITEL_EINZ = "ER list rows: designation of every asset row"
TITEL_MEHR = "ER increase amounts: item values against totals"
TITEL_GWG = "ER low-value assets: sign, presence and zero balance"
ANZAHL = {"bet": 6, "einz": 21, "mehr": 82, "gwg": 4}
SPALTEN = ("begin", "neutral", "effective")
# The class number that the increase-amount ids skip (the low-value-asset
# rules of the class own it).
LUECKE = 9
LISTENWORT = {"Mehrbetrag": "Mehrbeträge", "Minderbetraege": "Minderbeträge"}


Fehler = ri.Fehler


# --- The form's fields -----------------------------------------------------------

# The committed field table, as the rows' checks need it.
Felder = ri.Gruppenfelder


# --- The participants ------------------------------------------------------------

def lies_bet(zeilen, felder):
    teil = section(zeilen, TITEL_BET)
    regeln = []
    for z in table_rows(teil, "| Rule | Key | Id | Field (anchor) | Message |"):
        r = ri.Regel(code(z[0]), zitat(z[1]), zitat(z[2]), zitat(z[3]), zitat(z[4]))
        felder.liegt(r.anker, "/ER/Bet")
        r.familie = "PRESENCE_CHAIN"
        r.argumente = '%s, GROUP_PRESENT("ER"), PRAESENZ(isLeer, %s)' % (felder.gestalt(r.anker), c_text(r.anker))
        regeln.append(r)
    for z in table_rows(teil, "| Rule | Key | Id | `SE` field | `ER` field (anchor) | Message |"):
        r = ri.Regel(code(z[0]), zitat(z[1]), zitat(z[2]), zitat(z[4]), zitat(z[5]))
        se = zitat(z[3])
        felder.liegt(r.anker, "/ER/Bet")
        felder.liegt(se, "/SE/Bet")
        r.familie = "KEY_AGREEMENT"
        r.argumente = "%s, %s, \"ER\", \"/ER\"" % (ri.gestalt(felder.form, r.anker, schluessel=("/ER", "/SE")),
                                                   c_text(se))
        regeln.append(r)
    for r in regeln:
        if r.schluessel != "/ER/Bet/" + r.name:
            raise Fehler("%s: key %s" % (r.name, r.schluessel))
    return regeln


# --- The designations of the list rows -----------------------------------------

def lies_einz(zeilen, felder):
    teil = section(zeilen, TITEL_EINZ)
    text = "\n".join(teil)
    anfang, woerter, fuer, ende = ri.gruppen(
        r'The message of every member is one template: "([^"]+)", the list word \(("[^)]+)\), "([^"]+)", '
        r'the message noun of the class, and "([^"]+)"\.', text, "designations: no message template")
    gefunden = dict((liste, wort) for wort, liste in
                    re.findall(r'"([^"]+)" for the (increase|decrease) lists', woerter))
    if gefunden != {"increase": LISTENWORT["Mehrbetrag"], "decrease": LISTENWORT["Minderbetraege"]}:
        raise Fehler("designations: list words %s" % gefunden)
    beispiel = re.search(r'For `(ER_\d{6})` the message is "([^"]+)"', text)
    schritt_schluessel = re.search(r'Begin the rule with the key "([^"]+)"', text)
    if not beispiel or not schritt_schluessel:
        raise Fehler("designations: no quoted message or key of the example rule")

    regeln = []
    kopf = "| Rule | Id | List | Class | Form line | Designation | begin | neutral | effective | Message noun |"
    for z in table_rows(teil, kopf):
        name, liste, klasse = code(z[0]), code(z[2]), code(z[3])
        d = zitat(z[5])
        betraege = [zitat(b) for b in z[6:9] if b.strip() != "-"]
        if liste not in LISTENWORT:
            raise Fehler("%s: list %s" % (name, liste))
        meldung = anfang + LISTENWORT[liste] + fuer + zitat(z[9]) + ende
        schluessel = "/ER/%s/%s/Einz/%s" % (liste, klasse, name)
        r = ri.Regel(name, schluessel, zitat(z[1]), d, meldung)
        einz = "/ER/%s/%s/Einz" % (liste, klasse)
        for f in [d] + betraege:
            felder.liegt(f, einz)
        r.familie = "PRESENCE_CHAIN"
        r.argumente = "%s, PRAESENZ(isLeer, %s), PRAESENZ(hatWert, %s)" % (
            felder.gestalt(d, zeilen=True), c_text(d), ", ".join(c_text(b) for b in betraege))
        regeln.append(r)
    namen = {r.name: r for r in regeln}
    if beispiel.group(1) not in namen or namen[beispiel.group(1)].meldung != beispiel.group(2):
        raise Fehler("designations: the composed message of %s differs from the quoted one" % beispiel.group(1))
    if schritt_schluessel.group(1) != namen[beispiel.group(1)].schluessel:
        raise Fehler("designations: the key of %s differs from its formula" % beispiel.group(1))
    for r in regeln:
        if r.id != r.name[3:]:
            raise Fehler("%s: rule id %s" % (r.name, r.id))
    return regeln


# --- The increase amounts against their totals ---------------------------------

def lies_mehr(zeilen, felder):
    teil = section(zeilen, TITEL_MEHR)
    text = "\n".join(teil)
    phrasen = {}
    for spalte in SPALTEN:
        m = re.search(r'^- %s: "([^"]+)"$' % spalte, text, re.M)
        if not m:
            raise Fehler("increase amounts: no phrase of the column %s" % spalte)
        phrasen[spalte] = m.group(1)
    vorlagen = {}
    for art, kurz in (("Items-without-total rule", "ohne"), ("Sum rule", "summe")):
        m = re.search(r'^%s: "([^"]+)" \+ column phrase \+ "([^"]+)" \+ noun \+ "([^"]+)"$' % art, text, re.M)
        if not m:
            raise Fehler("increase amounts: no template of the %s" % art)
        vorlagen[kurz] = m.groups()
    zitiert = dict(re.findall(r'rule id "(\d{6})", message "([^"]+)"', text))
    if set(zitiert) != {"669001", "669002"}:
        raise Fehler("increase amounts: quoted messages of %s" % sorted(zitiert))

    kopf = "| Class (path segment) | Message noun | Column | Items field | Total field |"
    klassen, regeln, spalten = [], [], []
    for z in table_rows(teil, kopf):
        klasse, nomen, spalte = code(z[0]), zitat(z[1]), z[2].strip()
        einzel, summe = zitat(z[3]), zitat(z[4])
        ohne, mit = code(z[5]), code(z[6])
        if spalte not in SPALTEN:
            raise Fehler("increase amounts: column %s" % spalte)
        if klasse not in klassen:
            klassen.append(klasse)
        nummer = len(klassen) - 1
        nummer += 1 if nummer >= LUECKE else 0
        ziffer = 2 * SPALTEN.index(spalte) + 1
        for name, z_ in ((ohne, ziffer), (mit, ziffer + 1)):
            if name != "ER_669%02d%d" % (nummer, z_):
                raise Fehler("%s: expected ER_669%02d%d for %s, %s" % (name, nummer, z_, klasse, spalte))
        felder.liegt(einzel, "/ER/Mehrbetrag/%s/Einz" % klasse)
        felder.liegt(summe, "/ER/Mehrbetrag/%s/Sum" % klasse)
        phrase = phrasen[spalte]
        a, b, c = vorlagen["ohne"]
        r1 = ri.Regel(ohne, "/ER/Mehrbetrag/%s/%s" % (klasse, ohne), ohne[3:], summe, a + phrase + b + nomen + c)
        r1.familie = "PRESENCE_CHAIN"
        # The items over all rows 1 to 99 of their list (the group shape
        # resolves only the participant).
        r1.argumente = "%s, PRAESENZ(hatWert, FELD_ZEILEN(%s)), PRAESENZ(isLeer, %s)" % (
            felder.gestalt(summe), c_text(einzel), c_text(summe))
        a, b, c = vorlagen["summe"]
        r2 = ri.Regel(mit, "/ER/Mehrbetrag/%s/%s" % (klasse, mit), mit[3:], summe, a + phrase + b + nomen + c)
        r2.familie = "TOTAL_RECONCILE"
        r2.argumente = "%s, %s, PARTS(FELD_ZEILEN(%s))" % (felder.gestalt(summe), c_text(summe), c_text(einzel))
        regeln += [r1, r2]
        spalten.append((einzel, summe, r1.id, r2.id, klasse, spalte, felder.vorzeichen(einzel)))
    namen = {r.id: r for r in regeln}
    for regelid, meldung in zitiert.items():
        if namen[regelid].meldung != meldung:
            raise Fehler("increase amounts: the composed message of %s differs from the quoted one" % regelid)
    return regeln, spalten


# --- The low-value assets -------------------------------------------------------

# The families, written by hand from the rules' conditions: name -> (family,
# rows shape, arguments after the shape, fields the description must name).
GWG = {
    "ER_669090": ("PRESENCE_COMPARE", True,
                  'PRAESENZ(alleHabenWert, "E6607636"), CMP(GROESSER_GLEICH, ZAHL("E6607636"), LIT("0"))',
                  ["E6607636", "operator 4"]),
    "ER_669091": ("PRESENCE_COMPARE", False,
                  'PRAESENZ(alleHabenWert, "E6607637"), CMP(GROESSER_GLEICH, ZAHL("E6607637"), LIT("0"))',
                  ["E6607637", "operator 4"]),
    "ER_669092": ("PRESENCE_CHAIN", False, 'PRAESENZ(nichtGemeinsamAngegeben, "E6607635", "E6607637")',
                  ["E6607635", "E6607637", "nichtGemeinsamAngegeben"]),
    "ER_669093": ("CUSTOM", False, None, ["E6607635", "E6607637", "operator 1"]),
}


def lies_gwg(zeilen, felder):
    teil = section(zeilen, TITEL_GWG)
    kopf = re.compile(r"^(?:Sign|Presence|Balance) rule `(ER_\d{6})`")
    anfaenge = [(i, kopf.match(z).group(1)) for i, z in enumerate(teil) if kopf.match(z)]
    if not anfaenge:
        raise Fehler("low-value assets: no rule descriptions")
    regeln = []
    for k, (i, name) in enumerate(anfaenge):
        ende = anfaenge[k + 1][0] if k + 1 < len(anfaenge) else next(
            (j for j in range(i + 1, len(teil)) if teil[j].startswith("**")), len(teil))
        block = "\n".join(teil[i:ende])
        schluessel = re.findall(r'[Kk]ey "(/ER/[^"]+)"', block)
        anker = re.findall(r'anchor "(E\d{7})"', block)
        ids = re.findall(r'rule id "(\d{6})"', block)
        meldung = re.findall(r'message "([^"]+)"', block)
        if len(set(schluessel)) != 1 or len(set(anker)) != 1 or len(meldung) != 1 or set(ids) != {name[3:]}:
            raise Fehler("%s: key %s, anchor %s, ids %s, messages %d" % (name, schluessel, anker, ids, len(meldung)))
        if name not in GWG:
            raise Fehler("%s: no family" % name)
        familie, zeilen_, argumente, genannt = GWG[name]
        for g in genannt:
            if g not in block:
                raise Fehler("%s: %s does not occur in its description" % (name, g))
        r = ri.Regel(name, schluessel[0], ids[0], anker[0], meldung[0])
        linie = "Einz" if zeilen_ else "Sum"
        felder.liegt(r.anker, "/ER/Mehrbetrag/Geringwertiges_WG/" + linie)
        if r.schluessel != "/ER/Mehrbetrag/Geringwertiges_WG/%s/%s" % (linie, name):
            raise Fehler("%s: key %s" % (name, r.schluessel))
        r.familie = familie
        if argumente is not None:
            r.argumente = felder.gestalt(r.anker, zeilen=zeilen_) + ", " + argumente
        regeln.append(r)
    return regeln


# --- Writing --------------------------------------------------------------------

def datei_text(skript, regeln):
    return ri.def_text(skript, [
        ri.regel_zeile(r.familie, r.name, r.schluessel, r.anker, r.id, r.meldung,
                       None if r.familie == "CUSTOM" else r.argumente)
        for r in sorted(regeln, key=lambda r: r.name)])


def spalten_text(spalten):
    text = ['"""The columns of the ER increase amounts: (items field, total field,',
            "items-without-total rule id, sum rule id, class, column, negatives admitted).",
            'Kept by hand; scripts/gen_er_regeln.py writes it anew from the tables of a new year."""', "", "SPALTEN = ["]
    for s in spalten:
        text.append("    (%r, %r, %r, %r, %r, %r, %r)," % s)
    text.append("]")
    return "\n".join(text) + "\n"


def haupt(doc, skript, spalten, lies):
    """The command line of the ER importers: `lies(lines, fields)` gives the
    rules of each .def below --out and the text of the case table --spalten."""
    args = ri.befehlszeile(doc, "beschreibung", (
        ("--out", "rules/er"), ("--spalten", spalten), ("--tabellen", "validator/meta/Q35Tabellen.cpp")))
    try:
        dateien, tabelle = lies(ri.zeilen_der_datei(args.beschreibung), Felder(args.tabellen))
    except (Fehler, ValueError, OSError) as e:
        sys.exit(skript + ": " + str(e))
    ri.schreibe_defs(args.out, {datei: datei_text(skript + ".py", r) for datei, r in dateien.items()})
    ri.schreibe(args.spalten, tabelle)


def lies(zeilen, felder):
    teile = {"bet": lies_bet(zeilen, felder), "einz": lies_einz(zeilen, felder)}
    teile["mehr"], spalten = lies_mehr(zeilen, felder)
    teile["gwg"] = lies_gwg(zeilen, felder)
    ri.pruefe_anzahl(teile, ANZAHL)
    dateien = {"beteiligte": "bet", "bezeichnungen": "einz", "mehrbetrag_summen": "mehr", "geringwertige_wg": "gwg"}
    return {datei: teile[k] for datei, k in dateien.items()}, spalten_text(spalten)


def main():
    haupt(__doc__, "gen_er_regeln", "tests/rules_er/er_mehrbetrag_spalten.py", lies)


if __name__ == "__main__":
    main()
