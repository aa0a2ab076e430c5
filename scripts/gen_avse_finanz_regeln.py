#!/usr/bin/env python3
"""Write the rule rows of the partners' asset register AVSE for the financial
and current assets, the pooled items and the total of release amounts.

Usage: gen_avse_finanz_regeln.py FILE [FILE ...] [--out DIR] [--quelle ROOT]

Each FILE is a Markdown description of AVSE rules; the script looks for its
six rule sections in all of them. From those sections it takes every rule's
name, key, rule id, anchor, message and fields (the list and column tables,
the member tables, the test lists and the message bullets) and writes one
.def file per family and section into DIR (default rules/avse):

    finanz_bezeichnung.def     a list row with an amount needs its designation
    finanz_summe_fehlt.def     rows of a column given, its sum empty
    finanz_summe_abgleich.def  a column sum against the sum of its rows
    finanz_schlusswert.def     closing book values of the financial and
                               current assets, sums and rows
    sammelposten_restwert.def  residual values of the pooled items
    sammelposten_vzm4.def      the pool of the fourth earlier year: its
                               release against its begin value
    aufloesung_gesamt.def      the total of release amounts against the pools
    sammelposten_praesenz.def  values of the earlier years' pools and the
                               total of releases given together
    sammelposten_vzm4_leer.def the fourth earlier year: one value non-zero,
                               the other empty
    schlusswert_praesenz.def   closing values and their basis given together

The conditions come from the families (rules/frame/Familien.h); the shape
of every row follows from its anchor's path in the committed field table.

Stops, writing nothing, unless it finds 19, 17, 12, 12, 10 and 16 rules (86
in all), each id equals the digits of its name, each key is its section
path + "/" + name and stands in the committed dispatch lists, and every
field is a field of the committed field table. Standard library only.
"""

import re

import regelimport as ri
from regelimport.markdown import cells, section
from regelimport.zellen import erster_code, markierte_felder

BEZEICHNUNG = "Designations of list rows and sums required"
ABGLEICH = "Sum reconciliation of financial assets, current assets and pooled items"
SCHLUSSWERT = "Closing book values of financial and current assets"
SAMMELPOSTEN = "Pooled items: residual values and release amounts"
VORJAHRE = "AVSE pooled items of earlier years and the total of releases"
PRAESENZ = "AVSE closing book values of sums and rows"
ANZAHL = {BEZEICHNUNG: 19, ABGLEICH: 17, SCHLUSSWERT: 12, SAMMELPOSTEN: 12, VORJAHRE: 10, PRAESENZ: 16}
GESAMT = 86
# Rules per section of the reconciliation.
ABGLEICH_JE_ABSCHNITT = {"/AVSE/Finanzanlage/Unternehmensanteile": 5, "/AVSE/Finanzanlage/Andere": 5,
                         "/AVSE/Sammelposten_VZ": 3, "/AVSE/Umlaufvermoegen": 4}


Fehler = ri.Fehler


text = ri.zitat


c = ri.c_text


def feldliste(felder):
    return ", ".join(c(f) for f in felder)


def tabelle(teil, kopf, wo):
    """The rows of the table whose header has exactly the cells `kopf`."""
    for i, z in enumerate(teil):
        if z.startswith("|") and cells(z) == kopf:
            zeilen = []
            for r in teil[i + 2:]:
                if not r.startswith("|"):
                    break
                zeilen.append(cells(r))
            if not zeilen:
                break
            return zeilen
    raise Fehler("%s: no table %s" % (wo, " | ".join(kopf)))


_BULLET = re.compile(r'^- ((?:`AVSE_\d{6}`(?:, | and )?)+)(?: \(the same text\))?: "(.*)"$')


def meldungen(teil):
    """name -> message of the message bullets; a bullet may name several rules."""
    aus = {}
    for z in teil:
        m = _BULLET.match(z)
        if not m:
            continue
        for name in re.findall(r"`(AVSE_\d{6})`", m.group(1)):
            if name in aus:
                raise Fehler("two messages of %s" % name)
            aus[name] = m.group(2)
    return aus


class Formular(ri.Formfelder):
    def liegt_in(self, feld, abschnitt, wo):
        if not self.pfad_von(feld).startswith(abschnitt + "/"):
            raise Fehler("%s: %s does not lie in %s" % (wo, feld, abschnitt))


def gruppe(formular, anker):
    return ri.gestalt(formular, anker, gruppe=True)


