#!/usr/bin/env python3
"""Memory limits swept in small steps through mirthost as a user runs it: at
every step a run ends as the run without a limit, or for want of memory with
its reason (check with its result line, 610001032 "nicht genug Speicher"; a
print that ran out of memory with the print code 610001032), exit status 0
to 3, never by a signal; a written-back delivery or a PDF is whole or not
there, and no temporary file is left.

The limit is the preloaded limit of operator new (SPEICHERGRENZE_SO, which
also reports the most a run held at once); without sanitizers the address
space is swept as well (prlimit --as), from where the loader can map the
program's libraries. The steps are fine where a run starts (its arguments,
the XML platform, the plug-in, the grammars) and spread over the rest of
the run up to its peak, so every phase (validation beside the processing,
reading, rules, write-back, print, the written files) meets the limit.

Usage: speicherstufen.py MIRTHOST SOURCE_DIR SPEICHERGRENZE_SO SWEEP, with
SWEEP one of: befehle (check, --json, --no-validate, info, --version,
schema, select-list over the sole trader), druck (the sole trader with
--print and --output; the winery with --print, the fetch of the served
schemas met on purpose and, without sanitizers, the address space in fine
steps over the run's start), gross (60 participants with --output, and the fetch
of the served schemas and the validation's start met on purpose: one
allocation after the other of them fails), grossdruck (60 participants with --print). Exits 1 on a failed
step."""

import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

import beteiligte

HOST, QUELLE, GRENZE_SO, SWEEP = sys.argv[1:5]
BEISPIELE = os.path.join(QUELLE, "examples")
EINZEL = os.path.join(BEISPIELE, "ubar_2022_einzelunternehmen.xml")
WEINGUT = os.path.join(BEISPIELE, "ubar_2022_weingut.xml")
tmp = tempfile.mkdtemp(prefix="mirthost_speicher_")
FEHLER = []
KiB = 1 << 10
MiB = 1 << 20


def mit_beteiligten(anzahl):
    return beteiligte.mit_beteiligten(BEISPIELE, anzahl, os.path.join(tmp, "beteiligte%d.xml" % anzahl))


def asan():
    with open(HOST, "rb") as f:
        return b"__asan_init" in f.read()


ASAN = os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0:detect_leaks=0"


def lauf(args, grenze=None, prlimit=None, spitze=None, stufe="frei", fehler=None, marke=None, dazu=None):
    """One run; `{}` in an argument is the step's own name (its output files).
    `fehler` fails that call of operator new once, `marke` names the file of
    the calls counted at each schema's inflation, `dazu` adds variables.
    Xerces does not free what a parse held when an allocation in it fails:
    those leaks are not looked for."""
    umgebung = dict(os.environ, LD_PRELOAD=GRENZE_SO, ASAN_OPTIONS=ASAN, **(dazu or {}))
    if grenze is not None:
        umgebung["MIRT_SPEICHERGRENZE"] = str(grenze)
    if spitze is not None:
        umgebung["MIRT_SPEICHERSPITZE"] = spitze
    if fehler is not None:
        umgebung["MIRT_SPEICHERFEHLER"] = str(fehler)
    if marke is not None:
        umgebung["MIRT_SPEICHERMARKE"] = marke
    if prlimit is not None:
        del umgebung["LD_PRELOAD"]
    befehl = ([] if prlimit is None else ["prlimit", "--as=%d" % prlimit]) + [HOST] + [
        a.format(os.path.join(tmp, stufe)) for a in args]
    p = subprocess.run(befehl, capture_output=True, timeout=300, env=umgebung)
    return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")


def ohne_tele(text):
    """The text without the telephone code, which is drawn anew on every run."""
    return re.sub(r"^TeleNummer  \S*|\{\"kind\":\"teleNummer\".*$|<TeleNummer>[^<]*</TeleNummer>", "", text, flags=re.M)


GESTOPPT = r"^Ergebnis: 610001032 - die Lieferung wurde nicht geprüft: nicht genug Speicher" \
           r"( \(bis zum Abbruch \d+ Fehler, \d+ Hinweise\))?$"
JSON_GESTOPPT = r'^\{"kind":"result","code":610001032,"errors":\d+,"hints":\d+\}$'
DRUCK_GESTOPPT = r"^Druck: Ergebniscode 610001032 - nicht genug Speicher \(|^\{\"kind\":\"print\",\"code\":610001032\}$"
NIE = r"terminate called|unknown exception|Unknown reason|AddressSanitizer|LeakSanitizer|runtime error|" \
      r"610001001|620000004|Fehler 4117|Fehler 4198|Unbekannter Fehler|unbekannte Ausnahme|cannot be read"
