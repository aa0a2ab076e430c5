#!/usr/bin/env python3
"""The runs of mirthost a person tries at a terminal, through the command
with the real plug-in: why a run fails, the validation against the served
schemas (against xmllint as the oracle), and bad use refused before any
processing. Usage: nutzung.py MIRTHOST SOURCE_DIR. Exits 1 on a failed case."""

import json
import os
import re
import stat
import subprocess
import sys
import tempfile

HOST, QUELLE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
BEISPIEL = os.path.join(QUELLE, "examples", "ubar_2022_einzelunternehmen.xml")
FEHLER = []


def lauf(*args, timeout=60):
    p = subprocess.run([HOST] + list(args), capture_output=True, text=True, timeout=timeout)
    return p.returncode, p.stdout, p.stderr


def fall(name, ergebnis, status, aus=None, fehler=None, nicht=None):
    rc, out, err = ergebnis
    probleme = []
    if rc != status:
        probleme.append("exit %d, expected %d" % (rc, status))
    for muster, text, was in ((aus, out, "stdout"), (fehler, err, "stderr")):
        for m in ([muster] if isinstance(muster, str) else muster or []):
            if not re.search(m, text):
                probleme.append("%s lacks /%s/" % (was, m))
    for m in nicht or []:
        if re.search(m, out + err):
            probleme.append("output has /%s/" % m)
    if probleme:
        FEHLER.append(name)
        print("FAIL %s: %s\n  stdout: %s\n  stderr: %s" % (name, "; ".join(probleme), out[-800:], err[-800:]))


def json_zeilen(out):
    return [json.loads(z) for z in out.splitlines() if z.strip()]


tmp = tempfile.mkdtemp(prefix="mirthost_nutzung_")


def datei(name, inhalt):
    p = os.path.join(tmp, name)
    with open(p, "w", encoding="utf-8") as f:
        f.write(inhalt)
    return p


beispiel = open(BEISPIEL, encoding="utf-8").read()
schemas = os.path.join(tmp, "xsd")
os.mkdir(schemas)
for n in ("kalvor11_Q35_2022_extern.xsd", "Q35-2022-Nutzdaten.xsd", "Q35-2022.xsd"):
    with open(os.path.join(schemas, n), "w", encoding="utf-8") as f:
        f.write(lauf("schema", n)[1])
WURZEL = os.path.join(schemas, "kalvor11_Q35_2022_extern.xsd")


def xmllint(pfad):
    """xmllint's verdict and the elements it refuses."""
    p = subprocess.run(["xmllint", "--noout", "--schema", WURZEL, pfad], capture_output=True, text=True)
    return p.returncode, sorted(set(re.findall(r"Element '\{[^}]*\}(\w+)': This element is not expected", p.stderr)))


