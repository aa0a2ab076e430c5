#!/usr/bin/env python3
"""What a user of mirthost meets, through the command with the real plug-in:
misused options and arguments named, --plugin in every place the help shows,
a run that stopped before its checks said so with the run's own reason,
memory exhaustion, the PDF's mode under the umask, the plain output, the
select-list answer and the documentation of the command.

Usage: bedienung.py MIRTHOST SOURCE_DIR SPEICHERGRENZE_SO
(SPEICHERGRENZE_SO: the preloadable limit of operator new). Exits 1 on a
failed case."""

import concurrent.futures
import fcntl
import json
import os
import re
import resource
import shutil
import stat
import subprocess
import sys
import tempfile

HOST, QUELLE, GRENZE_SO = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
BEISPIELE = os.path.join(QUELLE, "examples")
EINZEL = os.path.join(BEISPIELE, "ubar_2022_einzelunternehmen.xml")
MIT = os.path.join(BEISPIELE, "ubar_2022_mitunternehmer.xml")
WEINGUT = os.path.join(BEISPIELE, "ubar_2022_weingut.xml")
WEINGUT_FEHLER = os.path.join(BEISPIELE, "ubar_2022_weingut_fehler.xml")
FEHLER = []
tmp = tempfile.mkdtemp(prefix="mirthost_bedienung_")


def lauf(*args, umgebung=None, vorher=None, umask=None, timeout=120, dateigrenze=None, cwd=None):
    """A run of mirthost (in the folder `cwd`); `dateigrenze` limits the size of the files it writes (bytes)."""
    env = dict(os.environ, **(umgebung or {}))

    def vorbereitung():
        if umask is not None:
            os.umask(umask)
        if dateigrenze is not None:
            resource.setrlimit(resource.RLIMIT_FSIZE, (dateigrenze, dateigrenze))
    p = subprocess.run(list(vorher or []) + [HOST] + list(args), capture_output=True, text=True, timeout=timeout,
                       env=env, preexec_fn=vorbereitung, cwd=cwd)
    return p.returncode, p.stdout, p.stderr


def melde(name, probleme, out="", err=""):
    if probleme:
        FEHLER.append(name)
        print("FAIL %s: %s\n  stdout: %s\n  stderr: %s" % (name, "; ".join(probleme), out[-900:], err[-900:]))


def pruefe(name, ergebnis, status, aus=(), fehler=(), nicht=()):
    """Exit status, patterns that stdout and stderr must hold, patterns
    neither may hold."""
    rc, out, err = ergebnis
    probleme = [] if rc == status else ["exit %d, expected %d" % (rc, status)]
    probleme += ["stdout lacks /%s/" % m for m in aus if not re.search(m, out, re.M)]
    probleme += ["stderr lacks /%s/" % m for m in fehler if not re.search(m, err, re.M)]
    probleme += ["output has /%s/" % m for m in nicht if re.search(m, out + err, re.M)]
    melde(name, probleme, out, err)


def datei(name, inhalt):
    p = os.path.join(tmp, name)
    with open(p, "w", encoding="utf-8") as f:
        f.write(inhalt)
    return p


def json_zeilen(out):
    return [json.loads(z) for z in out.splitlines() if z.strip()]


einzel = open(EINZEL, encoding="utf-8").read()
mit = open(MIT, encoding="utf-8").read()
PLUGIN = re.search(r"^Plug-in: (.+)$", lauf("info")[1], re.M).group(1)
GESEHEN = r"\(\d+ Fehler, \d+ Hinweise\)"

