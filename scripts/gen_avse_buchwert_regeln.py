#!/usr/bin/env python3
"""Write the rule rows of the closing book values and the completeness of
the nine fixed-asset groups of the partners' asset register AVSE.

Usage: gen_avse_buchwert_regeln.py FILE [--out DIR] [--quelle ROOT]

FILE is the Markdown description of the AVSE rules. From its four sections
on the closing book values and the completeness of the sums and of the rows
the script takes each group's fields by role (the role table), every rule's
name, id, section path, check or kind and its terms, presence list or
tests (the members table) and its message (the bullet list; one bullet may
give the same text for several rules, and every row stores it in full), and
writes one .def file per section into DIR (default rules/avse):

    buchwert_summen.def        closing sum against its terms (CLOSING_VALUE, GROUP)
    buchwert_zeilen.def        closing value of every row (CLOSING_VALUE, GROUP_ROWS)
    vollstaendigkeit_summen.def  the sum columns declared completely (PRESENCE_CHAIN, GROUP)
    vollstaendigkeit_zeilen.def  every row declared completely (PRESENCE_CHAIN, GROUP_ROWS)

The anchor is the group's closing value. Terms are signed, the first added,
in the order begin + additions - special depreciation - AfA - disposals,
leaving out the columns a group lacks; the script checks the members
table's terms, lists and tests against the role table.

Stops, writing nothing, unless it finds 18 rules in each section (72 in
all), each id equals the digits of its name, each key (section path + "/"
+ name) stands in the committed dispatch lists, every anchor is a field of
the committed field table at its section path and every other field lies in
the rule's group. Standard library only.
"""

import re

import regelimport as ri
from gen_avse_regeln import Formular, text
from regelimport import Fehler
from regelimport.zellen import code, code_felder
from regelimport.markdown import table_with_header

SUMMEN = "Closing book values of sums"
ZEILEN = "Closing book values of rows"
VOLL_SUMMEN = "Completeness of sums"
VOLL_ZEILEN = "Completeness of rows"
JE_TEIL = 18
GESAMT = 72
# The .def files and their descriptions.
DATEIEN = {
    "buchwert_summen": "A group's closing sum against the value its other sums give, and that value not negative.",
    "buchwert_zeilen": "A row's closing value against the value its other columns give, and that value not negative.",
    "vollstaendigkeit_summen": "A group's closing sum given with its movement sums, and with a begin value or additions.",
    "vollstaendigkeit_zeilen": "A row's closing value given with its movements, and with a begin value or additions.",
}

# The roles of a group's columns in formula order, and the role table's headers.
ROLLEN = ("begin", "additions", "special", "afa", "disposals")
KOPF = {"Begin value": "begin", "Additions": "additions", "Special depreciation": "special",
        "AfA/release amount": "afa", "Disposals": "disposals", "Closing value (anchor)": "closing",
        "Closing sum (anchor)": "closing"}
# The words of the members table's formulas and lists.
WORT = {"begin": "begin", "additions": "additions", "§ 7b": "special", "§ 7g": "special", "AfA": "afa",
        "disposals": "disposals"}
MINDERND = ("special", "afa", "disposals")

c = ri.c_text


def feldliste(felder):
    return ", ".join(c(f) for f in felder)


class Gruppe:
    def __init__(self, pfad, rollen, paragraph, zeilenebene):
        self.pfad, self.rollen, self.paragraph, self.zeilenebene = pfad, rollen, paragraph, zeilenebene

    def spalten(self, rollen=ROLLEN):
        """The group's fields of the roles, in their order, those it lacks left out."""
        return [self.rollen[r] for r in rollen if self.rollen.get(r)]


