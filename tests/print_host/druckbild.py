#!/usr/bin/env python3
"""What the PDF of mirthost check --print holds, with the real plug-in and
poppler's pdftotext and pdftoppm as the oracles. Usage: druckbild.py
MIRTHOST SOURCE_DIR CASE, CASE one of
  instanzen  every instance of SE, AVSE and ER of every example and of a
             delivery with repeated, missing and out-of-order participant
             numbers has its heading and, under it, its texts and amounts,
             in the order of the numbers (equal numbers in delivery order,
             a missing one last);
  langtext   a value of 2,500 words prints whole, word by word in order,
             and no text lies over the footer or outside the page;
  langwort   a word wider than the page prints whole in the flow and
             shortened in the page head, inside the page;
  namensnur  with namensnur=1 the PDF bears the ticket alone, in the
             directory of --print, after the checks --print passes;
  vorschau   the preview mark darkens no pixel of the page it lies on and
             lightens none of its text;
  optionen   every print option value that is not what its key takes (a
             date and time of the calendar, a mode of its list, digits, a
             printable text, a footer text that fits, a printed text of
             characters the PDF's fonts have) is a usage error naming the
             option (and the character the fonts lack), exit 2, with no PDF;
             the edge values print, a footer text of all the form's
             permitted characters whole;
  sachbereiche  every participant's block of SE, AVSE and ER prints the
             Sachbereich lines of participant 1's, each above the same
             field, with its own Untersachbereich;
  finanzamt  the page head names the tax office as it is spelled;
  nummern    a participant number or a period that the print cannot order
             or shorten fails the print with 610001001 and a German reason
             naming the field and its value, not the text of a C++ exception;
  kopfname   a partnership's name of 300 and of 999 characters: no text of
             a page head reaches its rule, the heads of pages 2 and up
             shorten the name with an ellipsis as page 1's does, and line 1
             holds it whole;
  hashcode   a hash code of 32 characters prints whole on every page, on
             one line with its label, one of 128 whole over two lines, above
             the footer's rule and below the running data and a footer text;
  titel      the PDF's title keeps every character of dateiname, those of
             Windows-1252 beyond ASCII among them (Python's cp1252 codec the
             oracle);
  schluessel participant numbers 1999 and 12345 print as keys in the rows
             "Nummer des Beteiligten", and the USB column holds five digits
             on the line of its label.
Exits 1 on a fault."""

import datetime
import html
import os
import re
import subprocess
import sys
import tempfile

HOST, QUELLE, FALL = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3]
BEISPIELE = os.path.join(QUELLE, "examples")
FEHLER = []
MM = 72 / 25.4
# The flow ends at the bottom margin of the built-in template; the footer
# begins below it.
FLUSS_UNTEN = (297 - 22) * MM


def fehler(text):
    FEHLER.append(text)
    print("FAIL " + text)


def drucke(xml, pdf, *optionen, erwartet=0):
    args = [HOST, "check", xml, "--print", pdf]
    for o in optionen:
        args += ["--print-option", o] if "=" in o else [o]
    p = subprocess.run(args, capture_output=True, text=True, timeout=120)
    if erwartet is not None and p.returncode not in (erwartet, 1):
        fehler("%s: exit %d\n%s%s" % (os.path.basename(xml), p.returncode, p.stdout[-600:], p.stderr[-600:]))
    return p


def text(pdf, *args):
    return subprocess.run(["pdftotext"] + list(args) + [pdf, "-"], capture_output=True, text=True).stdout


def woerter(pdf):
    """(page, xMin, yMin, xMax, yMax, word) of every word."""
    html = text(pdf, "-bbox")
    seiten = html.split("<page ")[1:]
    out = []
    for nr, seite in enumerate(seiten, 1):
        for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
                             seite):
            out.append((nr,) + tuple(float(v) for v in m.groups()[:4]) + (m.group(5),))
    return out


# ---- instanzen -------------------------------------------------------------

TEIL = {"SE": "E6300001", "AVSE": "E6500001", "ER": "E6600001"}
UEBERSCHRIFT = re.compile(r"^Anlage (SE|AVSE|ER)\b.*\(Beteiligter Nummer ([^)]*)\)$")


def instanzen_im_druck(pdf):
    """Per part the (number, names) of each instance heading, in print order;
    continuation headings are not instances."""
    gefunden = {t: [] for t in TEIL}
    aktuell = None
    for zeile in text(pdf, "-layout").splitlines():
        z = zeile.strip()
        m = UEBERSCHRIFT.match(z)
        if m:
            aktuell = (m.group(1), [])
            gefunden[m.group(1)].append((m.group(2), aktuell[1]))
        elif z.startswith("Anlage ") or z.startswith("Gewinnermittlung"):
            if not z.endswith(", Fortsetzung"):
                aktuell = None
        elif aktuell is not None:
            aktuell[1].append(z)
    return gefunden