# One table of runs, all at once: (name, arguments, status, stdout, stderr, neither).
kaputt = datei("kaputt.xml", einzel[:len(einzel) // 2])
kein_xml = datei("text.xml", "Dies ist keine Lieferung.\n")
# A tax number of another office than the recipient: code 10010 on the block.
fremdes_amt = datei("amt.xml", mit.replace('<Empfaenger id="F">9198</Empfaenger>', '<Empfaenger id="F">5133</Empfaenger>'))
block = re.search(r"\s*<Nutzdatenblock>.*</Nutzdatenblock>", einzel, re.S).group(0)
zwei_bloecke = datei("zwei.xml", einzel.replace(block, block + block.replace("UBAR-2022-0001", "UBAR-2022-0002")))
# A value outside its enumeration, past the schemas: the print fails.
aufzaehlung = datei("aufzaehlung.xml", mit.replace("<E6000603>2</E6000603>", "<E6000603>99</E6000603>"))
VORLAGE = r"Druckvorlage konnte nicht ausgelesen"
# An empty first row of a list (the schemas admit it), and past the schemas
# an element the form does not know: the check's findings and result stand;
# the write-back the plug-in cannot make is said, where --output asks for it.
weingut = open(WEINGUT, encoding="utf-8").read()
leere_zeile = datei("leere_zeile.xml", weingut.replace("<Land_Forst>", "<Land_Forst><Einz/>", 1))
unbekannt = datei("unbekannt.xml", einzel.replace("<E6000017>", "<Foo>x</Foo><E6000017>", 1))
NICHT_GESCHRIEBEN = r"^mirthost: the plug-in could not write the delivery back: .*%s.*; %s not written$"
FAELLE = [
    # An option or argument the command does not take is named, not the command.
    ("check FILE --frob", ["check", EINZEL, "--frob"], 2, [], [r"^mirthost check: unknown option '--frob'"],
     [r"unknown command"]),
    ("info --frob", ["info", "--frob"], 2, [], [r"^mirthost info: unknown option '--frob'"], [r"unknown command"]),
    ("check FILE with a second file", ["check", EINZEL, "zweite.xml"], 2, [],
     [r"^mirthost check: unexpected argument 'zweite\.xml'"], [r"unknown command", r"Ergebnis"]),
    ("select-list with two fields", ["select-list", "E6000017", "E6000602"], 2, [],
     [r"^mirthost select-list: unexpected argument 'E6000602'"], [r"unknown command", r"Ergebniscode"]),
    ("an unknown option before the command", ["--frob", "check", EINZEL], 2, [],
     [r"^mirthost: unknown option '--frob' before the command"], [r"Ergebnis"]),
    ("an unknown command", ["chek", EINZEL], 2, [], [r"unknown command 'chek'"], []),
    # --plugin before the command is that command's plug-in.
    ("--plugin before check", ["--plugin", "/nonexistent/libkein.so", "check", EINZEL], 2, [],
     [r"cannot load plug-in /nonexistent/libkein\.so"], [r"Ergebnis"]),
    ("--plugin before info", ["--plugin", "/nonexistent/libkein.so", "info"], 2, [],
     [r"cannot load plug-in /nonexistent/libkein\.so"], [r"Product version"]),
    ("--plugin before check, the real one", ["--plugin", PLUGIN, "check", EINZEL], 0, [r"^Ergebnis: 0 "], [], []),
    ("--plugin before and after the command, two libraries",
     ["--plugin", PLUGIN, "check", EINZEL, "--plugin", "/nonexistent/libkein.so"], 2, [],
     [r"--plugin is given twice"], [r"Ergebnis"]),
    # A run that stopped before its checks: not checked, and this run's reason.
    ("a cut delivery past the schemas", ["check", kaputt, "--no-validate"], 3,
     [r"^Ergebnis: 610301006 - die Lieferung wurde nicht geprüft: Fehler beim Lesen der XML-Daten: .*Zeile \d+ Spalte \d+"],
     [], [GESEHEN, r"Zusatz/Info"]),
    ("not XML, past the schemas", ["check", kein_xml, "--no-validate"], 3,
     [r"^Ergebnis: 610301006 - die Lieferung wurde nicht geprüft: Fehler beim Lesen der XML-Daten"], [],
     [GESEHEN, r"Zusatz/Info"]),
    ("a delivery the schemas refuse", ["check", kein_xml], 3, [r"^Ergebnis: 610301006 - .*sie wurde nicht verarbeitet"], [],
     [GESEHEN]),
    ("a code on a block, with its meaning, counted on the result line", ["check", fremdes_amt], 1,
     [r"^Code  10010  \(Ticket UBAR-2022-0002\)  Die Steuernummer beginnt nicht mit der Nummer des empfangenden "
      r"Finanzamts\.$", r"^Ergebnis: 610001002 \(0 Fehler, 0 Hinweise, 1 Code am Datenblock\)$"], [], []),
    # The reason a stopped run gives is its code's own meaning, not a group's.
    ("two data blocks", ["check", zwei_bloecke], 3,
     [r"^Ergebnis: 610301110 - die Lieferung wurde nicht geprüft: Mehr Datenblöcke, als das Formular zulässt; es "
      r"lässt einen zu\.$"], [], []),
    # An option without the run it sets is named.
    ("--print-option without --print", ["check", EINZEL, "--print-option", "vorschau=1"], 2, [],
     [r"^mirthost check: --print-option vorschau=1 sets the print run, and there is none without --print "
      r"\(give --print with it, or leave it out\)$"],
     [r"Ergebnis"]),
    ("no first page alone", ["check", EINZEL, "--print", os.path.join(tmp, "erste.pdf"), "--print-option",
                             "ersteSeite=1"], 2, [], [r"unknown key ersteSeite"], [r"Ergebnis"]),
    # A failed print: its own reason, and no line about a template setting
    # that was never given.
    ("a failed print", ["check", aufzaehlung, "--no-validate", "--print", os.path.join(tmp, "aufz.pdf")], 3,
     [r"^Druck: Ergebniscode 610001001 - Es wurde eine Ausnahme beim Druck erzeugt und gefangen: .*'99'"],
     [r"\[log 4\] Es wurde eine Ausnahme beim Druck"], [VORLAGE, r"The engine failed while it read"]),
    ("a failed print, --json", ["check", aufzaehlung, "--no-validate", "--json", "--print",
                                os.path.join(tmp, "aufz2.pdf")], 3,
     [r'^\{"kind":"print","code":610001001\}$', r'^\{"kind":"log","level":4,"text":"Es wurde eine Ausnahme'], [],
     [VORLAGE]),
    ("an empty first row of a list", ["check", leere_zeile], 1,
     [r"^Fehler  formalePruefung  /UBAR\[1\]/BEin\[1\]/Land_Forst\[1\]/Einz\[1\]  Der Kontext .* ist leer\.$",
      r"^Ergebnis: 610001002 \(1 Fehler, 0 Hinweise\)$"], [], [r"not checked", r"\[log"]),
    ("an empty first row of a list, --output", ["check", leere_zeile, "--output", os.path.join(tmp, "leer.out.xml")],
     3, [r"^Ergebnis: 610001002 \(1 Fehler, 0 Hinweise\)$"],
     [NICHT_GESCHRIEBEN % (r"gaps \(see /UBAR/BEin/Land_Forst/Einz\)", re.escape(os.path.join(tmp, "leer.out.xml")))],
     [r"not checked"]),
    ("an unknown element past the schemas", ["check", unbekannt, "--no-validate", "--output",
                                             os.path.join(tmp, "unbekannt.out.xml")], 3,
     [r"^Fehler  formalePruefung  /UBAR\[0\]/Allg\[0\]/Foo\[0\]  Das Feld 'UBAR\[0\]/Allg\[0\]/Foo\[0\]' wird",
      r"^Ergebnis: 610001002 \(1 Fehler, 0 Hinweise\)$"],
     [NICHT_GESCHRIEBEN % (r"'/UBAR/Allg/Foo' is not modelled", re.escape(os.path.join(tmp, "unbekannt.out.xml")))],
     [r"not checked"]),
    # Plain output: the form line and the participant key, field references
    # as they read; --json keeps the plug-in's text.
    ("plain findings", ["check", WEINGUT_FEHLER], 1,
     [r"^Fehler  /AVSE/Bet/AVSE_651011  /AVSE\[3\]/Bet\[1\]/E6500001\[1\] \(Zeile 4, Beteiligter 2\)  In den",
      r"^Fehler  formalePruefung  /AVSE\[2\]/Beteiligter\[1\] \(Beteiligter 2\)  'AVSE\[2\]/Beteiligter': Die Werte",
      r"im Feld Vorsatz/ID ist derzeit"], [], [r"^(Fehler|Hinweis)  .*\$", r"erster Index"]),
    ("json findings keep the references", ["check", WEINGUT_FEHLER, "--json"], 1,
     [r'"text":"Die Angabe .* im Feld \$/Vorsatz\[1\]/ID\[1\]\$ ist', r'"firstIndex":"3"'], [], []),
    ("select-list names the code's meaning", ["select-list", "E6000017"], 3,
     [r"^Ergebniscode: 610001008 - Keine Auswahllisten-Information für die Anfrage\.$"], [], []),
    ("--help names every JSON kind and what --name does", ["check", "--help"], 0,
     [r"\b%s\b" % k for k in ("error", "hint", "teleNummer", "ordnungsmerkmal", "code", "log", "print", "pdf",
                              "output", "schemaError", "setting", "result")]
     + [r"--name.*transfer header", r"Unbekannter Druckmodus"],
     [], []),
]
# Usage errors in one shape: the command, what is wrong, how to go on; in
# the host's language, never the argument reader's own words.
EINE_FORM = r"^mirthost( [a-z-]+)?: [^\n]+ \([^\n]+\)\n\Z"
FREMD = r"Run with --help|is required|required TEXT|not in range|Could not convert|not expected|Einstellung"
keine_zuweisung = datei("keine_zuweisung.txt", "# the test date\ntest.datum 20221231\n")
VERWENDUNG = [
    ("no FILE", ["check"], r"^mirthost check: FILE is missing \(mirthost check --help lists what it takes\)$"),
    ("--print without its value", ["check", EINZEL, "--print"],
     r"^mirthost check: --print takes a value, and none is given \(mirthost check --help lists what it takes\)$"),
    ("--log-level no number", ["check", EINZEL, "--log-level", "abc"],
     r"^mirthost check: --log-level takes a level from 0 to 4, not 'abc' \(mirthost check --help"),
    ("--log-level too high", ["info", "--log-level", "7"], r"^mirthost info: --log-level takes a level from 0 to 4"),
    ("a flag given a value", ["check", EINZEL, "--hints=ja"], r"^mirthost check: --hints takes no value, and 'ja'"),
    ("--setting without '='", ["check", EINZEL, "--setting", "foo"],
     r"^mirthost check: --setting 'foo' has no '=' \(a setting is KEY=VALUE\)$"),
    ("--setting without a name", ["select-list", "--setting", "=1"], r"^mirthost select-list: --setting '=1' has no name"),
    ("a settings line without '='", ["check", EINZEL, "--settings-file", keine_zuweisung],
     r"^mirthost check: --settings-file .*keine_zuweisung\.txt, line 2: 'test\.datum 20221231' has no '=' \(a "),
    ("--print-option without '='", ["check", EINZEL, "--print", os.path.join(tmp, "v.pdf"), "--print-option",
                                    "vorschau"],
     r"^mirthost check: --print-option vorschau: a print option is KEY=VALUE, and it has no '=' \(mirthost check "
     r"--help lists the print options\)$"),
    ("an unknown option", ["check", EINZEL, "--hint"],
     r"^mirthost check: unknown option '--hint' \(mirthost check --help lists what it takes\)$"),
    ("no command", [], r"^mirthost: a command is missing \(give one of check, info, schema and select-list"),
    # A path given empty is no path left out.
    ("FILE empty", ["check", ""], r"^mirthost check: FILE is given an empty path \(give the path of the delivery"),
] + [("%s empty" % option, ["check", EINZEL, option, ""],
      r"^mirthost check: %s is given an empty path \(give it a file's path, or leave %s out\)$" % (option, option))
     for option in ("--output", "--print", "--settings-file", "--plugin")] + [
    ("--plugin empty before the command", ["--plugin", "", "info"], r"^mirthost: --plugin is given an empty path"),
    ("--settings-file empty for info", ["info", "--settings-file", ""],
     r"^mirthost info: --settings-file is given an empty path"),
]
# An option that takes one value, given twice, is named so (the repeatable
# --setting and --print-option are not); a flag takes no value, whatever
# the value.
VERWENDUNG += [
    ("%s given twice" % option, befehl + [option, a, option, b],
     r"^mirthost %s: %s is given twice, as %s and %s \(give it once\)$" % (befehl[0], option, re.escape(a), re.escape(b)))
    for befehl, option, a, b in (
        (["check", EINZEL], "--output", "a.xml", "b.xml"),
        (["check", EINZEL], "--print", "a.pdf", "b.pdf"),
        (["check", EINZEL], "--name", "UBAR", "ABC"),
        (["check", EINZEL], "--log-level", "1", "2"),
        (["check", EINZEL], "--settings-file", "a.txt", "b.txt"),
        (["info"], "--plugin", "a.so", "b.so"),
        (["schema"], "--log-level", "3", "3"))] + [
    ("--output given three times", ["check", EINZEL, "--output=a", "--output", "b", "--output", "c"],
     r"^mirthost check: --output is given 3 times, as a, b and c \(give it once\)$"),
    ("--plugin given twice before the command", ["--plugin", "a.so", "--plugin", "b.so", "info"],
     r"^mirthost: --plugin is given twice, as a\.so and b\.so \(give it once\)$"),
] + [
    ("%s=%s" % (flag, wert), befehl + ["%s=%s" % (flag, wert)],
     r"^mirthost%s: %s takes no value, and %s is given \(" % (
         (" " + befehl[0]) if befehl else "", flag, "an empty one" if wert == "" else "'%s'" % wert))
    for befehl, flag, werte in (
        (["check", EINZEL], "--no-validate", ("ja", "0", "false", "1", "true", "")),
        (["check", EINZEL], "--hints", ("1", "nein")),
        (["check", EINZEL], "--json", ("0",)),
        (["check", EINZEL], "--test-case", ("true",)),
        (["info"], "--missing-rules", ("1",)),
        ([], "--version", ("1",)))
    for wert in werte]
FAELLE += [(name, args, 2, [], [muster, EINE_FORM], [FREMD, r"Ergebnis"]) for name, args, muster in VERWENDUNG]
FAELLE += [
    ("repeated settings and print options are taken",
     ["check", EINZEL, "--setting", "a.x=1", "--setting", "a.y=2", "--print", os.path.join(tmp, "wdh.pdf"),
      "--print-option", "vorschau=1", "--print-option", "druckmodus=2"], 0, [r"^Ergebnis: 0 "], [],
     [r"given twice"]),
    # Where each command's options are: the top-level help says so.
    ("mirthost --help names the options every command takes", ["--help"], 0,
     [r"--plugin PATH, --settings-file FILE, --setting KEY=VALUE \(repeatable\) and\s+--log-level N",
      r"mirthost COMMAND --help lists all the options of a command"], [], []),
]

# A setting nothing in the run asked for is named (a misspelt name has no
# effect); the settings the plug-in and the host read are not.
UNGEFRAGT = r"^mirthost check: nothing in this run asked for the setting %s, so it had no effect \(is its name right\?\)$"
GEFRAGT = ["--test-case", "--setting", "test.datum=20221231", "--setting", "zok.trace=nein", "--setting",
           "host.maxInputBytes=1000000"]
FAELLE += [
    ("a misspelt test date", ["check", EINZEL, "--test-case", "--setting", "test.dtum=20221231"], 0, [],
     [UNGEFRAGT % r"test\.dtum"], []),
    ("a misspelt test date, --json", ["check", EINZEL, "--json", "--test-case", "--setting", "test.dtum=20221231"], 0,
     [r'^\{"kind":"setting","key":"test\.dtum","text":"nothing in this run asked for the setting test\.dtum, so '
      r'it had no effect"\}\n\{"kind":"result"'], [UNGEFRAGT % r"test\.dtum"], []),
    ("the template without a print", ["check", EINZEL, "--setting", "UBAR_Q35_Druckvorlage=/nonexistent.xml"], 0, [],
     [UNGEFRAGT % "UBAR_Q35_Druckvorlage"], []),
    ("settings that are read", ["check", EINZEL, "--json"] + GEFRAGT, 0, [r'^\{"kind":"result","code":0,'], [],
     [r'"kind":"setting"', r"asked for"]),
    ("settings that are read, plain", ["check", EINZEL] + GEFRAGT, 0, [r"^Ergebnis: 0 "], [], [r"asked for"]),
    # A test date in a delivery that is no test case: the plug-in's code and
    # text, and how to mark it as one.
    ("a test date without --test-case", ["check", EINZEL, "--setting", "test.datum=20221231"], 3,
     [r"^Ergebnis: 610001019 - die Lieferung wurde nicht geprüft: Wenn in den Einstellungen ein Test-Datum gesetzt "
      r"ist, darf kein Echtfall übergeben werden\.$"],
     [r"^mirthost check: a test date is checked only in a test case \(give --test-case to mark the delivery as "
      r"one, or leave the setting test\.datum out\)$"], [r"asked for"]),
    ("a test date without --test-case, --json", ["check", EINZEL, "--json", "--setting", "test.datum=20221231"], 3,
     [r'^\{"kind":"log","level":4,"text":"Wenn in den Einstellungen ein Test-Datum gesetzt ist, darf kein Echtfall '
      r'übergeben werden\."\}$', r'^\{"kind":"result","code":610001019,'], [r"give --test-case"], []),
]

# A setting a run that stopped before its checks may not have read is not
# called unread (the plug-in's reader refuses a cut delivery; a recipient of
# a kind the form does not take), nor is a setting of a settings file saved
# with a byte-order mark: the mark is no part of its first key, and the test
# date it gives stops a delivery that is no test case.
fremde_art = datei("empfaengerart.xml", einzel.replace('<Empfaenger id="F">', '<Empfaenger id="B">', 1))
mit_bom = os.path.join(tmp, "bom.txt")
with open(mit_bom, "wb") as f:
    f.write(b"\xef\xbb\xbftest.datum=20221231\n")
FAELLE += [
    ("a test date in a run the reader stopped", ["check", kaputt, "--no-validate", "--test-case", "--setting",
                                                 "test.datum=20230615"], 3, [r"^Ergebnis: 610301006 - "], [],
     [r"asked for"]),
    ("a test date in a run stopped for its recipient", ["check", fremde_art, "--no-validate", "--json",
                                                        "--test-case", "--setting", "test.datum=20230615"], 3,
     [r'^\{"kind":"result","code":610001869,'], [], [r"asked for", r'"kind":"setting"']),
    ("a misspelt test date in a run that ends normally", ["check", EINZEL, "--test-case", "--setting",
                                                          "test.dtum=20230615"], 0, [r"^Ergebnis: 0 "],
     [UNGEFRAGT % r"test\.dtum"], []),
    ("a settings file with a byte-order mark", ["check", EINZEL, "--settings-file", mit_bom], 3,
     [r"^Ergebnis: 610001019 - "], [], [r"asked for", r"unknown"]),
    ("a settings file with a byte-order mark, a test case", ["check", EINZEL, "--settings-file", mit_bom,
                                                             "--test-case"], 0, [r"^Ergebnis: 0 "], [],
     [r"asked for"]),
]

with concurrent.futures.ThreadPoolExecutor(8) as pool:
    ergebnisse = list(pool.map(lambda f: lauf(*f[1]), FAELLE))
for (name, _, status, aus, fehler, nicht), ergebnis in zip(FAELLE, ergebnisse):
    pruefe(name, ergebnis, status, aus, fehler, nicht)

# --- A path option never takes the next option as its path ---------------------
# Each run in an empty folder, which stays empty: no file named like an option.
PFAD_FEHLER = r"^mirthost %s: %s takes a %s, and '%s' is an option \(give the %s after %s%s\)$"
NEBEN = [
    (["check", EINZEL, "--output", "--json"], "check", "--output", "path", "--json"),
    (["check", EINZEL, "--print", "--hints"], "check", "--print", "path", "--hints"),
    (["check", EINZEL, "--output=--json"], "check", "--output", "path", "--json"),
    (["check", EINZEL, "--settings-file", "--test-case"], "check", "--settings-file", "path", "--test-case"),
    (["check", EINZEL, "--print", "--output=x.xml"], "check", "--print", "path", "--output=x.xml"),
    (["check", EINZEL, "--name", "--json"], "check", "--name", "value", "--json"),
    (["check", EINZEL, "--setting", "--json"], "check", "--setting", "value", "--json"),
    (["info", "--plugin", "--missing-rules"], "info", "--plugin", "path", "--missing-rules"),
]
LEER = [(["check", EINZEL, "--output=", "--json"], "--output"), (["check", EINZEL, "--print=", "--hints"], "--print"),
        (["check", EINZEL, "--output="], "--output"), (["info", "--settings-file="], "--settings-file")]
for args, befehl, option, was, wert in NEBEN:
    leer = tempfile.mkdtemp(dir=tmp)
    ergebnis = lauf(*args, cwd=leer)
    pfad = "; a file of that name is ./" + re.escape(wert) if was == "path" else ""
    pruefe(" ".join(args[2:]) if befehl == "check" else " ".join(args), ergebnis, 2,
           fehler=[PFAD_FEHLER % (befehl, option, was, re.escape(wert), was, option, pfad)], nicht=[r"Ergebnis"])
    melde("... %s wrote nothing" % " ".join(args[2:] if args[0] == "check" else args),
          ["left %s" % os.listdir(leer)] if os.listdir(leer) else [])
for args, option in LEER:
    leer = tempfile.mkdtemp(dir=tmp)
    ergebnis = lauf(*args, cwd=leer)
    pruefe(" ".join(args[2:]) if args[0] == "check" else " ".join(args), ergebnis, 2,
           fehler=[r"^mirthost (check|info): %s is given an empty path \(give it a file's path, or leave %s out\)$"
                   % (option, option)], nicht=[r"Ergebnis", r"none is given"])
    melde("... %s wrote nothing" % " ".join(args[2:] if args[0] == "check" else args),
          ["left %s" % os.listdir(leer)] if os.listdir(leer) else [])

# --- A print target another program holds locked is not replaced -------------
# Held from before the run (flock or a POSIX record lock): the write check
# refuses it before anything is checked.
SPERREN = (("flock", fcntl.flock), ("lockf", fcntl.lockf))
for art, sperre in SPERREN:
    gesperrt = os.path.join(tmp, "gesperrt-%s.pdf" % art)
    with open(gesperrt, "w") as halter:
        sperre(halter, fcntl.LOCK_EX)
        pruefe("a print target locked by %s" % art, lauf("check", EINZEL, "--print", gesperrt), 3,
               aus=[r"^Ergebnis: 610501004 - die Lieferung wurde nicht geprüft: PDF-Datei fuer Ausdruck kann nicht "
                    r"beschrieben werden: " + re.escape(gesperrt)], nicht=[GESEHEN])


def reste():
    """Temporary files a run left beside its targets."""
    return [n for n in os.listdir(tmp) if n.startswith(".mirt")]


# Taken while the run goes on, once the write check has passed: the lock is
# tested again as the PDF replaces the file. The run's log (level 1) goes
# through a pipe of one page, so the run waits on it while the lock is taken.
ALT = b"%PDF alter Inhalt\n"
for art, sperre in SPERREN:
    pdf = datei("spaeter-%s.pdf" % art, ALT.decode())
    lesen, schreiben = os.pipe()
    fcntl.fcntl(schreiben, fcntl.F_SETPIPE_SZ, 4096)
    p = subprocess.Popen([HOST, "check", EINZEL, "--print", pdf, "--log-level", "1"], stdout=subprocess.PIPE,
                         stderr=schreiben)
    os.close(schreiben)
    log = os.fdopen(lesen, "rb")
    vorher = []
    for zeile in log:
        vorher.append(zeile)
        if b"Beginne Verarbeitung von Spezielle Vorsatz-Checks" in zeile:
            break
    with open(pdf, "r+b") as halter:
        sperre(halter, fcntl.LOCK_EX)
        rest = log.read()
        out = p.stdout.read().decode("utf-8", "replace")
        p.wait(timeout=120)
    log.close()
    err = b"".join(vorher).decode("utf-8", "replace") + rest.decode("utf-8", "replace")
    pruefe("a print target locked by %s during the run" % art, (p.returncode, out, err[-3000:]), 3,
           aus=[r"^Druck: Ergebniscode 610501004 - Druck-Engine: PDF-Datei fuer Ausdruck kann nicht beschrieben "
                r"werden: %s \(another program holds it locked\)" % re.escape(pdf), r"^Ergebnis: 0 " + GESEHEN])
    melde("... the PDF locked by %s kept" % art, [] if open(pdf, "rb").read() == ALT and not reste() else
          ["replaced, or left %s" % reste()])

# --- A file-size limit fails the write, it does not end the run ----------------
# The winery's PDF has about 20 KiB. Whatever part of it the limit lets through, no part of the PDF and no temporary
# file is left, and the file it was to replace stays as it was.
for kb in (1, 4, 8, 16):
    for alt in (None, ALT):
        pdf = os.path.join(tmp, "grenze%d%s.pdf" % (kb, "a" if alt else "n"))
        if alt:
            datei(os.path.basename(pdf), alt.decode())
        ergebnis = lauf("check", WEINGUT, "--print", pdf, dateigrenze=kb << 10)
        pruefe("a PDF under a file-size limit of %d KiB (%s)" % (kb, "over a file" if alt else "new"), ergebnis, 3,
               aus=[r"^Druck: Ergebniscode 620000003 - Druck-Engine: Datei %s nicht schreibbar: File too large"
                    % re.escape(pdf), r"^Ergebnis: 0 "])
        da = open(pdf, "rb").read() if os.path.exists(pdf) else None
        melde("... the PDF under %d KiB (%s)" % (kb, "over a file" if alt else "new"),
              [] if da == alt and not reste() else ["left %r and %s" % (da and da[:20], reste())])

# Standard output into a file the limit cuts short: said, exit status 3.
with open(os.path.join(tmp, "ausgabe.txt"), "w") as ziel:
    p = subprocess.run([HOST, "check", WEINGUT_FEHLER], stdout=ziel, stderr=subprocess.PIPE, text=True, timeout=120,
                       preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (1024, 1024)))
melde("standard output under a file-size limit", [] if p.returncode == 3 and re.search(
    r"^mirthost: cannot write the standard output: File too large$", p.stderr, re.M) else
    ["exit %d" % p.returncode], "", p.stderr)

# --- The PDF gets the mode a new file gets under the umask, as --output -------
for maske in (0o022, 0o002, 0o000, 0o077):
    pdf, aus = os.path.join(tmp, "modus%o.pdf" % maske), os.path.join(tmp, "modus%o.xml" % maske)
    rc, out, err = lauf("check", EINZEL, "--print", pdf, "--output", aus, umask=maske)
    modi = [stat.S_IMODE(os.stat(p).st_mode) if os.path.exists(p) else None for p in (pdf, aus)]
    melde("umask %03o" % maske, [] if rc == 0 and modi == [0o666 & ~maske] * 2 else
          ["exit %d, PDF and --output modes %s, expected %o" % (rc, modi, 0o666 & ~maske)], out, err)

# --- druckmodus=0 prints what the README says --------------------------------
if shutil.which("pdftotext"):
    pdf = os.path.join(tmp, "modus0.pdf")
    rc, out, err = lauf("check", EINZEL, "--print", pdf, "--print-option", "druckmodus=0")
    text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True).stdout if rc == 0 else ""
    melde("druckmodus=0", [] if "Unbekannter Druckmodus" in text else ["exit %d, text %r" % (rc, text[:300])], out, err)

