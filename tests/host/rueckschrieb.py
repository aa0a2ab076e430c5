#!/usr/bin/env python3
"""What mirthost makes of the delivery's bytes and of its written-back form,
through the command with the real plug-in: the written-back delivery whatever
markup its envelope holds (xmllint and xml.etree as the oracles), and what a
re-check of it answers; byte-order marks, declared and shown encodings, a
DOCTYPE and bytes that are no UTF-8, refused at their place; deep nesting
refused fast; a copied bin/ and lib/ loading their own libraries.
Usage: rueckschrieb.py MIRTHOST SOURCE_DIR. Exits 1 on a failed case."""

import fcntl
import json
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HOST, QUELLE = sys.argv[1], sys.argv[2]
BEISPIEL = open(os.path.join(QUELLE, "examples", "ubar_2022_einzelunternehmen.xml"), encoding="utf-8").read()
TRANSFER = "urn:mirt:kalvor:transfer:11"
# The fields the host and the plug-in insert into a written-back payload.
EINGEFUEGT = {"TeleNummer"}
FEHLER = []
tmp = tempfile.mkdtemp(prefix="mirthost_rueckschrieb_")


def lauf(*args, timeout=120, env=None):
    p = subprocess.run([HOST] + list(args), capture_output=True, timeout=timeout, env=env)
    return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")


def pruefe(name, bedingung, was, rc_out_err=None):
    if not bedingung:
        FEHLER.append(name)
        extra = "" if rc_out_err is None else "\n  exit %d\n  stdout: %s\n  stderr: %s" % (
            rc_out_err[0], rc_out_err[1][-600:], rc_out_err[2][-600:])
        print("FAIL %s: %s%s" % (name, was, extra))


def datei(name, inhalt):
    p = os.path.join(tmp, name)
    with open(p, "wb") as f:
        f.write(inhalt.encode("utf-8") if isinstance(inhalt, str) else inhalt)
    return p


def lokal(tag):
    return tag.rsplit("}", 1)[-1]


def blaetter(element, pfad=""):
    """The leaf values below an element in document order: (path, text)."""
    for kind in element:
        p = pfad + "/" + lokal(kind.tag)
        if len(kind) == 0:
            yield p, (kind.text or "")
        else:
            yield from blaetter(kind, p)


def bloecke(wurzel):
    teil = wurzel.find("{%s}DatenTeil" % TRANSFER)
    return [] if teil is None else teil.findall("{%s}Nutzdatenblock" % TRANSFER)


def xmllint_ok(pfad):
    p = subprocess.run(["xmllint", "--noout", pfad], capture_output=True, text=True)
    return p.returncode == 0, p.stderr


# --- The written-back delivery: spliced where the blocks are ----------------
KOPF = "<Verfahren>KalvorErklaerung</Verfahren>"
DEKL = '<?xml version="1.0" encoding="UTF-8"?>'
zweiter = re.search(r"\s*<Nutzdatenblock>.*</Nutzdatenblock>", BEISPIEL, re.S).group(0)


def praefixiert(text):
    """The envelope with the prefix k: on every element of the transfer namespace."""
    a, b = text.index("<Q35"), text.index("</Q35>") + len("</Q35>")
    pre = lambda t: re.sub(r"<(/?)([A-Za-z]\w*)", r"<\1k:\2", t)
    return pre(text[:a]).replace("<k:Kalvor xmlns=", "<k:Kalvor xmlns:k=") + text[a:b] + pre(text[b:])


