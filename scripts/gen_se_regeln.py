#!/usr/bin/env python3
"""Write the rule rows of the partners' special appendix SE: the line items of
the special business income, their total, the partner data, the expense
totals, the carried reserves and the values matched with AVSE by key.

Usage: gen_se_regeln.py FILE [--ziel DIR]

FILE is the Markdown description of these rules. From each rule section it
takes the member tables (rule, id, key, anchor, fields, message) and writes
one .def below DIR (default rules/se/):

  sonder_bein.def    the 27 line-item rules of the income lists (per item the
                     pair, missing-total and sum row of LIST_TRIPLE);
  bein_gesamt.def    the 3 rules of the income total over its ten items;
  bet.def            the 4 partner-data rules, the keyed one hand-written
                     (RULE_CUSTOM) with its ten disposal references
                     (FELDLISTE, rows 1 to 99 for a list field);
  baus_summe.def     the 6 rules of the expense totals, two hand-written, and
                     the 46 items with their parts (AUSGABENZEILEN);
  reserven.def       the 6 transfers of the carried reserves (GROUP);
  avse_abgleich.def  the 8 rules against AVSE by key: 6 transfers with the
                     key step, 2 hand-written lower bounds;
  avse_praesenz.def  the 12 presence transfers against AVSE by key.

Messages are quoted literals that may hold straight quotes themselves: each
is taken from its first to its last quote. Stops, writing nothing, unless it
finds exactly 27, 3, 4, 6, 6, 8 and 12 rules, every field at the path the
form gives it, 13 + 31 + 2 expense items, the disposal list of the keyed
partner rule equal to its data model, and the eleven disposals of the two
AVSE sections in the same order. The rows a family cannot write are the
script's RULE_CUSTOM rows; their bodies are in the sections' sources.
Standard library only.
"""

import argparse
import os
import re
import sys

from regelimport.markdown import section, table_rows
import regelimport as ri
from regelimport import Formfelder, c_text, gestalt
from regelimport.zellen import code_felder, zelle
from regelimport import Fehler


_FELD = re.compile(r"^`(E\d{7})`$")
_NAME = re.compile(r"^`(SE_(\d{6}))`$")
_ID = re.compile(r'^"?(\d{6})"?$')
_ABSCHNITT = re.compile(r"^`([A-Za-z0-9_]+)`$")


def meldung(text):
    """A quoted message, from its first to its last quote."""
    if len(text) < 2 or not text.startswith('"') or not text.endswith('"'):
        raise Fehler("message not quoted: %s" % text)
    return text[1:-1]


def zeile(familie, name, schluessel, anker, regelid, text, argumente):
    return ri.regel_zeile(familie, name, schluessel, anker, regelid, text, argumente)


def def_text(was, rows):
    """A .def file: the generator's note, the lines of `was`, the rows."""
    return "\n".join([ri.kopfzeile("gen_se_regeln.py")] + ["// " + z for z in was] + [""] + rows)


# --- Line items of the special business income ----------------------------------

BEIN = "/SE/Sonderberechnung/Sonder_BEin/"
BEIN_TITEL = "Special business income line items"
BEIN_POSTEN = "| Item (path below `/SE/Sonderberechnung/Sonder_BEin`) |"
BEIN_REGELN = "| Item | Rule | Rule id | Kind | Anchor | Message |"
TEIL = {"pair": "paar", "sum required": "ohneSumme", "sum": "summe"}


