#!/usr/bin/env python3
"""How the pages of mirthost check --print are filled, read back with
poppler's pdftotext -bbox (words with their boxes) and pdftoppm (the page
images, for the rules). Usage: seitenfluss.py MIRTHOST SOURCE_DIR TEMPLATE_XML
CASE [GENERATOR], over the five examples and a winery of 60 participants,
CASE one of
  kopfband   between two rules of a page (the page head's, a block's, a
             heading's, the footer's) stands some text: no page opens with an
             empty heading band;
  inhalt     every heading has on its page at least two lines of its content,
             or all of it when it has fewer: no heading, and no participant's
             heading with its number alone, at the foot of a page;
  schluss    no page holds only lines of the closing part unless it holds the
             closing part's title: the end line never stands alone;
  fusstext   a footer text of 41 words prints whole on every page, wrapped,
             inside the page's bottom margin (no word within 7 mm of the
             paper's edge) and below the running data;
  gruppen    also over the partnership of 500 participants that GENERATOR
             (the check benchmark's) writes: no page begins with a row cut
             from its item or group (a page the rows of a group go on on
             opens with its heading marked ", Fortsetzung", below those of
             every level above it: the participant's or the form's, and each
             block's between, such as ER's "Minderbeträge"), and a list item,
             and a group of up to six lines, stands whole on one page.
Exits 1 on a fault."""

import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HOST, QUELLE, VORLAGE, FALL = (os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]),
                                os.path.abspath(sys.argv[3]), sys.argv[4])
GENERATOR = os.path.abspath(sys.argv[5]) if len(sys.argv) > 5 else None
BEISPIELE = os.path.join(QUELLE, "examples")
MM = 72 / 25.4
# The page head ends with its rule at 36 mm, the footer begins with its rule
# at 281 mm (the built-in template's page frame).
KOPF_UNTEN, FUSS_OBEN = 36 * MM, 281 * MM
FEHLER = []


def fehler(text):
    FEHLER.append(text)
    print("FAIL " + text)


def drucke(xml, pdf, *optionen):
    args = [HOST, "check", xml, "--print", pdf]
    for o in optionen:
        args += ["--print-option", o] if "=" in o else [o]
    p = subprocess.run(args, capture_output=True, text=True, timeout=600)
    if p.returncode not in (0, 1) or not os.path.exists(pdf):
        fehler("%s: exit %d, no PDF\n%s%s" % (os.path.basename(xml), p.returncode, p.stdout[-600:], p.stderr[-600:]))
        return False
    return True


def mit_beteiligten(ziel, anzahl):
    """The winery with `anzahl` participants: its three instances of SE, AVSE
    and ER repeated in turn, numbered 1 to anzahl."""
    q = open(os.path.join(BEISPIELE, "ubar_2022_weingut.xml"), encoding="utf-8").read()
    for teil in ("SE", "AVSE", "ER"):
        inst = re.findall(r"[ \t]*<%s>.*?</%s>\n" % (teil, teil), q, re.S)
        neu = [re.sub(r"<Beteiligter>[^<]*</Beteiligter>", "<Beteiligter>%d</Beteiligter>" % (k + 1),
                      inst[k % len(inst)], count=1) for k in range(anzahl)]
        start, ende = q.index(inst[0]), q.index(inst[-1]) + len(inst[-1])
        q = q[:start] + "".join(neu) + q[ende:]
    with open(ziel, "w", encoding="utf-8") as f:
        f.write(q)
    return ziel


def drucke_alle(tmp, *optionen):
    """(name, pdf) of the five examples and of the winery with 60 participants."""
    lieferungen = [os.path.join(BEISPIELE, d) for d in sorted(os.listdir(BEISPIELE)) if d.endswith(".xml")]
    lieferungen.append(mit_beteiligten(os.path.join(tmp, "weingut_60.xml"), 60))
    out = []
    for xml in lieferungen:
        name = os.path.basename(xml)[:-4]
        pdf = os.path.join(tmp, name + ".pdf")
        if drucke(xml, pdf, *optionen):
            out.append((name, pdf))
    return out


