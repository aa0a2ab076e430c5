#!/usr/bin/env python3
"""The print's labels and headings are German text from the label table.

  beschriftungen.py vorlage SOURCE_DIR TEMPLATE_XML
    The built template against ubar_q35/druckvorlage/Beschriftungen.def:
    every printed field has exactly one row, prints its text, and every row
    names a printed field; every block heading is a heading of the table;
    no text of the table is a field id or a section name ("Sonst
    unbeschraenkt", "GesamtSum"), and none spells an umlaut out
    ("Gebaeude").

  beschriftungen.py druck SOURCE_DIR TEMPLATE_XML MIRTHOST EXAMPLE HEADING...
    mirthost check --print on the example, read back with pdftotext -layout:
    no field id and no section name is printed, and each given heading is
    a line of the print.

Exits 1 on a fault."""

import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

FELD_ID = re.compile(r"\bE\d{7}\b")
ZEILE = re.compile(r"^\s*(MIRT_BEREICH|MIRT_FELDTEXT|MIRT_FELDTEXT_ABGELEITET)\(\"((?:[^\"\\]|\\.)*)\", \"((?:[^\"\\]|\\.)*)\"\)\s*$")
fehler = []


def tabelle(quelle):
    """The rows of the label table: (kind, key, text)."""
    zeilen = []
    with open(os.path.join(quelle, "ubar_q35", "druckvorlage", "Beschriftungen.def"), encoding="utf-8") as f:
        for nr, zeile in enumerate(f, 1):
            if not zeile.strip() or zeile.startswith("//"):
                continue
            m = ZEILE.match(zeile)
            if not m:
                fehler.append("row %d is not a row of the table: %r" % (nr, zeile))
                continue
            zeilen.append((m.group(1), m.group(2), m.group(3)))
    return zeilen


def woerter(text):
    return re.findall(r"[A-Za-zÄÖÜäöüß]+", text)


def umschrieben(wort):
    """Whether the word spells an umlaut out ("Gebaeude", "fuer"); the "ue"
    of "Steuer" and "Dauer" and the "u" after "q" are no umlaut."""
    rest = re.sub(r"[ae]u(?=e)|qu", "", wort.lower())
    return re.search(r"[aou]e", rest) is not None


# Section names that read as German text as they stand.
DEUTSCHE_NAMEN = {"AfA", "Andere Finanzanlagen"}


def abschnittsnamen(baum):
    """The printed forms of section names that are no German text: names
    with underscores (as words), and abbreviations or run-together names."""
    namen = set()
    for block in baum.iter():
        if block.tag in ("block", "wiederholungsblock"):
            for teil in block.get("name").split("/"):
                if "_" in teil:
                    namen.add(teil.replace("_", " "))
                elif re.search(r".[A-Z]", teil):
                    namen.add(teil)
    return namen - DEUTSCHE_NAMEN


def vorlage(quelle, xml):
    zeilen = tabelle(quelle)
    felder = {}
    for art, pfad, text in zeilen:
        if art != "MIRT_BEREICH":
            if pfad in felder:
                fehler.append("two rows for %s" % pfad)
            felder[pfad] = text
    ueberschriften = {text for art, _, text in zeilen if art == "MIRT_BEREICH"}
    baum = ET.parse(xml).getroot()
    gedruckt = {feld.get("id"): feld.find("textvariable").text or "" for feld in baum.iter("feld")}
    for pfad, label in gedruckt.items():
        if pfad not in felder:
            fehler.append("printed field without a row: %s" % pfad)
        elif re.sub(r"^Zeile \S+: ", "", label) != felder[pfad]:
            fehler.append("%s prints %r, the table says %r" % (pfad, label, felder[pfad]))
        if FELD_ID.search(label):
            fehler.append("%s is labelled with a field id: %r" % (pfad, label))
    for pfad in felder:
        if pfad not in gedruckt:
            fehler.append("row of no printed field: %s" % pfad)
    for ref in baum.iter("statischerinhalt"):
        if (ref.get("vorlageRef") or "").startswith("ueberschrift_") and ref.get("ersetzen") != "true":
            text = ref.find("textvariable").text or ""
            if text not in ueberschriften:
                fehler.append("heading not from the table: %r" % text)
    namen = abschnittsnamen(baum)
    for art, schluessel, text in zeilen:
        if text in namen or FELD_ID.search(text):
            fehler.append("%s %s is a section name or field id: %r" % (art, schluessel, text))
        for w in woerter(text):
            if umschrieben(w):
                fehler.append("%s %s spells an umlaut out: %r" % (art, schluessel, w))


def druck(quelle, xml, host, beispiel, erwartet):
    with tempfile.TemporaryDirectory() as tmp:
        pdf = os.path.join(tmp, beispiel + ".pdf")
        p = subprocess.run([host, "check", os.path.join(quelle, "examples", beispiel + ".xml"), "--print", pdf],
                           capture_output=True, text=True)
        if not os.path.exists(pdf):
            fehler.append("no PDF (exit %d): %s" % (p.returncode, p.stdout + p.stderr))
            return
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True,
                              check=True).stdout
    for treffer in sorted(set(FELD_ID.findall(text))):
        fehler.append("field id printed: %s" % treffer)
    zeilen = [z.strip() for z in text.splitlines()]
    namen = abschnittsnamen(ET.parse(xml).getroot())
    for z in zeilen:
        if z in namen:
            fehler.append("section name printed as a heading: %r" % z)
    for u in erwartet:
        if u not in zeilen:
            fehler.append("heading not printed: %r" % u)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "vorlage":
        vorlage(sys.argv[2], sys.argv[3])
    elif len(sys.argv) >= 6 and sys.argv[1] == "druck":
        druck(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6:])
    else:
        sys.exit(__doc__)
    for f in fehler:
        print("FAIL", f)
    print("%d faults" % len(fehler))
    sys.exit(1 if fehler else 0)


main()