def sonder_bein(felder, zeilen):
    teil = section(zeilen, BEIN_TITEL)
    posten = {}
    for r in table_rows(teil, BEIN_POSTEN):
        pfad = zelle(_ABSCHNITT, r[0], "item")
        d, a, t = (zelle(_FELD, c, "field") for c in r[1:4])
        for feld, gruppe in ((d, "/Einz/"), (a, "/Einz/"), (t, "/Sum/")):
            if felder.pfad(feld) != BEIN + pfad + gruppe + feld:
                raise Fehler("%s: %s lies at %s" % (pfad, feld, felder.pfad(feld)))
        posten[pfad] = (d, a, t)
    if len(posten) != 9:
        raise Fehler("%d income items, expected 9" % len(posten))
    regeln = table_rows(teil, BEIN_REGELN)
    if len(regeln) != 27:
        raise Fehler("%d income line-item rules, expected 27" % len(regeln))
    aus, je_posten = [], {}
    for r in regeln:
        if len(r) != 6:
            raise Fehler("a rule row with %d cells" % len(r))
        pfad = zelle(_ABSCHNITT, r[0], "item")
        name, nummer = _NAME.match(r[1]).groups() if _NAME.match(r[1]) else (None, None)
        if name is None or zelle(_ID, r[2], "rule id") != nummer:
            raise Fehler("rule %s with id %s" % (r[1], r[2]))
        if r[3] not in TEIL or pfad not in posten:
            raise Fehler("%s: kind %s of item %s" % (name, r[3], pfad))
        d, a, t = posten[pfad]
        paar = r[3] == "pair"
        anker = zelle(_FELD, r[4], "anchor")
        if anker != (d if paar else t):
            raise Fehler("%s anchors at %s" % (name, anker))
        je_posten.setdefault(pfad, []).append((r[3], int(nummer)))
        schluessel = BEIN + pfad + ("/Einz/" if paar else "/") + name
        form = gestalt(felder, anker, zeilen_von=d, gruppe=True) if paar else gestalt(felder, anker, gruppe=True)
        aus.append(zeile("LIST_TRIPLE", name, schluessel, anker, nummer, meldung(r[5]),
                         "%s, %s, %s, %s, %s" % (form, TEIL[r[3]], c_text(d), c_text(a), c_text(t))))
    for pfad, teile in je_posten.items():
        erste = teile[0][1]
        if teile != [("pair", erste), ("sum required", erste + 1), ("sum", erste + 2)]:
            raise Fehler("%s: rules %s are not pair, sum required, sum with consecutive ids" % (pfad, teile))
    if set(je_posten) != set(posten):
        raise Fehler("items without rules: %s" % sorted(set(posten) - set(je_posten)))
    return def_text(["The line items of the special business income: per item the pair,",
                     "missing-total and sum rule, each over every participant of SE."], aus)



# --- Shared reading ----------------------------------------------------------

def einziges_feld(text, was):
    f = code_felder(text)
    if len(f) != 1:
        raise Fehler("%s: %s" % (was, text))
    return f[0]


def regeltabelle(teil, kopfzeile, anzahl, was):
    """{name: cells} of a rule table, in order; its size must be `anzahl`."""
    reihen = table_rows(teil, kopfzeile)
    if len(reihen) != anzahl:
        raise Fehler("%s: %d rules, expected %d" % (was, len(reihen), anzahl))
    aus = {}
    for r in reihen:
        name = zelle(_NAME, r[0], "rule name")
        if name in aus:
            raise Fehler("%s: %s twice" % (was, name))
        aus[name] = r
    return aus


def pruefe_pfad(felder, feld, pfad, was):
    if felder.pfad(feld) != pfad:
        raise Fehler("%s: %s lies at %s, the description says %s" % (was, feld, felder.pfad(feld), pfad))


def liste(feldnamen):
    return ", ".join(c_text(f) for f in feldnamen)


def gruppe(felder, anker):
    return gestalt(felder, anker, gruppe=True)


def geschluesselt(felder, anker):
    return gestalt(felder, anker, schluessel=("/AVSE", "/SE"))


def custom(name, schluessel, anker, regelid, text):
    return ri.regel_zeile("CUSTOM", name, schluessel, anker, regelid, text)


def feldliste(felder, name, feldnamen):
    """The constant reference list of a hand-written rule: rows 1 to 99 for a list field."""
    teile = ["FELD_ZEILEN(%s)" % c_text(f) if felder.zeilenebene(f) >= 0 else "FELD(%s)" % c_text(f)
             for f in feldnamen]
    return "FELDLISTE(%s,\n    %s)\n" % (name, ",\n    ".join(teile))