# --- The README documents what the command does -------------------------------
readme = open(os.path.join(QUELLE, "README.md"), encoding="utf-8").read()
melde("README", ["README lacks /%s/" % m for m in
                 [r"`%s`" % k for k in ("teleNummer", "ordnungsmerkmal", "code", "log", "print", "pdf", "output",
                                        "schemaError", "result")] +
                 [r"`--name`[^.]*transfer header[^.]*-Verarbeitung", r"Unbekannter Druckmodus",
                  r"no open enumeration[^.]*610001008", r"nicht genug Speicher", r"wurde nicht geprüft"]
                 if not re.search(m, readme, re.S)])


# --- Memory exhaustion: one reason and the internal-failure code ---------------
def asan(pfad):
    with open(pfad, "rb") as f:
        return b"__asan_init" in f.read()


def gross(anzahl):
    """The partnership with `anzahl` further rows in one list."""
    zeile = re.search(r"( *<Einz>\s*<E6000402>Reparaturen</E6000402>\s*<E6000403>12380,50</E6000403>\s*</Einz>\n)",
                      mit).group(1)
    return mit.replace(zeile, zeile * anzahl, 1)


def speicher(name, ergebnis, voll):
    """A run under a memory limit either ends as the run without one, or
    with the internal-failure code for not enough memory; it never aborts."""
    rc, out, err = ergebnis
    ohne_tele = lambda t: re.sub(r"^TeleNummer  \S*", "", t, flags=re.M)  # noqa: E731
    if rc == voll[0] and ohne_tele(out) == ohne_tele(voll[1]):
        return "whole"
    ok = rc == 3 and re.search(r"^Ergebnis: 610001032 - die Lieferung wurde nicht geprüft: nicht genug Speicher"
                               r"( \(bis zum Abbruch \d+ Fehler, \d+ Hinweise\))?$", out, re.M)
    ok = ok and not re.search(r"AddressSanitizer|LeakSanitizer|terminate called|unknown exception|cannot be read",
                              out + err)
    melde(name, [] if ok else ["exit %d, not the whole run and not 'not enough memory' with 610001032" % rc], out, err)
    return "memory"