def gestalt_im_abschnitt(formular, abschnitt, anker):
    """GROUP(T) on a Sum or a group, GROUP_ROWS(T, P) on the rows of Einz."""
    if abschnitt.endswith("/Einz"):
        return ri.gestalt(formular, anker, zeilen_von=anker, gruppe=True)
    return gruppe(formular, anker)


# --- Designations and sums required ---------------------------------------------

def bezeichnung(teil, formular):
    wo = BEZEICHNUNG
    spalten = {}  # list -> [(row field, sum field)]
    liste = None
    for t in tabelle(teil, ["List", "Column (label of the row field)", "Row field", "Sum field"], wo):
        if t[0]:
            liste = t[0]
        spalten.setdefault(liste, []).append((erster_code(t[2]), erster_code(t[3])))
    pfade = {}  # list name -> (section path, designation)
    for t in tabelle(teil, ["List", "Nesting levels of a field reference", "Row level", "Designation field"], wo):
        m = re.match(r"(.+?), `(/AVSE/[^`]+)/Einz` and `/Sum`", t[0])
        if not m:
            raise Fehler("%s: list %r" % (wo, t[0]))
        abschnitt, anker = m.group(2), erster_code(t[3])
        if formular.zeilenebene(anker) != int(t[2]):
            raise Fehler("%s: %s lies at row level %d, the table says %s" % (wo, anker, formular.zeilenebene(anker), t[2]))
        pfade[m.group(1)] = (abschnitt, anker)
    if sorted(pfade) != sorted(spalten):
        raise Fehler("%s: the list and column tables name different lists" % wo)
    texte = meldungen(teil)
    regeln = []
    for t in tabelle(teil, ["Rule", "Rule id", "Rule key", "Designation (anchor)", "Amounts, in test order",
                            "Differs from `AVSE_656510`"], wo):
        name, anker, werte = erster_code(t[0]), erster_code(t[3]), markierte_felder(t[4])
        liste = next((n for n, (_, d) in pfade.items() if d == anker), None)
        if liste is None or werte != [z for z, _ in spalten[liste]]:
            raise Fehler("%s: the amounts are not the row fields of its list, in order" % name)
        abschnitt = pfade[liste][0]
        for f in [anker] + werte:
            formular.liegt_in(f, abschnitt + "/Einz", name)
        r = ri.Regel(name, schluessel=text(t[2]), regelid=text(t[1]), anker=anker, familie="PRESENCE_CHAIN", argumente=[], datei="finanz_bezeichnung")
        r.argumente = [ri.gestalt(formular, anker, zeilen_von=anker, gruppe=True),
                       "PRAESENZ(isLeer, %s)" % c(anker), "PRAESENZ(hatWert, %s)" % feldliste(werte)]
        regeln.append(r)
    paare = {p for ps in spalten.values() for p in ps}
    for t in tabelle(teil, ["Rule", "Rule id", "Rule key", "Row column", "Sum (anchor)", "Nesting levels"], wo):
        name, zeile, summe = erster_code(t[0]), erster_code(t[3]), erster_code(t[4])
        if (zeile, summe) not in paare:
            raise Fehler("%s: %s and %s are no column of the lists" % (name, zeile, summe))
        ebenen = {"four": 4, "five": 5}.get(t[5].split(" ")[0])
        if ebenen != formular.ebenen(summe):
            raise Fehler("%s: %s has %d levels, the table says %r" % (name, summe, formular.ebenen(summe), t[5]))
        r = ri.Regel(name, schluessel=text(t[2]), regelid=text(t[1]), anker=summe, familie="PRESENCE_CHAIN", argumente=[], datei="finanz_summe_fehlt")
        r.argumente = [gruppe(formular, summe), "PRAESENZ(hatWert, FELD_ZEILEN(%s))" % c(zeile),
                       "PRAESENZ(isLeer, %s)" % c(summe)]
        regeln.append(r)
    return regeln, texte


# --- Sum reconciliation -----------------------------------------------------------

def abgleich(teil, formular):
    je = {}
    regeln = []
    for t in tabelle(teil, ["Rule", "Rule id", "Section path of the key", "Sum field S (anchor)", "Column field C",
                            "Column"], ABGLEICH):
        name, abschnitt, summe, zeile = erster_code(t[0]), erster_code(t[2]), erster_code(t[3]), erster_code(t[4])
        if formular.pfad_von(summe) != abschnitt + "/Sum/" + summe or \
                formular.pfad_von(zeile) != abschnitt + "/Einz/" + zeile:
            raise Fehler("%s: %s or %s does not lie in %s" % (name, summe, zeile, abschnitt))
        je[abschnitt] = je.get(abschnitt, 0) + 1
        r = ri.Regel(name, schluessel=abschnitt + "/" + name, regelid=text(t[1]), anker=summe, familie="TOTAL_RECONCILE", argumente=[], datei="finanz_summe_abgleich")
        r.argumente = [gruppe(formular, summe), c(summe), "PARTS(FELD_ZEILEN(%s))" % c(zeile)]
        regeln.append(r)
    if je != ABGLEICH_JE_ABSCHNITT:
        raise Fehler("%s: rules per section %r" % (ABGLEICH, je))
    return regeln, meldungen(teil)


