#!/usr/bin/python3
"""Checks a catalogue text written by the library (file given as argument)
with Python's json module: it parses, its layout is json.dumps' with an
indentation of two blanks after a leading line feed, and its records hold
what the catalogue must hold. Exit status 0 when every check holds."""

import collections
import json
import sys


def main():
    with open(sys.argv[1], "rb") as f:
        roh = f.read()
    text = roh.decode("utf-8")
    daten = json.loads(text, object_pairs_hook=collections.OrderedDict)
    fehler = []

    def pruefe(bedingung, was):
        if not bedingung:
            fehler.append(was)

    pruefe(list(daten.keys()) == ["formalErrors", "parameters"], "top-level members")
    pruefe(text == "\n" + json.dumps(daten, indent=2, ensure_ascii=False) + "\n", "layout")
    saetze = daten["formalErrors"]
    parameter = daten["parameters"]
    pruefe(len(saetze) == 145, "145 records")
    pruefe(len(parameter) == 24, "24 parameters")
    runtime = [s["runtimeFormalError"] for s in saetze if "runtimeFormalError" in s]
    pruefe(sorted(runtime) == list(range(1, 87)), "runtimeFormalError 1 to 86 once each")
    feldtyp = [s for s in saetze if "feldTypVordefiniertFehlerId" in s]
    pruefe(len(feldtyp) == 27, "27 feldTypVordefiniertFehlerId records")
    pruefe(len([s for s in saetze if "runtimeFormalError" not in s and "feldTypVordefiniertFehlerId" not in s]) == 32,
           "32 records without id")
    for i, s in enumerate(saetze, 1):
        namen = [n for n in s.keys() if n not in ("runtimeFormalError", "feldTypVordefiniertFehlerId")]
        pruefe(namen == ["fieldtype", "errorKey", "description", "errorText"], "members of record %d" % i)
        pruefe(list(s.keys())[0] in ("runtimeFormalError", "feldTypVordefiniertFehlerId", "fieldtype"),
               "id first in record %d" % i)
    for i, p in enumerate(parameter, 1):
        pruefe(list(p.keys()) == ["name", "replacement"], "members of parameter %d" % i)

    pruefe(saetze[0] == {"runtimeFormalError": 74, "fieldtype": None, "errorKey": "feldLeer",
                         "description": "Der Leerstring ist als Feldwert nicht zugelassen.",
                         "errorText": "Der Wert des Feldes '$<FeldSchluessel>$' darf kein Leerstring sein."},
           "record 1")
    pruefe(saetze[26]["description"].startswith("Zahl 0 enth\u00e4lt ein  Vorzeichen. Diese Meldung"),
           "double blank of record 27")
    pruefe(saetze[29] == {"fieldtype": "Zahl", "errorKey": "zahlMitPlus", "errorText": "",
                          "description": "Wert ist eine Zahl, aber mit einem Plus-Vorzeichen"}, "record 30")
    pruefe(saetze[116]["feldTypVordefiniertFehlerId"] == 705 and saetze[116]["errorKey"] == "testIDNummer",
           "record 117")
    pruefe(saetze[144]["runtimeFormalError"] == 86 and saetze[144]["fieldtype"] == "Enumeration"
           and saetze[144]["errorText"] == "Das Feld '$<FeldName>$' enth\u00e4lt einen ung\u00fcltigen Wert.",
           "record 145")
    pruefe(parameter[0] == {"name": "<FeldName>", "replacement": "Name des Feldes"}, "parameter 1")
    pruefe(parameter[23]["name"] == "<DezimalTrennerFalsch>", "parameter 24")

    for f in fehler:
        print("catalogue check failed:", f)
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