def seiten(pdf):
    """Per page its lines from the top: (yMin, yMax, font size, text); a line
    is the words whose middles lie within 3 pt of each other."""
    html = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True).stdout
    out = []
    for seite in html.split("<page ")[1:]:
        woerter = []
        for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
                             seite):
            x0, y0, x1, y1 = (float(v) for v in m.groups()[:4])
            woerter.append((x0, y0, x1, y1, m.group(5).replace("&amp;", "&")))
        woerter.sort(key=lambda w: (w[1] + w[3]) / 2)
        zeilen = []
        for w in woerter:
            mitte = (w[1] + w[3]) / 2
            if zeilen and abs(mitte - zeilen[-1][0]) <= 3:
                zeilen[-1][1].append(w)
            else:
                zeilen.append([mitte, [w]])
        liste = []
        for _, ws in zeilen:
            ws.sort(key=lambda w: w[0])
            # The largest word sets the line's size (pdftotext's box is 0.925 of it).
            groesse = round(max(w[3] - w[1] for w in ws) / 0.925)
            liste.append((min(w[1] for w in ws), max(w[3] for w in ws), groesse, " ".join(w[4] for w in ws)))
        out.append(liste)
    return out


def fluss(zeilen, unten=FUSS_OBEN):
    """The lines of the running data: below the page head, above the footer."""
    return [z for z in zeilen if z[0] > KOPF_UNTEN and z[1] < unten]


# ---- headings of the template ------------------------------------------------

def ueberschriften():
    """Regular expressions of every heading the template prints: form titles,
    block headings (with their placeholders and instance numbers), the titles
    of the closing part."""
    baum = ET.parse(VORLAGE).getroot()
    texte = set()
    for v in baum.iter("vordruck"):
        for t in v.findall("textvariable"):
            texte.add(re.escape(t.text))
    for s in baum.iter("statischerinhalt"):
        for t in s.findall("textvariable"):
            muster = re.sub(r"\\\$[^$]*\\\$", ".*", re.escape(t.text))
            if s.get("vorlageRef") == "ueberschrift_wiederholung":
                muster += r" Nr\. \d+"
            texte.add(muster)
    for v in baum.iter("variable"):
        if v.get("varname") in ("k_abschluss_titel", "k_mitwirkung_titel"):
            texte.add(re.escape(v.get("varstringwert")))
    return re.compile("^(%s)(, Fortsetzung)?$" % "|".join(sorted(texte)))


UEBERSCHRIFT = None
# Heading levels by font size: a form's title, a participant, then the levels
# of the blocks.
EBENE = {14: 0, 13: 1, 12: 2, 11: 3, 10: 4, 9: 5}


def art(zeile):
    """'fortsetzung', 'kopf' with its level, or 'inhalt'."""
    m = UEBERSCHRIFT.match(zeile[3])
    if not m:
        return ("inhalt", None)
    if m.group(2):
        return ("fortsetzung", None)
    return ("kopf", EBENE.get(zeile[2], 5))


# ---- kopfband ----------------------------------------------------------------

def regeln(pdf, tmp, dpi=100):
    """Per page the rules drawn across the column (a dark run of at least
    150 mm), as (top, bottom) in points."""
    stamm = os.path.join(tmp, "bild")
    subprocess.run(["pdftoppm", "-gray", "-r", str(dpi), pdf, stamm], check=True)
    dunkel = bytes(1 if v < 200 else 0 for v in range(256))
    mindest = bytes(int(150 / 25.4 * dpi))
    alle = []
    for datei in sorted(f for f in os.listdir(tmp) if f.startswith("bild") and f.endswith(".pgm")):
        daten = open(os.path.join(tmp, datei), "rb").read()
        os.unlink(os.path.join(tmp, datei))
        kopf = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", daten)
        breite, hoehe = int(kopf.group(1)), int(kopf.group(2))
        px = daten[kopf.end():].translate(dunkel)
        gefunden = []
        for y in range(hoehe):
            if mindest.replace(b"\x00", b"\x01") in px[y * breite:(y + 1) * breite]:
                oben, unten = y * 72 / dpi, (y + 1) * 72 / dpi
                if gefunden and oben - gefunden[-1][1] < 1:
                    gefunden[-1] = (gefunden[-1][0], unten)
                else:
                    gefunden.append((oben, unten))
        alle.append(gefunden)
    return alle


def fall_kopfband():
    with tempfile.TemporaryDirectory() as tmp:
        for name, pdf in drucke_alle(tmp):
            bilder = os.path.join(tmp, "bilder")
            os.mkdir(bilder)
            striche = regeln(pdf, bilder)
            os.rmdir(bilder)
            texte = seiten(pdf)
            if len(striche) != len(texte):
                fehler("%s: %d page images, %d pages of text" % (name, len(striche), len(texte)))
                continue
            for nr, (rs, zeilen) in enumerate(zip(striche, texte), 1):
                if len(rs) < 2:
                    fehler("%s page %d: %d rules, expected the page head's and the footer's" % (name, nr, len(rs)))
                for (_, a), (b, _) in zip(rs, rs[1:]):
                    if not any(z[0] >= a - 0.5 and z[1] <= b + 0.5 for z in zeilen):
                        fehler("%s page %d: no text between the rules at %.1f and %.1f mm" % (name, nr, a / MM, b / MM))


