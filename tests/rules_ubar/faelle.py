#!/usr/bin/env python3
"""Case runner of the rules' case tables: the rules of every form through the host.

Usage: faelle.py --mirthost BIN --plugin SO --quelle DIR TABLE.py...

For every case of the tables it writes a full delivery (envelope, header,
UBAR) from one formally valid base declaration plus the case's field
values, runs `mirthost check --json` on it (with --hints where the case asks
for hints, always as a test case with the case's test date), reads the JSON
lines and compares the findings whose "errorId" belongs to the table's suite
(REGELN, its rule ids, or SUITE, its .def files below rules/; by default
the rules of rules/ubar/*.def) with the case's expected list of
("kind", "errorId", "rule", field, index, "text"). Kind, key and message of
an expected finding come from the rule's row in rules/**/*.def (read with
scripts/regelimport/bestand.py), its field placeholders ("$E6000016@-2@1@1@1$")
written out as the host writes them, and are compared byte for byte.
A case may name formal findings it expects (`formal`); a failing case that
names none shows the formal findings of its run beside its missing and
unexpected findings (a value the formal check refuses reaches no rule).
Partner instances are written by position with the helpers of beteiligte.py. A table with
`FORMAL = True` compares no rule ids, only the formal findings each case
names (the rules that report formal errors have no rule id of their own).

A table is a Python module with a list FAELLE of Fall objects, in the
folder of its form (tests/rules_ubar/, tests/rules_avubar/, tests/rules_se/,
tests/rules_avse/, tests/rules_er/, tests/rules_sz/, tests/rules_vorsatz_luf/,
the participant keys of AVSE, ER and SE in tests/rules_schluessel/); it
imports the runner, the helpers beside it and those of the other folders by
module name. Field values
are keyed by field id, with the indices of the field's repeated levels in
brackets ("E6006604[2]" is row 2, "E6300001[3]" participant 3); None removes
a base value. An element none of whose fields the case gives is left out
(a data group, a group's Sum). A table's LUECKEN maps the path of a list
("/AVUBAR/Grundstueck/Gebaeude/Einz") to a neutral (field, value) that fills
the rows before the highest row a case gives, so that each value stands in
its row. Expected findings are a list of B(rule id, field), or a
function of the case's values returning one (the oracles compute dates with
datetime and amounts with fractions.Fraction).

With --ablage DIR the runner writes every case's delivery to DIR (one
NAME.xml per case, the mirthost options of its run in NAME.args, one per
line) in place of running it: the corpus of scripts/compare_findings.

Standard library only; exits 1 when a case fails.
"""

import argparse
import concurrent.futures
import datetime
import fractions
import glob
import importlib.util
import json
import os
import re
import subprocess
import sys
import tempfile
import xml.sax.saxutils

HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HIER, "..", "..", "scripts"))
from regelimport import bestand  # noqa: E402

DATEN_NAMESPACE = "urn:mirt:kalvor:q35:2022"
TRANSFER_NAMESPACE = "urn:mirt:kalvor:transfer:11"
VZ = 2022
HEUTE = "20230515"
EMPFAENGER = "9181"


# --- What the tables use ------------------------------------------------------

class B:
    """An expected finding of rule `regel` (its id) at field `feld`; `index` is
    the finding's "index" (the participant's instance, "1" elsewhere). Kind,
    key and message are the rule's row's: a case does not write them again."""

    def __init__(self, regel, feld, *, index="1"):
        self.regel, self.feld, self.index = regel, feld, index

    def __repr__(self):
        return "B(%r, %r)" % (self.regel, self.feld)


class Fall:
    """A case; `ergebnis`, when given, is the result code the run must end with.
    `ohne` names data groups by path ("/AVUBAR") whose values the case leaves
    out, base and case alike; with `geordnet` the findings are compared in the
    order the host reports them. `formal`, when given, lists the formal
    findings the run must report, as ("errorId", field) or ("errorId",
    field, text): a value the formal check refuses never reaches a rule.
    `empfaenger` is the recipient of the data block (a tax-office number;
    blank for none)."""

    def __init__(self, name, werte, erwartet, hinweise=False, heute=HEUTE, ergebnis=None, ohne=(), geordnet=False,
                 formal=None, empfaenger=EMPFAENGER):
        self.name, self.werte, self.erwartet = name, werte, erwartet
        self.hinweise, self.heute, self.ergebnis = hinweise, heute, ergebnis
        self.ohne, self.geordnet, self.formal = tuple(ohne), geordnet, formal
        self.empfaenger = empfaenger


