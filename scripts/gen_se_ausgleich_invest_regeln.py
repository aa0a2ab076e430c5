#!/usr/bin/env python3
"""Write the rule rows of the partners' special profit determination, part 2.

Usage: gen_se_ausgleich_invest_regeln.py FILE [--out DEF] [--tabellen PY]

FILE is the Markdown description of the SE profit-determination rules. From
its sections on the balancing items under section 4g, the grand totals of
the reserve sides, the transfer of the special income and expense totals and
the three sections on the add-back of investment deductions it takes the
rule tables (id, key, kind, anchor, message), the field tables and member
tables (the roles of the fields), and writes

  DEF (default rules/se/ausgleich_invest.def): the 53 rows, each message one
      full literal; the two hand-written rules as RULE_CUSTOM rows whose
      bodies are in rules/se/ausgleich_invest.cpp;
  PY  (default tests/rules_se/se_invest_tabellen.py): the blocks, the
      reserve sides and the transfer pairs as data for the case tables, taken
      from the description and not from the rows.

Stops, writing nothing, unless it finds 3, 6, 6, 18, 7 and 13 rules, every
key ends in its rule's name, the keys of the blocks follow their roles (the
block path, /Einz for the row rules) and every field lies where the form's
field table puts it. Standard library only.
"""

import re
import sys

from regelimport.markdown import section, table_rows
import regelimport as ri
from regelimport import Formfelder, c_text, gestalt
from gen_se_ermittlung_regeln import Fehler, anzahl, code, eins, feld, refs, sammle, text

BASIS = "/SE/Sonderberechnung/Ermittlung_Gewinn/"
RESERVEN = "/SE/Sonderberechnung/Erg_Angabe/Rueckl_stille_Reserve/"
_FELD = re.compile(r"`(E\d{7})`")
_ID = re.compile(r"\d{6}")


def zeile(familie, regelid, schluessel, art, anker, meldung, argumente):
    """The rule of one row, named "SE_" + its id; the name ends its key."""
    name = "SE_" + regelid
    if not schluessel.endswith("/" + name):
        raise Fehler("key %s does not end with %s" % (schluessel, name))
    return ri.Regel(name, schluessel, regelid, anker, meldung, familie, argumente, art)


def meldungen(teil, n, was):
    """rule id -> message of the table `| rule id | message |`; a cell may name
    several ids, and a note after the closing quote is dropped."""
    aus = {}
    for r in table_rows(teil, "| rule id | message |"):
        m = re.match(r'^"(.*?)"(?:\s*\(.*\))?$', r[1])
        if not m:
            raise Fehler("message of %s unreadable" % r[0])
        for i in _ID.findall(r[0]):
            aus[i] = m.group(1)
    return anzahl(aus, n, was) and aus


def pruefe_pfad(f, x, pfad):
    if f.pfad(x) != pfad:
        raise Fehler("%s lies at %s, not at %s" % (x, f.pfad(x), pfad))


# Balancing items under section 4g.
def ausgleich(zeilen, f):
    teil = section(zeilen, "Balancing items under section 4g")
    for r in anzahl(table_rows(teil, "| field | meaning | path |"), 3, "fields of 4g"):
        pruefe_pfad(f, feld(r[0]), code(r[2], "path"))
    block = "\n".join(teil)
    texte = dict(re.findall(r'\("(\d{6})"\):.*?\n\s*Message: "([^"]+)"', block, re.S))
    anzahl(texte, 3, "messages of 4g")
    aus = []
    for r in anzahl(table_rows(teil, "| rule id | key | anchor |"), 3, "rules of 4g"):
        regelid, schluessel, anker = text(r[0], "id"), text(r[1], "key"), feld(r[2])
        form = gestalt(f, anker, gruppe=True)
        m = re.search(r'\("%s"\):(.*?)Message:' % regelid, block, re.S)
        if not m:
            raise Fehler("the steps of %s are not told" % regelid)
        s = m.group(1)
        felder = _FELD.findall(s)
        if "0.20" in s:
            arg = None
            familie = "CUSTOM"
        elif 'literal "0"' in s:
            x, leer = felder[0], felder[-1]
            familie, arg = "NONZERO_THEN_EMPTY", "%s, %s, GROESSER, EMPTY(%s)" % (form, c_text(x), c_text(leer))
        else:
            a, b = felder[0], felder[1]
            familie = "PRESENCE_COMPARE"
            arg = "%s, PRAESENZ(alleHabenWert, %s), PRAESENZ(alleHabenWert, %s), CMP(GROESSER, ZAHL(%s), ZAHL(%s))" % (
                form, c_text(a), c_text(b), c_text(a), c_text(b))
        aus.append(zeile(familie, regelid, schluessel, 0, anker, texte[regelid], arg))
    return aus