def pruefe_instanzen(name, xml, erwartet, *optionen):
    """erwartet: per part the (number, values) of each instance in print order."""
    with tempfile.TemporaryDirectory() as tmp:
        pdf = os.path.join(tmp, "x.pdf")
        drucke(xml, pdf, *optionen)
        if not os.path.exists(pdf):
            fehler("%s: no PDF" % name)
            return
        gedruckt = instanzen_im_druck(pdf)
    for teil, liste in erwartet.items():
        nummern = [n for n, _ in gedruckt[teil]]
        if nummern != [n for n, _ in liste]:
            fehler("%s %s: headings with the numbers %s, expected %s" % (name, teil, nummern, [n for n, _ in liste]))
            continue
        for (nummer, werte), (_, zeilen) in zip(liste, gedruckt[teil]):
            unter = " ".join(zeilen)
            fehlend = [w for w in werte if w not in unter]
            if fehlend or not werte:
                fehler("%s %s: under the heading of number %s the values %s are missing" % (name, teil, nummer, fehlend))


def gedruckte_werte(inhalt):
    """The values of an instance as the print shows them: texts as they are,
    amounts with thousands points; codes and plain numbers are left out."""
    werte = []
    for wert in re.findall(r"<E\d+>([^<]*)</E\d+>", inhalt):
        betrag = re.fullmatch(r"(-?)(\d+),(\d\d)", wert)
        if betrag:
            werte.append("%s%s,%s" % (betrag.group(1), "{:,}".format(int(betrag.group(2))).replace(",", "."),
                                      betrag.group(3)))
        elif re.search(r"[A-Za-zÄÖÜäöüß]", wert):
            werte.append(wert)
    return werte


def instanzen_der_lieferung(xml_text):
    """Per part the (number or None, values) of each instance in delivery order."""
    out = {t: [] for t in TEIL}
    for teil in TEIL:
        for m in re.finditer(r"<%s>(.*?)</%s>" % (teil, teil), xml_text, re.S):
            n = re.search(r"<Beteiligter>([^<]*)</Beteiligter>", m.group(1))
            out[teil].append((n.group(1) if n else None, gedruckte_werte(m.group(1))))
    return out


def druckfolge(instanzen):
    """The order of the print: by number, equal numbers in delivery order,
    missing ones last; the heading of one without a number keeps the
    reference to it."""
    mit = sorted((i for i in instanzen if i[0] is not None), key=lambda i: int(i[0]))
    return mit + [("$Beteiligter.Wert$", b) for n, b in instanzen if n is None]


def fall_instanzen():
    for datei in sorted(os.listdir(BEISPIELE)):
        if not datei.endswith(".xml"):
            continue
        pfad = os.path.join(BEISPIELE, datei)
        lieferung = instanzen_der_lieferung(open(pfad, encoding="utf-8").read())
        pruefe_instanzen(datei, pfad, {t: druckfolge(l) for t, l in lieferung.items()})
    # Numbers repeated, missing and out of order; each instance named apart.
    quelle = open(os.path.join(BEISPIELE, "ubar_2022_weingut_fehler.xml"), encoding="utf-8").read()
    nummern = {"SE": ["10", "2", "2"], "AVSE": ["2", None, "1"], "ER": ["2", "1", "1"]}
    for teil, feld in TEIL.items():
        zaehler = iter(range(len(nummern[teil])))

        def neu(m, teil=teil, feld=feld, zaehler=zaehler):
            k = next(zaehler)
            inhalt = m.group(1)
            nummer = nummern[teil][k]
            inhalt = re.sub(r"\s*<Beteiligter>[^<]*</Beteiligter>",
                            "" if nummer is None else "<Beteiligter>%s</Beteiligter>" % nummer, inhalt, count=1)
            inhalt = re.sub(r"<%s>[^<]*</%s>" % (feld, feld), "<%s>%s-Instanz-%d</%s>" % (feld, teil, k + 1, feld),
                            inhalt, count=1)
            return "<%s>%s</%s>" % (teil, inhalt, teil)

        quelle = re.sub(r"<%s>(.*?)</%s>" % (teil, teil), neu, quelle, flags=re.S)
    with tempfile.TemporaryDirectory() as tmp:
        xml = os.path.join(tmp, "schluessel.xml")
        with open(xml, "w", encoding="utf-8") as f:
            f.write(quelle)
        lieferung = instanzen_der_lieferung(quelle)
        erwartet = {t: druckfolge(l) for t, l in lieferung.items()}
        namen = [(n, w[0]) for n, w in erwartet["SE"]]
        if namen != [("2", "SE-Instanz-2"), ("2", "SE-Instanz-3"), ("10", "SE-Instanz-1")]:
            fehler("the delivery with repeated numbers was not built as meant: %s" % namen)
        pruefe_instanzen("repeated, missing and out-of-order numbers", xml, erwartet, "--no-validate")


# ---- langtext --------------------------------------------------------------