def betrag(text):
    """An amount in display form ("1.234,50" or "12,50") as a Fraction; None for no value."""
    if text is None:
        return None
    return fractions.Fraction(text.replace(".", "").replace(",", "."))


def datum(text):
    """A date "dd.mm.yyyy" as a datetime.date; None for no value."""
    if text is None:
        return None
    return datetime.datetime.strptime(text, "%d.%m.%Y").date()


def tag_monat(text):
    """A date "dd.mm." as (month, day); None for no value."""
    if text is None:
        return None
    d = datetime.datetime.strptime(text + "2000", "%d.%m.%Y").date()
    return (d.month, d.day)


def heute_von(fall):
    return datetime.datetime.strptime(fall.heute, "%Y%m%d").date()


# --- The form: field paths and their order ---------------------------------

class Formular:
    """Field paths, repeated containers and the field order, from the form's tables."""

    def __init__(self, tabellen):
        self.pfad, self.nummer, self.wiederholt = {}, {}, set()
        feld = re.compile(r'^\s*\{(\d+), "([^"]+)", "(/[^"]*)", ')
        container = re.compile(r'^\s*\{"(/[^"]*)", (\d+),')
        in_container = False
        with open(tabellen, encoding="utf-8") as f:
            for zeile in f:
                if "kQ35Container[] = {" in zeile:
                    in_container = True
                m = container.match(zeile) if in_container else feld.match(zeile)
                if m and in_container:
                    if int(m.group(2)) > 1:
                        self.wiederholt.add(m.group(1))
                elif m:
                    self.pfad[m.group(2)] = m.group(3)
                    self.nummer[m.group(3)] = int(m.group(1))
        # Order of a path element: the smallest field number below it.
        self.rang = {}
        for pfad, n in self.nummer.items():
            teile = pfad.strip("/").split("/")
            for i in range(1, len(teile) + 1):
                p = "/" + "/".join(teile[:i])
                self.rang[p] = min(n, self.rang.get(p, n))

    def instanz(self, schluessel):
        """"E6006604[2]" -> [(element, index), ...] along the field's path."""
        m = re.fullmatch(r"([A-Za-z_0-9]+)(?:\[([\d,]+)\])?", schluessel)
        if not m or m.group(1) not in self.pfad:
            raise KeyError("unknown field %s" % schluessel)
        indizes = [int(i) for i in m.group(2).split(",")] if m.group(2) else []
        teile = self.pfad[m.group(1)].strip("/").split("/")
        ergebnis, k = [], 0
        for i, name in enumerate(teile):
            pfad = "/" + "/".join(teile[:i + 1])
            index = 1
            if pfad in self.wiederholt and i + 1 < len(teile):
                index = indizes[k] if k < len(indizes) else 1
                k += 1
            ergebnis.append((name, index))
        if k < len(indizes):
            raise KeyError("%s has fewer repeated levels than indices" % schluessel)
        return ergebnis

    def feldtext(self, schluessel):
        """The field as the host names it: "/UBAR[1]/Allg[1]/E6000017[1]"."""
        return "".join("/%s[%d]" % e for e in self.instanz(schluessel))

    def payload(self, werte, fueller=None):
        """The <Q35> element with the values, elements in the form's order.
        `fueller` maps the path of a repeated container to a (field, value)
        that fills its instances before the highest one given (a delivery may
        hold no empty instance); without one, the instances given follow one
        another from 1."""
        fueller = fueller or {}
        baum = {}
        for schluessel, wert in werte.items():
            knoten = baum
            pfad = ""
            for name, index in self.instanz(schluessel):
                pfad += "/" + name
                knoten = knoten.setdefault((self.rang[pfad], name, index), {})
            knoten[None] = wert

        def schreibe(knoten, pfad):
            teile, vorher = [], None
            for k in sorted(k for k in knoten if k is not None):
                kindpfad = pfad + "/" + k[1]
                if kindpfad in fueller:
                    # The rows before this one that hold no value get the filler.
                    erste = vorher[2] + 1 if vorher is not None and vorher[:2] == k[:2] else 1
                    feld, wert = fueller[kindpfad]
                    teile.extend(["<%s><%s>%s</%s></%s>" % (k[1], feld, xml.sax.saxutils.escape(wert), feld, k[1])]
                                 * (k[2] - erste))
                kind = knoten[k]
                inhalt = xml.sax.saxutils.escape(kind[None]) if None in kind else schreibe(kind, kindpfad)
                teile.append("<%s>%s</%s>" % (k[1], inhalt, k[1]))
                vorher = k
            return "".join(teile)

        return '<Q35 xmlns="%s" version="2022">%s</Q35>' % (DATEN_NAMESPACE, schreibe(baum, ""))