def nummer(name):
    return name[len("SE_"):]


# --- Total of the special business income -----------------------------------

GESAMT_TITEL = "Total of special business income"


def bein_gesamt(felder, zeilen):
    teil = section(zeilen, GESAMT_TITEL)
    posten, gesamt = [], None
    for r in table_rows(teil, "| Field | Path | Printed line | Role | Sign in the sum |"):
        f = zelle(_FELD, r[0], "field")
        pruefe_pfad(felder, f, r[1].strip("`"), GESAMT_TITEL)
        if r[4] == "+":
            posten.append(f)
        elif r[4] == "compared":
            gesamt = f if gesamt is None else None
        else:
            raise Fehler("%s: sign %s" % (f, r[4]))
    if len(posten) != 10 or gesamt is None:
        raise Fehler("%d items and %s as the total, expected 10 and one" % (len(posten), gesamt))
    regeln = regeltabelle(teil, "| Rule name | Rule key | Rule id | Anchor field | Called by | Message |", 3,
                          GESAMT_TITEL)
    aus = []
    for name, r in regeln.items():
        schluessel, regelid, anker = r[1].strip("`"), zelle(_ID, r[2], "id"), zelle(_FELD, r[3], "anchor")
        if regelid != nummer(name) or anker != gesamt or schluessel != felder.pfad(gesamt).rsplit("/", 1)[0] + "/" + name:
            raise Fehler("%s: id %s, anchor %s, key %s" % (name, regelid, anker, schluessel))
        text = meldung(r[5])
        if name == "SE_630253":
            aus.append(zeile("PRESENCE_CHAIN", name, schluessel, anker, regelid, text, "%s, GROUP_PRESENT(\"SE\"), "
                             "PRAESENZ(isLeer, %s)" % (gruppe(felder, anker), c_text(gesamt))))
        elif name == "SE_630260":
            aus.append(zeile("NONZERO_THEN_EMPTY", name, schluessel, anker, regelid, text, "%s, %s, UNGLEICH, EMPTY(%s)"
                             % (gruppe(felder, anker), c_text(gesamt), liste(posten))))
        elif name == "SE_630271":
            aus.append(zeile("TOTAL_RECONCILE", name, schluessel, anker, regelid, text, "%s, %s, PARTS(%s)"
                             % (gruppe(felder, anker), c_text(gesamt), liste(posten))))
        else:
            raise Fehler("unexpected rule %s" % name)
    return def_text(["The total of the special business income: required for every participant with",
                     "an SE, a total other than 0 needs an item, and it equals the sum of the ten."], aus)


# --- Partner data --------------------------------------------------------------

BET_TITEL = "Partner data of the special appendix"


def bet(felder, zeilen):
    teil = section(zeilen, BET_TITEL)
    regeln = regeltabelle(teil, "| Rule name | Rule key | Rule id | Anchor field | Iteration | Message |", 4, BET_TITEL)
    # The disposal list of the keyed rule, in the order of its references.
    zeile_ = [z for z in teil if z.strip().startswith("- the disposal list, in this order:")]
    if len(zeile_) != 1:
        raise Fehler("the disposal list of the keyed rule not found")
    abgaenge = []
    for f, komponenten in re.findall(r"`(E\d{7})` at \[([^\]]+)\]", zeile_[0]):
        zeilen_ = "1 to 99" in komponenten
        if zeilen_ != (felder.zeilenebene(f) >= 0):
            raise Fehler("%s: components %s against its list level" % (f, komponenten))
        abgaenge.append(f)
    tabelle = [zelle(_FELD, r[0], "field") for r in table_rows(teil, "| Field | Path | Type | Printed line | Role |")
               if r[1].startswith("`/AVSE/")]
    if len(abgaenge) != 10 or abgaenge != tabelle:
        raise Fehler("the disposal list %s differs from the data model %s" % (abgaenge, tabelle))
    aus = []
    for name, r in regeln.items():
        schluessel, regelid, anker = r[1].strip("`"), zelle(_ID, r[2], "id"), zelle(_FELD, r[3], "anchor")
        if regelid != nummer(name) or schluessel != "/SE/Bet/" + name:
            raise Fehler("%s: id %s, key %s" % (name, regelid, schluessel))
        text = meldung(r[5])
        if r[4] == "participant numbers":
            aus.append(zeile("PRESENCE_CHAIN", name, schluessel, anker, regelid, text, "%s, GROUP_PRESENT(\"SE\"), "
                             "PRAESENZ(isLeer, %s)" % (gruppe(felder, anker), c_text(anker))))
        elif r[4] == "participant keys":
            aus.append(custom(name, schluessel, anker, regelid, text))
            aus.append(feldliste(felder, name, abgaenge))
        else:
            raise Fehler("%s: iteration %s" % (name, r[4]))
    return def_text(["The partner data of SE: name, tax-office number and the land answer required",
                     "for every participant with an SE; the answer \"2\" against the participant's",
                     "land disposals in AVSE, matched by key (hand-written in bet.cpp)."], aus)


