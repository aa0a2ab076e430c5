#!/usr/bin/python3
"""The partial run against the full check over generated deliveries.

    tests/teilpruefung/vergleich.py MIRTHOST MIRT_TEILPRUEFUNG SOURCE_DIR
        [--lieferungen N] [--saat S] [--jobs J] [--generator BIN] [--ablage DIR]

Writes N deliveries (default 40): the examples and, with --generator
(mirt_q35_lieferung of a build with -DMIRT_BUILD_BENCH=ON), generated
partnerships of 1 to 12 participants, each with one to four faults drawn
from the seed: a participant without its key, with a formally wrong key,
with another participant's key or a key no other appendix has, without its
partner data, reduced to its key, a list row more, and the value faults of
scripts/compare_findings. Each runs through `mirthost check --no-validate
--json` once and through mirt_teilpruefung with these field lists: the
field a finding stands at (by id and by path); that field with the fields
its rule's row names, then with what the run names as missing, repeated
until the rule is decided; 1, 5 and 20 fields of the delivery; every field
of one group instance by path (with one field of a sibling instance); one
instance by path. Every run must show, against the full check:
  - no finding the full check lacks, none at an instance not given, and
    none of a rule it names undecided;
  - every finding of the full check that stands at a given instance and
    comes from a rule filed under a given field (the participant-key rules
    for a given key field, the formal check always; an empty context that
    would hold a given field), unless the run names the rule undecided;
  - exit status 0 or 1 and nothing on standard error.
Prints "N deliveries, R partial runs: M silent misses, X findings the full
check lacks, U undecided rules that reported, A aborted runs" and exits 1
when any count but the first two is not 0. With --ablage the deliveries
stay in DIR (a failing one is always named).
"""

import argparse
import concurrent.futures
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import teilfelder  # noqa: E402

BEISPIELE = ["ubar_2022_mitunternehmer.xml", "ubar_2022_weingut.xml", "ubar_2022_weingut_fehler.xml",
             "ubar_2022_einzelunternehmen.xml", "ubar_2022_formfehler.xml"]
HINWEIS_OPTIONEN = ["--hints", "--test-case", "--setting", "test.datum=20221231"]
# The formal errors of the participant-key rules and their rule keys.
SCHLUESSELREGELN = {"mandatoryField": "/%s/vk_vkBeteiligter_req", "solitaryIndex": "/%s/vk_vkBeteiligter_solo",
                    "uniqueIndex": "/%s/vk_vk_vk_grp_%s_vk_grp_Beteiligter_unq"}
TEILE = re.compile(r"<(SE|AVSE|ER)>(.*?)</\1>", re.S)
BLATT = re.compile(r"<([A-Za-z_][\w.-]*)>([^<]*)</\1>")


# --- Deliveries -------------------------------------------------------------

def anlagen(xml):
    return list(TEILE.finditer(xml))


def ersetze(xml, m, neu):
    return xml[:m.start()] + neu + xml[m.end():]


def mit_schluessel(block, wert):
    """The appendix block with its key `wert` (None: without key)."""
    neu = "" if wert is None else "<Beteiligter>%s</Beteiligter>" % wert
    if "<Beteiligter>" in block:
        return re.sub(r"<Beteiligter>[^<]*</Beteiligter>", lambda _: neu, block, count=1)
    return block.replace(">", ">" + neu, 1)


