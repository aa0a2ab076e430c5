#!/usr/bin/python3
"""mirt_teilpruefung against mirthost check, as a user runs both.

For a delivery and a set of fields the partial run prints the findings of
the full run (`mirthost check --json --no-validate`, same flags) that
  - come from a rule filed under one of the given fields in the field-to-rule
    tables (computed here from the committed dispatch lists and rule rows
    with scripts/gen_dispatch_tables.py; the hint rules only with --hints),
    or from the formal check ("formalePruefung"),
  - and stand at an instance of a given field (any instance for a field id,
    that one for a path with indices),
plus the validator step's report of empty contexts ("kontextLeer"), which
covers the whole block in both runs. The field sets of these cases hold
every field their rules read, the rows of a list by the field's id. Where
they do not, the partial run differs from the full run as specified: a rule
sees only the instances of the given fields, and a list only when they
hold every row the list may have. So a rule that compares a given field
with another stays silent, and so does a total over the rows of a list
that the fields give row by row (the cases of Unterschiede). Then the
usage errors.

    tests/teilpruefung/teilpruefung.py MIRTHOST MIRT_TEILPRUEFUNG SOURCE_DIR
"""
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
sys.path.insert(0, os.path.join(QUELLE, "scripts"))
import gen_dispatch_tables as gen  # noqa: E402


def regeltabellen():
    """{unique field name: {0: error rules, 1: hint rules}} and {unique name: path}."""
    dispatch = os.path.join(QUELLE, "validator", "dispatch")
    container = os.path.join(QUELLE, "validator", "meta", "Q35Tabellen.cpp")
    daten = gen.lies_dispatch(dispatch)
    felder = gen.lies_felder(container)
    zeilen, fehler = gen.lies_regeln(os.path.join(QUELLE, "rules"))
    assert not fehler, fehler
    reihen, fehler = gen.leite_teil_ab(zeilen, daten, felder, gen.lies_teil(dispatch))
    assert not fehler, fehler
    tabellen = {}
    for art in (0, 1):
        for nummer, regeln in reihen[art].items():
            tabellen.setdefault(felder[nummer][0], {0: [], 1: []})[art] = regeln
    return tabellen, {name: pfad for name, pfad in felder}


TABELLEN, PFADE = regeltabellen()
OHNE_INDEX = re.compile(r"\[\d+\]")


def lauf(befehl):
    p = subprocess.run(befehl, capture_output=True, text=True, timeout=240)
    zeilen = [json.loads(z) for z in p.stdout.splitlines() if z.startswith("{")]
    befunde = [z for z in zeilen if z["kind"] in ("error", "hint")]
    ergebnis = [z for z in zeilen if z["kind"] == "result"]
    return p.returncode, befunde, ergebnis[-1] if ergebnis else None, p.stderr


def optionen(hinweise):
    return ["--json"] + (["--hints", "--test-case", "--setting", "test.datum=20221231"] if hinweise else [])


def voll(datei, hinweise):
    return lauf([HOST, "check", datei, "--no-validate"] + optionen(hinweise))


def teil(datei, felder, hinweise=False):
    return lauf([TEIL, datei, "--fields", ",".join(felder)] + optionen(hinweise))


def erwartet(befunde, felder, hinweise):
    """The full run's findings that the partial run over `felder` reports."""
    regeln, orte = set(), []
    for f in felder:
        name = f if not f.startswith("/") else next(n for n, p in PFADE.items() if p == OHNE_INDEX.sub("", f))
        regeln.update(TABELLEN.get(name, {0: []})[0])
        if hinweise:
            regeln.update(TABELLEN.get(name, {1: []})[1])
        orte.append(f if f.startswith("/") else PFADE[name])

    def am_ort(b):
        return any(b["field"] == o if "[" in o else OHNE_INDEX.sub("", b["field"]) == o for o in orte)

    def gehoert(b):
        if b["errorId"] == "kontextLeer":
            return True
        regel = b["rule"].rsplit("/", 1)[-1]
        return (regel in regeln or regel == "formalePruefung") and am_ort(b)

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