# --- Special business expense totals ----------------------------------------

BAUS = "/SE/Sonderberechnung/Sonder_BAus"
BAUS_TITEL = "Special business expense totals"
ANTEIL = {"+ (first partial sum)": "erste", "+ (second partial sum)": "zweite", "−": "abzug"}


def _meldungen_der_liste(teil):
    """name -> message of the numbered condition list ('N. `SE_…`: … Message: "…"')."""
    return {n: meldung(t) for n, t in ri.meldungen(teil, r"^\d+\. `(SE_\d{6})`: .* Message: (\".*\")\s*$").items()}


def baus_summe(felder, zeilen):
    teil = section(zeilen, BAUS_TITEL)
    regeln = regeltabelle(teil, "| Rule | Rule id | Rule key | Anchor field | Run by |", 6, BAUS_TITEL)
    texte = _meldungen_der_liste(teil)
    if set(texte) != set(regeln):
        raise Fehler("messages for %s, rules %s" % (sorted(texte), sorted(regeln)))
    p7g = table_rows(teil, "| Field | Path | Line | Meaning |")
    for r in p7g:
        f = zelle(_FELD, r[0], "field")
        pruefe_pfad(felder, f, r[1].strip("`") + "/" + f, BAUS_TITEL)
    herabsetzung, hinzurechnungen = zelle(_FELD, p7g[0][0], "field"), [zelle(_FELD, r[0], "field") for r in p7g[1:]]
    if len(hinzurechnungen) != 6:
        raise Fehler("%d add-back fields, expected 6" % len(hinzurechnungen))
    posten = []
    for r in table_rows(teil, "| Line | Field | Section under `/SE/Sonderberechnung/Sonder_BAus` | In the computed total |"):
        f = zelle(_FELD, r[1], "item")
        abschnitt = "" if r[2] == "(directly in the block)" else "/" + r[2].strip("`")
        pruefe_pfad(felder, f, BAUS + abschnitt + "/" + f, BAUS_TITEL)
        if r[3] not in ANTEIL:
            raise Fehler("%s: role %s" % (f, r[3]))
        posten.append((f, ANTEIL[r[3]]))
    anzahl = [sum(1 for _, a in posten if a == k) for k in ("erste", "zweite", "abzug")]
    if anzahl != [13, 31, 2] or len({f for f, _ in posten}) != 46:
        raise Fehler("items %s (first, second, subtracted), expected 13, 31, 2 distinct" % anzahl)
    aus = []
    for name, r in regeln.items():
        regelid, schluessel, anker = zelle(_ID, r[1], "id"), r[2].strip("`"), zelle(_FELD, r[3], "anchor")
        if regelid != nummer(name) or schluessel != felder.pfad(anker).rsplit("/", 1)[0] + "/" + name:
            raise Fehler("%s: id %s, key %s" % (name, regelid, schluessel))
        text, g = texte[name], gruppe(felder, anker)
        if name == "SE_630563":
            aus.append(zeile("PRESENCE_CHAIN", name, schluessel, anker, regelid, text,
                             "%s, PRAESENZ(alleHabenWert, %s),\n    PRAESENZ(isLeer, %s)"
                             % (g, c_text(herabsetzung), liste(hinzurechnungen))))
        elif name == "SE_630573":
            aus.append(zeile("PRESENCE_COMPARE", name, schluessel, anker, regelid, text,
                             "%s, PRAESENZ(alleHabenWert, %s),\n    PRAESENZ(hatWert, %s),\n"
                             "    CMP(GROESSER, ZAHL(%s), SUMME(%s))"
                             % (g, c_text(herabsetzung), liste(hinzurechnungen), c_text(herabsetzung),
                                liste(hinzurechnungen))))
        elif name == "SE_630597":
            aus.append(zeile("PRESENCE_CHAIN", name, schluessel, anker, regelid, text,
                             "%s, GROUP_PRESENT(\"SE\"), PRAESENZ(isLeer, %s)" % (g, c_text(anker))))
        elif name == "SE_630604":
            aus.append("// The Einz fields and the non-deductible column are no items.\n" +
                       zeile("NONZERO_THEN_EMPTY", name, schluessel, anker, regelid, text,
                             "%s, %s, UNGLEICH,\n    EMPTY(%s)" % (g, c_text(anker), liste(f for f, _ in posten))))
        elif name in ("SE_630564", "SE_630614"):
            aus.append(custom(name, schluessel, anker, regelid, text))
        else:
            raise Fehler("unexpected rule %s" % name)
    aus.append("// The 46 items of the computed total with their part (the first or the second\n"
               "// partial sum, or subtracted), in the order of the form's lines.\n"
               "AUSGABENZEILEN(SE_Summe_BAus,\n    %s)\n" % ",\n    ".join(
                   "AUSGABE(%s, %s)" % (a, c_text(f)) for f, a in posten))
    return def_text(["The totals of the special business expenses: the reductions under § 7g against",
                     "the add-backs, the trip correction, and the expense total against its items."], aus)