# The grand totals of the two reserve sides.
def gesamtsummen(zeilen, f):
    teil = section(zeilen, "Totals of formation and release of reserves and balancing items")
    seiten = {}
    for r in anzahl(table_rows(teil, "| side | role | field |"), 7, "fields of the reserve sides"):
        x = feld(r[2])
        pruefe_pfad(f, x, RESERVEN + code(r[3], "path"))
        s = seiten.setdefault(r[0], {"L": [], "G": None})
        if r[1] == "grand total":
            s["G"] = x
        else:
            s["L"].append(x)
    texte = meldungen(teil, 6, "messages of the reserve sides")
    aus, daten = [], {}
    for r in anzahl(table_rows(teil, "| rule id | key | side | kind | anchor |"), 6, "rules of the reserve sides"):
        regelid, schluessel, seite, art, anker = text(r[0], "id"), text(r[1], "key"), r[2], r[3], feld(r[4])
        l, g = seiten[seite]["L"], seiten[seite]["G"]
        if anker != g:
            raise Fehler("%s anchors at %s, not at the grand total %s" % (regelid, anker, g))
        form = gestalt(f, anker, gruppe=True)
        if art == "list totals without grand total":
            familie, arg = "PRESENCE_CHAIN", "%s, PRAESENZ(hatWert, %s), PRAESENZ(isLeer, %s)" % (form, refs(l), c_text(g))
        elif art == "grand total without list totals":
            familie, arg = "PRESENCE_CHAIN", "%s, PRAESENZ(alleHabenWert, %s), PRAESENZ(isLeer, %s)" % (
                form, c_text(g), refs(l))
        elif art == "grand total differs from the sum":
            familie, arg = "TOTAL_RECONCILE", "%s, %s, PARTS(%s)" % (form, c_text(g), refs(l))
        else:
            raise Fehler("%s: kind %s" % (regelid, art))
        daten.setdefault(g, {"teile": tuple(l)})[art] = regelid
        aus.append(zeile(familie, regelid, schluessel, 0, anker, texte[regelid], arg))
    return aus, daten


# The transfer of the special income and expense totals.
def uebertrag(zeilen, f):
    teil = section(zeilen, "Transfer of the special income and expense totals")
    felder = {}
    for r in anzahl(table_rows(teil, "| field | role | path |"), 4, "fields of the transfer"):
        pruefe_pfad(f, feld(r[0]), code(r[2], "path"))
        felder[r[1]] = feld(r[0])
    paare = {}
    for m in re.finditer(r"the (\w+) pair(?: is)? \(total `(E\d{7})`, carried-over value `(E\d{7})`\)", "\n".join(teil)):
        paare[m.group(1)] = (m.group(2), m.group(3))
    anzahl(paare, 2, "pairs of the transfer")
    texte = meldungen(teil, 6, "messages of the transfer")
    teile = {"carried over without the total": "TARGET_ONLY", "total not carried over": "SOURCE_ONLY",
             "carried over wrongly": "DIFFER"}
    aus, daten = [], {}
    for r in anzahl(table_rows(teil, "| rule id | key | pair | kind | anchor |"), 6, "rules of the transfer"):
        regelid, schluessel, paar, art, anker = text(r[0], "id"), text(r[1], "key"), r[2], r[3], feld(r[4])
        t, c = paare[{"income": "income", "expenses": "expense"}[paar]]
        if anker != c or art not in teile:
            raise Fehler("%s: anchor %s, kind %s" % (regelid, anker, art))
        daten.setdefault((t, c), {})[teile[art]] = regelid
        aus.append(zeile("TRANSFER", regelid, schluessel, 0, anker, texte[regelid],
                         "%s, %s, SOURCE_FIELD(%s)" % (gestalt(f, anker, gruppe=True), teile[art], c_text(t))))
    return aus, daten


