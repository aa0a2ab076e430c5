#!/usr/bin/python3
"""Runs of `mirthost check --print --output` over a large delivery ended as
a user ends them (kill, Ctrl-C, a closed terminal, Ctrl-\\: SIGTERM, SIGINT,
SIGHUP, SIGQUIT) and as nothing can be caught (SIGKILL) at several moments:
early, at steps spread over the whole run, once the print's write check
has passed, while the rules run, while the PDF's temporary and while the
written-back delivery's waits for its target's lock. A run ended by a signal
it can catch exits with 128 + the signal's number; whatever ended it,
nothing stands at a target that is not whole (no empty or partial PDF or
delivery), no temporary file is left, and the files the user had before
(the delivery, an earlier written-back delivery and PDF) are as they were
or replaced whole. A target folder renamed mid-run fails the print with its
reason and leaves nothing in it; a signal ignored from the start (nohup)
stays ignored.

A moment is met by stopping the run (SIGSTOP, until every thread of it has
stopped) as soon as the file system, the run's open files or its log show
it and looking again before the signal is sent, so the signal meets the run
at that moment however fast or busy the machine is.

Usage: signale.py MIRTHOST SOURCE_DIR"""

import concurrent.futures
import fcntl
import glob
import hashlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import beteiligte

HOST, QUELLE = sys.argv[1:3]
tmp = tempfile.mkdtemp(prefix="mirthost_signale_")
ALT_XML = b"<alt>the delivery written back before</alt>\n"
ALT_PDF = b"%PDF-1.4\n% the PDF printed before\n%%EOF\n"
FEHLER = []


def asan():
    with open(HOST, "rb") as f:
        return b"__asan_init" in f.read()


# 2,000 participants; the sanitizer build is slower by far, and fewer give
# it the same moments.
GROSS = beteiligte.mit_beteiligten(os.path.join(QUELLE, "examples"), 200 if asan() else 2000,
                                   os.path.join(tmp, "gross.xml"))
with open(GROSS, "rb") as f:
    GROSS_HASH = hashlib.sha256(f.read()).hexdigest()


def temporaere(ordner):
    return glob.glob(os.path.join(ordner, ".mirthost-*"))