# The base declaration: formally valid, none of the suite's rules reports.
BASIS = {
    "E6000016": "Maria Holzmann",
    "E6000017": "Schreinerei",
    "E6000019": "2",
    "E6000023": "Werkstattweg 12",
    "E6000024": "80331",
    "E6000025": "München",
    "E6000602": "350",
    "E6000603": "2",
    "E6000604": "1",
    "E6005301": "0,00",
    "E6001201": "0,00",
    # Lines 89 and 90 carry lines 22 and 88; lines 104, 107 and 109 of the
    # profit computation are consistent with their terms.
    "E6005501": "0,00",
    "E6005601": "0,00",
    "E6006801": "0,00",
    "E6007002": "0,00",
    "E6007202": "0,00",
    "Unterfallart": "77",
    "Vorgang": "01",
    "StNr": "9181081508155",
    "Zeitraum": "2022",
    "AbsName": "Kanzlei Beispiel",
    "AbsStr": "Musterstr. 1",
    "AbsPlz": "80331",
    "AbsOrt": "München",
    "Copyright": "Beispiel-Steuersoftware",
    "OrdNrArt": "S",
    "Bescheid": "2",
}

LIEFERUNG = """<?xml version="1.0" encoding="UTF-8"?>
<Kalvor xmlns="%s" version="11">
  <TransferHeader version="11">
    <Verfahren>KalvorErklaerung</Verfahren>
    <DatenArt>UBAR</DatenArt>
    <Vorgang>send-Auth</Vorgang>
    <Testmerker>700000004</Testmerker>
    <HerstellerID>74931</HerstellerID>
    <DatenLieferant>Kanzlei Beispiel, Musterstr. 1, 80331 München</DatenLieferant>
  </TransferHeader>
  <DatenTeil>
    <Nutzdatenblock>
      <NutzdatenHeader version="11">
        <NutzdatenTicket>UBAR-2022-0001</NutzdatenTicket>
        <Empfaenger id="F">%s</Empfaenger>
        <Hersteller>
          <ProduktName>Beispiel-Steuersoftware</ProduktName>
          <ProduktVersion>2022.1</ProduktVersion>
        </Hersteller>
        <DatenLieferant>Kanzlei Beispiel</DatenLieferant>
      </NutzdatenHeader>
      <Nutzdaten>%s</Nutzdaten>
    </Nutzdatenblock>
  </DatenTeil>
</Kalvor>
"""


# --- The rules of the suite ---------------------------------------------------

def lies_def(pfad):
    """Rule id -> its row (a Regel: kind, key, message, name, ...) of one .def file."""
    return bestand.nach_id(bestand.regeln_der_datei(pfad))


def lies_regeln(quelle):
    """Rule id -> its row, of every row of rules/**/*.def."""
    return bestand.nach_id(bestand.regeln_des_baums(quelle))


def suite(modul, quelle, regeln):
    """The rule ids a table's cases compare: REGELN (ids) or SUITE (.def files
    below rules/) of the table; without either, the rules of rules/ubar/*.def.
    A FORMAL table compares none."""
    if getattr(modul, "FORMAL", False):
        if any(f.formal is None for f in modul.FAELLE):
            sys.exit("%s: a case of a FORMAL table names no formal findings" % modul.__name__)
        return frozenset()
    if hasattr(modul, "REGELN"):
        ids = set(modul.REGELN)
    else:
        dateien = getattr(modul, "SUITE", None)
        if dateien is None:
            verzeichnis = os.path.join(quelle, "rules", "ubar")
            dateien = ["ubar/" + n for n in os.listdir(verzeichnis) if n.endswith(".def")]
        ids = set()
        for d in dateien:
            ids |= set(lies_def(os.path.join(quelle, "rules", d)))
    unbekannt = ids - set(regeln)
    if unbekannt or not ids:
        sys.exit("%s: suite %s" % (modul.__name__, "empty" if not ids else "names no row: %s" % sorted(unbekannt)))
    return frozenset(ids)


# --- Running ------------------------------------------------------------------

def werte_von(fall, formular):
    """The values of the case's delivery: the base, the case's values and
    removals, without the groups the case leaves out."""
    werte = dict(BASIS)
    for k, v in fall.werte.items():
        if v is None:
            werte.pop(k, None)
        else:
            werte[k] = v
    for gruppe in fall.ohne:
        werte = {k: v for k, v in werte.items()
                 if not formular.pfad[k.split("[")[0]].startswith(gruppe.rstrip("/") + "/")}
    return werte