# --- Closing book values of financial and current assets ---------------------------

def terme_argument(erster, zugang, abgang):
    """The TERMS argument of a closing-value row: first term plus additions minus disposals."""
    return "TERMS(%s, PLUS(%s), MINUS(%s))" % (c(erster), c(zugang), c(abgang))


def schlusswert(teil, formular):
    regeln = []
    for t in tabelle(teil, ["Rule key", "Rule id", "Section path", "Check", "Closing value", "First term",
                            "Additions", "Disposals", "List 2"], SCHLUSSWERT):
        name, abschnitt, pruefung = erster_code(t[0]), erster_code(t[2]), t[3]
        anker, erster, zugang, abgang = erster_code(t[4]), erster_code(t[5]), erster_code(t[6]), erster_code(t[7])
        for f in (anker, erster, zugang, abgang):
            formular.liegt_in(f, abschnitt, name)
        rolle, liste = {("mismatch", "first term, additions"): ("DIFF", [erster, zugang]),
                        ("negative", "all three terms"): ("NEG", [erster, zugang, abgang])}.get((pruefung, t[8]),
                                                                                                 (None, None))
        if rolle is None:
            raise Fehler("%s: check %r with list 2 %r" % (name, pruefung, t[8]))
        r = ri.Regel(name, schluessel=abschnitt + "/" + name, regelid=text(t[1]), anker=anker, familie="CLOSING_VALUE", argumente=[], datei="finanz_schlusswert")
        r.argumente = [gestalt_im_abschnitt(formular, abschnitt, anker), rolle,
                       "PRESENCE(%s)" % feldliste(liste), terme_argument(erster, zugang, abgang)]
        regeln.append(r)
    return regeln, meldungen(teil)


# --- Pooled items: residual values and release amounts -----------------------------

def sammelposten(teil, formular):
    regeln = []
    for t in tabelle(teil, ["Rule key", "Rule id", "Section path", "Kind", "Anchor", "Base", "Release",
                            "First test", "Second test", "Relations"], SAMMELPOSTEN):
        name, abschnitt, art, anker = erster_code(t[0]), erster_code(t[2]), t[3].split(",")[0], erster_code(t[4])
        erster, zweiter, bezug = t[7], t[8], t[9]
        freigaben = markierte_felder(t[6])
        if art in ("A", "B"):
            basis, freigabe = erster_code(t[5]), erster_code(t[6])
            for f in (anker, basis, freigabe):
                formular.liegt_in(f, abschnitt, name)
            if erster != "`alleHabenWert`: `%s`" % anker:
                raise Fehler("%s: first test %r" % (name, erster))
            if art == "A":
                if zweiter != "`alleHabenWert`: `%s`" % basis or \
                        bezug != "D >= 0 (code 4), then residual != D (code 1)":
                    raise Fehler("%s: kind A with %r, %r" % (name, zweiter, bezug))
                rolle, praesenz = "DIFF", "PRESENCE_ALL(%s)" % c(basis)
            else:
                if zweiter != "`hatWert`: `%s`, `%s`" % (basis, freigabe) or bezug != "D < 0 (code 2)":
                    raise Fehler("%s: kind B with %r, %r" % (name, zweiter, bezug))
                rolle, praesenz = "NEG", "PRESENCE(%s)" % feldliste([basis, freigabe])
            r = ri.Regel(name, schluessel=abschnitt + "/" + name, regelid=text(t[1]), anker=anker, familie="CLOSING_VALUE", argumente=[], datei="sammelposten_restwert")
            r.argumente = [gestalt_im_abschnitt(formular, abschnitt, anker), rolle, praesenz,
                           "TERMS(%s, MINUS(%s))" % (c(basis), c(freigabe))]
        elif art == "C":
            basis, freigabe = erster_code(t[5]), erster_code(t[6])
            if anker != freigabe or erster != "`alleHabenWert`: `%s`" % freigabe or \
                    zweiter != "`alleHabenWert`: `%s`" % basis or bezug != "release != base (code 1)":
                raise Fehler("%s: kind C with %r, %r, %r" % (name, erster, zweiter, bezug))
            for f in (basis, freigabe):
                formular.liegt_in(f, abschnitt, name)
            r = ri.Regel(name, schluessel=abschnitt + "/" + name, regelid=text(t[1]), anker=anker, familie="PRESENCE_COMPARE", argumente=[], datei="sammelposten_vzm4")
            r.argumente = [gruppe(formular, anker), "PRAESENZ(alleHabenWert, %s)" % c(freigabe),
                           "PRAESENZ(alleHabenWert, %s)" % c(basis),
                           "CMP(UNGLEICH, ZAHL(%s), ZAHL(%s))" % (c(freigabe), c(basis))]
        elif art == "D":
            if t[5] != "none" or len(freigaben) != 5 or erster != "`alleHabenWert`: `%s`" % anker or \
                    zweiter != "`hatWert`: the five release amounts" or bezug != "`%s` != sum of the five (code 1)" % anker:
                raise Fehler("%s: kind D with %r, %r, %r" % (name, erster, zweiter, bezug))
            formular.liegt_in(anker, abschnitt, name)
            for f in freigaben:
                if not formular.pfad_von(f).startswith("/AVSE/Sammelposten_VZ"):
                    raise Fehler("%s: %s is no release amount of a pool" % (name, f))
            r = ri.Regel(name, schluessel=abschnitt + "/" + name, regelid=text(t[1]), anker=anker, familie="TOTAL_RECONCILE", argumente=[], datei="aufloesung_gesamt")
            r.argumente = [gruppe(formular, anker), c(anker), "PARTS(%s)" % feldliste(freigaben)]
        else:
            raise Fehler("%s: kind %r" % (name, t[3]))
        regeln.append(r)
    return regeln, meldungen(teil)


