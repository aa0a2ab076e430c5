#!/usr/bin/python3
"""mirt_teilpruefung against mirthost check, as a user runs both.

For a delivery and a set of fields the partial run prints the findings of
the full run (`mirthost check --json --no-validate`, same flags) that
  - come from a rule filed under one of the given fields in the field-to-rule
    tables (derived here from the rule rows and order lists
    with scripts/gen_dispatch_tables.py; the hint rules only with --hints),
    or from the formal check ("formalePruefung"),
  - and stand at an instance of a given field (any instance for a field id,
    that one for a path with indices; of several paths of one field, at
    those instances only),
plus the validator step's report of the empty contexts ("kontextLeer")
that would hold a given field. The field sets of these cases hold every
field their rules read, the rows of a list by the field's id, and the
partial run names no field a rule of theirs missed. Where they do not, the
partial run differs from the full run as specified: a rule walks the
participants and rows of the whole delivery but reads only the values of the
given fields, and finds a participant by its key only when the appendix's
key is given by its id. A rule that lacked something for a finding at a
given instance is named with what it lacked and reports nothing (the cases
of Unterschiede); the cases of Entscheidung hold the faults of a partial run
that was silently wrong, each against the full check as vergleich.py
compares them. Then the usage errors.

    tests/teilpruefung/teilpruefung.py MIRTHOST MIRT_TEILPRUEFUNG SOURCE_DIR
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

HOST, TEIL, QUELLE = sys.argv[1:4]
del sys.argv[1:4]
BEISPIELE = os.path.join(QUELLE, "examples")
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import teilfelder  # noqa: E402
import vergleich  # noqa: E402

FORMULAR = teilfelder.Formular(QUELLE)


def lauf(befehl, mit_offenen=False):
    """Exit status, findings, result line and standard error of a run; with
    `mit_offenen` also the rules the partial run names as undecided, as
    {rule key: (missing fields and groups, only the full check decides)}."""
    p = subprocess.run(befehl, capture_output=True, text=True, timeout=240)
    zeilen = [json.loads(z) for z in p.stdout.splitlines() if z.startswith("{")]
    befunde = [z for z in zeilen if z["kind"] in ("error", "hint")]
    ergebnis = [z for z in zeilen if z["kind"] == "result"]
    antwort = (p.returncode, befunde, ergebnis[-1] if ergebnis else None, p.stderr)
    if mit_offenen:
        offen = {z["rule"]: (z["missing"], z["fullCheckOnly"]) for z in zeilen if z["kind"] == "undecided"}
        antwort += (offen,)
    return antwort


def optionen(hinweise):
    return ["--json"] + (["--hints", "--test-case", "--setting", "test.datum=20221231"] if hinweise else [])


def voll(datei, hinweise):
    return lauf([HOST, "check", datei, "--no-validate"] + optionen(hinweise))


def teil(datei, felder, hinweise=False, mit_offenen=False):
    return lauf([TEIL, datei, "--fields", ",".join(felder)] + optionen(hinweise), mit_offenen)


def erwartet(befunde, felder, hinweise):
    """The full run's findings that the partial run over `felder` reports."""
    regeln = FORMULAR.regeln(felder, hinweise)
    orte = teilfelder.orte(FORMULAR, felder)

    def gehoert(b):
        if b["errorId"] == "kontextLeer":
            return any(teilfelder.haelt(b["field"], o) for o in orte)
        regel = b["rule"].rsplit("/", 1)[-1]
        return (regel in regeln or regel == "formalePruefung") and teilfelder.am_ort(b["field"], orte)

    return [b for b in befunde if gehoert(b)]


def erzeugt(verzeichnis):
    """The winery with faults: the ER names of participants 2 and 10 differ
    from their SE names too, and the ER row designation of participant 2
    is missing in a second row."""
    with open(os.path.join(BEISPIELE, "ubar_2022_weingut_fehler.xml"), encoding="utf-8") as f:
        xml = f.read()
    er = [m.start() for m in re.finditer(r"<ER>", xml)]
    assert len(er) == 3, "the winery has three ER blocks"
    teile = [xml[:er[0]]] + [xml[a:b] for a, b in zip(er, er[1:] + [len(xml)])]
    for i in (2, 3):
        teile[i] = re.sub(r"<E6600001>[^<]*</E6600001>", "<E6600001>Anderer Name %d</E6600001>" % i, teile[i], 1)
    pfad = os.path.join(verzeichnis, "weingut_erzeugt.xml")
    with open(pfad, "w", encoding="utf-8") as f:
        f.write("".join(teile))
    return pfad