FAELLE = [
    ("a comment in the TransferHeader holds a start tag",
     BEISPIEL.replace(KOPF, "<!-- <Nutzdatenblock> -->" + KOPF)),
    ("a CDATA section in the TransferHeader holds a start tag",
     BEISPIEL.replace(KOPF, "<Verfahren>KalvorErklaerung<![CDATA[<Nutzdatenblock x='1'>]]></Verfahren>")),
    ("a processing instruction in the TransferHeader holds a start tag",
     BEISPIEL.replace(KOPF, "<?notiz <Nutzdatenblock> ?>" + KOPF)),
    ("a comment after the root holds an end tag", BEISPIEL.rstrip() + "\n<!-- </Nutzdatenblock> -->\n"),
    ("a prefixed envelope", praefixiert(BEISPIEL)),
    # The block unprefixed in a prefixed envelope, declaring its own default
    # namespace: written back in that namespace, not in none.
    ("a prefixed envelope whose block declares its default namespace",
     praefixiert(BEISPIEL).replace("<k:Nutzdatenblock>", '<Nutzdatenblock xmlns="%s">' % TRANSFER)
     .replace("</k:Nutzdatenblock>", "</Nutzdatenblock>")),
]

for i, (name, text) in enumerate(FAELLE):
    eingabe = datei("splice%d.xml" % i, text)
    vorher = ET.parse(eingabe).getroot()
    for modus in ([], ["--no-validate"]):
        fall = "%s%s" % (name, " (--no-validate)" if modus else "")
        ausgabe = os.path.join(tmp, "splice%d%s.out.xml" % (i, "n" if modus else "v"))
        r = lauf("check", eingabe, "--output", ausgabe, *modus)
        pruefe(fall, r[0] == 0 and "Ergebnis: 0 " in r[1], "the check does not pass", r)
        if not os.path.exists(ausgabe):
            pruefe(fall, False, "nothing written", r)
            continue
        gut, grund = xmllint_ok(ausgabe)
        pruefe(fall, gut, "the written-back delivery is not well-formed: " + grund)
        if not gut:
            continue
        nachher = ET.parse(ausgabe).getroot()
        # The envelope outside the blocks is the input's, markup and all.
        geschrieben = open(ausgabe, encoding="utf-8").read()
        teil = text.index("DatenTeil>")
        kopf = text[:re.compile(r"<(k:)?Nutzdatenblock[ >]").search(text, teil).start()]
        ende = text.rindex("DatenTeil>")
        schluss = text[text.rindex("<", 0, ende):]
        pruefe(fall, geschrieben.startswith(kopf) and geschrieben.endswith(schluss),
               "the envelope around the blocks is not the input's")
        pruefe(fall, list(blaetter(nachher.find("{%s}TransferHeader" % TRANSFER))) ==
               list(blaetter(vorher.find("{%s}TransferHeader" % TRANSFER))), "the TransferHeader changed")
        alt, neu = bloecke(vorher), bloecke(nachher)
        pruefe(fall, len(neu) == len(alt) and len(alt) >= 1,
               "%d blocks in the transfer namespace written back for %d" % (len(neu), len(alt)))
        for a, n in zip(alt, neu):
            werte_a = list(blaetter(a.find("{%s}Nutzdaten" % TRANSFER)))
            werte_n = [w for w in blaetter(n.find("{%s}Nutzdaten" % TRANSFER))
                       if w[0].rsplit("/", 1)[-1] not in EINGEFUEGT]
            pruefe(fall, werte_n == werte_a, "the payload's leaf values differ from the input's")

# XML 1.1 admits the control characters (but NUL) as character references
# only, and reads U+0085 and U+2028 as line ends: in the block's header and in
# a payload value they are written back as references, so the host's own
# reading (the schemas and the plug-in, Xerces reads XML 1.1) takes the
# written-back delivery as it took the input.
EINGESCHRAENKT = {"DatenLieferant": "Kanzlei&#x1;Beispiel", "ProduktName": "A&#x7F;&#x1B;B&#x85;C&#x2028;D",
                  "E6000017": "Schrei&#x8;nerei"}
text = BEISPIEL.replace('<?xml version="1.0"', '<?xml version="1.1"')
for feld, wert in EINGESCHRAENKT.items():
    text = re.sub(r"<%s>[^<]*</%s>" % (feld, feld), "<%s>%s</%s>" % (feld, wert, feld), text)