# --- Earlier years' pools and the total of releases ---------------------------------

_TEST = re.compile(r'^`(hatWert|alleHabenWert|isLeer)` \{(.*)\}$')
_VERGLEICH = re.compile(r'^`vergleiche` code 1 \("(E\d{7})", "0"\)$')


def vorjahre(teil, formular):
    regeln = []
    texte = {}
    for t in tabelle(teil, ["Rule", "Section", "Tests in order (each must not be false)", "Anchor", "Message"],
                     VORJAHRE):
        name, abschnitt, anker = erster_code(t[0]), "/AVSE/" + erster_code(t[1]), text(t[3])
        formular.liegt_in(anker, abschnitt, name)
        schritte = [s.strip() for s in t[2].split(";")]
        texte[name] = text(t[4])
        tests = []
        vergleich = None
        for s in schritte:
            m = _TEST.match(s)
            if m:
                tests.append((m.group(1), markierte_felder(m.group(2))))
                continue
            m = _VERGLEICH.match(s)
            if not m or vergleich is not None:
                raise Fehler("%s: step %r" % (name, s))
            vergleich = (len(tests), m.group(1))
        for _, fs in tests:
            for f in fs:
                # The total reads the release amounts of all five pools.
                if abschnitt == "/AVSE/GesamtSum" and f != anker:
                    if not formular.pfad_von(f).startswith("/AVSE/Sammelposten_VZ"):
                        raise Fehler("%s: %s is no release amount of a pool" % (name, f))
                else:
                    formular.liegt_in(f, abschnitt, name)
        if vergleich is None:
            if [a for a, _ in tests][1:] != ["isLeer"] or len(tests) != 2:
                raise Fehler("%s: steps %r" % (name, schritte))
            r = ri.Regel(name, schluessel=abschnitt + "/" + name, regelid=name[5:], anker=anker, familie="PRESENCE_CHAIN", argumente=[], datei="sammelposten_praesenz")
            r.argumente = [gruppe(formular, anker)] + ["PRAESENZ(%s, %s)" % (a, feldliste(fs)) for a, fs in tests]
        else:
            wert = vergleich[1]
            if vergleich[0] != 1 or len(tests) != 2 or tests[0] != ("alleHabenWert", [wert]) or \
                    tests[1][0] != "isLeer":
                raise Fehler("%s: steps %r" % (name, schritte))
            r = ri.Regel(name, schluessel=abschnitt + "/" + name, regelid=name[5:], anker=anker, familie="NONZERO_THEN_EMPTY", argumente=[], datei="sammelposten_vzm4_leer")
            r.argumente = [gruppe(formular, anker), c(wert), "UNGLEICH", "EMPTY(%s)" % feldliste(tests[1][1])]
        regeln.append(r)
    return regeln, texte


# --- Closing values and their basis given together ----------------------------------

