#!/usr/bin/env python3
"""Generates the error-text catalogue tables of the rules engine.

Usage: gen_fehlertexte.py SOURCE.md [OUTDIR]

SOURCE.md is the Markdown text that holds the three tables of the catalogue:
the error records (header "| No. | runtimeFormalError | ..."), the
placeholder descriptions (header "| No. | name | replacement |") and the
error ids of the predefined field types (header "| value(s) | returned by the
verifier of | ..."). The script writes into OUTDIR (default
kalvorrules/meta next to this script's directory):

  RuntimeFormalErrors.def           RUNTIME_FORMAL_ERROR(NAME, value), 1 to 86
  FeldtypVordefiniertFehlerIds.def  FELDTYP_FEHLER_ID(NAME, value)
  Fehlertexte.def                   FEHLER_DATENSATZ(id, fieldtype, errorKey,
                                    description, errorText) in document order,
                                    then PARAMETER_DATENSATZ(name, replacement)

Cells are taken byte for byte; nothing in the texts is changed.
"""

import os
import re
import sys

from regelimport.markdown import cells

FEHLER_KOPF = ["No.", "runtimeFormalError", "feldTypVordefiniertFehlerId", "fieldtype", "errorKey", "errorText",
               "description"]
PARAMETER_KOPF = ["No.", "name", "replacement"]
IDS_KOPF = ["value(s)", "returned by the verifier of", "catalogue errorKey", "catalogue ids under that key"]

# Constant name prefixes of the field types of the error records.
FELDTYP_PRAEFIX = {
    None: "",
    "Zahl": "ZAHL",
    "Geldbetrag ohne Cent": "GELDBETRAG_OHNE_CENT",
    "Geldbetrag mit Cent": "GELDBETRAG_MIT_CENT",
    "String": "STRING",
    "JaNein": "JA_NEIN",
    "Ja": "JA",
    "Datum": "DATUM",
    "DatumBereich": "DATUM_BEREICH",
    "Enumeration": "ENUMERATION",
}


class Zelle:
    """One table cell: kind 'leer' (empty), 'null', 'text' or 'zahl'."""

    def __init__(self, art, wert=None):
        self.art = art
        self.wert = wert

    def __repr__(self):
        return "Zelle(%s, %r)" % (self.art, self.wert)


def fehler(text):
    sys.exit("gen_fehlertexte: " + text)


def zeile_zerlegen(zeile, nr):
    """Splits a table row into cells. Quoted cells run to the closing quote
    that is followed by the cell separator, so a '|' inside a text is kept."""
    if not zeile.startswith("|"):
        fehler("line %d: not a table row" % nr)
    zellen = []
    pos = 1
    n = len(zeile)
    while pos < n:
        while pos < n and zeile[pos] == " ":
            pos += 1
        if pos >= n:
            break
        if zeile[pos] == '"':
            ende = pos + 1
            while True:
                ende = zeile.find('"', ende)
                if ende < 0:
                    fehler("line %d: unterminated text" % nr)
                rest = zeile[ende + 1:].lstrip(" ")
                if rest.startswith("|"):
                    break
                ende += 1
            zellen.append(Zelle("text", zeile[pos + 1:ende]))
            pos = zeile.index("|", ende + 1) + 1
        else:
            ende = zeile.index("|", pos)
            roh = zeile[pos:ende].strip(" ")
            if roh == "":
                zellen.append(Zelle("leer"))
            elif roh == "null":
                zellen.append(Zelle("null"))
            else:
                zellen.append(Zelle("roh", roh))
            pos = ende + 1
    return zellen


def tabelle_lesen(zeilen, kopf):
    """The body rows of the table whose header cells are `kopf`."""
    for i, z in enumerate(zeilen):
        if z.startswith("|") and cells(z) == kopf:
            if not re.match(r"^\|(-+\|)+$", zeilen[i + 1].strip()):
                fehler("line %d: table header without separator row" % (i + 2))
            zeilen_der_tabelle = []
            j = i + 2
            while j < len(zeilen) and zeilen[j].startswith("|"):
                zellen = zeile_zerlegen(zeilen[j].rstrip("\n"), j + 1)
                if len(zellen) != len(kopf):
                    fehler("line %d: %d cells, expected %d" % (j + 1, len(zellen), len(kopf)))
                zeilen_der_tabelle.append(zellen)
                j += 1
            return zeilen_der_tabelle
    fehler("table not found: " + " | ".join(kopf))