def gruppen(teil, formular, wo, zeilen):
    """Section path -> Gruppe from the role table."""
    kopf, reihen = table_with_header(teil, "| Group (")
    spalten = [z.strip() for z in kopf.strip().strip("|").split("|")]
    aus = {}
    for t in reihen:
        pfad = code(t[0])
        rollen, paragraph, ebene = {}, None, None
        for name, zelle in zip(spalten[1:], t[1:]):
            if name == "Row level":
                ebene = int(zelle)
                continue
            if name not in KOPF:
                raise Fehler("%s: unknown column %r of the role table" % (wo, name))
            felder = code_felder(zelle)
            if zelle.strip() == "none":
                continue
            if len(felder) != 1:
                raise Fehler("%s: %s, %s: %r" % (wo, pfad, name, zelle))
            rollen[KOPF[name]] = felder[0]
            m = re.search(r"\((§ 7[bg])\)", zelle)
            if m:
                paragraph = m.group(1)
            f = felder[0]
            if formular.pfad_von(f) != pfad + "/" + f:
                raise Fehler("%s: %s does not lie at %s" % (wo, f, pfad))
        if "closing" not in rollen or "begin" not in rollen or "additions" not in rollen:
            raise Fehler("%s: %s lacks the closing value, the begin value or the additions" % (wo, pfad))
        if ("special" in rollen) != (paragraph is not None):
            raise Fehler("%s: %s: the special depreciation names no paragraph" % (wo, pfad))
        if zeilen != (ebene is not None):
            raise Fehler("%s: %s: row level %r" % (wo, pfad, ebene))
        for f in rollen.values():
            if zeilen and formular.zeilenebene(f) != ebene:
                raise Fehler("%s: %s lies at row level %d, the table says %d" % (wo, f, formular.zeilenebene(f),
                                                                                 ebene))
            if not zeilen and formular.zeilenebene(f) >= 0:
                raise Fehler("%s: %s lies in a list" % (wo, f))
        aus[pfad] = Gruppe(pfad, rollen, paragraph, ebene)
    if len(aus) != 9:
        raise Fehler("%s: %d groups, expected 9" % (wo, len(aus)))
    return aus


def meldungen(teil, wo):
    """Rule name -> message from the bullets: "- `N`: "text"" or "- `N1`, `N2` (...): "text"."""
    aus = {}
    muster = re.compile(r'^- ((?:`AVSE_\d{6}`(?:, )?)+)(?: \([^)]*\))?: "(.*)"$')
    for z in teil:
        m = muster.match(z)
        if not m:
            continue
        for name in re.findall(r"`(AVSE_\d{6})`", m.group(1)):
            if name in aus:
                raise Fehler("%s: two messages for %s" % (wo, name))
            aus[name] = m.group(2)
    return aus


def komponenten_genannt(teil, wo, erwartet):
    ganz = "\n".join(teil)
    for k in erwartet:
        # With or without parentheses, but not the start of a longer tuple.
        if not re.search(r"(?<![\d,] )%s(?!, ?-?\d)" % re.escape(", ".join(k)), ganz):
            raise Fehler("%s: the index components (%s) are not stated" % (wo, ", ".join(k)))


def pruefe_komponenten(formular, feld, zeilen, wo):
    """The components the shape gives a field: -1 for the participant and in
    the row shapes for the row, 1 elsewhere; the text states them."""
    k = ["1"] * formular.ebenen(feld)
    k[0] = "-1"
    if zeilen:
        k[formular.zeilenebene(feld)] = "-1"
    if k not in (["-1", "1", "1", "-1", "1"], ["-1", "1", "-1", "1"]) if zeilen else \
            k not in (["-1", "1", "1", "1", "1"], ["-1", "1", "1", "1"]):
        raise Fehler("%s: %s has the components (%s)" % (wo, feld, ", ".join(k)))


def gestalt(formular, anker, zeilen):
    if zeilen:
        return ri.gestalt(formular, anker, zeilen_von=anker, gruppe=True)
    return ri.gestalt(formular, anker, gruppe=True)


def neue_regel(t, texte, formular, schluessel_liste, datei, familie, wo):
    name, regelid, pfad = code(t[0]), text(t[1]), code(t[2])
    if name not in texte:
        raise Fehler("%s: no message for %s" % (wo, name))
    r = ri.Regel(name, schluessel=pfad + "/" + name, regelid=regelid, meldung=texte[name], familie=familie, argumente=[], datei=datei)
    if r.schluessel not in schluessel_liste:
        raise Fehler("%s: the dispatch lists have no key %s" % (wo, r.schluessel))
    return r, pfad