# --- Reserves carried into the special calculation -----------------------------

RESERVEN_TITEL = "Reserves and balancing items carried into the special calculation"
TRIPEL = ("TARGET_ONLY", "SOURCE_ONLY", "DIFFER")


def reserven(felder, zeilen):
    teil = section(zeilen, RESERVEN_TITEL)
    regeln = regeltabelle(teil, "| Rule | Rule id | Rule key | Anchor field | Scheme field | Reserves total |", 6,
                          RESERVEN_TITEL)
    texte = {zelle(_NAME, r[0], "rule"): meldung(r[1]) for r in table_rows(teil, "| Rule | Message |")}
    if set(texte) != set(regeln):
        raise Fehler("messages for %s" % sorted(texte))
    aus, je_feld = [], {}
    for name, r in regeln.items():
        regelid, schluessel = zelle(_ID, r[1], "id"), r[2].strip("`")
        anker, schema, gesamt = (zelle(_FELD, c, "field") for c in r[3:6])
        if regelid != nummer(name) or anker != schema or schluessel != felder.pfad(anker).rsplit("/", 1)[0] + "/" + name:
            raise Fehler("%s: id %s, anchor %s, key %s" % (name, regelid, anker, schluessel))
        je_feld.setdefault((schema, gesamt), []).append(int(regelid))
        teil_ = TRIPEL[len(je_feld[(schema, gesamt)]) - 1]
        aus.append(zeile("TRANSFER", name, schluessel, anker, regelid, texte[name], "%s, %s, SOURCE_FIELD(%s)"
                         % (gruppe(felder, anker), teil_, c_text(gesamt))))
    for (schema, _), ids in je_feld.items():
        if ids != [ids[0], ids[0] + 1, ids[0] + 2]:
            raise Fehler("%s: rules %s are no triple of consecutive ids" % (schema, ids))
    return def_text(["The reserves totals carried into the special calculation: per participant the",
                     "scheme field without its total, the total without the scheme field, and both unequal."], aus)