# The fields of the winery's faults, each set with the fields its rules read.
AGREEMENT_ER = ["E6600001", "E6300001", "Beteiligter_1", "Beteiligter_2"]
AGREEMENT_AVSE = ["E6500001", "E6300001", "Beteiligter_0", "Beteiligter_2"]
DESIGNATION = ["E6607011", "E6607012", "E6607014", "E6607016"]
CLASS_TOTAL = ["/ER[3]/Mehrbetrag[1]/Grund_u_Boden[1]/Sum[1]/E6607017[1]", "E6607016"]
PRODUCT = ["E6700702", "E6700703", "E6700701"]

# (delivery, fields, with hints, the rules whose findings the case must
# hold, so that it compares something)
FAELLE = [
    # An agreement rule of ER with SE: both names and both participant keys.
    ("ubar_2022_weingut_fehler.xml", AGREEMENT_ER, False, {"ER_661011"}),
    # The same by path: the one instance of ER.
    ("ubar_2022_weingut_fehler.xml",
     ["/ER[1]/Bet[1]/E6600001[1]", "E6300001", "/ER[1]/Beteiligter[1]", "Beteiligter_2"], False, {"ER_661011"}),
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
    # The formal check of two given fields; the empty context is reported as in check.
    ("ubar_2022_formfehler.xml", ["E6000011", "E6000017"], False, {"formalePruefung"}),
    # A field set without faults gives no finding but the empty context.
    ("ubar_2022_formfehler.xml", ["E6000602"], False, set()),
    # The hint of the winery on 31.12.2022; without --hints none.
    ("ubar_2022_weingut.xml", ["Zeitraum"], True, {"Vorsatzdaten_Datum_vor_Veranlagungsjahr"}),
    ("ubar_2022_weingut.xml", ["Zeitraum"], False, set()),
]


class Vergleich(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.erzeugt = erzeugt(cls.tmp.name)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def vergleiche(self, datei, felder, hinweise, muss):
        rc_voll, befunde_voll, _, err = voll(datei, hinweise)
        self.assertIn(rc_voll, (0, 1), err)
        rc, befunde, ergebnis, err = teil(datei, felder, hinweise)
        soll = erwartet(befunde_voll, felder, hinweise)
        self.assertEqual(befunde, soll, "%s %s" % (os.path.basename(datei), felder))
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
        for felder in (
                # Without the SE name and the keys the agreement rule has nothing to compare.
                ["E6600001"],
                # The class total without its rows.
                CLASS_TOTAL[:1],
                # The rows by path: the partial run holds a list whole only
                # when it holds every row the list may have, so the total
                # over the rows does not run on them.
                CLASS_TOTAL[:1] + [rows + f + "[1]" for f in DESIGNATION]):
            with self.subTest(felder=felder):
                rc, befunde, ergebnis, _ = teil(datei, felder)
                self.assertEqual((rc, befunde, ergebnis["code"]), (0, [], 0))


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
            (["--fields", "/SE[1]/Allg[1]/E6000602[1]"], "no field of the form"),
            ([], "--fields is required"),
            (["--fields", "E6000602", "--frob"], "--frob"),
        ]
        for argumente, text in faelle:
            with self.subTest(argumente=argumente):
                p = subprocess.run([TEIL, self.DATEI] + argumente, capture_output=True, text=True)
                self.assertEqual(p.returncode, 2, p.stderr)
                self.assertIn(text, p.stderr)
                self.assertEqual(p.stdout, "")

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
        self.assertRegex(p.stdout, r"Ergebnis: \d+ - the delivery was not checked")

    def test_help(self):
        p = subprocess.run([TEIL, "--help"], capture_output=True, text=True)
        self.assertEqual(p.returncode, 0)
        self.assertIn("--fields", p.stdout)
        self.assertIn("/UBAR[1]/Allg[1]/E6000602[1]", p.stdout)


if __name__ == "__main__":
    unittest.main(verbosity=2)