eingabe = datei("xml11.xml", text)
for modus in ([], ["--no-validate"]):
    ausgabe = os.path.join(tmp, "xml11%d.out.xml" % len(modus))
    r = lauf("check", eingabe, "--output", ausgabe, *modus)
    geschrieben = open(ausgabe, "rb").read() if os.path.exists(ausgabe) else b""
    roh = [c for c in geschrieben if c < 0x20 and c not in b"\t\n\r"] + [
        z for z in ("\x7f", "\x85", "\u2028") if z in geschrieben.decode("utf-8", "replace")]
    fehlt = [w for feld, w in EINGESCHRAENKT.items() if geschrieben.decode("utf-8").count("<%s>%s</%s>" % (feld, w, feld))
             != text.count("<%s>%s</%s>" % (feld, w, feld))]
    pruefe("XML 1.1 with restricted characters is written back with references %s" % modus,
           r[0] in (0, 1) and not roh and not fehlt, "raw %r, references missing for %s" % (roh, fehlt), r)
    r2 = lauf("check", ausgabe)
    pruefe("... and the written-back XML 1.1 reads as the input did %s" % modus,
           r2[0] == 3 and "Schemafehler" not in r2[1] and 'Zusatz/Info-Elements mit der Zeichenfolge "#!"' in r2[1],
           "not read", r2)

# XML 1.1 reads NEL (U+0085), U+2028 and CR NEL as line ends, and as LF;
# XML 1.0 takes NEL and U+2028 for characters. An XML 1.1 delivery with such
# line ends is read (by the schemas, by the plug-in's one pass and, with the
# engine's trace on, by its own parse of the payload), checked and written
# back as its form with LF is (with the schemas or without), and its
# written-back delivery passes the schemas again. A header text reads its raw line ends as the payload does.
def befunde(out):
    return [l for l in (json.loads(z) for z in out.splitlines() if z.startswith("{")) if l["kind"] != "teleNummer"]


XML11 = BEISPIEL.replace(DEKL, DEKL.replace('"1.0"', '"1.1"'))
ZEILEN = "Kanzlei\x85Beispiel\u2028Musterstr.\r\x85Haus\r\u2028Hof\r\nEnde"
mit_lf = lauf("check", datei("zeilen-lf.xml", XML11), "--json", "--hints")
for name, text in (("NEL after </Q35>", XML11.replace("</Q35>\n", "</Q35>\x85", 1)),
                   ("NEL as every line end", XML11.replace("\n", "\x85")),
                   ("U+2028 as every line end", XML11.replace("\n", "\u2028")),
                   ("CR NEL as every line end", XML11.replace("\n", "\r\x85"))):
    p = datei("zeilen-%d.xml" % len(text.encode("utf-8")), text)
    for modus in ([], ["--setting", "zok.trace=true"], ["--no-validate"]):
        ausgabe = p + ".%d.out.xml" % len(modus)
        r = lauf("check", p, "--json", "--hints", "--output", ausgabe, *modus)
        pruefe("XML 1.1 with %s is checked as with LF %s" % (name, modus),
               mit_lf[0] == 0 and r[0] == 0 and befunde(r[1]) == befunde(mit_lf[1]) and os.path.exists(ausgabe),
               "findings %s for %s" % (befunde(r[1]), befunde(mit_lf[1])), r)
        r2 = lauf("check", ausgabe, "--json") if os.path.exists(ausgabe) else (0, "", "")
        pruefe("... and its written-back delivery passes the schemas and reads %s" % modus,
               r2[0] == 3 and '"schemaError"' not in r2[1] and 'Zusatz/Info-Elements mit der Zeichenfolge \\"#!\\"' in r2[1],
               "not read", r2)
# A text with every line end in the block's header and in a payload value.
p = datei("zeilen-werte.xml", XML11.replace("<DatenLieferant>Kanzlei Beispiel</DatenLieferant>",
                                            "<DatenLieferant>%s</DatenLieferant>" % ZEILEN)
          .replace("<E6000016>Holzmann</E6000016>", "<E6000016>%s</E6000016>" % ZEILEN))