def block_zeilen(f, jahr, blockpfad, rollen, ids, prozent, texte, schluessel_von, zeitraum=None):
    """The rows of one add-back block. rollen: A, K, H, R, S; ids: rule no. ->
    id; prozent: rule no. -> P; zeitraum: id -> period test of a ceiling."""
    a, k, h, r_, s = (rollen[x] for x in "AKHRS")
    for x in (a, k, h, r_):
        pruefe_pfad(f, x, blockpfad + "/Einz/" + x)
    pruefe_pfad(f, s, blockpfad + "/Sum/" + s)
    aus = []
    for nr, regelid in ids:
        erwartet = blockpfad + ("/Einz/" if nr in (1, 2, 4, 6) else "/") + "SE_" + regelid
        schluessel = schluessel_von(regelid)
        if schluessel != erwartet:
            raise Fehler("%s: key %s, expected %s" % (regelid, schluessel, erwartet))
        if nr == 1:
            z = zeile("PRESENCE_CHAIN", regelid, schluessel, 0, a, texte[regelid],
                      "%s, PRAESENZ(nichtGemeinsamAngegeben, %s)" % (gestalt(f, a, zeilen_von=a, gruppe=True),
                                                                   refs([a, k, h])))
        elif nr in (2, 6):
            periode = (zeitraum or {}).get(regelid, "NO_PERIOD")
            z = zeile("ADDBACK_LIMIT", regelid, schluessel, 0 if nr == 2 else 1, k, texte[regelid],
                      "%s, %s, %s, %s, %s" % (gestalt(f, k, zeilen_von=k, gruppe=True), c_text(h),
                                              "UNGLEICH" if nr == 2 else "GLEICH", periode,
                                              c_text(prozent[regelid])))
        elif nr == 3:
            z = zeile("TOTAL_RECONCILE", regelid, schluessel, 0, s, texte[regelid],
                      "%s, %s, PARTS(FELD_ZEILEN(%s))" % (gestalt(f, s, gruppe=True), c_text(s), c_text(h)))
        elif nr == 4:
            z = zeile("PRESENCE_COMPARE", regelid, schluessel, 0, r_, texte[regelid],
                      "%s, PRAESENZ(alleHabenWert, %s, %s), CMP(GROESSER, ZAHL(%s), ZAHL(%s))" % (
                          gestalt(f, r_, zeilen_von=r_, gruppe=True), c_text(r_), c_text(h), c_text(r_), c_text(h)))
        elif nr == 5:
            z = zeile("PRESENCE_CHAIN", regelid, schluessel, 0, s, texte[regelid],
                      "%s, PRAESENZ(hatWert, %s), PRAESENZ(isLeer, %s)" % (
                          gestalt(f, s, gruppe=True), ", ".join("FELD_ZEILEN(%s)" % c_text(x) for x in (a, k, h, r_)),
                          c_text(s)))
        else:
            raise Fehler("rule %d of block %s" % (nr, jahr))
        aus.append(z)
    return aus


# The yearly block: 2021, 2020 and 2018.
def jahresblock(zeilen, f):
    teil = section(zeilen, "Add-back of investment deductions: the yearly block")
    kopf = "| | 2021 | 2020 | 2018 |"
    reihen = table_rows(teil, kopf)
    jahre = ["2021", "2020", "2018"]
    zelle = {r[0]: r[1:] for r in reihen}
    texte = meldungen(teil, 18, "messages of the yearly block")
    rollen_namen = {"A": "description", "K": "actual costs", "H": "add-back", "R": "reduction", "S": "total"}
    regel_namen = {1: "rule 1", 2: "rule 2", 3: "rule 3", 4: "rule 4", 5: "rule 5", 6: "rule 6"}
    block = "\n".join(teil)
    beispiel = {}
    for m in re.finditer(r'has the key "([^"]+)"', block):
        beispiel[m.group(1).rsplit("_", 1)[1]] = m.group(1)
    aus, daten = [], []
    for j, jahr in enumerate(jahre):
        blockname = code(zelle["block"][j], "block")
        blockpfad = BASIS + blockname
        rollen = {}
        for x, n in rollen_namen.items():
            kandidaten = [k for k in zelle if k.startswith(n)]
            rollen[x] = feld(zelle[kandidaten[0]][j])
        ids = []
        for nr, n in regel_namen.items():
            kandidaten = [k for k in zelle if k.startswith(n + ",")]
            ids.append((nr, eins(r"`SE_(\d{6})`", zelle[kandidaten[0]][j], "rule %d" % nr)))
        p = text(zelle["percentage literal of rules 2 and 6"][j], "percentage")
        prozent = {i: p for nr, i in ids if nr in (2, 6)}
        # The keys: the block path, /Einz for the row rules, then the name.
        schluessel = {i: blockpfad + ("/Einz/" if nr in (1, 2, 4, 6) else "/") + "SE_" + i for nr, i in ids}
        for i, k in beispiel.items():
            if i in schluessel and schluessel[i] != k:
                raise Fehler("the stated key %s differs from the derived %s" % (k, schluessel[i]))
        aus += block_zeilen(f, jahr, blockpfad, rollen, ids, prozent, texte, schluessel.get)
        daten.append((jahr, blockname, tuple(rollen[x] for x in "AKHRS"), tuple(i for _, i in ids), p))
    return aus, daten