# ---- inhalt ------------------------------------------------------------------

def fall_inhalt():
    with tempfile.TemporaryDirectory() as tmp:
        for name, pdf in drucke_alle(tmp):
            folge = []  # (page, line, kind, level) of the running data, continuations left out
            for nr, zeilen in enumerate(seiten(pdf), 1):
                for z in fluss(zeilen):
                    k, ebene = art(z)
                    if k != "fortsetzung":
                        folge.append((nr, z[3], k, ebene))
            for i, (seite, text, k, ebene) in enumerate(folge):
                if k != "kopf":
                    continue
                # Its content: up to the next heading of its level or above.
                inhalt = []
                for s, _, k2, e2 in folge[i + 1:]:
                    if k2 == "kopf" and e2 <= ebene:
                        break
                    if k2 == "inhalt":
                        inhalt.append(s)
                soll = min(2, len(inhalt))
                if sum(1 for s in inhalt if s == seite) < soll:
                    fehler("%s page %d: the heading %r has %d of its %d lines on its page" % (
                        name, seite, text, sum(1 for s in inhalt if s == seite), len(inhalt)))
            if not any(k == "kopf" and e == 1 for _, _, k, e in folge) and "weingut" in name:
                fehler("%s: no participant heading recognised" % name)


# ---- schluss -----------------------------------------------------------------

def fall_schluss():
    titel = "Abschluss der Gewinnermittlung"
    with tempfile.TemporaryDirectory() as tmp:
        for name, pdf in drucke_alle(tmp):
            im_schluss = False
            for nr, zeilen in enumerate(seiten(pdf), 1):
                texte = [z[3] for z in fluss(zeilen)]
                daten = [t for t in texte if not im_schluss and t != titel]
                if titel in texte:
                    im_schluss = True
                    daten = texte[:texte.index(titel)]
                if texte and not daten and titel not in texte:
                    fehler("%s page %d holds only lines of the closing part: %s" % (name, nr, texte))
            if not im_schluss:
                fehler("%s: the closing part is not printed" % name)


# ---- fusstext ----------------------------------------------------------------

FUSSTEXT = ("Dieser Ausdruck wurde mit der Kanzleisoftware erstellt und ist nur zusammen mit den beigefügten "
            "Unterlagen gültig; bitte prüfen Sie alle Angaben sorgfältig vor der Unterschrift und wenden Sie sich "
            "bei Fragen an Ihre Beraterin oder Ihren Berater in der Kanzlei Beispiel.")


def fall_fusstext():
    soll = FUSSTEXT.split()
    if len(soll) != 41:
        fehler("the footer text has %d words" % len(soll))
    with tempfile.TemporaryDirectory() as tmp:
        for name in ("ubar_2022_einzelunternehmen", "ubar_2022_weingut"):
            pdf = os.path.join(tmp, name + ".pdf")
            if not drucke(os.path.join(BEISPIELE, name + ".xml"), pdf, "fusstext=" + FUSSTEXT):
                continue
            for nr, zeilen in enumerate(seiten(pdf), 1):
                # The footer text: the lines at its size (7 pt) in the lower part of the page that are
                # mostly its words.
                fuss = [z for z in zeilen if z[2] == 7 and z[0] > 200 * MM and
                        2 * sum(1 for w in z[3].split() if w in soll) > len(z[3].split())]
                woerter = " ".join(z[3] for z in fuss).split()
                if woerter != soll:
                    fehler("%s page %d: the footer text prints as %r" % (name, nr, " ".join(woerter)[:200]))
                    continue
                if len(fuss) < 2:
                    fehler("%s page %d: the footer text is not wrapped" % (name, nr))
                oben = min(z[0] for z in fuss)
                daten = [z for z in fluss(zeilen) if z not in fuss]
                if any(z[1] > oben for z in daten):
                    fehler("%s page %d: the running data reaches into the footer text" % (name, nr))
                for z in zeilen:
                    if z[1] > (297 - 7) * MM:
                        fehler("%s page %d: %r lies within 7 mm of the paper's edge (%.1f mm)" % (
                            name, nr, z[3], z[1] / MM))


# ---- gruppen -----------------------------------------------------------------

# A group of at most this many lines stays whole with its heading (the template's "blockZusammen").
KURZE_GRUPPE = 6


# The heading levels whose size tells their depth: a form's title, a participant, the blocks at the depths
# 2 to 4. A heading at 9 pt (a list item, or a block deeper down) may stand at any depth.
TIEFE_BEKANNT = 4