def mit_zeilen_p8b(verzeichnis):
    """The sole trader with three rows of the section 3 no. 40 / 8b list,
    rows 1 and 3 without their correction amount."""
    with open(os.path.join(BEISPIELE, "ubar_2022_einzelunternehmen.xml"), encoding="utf-8") as f:
        xml = f.read()
    zeilen = "".join("<Einz><E6006906>Posten %d</E6006906><E6006907>100,00</E6006907>%s</Einz>"
                     % (i, "<E6006909>10,00</E6006909>" if i == 2 else "") for i in (1, 2, 3))
    assert xml.count("</Korrektur_GuV>") == 1
    xml = xml.replace("</Korrektur_GuV>", "</Korrektur_GuV><Teileinkuenfte_P8b>%s</Teileinkuenfte_P8b>" % zeilen)
    pfad = os.path.join(verzeichnis, "einzelunternehmen_p8b.xml")
    with open(pfad, "w", encoding="utf-8") as f:
        f.write(xml)
    return pfad


def mit_leerem_kontext(verzeichnis):
    """The partnership with the correction group of its second SE empty."""
    with open(os.path.join(BEISPIELE, "ubar_2022_mitunternehmer.xml"), encoding="utf-8") as f:
        xml = f.read()
    zweite = [m.start() for m in re.finditer(r"<SE>", xml)][1]
    rest, n = re.subn(r"<Korrektur_GuV>\s*<E6306801>0,00</E6306801>\s*</Korrektur_GuV>",
                      "<Korrektur_GuV></Korrektur_GuV>", xml[zweite:], 1)
    assert n == 1
    pfad = os.path.join(verzeichnis, "mitunternehmer_leer.xml")
    with open(pfad, "w", encoding="utf-8") as f:
        f.write(xml[:zweite] + rest)
    return pfad


# The fields of the winery's faults, each set with the fields its rules read.
AGREEMENT_ER = ["E6600001", "E6300001", "Beteiligter_1", "Beteiligter_2"]
AGREEMENT_AVSE = ["E6500001", "E6300001", "Beteiligter_0", "Beteiligter_2"]
DESIGNATION = ["E6607011", "E6607012", "E6607014", "E6607016", "Beteiligter_1"]
CLASS_TOTAL = ["/ER[3]/Mehrbetrag[1]/Grund_u_Boden[1]/Sum[1]/E6607017[1]", "E6607016"]
PRODUCT = ["E6700702", "E6700703", "E6700701"]

# (delivery, fields, with hints, the rules whose findings the case must
# hold, so that it compares something)
FAELLE = [
    # An agreement rule of ER with SE: both names and both participant keys.
    ("ubar_2022_weingut_fehler.xml", AGREEMENT_ER, False, {"ER_661011"}),
    # The same by path: the one instance of ER (the keys by id: another ER
    # may carry the key of this one).
    ("ubar_2022_weingut_fehler.xml",
     ["/ER[1]/Bet[1]/E6600001[1]", "E6300001", "Beteiligter_1", "Beteiligter_2"], False, {"ER_661011"}),
    # AVSE with SE, and the formal check of the repeated participant key.
    ("ubar_2022_weingut_fehler.xml", AGREEMENT_AVSE, False, {"AVSE_651011", "formalePruefung"}),
    # A row of a list without its designation; a class total by path over
    # the rows of its list; a product of two fields.
    ("ubar_2022_weingut_fehler.xml", DESIGNATION, False, {"ER_666500"}),
    ("ubar_2022_weingut_fehler.xml", CLASS_TOTAL, False, {"ER_669006"}),
    ("ubar_2022_weingut_fehler.xml", PRODUCT, False, {"Regel_670005"}),
    # A header field its rule reads alone.
    ("ubar_2022_weingut_fehler.xml", ["/Vorsatz[1]/ID[1]"], False, {"Vorsatzdaten_ID_nicht_erlaubt"}),
    # All of them in one run, with the hint rules of the fields too.
    ("ubar_2022_weingut_fehler.xml",
     sorted(set(AGREEMENT_ER + AGREEMENT_AVSE + DESIGNATION + CLASS_TOTAL + PRODUCT)) + ["/Vorsatz[1]/ID[1]"], True,
     {"ER_661011", "AVSE_651011", "ER_666500", "ER_669006", "Regel_670005", "Vorsatzdaten_ID_nicht_erlaubt"}),
    # The formal check of two given fields, with what their rules read; the
    # empty context elsewhere is not theirs.
    ("ubar_2022_formfehler.xml",
     ["E6000011", "E6000017", "E6000016", "Bescheid", "AdresseRueckuebermittlung", "SchluesselRueckuebermittlung"],
     False, {"formalePruefung"}),
    # A field set without faults gives no finding.
    ("ubar_2022_formfehler.xml", ["E6000602", "E6004303", "E6004310"], False, set()),
    # A field of the empty context, by id and by the path of a row it would have.
    ("ubar_2022_formfehler.xml", ["E6000202", "E6000203"], False, {"formalePruefung"}),
    ("ubar_2022_formfehler.xml", ["/UBAR[1]/BEin[1]/Umsatz_nicht_steuerbar[1]/Einz[2]/E6000203[1]"], False,
     {"formalePruefung"}),
    # The participant key as findings show it: the key of every appendix.
    ("ubar_2022_weingut_fehler.xml", ["Beteiligter"], False, {"formalePruefung"}),
    # The hint of the winery on 31.12.2022; without --hints none.
    ("ubar_2022_weingut.xml", ["Zeitraum"], True, {"Vorsatzdaten_Datum_vor_Veranlagungsjahr"}),
    ("ubar_2022_weingut.xml", ["Zeitraum"], False, set()),
]