ausgabe = p + ".out.xml"
r = lauf("check", p, "--output", ausgabe)
geschrieben = open(ausgabe, encoding="utf-8").read() if os.path.exists(ausgabe) else ""
gelesen = "Kanzlei\nBeispiel\nMusterstr.\nHaus\n\nHof\nEnde"
pruefe("the line ends of XML 1.1 in a header text read as in a payload value",
       r[0] in (0, 1) and "<DatenLieferant>%s</DatenLieferant>" % gelesen in geschrieben
       and "<E6000016>%s</E6000016>" % gelesen in geschrieben, "written back: %r" % geschrieben[:1500], r)
# XML 1.0: NEL after the payload is a character where the schemas allow none.
p = datei("zeilen-10.xml", BEISPIEL.replace("</Q35>\n", "</Q35>\x85", 1))
r = lauf("check", p, "--json")
pruefe("XML 1.0 takes NEL for a character", r[0] == 3 and
       [(l["kind"], l.get("notWellFormed")) for l in befunde(r[1])] == [("schemaError", False), ("result", None)],
       "not refused by the schemas", r)
r = lauf("check", p, "--no-validate")
pruefe("XML 1.0 takes NEL for a character (--no-validate)", r[0] == 3 and "Ergebnis: 610301006" in r[1],
       "not refused", r)

# The form admits one data block: two are refused and nothing is written
# (the splice of several blocks is a case of the host's unit tests).
zwei = datei("zwei.xml", BEISPIEL.replace(zweiter, zweiter + zweiter.replace("UBAR-2022-0001", "UBAR-2022-0002")))
for modus in ([], ["--no-validate"]):
    ausgabe = os.path.join(tmp, "zwei%d.out.xml" % len(modus))
    r = lauf("check", zwei, "--output", ausgabe, *modus)
    pruefe("two data blocks are refused %s" % modus,
           r[0] == 3 and "Ergebnis: 610301110" in r[1] and not os.path.exists(ausgabe), "not refused", r)

# Two blocks through the host's test plug-in, which writes back one element
# for all of them: both give way to it, the markup around them stays.
testplugin = os.path.join(os.path.dirname(os.path.dirname(os.path.realpath(HOST))), "lib", "libmirt_testplugin.so")
umschlag = ("<Kalvor><TransferHeader><!-- <Nutzdatenblock> --><V><![CDATA[</Nutzdatenblock>]]></V></TransferHeader>"
            "<DatenTeil>\n  %s\n</DatenTeil></Kalvor>\n<!-- </Nutzdatenblock> -->\n")
zwei = datei("zwei-test.xml", umschlag % "<Nutzdatenblock>a</Nutzdatenblock>\n  <Nutzdatenblock>b</Nutzdatenblock>")
ausgabe = os.path.join(tmp, "zwei-test.out.xml")
if os.path.exists(testplugin):  # built with the tests
    r = lauf("check", zwei, "--plugin", testplugin, "--output", ausgabe)
    inhalt = open(ausgabe, encoding="utf-8").read() if os.path.exists(ausgabe) else ""
    pruefe("two data blocks give way to the written-back form",
           r[0] == 0 and inhalt == umschlag % "<written>UBAR</written>" and xmllint_ok(ausgabe)[0],
           "written: %r" % inhalt, r)
else:
    print("skipped: two data blocks (no test plug-in beside %s)" % HOST)

# --- What a re-check of the written-back delivery answers -------------------
a = datei("rundlauf.xml", BEISPIEL)
b = os.path.join(tmp, "rundlauf.out.xml")
lauf("check", a, "--output", b)
r = lauf("check", b)
pruefe("a re-check refuses the written-back delivery: the reserved Zusatz/Info",
       r[0] == 3 and "Ergebnis: 610301006" in r[1] and 'Zusatz/Info-Elements mit der Zeichenfolge "#!"' in r[2],
       "not refused for the reserved text", r)