# 2019 and the deviating fiscal year.
def jahr_2019(zeilen, f):
    teil = section(zeilen, "Add-back of investment deductions from 2019 and the deviating fiscal year")
    bedeutung = {"the single asset": "A", "actual acquisition or production costs in the fiscal year": "K",
                 "add-back of the investment deduction": "H", "reduction": "R", "total of the add-backs": "S"}
    rollen = {}
    for r in table_rows(teil, "| field | internal number | path"):
        if r[4] in bedeutung:
            rollen[bedeutung[r[4]]] = feld(r[0])
    anzahl(rollen, 5, "roles of 2019")
    texte = meldungen(teil, 7, "messages of 2019")
    tabelle = anzahl(table_rows(teil, "| rule id | key | severity | anchor |"), 7, "rules of 2019")
    schluessel = {text(r[0], "id"): text(r[1], "key") for r in tabelle}
    blockname = eins(r"Ermittlung_Gewinn/(InvestAbzugsbetrag_P7g_VZm\d)/", next(iter(schluessel.values())), "block")
    block = "\n".join(teil)
    # The rules by their numbers of the yearly block, from the list of the
    # four block rules and the table "what it checks".
    nummer = {}
    for m in re.finditer(r'\n(\d)\. "(\d{6})", ([a-z ,-]+)', block):
        nummer[m.group(2)] = {"asset": 1, "sum": 3, "reduction": 4, "rows only": 5}[
            next(w for w in ("asset", "sum", "reduction", "rows only") if m.group(3).startswith(w))]
    prozent, zeitraum, ids = {}, {}, []
    for r in anzahl(table_rows(teil, "| rule id | severity | what it checks |"), 7, "checks of 2019"):
        i = text(r[0], "id")
        if i in nummer:
            ids.append((nummer[i], i))
            continue
        prozent[i] = eins(r"at most (\d+) percent", r[2], "percentage of " + i)
        zeitraum[i] = "PERIOD_EMPTY" if "no fiscal-year dates" in r[2] else "PERIOD_GIVEN"
        ids.append((2 if r[1] == "error" else 6, i))
    for i, (sk, sev, anker) in ((text(r[0], "id"), (text(r[1], "key"), r[2], feld(r[3]))) for r in tabelle):
        nr = dict((b, a) for a, b in ids)[i]
        if int(sev) != (1 if nr == 6 else 0):
            raise Fehler("%s: severity %s" % (i, sev))
    aus = block_zeilen(f, "2019", BASIS + blockname, rollen, ids, prozent, texte, schluessel.get, zeitraum)
    return aus, ("2019", blockname, tuple(rollen[x] for x in "AKHRS"), tuple(ids), prozent, zeitraum)