def fall_langtext():
    woerter_soll = ["Wort%d%s" % (i, "x" * (i * 7 % 9)) for i in range(2500)]
    quelle = open(os.path.join(BEISPIELE, "ubar_2022_weingut.xml"), encoding="utf-8").read()
    lang = quelle.replace("<E6000017>Weingut und Forst</E6000017>", "<E6000017>%s</E6000017>" % " ".join(woerter_soll))
    if lang == quelle:
        fehler("the example lacks the field the long value replaces")
        return
    with tempfile.TemporaryDirectory() as tmp:
        xml = os.path.join(tmp, "lang.xml")
        pdf = os.path.join(tmp, "lang.pdf")
        with open(xml, "w", encoding="utf-8") as f:
            f.write(lang)
        drucke(xml, pdf, "--no-validate")
        if not os.path.exists(pdf):
            fehler("no PDF of the long value")
            return
        alle = woerter(pdf)
        # Each page the value continues on opens with the heading of its form.
        seiten = sorted({w[0] for w in alle if w[5].startswith("Wort")})
        for seite in seiten[1:]:
            fluss = [z.strip() for z in text(pdf, "-layout", "-f", str(seite), "-l", str(seite)).splitlines()
                     if z.strip()]
            if "Gewinnermittlung UBAR 2022, Fortsetzung" not in fluss[:4]:
                fehler("page %d continues the value without the form's heading: %s" % (seite, fluss[:4]))
    gedruckt = [w[5] for w in alle if w[5].startswith("Wort")]
    if gedruckt != woerter_soll:
        fehler("the long value prints %d of its %d words (or not in order)" % (len(gedruckt), len(woerter_soll)))
    if len(seiten) < 3:
        fehler("the long value fills %d pages, expected it to flow over several" % len(seiten))
    breite, hoehe = 210 * MM, 297 * MM
    for seite, x0, y0, x1, y1, wort in alle:
        if x0 < 0 or y0 < 0 or x1 > breite + 0.5 or y1 > hoehe + 0.5:
            fehler("page %d: %r lies outside the page (%.1f %.1f %.1f %.1f)" % (seite, wort, x0, y0, x1, y1))
        if wort.startswith("Wort") and y1 > FLUSS_UNTEN + 0.5:
            fehler("page %d: %r lies below the flow, over the footer (y %.1f > %.1f)" % (seite, wort, y1, FLUSS_UNTEN))


# ---- langwort --------------------------------------------------------------

def fall_langwort():
    """A first name of one word far wider than the page: broken between
    characters in the flow, whole; shortened with an ellipsis in the page
    head, which repeats it; no text outside the page."""
    wort = "Mar" + "0123456789" * 30 + "ia"
    quelle = open(os.path.join(BEISPIELE, "ubar_2022_einzelunternehmen.xml"), encoding="utf-8").read()
    lang = quelle.replace("<E6000011>Maria</E6000011>", "<E6000011>%s</E6000011>" % wort)
    if lang == quelle:
        fehler("the example lacks the first name the long word replaces")
        return
    with tempfile.TemporaryDirectory() as tmp:
        xml = os.path.join(tmp, "langwort.xml")
        pdf = os.path.join(tmp, "langwort.pdf")
        with open(xml, "w", encoding="utf-8") as f:
            f.write(lang)
        drucke(xml, pdf, "--no-validate")
        if not os.path.exists(pdf):
            fehler("no PDF of the long word")
            return
        alle = woerter(pdf)
    breite, hoehe = 210 * MM, 297 * MM
    for seite, x0, y0, x1, y1, w in alle:
        if x0 < 0 or y0 < 0 or x1 > breite + 0.5 or y1 > hoehe + 0.5:
            fehler("page %d: %r lies outside the page (%.1f %.1f %.1f %.1f)" % (seite, w[:40], x0, y0, x1, y1))
    erste = [w for w in alle if w[0] == 1]
    # The pieces of its lines in the flow: from the one that starts it to the
    # one that ends it.
    teile = []
    for w in erste:
        if teile or (w[5].startswith("Mar") and not w[5].endswith("\u2026")):
            teile.append(w[5])
            if w[5].endswith("ia") or len(teile) > 50:
                break
    if "".join(teile) != wort:
        fehler("the first name prints as %r, not whole" % "".join(teile)[:80])
    if len(teile) < 2:
        fehler("the first name is not broken into lines: %r" % teile)
    kopf = [w[5] for w in erste if w[5].endswith("\u2026")]
    if len(kopf) != 1 or not wort.startswith(kopf[0][:-1]) or len(kopf[0]) < 20:
        fehler("the page head does not shorten the first name with an ellipsis: %r" % kopf)


# ---- namensnur -------------------------------------------------------------