ohne_info = re.sub(r"\s*<Zusatz>.*?</Zusatz>", "", open(b, encoding="utf-8").read(), flags=re.S)
r = lauf("check", datei("rundlauf.ohne-info.xml", ohne_info))
pruefe("a re-check refuses the written-back delivery: the inserted TeleNummer",
       r[0] == 3 and "Ergebnis: 610301106" in r[1] and "/Vorsatz/TeleNummer" in r[2],
       "not refused for the inserted field", r)
readme = re.sub(r"\s+", " ", open(os.path.join(QUELLE, "README.md"), encoding="utf-8").read())
pruefe("the README says what a re-check answers",
       "then `check B` works" not in readme and "610301006" in readme and "610301106" in readme
       and re.search(r"re-check[^.]*refuse", readme) is not None, "the README sentence is not true")

# --- Encodings -------------------------------------------------------------
mit_bom = datei("bom.xml", b"\xef\xbb\xbf" + BEISPIEL.encode("utf-8"))
for modus in ([], ["--no-validate"]):
    ausgabe = os.path.join(tmp, "bom%s.out.xml" % len(modus))
    r = lauf("check", mit_bom, "--output", ausgabe, *modus)
    pruefe("a UTF-8 byte-order mark is accepted %s" % modus, r[0] == 0 and "Ergebnis: 0 " in r[1], "refused", r)
    inhalt = open(ausgabe, "rb").read() if os.path.exists(ausgabe) else b""
    pruefe("the written-back delivery keeps the byte-order mark %s" % modus,
           inhalt.startswith(b"\xef\xbb\xbf<?xml") and xmllint_ok(ausgabe)[0], "not written whole")

latin1 = datei("latin1.xml", BEISPIEL.replace('encoding="UTF-8"', 'encoding="ISO-8859-1"').encode("latin-1"))
utf16 = datei("utf16.xml", BEISPIEL.replace('encoding="UTF-8"', 'encoding="UTF-16"').encode("utf-16"))
for modus in ([], ["--no-validate"]):
    r = lauf("check", latin1, *modus)
    pruefe("a declared ISO-8859-1 is named %s" % modus,
           r[0] == 3 and 'Falsches Encoding der XML-Daten: "ISO-8859-1". Erwartetes Encoding ist "UTF-8"' in r[2]
           and "byte" not in r[1] + r[2], "the reason does not name the encoding", r)
    r = lauf("check", utf16, *modus)
    pruefe("a UTF-16 delivery is named %s" % modus,
           r[0] == 3 and "UTF-16LE" in r[1] + r[2] and "NUL" not in r[1] + r[2],
           "the reason does not name the encoding", r)

# --- DOCTYPE and bytes that are no UTF-8, at their place ---------------------
DOCTYPES = [
    ("a bare DOCTYPE", BEISPIEL.replace(DEKL, DEKL + "\n<!DOCTYPE Kalvor>"), 2, 1),
    ("a DOCTYPE with a subset", BEISPIEL.replace(DEKL, DEKL + '\n<!DOCTYPE Kalvor [<!ENTITY a "b">]>'), 2, 1),
    ("a DOCTYPE after a comment",
     BEISPIEL.replace(DEKL, DEKL + "\n<!-- Kalvor -->\n<?p x?>\r\n    <!DOCTYPE Kalvor SYSTEM 'k.dtd'>"), 4, 5),
    ("a DOCTYPE after line ends of XML 1.1",
     XML11.replace(DEKL.replace('"1.0"', '"1.1"'), DEKL.replace('"1.0"', '"1.1"') + "\x85<!-- \u2028 -->\r\x85 <!DOCTYPE Kalvor>"),
     4, 2),
]
for name, text, zeile, spalte in DOCTYPES:
    p = datei("doctype-%d.xml" % len(text), text)
    r = lauf("check", p)
    pruefe(name + " is refused at its place",
           r[0] == 3 and "Schemafehler  Zeile %d, Spalte %d: a DOCTYPE is not accepted" % (zeile, spalte) in r[1],
           "not refused there", r)
    r = lauf("check", p, "--no-validate")
    pruefe(name + " is refused at its place (--no-validate)",
           r[0] == 3 and "Ergebnis: 610301006" in r[1] and "(DOCTYPE)" in r[2]
           and "(Zeile %d Spalte %d)" % (zeile, spalte) in r[2], "not refused there", r)

