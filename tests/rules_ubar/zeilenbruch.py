"""The run that the row-check tests share: a transcription script's
`--pruefe` on the committed rows, then on broken copies of them, each of
which the checks must refuse."""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from regelimport import bestand, c_text  # noqa: E402


def meldung(quelle, datei, regelid, alt=None, neu=None):
    """The message of rule `regelid` as the row in `datei` (below `quelle`)
    writes it, a C literal; with `alt` and `neu`, with `alt` replaced by
    `neu` (which must change it)."""
    text = bestand.nach_id(bestand.regeln_der_datei(os.path.join(quelle, datei)))[regelid].meldung
    if alt is not None:
        if alt not in text:
            sys.exit("the message of %s holds no %r" % (regelid, alt))
        text = text.replace(alt, neu)
    return c_text(text)


def pruefe_zeilen(quelle, skript, ziel, bruch):
    """`skript` (below scripts/) checks `ziel` (a .def or a directory of
    them, below the source tree `quelle`); then once per (what, file, old,
    new) of `bruch` a copy with `old` replaced by `new` in `file` (None for
    the .def itself) must fail. Exits 1 when the rows fail or a copy passes."""
    skript = os.path.join(quelle, "scripts", skript)
    ziel = os.path.join(quelle, ziel)
    tabellen = os.path.join(quelle, "validator", "meta", "Q35Tabellen.cpp")

    def pruefe(pfad):
        lauf = subprocess.run([sys.executable, skript, "--pruefe", pfad, "--tabellen", tabellen],
                              capture_output=True, text=True)
        return lauf.returncode, (lauf.stdout + lauf.stderr).strip()

    code, text = pruefe(ziel)
    print(text)
    if code != 0:
        sys.exit("the committed rows fail their checks")
    fehler = 0
    for was, datei, alt, neu in bruch:
        with tempfile.TemporaryDirectory() as verzeichnis:
            # The rows' folder with the bodies of its sources beside them.
            ordner = ziel if os.path.isdir(ziel) else os.path.dirname(ziel)
            for d in os.listdir(ordner):
                if d.endswith((".def", ".cpp")):
                    shutil.copy(os.path.join(ordner, d), verzeichnis)
            if os.path.isdir(ziel):
                kopie, pfad = verzeichnis, os.path.join(verzeichnis, datei + ".def")
            else:
                kopie = pfad = os.path.join(verzeichnis, os.path.basename(ziel))
            with open(pfad, encoding="utf-8") as f:
                inhalt = f.read()
            if inhalt.count(alt) != 1:
                print("FAIL %s: the text to break occurs %d times" % (was, inhalt.count(alt)))
                fehler += 1
                continue
            with open(pfad, "w", encoding="utf-8") as f:
                f.write(inhalt.replace(alt, neu))
            code, text = pruefe(kopie)
            if code == 0 or "Traceback" in text:
                print("FAIL %s: %s" % (was, text or "accepted"))
                fehler += 1
            else:
                print("refused, %s: %s" % (was, text.splitlines()[-1] if text else ""))
    sys.exit(1 if fehler else 0)
