#!/usr/bin/env python3
"""The derivation of scripts/gen_dispatch_tables.py: the dispatch lists, their
positions and counts follow the rule rows and the order lists; a fault stops
the generator with a message naming the row or the order list line to fix,
and nothing is written."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

QUELLE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SKRIPT = os.path.join(QUELLE, "scripts", "gen_dispatch_tables.py")
CONTAINER = os.path.join(QUELLE, "validator", "meta", "Q35Tabellen.cpp")

# A rule of an existing family, new to the UBAR general data.
NEUE_ZEILE = ('\nRULE_PRESENCE_CHAIN(Ubar_600099, "/UBAR/Allg/Ubar_600099", 0, "E6000502",\n'
              '    "600099",\n    "Probe.",\n'
              '    SINGLE(4), PRAESENZ(nichtGemeinsamAngegeben, "E6000502", "E6000024"))\n')


def zeilen_der_regeln(verzeichnis):
    """Every row's name, counted from the .def files' text."""
    namen = []
    for wurzel, _, dateien in os.walk(verzeichnis):
        for d in dateien:
            if d.endswith(".def"):
                with open(os.path.join(wurzel, d), encoding="utf-8") as f:
                    namen += re.findall(r"^RULE_\w+\((\w+),", f.read(), re.M)
    return namen


class Ableitung(unittest.TestCase):
    """Over a copy of the committed rows and order lists, changed in one place."""

    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.regeln = os.path.join(self.tmp, "rules")
        self.dispatch = os.path.join(self.tmp, "dispatch")
        shutil.copytree(os.path.join(QUELLE, "rules"), self.regeln)
        shutil.copytree(os.path.join(QUELLE, "validator", "dispatch"), self.dispatch)
        self.aus = os.path.join(self.tmp, "out")

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def aendere(self, datei, alt, neu):
        pfad = os.path.join(self.tmp, datei)
        with open(pfad, encoding="utf-8") as f:
            text = f.read()
        self.assertEqual(text.count(alt), 1, alt)
        with open(pfad, "w", encoding="utf-8") as f:
            f.write(text.replace(alt, neu))

    def zeile(self, datei, text):
        """The line of the copy's file on which `text` begins."""
        with open(os.path.join(self.tmp, datei), encoding="utf-8") as f:
            inhalt = f.read()
        self.assertEqual(inhalt.count(text), 1, text)
        return inhalt[:inhalt.index(text)].count("\n") + 1

    def lauf(self):
        p = subprocess.run([sys.executable, SKRIPT, "--dispatch", self.dispatch, "--container", CONTAINER,
                            "--rules", self.regeln, "--header", os.path.join(self.aus, "R.h"),
                            "--tables", os.path.join(self.aus, "T.cpp"), "--listen", self.aus],
                           capture_output=True, text=True)
        if p.returncode != 0:
            self.assertFalse(os.path.exists(self.aus), "nothing is written on a fault")
            return p.returncode, p.stderr
        return 0, p.stderr

    def lies(self, name):
        with open(os.path.join(self.aus, name), encoding="utf-8") as f:
            return f.read()

    def anzahlen(self):
        return {k: int(v) for k, v in re.findall(r"constexpr unsigned (\w+) = (\d+);", self.lies("Anzahlen.h"))}

    def fehlschlag(self, muster):
        rc, err = self.lauf()
        self.assertNotEqual(rc, 0)
        self.assertRegex(err, muster)

    def test_every_row_reaches_the_tables_once(self):
        rc, err = self.lauf()
        self.assertEqual(rc, 0, err)
        namen = zeilen_der_regeln(self.regeln)
        header, tabellen = self.lies("R.h"), self.lies("T.cpp")
        self.assertEqual(sorted(re.findall(r"^void (\w+)\(", header, re.M)), sorted(namen))
        self.assertEqual(sorted(re.findall(r'^        "mvk_(\w+)",$', tabellen, re.M)), sorted(namen))
        self.assertEqual(self.anzahlen()["kAnzahlRegeln"], len(namen))
        # The hint rule stands in the all-rules and the hint list, the
        # participant rule in the run order and in its key field's trio.
        dispatch = tabellen[:tabellen.index("const TeilTabellen& ")]
        self.assertEqual(dispatch.count('{&Ubar_600016, "Ubar_600016",'), 2)
        self.assertEqual(dispatch.count('{&vk_vkBeteiligter_req_2, "vk_vkBeteiligter_req_2",'), 2)

    def test_lists_follow_the_order_lists_and_the_rows(self):
        rc, err = self.lauf()
        self.assertEqual(rc, 0, err)
        alle = self.lies("Alle.def")
        with open(os.path.join(self.dispatch, "UBAR.liste"), encoding="utf-8") as f:
            ordnung = [z.strip() for z in f if z.strip() and not z.startswith("#")]
        self.assertEqual(re.findall(r"^DISPATCH_ALLE\(UBAR, \d+, \"[^\"]+\", (\w+), [01]\)$", alle, re.M), ordnung)
        # Path and hint flag come from the row; AVSE is AVUBAR renamed.
        self.assertIn('DISPATCH_ALLE(UBAR, %d, "/UBAR/Steuerberater", Ubar_600016, 1)' % len(ordnung), alle)
        avubar = re.findall(r'^DISPATCH_ALLE\(AVUBAR, (\d+), "/AVUBAR(/[^"]*)", Ubar_60(\d{4}), ([01])\)$', alle, re.M)
        avse = re.findall(r'^DISPATCH_ALLE\(AVSE, (\d+), "/AVSE(/[^"]*)", AVSE_65(\d{4}), ([01])\)$', alle, re.M)
        self.assertEqual(avse, avubar)
        self.assertTrue(avubar)
        # The participant trio of a key field is its group's rules in run order.
        self.assertIn('BETEILIGTE_REGEL(1, vk_vkBeteiligter_req_2, "/SE/vk_vkBeteiligter_req", 504, 1)',
                      self.lies("Beteiligte.def"))
        self.assertIn('BETEILIGTE_REGEL(5, vk_vkBeteiligter_solo_2, "/SE/vk_vkBeteiligter_solo", 504, 3)',
                      self.lies("Beteiligte.def"))

    def test_a_new_row_renumbers_the_lists_and_counts(self):
        rc, err = self.lauf()
        self.assertEqual(rc, 0, err)
        vorher, alle_vorher = self.anzahlen(), self.lies("Alle.def")
        shutil.rmtree(self.aus)
        with open(os.path.join(self.regeln, "ubar", "allg.def"), "a", encoding="utf-8") as f:
            f.write(NEUE_ZEILE)
        self.aendere("dispatch/UBAR.liste", "\nUbar_600022\n", "\nUbar_600099\nUbar_600022\n")
        rc, err = self.lauf()
        self.assertEqual(rc, 0, err)
        nachher, alle = self.anzahlen(), self.lies("Alle.def")
        for k in ("kAnzahlRegeln", "kAnzahlAlle_UBAR", "kAnzahlFehler_UBAR"):
            self.assertEqual(nachher[k], vorher[k] + 1, k)
        self.assertEqual(nachher["kAnzahlHinweis_UBAR"], vorher["kAnzahlHinweis_UBAR"])
        platz = re.search(r'^DISPATCH_ALLE\(UBAR, (\d+), "/UBAR/Abw_Zeitraum", Ubar_600022, 0\)$', alle_vorher, re.M)
        p = int(platz.group(1))
        self.assertIn('DISPATCH_ALLE(UBAR, %d, "/UBAR/Allg", Ubar_600099, 0)\n'
                      'DISPATCH_ALLE(UBAR, %d, "/UBAR/Abw_Zeitraum", Ubar_600022, 0)' % (p, p + 1), alle)
        self.assertIn('DISPATCH_FEHLER(UBAR, %d, "/UBAR/Allg", Ubar_600099)' % p, self.lies("FehlerHinweis.def"))
        self.assertIn("{&Ubar_600099,", self.lies("T.cpp"))

    def test_faults_name_the_row_or_the_line(self):
        faelle = [
            ("a row in no order list", "rules/ubar/allg.def", "", NEUE_ZEILE,
             r"allg\.def:\d+: Ubar_600099 stands in no order list; give it its place in "
             r"validator/dispatch/UBAR\.liste or Erklaerung\.liste"),
            ("a listed rule without a row", "dispatch/LuF.liste", "\nRegel_670107\n", "\nRegel_670107\nRegel_679999\n",
             r"LuF\.liste:\d+: Regel_679999 has no row in rules"),
            ("a rule listed twice", "dispatch/LuF.liste", "\nRegel_670107\n", "\nRegel_670107\nRegel_670106\n",
             r"LuF\.liste:\d+: Regel_670106 stands in the order lists already \(.*LuF\.liste:\d+\)"),
            ("a key that is not path and name", "rules/ubar/allg.def", '"/UBAR/Allg/Ubar_600035"', '"/UBAR/Ubar_600035x"',
             r'allg\.def:\d+: Ubar_600035 has the key "/UBAR/Ubar_600035x", expected its section path \+ "/Ubar_600035"'),
            ("a path that is no container", "rules/ubar/allg.def", '"/UBAR/Allg/Ubar_600035"',
             '"/UBAR/Algemein/Ubar_600035"', r"allg\.def:\d+: Ubar_600035 has the key .* /UBAR/Algemein is no container"),
            ("a key outside the list's group", "rules/ubar/steuerberater.def", '"/UBAR/Steuerberater/Ubar_600016"',
             '"/SE/Bet/Ubar_600016"', r"steuerberater\.def:\d+: Ubar_600016 has the key /SE/Bet/Ubar_600016 outside "
             r"the group of UBAR"),
            ("a hint rule before an error rule", "rules/ubar/abw_zeitraum.def", '"/UBAR/Abw_Zeitraum/Ubar_600022", 0,',
             '"/UBAR/Abw_Zeitraum/Ubar_600022", 1,', r"abw_zeitraum\.def:\d+: the hint rule Ubar_600022 stands before "
             r"the error rule \w+ in the UBAR list"),
            ("a kind no flag", "rules/ubar/abw_zeitraum.def", '"/UBAR/Abw_Zeitraum/Ubar_600022", 0,',
             '"/UBAR/Abw_Zeitraum/Ubar_600022", 2,', r"Ubar_600022 has the kind 2, expected 0 or 1"),
            ("a participant key with its digit", "rules/vorsatz_luf/beteiligter.def", '"/SE/vk_vkBeteiligter_req"',
             '"/SE/vk_vkBeteiligter_req_2"', r'beteiligter\.def:\d+: vk_vkBeteiligter_req_2 has the key '
             r'"/SE/vk_vkBeteiligter_req_2", expected "/SE/vk_vkBeteiligter_req"'),
            ("a stray line in an order list", "dispatch/LuF.liste", "\nRegel_670107\n", "\nRegel_670107\nzwei Namen\n",
             r"LuF\.liste:\d+: not one rule name: zwei Namen"),
        ]
        for was, datei, alt, neu, muster in faelle:
            with self.subTest(was):
                self.tearDown()
                self.setUp()
                if alt:
                    self.aendere(datei, alt, neu)
                else:
                    with open(os.path.join(self.tmp, datei), "a", encoding="utf-8") as f:
                        f.write(neu)
                self.fehlschlag(muster)

    def test_rule_at_a_mixed_field_outside_its_line(self):
        with open(os.path.join(self.regeln, "ubar", "allg.def"), "a", encoding="utf-8") as f:
            f.write(NEUE_ZEILE.replace("E6000502", "E6000023"))
        self.aendere("dispatch/UBAR.liste", "\nUbar_600022\n", "\nUbar_600099\nUbar_600022\n")
        self.fehlschlag(r"allg\.def:\d+: Ubar_600099 is anchored at field 4 \(E6000023\), whose error rules come from "
                        r"several lists; give it its place in the line of E6000023 at .*Gemischt\.liste:\d+")
        # Placed second in the field's line, whatever rules the line holds.
        with open(os.path.join(self.dispatch, "Gemischt.liste"), encoding="utf-8") as f:
            linie = re.search(r"^E6000023 .*$", f.read(), re.M).group(0)
        regeln = linie.split()[1:]
        self.assertGreaterEqual(len(regeln), 2, linie)
        self.aendere("dispatch/Gemischt.liste", linie, " ".join(["E6000023", regeln[0], "Ubar_600099"] + regeln[1:]))
        rc, err = self.lauf()
        self.assertEqual(rc, 0, err)
        self.assertIn('TEIL_GEMISCHT(4, "E6000023", 2, Ubar_600099, 0)\nTEIL_GEMISCHT(4, "E6000023", 3, %s, 0)'
                      % regeln[1], self.lies("TeilZeilen.def"))

    def test_avse_twin_missing(self):
        self.aendere("rules/avse/summe_fehlt.def", "(AVSE_657700,", "(AVSE_659999,")
        self.fehlschlag(r"\.def:\d+ \(the AVSE twin of Ubar_607700\): AVSE_657700 has no row")
        self.fehlschlag(r"AVSE_659999 stands in no order list; give it its place in "
                        r"validator/dispatch/AVUBAR\.liste \(as the twin of Ubar_609999\)")

    def test_a_rule_id_twice_under_two_names(self):
        # A copy of a row under a new name that keeps the id: both rows named.
        with open(os.path.join(self.regeln, "vorsatz_luf", "forst.def"), "a", encoding="utf-8") as f:
            f.write('\nRULE_PRESENCE_CHAIN(Regel_670110, "/LuF/Forst_BAus_P51/GesamtSum/Regel_670110", 0, "E6701501",\n'
                    '    "670106",\n    "Probe.",\n    SINGLE(5), PRAESENZ(hatWert, "E6701501"))\n')
        self.aendere("dispatch/LuF.liste", "\nRegel_670107\n", "\nRegel_670107\nRegel_670110\n")
        erste = self.zeile("rules/vorsatz_luf/forst.def", "(Regel_670106,")
        self.fehlschlag(r'forst\.def:\d+: Regel_670110 has the rule id "670106" of Regel_670106 \(.*forst\.def:%d\)'
                        % erste)
        # An id on the row's first line counts alike; the later row is named.
        self.tearDown()
        self.setUp()
        self.aendere("rules/ubar/allg.def", 'RULE_REQUIRED(Ubar_600035, "/UBAR/Allg/Ubar_600035", 0, "E6000016",\n'
                     '    "600035",', 'RULE_REQUIRED(Ubar_600035, "/UBAR/Allg/Ubar_600035", 0, "E6000016", "600044",')
        erste = self.zeile("rules/ubar/allg.def", "RULE_REQUIRED(Ubar_600035,")
        zweite = self.zeile("rules/ubar/allg.def", "(Ubar_600044,")
        self.fehlschlag(r'allg\.def:%d: Ubar_600044 has the rule id "600044" of Ubar_600035 \(.*allg\.def:%d\)'
                        % (zweite, erste))

    def test_row_declared_twice_and_head_over_two_lines(self):
        self.aendere("rules/ubar/allg.def", 'RULE_REQUIRED(Ubar_600035, "/UBAR/Allg/Ubar_600035", 0, "E6000016",',
                     'RULE_REQUIRED(Ubar_600035,\n    "/UBAR/Allg/Ubar_600035", 0, "E6000016",')
        self.fehlschlag(r"allg\.def:\d+: a rule row needs name, key, kind and anchor on its first line")
        self.tearDown()
        self.setUp()
        with open(os.path.join(self.regeln, "ubar", "zweite.def"), "w", encoding="utf-8") as f:
            f.write('RULE_CUSTOM(Ubar_600044, "/UBAR/Allg/Ubar_600044", 0, "E6000017", "600044", "x")\n')
        self.fehlschlag(r"zweite\.def:1: Ubar_600044 is declared twice \(first at .*allg\.def:\d+\)")


if __name__ == "__main__":
    unittest.main()