def inhalt(pfad):
    try:
        with open(pfad, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def ganzes_pdf(text):
    return text.startswith(b"%PDF") and text.rstrip().endswith(b"%%EOF")


def temporaer(p, ziel):
    """The run's temporary is in the target folder: named .mirthost-*, or an
    unnamed file the run holds open there."""
    if temporaere(ziel):
        return True
    try:
        for fd in os.listdir("/proc/%d/fd" % p.pid):
            try:
                pfad = os.readlink("/proc/%d/fd/%s" % (p.pid, fd))
            except OSError:
                continue
            if pfad.startswith(ziel + "/") and (pfad.endswith(" (deleted)") or "/.mirthost-" in pfad):
                return True
    except OSError:
        pass
    return False


def pdf_temporaer(p, ziel):
    """The PDF's temporary is written: the target is still the PDF from before."""
    return temporaer(p, ziel) and inhalt(os.path.join(ziel, "o.pdf")) == ALT_PDF


def lieferung_temporaer(p, ziel):
    """The written-back delivery's temporary is written: the PDF is whole."""
    return temporaer(p, ziel) and ganzes_pdf(inhalt(os.path.join(ziel, "o.pdf")) or b"")


def regeln_laufen(p, ziel):
    """The rules have begun, after the print's write check: the run logs
    (with --log-level 2) that no test date is set."""
    fehler = inhalt(os.path.join(os.path.dirname(ziel), "err")) or b""
    return "Die Einstellung 'test.datum' ist unbekannt.".encode() in fehler


def nach(sekunden):
    """`sekunden` after the start, while the run still runs."""
    def moment(p, ziel):
        time.sleep(sekunden)
        return p.poll() is None
    return moment


def halte(p):
    """Stops the run, and waits until each of its threads has stopped."""
    p.send_signal(signal.SIGSTOP)
    while True:
        try:
            zustaende = [open(os.path.join(t, "stat")).read().rsplit(")", 1)[1].split()[0]
                         for t in glob.glob("/proc/%d/task/*" % p.pid)]
        except (FileNotFoundError, ProcessLookupError, IndexError):
            return
        if all(z in ("T", "t", "Z", "X") for z in zustaende):
            return
        time.sleep(0.0005)


def sobald(bedingung):
    """Stops the run as soon as `bedingung` holds, looked at again with the
    run stopped; False when the run ended before."""
    def moment(p, ziel):
        while p.poll() is None:
            if bedingung(p, ziel):
                halte(p)
                if bedingung(p, ziel):
                    return True
                p.send_signal(signal.SIGCONT)
            time.sleep(0.002)
        return False
    return moment


def gesperrt(ziel_name, moment, ab=None):
    """`moment` met with the target `ziel_name` locked (flock), from the
    start or once `ab` holds (after the write check, which would refuse a
    locked PDF): a temporary then waits beside its target while the run
    tries the lock, for a good part of a second, where it is otherwise
    there for some milliseconds."""
    def gesperrter(p, ziel):
        if ab is not None:
            if not sobald(ab)(p, ziel):
                return False
        fd = os.open(os.path.join(ziel, ziel_name), os.O_RDONLY)
        try:
            fcntl.flock(fd, fcntl.LOCK_EX)
            p.send_signal(signal.SIGCONT)
            return moment(p, ziel)
        finally:
            os.close(fd)  # the run stays stopped until its signal
    return gesperrter


def lauf(name, signalnummer, moment, pdf_vorher=False, umbenennen=False, ignoriert=False, spaet=False):
    """One run ended at `moment` by `signalnummer` (or, with `umbenennen`,
    whose target folder is renamed there; with `ignoriert`, started with the
    signal ignored, as nohup starts it; with `spaet`, at a moment by which
    the run may have replaced its targets whole); the problems found."""
    ordner = tempfile.mkdtemp(dir=tmp)
    ziel = os.path.join(ordner, "ziel")
    os.mkdir(ziel)
    pdf, xml = os.path.join(ziel, "o.pdf"), os.path.join(ziel, "o.xml")
    with open(xml, "wb") as f:
        f.write(ALT_XML)
    if pdf_vorher:
        with open(pdf, "wb") as f:
            f.write(ALT_PDF)
    with open(os.path.join(ordner, "out"), "wb") as out, open(os.path.join(ordner, "err"), "wb") as err:
        p = subprocess.Popen([HOST, "check", GROSS, "--print", pdf, "--output", xml, "--log-level", "2"], stdout=out,
                             stderr=err,
                             preexec_fn=(lambda: signal.signal(signalnummer, signal.SIG_IGN)) if ignoriert else None)
        try:
            getroffen = moment(p, ziel)
            if getroffen and p.poll() is None:
                if umbenennen:
                    os.rename(ziel, ziel + "-umbenannt")
                    ziel += "-umbenannt"
                else:
                    p.send_signal(signalnummer)
                p.send_signal(signal.SIGCONT)
            # A hang is caught, far beyond a run's time on a busy machine.
            rc = p.wait(timeout=1200)
        finally:
            if p.poll() is None:
                p.kill()
                p.wait()
    stdout = inhalt(os.path.join(ordner, "out")).decode("utf-8", "replace")
    stderr = inhalt(os.path.join(ordner, "err")).decode("utf-8", "replace")
    if not getroffen:
        return None, "the run ended before the moment (exit %d)" % rc
    probleme = []
    if umbenennen:
        if rc != 3 or "No such file or directory" not in stdout + stderr:
            probleme.append("exit %d, not 3 with the missing folder as the reason" % rc)
    elif ignoriert:
        if rc not in (0, 1) or not ganzes_pdf(inhalt(pdf) or b"") or inhalt(xml) == ALT_XML:
            probleme.append("exit %d: the run did not go on to its end" % rc)
    elif signalnummer == signal.SIGKILL:
        if rc != -signal.SIGKILL:
            probleme.append("exit %d, not killed" % rc)
    elif rc != 128 + signalnummer:
        probleme.append("exit %d, not %d" % (rc, 128 + signalnummer))
    reste = [os.path.relpath(t, ordner) for t in glob.glob(os.path.join(ordner, "**", ".mirthost-*"), recursive=True)]
    if reste:
        probleme.append("temporary files left: %s" % reste)
    # A PDF is the one from before, or a whole new one where the run got so
    # far; the same for the written-back delivery.
    for gedruckt in glob.glob(os.path.join(ordner, "*", "o.pdf")):
        text = inhalt(gedruckt)
        if text == b"":
            probleme.append("an empty PDF is left: %s" % os.path.relpath(gedruckt, ordner))
        elif not ganzes_pdf(text):
            probleme.append("no whole PDF: %s" % os.path.relpath(gedruckt, ordner))
        elif pdf_vorher and text != ALT_PDF and not (umbenennen or spaet):
            probleme.append("the PDF from before changed")
    if pdf_vorher and inhalt(os.path.join(ziel, "o.pdf")) is None:
        probleme.append("the PDF from before is gone")
    zurueck = inhalt(os.path.join(ziel, "o.xml"))
    if zurueck is None:
        probleme.append("the delivery written back before is gone")
    elif zurueck != ALT_XML and not (ignoriert or spaet):
        probleme.append("the delivery written back before changed")
    elif zurueck != ALT_XML and not zurueck.rstrip().endswith(b"</Kalvor>"):
        probleme.append("the written-back delivery is not whole")
    if "AddressSanitizer" in stderr or "runtime error" in stderr:
        probleme.append("sanitizer: " + stderr[-600:])
    if probleme:
        probleme.append("stdout: %s stderr: %s" % (stdout[-400:], stderr[-400:]))
    shutil.rmtree(ordner)
    return True, probleme


def dauer():
    """How long an unsignalled run of the large delivery takes here."""
    ordner = tempfile.mkdtemp(dir=tmp)
    beginn = time.monotonic()
    subprocess.run([HOST, "check", GROSS, "--print", os.path.join(ordner, "o.pdf"), "--output",
                    os.path.join(ordner, "o.xml")], capture_output=True, timeout=1200)
    sekunden = time.monotonic() - beginn
    shutil.rmtree(ordner)
    return sekunden


DAUER = dauer()
print("a whole run takes %.1f s here" % DAUER)
FAELLE = [
    ("SIGTERM at the start", signal.SIGTERM, nach(0.3), {}),
    ("SIGINT after a second", signal.SIGINT, nach(1.0), {}),
    ("SIGHUP while the rules run", signal.SIGHUP, sobald(regeln_laufen), {}),
    # Nothing can remove a file after SIGKILL: nothing stands at a target
    # before the whole file is renamed there.
    ("SIGKILL once the write check has passed", signal.SIGKILL, sobald(regeln_laufen), {}),
    ("SIGQUIT once the write check has passed", signal.SIGQUIT, sobald(regeln_laufen), {}),
    ("SIGTERM while the PDF's temporary waits beside it", signal.SIGTERM,
     gesperrt("o.pdf", sobald(pdf_temporaer), ab=regeln_laufen), {"pdf_vorher": True}),
    ("SIGKILL while the PDF's temporary waits beside it", signal.SIGKILL,
     gesperrt("o.pdf", sobald(pdf_temporaer), ab=regeln_laufen), {"pdf_vorher": True}),
    ("SIGINT while the delivery's temporary waits beside it", signal.SIGINT,
     gesperrt("o.xml", sobald(lieferung_temporaer)), {}),
    ("SIGKILL while the delivery's temporary waits beside it", signal.SIGKILL,
     gesperrt("o.xml", sobald(lieferung_temporaer)), {}),
    ("SIGQUIT while the delivery's temporary waits beside it", signal.SIGQUIT,
     gesperrt("o.xml", sobald(lieferung_temporaer)), {}),
    ("SIGTERM while the rules run beside a PDF the user had", signal.SIGTERM, sobald(regeln_laufen),
     {"pdf_vorher": True}),
    ("the target folder renamed once the write check has passed", None, sobald(regeln_laufen), {"umbenennen": True}),
    ("SIGHUP ignored from the start (nohup) stays ignored", signal.SIGHUP, sobald(regeln_laufen), {"ignoriert": True}),
] + [
    # At steps spread over the whole run, from its start to its end.
    ("%s after %d%% of a run's time" % (signal.Signals(nummer).name, anteil * 100), nummer, nach(DAUER * anteil),
     {"spaet": True, "pdf_vorher": vorher})
    for anteil, nummer, vorher in ((0.1, signal.SIGKILL, False), (0.3, signal.SIGQUIT, False),
                                   (0.5, signal.SIGKILL, True), (0.7, signal.SIGKILL, False),
                                   (0.85, signal.SIGQUIT, True))
]


def fall(eintrag):
    name, signalnummer, moment, optionen = eintrag
    # A moment of a few milliseconds may pass between two looks: it is
    # looked for in a later run again.
    for _ in range(5):
        getroffen, probleme = lauf(name, signalnummer, moment, **optionen)
        if getroffen:
            return name, probleme
    return name, [probleme]


with concurrent.futures.ThreadPoolExecutor(3) as pool:
    for name, probleme in pool.map(fall, FAELLE):
        if probleme:
            FEHLER.append(name)
            print("FAIL %s: %s" % (name, "; ".join(probleme)))
        else:
            print("ok   %s" % name)

with open(GROSS, "rb") as f:
    if hashlib.sha256(f.read()).hexdigest() != GROSS_HASH:
        FEHLER.append("the delivery changed")
        print("FAIL the delivery changed")
shutil.rmtree(tmp)
print("%d cases, %d failed" % (len(FAELLE), len(FEHLER)))
sys.exit(1 if FEHLER else 0)