def terme_von(zelle, wo):
    """"begin + additions - § 7b - AfA - disposals" -> [(role, minus)]."""
    teile = re.split(r" ([+-]) ", zelle.strip())
    aus = [(teile[0], False)] + [(teile[i + 1], teile[i] == "-") for i in range(1, len(teile), 2)]
    for w, _ in aus:
        if w not in WORT:
            raise Fehler("%s: unknown term %r" % (wo, w))
    return aus


def gruppen_und_texte(teil, formular, wo, zeilen):
    """The section's groups by role and its messages; the text states the index components of the shape."""
    g = gruppen(teil, formular, wo, zeilen)
    texte = meldungen(teil, wo)
    komponenten_genannt(teil, wo, [["-1", "1", "1", "-1", "1"], ["-1", "1", "-1", "1"]] if zeilen else
                        [["-1", "1", "1", "1", "1"], ["-1", "1", "1", "1"]])
    return g, texte


def buchwerte(teil, formular, schluessel_liste, zeilen):
    wo = ZEILEN if zeilen else SUMMEN
    g, texte = gruppen_und_texte(teil, formular, wo, zeilen)
    datei = "buchwert_zeilen" if zeilen else "buchwert_summen"
    regeln = []
    _, reihen = table_with_header(teil, "| Rule key | Rule id | Section path | Check | Terms of C | List 2 |")
    for t in reihen:
        r, pfad = neue_regel(t, texte, formular, schluessel_liste, datei, "CLOSING_VALUE", wo)
        if pfad not in g:
            raise Fehler("%s: %s: no group %s in the role table" % (wo, r.name, pfad))
        gr = g[pfad]
        terme = terme_von(t[4], r.name)
        # The terms are the group's columns in formula order, the first added, the reducing ones subtracted.
        rollen = [WORT[w] for w, _ in terme]
        if rollen != [x for x in ROLLEN if x in gr.rollen]:
            raise Fehler("%s: terms %s, the group has %s" % (r.name, rollen, [x for x in ROLLEN if x in gr.rollen]))
        for (w, minus), rolle in zip(terme, rollen):
            if minus != (rolle in MINDERND):
                raise Fehler("%s: the sign of %s" % (r.name, w))
            if rolle == "special" and w != gr.paragraph:
                raise Fehler("%s: special depreciation %s, the group's is %s" % (r.name, w, gr.paragraph))
        pruefung = t[3].strip()
        liste = t[5].strip()
        if pruefung == "mismatch":
            if liste != "begin, additions":
                raise Fehler("%s: list 2 %r" % (r.name, liste))
            praesenz = gr.spalten(("begin", "additions"))
            rolle = "DIFF"
        elif pruefung == "negative":
            m = re.fullmatch(r"all (three|four|five) terms", liste)
            zahl = {"three": 3, "four": 4, "five": 5}[m.group(1)] if m else None
            if m is None:
                genannt = [WORT.get(w) for w in liste.split(", ")]
                if genannt != rollen:
                    raise Fehler("%s: list 2 %r is not every term" % (r.name, liste))
            elif zahl != len(terme):
                raise Fehler("%s: list 2 %r, %d terms" % (r.name, liste, len(terme)))
            praesenz = gr.spalten()
            rolle = "NEG"
        else:
            raise Fehler("%s: check %r" % (r.name, pruefung))
        r.anker = gr.rollen["closing"]
        felder = gr.spalten()
        for f in [r.anker] + felder:
            pruefe_komponenten(formular, f, zeilen, r.name)
        terme_text = ", ".join([c(felder[0])] + ["%s(%s)" % ("MINUS" if rolle_ in MINDERND else "PLUS",
                                                              c(gr.rollen[rolle_]))
                                                 for rolle_ in [x for x in ROLLEN if x in gr.rollen][1:]])
        r.argumente = [gestalt(formular, r.anker, zeilen), rolle, "PRESENCE(%s)" % feldliste(praesenz),
                       "TERMS(%s)" % terme_text]
        regeln.append(r)
    return regeln