roh = BEISPIEL.encode("utf-8")
for name, alt, neu in (("a Latin-1 byte in a value", b"Werkstattweg", b"Werkst\xe4ttweg"),
                       ("a Latin-1 byte at the start of a line", b"\n      <Nutzdaten>", b"\n\xe4     <Nutzdaten>")):
    kaputt = roh.replace(alt, neu, 1)
    p = datei("latin-%d.xml" % len(alt), kaputt)
    stelle = kaputt.index(neu) + neu.index(b"\xe4")
    zeile = kaputt[:stelle].count(b"\n") + 1
    spalte = len(kaputt[kaputt.rfind(b"\n", 0, stelle) + 1:stelle].decode("utf-8")) + 1
    lint = subprocess.run(["xmllint", "--noout", p], capture_output=True).stderr.decode("utf-8", "replace")
    r = lauf("check", p)
    pruefe(name + " is reported where it stands",
           r[0] == 3 and ":%d: parser error" % zeile in lint
           and re.search(r"Kein wohlgeformtes XML  Zeile %d, Spalte %d: .*0xE4" % (zeile, spalte), r[1]) is not None,
           "not at line %d, column %d" % (zeile, spalte), r)

# A lead byte F5 to F7 begins no UTF-8 character (it would be one beyond
# U+10FFFF): refused at its place past the schemas too, never dropped.
for lead in (b"\xf5", b"\xf6", b"\xf7"):
    kaputt = roh.replace(b"Schreinerei", b"Schrei" + lead + b"\x80\x80\x80nerei", 1)
    p = datei("lead-%s.xml" % lead.hex(), kaputt)
    stelle = kaputt.index(lead)
    zeile = kaputt[:stelle].count(b"\n") + 1
    spalte = len(kaputt[kaputt.rfind(b"\n", 0, stelle) + 1:stelle].decode("utf-8")) + 1
    for modus in ([], ["--no-validate"]):
        ausgabe = os.path.join(tmp, "lead-%s%d.out.xml" % (lead.hex(), len(modus)))
        r = lauf("check", p, "--output", ausgabe, *modus)
        gemeldet = ("Kein wohlgeformtes XML  Zeile %d, Spalte %d: the byte 0x%s is not UTF-8"
                    % (zeile, spalte, lead.hex().upper()) in r[1]) if not modus else (
            "Ergebnis: 610301006 - die Lieferung wurde nicht geprüft: Fehler beim Lesen der XML-Daten: Fehler beim "
            "Einlesen der XML-Daten in Zeile %d Spalte %d. Nachricht: \"Das Byte 0x%s ist in UTF-8 nicht zulaessig\""
            % (zeile, spalte, lead.hex().upper()) in r[1])
        pruefe("the lead byte 0x%s is refused where it stands %s" % (lead.hex().upper(), modus),
               r[0] == 3 and gemeldet and not os.path.exists(ausgabe), "not refused there", r)