# 2017 and 2016, and line 81a.
def jahre_2017_2016(zeilen, f):
    teil = section(zeilen, "Add-back of investment deductions from 2017 and 2016")
    rolle = {"description": "A", "actual costs": "K", "add-back": "H", "reduction": "R", "total": "S"}
    rollen = [{}, {}]
    for r in anzahl(table_rows(teil, "| role | 2017 field | 2016 field |"), 5, "roles of 2017 and 2016"):
        rollen[0][rolle[r[0]]], rollen[1][rolle[r[0]]] = feld(r[1]), feld(r[2])
    texte = meldungen(teil, 13, "messages of 2017 and 2016")
    ids, schluessel = [[], []], {}
    blocks = [None, None]
    for r in anzahl(table_rows(teil, "| no. | 2017: rule name, id |"), 7, "members of 2017 and 2016"):
        nr = int(r[0])
        for j, zelle in enumerate(r[1:3]):
            if zelle == "none":
                continue
            i = text(eins(r'("\d{6}")', zelle, "id"), "id")
            if "`SE_%s`" % i not in zelle:
                raise Fehler("%s names another rule" % zelle)
            k = eins(r"`([A-Za-z0-9_/]+/SE_%s)`" % i, r[3], "key of " + i)
            schluessel[i] = BASIS + k
            blocks[j] = k.split("/")[0]
            ids[j].append((nr, i))
    aus = []
    daten = []
    for j, jahr in enumerate(("2017", "2016")):
        block = [(nr, i) for nr, i in ids[j] if nr != 7]
        prozent = {i: "40" for nr, i in block if nr in (2, 6)}
        aus += block_zeilen(f, jahr, BASIS + blocks[j], rollen[j], block, prozent, texte, schluessel.get)
        daten.append((jahr, blocks[j], tuple(rollen[j][x] for x in "AKHRS"), tuple(i for _, i in block), "40"))
    sieben = [i for nr, i in ids[1] if nr == 7]
    anzahl(sieben, 1, "rule 7")
    anker = rollen[1]["S"]
    if schluessel[sieben[0]] != BASIS + blocks[1] + "/Sum/SE_" + sieben[0]:
        raise Fehler("key of rule 7: %s" % schluessel[sieben[0]])
    aus.append(zeile("CUSTOM", sieben[0], schluessel[sieben[0]], 0, anker, texte[sieben[0]], None))
    if "40 percent" not in "\n".join(teil):
        raise Fehler("no ceiling of 40 percent")
    return aus, daten, sieben[0]


KOPF = ri.kopfzeile("gen_se_ausgleich_invest_regeln.py") + """
// The partners' special profit determination, part 2: the balancing items
// under section 4g, the grand totals of the reserve sides, the transfer of
// the special income and expense totals and the add-back of the investment
// deductions of 2016 to 2021, each over every participant of SE. The bodies
// of the RULE_CUSTOM rows are in ausgleich_invest.cpp.
"""


def main():
    args = ri.befehlszeile(__doc__, "beschreibung", (
        ("--out", "rules/se/ausgleich_invest.def"), ("--tabellen", "tests/rules_se/se_invest_tabellen.py")),
        metavar="FILE")
    try:
        with open(args.beschreibung, encoding="utf-8") as fh:
            zeilen = fh.read().split("\n")
        f = Formfelder()
        z1 = ausgleich(zeilen, f)
        z2, seiten = gesamtsummen(zeilen, f)
        z3, paare = uebertrag(zeilen, f)
        z4, jahre = jahresblock(zeilen, f)
        z5, b2019 = jahr_2019(zeilen, f)
        z6, jahre2, regel7 = jahre_2017_2016(zeilen, f)
        alle = sammle(((z1, 3, "4g"), (z2, 6, "reserve-side"), (z3, 6, "transfer"), (z4, 18, "yearly-block"),
                       (z5, 7, "2019"), (z6, 13, "2017 and 2016")), 53)
        regeln = KOPF + "\n" + "\n".join(ri.zeile_der_regel(z) for z in alle)
        tab = ['"""Kept by hand; scripts/gen_se_ausgleich_invest_regeln.py writes it anew from the tables of a new year.', "",
               "The reserve sides, the transfer pairs and the add-back blocks of the SE",
               'profit determination, as data for its case tables."""', "",
               "# grand total -> {'teile': list totals, kind: id}",
               "SEITEN = %r" % (seiten,),
               "# (total, carried-over value) -> {member: id}",
               "PAARE = %r" % (paare,),
               "# (year, block, (A, K, H, R, S), ids of rules 1 to 6, percentage)",
               "BLOECKE = %r" % (jahre + jahre2,),
               "# 2019: (year, block, (A, K, H, R, S), (rule no., id), id -> percentage, id -> period test)",
               "BLOCK_2019 = %r" % (b2019,),
               "REGEL_81A = %r" % (regel7,),
               "AUSGLEICH = %r" % ({z.familie: z.id for z in z1},)]
    except (Fehler, OSError, ValueError, KeyError, StopIteration, AttributeError, IndexError) as e:
        sys.exit("gen_se_ausgleich_invest_regeln: %s" % (e,))
    for pfad, inhalt in ((args.out, regeln), (args.tabellen, "\n".join(tab) + "\n")):
        ri.schreibe(pfad, inhalt)


if __name__ == "__main__":
    main()