def fall_namensnur():
    xml = os.path.join(BEISPIELE, "ubar_2022_weingut.xml")
    ticket = "UBAR-2022-0004"
    with tempfile.TemporaryDirectory() as tmp:
        ziel = os.path.join(tmp, "aus")
        arbeit = os.path.join(tmp, "arbeit")
        os.mkdir(ziel)
        os.mkdir(arbeit)

        def lauf(*args):
            return subprocess.run([HOST, "check"] + list(args), capture_output=True, text=True, cwd=arbeit, timeout=120)

        p = lauf(xml, "--print", os.path.join(ziel, "y.pdf"), "--print-option", "namensnur=1")
        pdf = os.path.join(ziel, ticket)
        if p.returncode != 0 or not os.path.isfile(pdf) or os.listdir(arbeit):
            fehler("namensnur: exit %d, in %s: %s, in the working directory: %s\n%s%s" % (
                p.returncode, ziel, os.listdir(ziel), os.listdir(arbeit), p.stdout[-400:], p.stderr[-400:]))
        elif "PDF: " + pdf not in p.stdout:
            fehler("namensnur: the run does not say where it wrote the PDF:\n" + p.stdout[-400:])
        elif "Gewinnermittlung UBAR 2022" not in text(pdf):
            fehler("namensnur: %s holds no print" % pdf)
        if not os.path.isfile(pdf):
            return
        # A target that is no regular file, and the input itself, are refused.
        os.unlink(pdf)
        os.mkdir(pdf)
        p = lauf(xml, "--print", os.path.join(ziel, "y.pdf"), "--print-option", "namensnur=1")
        if p.returncode == 0 or not os.path.isdir(pdf) or "not a regular file" not in p.stdout + p.stderr:
            fehler("namensnur over a directory: exit %d\n%s%s" % (p.returncode, p.stdout[-400:], p.stderr[-400:]))
        os.rmdir(pdf)
        eingabe = os.path.join(ziel, ticket)
        with open(xml, encoding="utf-8") as f, open(eingabe, "w", encoding="utf-8") as g:
            g.write(f.read())
        vorher = open(eingabe, encoding="utf-8").read()
        p = lauf(eingabe, "--print", os.path.join(ziel, "y.pdf"), "--print-option", "namensnur=1")
        if p.returncode == 0 or open(eingabe, encoding="utf-8").read() != vorher:
            fehler("namensnur onto the input: exit %d, input %s\n%s%s" % (
                p.returncode, "kept" if open(eingabe, encoding="utf-8").read() == vorher else "replaced",
                p.stdout[-400:], p.stderr[-400:]))


# ---- vorschau --------------------------------------------------------------

def graubild(pdf, seite, tmp, name):
    stamm = os.path.join(tmp, name)
    subprocess.run(["pdftoppm", "-gray", "-r", "40", "-f", str(seite), "-l", str(seite), pdf, stamm], check=True)
    datei = [f for f in os.listdir(tmp) if f.startswith(name) and f.endswith(".pgm")][0]
    daten = open(os.path.join(tmp, datei), "rb").read()
    # P5 header: magic, width, height, maximum, then the bytes.
    kopf = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", daten)
    return daten[kopf.end():], int(kopf.group(1))


def fall_vorschau():
    xml = os.path.join(BEISPIELE, "ubar_2022_weingut.xml")
    with tempfile.TemporaryDirectory() as tmp:
        ohne, mit = os.path.join(tmp, "ohne.pdf"), os.path.join(tmp, "mit.pdf")
        drucke(xml, ohne)
        drucke(xml, mit, "vorschau=1")
        if "Vorschau" not in text(mit) or "Vorschau" in text(ohne):
            fehler("vorschau: the preview print is not marked as such, or the live one is")
            return
        # Page 2 is the same in both but for the mark and the mode's hint in
        # its header; every pixel of text there stays as dark as it was.
        a, breite = graubild(ohne, 2, tmp, "ohne")
        b, _ = graubild(mit, 2, tmp, "mit")
        kopf = breite * 20  # the top rows: the print mode's hint
        aufgehellt = sum(1 for i in range(kopf, min(len(a), len(b))) if a[i] < 128 and b[i] > a[i] + 40)
        getoent = sum(1 for i in range(kopf, min(len(a), len(b))) if b[i] < a[i])
        if aufgehellt:
            fehler("vorschau: the mark lightens %d pixels of text" % aufgehellt)
        if not getoent:
            fehler("vorschau: the mark is not drawn on page 2")


# ---- optionen --------------------------------------------------------------

def ist_zeitpunkt(wert):
    """The oracle of a transmission stamp: Python's datetime."""
    if len(wert) != 14 or not wert.isdigit():
        return False
    try:
        datetime.datetime(*(int(wert[a:b]) for a, b in ((0, 4), (4, 6), (6, 8), (8, 10), (10, 12), (12, 14))))
        return True
    except ValueError:
        return False