def test_von(zelle, wo):
    """"`hatWert`: `E1`, `E2`" -> ("hatWert", ["E1", "E2"])."""
    m = re.fullmatch(r"`(\w+)`: (.*)", zelle.strip())
    if not m:
        raise Fehler("%s: test %r" % (wo, zelle))
    return m.group(1), code_felder(m.group(2))


def vollstaendigkeit(teil, formular, schluessel_liste, zeilen):
    wo = VOLL_ZEILEN if zeilen else VOLL_SUMMEN
    g, texte = gruppen_und_texte(teil, formular, wo, zeilen)
    datei = "vollstaendigkeit_zeilen" if zeilen else "vollstaendigkeit_summen"
    regeln = []
    _, reihen = table_with_header(
        teil, "| Rule key | Rule id | Section path | Kind | First test and its list | Second test and its list | Anchor |")
    for t in reihen:
        r, pfad = neue_regel(t, texte, formular, schluessel_liste, datei, "PRESENCE_CHAIN", wo)
        if pfad not in g:
            raise Fehler("%s: %s: no group %s in the role table" % (wo, r.name, pfad))
        gr = g[pfad]
        art = t[3].strip()
        erster, zweiter = test_von(t[4], r.name), test_von(t[5], r.name)
        r.anker = code(t[6])
        abschluss = gr.rollen["closing"]
        if r.anker != abschluss:
            raise Fehler("%s: anchor %s, the group's closing value is %s" % (r.name, r.anker, abschluss))
        # Kind A has the odd ids, kind B the even ones.
        if art not in ("A", "B") or (art == "A") != (int(r.id) % 2 == 1):
            raise Fehler("%s: kind %r" % (r.name, art))
        if art == "A":
            erwartet = (("hatWert", gr.spalten()), ("isLeer", [abschluss]))
        elif zeilen:
            erwartet = (("hatWert", gr.spalten(MINDERND) + [abschluss]), ("isLeer", gr.spalten(("begin", "additions"))))
        else:
            erwartet = (("alleHabenWert", [abschluss]), ("isLeer", gr.spalten(("begin", "additions"))))
        if (erster, zweiter) != erwartet:
            raise Fehler("%s: tests %s, %s; the role table gives %s" % (r.name, erster, zweiter, erwartet))
        for f in [abschluss] + gr.spalten():
            pruefe_komponenten(formular, f, zeilen, r.name)
        r.argumente = [gestalt(formular, r.anker, zeilen)] + ["PRAESENZ(%s, %s)" % (test, feldliste(felder))
                                                              for test, felder in (erster, zweiter)]
        regeln.append(r)
    return regeln


LESER = [
    (SUMMEN, lambda t, f, s: buchwerte(t, f, s, False)),
    (ZEILEN, lambda t, f, s: buchwerte(t, f, s, True)),
    (VOLL_SUMMEN, lambda t, f, s: vollstaendigkeit(t, f, s, False)),
    (VOLL_ZEILEN, lambda t, f, s: vollstaendigkeit(t, f, s, True)),
]


def lies(pfad, quelle):
    formular = Formular(ri.tabellen_von(quelle))
    regeln = ri.lies_abschnitte(ri.zeilen_der_datei(pfad), LESER, JE_TEIL, formular, ri.dispatch_schluessel(quelle))
    ri.pruefe_regeln(regeln, GESAMT, "AVSE_")
    for r in regeln:
        pfad = r.schluessel[:-len(r.name) - 1]
        if formular.pfad_von(r.anker) != pfad + "/" + r.anker:
            raise Fehler("%s: anchor %s does not lie at %s" % (r.name, r.anker, pfad))
        if "$" in r.meldung:
            raise Fehler("%s: message %r" % (r.name, r.meldung))
    return regeln


def main():
    ri.haupt(__doc__, "gen_avse_buchwert_regeln", lies, DATEIEN, GESAMT, "rules/avse")


if __name__ == "__main__":
    main()