def ganzzahl(zelle, was):
    if zelle.art == "leer":
        return None
    if zelle.art != "roh" or not re.fullmatch(r"-?[0-9]+", zelle.wert):
        fehler("%s: not an integer: %r" % (was, zelle))
    return int(zelle.wert)


def schlange(name):
    """lowerCamelCase or UpperCamelCase -> UPPER_SNAKE."""
    teile = re.findall(r"[A-Z]+(?![a-z])|[A-Z]?[a-z0-9]+", name)
    return "_".join(t.upper() for t in teile)


def feldtyp_namen(ids):
    """Names of the predefined-type error ids: the verifier's type name in
    upper case and the value; -1 and 0 have names of their own."""
    namen = []
    for zeile in ids:
        werte = [int(w) for w in re.findall(r"-?[0-9]+", zeile[0].wert or "")]
        if zeile[0].art != "roh" or not werte:
            fehler("predefined-type ids: bad value cell %r" % zeile[0])
        typen = re.findall(r'"([^"]+)"', zeile[1].wert if zeile[1].art == "roh" else '"' + str(zeile[1].wert) + '"')
        konstante = re.findall(r"`([A-Z_]+)`", zeile[1].wert or "")
        for w in werte:
            if konstante:
                namen.append((konstante[0], w))
            elif w == 0:
                namen.append(("KEIN_FEHLER", w))
            elif typen:
                namen.append(("_".join(t.upper() for t in typen) + "_" + str(w), w))
            else:
                fehler("predefined-type ids: no name for %d" % w)
    return namen


def runtime_namen(saetze):
    """Names of the RuntimeFormalErrorEnum values: field type and error key;
    a name that would be empty or shared by several values gets the value."""
    basis = {}
    for s in saetze:
        if s["runtime"] is None:
            continue
        ft = s["fieldtype"].wert if s["fieldtype"].art == "text" else None
        if ft not in FELDTYP_PRAEFIX:
            fehler("no constant prefix for field type %r" % ft)
        praefix = FELDTYP_PRAEFIX[ft]
        schluessel = schlange(s["errorKey"].wert) if s["errorKey"].art == "text" else ""
        if praefix and (schluessel == praefix or schluessel.startswith(praefix + "_")):
            name = schluessel
        else:
            name = "_".join(t for t in (praefix, schluessel) if t)
        basis.setdefault(name, []).append(s["runtime"])
    namen = {}
    for name, werte in basis.items():
        for w in werte:
            if len(werte) > 1 or not name:
                namen[w] = (name + "_" if name else "FEHLER_") + str(w)
            else:
                namen[w] = name
    return namen


def cpp_text(s):
    aus = []
    for ch in s:
        if ch in '"\\':
            aus.append("\\" + ch)
        elif ord(ch) < 0x20:
            aus.append("\\%03o" % ord(ch))
        else:
            aus.append(ch)
    return '"' + "".join(aus) + '"'


def cpp_zelle(z):
    if z.art == "leer":
        return "FEHLT"
    if z.art == "null":
        return "JSON_NULL"
    if z.art == "text":
        return "TEXT(" + cpp_text(z.wert) + ")"
    fehler("text member with a bare value: %r" % z)


KOPF = "// Generated by scripts/gen_fehlertexte.py; do not edit.\n"


