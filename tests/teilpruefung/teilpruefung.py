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
partial run differs from the full run as specified: a rule sees only the
instances of the given fields, and a list only when they hold every row the
list may have. So a rule that compares a given field with another stays
silent, and so does a total over the rows of a list that the fields give
row by row; the partial run then names the rule and the fields it missed
(the cases of Unterschiede). Then the usage errors.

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
    a = gen.aus_quelle(QUELLE)
    reihen, felder = a.reihen, a.felder
    tabellen = {}
    for art in (0, 1):
        for nummer, regeln in reihen[art].items():
            tabellen.setdefault(felder[nummer][0], {0: [], 1: []})[art] = regeln
    return tabellen, {name: pfad for name, pfad in felder}


TABELLEN, PFADE = regeltabellen()
OHNE_INDEX = re.compile(r"\[\d+\]")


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


def namen(f):
    """The unique names of the fields an item of --fields gives: a field
    path's field, the field of a unique name, else every field whose path
    ends in the name."""
    if f.startswith("/"):
        return [n for n, p in PFADE.items() if p == OHNE_INDEX.sub("", f)]
    if f in PFADE:
        return [f]
    return [n for n, p in PFADE.items() if p.endswith("/" + f)]


def stufen(pfad):
    """[(name, index or None)] of a path with or without indices."""
    return [(m.group(1), m.group(2)) for m in re.finditer(r"([^/\[]+)(?:\[(\d+)\])?", pfad)]


def erwartet(befunde, felder, hinweise):
    """The full run's findings that the partial run over `felder` reports."""
    regeln, orte = set(), []
    for f in felder:
        for name in namen(f):
            regeln.update(TABELLEN.get(name, {0: []})[0])
            if hinweise:
                regeln.update(TABELLEN.get(name, {1: []})[1])
            orte.append(f if f.startswith("/") else PFADE[name])

    def am_ort(b):
        return any(b["field"] == o if "[" in o else OHNE_INDEX.sub("", b["field"]) == o for o in orte)

    def haelt(kontext, ort):
        k, o = stufen(kontext), stufen(ort)
        return len(o) > len(k) and all(
            kn == on and (oi is None or oi == ki) for (kn, ki), (on, oi) in zip(k, o))

    def gehoert(b):
        if b["errorId"] == "kontextLeer":
            return any(haelt(b["field"], o) for o in orte)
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
                # Without the keys the agreement rule has no participant to
                # compare, and the run knows the participants the name holds.
                (["E6600001"], {"/ER/Bet/ER_661010": ["Beteiligter_1"],
                                "/ER/Bet/ER_661011": ["Beteiligter_1", "Beteiligter_2"]}),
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
                # The class total that check reports: its rows were not
                # given, nor the participants' keys.
                ("E6607017",
                 "Nicht entschieden  /ER/Mehrbetrag/Grund_u_Boden/ER_669006  fehlt: Beteiligter_1, E6607016"),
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


if __name__ == "__main__":
    unittest.main(verbosity=2)