def fall_optionen():
    xml = os.path.join(BEISPIELE, "ubar_2022_einzelunternehmen.xml")
    stempel = ["20231399999999", "20230229120000", "21000229120000", "20230431120000", "20231231240000",
               "20231231236000", "20231231235960", "00001231120000", "20231200120000", "2023123112000",
               "202312311200000", "2023-12-31T120"]
    falsch = [("uebermittlungszeitpunkt", v) for v in stempel if not ist_zeitpunkt(v)]
    if len(falsch) != len(stempel):
        fehler("the oracle takes a stamp of the refused list for a real one")
    falsch += [("betriebsmodus", v) for v in ("3", "x", "0", " 1", "1 ")]
    falsch += [("druckmodus", v) for v in ("9", "4", "-1", "", "01")]
    falsch += [("vorschau", "vielleicht"), ("signiert", ""), ("namensnur", "2")]
    # The manufacturer id and the test marker are texts (any marker but "0" and "000000000" is a test case).
    falsch += [("hersteller", b"749\x0131"), ("testmerker", b"7\x1b0")]
    falsch = [(k, v if isinstance(v, bytes) else v.encode()) for k, v in falsch]
    # Texts with control characters or broken UTF-8, a footer text too long.
    falsch += [("dateiname", b"a/b"), ("fusstext", b"Zeile\x01Zeile"), ("fusstext", b"x" * 1001),
               ("hashcode", b"AB\x1b[2JC"), ("versandart", b"send\x7fAuth"), ("fusstext", b"Fu\xc3"),
               ("hashcode", b"0" * 129)]
    # Texts the print shows with a character its fonts lack, which the refusal names.
    ungezeigt = {("fusstext", "Łódź İstanbul".encode()): "Ł", ("hashcode", "AB€Ω".encode()): "Ω",
                 ("dateiname", "Erklärung ✓".encode()): "✓"}
    falsch += list(ungezeigt)
    with tempfile.TemporaryDirectory() as tmp:
        pdf = os.path.join(tmp, "o.pdf")
        for schluessel, wert in falsch:
            p = subprocess.run([os.fsencode(HOST), b"check", os.fsencode(xml), b"--print", os.fsencode(pdf),
                                b"--print-option", schluessel.encode() + b"=" + wert], capture_output=True, timeout=60)
            meldung = p.stderr.decode("utf-8", "replace")
            if p.returncode != 2 or ("--print-option " + schluessel) not in meldung or os.path.exists(pdf):
                fehler("%s=%r: exit %d, PDF %s, %r" % (schluessel, wert[:40], p.returncode,
                                                      "written" if os.path.exists(pdf) else "absent", meldung[-300:]))
            if re.search(b"[\x00-\x08\x0b-\x1f\x7f]", p.stderr):
                fehler("%s=%r: the refusal puts a control character on the terminal" % (schluessel, wert))
            zeichen = ungezeigt.get((schluessel, wert))
            if zeichen and "'%s' (U+%04X)" % (zeichen, ord(zeichen)) not in meldung:
                fehler("%s=%r: the refusal does not name the character %r: %r" % (
                    schluessel, wert.decode(), zeichen, meldung[-300:]))
        # The edge values that are what their keys take print, the stamp as its date and time.
        gut = [("uebermittlungszeitpunkt=20240229235959", "am 29.02.2024 um 23:59:59 Uhr"),
               ("uebermittlungszeitpunkt=20000229000000", "am 29.02.2000 um 00:00:00 Uhr"),
               ("betriebsmodus=1", None), ("betriebsmodus=", None), ("hersteller=74931", None),
               ("hersteller=Kanzlei-Software 7", None), ("testmerker=000000000", None), ("testmerker=T-00", None), ("dateiname=Erklärung 2022", None),
               ("fusstext=" + "Fußtext " * 125, "Fußtext Fußtext")]
        if not ist_zeitpunkt("20240229235959") or not ist_zeitpunkt("20000229000000"):
            fehler("the oracle refuses a leap day")
        for option, erwartet in gut:
            p = drucke(xml, pdf, option)
            if p.returncode not in (0, 1) or not os.path.exists(pdf):
                continue
            if erwartet and erwartet not in text(pdf).replace("\n", " "):
                fehler("%s: the print does not hold %r" % (option[:40], erwartet))
            os.unlink(pdf)
        # Every character the form permits prints in the footer text, in order, but its line ends (the
        # footer is the only text at 7 pt in the lower part of the page above the footer's rule; its words
        # are joined across its lines).
        zeichen = [c for c in erlaubte_zeichen() if c not in "\n\r"]
        if len(zeichen) != 186:
            fehler("the form's table lists %d permitted characters besides the line ends, expected 186" % len(zeichen))
        soll = "".join(c for c in zeichen if c != " ")
        drucke(xml, pdf, "fusstext=" + "".join(zeichen))
        if os.path.exists(pdf):
            fuss = [w for w in woerter(pdf) if w[0] == 1 and w[2] > 240 * MM and w[4] < 281 * MM and
                    round((w[4] - w[2]) / 0.925) == 7]
            fuss.sort(key=lambda w: (round(w[2]), w[1]))
            gedruckt = "".join(html.unescape(w[5]) for w in fuss)
            if gedruckt != soll:
                fehler("the footer of the permitted characters prints as %r, expected %r" % (gedruckt, soll))