def praesenz(teil, formular):
    regeln = []
    for t in tabelle(teil, ["Rule name", "Section", "First test and its list", "`isLeer` list", "Anchor"], PRAESENZ):
        name, abschnitt, anker = erster_code(t[0]), erster_code(t[1]), text(t[4])
        m = re.match(r"^`(hatWert|alleHabenWert)` (.*)$", t[2])
        if not m:
            raise Fehler("%s: first test %r" % (name, t[2]))
        erste, leer = markierte_felder(m.group(2)), markierte_felder(t[3])
        for f in [anker] + erste + leer:
            formular.liegt_in(f, abschnitt, name)
        r = ri.Regel(name, schluessel=abschnitt + "/" + name, regelid=name[5:], anker=anker, familie="PRESENCE_CHAIN", argumente=[], datei="schlusswert_praesenz")
        r.argumente = [gestalt_im_abschnitt(formular, abschnitt, anker),
                       "PRAESENZ(%s, %s)" % (m.group(1), feldliste(erste)), "PRAESENZ(isLeer, %s)" % feldliste(leer)]
        regeln.append(r)
    return regeln, meldungen(teil)


LESER = [(BEZEICHNUNG, bezeichnung), (ABGLEICH, abgleich), (SCHLUSSWERT, schlusswert), (SAMMELPOSTEN, sammelposten),
         (VORJAHRE, vorjahre), (PRAESENZ, praesenz)]

DATEIEN = {
    "finanz_bezeichnung": "A row of the financial assets, current assets or pooled items of the year that holds an "
                          "amount needs its designation.",
    "finanz_summe_fehlt": "A column whose rows hold a value needs its declared sum.",
    "finanz_summe_abgleich": "A declared column sum equals the exact sum of its rows.",
    "finanz_schlusswert": "The closing book value of the financial and current assets, on the sums and on every row. "
                          "DIFF and NEG of one place never report the same instance (C >= 0 against C < 0).",
    "sammelposten_restwert": "The residual value of a pooled item: its base less its release amount. A release "
                             "declared without a base is reported by NEG (0 - release < 0), as intended.",
    "sammelposten_vzm4": "The pool of the fourth earlier year is released in full: a release above the begin value "
                         "is reported like one below it, as intended.",
    "aufloesung_gesamt": "The declared total of release amounts equals the sum of the five pools' release amounts "
                         "(the year's pool by its declared total, not its rows).",
    "sammelposten_praesenz": "The values of the earlier years' pools, and the total of releases, given together. "
                             "Both rules of a pool can report the same anchor; AVSE_659006 stays silent when only "
                             "the year's release is declared, although its text speaks of earlier years, as intended.",
    "sammelposten_vzm4_leer": "The pool of the fourth earlier year: a non-zero value needs the other one. A declared "
                              "0 counts as not given for the first field, as intended.",
    "schlusswert_praesenz": "A closing value and its basis given together, on the sums and on every row. Both rules "
                            "of a group can report the same anchor, as intended.",
}


def abschnitt_aus(dateien, titel):
    for zeilen in dateien:
        if any(z.startswith("# ") and z.endswith(": " + titel) for z in zeilen):
            return section(zeilen, titel)
    raise Fehler("no section %r in the given files" % titel)


def lies(pfade, quelle):
    dateien = []
    for p in pfade:
        dateien.append(ri.zeilen_der_datei(p))
    formular = Formular(ri.tabellen_von(quelle))
    schluessel = ri.dispatch_schluessel(quelle)
    regeln = []
    for titel, leser in LESER:
        eigene, texte = leser(abschnitt_aus(dateien, titel), formular)
        if len(eigene) != ANZAHL[titel]:
            raise Fehler("%s: %d rules found, expected %d" % (titel, len(eigene), ANZAHL[titel]))
        if sorted(texte) != sorted(r.name for r in eigene):
            raise Fehler("%s: the messages name %s, the tables %s" % (titel, sorted(texte),
                                                                      sorted(r.name for r in eigene)))
        for r in eigene:
            r.meldung = texte[r.name]
        regeln += eigene
    ri.pruefe_regeln(regeln, GESAMT, "AVSE_", schluessel)
    for r in regeln:
        formular.pfad_von(r.anker)
        fehler = ri.pruefe_gestalt(formular, r.familie, r.anker, r.argumente[0])
        if fehler:
            raise Fehler("%s: %s" % (r.name, fehler))
    return regeln


def main():
    ri.haupt(__doc__, "gen_avse_finanz_regeln", lies, DATEIEN, GESAMT, "rules/avse", mehrere=True)


if __name__ == "__main__":
    main()