# --- Deep nesting, refused in about one pass ---------------------------------
TIEF = 100000
for name, text in (("in the TransferHeader", BEISPIEL.replace(KOPF, "<Verfahren>" + "<a>" * TIEF + "</a>" * TIEF
                                                              + "KalvorErklaerung</Verfahren>")),
                   ("in a payload value", BEISPIEL.replace("<E6000016>Holzmann", "<E6000016>" + "<a>" * TIEF +
                                                           "</a>" * TIEF + "Holzmann"))):
    p = datei("tief.xml", text)
    for modus in ([], ["--no-validate"]):
        # The processor time of the run, which a loaded machine does not stretch.
        vorher = resource.getrusage(resource.RUSAGE_CHILDREN)
        r = lauf("check", p, *modus)
        nachher = resource.getrusage(resource.RUSAGE_CHILDREN)
        dauer = nachher.ru_utime + nachher.ru_stime - vorher.ru_utime - vorher.ru_stime
        pruefe("%d nested elements %s are refused fast %s" % (TIEF, name, modus),
               r[0] == 3 and "Ergebnis: 610301006" in r[1] and dauer < 3.0
               and re.search(r"nest deeper than 512|tiefer als 512", r[1] + r[2]) is not None,
               "%.1f s of processor time" % dauer, r)

# --- A refused delivery ends once it is read ---------------------------------
# One list of far more rows than the schemas allow (99): the schemas refuse it
# only at the list's end, while the plug-in reads it beside them. The check
# answers as the one that validates first (--print) and costs a few times its
# processor time at most (the reading beside the validation, no processing):
# the plug-in reads the rows past the bound only while they bring fewer than
# 4,096 values (the reader's share for instances past a bound; two values a
# row here: rows 100 to 2147) and processes nothing of a refused delivery,
# where a processing of it would cost many times the validation. Without the
# schemas the formal check reports each field of those rows as before, the
# result stays 610001002, and the written-back delivery, which would lack the
# rows left out, is not written.
ZEILE = "<Einz><E6000402>Reparaturen</E6000402><E6000403>12380,50</E6000403></Einz>\n"
viele = datei("viele_zeilen.xml", BEISPIEL.replace("<USt_StPflicht>", "<USt_StPflicht>" + ZEILE * 100000, 1))


def mit_zeit(*args):
    vorher = resource.getrusage(resource.RUSAGE_CHILDREN)
    r = lauf(*args, timeout=280)
    nachher = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r, nachher.ru_utime + nachher.ru_stime - vorher.ru_utime - vorher.ru_stime


abgelehnt, zeit_check = mit_zeit("check", viele, "--json")
zuerst, zeit_zuerst = mit_zeit("check", viele, "--json", "--print", os.path.join(tmp, "viele.pdf"))
pruefe("a list of 100,000 rows is refused as when the schemas answer first",
       abgelehnt[0] == 3 and abgelehnt[1] == zuerst[1] and '"kind":"schemaError"' in abgelehnt[1]
       and '{"kind":"result","code":610301006' in abgelehnt[1], "answers differ: %s" % zuerst[1][-400:], abgelehnt)
pruefe("a refused list of 100,000 rows costs about its validation", zeit_check < 4.0 * zeit_zuerst,
       "%.1f s of processor time, %.1f s validating first" % (zeit_check, zeit_zuerst))
aus_viele = os.path.join(tmp, "viele_aus.xml")
verarbeitet = lauf("check", viele, "--no-validate", "--output", aus_viele, timeout=280)
formal = [z for z in verarbeitet[1].splitlines() if "formalePruefung" in z]
gemeldet = sorted({int(m) for z in formal for m in re.findall(r"Einz\[(\d+)\]", z)})
pruefe("a list of 100,000 rows without the schemas: rows 100 to 2147 reported, nothing written back",
       verarbeitet[0] == 3 and "Ergebnis: 610001002" in verarbeitet[1] and len(formal) == 2 * (2147 - 99)
       and gemeldet == list(range(100, 2148)) and not os.path.exists(aus_viele)
       and "not written" in verarbeitet[2], "%d formal findings" % len(formal), verarbeitet)