PLATZHALTER = re.compile(r"\$(\w+)@-2((?:@\d+)+)\$")


def expandiert(text, formular):
    """A row's message as the host shows it: each field placeholder
    "$Name@-2@1@1$" becomes "$/Vorsatz[1]/Name[1]$", one index per level."""
    def ersetze(m):
        teile = formular.pfad[m.group(1)].strip("/").split("/")
        indizes = [int(i) for i in m.group(2).strip("@").split("@")]
        if len(indizes) != len(teile):
            return m.group(0)
        return "$" + "".join("/%s[%d]" % e for e in zip(teile, indizes)) + "$"
    return PLATZHALTER.sub(ersetze, text)


def erwartete(fall, formular, regeln):
    """The case's expected findings as the host reports them: rule and field
    from the case, kind, key and message from the rule's row."""
    liste = fall.erwartet(werte_von(fall, formular), fall) if callable(fall.erwartet) else fall.erwartet
    aus = []
    for b in liste:
        r = regeln[b.regel]
        aus.append(("hint" if r.art == 1 else "error", b.regel, r.schluessel, formular.feldtext(b.feld), b.index,
                    expandiert(r.meldung, formular)))
    return aus if fall.geordnet else sorted(aus)


def lieferung(fall, formular):
    return LIEFERUNG % (TRANSFER_NAMESPACE, xml.sax.saxutils.escape(fall.empfaenger),
                        formular.payload(werte_von(fall, formular), fall.luecken))


def optionen(fall):
    """The options of the case's check besides the file, the output and the plug-in."""
    # The rule cases go to the plug-in as they are; the host's validation
    # against the schemas has its own tests.
    aus = ["--json", "--no-validate", "--test-case", "--setting", "test.datum=" + fall.heute]
    if fall.hinweise:
        aus.append("--hints")
    return aus


def laufe(fall, args, formular, regeln):
    with tempfile.NamedTemporaryFile("w", suffix=".xml", encoding="utf-8", delete=False) as f:
        f.write(lieferung(fall, formular))
        datei = f.name
    try:
        befehl = [args.mirthost, "check", datei, "--plugin", args.plugin] + optionen(fall)
        lauf = subprocess.run(befehl, capture_output=True, text=True, encoding="utf-8")
    finally:
        os.unlink(datei)
    if lauf.returncode not in (0, 1):
        return ["mirthost exited with %d: %s" % (lauf.returncode, lauf.stderr.strip())]
    gefunden, ergebnis, formal = [], None, []
    for z in lauf.stdout.splitlines():
        j = json.loads(z)
        if j.get("kind") in ("error", "hint") and j.get("errorId") in fall.suite:
            gefunden.append((j["kind"], j["errorId"], j["rule"], j["field"], j["index"], j["text"]))
        elif j.get("kind") == "error" and j.get("rule") == "formalePruefung":
            formal.append((j["errorId"], j["field"], j["text"]))
        elif j.get("kind") == "result":
            ergebnis = j["code"]
    if fall.ergebnis is not None and ergebnis != fall.ergebnis:
        return ["result code %s, expected %d" % (ergebnis, fall.ergebnis)]
    if fall.formal is not None:
        # A text is compared where the case gives one ("" stands for any).
        erwartet_formal = sorted((e[0], formular.feldtext(e[1]), e[2] if len(e) == 3 else "") for e in fall.formal)
        mit_text = {(e, f) for e, f, t in erwartet_formal if t}
        ist = sorted((e, f, t if (e, f) in mit_text else "") for e, f, t in formal)
        if ist != erwartet_formal:
            return ["formal findings %s, expected %s" % (ist, erwartet_formal)]
    try:
        erwartet = erwartete(fall, formular, regeln)
    except (AssertionError, KeyError, ValueError) as e:
        # A table's oracle that disagrees with its case fails that case alone.
        return ["expected findings not computed: %s: %s" % (type(e).__name__, e)]
    if (gefunden if fall.geordnet else sorted(gefunden)) == erwartet:
        return []
    if fall.geordnet and sorted(gefunden) == sorted(erwartet):
        return ["findings in the order %s, expected %s" % ([g[1:5] for g in gefunden], [e[1:5] for e in erwartet])]
    fehlt = [e for e in erwartet if e not in gefunden]
    zuviel = [g for g in sorted(gefunden) if g not in erwartet]
    aus = ["missing %s" % (e,) for e in fehlt] + ["unexpected %s" % (g,) for g in zuviel]
    if fall.formal is None:
        # A value the formal check refuses reaches no rule: what may have kept a rule silent.
        aus += ["unexpected formal finding %s" % (f,) for f in formal]
    return aus