LADER = r"error while loading shared libraries|cannot allocate memory for find-object|failed to map segment|" \
        r"cannot allocate TLS data structures"


def dateien(stufe):
    """The step's written files and what is left beside them."""
    namen = {n: os.path.join(tmp, n) for n in os.listdir(tmp) if n.startswith(stufe + ".")}
    reste = [n for n in os.listdir(tmp) if n.startswith(".mirt")]
    return namen, reste


def bewerte(name, args, ergebnis, frei, stufe, befehl):
    """A limited run against the run without a limit (`frei`)."""
    rc, out, err = ergebnis
    out = out.replace(os.path.join(tmp, stufe), "STUFE")
    probleme = []
    namen, reste = dateien(stufe)
    if reste:
        probleme.append("temporary files left: %s" % reste)
    for n, pfad in namen.items():
        inhalt = open(pfad, "rb").read()
        if n.endswith(".pdf") and not (inhalt.startswith(b"%PDF") and inhalt.rstrip().endswith(b"%%EOF")):
            probleme.append("%s is no whole PDF" % n)
        if n.endswith(".xml") and ohne_tele(inhalt.decode("utf-8", "replace")) != frei[3]:
            probleme.append("%s is not the whole written-back delivery" % n)
        os.remove(pfad)
    if re.search(NIE, out + err):
        probleme.append("output has /%s/" % re.search(NIE, out + err).group(0))
    ganz = rc == frei[0] and ohne_tele(out) == ohne_tele(frei[1])
    if not ganz:
        if rc != 3:
            probleme.append("exit %d, neither the whole run's %d nor 3" % (rc, frei[0]))
        elif befehl != "check":
            if err.strip().splitlines()[-1:] != ["mirthost: not enough memory"]:
                probleme.append("not the whole run and not 'not enough memory'")
        elif not (re.search(GESTOPPT, out, re.M) or re.search(JSON_GESTOPPT, out, re.M)
                  or re.search(DRUCK_GESTOPPT, out, re.M)):
            probleme.append("not the whole run and no result line for want of memory")
        elif not re.search(r"^Ergebnis: |^\{\"kind\":\"result\"", out.rstrip().splitlines()[-1] if out else "", re.M):
            probleme.append("the run does not end with its result line")
    if probleme:
        FEHLER.append(name)
        print("FAIL %s: %s\n  stdout: %s\n  stderr: %s" % (name, "; ".join(probleme), out[-600:], err[-600:]))
    return "whole" if ganz else "memory"