def erwartete_fortsetzung(offen, erste):
    """The headings of the levels a size tells that a page must open with, marked as continued: the open
    headings (level, text) from the participant's, or without one from the form's, down to those above the
    page's first row when that is a heading itself."""
    if erste is not None and art(erste)[0] == "kopf":
        offen = [k for k in offen if k[0] < art(erste)[1]]
    if any(e == 1 for e, _ in offen):
        offen = [k for k in offen if k[0] >= 1]
    return [k for k in offen if k[0] <= TIEFE_BEKANNT]


def pruefe_gruppen(name, pdf):
    """The pages of one print: where a page's rows (below the headings marked as continued) begin with a line
    of content, the heading of the group it belongs to (the last heading before it) is among them, and the
    continued headings name every level above it that their sizes tell; the lines of a list item ("... Nr. N")
    and of a group of up to KURZE_GRUPPE lines before the next heading share the page of their heading."""
    gruppe = None  # the last heading, as printed without its mark
    offen = []  # the headings still open, (level, text), outermost first
    folge = []  # (page, heading or None) of each line of the running data
    geschnitten = 0
    ohne_ebene = 0
    for nr, zeilen in enumerate(seiten(pdf), 1):
        daten = fluss(zeilen)
        fortgesetzt = []
        while daten and art(daten[0])[0] == "fortsetzung":
            fortgesetzt.append((EBENE.get(daten[0][2], 5), UEBERSCHRIFT.match(daten[0][3]).group(1)))
            daten = daten[1:]
        texte = [t for _, t in fortgesetzt]
        if daten and art(daten[0])[0] == "inhalt" and gruppe is not None and gruppe not in texte:
            geschnitten += 1
            if geschnitten <= 10:
                fehler("%s page %d begins with %r, cut from %r (the page continues %s)" % (
                    name, nr, daten[0][3][:70], gruppe, texte))
        if fortgesetzt:
            soll = erwartete_fortsetzung(offen, daten[0] if daten else None)
            ist = [k for k in fortgesetzt if k[0] <= TIEFE_BEKANNT]
            if ist != soll:
                ohne_ebene += 1
                if ohne_ebene <= 10:
                    fehler("%s page %d continues %s, expected the levels %s" % (
                        name, nr, [t for _, t in ist], [t for _, t in soll]))
        for z in daten:
            if art(z)[0] == "kopf":
                gruppe = z[3]
                ebene = art(z)[1]
                offen = [k for k in offen if k[0] < ebene] + [(ebene, z[3])]
                folge.append((nr, z[3]))
            elif art(z)[0] == "inhalt":
                folge.append((nr, None))
    if geschnitten > 10:
        fehler("%s: %d pages in all begin with a row cut from its group" % (name, geschnitten))
    if ohne_ebene > 10:
        fehler("%s: %d pages in all continue without a level above their rows" % (name, ohne_ebene))
    getrennt = 0
    for i, (nr, kopf) in enumerate(folge):
        if kopf is None:
            continue
        inhalt = []
        for s, k in folge[i + 1:]:
            if k is not None:
                break
            inhalt.append(s)
        posten = re.search(r" Nr\. \d+$", kopf) is not None
        if inhalt and (posten or len(inhalt) <= KURZE_GRUPPE) and set(inhalt) != {nr}:
            getrennt += 1
            if getrennt <= 10:
                fehler("%s page %d: the lines of %r stand on the pages %s" % (name, nr, kopf, sorted(set(inhalt))))
    if getrennt > 10:
        fehler("%s: %d items or short groups in all stand on more than one page" % (name, getrennt))
    return len(folge)


def fall_gruppen():
    with tempfile.TemporaryDirectory() as tmp:
        gedruckt = drucke_alle(tmp)
        lieferung, pdf = os.path.join(tmp, "beteiligte_500.xml"), os.path.join(tmp, "beteiligte_500.pdf")
        with open(lieferung, "w", encoding="utf-8") as f:
            subprocess.run([GENERATOR, "500"], stdout=f, check=True, timeout=300)
        if drucke(lieferung, pdf, "--no-validate"):
            gedruckt.append(("beteiligte_500", pdf))
        if len(gedruckt) != 7:
            fehler("%d prints, expected the five examples and two partnerships" % len(gedruckt))
        for name, datei in gedruckt:
            if pruefe_gruppen(name, datei) < 20:
                fehler("%s: hardly any lines of running data recognised" % name)


UEBERSCHRIFT = ueberschriften()
{"kopfband": fall_kopfband, "inhalt": fall_inhalt, "schluss": fall_schluss, "fusstext": fall_fusstext,
 "gruppen": fall_gruppen}[FALL]()
print("%s: %d faults" % (FALL, len(FEHLER)))
sys.exit(1 if FEHLER else 0)