# --- Values matched with AVSE by participant key -------------------------------

ABGLEICH_TITEL = "Special appendix values checked against the partners' asset register"
PRAESENZ_TITEL = "Asset-register sums required in the special appendix"


def abgaenge_106(teil):
    """The eleven disposal fields: the disposals rows of the AVSE table but line 29."""
    aus = []
    for r in table_rows(teil, "| Field | Path | Printed line | Meaning |"):
        if r[1].startswith("`/AVSE/") and r[3] == "disposals" and r[2] != "29":
            aus.append(zelle(_FELD, r[0], "field"))
    return aus


def quelle(text, abgaenge, felder_):
    """The AVSE side of a transfer as the row writes it."""
    if "disposal" in text:
        return "SOURCE_LIST(%s)" % liste(abgaenge)
    if len(felder_) == 1:
        return "SOURCE_FIELD(%s)" % c_text(felder_[0])
    if "+" in text:
        return "SOURCE_PLUS(%s)" % liste(felder_[:2])
    return "SOURCE_LIST(%s)" % liste(felder_)


def avse_abgleich(felder, zeilen):
    teil = section(zeilen, ABGLEICH_TITEL)
    regeln = regeltabelle(teil, "| Rule | Rule id | Rule key | Anchor field | Partial validation runs it for |", 8,
                          ABGLEICH_TITEL)
    abgaenge = abgaenge_106(teil)
    if len(abgaenge) != 11:
        raise Fehler("%d disposal fields, expected 11" % len(abgaenge))
    # The transfer table stands indented in the list of conditions.
    uebertraege = regeltabelle([z.lstrip() for z in teil], "| Rule | `SE` field | `AVSE` side: test 3, then right operand | Message |", 6,
                               ABGLEICH_TITEL)
    aus = []
    for name, r in regeln.items():
        regelid, schluessel, anker = zelle(_ID, r[1], "id"), r[2].strip("`"), zelle(_FELD, r[3], "anchor")
        if regelid != nummer(name) or schluessel != felder.pfad(anker).rsplit("/", 1)[0] + "/" + name:
            raise Fehler("%s: id %s, key %s" % (name, regelid, schluessel))
        if name in uebertraege:
            u = uebertraege[name]
            if zelle(_FELD, u[1], "SE field") != anker:
                raise Fehler("%s: the SE field is not the anchor" % name)
            seite = u[2]
            liste_ = [f for f in code_felder(seite)]
            if "disposal list" in seite:
                if liste_ != abgaenge:
                    raise Fehler("%s: disposal list %s differs from the data model's" % (name, liste_))
            elif "+" in seite:
                if len(liste_) != 4 or liste_[:2] != liste_[2:]:
                    raise Fehler("%s: a sum of two fields expected: %s" % (name, seite))
            elif len(liste_) != 2 or liste_[0] != liste_[1]:
                raise Fehler("%s: one field expected: %s" % (name, seite))
            src = quelle(seite, abgaenge, liste_[:2] if "+" in seite else liste_[:1])
            aus.append(zeile("TRANSFER", name, schluessel, anker, regelid, meldung(u[3]),
                             "%s, DIFFER,\n    %s,\n    WITH_KEY(\"Beteiligter_2\")"
                             % (geschluesselt(felder, anker), src)))
        else:
            # A lower bound: its message is the last bullet under "`NAME`, reporting at ...".
            text = None
            for j, z in enumerate(teil):
                if z.startswith("   `%s`, reporting at" % name):
                    for w in teil[j + 1:]:
                        if w.startswith("   - Message: "):
                            roh = w[len("   - Message: "):]
                            text = roh[:roh.rindex('"') + 1]
                            break
                    break
            if text is None:
                raise Fehler("no message of %s" % name)
            aus.append(custom(name, schluessel, anker, regelid, meldung(text)))
    return def_text(["SE values against the partner's AVSE, matched by participant key: six transfers",
                     "(SE present, key present, AVSE present, unequal) and two lower bounds from AVSE",
                     "(hand-written in avse_abgleich.cpp)."], aus)