# More rows than the list admits: the schemas refuse it after reading it
# whole, and past them every row beyond the 99th is a finding.
gross_xml = datei("gross.xml", gross(20000))
arten = {"whole": 0, "memory": 0}
for validieren, status in (([], 3), (["--no-validate"], 1)):
    voll = lauf("check", gross_xml, *validieren)
    if voll[0] != status:
        melde("the large delivery unlimited %s" % validieren, ["exit %d" % voll[0]], voll[1], voll[2])
        continue
    # operator new limited in the process, under every build.
    # Xerces does not free what a parse held when an allocation in it fails:
    # those leaks are not looked for.
    grenzen = [1 << 20, 4 << 20, 12 << 20, 48 << 20, 1 << 30]
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        vorlaeufe = list(zip(grenzen, pool.map(lambda g: lauf("check", gross_xml, *validieren, umgebung={
            "LD_PRELOAD": GRENZE_SO, "MIRT_SPEICHERGRENZE": str(g),
            "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0:detect_leaks=0"}),
            grenzen)))
    for g, ergebnis in vorlaeufe:
        arten[speicher("operator new limited to %d bytes %s" % (g, validieren), ergebnis, voll)] += 1
    # The address space limited, where the build allows it.
    if asan(HOST):
        print("note: prlimit --as skipped, %s is built with AddressSanitizer" % HOST)
        continue
    for mb in (60, 70, 80, 100, 120, 4000):
        ergebnis = lauf("check", gross_xml, *validieren, vorher=["prlimit", "--as=%d" % (mb << 20)])
        arten[speicher("prlimit --as %d MiB %s" % (mb, validieren), ergebnis, voll)] += 1
# The limits above hold both outcomes.
melde("memory limits", [] if arten["whole"] > 0 and arten["memory"] > 0 else ["outcomes %s" % arten])

shutil.rmtree(tmp, ignore_errors=True)
print("%d failed" % len(FEHLER))
sys.exit(1 if FEHLER else 0)