def erlaubte_zeichen():
    """The form's permitted characters, from the ranges of its table."""
    quelle = open(os.path.join(QUELLE, "validator", "meta", "Q35Tabellen.cpp"), encoding="utf-8").read()
    tabelle = re.search(r"kErlaubteZeichenBereiche\[\] = \{(.*?)\n\};", quelle, re.S).group(1)
    return [chr(c) for a, b in re.findall(r"\{0x([0-9A-Fa-f]+), 0x([0-9A-Fa-f]+)\}", tabelle)
            for c in range(int(a, 16), int(b, 16) + 1)]


# ---- finanzamt -------------------------------------------------------------

def fall_finanzamt():
    with tempfile.TemporaryDirectory() as tmp:
        pdf = os.path.join(tmp, "f.pdf")
        drucke(os.path.join(BEISPIELE, "ubar_2022_weingut.xml"), pdf)
        if not os.path.exists(pdf):
            return
        kopf = text(pdf, "-layout", "-f", "1", "-l", "1").splitlines()[:3]
        if not any("Finanzamt München Abteilung III" in z for z in kopf):
            fehler("the page head does not name the tax office as it is spelled: %s" % kopf)
        if re.search(r"Muenchen|Duesseldorf|Koerperschaft", text(pdf)):
            fehler("the print spells an umlaut out")


# ---- nummern ---------------------------------------------------------------

def fall_nummern():
    quelle = open(os.path.join(BEISPIELE, "ubar_2022_weingut.xml"), encoding="utf-8").read()
    faelle = [("<Beteiligter>1</Beteiligter>", "<Beteiligter>%s</Beteiligter>" % k, "SE/Beteiligter", k)
              for k in ("abc", "1,5", " 2", "")]
    faelle.append(("<Zeitraum>2022</Zeitraum>", "<Zeitraum>0</Zeitraum>", "Vorsatz/Zeitraum", "0"))
    with tempfile.TemporaryDirectory() as tmp:
        for alt, neu, feld, wert in faelle:
            xml, pdf = os.path.join(tmp, "n.xml"), os.path.join(tmp, "n.pdf")
            with open(xml, "w", encoding="utf-8") as f:
                f.write(quelle.replace(alt, neu, 1))
            p = drucke(xml, pdf, erwartet=None)
            zeile = [z for z in p.stdout.splitlines() if z.startswith("Druck:")]
            grund = zeile[0] if zeile else ""
            genannt = feld in grund and ("'%s'" % wert in grund if wert else "ist leer" in grund)
            if p.returncode != 3 or "Ergebniscode 610001001" not in grund or not genannt or os.path.exists(pdf):
                fehler("%s %r: exit %d, PDF %s, %r" % (feld, wert, p.returncode,
                                                      "written" if os.path.exists(pdf) else "absent", grund))
            if re.search(r"lexical|basic_string|substr|std::", p.stdout + p.stderr):
                fehler("%s %r: the run speaks C++: %s" % (feld, wert, (p.stdout + p.stderr)[-400:]))


# ---- sachbereiche -----------------------------------------------------------

SACHBEREICH = re.compile(r"^Sachbereich (\d+), Untersachbereich (\d+)$")
BETEILIGTER = re.compile(r"^(Anlage (?:SE|AVSE|ER)\b.*)\(Beteiligter Nummer (\d+)\)$")


def fall_sachbereiche():
    with tempfile.TemporaryDirectory() as tmp:
        pdf = os.path.join(tmp, "s.pdf")
        drucke(os.path.join(BEISPIELE, "ubar_2022_weingut.xml"), pdf)
        if not os.path.exists(pdf):
            fehler("no PDF of the winery")
            return
        zeilen = [z.strip() for z in text(pdf, "-layout").splitlines() if z.strip()]
    # Per part and participant the Sachbereich lines, each with the label of the field under it.
    bloecke = {}
    aktuell = None
    for i, z in enumerate(zeilen):
        m = BETEILIGTER.match(z)
        if m:
            aktuell = bloecke.setdefault(m.group(1).split()[1], {}).setdefault(m.group(2), [])
        elif z.startswith("Anlage ") and not z.endswith(", Fortsetzung"):
            aktuell = None
        m = SACHBEREICH.match(z)
        if m and aktuell is not None and i + 1 < len(zeilen):
            aktuell.append((m.group(1), m.group(2), zeilen[i + 1].split("  ")[0]))
    for teil in ("SE", "AVSE", "ER"):
        beteiligte = bloecke.get(teil, {})
        erster = beteiligte.get("1", [])
        if sorted(beteiligte) != ["1", "10", "2"] or not erster:
            fehler("%s: participants %s, participant 1 with the Sachbereich lines %s" % (teil, sorted(beteiligte),
                                                                                       erster))
            continue
        for nummer, linien in sorted(beteiligte.items()):
            soll = [(sb, nummer, feld) for sb, _, feld in erster]
            if linien != soll:
                fehler("%s participant %s prints the Sachbereich lines %s, expected %s" % (teil, nummer, linien,
                                                                                          soll))