class Vergleich(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.erzeugt = erzeugt(cls.tmp.name)
        cls.p8b = mit_zeilen_p8b(cls.tmp.name)
        cls.leer = mit_leerem_kontext(cls.tmp.name)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def vergleiche(self, datei, felder, hinweise, muss):
        rc_voll, befunde_voll, _, err = voll(datei, hinweise)
        self.assertIn(rc_voll, (0, 1), err)
        rc, befunde, ergebnis, err, offen = teil(datei, felder, hinweise, mit_offenen=True)
        soll = erwartet(befunde_voll, felder, hinweise)
        self.assertEqual(befunde, soll, "%s %s" % (os.path.basename(datei), felder))
        # Every field the rules read is given: a rule is left open only where
        # the full check alone decides it, or for want of groups (whether a
        # participant holds more than its key, its other fields tell).
        felder_offen = {r: [f for f in fehlend if not f.startswith("/")] for r, (fehlend, _) in offen.items()}
        self.assertEqual({r: f for r, f in felder_offen.items() if f}, {})
        regeln = {b["rule"].rsplit("/", 1)[-1] for b in soll}
        self.assertTrue(muss <= regeln, "the case compares %s, not %s" % (sorted(regeln), sorted(muss)))
        fehler = sum(b["kind"] == "error" for b in befunde)
        hinweis = sum(b["kind"] == "hint" for b in befunde)
        self.assertEqual((ergebnis["errors"], ergebnis["hints"]), (fehler, hinweis))
        self.assertEqual(rc, 1 if fehler else 0, err)
        self.assertEqual(err, "")
        return befunde

    def test_faelle(self):
        for datei, felder, hinweise, muss in FAELLE:
            with self.subTest(datei=datei, felder=felder):
                self.vergleiche(os.path.join(BEISPIELE, datei), felder, hinweise, muss)

    def test_erzeugte_lieferung(self):
        alle = self.vergleiche(self.erzeugt, AGREEMENT_ER, False, {"ER_661011"})
        self.assertEqual(len([b for b in alle if b["rule"].endswith("ER_661011")]), 3)
        # One instance by path: only its finding.
        eine = self.vergleiche(self.erzeugt, ["/ER[2]/Bet[1]/E6600001[1]", "E6300001", "Beteiligter_1",
                                              "Beteiligter_2"], False, {"ER_661011"})
        self.assertEqual([b["field"] for b in eine], ["/ER[2]/Bet[1]/E6600001[1]"])

    def test_several_instances_of_a_field_by_path(self):
        # The rules of a field run over what its given rows have in common,
        # but report at those rows only.
        p = "/UBAR[1]/Ermittlung_Gewinn[1]/Teileinkuenfte_P8b[1]/Einz"
        for zeilen in ((3,), (2, 3), (1, 2)):
            with self.subTest(zeilen=zeilen):
                felder = ["%s[%d]/E6006906[1]" % (p, z) for z in zeilen] + ["E6006907", "E6006909"]
                befunde = self.vergleiche(self.p8b, felder, False, {"Ubar_600453"})
                self.assertEqual([b["field"] for b in befunde],
                                 ["%s[%d]/E6006906[1]" % (p, z) for z in zeilen if z != 2])

    def test_empty_context_only_where_it_holds_a_given_field(self):
        korrektur = "Sonderberechnung[1]/Ermittlung_Gewinn[1]/Korrektur_GuV[1]"
        leer = "/SE[2]/" + korrektur
        _, befunde_voll, _, _ = voll(self.leer, False)
        self.assertEqual([b["field"] for b in befunde_voll if b["errorId"] == "kontextLeer"], [leer])
        for felder, gemeldet in ((["E6306801"], True), (["/SE[2]/%s/E6306801[1]" % korrektur], True),
                                 (["/SE[1]/%s/E6306801[1]" % korrektur], False), (["E6300001"], False)):
            with self.subTest(felder=felder):
                rc, befunde, ergebnis, _ = teil(self.leer, felder)
                self.assertEqual([b["field"] for b in befunde if b["errorId"] == "kontextLeer"],
                                 [leer] if gemeldet else [])
                self.assertEqual((rc, ergebnis["code"]), (1, 610001002) if gemeldet else (0, 0))
        # The formal faults' example: a group empty elsewhere is no finding of these fields.
        for feld in ("ID", "E6000602", "E6000011"):
            with self.subTest(feld=feld):
                rc, befunde, ergebnis, _ = teil(os.path.join(BEISPIELE, "ubar_2022_formfehler.xml"), [feld])
                self.assertNotIn("kontextLeer", [b["errorId"] for b in befunde])

    def test_plain_lines_as_check(self):
        datei = os.path.join(BEISPIELE, "ubar_2022_weingut_fehler.xml")
        p = subprocess.run([TEIL, datei, "--fields", "/Vorsatz[1]/ID[1]"], capture_output=True, text=True)
        q = subprocess.run([HOST, "check", datei, "--no-validate"], capture_output=True, text=True)
        zeile = [z for z in p.stdout.splitlines() if z.startswith("Fehler")]
        self.assertEqual(len(zeile), 1)
        self.assertIn(zeile[0], q.stdout.splitlines())
        self.assertIn("Ergebnis: 610001002 (1 Fehler, 0 Hinweise)", p.stdout.splitlines())


class Unterschiede(unittest.TestCase):
    """The specified differences of a partial run."""

    def test_a_rule_sees_only_the_given_fields(self):
        datei = os.path.join(BEISPIELE, "ubar_2022_weingut_fehler.xml")
        _, befunde_voll, _, _ = voll(datei, False)
        regeln = {b["rule"].rsplit("/", 1)[-1] for b in befunde_voll}
        self.assertTrue({"ER_661011", "ER_669006"} <= regeln)
        rows = "/ER[3]/Mehrbetrag[1]/Grund_u_Boden[1]/Einz[1]/"
        # Each run names the rules left undecided and what they missed.
        for felder, offen_soll in (
                # Without the keys the agreement rule finds no participant by
                # its key; the name's presence rule walks the delivery's
                # participants and decides.
                (["E6600001"], {"/ER/Bet/ER_661011": ["Beteiligter_1", "Beteiligter_2"]}),
                # A key by path: another ER may carry the same key. So the
                # uniqueness rule of the key field cannot tell whether it is
                # repeated, and the rule after it that reads the key, whether
                # a full check has set it aside.
                (["E6600001", "E6300001", "/ER[1]/Beteiligter[1]", "Beteiligter_2"],
                 {"/ER/Bet/ER_661011": ["Beteiligter_1"], "/ER/vk_vk_vk_grp_ER_vk_grp_Beteiligter_unq": ["Beteiligter_1"],
                  "/ER/vk_vkBeteiligter_solo": ["Beteiligter_1"], "/SE/vk_vkBeteiligter_solo": ["/SE/Bet"],
                  "/UBAR/Allg/Ubar_600003": []}),
                # The class total without its rows.
                (CLASS_TOTAL[:1], {"/ER/Mehrbetrag/Grund_u_Boden/ER_669005": ["E6607016"],
                                   "/ER/Mehrbetrag/Grund_u_Boden/ER_669006": ["E6607016"]}),
                # The rows by path: the partial run holds a list whole only
                # when it holds every row the list may have, so the total
                # over the rows does not run on them.
                (CLASS_TOTAL[:1] + [rows + f + "[1]" for f in DESIGNATION if f.startswith("E")],
                 {"/ER/Mehrbetrag/Grund_u_Boden/ER_669006": ["E6607016"]})):
            with self.subTest(felder=felder):
                rc, befunde, ergebnis, _, offen = teil(datei, felder, mit_offenen=True)
                self.assertEqual((rc, befunde, ergebnis["code"]), (0, [], 0))
                self.assertEqual({r: fehlend for r, (fehlend, nur_voll) in offen.items()}, offen_soll)

    def test_undecided_rules_in_the_lines_of_check(self):
        datei = os.path.join(BEISPIELE, "ubar_2022_weingut_fehler.xml")
        for felder, zeile in (
                # The class total that check reports: its rows were not given.
                ("E6607017", "Nicht entschieden  /ER/Mehrbetrag/Grund_u_Boden/ER_669006  fehlt: E6607016"),
                # A participant key with the path findings show it under.
                ("E6600001", "Nicht entschieden  /ER/Bet/ER_661011  fehlt: Beteiligter_1 (/ER/Beteiligter), "
                             "Beteiligter_2 (/SE/Beteiligter)"),
                # The total with its rows and the keys decides it.
                ("E6607017,E6607016,Beteiligter_1", None),
                # An AVSE needs an SE of its participant: only the whole delivery shows one missing.
                ("Beteiligter_0,Beteiligter_2", "Nicht entschieden  /AVSE/AVSE_651003  nur in der vollständigen Prüfung")):
            with self.subTest(felder=felder):
                p = subprocess.run([TEIL, datei, "--fields", felder], capture_output=True, text=True)
                zeilen = p.stdout.splitlines()
                offen = [z for z in zeilen if z.startswith("Nicht entschieden")]
                if zeile is None:
                    self.assertNotIn("ER_669006", "".join(offen))
                    self.assertIn("Fehler  /ER/Mehrbetrag/Grund_u_Boden/ER_669006", p.stdout)
                else:
                    self.assertIn(zeile, offen)
                # Before the result line, which they do not count.
                self.assertTrue(zeilen[-1].startswith("Ergebnis: "), zeilen)


def bloecke(xml, teil):
    """The (start, end) of each block of the appendix in the delivery."""
    return [(m.start(), m.end()) for m in re.finditer(r"<%s>.*?</%s>" % (teil, teil), xml, re.S)]


def schreibe(verzeichnis, name, xml):
    pfad = os.path.join(verzeichnis, name)
    with open(pfad, "w", encoding="utf-8") as f:
        f.write(xml)
    return pfad


def mit_block(xml, teil, nummer, aendere):
    """The delivery with the appendix's block number `nummer` (from 1) changed."""
    a, b = bloecke(xml, teil)[nummer - 1]
    return xml[:a] + aendere(xml[a:b]) + xml[b:]


def beispiel(name):
    with open(os.path.join(BEISPIELE, name), encoding="utf-8") as f:
        return f.read()


class Entscheidung(unittest.TestCase):
    """A rule of the given fields either reports what the full check reports
    at them or is named undecided and reports nothing; the faults of a
    partial run that was silently wrong, each with a small delivery."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.vergleich = vergleich.Vergleich(argparse.Namespace(host=HOST, teil=TEIL, quelle=QUELLE))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def teil_wie_voll(self, datei, felder):
        """The partial run's findings and undecided rules; it reports nothing
        the full check lacks, nothing of an undecided rule, and every finding
        of the full check at the given fields of a rule it does not name."""
        rc, voll_befunde, err = self.vergleich.voll(datei, False)
        self.assertIn(rc, (0, 1), err)
        fehler, offen, befunde = self.vergleich.pruefe(voll_befunde, datei, felder, False)
        self.assertEqual(fehler, [], felder)
        return befunde, offen, voll_befunde

    def test_a_participant_without_a_usable_key(self):
        # The winery's second instance of an appendix without its partner
        # data and without its key, or with one the formal check refuses.
        winery = beispiel("ubar_2022_weingut.xml")
        for teil, schluessel, name, regel in (("SE", "Beteiligter_2", "E6300001", "SE_631010"),
                                              ("AVSE", "Beteiligter_0", "E6500001", "AVSE_651010"),
                                              ("ER", "Beteiligter_1", "E6600001", "ER_661010")):
            for fehler, ersatz in (("mandatoryField", ""), ("fuehrendesBlank", "<Beteiligter> 2</Beteiligter>")):
                with self.subTest(teil=teil, fehler=fehler):
                    xml = mit_block(winery, teil, 2, lambda b: re.sub(
                        r"<Bet>.*?</Bet>", "", re.sub(r"<Beteiligter>[^<]*</Beteiligter>", ersatz, b), flags=re.S))
                    datei = schreibe(self.tmp.name, "ohne_schluessel_%s_%s.xml" % (teil, fehler), xml)
                    schluesselfeld = "/%s[2]/Beteiligter[1]" % teil
                    for felder, soll in (([schluessel, name], {(fehler, schluesselfeld), (regel[len(teil) + 1:],
                                          "/%s[2]/Bet[1]/%s[1]" % (teil, name))}),
                                         ([schluessel], {(fehler, schluesselfeld)})):
                        befunde, _, _ = self.teil_wie_voll(datei, felder)
                        self.assertTrue(soll <= {(b["errorId"], b["field"]) for b in befunde}, (felder, befunde))

    def test_an_undecided_rule_reports_nothing(self):
        # AVSE key 2 with line 26 and SE key 2 with its dissolved pool: the
        # full check has no SE_637906. Without the AVSE key the rule cannot
        # find that AVSE.
        xml = beispiel("ubar_2022_mitunternehmer.xml")
        xml = mit_block(xml, "SE", 2, lambda b: b.replace("<Beteiligter>1</Beteiligter>", "<Beteiligter>2</Beteiligter>")
                        .replace("<Summe_BAus>", "<Weitere_Angabe><E6303302>3,00</E6303302></Weitere_Angabe><Summe_BAus>"))
        xml = xml.replace("<Vorsatz>", "<AVSE><Beteiligter>2</Beteiligter><GesamtSum><E6517399>3,00</E6517399>"
                                       "</GesamtSum></AVSE><Vorsatz>", 1)
        datei = schreibe(self.tmp.name, "sammelposten.xml", xml)
        regel = "/SE/Sonderberechnung/Sonder_BAus/Weitere_Angabe/SE_637906"
        befunde, offen, voll_befunde = self.teil_wie_voll(datei, ["Beteiligter_2", "E6303302", "E6517399"])
        self.assertNotIn(regel, [b["rule"] for b in voll_befunde + befunde])
        self.assertEqual(offen.get(regel), ["Beteiligter_0"])
        befunde, offen, _ = self.teil_wie_voll(datei, ["Beteiligter_0", "Beteiligter_2", "E6303302", "E6517399"])
        self.assertNotIn(regel, offen)

    def test_a_row_given_whole_and_a_field_of_another_row(self):
        # Three rows of the current year's pool, row 2 without its additions.
        zeilen = "".join("<Einz><E6507381>WG %d</E6507381>%s<E6507385>10,00</E6507385><E6507386>5,00</E6507386>"
                         "</Einz>" % (i, "" if i == 2 else "<E6507384>15,00</E6507384>") for i in (1, 2, 3))
        xml = beispiel("ubar_2022_mitunternehmer.xml").replace(
            "<Vorsatz>", "<AVSE><Beteiligter>1</Beteiligter><Sammelposten_VZ>%s</Sammelposten_VZ></AVSE><Vorsatz>"
            % zeilen, 1)
        datei = schreibe(self.tmp.name, "sammelposten_zeilen.xml", xml)
        p = "/AVSE[1]/Sammelposten_VZ[1]/Einz"
        regel = "/AVSE/Sammelposten_VZ/Einz/AVSE_659548"
        stelle = (regel, p + "[2]/E6507386[1]")
        zeile1 = ["%s[1]/%s[1]" % (p, f) for f in ("E6507381", "E6507384", "E6507385", "E6507386")]
        for felder in (zeile1 + [p + "[2]/E6507386[1]"], zeile1[1:] + [p + "[2]/E6507386[1]"]):
            with self.subTest(felder=felder):
                befunde, offen, voll_befunde = self.teil_wie_voll(datei, felder)
                self.assertIn(stelle, [(b["rule"], b["field"]) for b in voll_befunde])
                self.assertEqual(offen.get(regel), ["E6507384", "E6507385"])
                # What the run names decides the rule.
                befunde, offen, _ = self.teil_wie_voll(datei, felder + offen[regel])
                self.assertNotIn(regel, offen)
                self.assertIn(stelle, [(b["rule"], b["field"]) for b in befunde])

    def test_a_repeated_key_by_path(self):
        # AVSE[2] and AVSE[3] both carry key 3.
        avse = "".join("<AVSE><Beteiligter>%d</Beteiligter><Bet><E6500001>Name %d</E6500001>"
                       "<E6500003>9181</E6500003></Bet></AVSE>" % (k, i) for i, k in enumerate((1, 3, 3), 1))
        datei = schreibe(self.tmp.name, "doppelter_schluessel.xml",
                         beispiel("ubar_2022_mitunternehmer.xml").replace("<Vorsatz>", avse + "<Vorsatz>", 1))
        regel = "/AVSE/vk_vk_vk_grp_AVSE_vk_grp_Beteiligter_unq"
        beide = {("uniqueIndex", "/AVSE[2]/Beteiligter[1]"), ("uniqueIndex", "/AVSE[3]/Beteiligter[1]")}
        for felder, soll in ((["/AVSE[2]/Beteiligter[1]"], None),
                             (["/AVSE[1]/Beteiligter[1]"], None),
                             (["/AVSE[2]/Beteiligter[1]", "/AVSE[3]/Beteiligter[1]"], beide),
                             (["Beteiligter_0"], beide)):
            with self.subTest(felder=felder):
                befunde, offen, voll_befunde = self.teil_wie_voll(datei, felder)
                self.assertTrue(beide <= {(b["errorId"], b["field"]) for b in voll_befunde})
                gemeldet = {(b["errorId"], b["field"]) for b in befunde if b["errorId"] == "uniqueIndex"}
                if soll is None:
                    # Another AVSE may carry the key: the run needs them all.
                    self.assertEqual((gemeldet, offen.get(regel)), (set(), ["Beteiligter_0"]))
                else:
                    self.assertEqual(gemeldet, soll)
                    self.assertNotIn(regel, offen)

    def test_the_keys_in_the_undecided_lines(self):
        p = subprocess.run([TEIL, os.path.join(BEISPIELE, "ubar_2022_weingut.xml"), "--fields", "E6500001"],
                           capture_output=True, text=True)
        self.assertIn("Nicht entschieden  /AVSE/Bet/AVSE_651011  fehlt: Beteiligter_0 (/AVSE/Beteiligter), "
                      "Beteiligter_2 (/SE/Beteiligter)", p.stdout.splitlines())
        hilfe = subprocess.run([TEIL, "--help"], capture_output=True, text=True).stdout
        for text in ("Beteiligter_0, _1, _2, the key of AVSE, ER, SE", "(/AVSE/Beteiligter, /ER/Beteiligter, "
                                                                      "/SE/Beteiligter)"):
            self.assertIn(text, " ".join(hilfe.split()))



class Bedienung(unittest.TestCase):
    DATEI = os.path.join(BEISPIELE, "ubar_2022_weingut.xml")

    def test_usage_errors(self):
        faelle = [
            (["--fields", "E9999999"], "'E9999999': no field of the form"),
            (["--fields", "E6000602,X"], "'X': no field of the form"),
            (["--fields", ""], "'': no field of the form"),
            (["--fields", "/UBAR[1]/Allg[1]"], "no field of the form"),
            (["--fields", "/UBAR/Allg/E6000602"], "one index [n] on every level"),
            (["--fields", "/UBAR[1]/Allg[0]/E6000602[1]"], "no number from 1"),
            (["--fields", "/UBAR[1]/E6000602[1]"], "no field of the form"),
            (["--fields", "/UBAR[2]/Allg[1]/E6000602[1]"], "the index 2 on level 1 is above the form's largest, 1"),
            # Any index above the largest, however long.
            (["--fields", "/SE[1]/Bet[1]/E6300001[9999999]"],
             "the index 9999999 on level 3 is above the form's largest, 1"),
            (["--fields", "/SE[100000]/Bet[1]/E6300001[1]"],
             "the index 100000 on level 1 is above the form's largest, 99999"),
            (["--fields", "/SE[123456789012345678901234567890]/Bet[1]/E6300001[1]"],
             "the index 123456789012345678901234567890 on level 1 is above the form's largest, 99999"),
            (["--fields", "/SE[1]/Allg[1]/E6000602[1]"], "no field of the form"),
            # The argument reader's errors in the tool's words.
            ([], "--fields is missing"),
            (["--fields", "E6000602", "--frob"], "unknown option '--frob'"),
            (["--fields", "E6000602", "zweite.xml"], "unexpected argument 'zweite.xml'"),
            (["--fields"], "--fields takes a value, and none is given"),
            (["--fields", "E6000602", "--log-level", "abc"], "--log-level takes a level from 0 to 4, not 'abc'"),
            (["--fields", "E6000602", "--hints=abc"], "--hints takes no value, and 'abc' is given"),
            (["--fields", "E6000602", "--setting", "test.datum"], "--setting 'test.datum' has no '='"),
            (["--fields", "E6000602", "--settings-file", ""], "--settings-file is given an empty path"),
        ]
        for argumente, text in faelle:
            with self.subTest(argumente=argumente):
                p = subprocess.run([TEIL, self.DATEI] + argumente, capture_output=True, text=True)
                self.assertEqual(p.returncode, 2, p.stderr)
                self.assertIn(text, p.stderr)
                self.assertEqual(p.stdout, "")
                # One shape: the command, what is wrong, how to go on.
                self.assertRegex(p.stderr, r"^mirt_teilpruefung: [^\n]+ \([^\n]+\)\n$")
        p = subprocess.run([TEIL], capture_output=True, text=True)
        self.assertEqual((p.returncode, p.stderr), (2, "mirt_teilpruefung: FILE is missing (mirt_teilpruefung --help "
                                                       "lists what it takes)\n"))

    def test_unreadable_file(self):
        for pfad in ("/nonexistent/x.xml", QUELLE):
            p = subprocess.run([TEIL, pfad, "--fields", "E6000602"], capture_output=True, text=True)
            self.assertEqual(p.returncode, 2)
            self.assertIn("cannot read " + pfad, p.stderr)

    def test_a_delivery_that_cannot_be_read(self):
        with tempfile.NamedTemporaryFile("w", suffix=".xml") as f:
            f.write("<kein/>")
            f.flush()
            p = subprocess.run([TEIL, f.name, "--fields", "E6000602"], capture_output=True, text=True)
        self.assertEqual(p.returncode, 3)
        self.assertRegex(p.stdout, r"Ergebnis: \d+ - die Lieferung wurde nicht geprüft")

    def test_help(self):
        p = subprocess.run([TEIL, "--help"], capture_output=True, text=True)
        self.assertEqual(p.returncode, 0)
        self.assertIn("--fields", p.stdout)
        self.assertIn("/UBAR[1]/Allg[1]/E6000602[1]", p.stdout)

    def test_option_values_as_mirthost_takes_them(self):
        faelle = [
            # An option that takes one value, given twice, is named so.
            (["--fields", "E6000602", "--fields", "E6000016"],
             "--fields is given twice, as E6000602 and E6000016 (give it once)"),
            (["--fields", "E6000602", "--settings-file", "a.txt", "--settings-file", "b.txt"],
             "--settings-file is given twice, as a.txt and b.txt (give it once)"),
            (["--fields", "E6000602", "--log-level", "1", "--log-level", "1"], "--log-level is given twice"),
            # An option is never taken as a value, a flag takes none.
            (["--fields", "--json"], "--fields takes a value, and '--json' is an option"),
            (["--fields", "E6000602", "--settings-file", "--hints"],
             "--settings-file takes a path, and '--hints' is an option"),
            (["--fields", "E6000602", "--settings-file="], "--settings-file is given an empty path"),
            (["--fields", "E6000602", "--hints=1"], "--hints takes no value, and '1' is given"),
        ]
        for argumente, text in faelle:
            with self.subTest(argumente=argumente):
                p = subprocess.run([TEIL, self.DATEI] + argumente, capture_output=True, text=True)
                self.assertEqual((p.returncode, p.stdout), (2, ""), p.stderr)
                self.assertIn(text, p.stderr)
                self.assertRegex(p.stderr, r"^mirt_teilpruefung: [^\n]+ \([^\n]+\)\n$")

    def test_an_unread_setting_is_named(self):
        """As mirthost check names it: a misspelt test date had no effect.
        The settings the run reads are not named, nor any in a run that
        stopped before its checks."""
        ungefragt = ("nothing in this run asked for the setting test.dtum, so it had no effect (is its name "
                     "right?)")
        grund = ["--fields", "E6000016", "--test-case", "--setting"]
        p = subprocess.run([TEIL, self.DATEI] + grund + ["test.dtum=20230615"], capture_output=True, text=True)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertIn("mirt_teilpruefung: " + ungefragt + "\n", p.stderr)
        p = subprocess.run([TEIL, self.DATEI, "--json"] + grund + ["test.dtum=20230615"], capture_output=True,
                           text=True)
        zeilen = [json.loads(z) for z in p.stdout.splitlines()]
        self.assertEqual(zeilen[-2], {"kind": "setting", "key": "test.dtum",
                                      "text": "nothing in this run asked for the setting test.dtum, so it had no "
                                              "effect"})
        self.assertEqual(zeilen[-1]["kind"], "result")
        p = subprocess.run([TEIL, self.DATEI] + grund + ["test.datum=20230615", "--setting", "zok.trace=nein"],
                           capture_output=True, text=True)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertNotIn("asked for", p.stderr)
        with tempfile.NamedTemporaryFile("w", suffix=".xml") as f:
            f.write("<kein/>")
            f.flush()
            p = subprocess.run([TEIL, f.name] + grund + ["test.datum=20230615"], capture_output=True, text=True)
        self.assertEqual(p.returncode, 3)
        self.assertNotIn("asked for", p.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