def stufen(spitze, fein=1 * MiB, schritt_fein=16 * KiB, anzahl=120, von=0):
    """Fine steps up to `fein`, then `anzahl` steps to just above the peak,
    and twice the peak (a run's peak varies a little from run to run)."""
    grob = max(64 * KiB, (spitze - max(von, fein)) // anzahl)
    return sorted(set(list(range(max(von, schritt_fein), fein, schritt_fein))
                      + list(range(max(von, fein), spitze + grob, grob)) + [2 * spitze]))


def ohne_grenze(name, args, dazu=None):
    """The run without a limit: exit status, output, standard error, the
    written-back delivery; and the most operator new held at once. None
    after a failure."""
    spitze_datei = os.path.join(tmp, "spitze")
    rc, out, err = lauf(args, spitze=spitze_datei, stufe="frei", dazu=dazu)
    frei = rc, out.replace(os.path.join(tmp, "frei"), "STUFE"), err
    spitze = int(open(spitze_datei).read())
    zurueck = os.path.join(tmp, "frei.xml")
    frei = frei + (ohne_tele(open(zurueck, "rb").read().decode("utf-8", "replace")) if os.path.exists(zurueck) else None,)
    for n in dateien("frei")[0].values():
        os.remove(n)
    if frei[0] not in (0, 1, 3) or re.search(NIE, frei[1] + frei[2]):
        FEHLER.append(name)
        print("FAIL %s without a limit: exit %d\n%s%s" % (name, frei[0], frei[1][-600:], frei[2][-600:]))
        return None, 0
    return frei, spitze


def schemaabruf(name, args, jobs=4, vorher=64, nachher=200, dazu=None):
    """Each inflation of the run met on purpose (the fetch of the served
    schemas and, in a run that prints, the plug-in's print template): every
    call of operator new from `vorher` calls before an inflation (the
    service, its answer of the root schema's name) to `nachher` calls after
    it (the grammars, the parse's input source) fails in turn, once; the
    inflation's own memory is one of those calls. Each run ends as the run
    without a limit or for want of memory, with its result line; never for
    another reason (a service that answered no for want of memory is no
    missing schema, memory zlib did not get no broken stream, Xerces out of
    memory no unknown exception). The calls are counted in a run where no
    other thread allocates meanwhile (`dazu`: the validation held back; a
    run that prints validates first)."""
    frei, _ = ohne_grenze(name, args, dazu)
    if frei is None:
        return
    marke = os.path.join(tmp, "marke")
    # The step's names are as long as each step's below: its counts are theirs.
    lauf(args, stufe="n0000000", marke=marke, dazu=dazu)
    zahlen = [int(z) for z in open(marke).read().split()]
    os.remove(marke)
    for n in dateien("n0000000")[0].values():
        os.remove(n)
    aufrufe = sorted(set(n for z in zahlen for n in range(max(1, z - vorher), z + nachher)))
    # The schemas' fetch: the inflations one close after the other.
    abruf = [z for i, z in enumerate(zahlen) if i == 0 or z - zahlen[i - 1] < nachher]

    def schritt(n):
        eigene = os.path.join(tmp, "marke%07d" % n)
        ergebnis = lauf(args, stufe="n%07d" % n, fehler=n, marke=eigene, dazu=dazu)
        inflationen = len(open(eigene).read().split()) if os.path.exists(eigene) else 0
        return n, ergebnis, inflationen

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        laeufe = list(pool.map(schritt, aufrufe))
    arten = {"whole": 0, "memory": 0}
    mittendrin = 0
    for n, ergebnis, inflationen in laeufe:
        arten[bewerte("%s, operator new call %d fails" % (name, n), args, ergebnis, frei, "n%07d" % n, "check")] += 1
        mittendrin += 0 < inflationen < len(abruf) and ergebnis[0] == 3
    # The steps met the fetch: some ended between two schemas' inflations.
    if mittendrin == 0:
        FEHLER.append(name)
        print("FAIL %s: no step ended within the fetch of %d schemas" % (name, len(abruf)))
    print("%s: %d calls around %d inflations, %s, %d ended within the fetch" % (
        name, len(aufrufe), len(zahlen), arten, mittendrin))


def adressraum(name, args, jobs=4, schritt=20 * KiB):
    """The address space limited in fine steps (prlimit --as, as ulimit -v
    limits it) from where the program starts at all to where the run is
    whole, so that each step of the run's start (the plug-in, the fetch of
    the served schemas, the validation, the print's start) meets the limit
    in some step. Only for a build without sanitizers."""
    rc, out, err = lauf(args, prlimit=1 << 44, stufe="frei")
    frei = rc, out.replace(os.path.join(tmp, "frei"), "STUFE"), err, None
    for n in dateien("frei")[0].values():
        os.remove(n)
    if rc not in (0, 1, 3) or re.search(NIE, out + err):
        FEHLER.append(name)
        print("FAIL %s without a limit: exit %d\n%s%s" % (name, rc, out[-600:], err[-600:]))
        return

    def ganz(g):
        rc, out, _ = lauf(args, prlimit=g, stufe="a%d" % g)
        for n in dateien("a%d" % g)[0].values():
            os.remove(n)
        return rc == frei[0] and ohne_tele(out.replace(os.path.join(tmp, "a%d" % g), "STUFE")) == ohne_tele(frei[1])

    def startet(g):
        rc, _, err = lauf(args, prlimit=g, stufe="a%d" % g)
        for n in dateien("a%d" % g)[0].values():
            os.remove(n)
        return not (rc == 127 and re.search(LADER, err))

    def grenze(von, bis, gilt):
        """The least limit in [von, bis] where `gilt` holds, to a step."""
        while bis - von > schritt:
            mitte = (von + bis) // 2
            von, bis = (von, mitte) if gilt(mitte) else (mitte, bis)
        return bis

    oben = 32 * MiB
    while not ganz(oben):
        oben *= 2
    unten = grenze(oben // 8, oben, startet)
    ganz_ab = grenze(unten, oben, ganz)
    grenzen = range(unten, ganz_ab + 64 * schritt, schritt)
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        laeufe = list(pool.map(lambda g: (g, lauf(args, prlimit=g, stufe="p%d" % g)), grenzen))
    arten = {"whole": 0, "memory": 0}
    for g, ergebnis in laeufe:
        if ergebnis[0] == 127 and re.search(LADER, ergebnis[2]):
            continue
        arten[bewerte("%s, prlimit --as %d KiB" % (name, g // KiB), args, ergebnis, frei, "p%d" % g, "check")] += 1
    print("%s: %d steps of %d KiB from %d KiB, %s" % (name, len(grenzen), schritt // KiB, unten // KiB, arten))


def sweep(name, befehl, args, jobs=4, prlimit_schritt=256 * KiB, **auswahl):
    """Every step of one command line."""
    frei, spitze = ohne_grenze(name, args)
    if frei is None:
        return
    grenzen = stufen(spitze, **auswahl)
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        laeufe = list(pool.map(lambda g: (g, lauf(args, grenze=g, stufe="s%d" % g)), grenzen))
    arten = {"whole": 0, "memory": 0}
    for g, ergebnis in laeufe:
        arten[bewerte("%s, operator new limited to %d bytes" % (name, g), args, ergebnis, frei, "s%d" % g,
                      befehl)] += 1
    # The steps reach both ends: runs that ran out of memory and whole runs.
    if arten["whole"] == 0 or arten["memory"] == 0:
        FEHLER.append(name)
        print("FAIL %s: outcomes %s over %d steps up to the peak of %d bytes" % (name, arten, len(grenzen), spitze))
    print("%s: %d steps up to %d bytes, %s" % (name, len(grenzen), spitze, arten))
    if asan():
        return
    # The address space from 32 MiB, where the build allows it.
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        laeufe = list(pool.map(lambda g: (g, lauf(args, prlimit=g, stufe="p%d" % g)),
                               range(32 * MiB, 32 * MiB + 4 * spitze + 160 * MiB, prlimit_schritt)))
    for g, ergebnis in laeufe:
        if ergebnis[0] == 127 and re.search(LADER, ergebnis[2]):
            continue  # the loader cannot map the program: it never starts
        bewerte("%s, prlimit --as %d KiB" % (name, g // KiB), args, ergebnis, frei, "p%d" % g, befehl)


if SWEEP == "befehle":
    sweep("check", "check", ["check", EINZEL, "--output", "{}.xml"])
    sweep("check --json --no-validate", "check", ["check", EINZEL, "--json", "--no-validate"], anzahl=40)
    for befehl, args in (("info", ["info"]), ("--version", ["--version"]), ("schema", ["schema"]),
                         ("select-list", ["select-list", "E6000017"])):
        sweep(befehl, befehl, args, fein=512 * KiB, anzahl=20)
elif SWEEP == "druck":
    sweep("check --print --output", "check", ["check", EINZEL, "--print", "{}.pdf", "--output", "{}.xml"],
          anzahl=160)
    # A check that prints validates before it processes: the fetch of the
    # served schemas and the print's start, met on purpose.
    WEINGUT_DRUCK = ["check", WEINGUT, "--test-case", "--print", "{}.pdf"]
    schemaabruf("the winery --test-case --print, the schemas' fetch and the print's template", WEINGUT_DRUCK,
                vorher=32, nachher=48)
    if not asan():
        adressraum("the winery --test-case --print", WEINGUT_DRUCK)
elif SWEEP == "gross":
    sweep("60 participants --output", "check", ["check", mit_beteiligten(60), "--output", "{}.xml"], anzahl=100,
          prlimit_schritt=MiB)
    schemaabruf("60 participants --output, the schemas' fetch and the validation's start",
                ["check", mit_beteiligten(60), "--output", "{}.xml"], dazu={"MIRTHOST_VALIDATION_LATE": "1"})
elif SWEEP == "grossdruck":
    # The print comes after the processing: its steps start there.
    sweep("60 participants --print --json", "check", ["check", mit_beteiligten(60), "--print", "{}.pdf", "--json"],
          fein=0, anzahl=60, von=13 * MiB, prlimit_schritt=MiB)
else:
    sys.exit("speicherstufen.py: unknown sweep %s" % SWEEP)

subprocess.run(["rm", "-rf", tmp])
print("%d failed" % len(FEHLER))
sys.exit(1 if FEHLER else 0)