# ---- kopfname ----------------------------------------------------------------

# The page head's rule lies at 36 mm.
KOPF_REGEL = 36 * MM


def mit_name(tmp, name):
    """The winery under another name, and its print's words."""
    quelle = open(os.path.join(BEISPIELE, "ubar_2022_weingut.xml"), encoding="utf-8").read()
    neu = quelle.replace("<E6000016>Weingut Holzmann und Jäger GbR</E6000016>", "<E6000016>%s</E6000016>" % name)
    if neu == quelle:
        fehler("the winery lacks the name it is given")
        return None
    xml, pdf = os.path.join(tmp, "name.xml"), os.path.join(tmp, "name.pdf")
    with open(xml, "w", encoding="utf-8") as f:
        f.write(neu)
    drucke(xml, pdf)
    if not os.path.exists(pdf):
        fehler("no PDF of the name of %d characters" % len(name))
        return None
    return woerter(pdf)


def fall_kopfname():
    with tempfile.TemporaryDirectory() as tmp:
        for laenge in (300, 999):
            teile = ["Rebgut%d" % i for i in range(200)]
            name = " ".join(teile)[:laenge].rstrip()
            if len(name) != laenge:
                name = name[:-1] + "x" * (laenge - len(name) + 1)
            soll = name.split()
            alle = mit_name(tmp, name)
            if alle is None:
                continue
            seiten = sorted({w[0] for w in alle})
            for seite, x0, y0, x1, y1, wort in alle:
                if y0 < KOPF_REGEL and y1 > KOPF_REGEL - 0.3:
                    fehler("%d characters, page %d: %r of the page head reaches its rule (%.1f mm)" % (
                        laenge, seite, wort, y1 / MM))
            def vom_namen(wort):
                """A word of the name, or the start of one before an ellipsis."""
                stamm = wort[:-1] if wort.endswith("\u2026") else wort
                return stamm != "" and (stamm.startswith("Rebgut") or "Rebgut".startswith(stamm))

            for seite in seiten:
                kopf = [w[5] for w in alle if w[0] == seite and w[2] < KOPF_REGEL and vom_namen(w[5])]
                # The head's lines: the name's first words, the last one cut short with an ellipsis.
                if not kopf or not kopf[-1].endswith("\u2026") or kopf[:-1] != soll[:len(kopf) - 1] or \
                        not soll[len(kopf) - 1].startswith(kopf[-1][:-1]):
                    fehler("%d characters, page %d: the head shows the name as %r" % (
                        laenge, seite, " ".join(kopf)[-120:]))
                fluss = [w[5] for w in alle if w[0] == seite and w[2] >= KOPF_REGEL and vom_namen(w[5])]
                if seite == 1 and fluss != soll:
                    fehler("%d characters: line 1 prints the name as %d of its %d words" % (
                        laenge, len(fluss), len(soll)))
                if seite > 1 and fluss:
                    fehler("%d characters, page %d: the name lies in the running data: %r" % (
                        laenge, seite, fluss[:3]))


# ---- hashcode ----------------------------------------------------------------

# The footer's rule lies at 281 mm.
FUSS_REGEL = 281 * MM


def fall_hashcode():
    """Each hash code whole on every page, its label and its characters in order, above the footer's rule and
    below the running data: 32 characters on one line, 128 over two, and with a footer text above it."""
    xml = os.path.join(BEISPIELE, "ubar_2022_weingut.xml")
    fusstext = "Erstellt mit der Kanzleisoftware, gültig nur mit den beigefügten Unterlagen."
    faelle = [("0123456789abcdef0123456789ABCDEF", None, 1), ("0123456789abcdef" * 8, None, 2),
              ("0123456789abcdef0123456789ABCDEF", fusstext, 1)]
    with tempfile.TemporaryDirectory() as tmp:
        for code, fuss, zeilen_soll in faelle:
            pdf = os.path.join(tmp, "h.pdf")
            optionen = ["hashcode=" + code] + (["fusstext=" + fuss] if fuss else [])
            drucke(xml, pdf, *optionen)
            fall = "%d characters%s" % (len(code), " with a footer text" if fuss else "")
            if not os.path.exists(pdf):
                fehler("%s: no PDF" % fall)
                continue
            alle = woerter(pdf)
            for seite in sorted({w[0] for w in alle}):
                auf = sorted((w for w in alle if w[0] == seite), key=lambda w: (round(w[2]), w[1]))
                marke = [w for w in auf if w[5] == "Hashcode"]
                if len(marke) != 1:
                    fehler("%s, page %d: %d labels 'Hashcode'" % (fall, seite, len(marke)))
                    continue
                label = marke[0]
                # The label, then the code's words in reading order down to the footer's rule.
                nach = auf[auf.index(label) + 1:]
                teile = [w for w in nach if w[4] <= FUSS_REGEL]
                gedruckt = "".join(html.unescape(w[5]) for w in teile)
                if gedruckt != code:
                    fehler("%s, page %d: the hash code prints as %r" % (fall, seite, gedruckt))
                zeilen = sorted({round(w[2]) for w in [label] + teile})
                if len(zeilen) != zeilen_soll:
                    fehler("%s, page %d: the hash code takes %d lines" % (fall, seite, len(zeilen)))
                darueber = [w for w in auf if w[2] < label[2] - 0.5]
                if any(w[4] > label[2] + 0.5 for w in darueber):
                    fehler("%s, page %d: the running data reaches into the hash code" % (fall, seite))
                if fuss:
                    text_fuss = " ".join(html.unescape(w[5]) for w in darueber if w[2] > 250 * MM)
                    if not text_fuss.endswith(fuss):
                        fehler("%s, page %d: the footer text above the code reads %r" % (fall, seite,
                                                                                         text_fuss[-120:]))