def avse_praesenz(felder, zeilen):
    teil = section(zeilen, PRAESENZ_TITEL)
    reihen = table_rows(teil, "| Rule | Id | Section | Anchor | Condition | Message |")
    if len(reihen) != 12:
        raise Fehler("%d asset-register presence rules, expected 12" % len(reihen))
    abgaenge = [zelle(_FELD, r[1], "field") for r in table_rows(teil, "| Order | Field | Path | Printed line |")]
    if abgaenge != abgaenge_106(section(zeilen, ABGLEICH_TITEL)):
        raise Fehler("the eleven disposal fields differ between the two sections")
    aus = []
    for r in reihen:
        name = zelle(_NAME, r[0], "rule")
        regelid, abschnitt, anker = zelle(_ID, r[1], "id"), r[2].strip("`"), zelle(_FELD, r[3], "anchor")
        schluessel = BAUS + "/" + abschnitt + "/" + name
        if regelid != nummer(name) or felder.pfad(anker) != BAUS + "/" + abschnitt + "/" + anker:
            raise Fehler("%s: id %s, section %s" % (name, regelid, abschnitt))
        erst, dann = (t.strip() for t in r[4].split(";"))
        if erst.endswith("present") and dann.endswith("empty"):
            erst_felder, dann_felder = code_felder(erst), code_felder(dann)
            if dann_felder == [anker] and anker not in erst_felder:
                teil_, seite = "SOURCE_ONLY", erst
            elif erst_felder == [anker] and anker not in dann_felder:
                teil_, seite = "TARGET_ONLY", dann
            else:
                raise Fehler("%s: condition %s" % (name, r[4]))
        else:
            raise Fehler("%s: condition %s" % (name, r[4]))
        src_felder = [f for f in code_felder(seite) if f != anker]
        if "eleven disposal fields" in seite:
            src = "SOURCE_LIST(%s)" % liste(abgaenge)
        elif len(src_felder) == 1:
            src = "SOURCE_FIELD(%s)" % c_text(src_felder[0])
        else:
            src = "SOURCE_LIST(%s)" % liste(src_felder)
        aus.append(zeile("TRANSFER", name, schluessel, anker, regelid, meldung(r[5]),
                         "%s, %s,\n    %s" % (geschluesselt(felder, anker), teil_, src)))
    return def_text(["Amounts given on one side of SE and the partner's AVSE only, matched by",
                     "participant key: an AVSE sum not carried into SE, an SE amount without its AVSE source."],
                    aus)


def main():
    wurzel = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("spec", metavar="FILE")
    ap.add_argument("--ziel", default=os.path.join(wurzel, "rules", "se"))
    args = ap.parse_args()
    try:
        zeilen = ri.zeilen_der_datei(args.spec)
        felder = Formfelder()
        dateien = {"sonder_bein.def": (sonder_bein(felder, zeilen), 27),
                   "bein_gesamt.def": (bein_gesamt(felder, zeilen), 3),
                   "bet.def": (bet(felder, zeilen), 4),
                   "baus_summe.def": (baus_summe(felder, zeilen), 6),
                   "reserven.def": (reserven(felder, zeilen), 6),
                   "avse_abgleich.def": (avse_abgleich(felder, zeilen), 8),
                   "avse_praesenz.def": (avse_praesenz(felder, zeilen), 12)}
        for datei, (text, anzahl) in dateien.items():
            n = sum(1 for z in text.split("\n") if z.startswith("RULE_"))
            if n != anzahl:
                raise Fehler("%s: %d rows written, expected %d" % (datei, n, anzahl))
    except (Fehler, OSError, ValueError) as e:
        sys.exit("gen_se_regeln: " + str(e))
    os.makedirs(args.ziel, exist_ok=True)
    for datei, (text, _) in dateien.items():
        with open(os.path.join(args.ziel, datei), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