def lege_ab(faelle, formular, verzeichnis):
    """Writes each case's delivery and the options of its run to the directory."""
    os.makedirs(verzeichnis, exist_ok=True)
    for nummer, fall in enumerate(faelle):
        name = re.sub(r"[^A-Za-z0-9_.-]+", "_", "%s__%04d_%s" % (fall.tabelle, nummer, fall.name))[:150]
        with open(os.path.join(verzeichnis, name + ".xml"), "w", encoding="utf-8") as f:
            f.write(lieferung(fall, formular))
        with open(os.path.join(verzeichnis, name + ".args"), "w", encoding="utf-8") as f:
            f.write("".join(o + "\n" for o in optionen(fall)))


def tabellen(quelle):
    """Every case table of the source tree `quelle`: each form's in its own
    folder, tests/rules_<form>/faelle_<topic>.py, by folder and name."""
    return sorted(glob.glob(os.path.join(quelle, "tests", "rules_*", "faelle_*.py")))


def suchpfad(quelle):
    """Puts this runner's folder and every folder of case tables on the import
    path: a table imports the runner (B, Fall), the helpers beside it and those
    of another form's folder by module name, so no module name occurs in two
    of them."""
    ordner = [HIER] + sorted({os.path.dirname(os.path.abspath(t)) for t in tabellen(quelle)} - {HIER})
    gesehen = {}
    for o in ordner:
        for n in os.listdir(o):
            if n.endswith(".py"):
                if n in gesehen:
                    sys.exit("%s occurs in %s and in %s: a case table's module names one module" % (n, gesehen[n], o))
                gesehen[n] = o
    for o in reversed(ordner):
        if o not in sys.path:
            sys.path.insert(0, o)


def lade(pfad, quelle, regeln):
    if os.path.dirname(os.path.abspath(pfad)) not in sys.path:
        sys.path.append(os.path.dirname(os.path.abspath(pfad)))
    spec = importlib.util.spec_from_file_location(os.path.splitext(os.path.basename(pfad))[0], pfad)
    modul = importlib.util.module_from_spec(spec)
    sys.modules[spec.name] = modul
    spec.loader.exec_module(modul)
    ids = suite(modul, quelle, regeln)
    for fall in modul.FAELLE:
        fall.suite = ids
        fall.luecken = getattr(modul, "LUECKEN", {})
        fall.tabelle = spec.name
    return modul.FAELLE


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--mirthost")
    ap.add_argument("--plugin")
    ap.add_argument("--ablage", help="write the deliveries to this directory instead of running them")
    ap.add_argument("--quelle", required=True, help="the source tree")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("tabellen", nargs="+")
    args = ap.parse_args()
    suchpfad(args.quelle)
    formular = Formular(os.path.join(args.quelle, "validator", "meta", "Q35Tabellen.cpp"))
    regeln = lies_regeln(args.quelle)
    faelle = [f for t in args.tabellen for f in lade(t, args.quelle, regeln)]
    if not faelle:
        sys.exit("no cases")
    if args.ablage:
        lege_ab(faelle, formular, args.ablage)
        print("%d deliveries written to %s" % (len(faelle), args.ablage))
        return
    if not args.mirthost or not args.plugin:
        ap.error("--mirthost and --plugin are required unless --ablage is given")
    # Every rule of the suite is built.
    info = subprocess.run([args.mirthost, "info", "--missing-rules", "--plugin", args.plugin], capture_output=True,
                          text=True, encoding="utf-8")
    fehlend = set(info.stdout.split()) & {regeln[i].name for f in faelle for i in f.suite}
    if info.returncode != 0 or fehlend:
        sys.exit("mirthost info: %s not built%s" % (sorted(fehlend), "" if info.returncode == 0 else
                                                    " (exit status %d)" % info.returncode))
    fehler = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for fall, ergebnis in zip(faelle, pool.map(lambda f: laufe(f, args, formular, regeln), faelle)):
            if ergebnis:
                fehler += 1
                print("FAIL %s" % fall.name)
                for zeile in ergebnis:
                    print("    " + zeile)
    print("%d of %d cases passed" % (len(faelle) - fehler, len(faelle)))
    sys.exit(1 if fehler else 0)


if __name__ == "__main__":
    main()