# --- A written-back delivery whole or not at all -------------------------------
# Written beside its target and renamed over it only when whole and closed: a
# file-size limit (which must not end the run by SIGXFSZ) or a full disk
# leaves no part of it and no temporary file, and the file it was to replace
# as it was; a --json run says so in a line of its own.
ganz = os.path.join(tmp, "ganz.out.xml")
lauf("check", datei("platz.xml", BEISPIEL), "--output", ganz)
groesse = os.path.getsize(ganz)
ALT = b"<alt/>\n"


def dateigrenze(grenze):
    return lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (grenze, grenze))


def reste():
    return [n for n in os.listdir(tmp) if n.startswith(".mirthost-")]


for grenze in (1, groesse // 2, groesse - 1):
    for alt in (None, ALT):
        ausgabe = os.path.join(tmp, "platz%d%s.out.xml" % (grenze, "a" if alt else "n"))
        if alt:
            datei(os.path.basename(ausgabe), alt)
        for modus in ([], ["--json"]):
            p = subprocess.run([HOST, "check", os.path.join(tmp, "platz.xml"), "--output", ausgabe, *modus],
                               capture_output=True, timeout=120, preexec_fn=dateigrenze(grenze))
            r = p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")
            da = open(ausgabe, "rb").read() if os.path.exists(ausgabe) else None
            gemeldet = ('{"kind":"output","file":"%s","error":"File too large"}\n{"kind":"result","code":0,' % ausgabe
                        in r[1]) if modus else re.search(r"^Ergebnis: 0 ", r[1], re.M) is not None
            pruefe("a delivery the disk takes %d of %d bytes of is reported, the file before it kept (%s, %s)"
                   % (grenze, groesse, "over a file" if alt else "new", modus or "plain"),
                   r[0] == 3 and gemeldet and "cannot write %s: File too large" % ausgabe in r[2] and da == alt
                   and not reste(), "exit %d, the file %r, left behind: %s" % (r[0], da and da[:40], reste()), r)

# A target another program holds locked (flock or a POSIX record lock) is not
# replaced.
for art, sperre in (("flock", fcntl.flock), ("lockf", fcntl.lockf)):
    ausgabe = datei("gesperrt-%s.out.xml" % art, ALT)
    with open(ausgabe, "r+b") as halter:
        sperre(halter, fcntl.LOCK_EX)
        r = lauf("check", os.path.join(tmp, "platz.xml"), "--output", ausgabe, "--json")
    pruefe("an --output target locked by %s is not replaced" % art,
           r[0] == 3 and '"kind":"output","file":"%s","error":"another program holds it locked"' % ausgabe in r[1]
           and open(ausgabe, "rb").read() == ALT and not reste(), "replaced or not reported", r)

# --- A copied bin/ and lib/ load their own libraries -------------------------
bau = os.path.dirname(os.path.dirname(os.path.realpath(HOST)))
kopie = os.path.join(tmp, "kopie")
for d in ("bin", "lib"):
    shutil.copytree(os.path.join(bau, d), os.path.join(kopie, d), symlinks=True)
env = dict(os.environ, LD_DEBUG="files")
p = subprocess.run([os.path.join(kopie, "bin", "mirthost"), "info"], capture_output=True, text=True, env=env,
                   timeout=120)
geladen = [os.path.realpath(z.split("calling init: ", 1)[1].strip())
           for z in p.stderr.splitlines() if "calling init: " in z]
eigene = [g for g in geladen if os.path.basename(g) in os.listdir(os.path.join(bau, "lib"))]
pruefe("a copied bin/ and lib/ run info", p.returncode == 0 and "rules built" in p.stdout, "info fails: " +
       p.stderr[-400:])
pruefe("a copied bin/ and lib/ load their own libraries",
       len(eigene) >= 2 and all(g.startswith(os.path.realpath(kopie) + "/") for g in eigene),
       "loaded: %s" % eigene)

shutil.rmtree(tmp, ignore_errors=True)
if FEHLER:
    print("%d failed: %s" % (len(FEHLER), "; ".join(FEHLER)))
    sys.exit(1)
print("all cases passed")