def main():
    if len(sys.argv) not in (2, 3):
        fehler("usage: gen_fehlertexte.py SOURCE.md [OUTDIR]")
    ausgabe = sys.argv[2] if len(sys.argv) == 3 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "kalvorrules", "meta")
    with open(sys.argv[1], encoding="utf-8") as f:
        zeilen = f.readlines()

    saetze = []
    for nr, z in enumerate(tabelle_lesen(zeilen, FEHLER_KOPF), 1):
        if ganzzahl(z[0], "record number") != nr:
            fehler("record %d out of order" % nr)
        s = {"runtime": ganzzahl(z[1], "runtimeFormalError"), "feldtyp": ganzzahl(z[2], "feldTypVordefiniertFehlerId"),
             "fieldtype": z[3], "errorKey": z[4], "errorText": z[5], "description": z[6]}
        if s["runtime"] is not None and s["feldtyp"] is not None:
            fehler("record %d carries both ids" % nr)
        saetze.append(s)
    parameter = tabelle_lesen(zeilen, PARAMETER_KOPF)
    for nr, z in enumerate(parameter, 1):
        if ganzzahl(z[0], "parameter number") != nr:
            fehler("parameter %d out of order" % nr)
    ids = feldtyp_namen(tabelle_lesen(zeilen, IDS_KOPF))

    runtime = sorted(s["runtime"] for s in saetze if s["runtime"] is not None)
    if runtime != list(range(1, 87)):
        fehler("runtimeFormalError values are not 1 to 86 once each")
    rnamen = runtime_namen(saetze)
    fnamen = {w: n for n, w in ids}
    if len(fnamen) != len(ids) or len({n for n, _ in ids}) != len(ids):
        fehler("predefined-type ids or names repeat")
    if set(rnamen.values()) & set(fnamen.values()) or len(set(rnamen.values())) != len(rnamen):
        fehler("constant names collide")
    for s in saetze:
        if s["feldtyp"] is not None and s["feldtyp"] not in fnamen:
            fehler("feldTypVordefiniertFehlerId %d has no constant" % s["feldtyp"])

    with open(os.path.join(ausgabe, "RuntimeFormalErrors.def"), "w", encoding="utf-8") as f:
        f.write(KOPF + "// The values of RuntimeFormalErrorEnum: RUNTIME_FORMAL_ERROR(name, value).\n")
        for w in runtime:
            f.write("RUNTIME_FORMAL_ERROR(%s, %d)\n" % (rnamen[w], w))
    with open(os.path.join(ausgabe, "FeldtypVordefiniertFehlerIds.def"), "w", encoding="utf-8") as f:
        f.write(KOPF + "// The error ids of the predefined field types: FELDTYP_FEHLER_ID(name, value).\n")
        for n, w in ids:
            f.write("FELDTYP_FEHLER_ID(%s, %d)\n" % (n, w))
    with open(os.path.join(ausgabe, "Fehlertexte.def"), "w", encoding="utf-8") as f:
        f.write(KOPF)
        f.write("// The records of the error-text catalogue in document order, members in record order:\n"
                "// FEHLER_DATENSATZ(id, fieldtype, errorKey, description, errorText), the id being\n"
                "// RUNTIME_FORMAL_ERROR_ID(name), FELDTYP_ID(name) or KEINE_ID; a member is TEXT(\"...\"),\n"
                "// JSON_NULL or FEHLT (absent). Then PARAMETER_DATENSATZ(name, replacement).\n")
        for s in saetze:
            if s["runtime"] is not None:
                kennung = "RUNTIME_FORMAL_ERROR_ID(%s)" % rnamen[s["runtime"]]
            elif s["feldtyp"] is not None:
                kennung = "FELDTYP_ID(%s)" % fnamen[s["feldtyp"]]
            else:
                kennung = "KEINE_ID"
            f.write("FEHLER_DATENSATZ(%s, %s, %s, %s, %s)\n" % (
                kennung, cpp_zelle(s["fieldtype"]), cpp_zelle(s["errorKey"]), cpp_zelle(s["description"]),
                cpp_zelle(s["errorText"])))
        for z in parameter:
            f.write("PARAMETER_DATENSATZ(%s, %s)\n" % (cpp_zelle(z[1]), cpp_zelle(z[2])))
    print("gen_fehlertexte: %d records, %d parameters, %d predefined-type ids" % (len(saetze), len(parameter), len(ids)))


if __name__ == "__main__":
    main()