def verfaelscht(xml, zufall):
    """The delivery with one fault."""
    teile = anlagen(xml)
    art = zufall.choice(["ohne_schluessel", "falscher_schluessel", "doppelter_schluessel", "einseitig", "ohne_bet",
                         "nur_schluessel", "zeile", "wert", "wert"])
    if teile and art != "wert" and art != "zeile":
        m = zufall.choice(teile)
        block = m.group(0)
        if art == "ohne_schluessel":
            block = mit_schluessel(block, None)
        elif art == "falscher_schluessel":
            block = mit_schluessel(block, zufall.choice([" 1", "1 ", "0", "abc", "", "-3", "100000", "2,5"]))
        elif art == "doppelter_schluessel":
            andere = [t for t in teile if t.group(1) == m.group(1) and t.start() != m.start()]
            schluessel = re.search(r"<Beteiligter>([^<]*)</Beteiligter>", zufall.choice(andere).group(0)) \
                if andere else None
            block = mit_schluessel(block, schluessel.group(1) if schluessel else "1")
        elif art == "einseitig":
            block = mit_schluessel(block, str(zufall.choice([7, 42, 4711])))
        elif art == "ohne_bet":
            block = re.sub(r"<Bet>.*?</Bet>", "", block, count=1, flags=re.S)
        else:
            schluessel = re.search(r"<Beteiligter>[^<]*</Beteiligter>", block)
            block = "<%s>%s</%s>" % (m.group(1), schluessel.group(0) if schluessel else "", m.group(1))
        return ersetze(xml, m, block)
    beginn = xml.index("<Nutzdaten>")
    if art == "zeile":
        zeilen = list(re.finditer(r"<Einz>(?:(?!<Einz>).)*?</Einz>", xml[beginn:], re.S))
        if zeilen:
            m = zufall.choice(zeilen)
            zeile = m.group(0)
            blaetter = BLATT.findall(zeile)
            if len(blaetter) > 1 and zufall.random() < 0.5:
                name = zufall.choice(blaetter)[0]
                zeile = re.sub(r"<%s>[^<]*</%s>" % (name, name), "", zeile, count=1)
            stelle = beginn + m.end()
            return xml[:stelle] + zeile + xml[stelle:]
    blaetter = list(BLATT.finditer(xml, beginn))
    m = zufall.choice(blaetter)
    name, text = m.group(1), m.group(2)
    wahl = zufall.randrange(6)
    if wahl == 0 and re.fullmatch(r"-?\d+,\d\d", text):
        cent = int(text.replace(",", "")) + zufall.choice([-100000, -1, 1, 7, 100])
        neu = "%s%d,%02d" % ("-" if cent < 0 else "", abs(cent) // 100, abs(cent) % 100)
    elif wahl <= 1:
        neu = zufall.choice(["0,00", "0", "1", "2", "-5,00", "31.12.2022", "abc"])
    elif wahl == 2:
        neu = ""
    elif wahl == 3:
        neu = " " + text
    elif wahl == 4:
        return ersetze(xml, m, "")
    else:
        return xml[:m.end()] + m.group(0) + xml[m.end():]
    return ersetze(xml, m, "<%s>%s</%s>" % (name, neu, name))


def lieferungen(anzahl, zufall, quelle, generator):
    basis = []
    for name in BEISPIELE:
        with open(os.path.join(quelle, "examples", name), encoding="utf-8") as f:
            basis.append(f.read())
    erzeugt = {}
    for i in range(anzahl):
        if generator and zufall.random() < 0.6:
            n, zeilen = zufall.randint(1, 12), zufall.randint(1, 4)
            if (n, zeilen) not in erzeugt:
                erzeugt[(n, zeilen)] = subprocess.run([generator, str(n), str(zeilen)], capture_output=True,
                                                      text=True, check=True).stdout
            xml = erzeugt[(n, zeilen)]
        else:
            xml = basis[i % len(basis)]
        for _ in range(0 if i < len(basis) else zufall.randint(1, 4)):
            xml = verfaelscht(xml, zufall)
        yield "l%03d" % i, xml


def blattpfade(xml):
    """The paths with indices of the delivery's leaf values, in order."""
    a = xml.index("<Nutzdaten>") + len("<Nutzdaten>")
    b = xml.index("</Nutzdaten>")
    try:
        wurzel = ET.fromstring(xml[a:b].strip())
    except ET.ParseError:
        return []
    pfade = []

    def gehe(element, pfad):
        zaehler = {}
        for kind in element:
            name = kind.tag.split("}")[-1]
            zaehler[name] = zaehler.get(name, 0) + 1
            p = "%s/%s[%d]" % (pfad, name, zaehler[name])
            if len(kind):
                gehe(kind, p)
            else:
                pfade.append(p)

    gehe(wurzel, "")
    return pfade


# --- Runs -------------------------------------------------------------------

def lauf(befehl):
    p = subprocess.run(befehl, capture_output=True, text=True, timeout=240)
    zeilen = [json.loads(z) for z in p.stdout.splitlines() if z.startswith("{")]
    return p.returncode, zeilen, p.stderr


class Vergleich:
    def __init__(self, args):
        self.args = args
        self.formular = teilfelder.Formular(args.quelle)

    def regel_von(self, b):
        """(the rule key a finding counts for or None for the formal check, the
        key field it stands at or None)."""
        if b["rule"] != "formalePruefung":
            return b["rule"], None
        teil = b["field"].split("/")[1].split("[")[0]
        if b["errorId"] in SCHLUESSELREGELN and b["field"].endswith("/Beteiligter[1]") and teil in teilfelder.SCHLUESSEL:
            muster = SCHLUESSELREGELN[b["errorId"]]
            return muster % ((teil,) * muster.count("%s")), teilfelder.SCHLUESSEL[teil]
        return None, None

    def pruefe(self, voll, datei, felder, hinweise):
        """The faults of one partial run against the full check's findings
        `voll`: [(kind, text)] (None for a field list the form refuses); the
        rules it named undecided with what they lacked; its findings."""
        rc, zeilen, err = lauf([self.args.teil, datei, "--fields", ",".join(felder), "--json"] +
                               (HINWEIS_OPTIONEN if hinweise else []))
        if rc == 2 and "above the form's largest" in err:
            return None, {}, []  # a finding at an instance the form cannot hold: no field list
        if rc not in (0, 1) or err:
            return [("abbruch", "exit %d: %s" % (rc, err.strip()[-300:]))], {}, []
        befunde = [z for z in zeilen if z["kind"] in ("error", "hint")]
        offen = {z["rule"]: z["missing"] for z in zeilen if z["kind"] == "undecided"}
        regeln = self.formular.regeln(felder, hinweise)
        gegeben = {n for f in felder for n in self.formular.namen(f)}
        orte = teilfelder.orte(self.formular, felder)

        def erwartet(b):
            if b["errorId"] == "kontextLeer":
                return any(teilfelder.haelt(b["field"], o) for o in orte)
            if not teilfelder.am_ort(b["field"], orte):
                return False
            regel, schluessel = self.regel_von(b)
            if regel is None:
                return True
            if schluessel is not None:
                return schluessel in gegeben and regel not in offen
            return regel.rsplit("/", 1)[-1] in regeln and regel not in offen

        fehler = []
        rest = list(voll)
        for b in befunde:
            if b in rest:
                rest.remove(b)
            else:
                fehler.append(("zusaetzlich", json.dumps(b, ensure_ascii=False)))
            regel, _ = self.regel_von(b)
            if regel in offen:
                fehler.append(("offen_gemeldet", "%s: %s" % (regel, b["field"])))
            if b["errorId"] != "kontextLeer" and not teilfelder.am_ort(b["field"], orte):
                fehler.append(("zusaetzlich", "not at a given instance: " + json.dumps(b, ensure_ascii=False)))
        uebrig = list(befunde)
        for b in voll:
            if not erwartet(b):
                continue
            if b in uebrig:
                uebrig.remove(b)
            else:
                fehler.append(("verpasst", json.dumps(b, ensure_ascii=False)))
        return fehler, offen, befunde

    def feldlisten(self, voll, pfade, zufall):
        """[(kind, fields, follow what the run names missing)]."""
        F = self.formular
        listen = []
        anker = [b for b in voll if b["errorId"] != "kontextLeer" and F.namen(b["field"])]
        for b in zufall.sample(anker, min(3, len(anker))):
            listen.append(("befund_id", [F.namen(b["field"])[0]], False))
            listen.append(("befund_pfad", [b["field"]], False))
        for b in zufall.sample(anker, min(2, len(anker))):
            regel = b["rule"].rsplit("/", 1)[-1]
            listen.append(("regel", sorted({F.namen(b["field"])[0]} | set(F.gelesen(regel))), True))
        if pfade:
            for n in (1, 5, 20):
                auswahl = zufall.sample(pfade, min(n, len(pfade)))
                listen.append(("zufall%d" % n, sorted({p if zufall.random() < 0.5 else F.namen(p)[0]
                                                       for p in auswahl if F.namen(p)}), False))
            blatt = zufall.choice(pfade)
            gruppe = blatt.rsplit("/", 1)[0]
            ohne = teilfelder.OHNE_INDEX.sub("", gruppe)
            ganz = ["%s/%s[1]" % (gruppe, p.rsplit("/", 1)[1]) for p in F.pfade.values() if p.rsplit("/", 1)[0] == ohne]
            geschwister = [p for p in pfade if p.rsplit("/", 1)[0] != gruppe and
                           teilfelder.OHNE_INDEX.sub("", p.rsplit("/", 1)[0]) == ohne]
            if geschwister and zufall.random() < 0.7:
                ganz.append(zufall.choice(geschwister))
            listen.append(("gruppe_pfad", ganz, False))
            schluessel = [p for p in pfade if p.endswith("/Beteiligter[1]")]
            listen.append(("instanz_pfad", [zufall.choice(schluessel if schluessel and zufall.random() < 0.5
                                                          else pfade)], False))
        aus = []
        for art, felder, folge in listen:
            felder = [f for f in felder if F.namen(f) and not re.search(r"\[0\]", f)]
            if felder:
                aus.append((art, felder, folge))
        return aus

    def fehlende(self, offen):
        """The fields to give for what the run named missing: a field's id,
        a group path's every field."""
        aus = set()
        for namen in offen.values():
            for n in namen:
                if n.startswith("/"):
                    aus.update(u for u, p in self.formular.pfade.items() if p.startswith(n + "/"))
                else:
                    aus.add(n)
        return aus

    def voll(self, datei, hinweise):
        """Exit status, findings and standard error of the full check."""
        rc, zeilen, err = lauf([self.args.host, "check", datei, "--no-validate", "--json"] +
                               (HINWEIS_OPTIONEN if hinweise else []))
        return rc, [z for z in zeilen if z["kind"] in ("error", "hint")], err

    def lieferung(self, name, xml, saat):
        zufall = random.Random(saat)
        hinweise = zufall.random() < 0.3
        with tempfile.TemporaryDirectory(prefix="teilvergleich.") as tmp:
            ablage = self.args.ablage or tmp
            datei = os.path.join(ablage, name + ".xml")
            with open(datei, "w", encoding="utf-8") as f:
                f.write(xml)
            rc, voll, err = self.voll(datei, hinweise)
            if rc not in (0, 1):
                return 0, [(name, "voll", "exit %d: %s" % (rc, err.strip()[-300:]))]
            laeufe, fehler = 0, []
            for art, felder, folge in self.feldlisten(voll, blattpfade(xml), zufall):
                for _ in range(5 if folge else 1):
                    gefunden, offen, _ = self.pruefe(voll, datei, felder, hinweise)
                    if gefunden is None:
                        break
                    laeufe += 1
                    fehler += [(name, art, "%s %s --fields %s" % (k, t, ",".join(felder))) for k, t in gefunden]
                    dazu = self.fehlende(offen) - set(felder)
                    if not folge or not dazu:
                        break
                    felder = sorted(set(felder) | dazu)
        return laeufe, fehler


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("host")
    ap.add_argument("teil")
    ap.add_argument("quelle")
    ap.add_argument("--lieferungen", type=int, default=40)
    ap.add_argument("--saat", type=int, default=75)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--generator")
    ap.add_argument("--ablage")
    args = ap.parse_args()
    if args.ablage:
        os.makedirs(args.ablage, exist_ok=True)
    v = Vergleich(args)
    zufall = random.Random(args.saat)
    arbeit = [(name, xml, zufall.randrange(1 << 30))
              for name, xml in lieferungen(args.lieferungen, zufall, args.quelle, args.generator)]
    laeufe, fehler = 0, []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for n, f in pool.map(lambda a: v.lieferung(*a), arbeit):
            laeufe += n
            fehler += f
    zahl = {k: sum(1 for _, _, t in fehler if t.startswith(k)) for k in
            ("verpasst", "zusaetzlich", "offen_gemeldet", "abbruch")}
    zahl["abbruch"] += sum(1 for _, art, _ in fehler if art == "voll")
    for name, art, text in fehler[:40]:
        print("%s (%s): %s" % (name, art, text))
    print("%d deliveries, %d partial runs: %d silent misses, %d findings the full check lacks, "
          "%d undecided rules that reported, %d aborted runs" % (len(arbeit), laeufe, zahl["verpasst"],
                                                                 zahl["zusaetzlich"], zahl["offen_gemeldet"],
                                                                 zahl["abbruch"]))
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