# --- Why a run fails ----------------------------------------------------------
# A file that is no well-formed XML is named so, at the place where its
# parse ended, apart from a well-formed one the schemas refuse.
kaputt = datei("kaputt.xml", beispiel[:len(beispiel) // 2])
ende = beispiel[:len(beispiel) // 2]
stelle = r"Zeile %d, Spalte %d" % (ende.count("\n") + 1, len(ende.rsplit("\n", 1)[-1]) + 1)
fall("a file cut in the middle is no well-formed XML, at its line and column", lauf("check", kaputt), 3,
     aus=[r"(?m)^Kein wohlgeformtes XML  %s: " % stelle,
          r"(?m)^Ergebnis: 610301006 - die Lieferung ist kein wohlgeformtes XML \(%s\); sie wurde nicht verarbeitet\.$"
          % stelle], nicht=[r"Schemafehler", r"Schemata"])
rc, out, err = lauf("check", kaputt, "--json")
z = json_zeilen(out)
fall("... with --json a schemaError line that says so", (rc, out, err), 3)
if [(l["kind"], l.get("notWellFormed")) for l in z] != [("schemaError", True), ("result", None)]:
    FEHLER.append("json of a file that is no well-formed XML")
    print("FAIL json of a file that is no well-formed XML:", out)
fall("a file cut in the middle, past the schemas: the plug-in's reason", lauf("check", kaputt, "--no-validate"), 3,
     aus=r"Ergebnis: 610301006 - die Lieferung wurde nicht geprüft: Fehler beim Lesen der XML-Daten",
     fehler=r"\[log 4\] .*Zeile \d+ Spalte \d+")
rc, out, err = lauf("check", kaputt, "--no-validate", "--json")
z = json_zeilen(out)
fall("with --json the reason comes as log lines before the result", (rc, out, err), 3)
if not (z and z[-1]["kind"] == "result" and z[-1]["code"] == 610301006 and "errors" in z[-1] and "hints" in z[-1]
        and any(l["kind"] == "log" and l["level"] == 4 and "Zeile" in l["text"] for l in z[:-1])):
    FEHLER.append("json log lines")
    print("FAIL json log lines:", out)
fall("an empty file", lauf("check", datei("leer.xml", "")), 3,
     aus=[r"Kein wohlgeformtes XML  Zeile 1, Spalte 1: ", r"die Lieferung ist kein wohlgeformtes XML"])
fall("not XML at all", lauf("check", datei("text.xml", "Dies ist keine Lieferung.\n")), 3,
     aus=r"Kein wohlgeformtes XML  Zeile")
# Schema errors before the place where the parse ended are listed too.
fall("a root of no schema, cut off", lauf("check", datei("offen.xml", "<a>")), 3,
     aus=[r"Schemafehler  Zeile 1, Spalte 4: ", r"Kein wohlgeformtes XML  Zeile 1, Spalte 4: ",
          r"kein wohlgeformtes XML \(Zeile 1, Spalte 4; davor 1 Schemafehler\)"])

# --- Schema validation --------------------------------------------------------
andere = re.sub(r"<Q35 [^>]*>.*</Q35>", '<E10 xmlns="urn:other:form:e10:2022"><Feld>1</Feld></E10>', beispiel,
                flags=re.S)
fall("a payload of another form", lauf("check", datei("andere.xml", andere)), 3,
     aus=[r"Schemafehler  Zeile \d+", r"entspricht nicht den Schemata des Plug-ins \(\d+ Schemafehler\); sie wurde "
          r"nicht verarbeitet"], nicht=[r"TeleNummer", r"wohlgeformt"])
if any(l.get("notWellFormed") is not False for l in json_zeilen(lauf("check", datei("andere.xml", andere), "--json")[1])
       if l["kind"] == "schemaError"):
    FEHLER.append("json of a well-formed delivery the schemas refuse")
    print("FAIL json of a well-formed delivery the schemas refuse: not marked well-formed")

# A small delivery is processed beside its validation: with the validation
# held back until the plug-in has read it, the findings are those of the
# usual order, and a refusal shows nothing of the processing.
spaet = dict(os.environ, MIRTHOST_VALIDATION_LATE="1")
formfehler = open(os.path.join(QUELLE, "examples", "ubar_2022_formfehler.xml"), encoding="utf-8").read()


def ohne_telenummer(out):
    return [z for z in json_zeilen(out) if z["kind"] != "teleNummer"]


for name, text, env in (("in the usual order", formfehler, None), ("with the validation late", formfehler, spaet)):
    p = subprocess.run([HOST, "check", datei("formfehler.xml", text), "--json", "--hints"], capture_output=True,
                       text=True, timeout=60, env=env)
    z = ohne_telenummer(p.stdout)
    if p.returncode != 1 or sum(l["kind"] == "error" for l in z) != 3 or z[-1]["code"] != 610001002:
        FEHLER.append("formal errors " + name)
        print("FAIL formal errors %s: exit %d\n  stdout: %s" % (name, p.returncode, p.stdout[-800:]))
    elif env is not None and z != ohne_telenummer(lauf("check", datei("formfehler.xml", text), "--json", "--hints")[1]):
        FEHLER.append("formal errors " + name)
        print("FAIL formal errors %s: other lines than in the usual order" % name)
abgelehnt = formfehler.replace("</Allg>", "<Unbekannt>1</Unbekannt></Allg>", 1)
for name, env in (("", None), (", validation late", spaet)):
    p = subprocess.run([HOST, "check", datei("abgelehnt.xml", abgelehnt), "--json", "--log-level", "0"],
                       capture_output=True, text=True, timeout=60, env=env)
    arten = [z["kind"] for z in json_zeilen(p.stdout)]
    if p.returncode != 3 or not arten or set(arten) != {"schemaError", "result"} or p.stderr.strip():
        FEHLER.append("a small refused delivery" + name)
        print("FAIL a small refused delivery%s: exit %d, kinds %s\n  stderr: %s" % (name, p.returncode, arten,
                                                                                   p.stderr[-800:]))
# Larger refused deliveries, whose processing runs beside the validation
# until the refusal ends it (about 1 MiB) or waits for the schemas' answer
# once read (about 6 MiB): a list of more rows than the schemas allow, the
# refusal at the list's end. Nothing of the processing shows, in either
# order of the two, and nothing is written back.
zeile = "<Einz><E6000402>Zeile %d</E6000402><E6000403>1,00</E6000403></Einz>\n"
for mib in (1, 6):
    zeilen, n = [], 0
    while len(beispiel) + sum(map(len, zeilen)) < mib << 20:
        n += 1
        zeilen.append(zeile % n)
    gross = beispiel.replace("<USt_StPflicht>", "<USt_StPflicht>" + "".join(zeilen), 1)
    pfad = datei("abgelehnt_%d.xml" % mib, gross)
    zurueck = os.path.join(tmp, "abgelehnt_zurueck.xml")
    for name, env in (("", None), (", validation late", spaet)):
        p = subprocess.run([HOST, "check", pfad, "--json", "--hints", "--log-level", "0", "--output", zurueck],
                           capture_output=True, text=True, timeout=300, env=env)
        arten = [z["kind"] for z in json_zeilen(p.stdout)]
        fehler = [z for z in json_zeilen(p.stdout) if z["kind"] == "schemaError"]
        if p.returncode != 3 or arten != ["schemaError", "result"] or p.stderr.strip() \
                or os.path.exists(zurueck) or "Einz" not in fehler[0]["text"]:
            FEHLER.append("a refused delivery of %d MiB%s" % (mib, name))
            print("FAIL a refused delivery of %d MiB%s: exit %d, kinds %s, written %s\n  stdout: %s\n  stderr: %s"
                  % (mib, name, p.returncode, arten, os.path.exists(zurueck), p.stdout[-400:], p.stderr[-400:]))
    os.remove(pfad)
fall("another DatenArt", lauf("check", datei("est.xml", beispiel.replace("<DatenArt>UBAR</DatenArt>",
                                                                          "<DatenArt>ESt</DatenArt>"))), 3,
     aus=r"DatenArt 'ESt' is not the plug-in's data kind 'UBAR'")
# The plug-in would read, check and write back that delivery (as it does past
# the schemas); refused, nothing of such a run shows: no log line, no finding,
# no written-back file.
est = datei("est2.xml", beispiel.replace("<DatenArt>UBAR</DatenArt>", "<DatenArt>ESt</DatenArt>"))
for name, optionen, status in (("refused", [], 3), ("past the schemas", ["--no-validate"], 0)):
    zurueck_est = os.path.join(tmp, "est_zurueck.xml")
    rc, out, err = lauf("check", est, "--json", "--log-level", "0", "--output", zurueck_est, *optionen)
    arten = [l["kind"] for l in json_zeilen(out)]
    geschrieben = os.path.exists(zurueck_est)
    if name == "refused":
        gut = rc == 3 and arten == ["schemaError", "result"] and "[log" not in err and not geschrieben
    else:
        gut = rc == 0 and "[log 2] " in err and geschrieben and "result" in arten
    if not gut:
        FEHLER.append("a refused delivery's run " + name)
        print("FAIL a refused delivery's run, %s: exit %d, kinds %s, written %s\n  stderr: %s"
              % (name, rc, arten, geschrieben, err[-400:]))
    if geschrieben:
        os.remove(zurueck_est)
# The data kind is the header element's whole text, however the parser
# splits it, and is named in UTF-8.
for name, art, status, muster in (
        ("a DatenArt split by a reference and a comment", "U&#66;<!-- x -->AR", 0, None),
        ("a DatenArt outside ASCII", "\u00dcBAR", 3, "DatenArt '\u00dcBAR' is not the plug-in's data kind 'UBAR'")):
    fall(name, lauf("check", datei("art.xml", beispiel.replace("<DatenArt>UBAR</DatenArt>",
                                                               "<DatenArt>%s</DatenArt>" % art))), status,
         aus=muster, nicht=[] if muster else [r"Schemafehler"])
m = re.search(r"( *<Weitere_Angabe>\s*<E6001201>[^<]*</E6001201>\s*</Weitere_Angabe>\n)", beispiel)
vertauscht = beispiel.replace(m.group(1), "").replace("<BEin>\n", "<BEin>\n" + m.group(1), 1)
pfad = datei("ordnung.xml", vertauscht)
rc, out, err = lauf("check", pfad, "--json")
fehler = [l for l in json_zeilen(out) if l["kind"] == "schemaError"]
host_elemente = sorted({m for l in fehler for m in re.findall(r"element '(\w+)' is not allowed", l["text"])})
lint_rc, lint_elemente = xmllint(pfad)
# Xerces reports a content model at the parent's end tag, xmllint at the
# element: both refuse the same element, and the line lies within the parent.
if rc != 3 or lint_rc == 0 or host_elemente != lint_elemente or host_elemente != ["USt_StPflicht"] \
        or not all(l["line"] > 0 and l["column"] > 0 for l in fehler):
    FEHLER.append("order")
    print("FAIL an element out of schema order: host %s (exit %d), xmllint %s" % (fehler, rc, lint_elemente))
for n in ("ubar_2022_einzelunternehmen", "ubar_2022_mitunternehmer", "ubar_2022_formfehler"):
    p = os.path.join(QUELLE, "examples", n + ".xml")
    rc, out, err = lauf("check", p, "--json")
    if xmllint(p)[0] != 0 or any(l["kind"] == "schemaError" for l in json_zeilen(out)):
        FEHLER.append(n)
        print("FAIL the example %s does not validate" % n)
fall("a DOCTYPE", lauf("check", datei("doctype.xml", beispiel.replace('<?xml version="1.0" encoding="UTF-8"?>',
                                                                     '<?xml version="1.0" encoding="UTF-8"?>\n'
                                                                     '<!DOCTYPE Kalvor [<!ENTITY x SYSTEM '
                                                                     '"file:///etc/passwd">]>'))), 3,
     aus=r"Schemafehler.*DOCTYPE", nicht=[r"root:"])
fall("--no-validate hands the other form to the plug-in", lauf("check", datei("andere2.xml", andere), "--no-validate"),
     3, nicht=[r"Schemafehler"])

# --- Bad use ------------------------------------------------------------------
fall("a directory as FILE", lauf("check", tmp), 2, fehler=r"cannot read .*: not a regular file")
fall("a missing FILE", lauf("check", os.path.join(tmp, "fehlt.xml")), 2, fehler=r"No such file or directory")
fifo = os.path.join(tmp, "fifo")
os.mkfifo(fifo)
fall("a FIFO as FILE", lauf("check", fifo, timeout=120), 2, fehler=r"not a regular file")
unlesbar = datei("unlesbar.xml", beispiel)
os.chmod(unlesbar, 0)
if os.geteuid() != 0:
    fall("an unreadable FILE", lauf("check", unlesbar), 2, fehler=r"Permission denied")
fall("--print into a missing directory", lauf("check", BEISPIEL, "--print", "/nonexistent_dir/out.pdf"), 2,
     fehler=r"--print /nonexistent_dir/out\.pdf: cannot write in /nonexistent_dir", nicht=[r"Ergebnis"])
fall("--output into a missing directory", lauf("check", BEISPIEL, "--output", "/nonexistent_dir/o.xml"), 2,
     fehler=r"--output /nonexistent_dir/o\.xml: cannot write in /nonexistent_dir", nicht=[r"Ergebnis"])
fall("--print on a device", lauf("check", BEISPIEL, "--print", "/dev/null"), 2,
     fehler=r"--print /dev/null: not a regular file; it is not replaced")
os.symlink(os.path.join(tmp, "ziel.pdf"), os.path.join(tmp, "link.pdf"))
fall("--print on a symbolic link", lauf("check", BEISPIEL, "--print", os.path.join(tmp, "link.pdf")), 2,
     fehler=r"not a regular file")
if os.path.exists(os.path.join(tmp, "ziel.pdf")) or not os.path.islink(os.path.join(tmp, "link.pdf")):
    FEHLER.append("link replaced")
    print("FAIL the link or its target was touched")
# Every path option given a directory, a FIFO or an unreadable file: a usage
# error naming the path, never an abort or a wait (mirt_teilpruefung alike).
TEIL = os.path.join(os.path.dirname(HOST), "mirt_teilpruefung")
einstellungen = datei("einstellungen.txt", "host.maxInputBytes=100000000\n")
unlesbare = datei("unlesbar.txt", "a=b\n")
os.chmod(unlesbare, 0)
PFADE = [("a directory", tmp, "not a regular file"), ("a FIFO", fifo, "not a regular file")]
if os.geteuid() != 0:
    PFADE.append(("an unreadable file", unlesbare, "Permission denied"))
for was, pfad, grund in PFADE:
    p = re.escape(pfad)
    for befehl, muster in (
            (["check", BEISPIEL, "--settings-file", pfad], r"cannot read settings file %s: %s" % (p, grund)),
            (["info", "--settings-file", pfad], r"cannot read settings file %s: %s" % (p, grund)),
            (["check", BEISPIEL, "--plugin", pfad], r"cannot load plug-in %s: %s" % (p, grund)),
            (["--plugin", pfad, "--version"], r"cannot load plug-in %s: %s" % (p, grund)),
            ([TEIL, BEISPIEL, "--fields", "E6000602", "--settings-file", pfad],
             r"cannot read settings file %s: %s" % (p, grund)),
            ([TEIL, pfad, "--fields", "E6000602"], r"cannot read %s: %s" % (p, grund))):
        if befehl[0] == TEIL:
            r = subprocess.run(befehl, capture_output=True, text=True, timeout=120)
            ergebnis = r.returncode, r.stdout, r.stderr
        else:
            ergebnis = lauf(*befehl, timeout=120)
        fall("%s as %s" % (was, " ".join(os.path.basename(b) if b in (TEIL, BEISPIEL, pfad) else b for b in befehl)),
             ergebnis, 2, fehler=muster, nicht=[r"terminate called", r"basic_string", r"Ergebnis"])
# A settings file that is one, and a plug-in named without a slash: a file of
# the working directory, never one the loader finds on its search path.
fall("a settings file", lauf("check", BEISPIEL, "--settings-file", einstellungen), 0, aus=r"Ergebnis: 0 ")
bibliothek = re.search(r"^Plug-in: (.+)$", lauf("info")[1], re.M).group(1)
for wo, status, muster in ((os.path.dirname(bibliothek), 0, r"Ergebnis: 0 "), ("/", 2, None)):
    r = subprocess.run([HOST, "check", BEISPIEL, "--plugin", os.path.basename(bibliothek)], capture_output=True,
                       text=True, cwd=wo, timeout=60)
    fall("--plugin %s from %s" % (os.path.basename(bibliothek), wo), (r.returncode, r.stdout, r.stderr), status,
         aus=muster, fehler=None if status == 0 else r"cannot load plug-in %s: No such file or directory"
         % re.escape(os.path.basename(bibliothek)))

zwei = os.path.join(tmp, "zwei.out")
fall("--print and --output the same file", lauf("check", BEISPIEL, "--print", zwei, "--output", zwei), 2,
     fehler=r"--output and --print name the same file")
kopie = datei("kopie.xml", beispiel)
fall("--output equal to FILE", lauf("check", kopie, "--output", kopie), 2, fehler=r"FILE and --output name the same")
if open(kopie, encoding="utf-8").read() != beispiel:
    FEHLER.append("input destroyed")
    print("FAIL the input was changed")
fall("--log-level 9", lauf("check", BEISPIEL, "--log-level", "9"), 2, fehler=r"--log-level")
fall("an unknown command", lauf("chek", BEISPIEL), 2, fehler=r"unknown command 'chek'")
fall("no command", lauf(), 2, fehler=r"^mirthost: a command is missing \(give one of check, info, schema and select-list")
fall("--version", lauf("--version"), 0, aus=[r"^mirthost \d+\.\d+\.\d+", r"Product version: \S+"])

# --- Hostile use: what the host writes, and inputs that break the reader -------
import concurrent.futures  # noqa: E402
import xml.etree.ElementTree as ET  # noqa: E402

NS = "{urn:mirt:kalvor:q35:2022}"
zurueck = os.path.join(tmp, "zurueck.xml")
fall("--output writes the whole delivery", lauf("check", BEISPIEL, "--output", zurueck), 0)
fall("... which checks again as it is", lauf("check", zurueck), 3, aus=r"610301006")
text = open(zurueck, encoding="utf-8").read()
if not text.startswith('<?xml') or "<TransferHeader" not in text or "<Q35 " not in text:
    FEHLER.append("whole delivery")
    print("FAIL --output is not a whole delivery:", text[:200])

cr = datei("cr.xml", beispiel.replace("<E6000016>Holzmann</E6000016>", "<E6000016>Maria&#13;&#10;Holzmann</E6000016>"))
cr_zurueck = os.path.join(tmp, "cr_zurueck.xml")
# The name refuses line breaks (a formal error), and the value is written back as it came.
fall("a value with CR LF", lauf("check", cr, "--output", cr_zurueck), 1, aus=r"keine Zeilenumbr")
wert = ET.parse(cr_zurueck).getroot().find(".//%sE6000016" % NS)
if wert is None or wert.text != "Maria\r\nHolzmann":
    FEHLER.append("CR")
    print("FAIL the CR LF value reads back as %r" % (None if wert is None else wert.text))

nul = os.path.join(tmp, "nul.xml")
with open(nul, "wb") as f:
    f.write(beispiel.encode("utf-8") + b"\0<<<garbage")
fall("a NUL and garbage after the root", lauf("check", nul), 3,
     aus=r"Kein wohlgeformtes XML  Zeile \d+, Spalte \d+: a NUL byte")
fall("... past the schemas", lauf("check", nul, "--no-validate"), 3, aus=r"Ergebnis: 610301006",
     fehler=r"NUL an Position")
# Its place as the parser counts: lines, and columns in characters.
nul_im_wert = os.path.join(tmp, "nul_im_wert.xml")
with open(nul_im_wert, "wb") as f:
    f.write(beispiel.replace("<E6000016>Holzmann</E6000016>", "<E6000016>H\u00fcl\0</E6000016>").encode("utf-8"))
zeile = beispiel[:beispiel.index("<E6000016>Holzmann")].count("\n") + 1
spalte = len(beispiel[:beispiel.index("<E6000016>Holzmann")].rsplit("\n", 1)[-1]) + len("<E6000016>H\u00fcl") + 1
fall("a NUL after an umlaut", lauf("check", nul_im_wert), 3,
     aus=r"Kein wohlgeformtes XML  Zeile %d, Spalte %d: a NUL byte" % (zeile, spalte))
fall("the input limit", lauf("check", BEISPIEL, "--setting", "host.maxInputBytes=1000"), 2,
     fehler=r"more than the input limit of 1000 bytes \(the setting host.maxInputBytes sets another limit\)")
fall("a bad input limit", lauf("check", BEISPIEL, "--setting", "host.maxInputBytes=viel"), 2,
     fehler=r"host.maxInputBytes takes a number")

lang = datei("lang.xml", beispiel.replace("<E6000017>Schreinerei</E6000017>",
                                          "<E6000017>" + "Schreinerei " * 6000 + "</E6000017>"))
lang_pdf = os.path.join(tmp, "lang.pdf")
fall("a value of 72,000 bytes printed", lauf("check", lang, "--no-validate", "--print", lang_pdf, "--json"), 1,
     aus=r'\{"kind":"print","code":0\}')
if not os.path.exists(lang_pdf) or os.path.getsize(lang_pdf) == 0:
    FEHLER.append("long print")
    print("FAIL no PDF for the long value")

pdf = os.path.join(tmp, "modus.pdf")
p = subprocess.run(["sh", "-c", 'umask 077 && exec "$0" check "$1" --print "$2"', HOST, BEISPIEL, pdf],
                   capture_output=True, text=True)
if p.returncode != 0 or stat.S_IMODE(os.stat(pdf).st_mode) != 0o600:
    FEHLER.append("umask")
    print("FAIL the PDF under umask 077 has mode %o (exit %d)" % (stat.S_IMODE(os.stat(pdf).st_mode), p.returncode))
os.chmod(pdf, 0o640)
fall("a PDF over an existing one", lauf("check", BEISPIEL, "--print", pdf), 0)
if stat.S_IMODE(os.stat(pdf).st_mode) != 0o640:
    FEHLER.append("mode kept")
    print("FAIL the replaced PDF has mode %o, not 640" % stat.S_IMODE(os.stat(pdf).st_mode))

gemeinsam = os.path.join(tmp, "gemeinsam.pdf")
with concurrent.futures.ThreadPoolExecutor(8) as pool:
    laeufe = list(pool.map(lambda _: lauf("check", BEISPIEL, "--json", "--print", gemeinsam, timeout=120), range(8)))
for i, (rc, out, err) in enumerate(laeufe):
    z = json_zeilen(out)
    if rc != 0 or not z or z[-1].get("code") != 0 or not any(l["kind"] == "teleNummer" for l in z):
        FEHLER.append("parallel %d" % i)
        print("FAIL run %d of 8 printing to one path: exit %d\n%s%s" % (i, rc, out[-600:], err[-600:]))

print("%d failed" % len(FEHLER))
sys.exit(1 if FEHLER else 0)