# ---- titel -------------------------------------------------------------------

def fall_titel():
    # Every printable character of Windows-1252 beyond ASCII, with the dash and the euro sign of a name.
    hoch = bytes(range(0x80, 0x100)).decode("cp1252", errors="ignore")
    hoch = "".join(c for c in hoch if c.isprintable() and c != "\xa0")
    namen = ["Erklärung – Müller €", "Zeichen " + hoch]
    xml = os.path.join(BEISPIELE, "ubar_2022_einzelunternehmen.xml")
    with tempfile.TemporaryDirectory() as tmp:
        for dateiname in namen:
            pdf = os.path.join(tmp, "t.pdf")
            drucke(xml, pdf, "dateiname=" + dateiname)
            if not os.path.exists(pdf):
                fehler("no PDF for the file name %r" % dateiname)
                continue
            info = subprocess.run(["pdfinfo", "-enc", "UTF-8", pdf], capture_output=True, text=True).stdout
            titel = [z[len("Title:"):].strip() for z in info.splitlines() if z.startswith("Title:")]
            if not titel or dateiname not in titel[0] or not titel[0].endswith(".pdf"):
                fehler("the title of %r reads %r" % (dateiname, titel))
            os.unlink(pdf)
    if len(hoch) < 120:
        fehler("the oracle knows %d characters of Windows-1252 beyond ASCII" % len(hoch))


# ---- schluessel ----------------------------------------------------------------

def fall_schluessel():
    quelle = open(os.path.join(BEISPIELE, "ubar_2022_weingut.xml"), encoding="utf-8").read()
    schluessel = quelle.replace("<Beteiligter>2</Beteiligter>", "<Beteiligter>1999</Beteiligter>").replace(
        "<Beteiligter>10</Beteiligter>", "<Beteiligter>12345</Beteiligter>")
    if schluessel.count("<Beteiligter>12345</Beteiligter>") != 3:
        fehler("the winery lacks the participant numbers the keys replace")
        return
    with tempfile.TemporaryDirectory() as tmp:
        xml, pdf = os.path.join(tmp, "k.xml"), os.path.join(tmp, "k.pdf")
        with open(xml, "w", encoding="utf-8") as f:
            f.write(schluessel)
        drucke(xml, pdf)
        if not os.path.exists(pdf):
            fehler("no PDF of the keys")
            return
        zeilen = [z.split() for z in text(pdf, "-layout").splitlines() if z.strip().startswith("Nummer des")]
        alle = woerter(pdf)
    gedruckt = sorted(z[-1] for z in zeilen)
    if gedruckt != sorted(["1", "1999", "12345"] * 3):
        fehler("the rows 'Nummer des Beteiligten' print the keys %s" % gedruckt)
    # The word right after each USB label on its line is its key.
    neben = []
    for u in (w for w in alle if w[5] == "USB"):
        rechts = [w for w in alle if w[0] == u[0] and abs(w[2] - u[2]) < 1 and 0 <= w[1] - u[3] < 5 * MM]
        neben.append(rechts[0][5] if rechts else None)
    allein = sum(1 for k in neben if k not in ("1", "1999", "12345"))
    if allein or neben.count("12345") < 10 or neben.count("1999") < 10:
        fehler("%d of %d USB labels stand without their key on their line (1999 beside %d, 12345 beside %d)" % (
            allein, len(neben), neben.count("1999"), neben.count("12345")))


{"instanzen": fall_instanzen, "langtext": fall_langtext, "langwort": fall_langwort, "namensnur": fall_namensnur,
 "vorschau": fall_vorschau, "optionen": fall_optionen, "finanzamt": fall_finanzamt, "nummern": fall_nummern,
 "sachbereiche": fall_sachbereiche, "kopfname": fall_kopfname, "hashcode": fall_hashcode, "titel": fall_titel,
 "schluessel": fall_schluessel}[FALL]()
print("%s: %d faults" % (FALL, len(FEHLER)))
sys.exit(1 if FEHLER else 0)
