#!/usr/bin/env python3
"""The checks of scripts/gen_dispatch_tables.py: a broken rule row or broken
list data fails the generator with a message naming the fault; good rows
reach the generated tables."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

QUELLE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SKRIPT = os.path.join(QUELLE, "scripts", "gen_dispatch_tables.py")
DISPATCH = os.path.join(QUELLE, "validator", "dispatch")
CONTAINER = os.path.join(QUELLE, "validator", "meta", "Q35Tabellen.cpp")


class Generator(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.regeln = os.path.join(self.tmp, "rules")
        os.makedirs(os.path.join(self.regeln, "ubar"))
        self.dispatch = DISPATCH

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def regeldatei(self, text, name="ubar/Allg.def"):
        with open(os.path.join(self.regeln, name), "w") as f:
            f.write(text)

    def lauf(self):
        header = os.path.join(self.tmp, "out", "RegelDeklarationen.h")
        tabellen = os.path.join(self.tmp, "out", "DispatchTabellen.cpp")
        p = subprocess.run([sys.executable, SKRIPT, "--dispatch", self.dispatch, "--container", CONTAINER,
                            "--rules", self.regeln, "--header", header, "--tables", tabellen],
                           capture_output=True, text=True)
        if p.returncode == 0:
            with open(header) as h, open(tabellen) as t:
                return 0, p.stderr, h.read(), t.read()
        self.assertFalse(os.path.exists(tabellen), "nothing is written on a fault")
        return p.returncode, p.stderr, None, None

    def fehlschlag(self, muster):
        rc, err, _, _ = self.lauf()
        self.assertNotEqual(rc, 0)
        self.assertRegex(err, muster)

    def test_built_rows_reach_the_tables(self):
        self.regeldatei('// the general data\n'
                        'RULE_PFLICHT(Ubar_600044, "/UBAR/Allg/Ubar_600044", 0, "E6000017",\n'
                        '             further, "family arguments")\n'
                        'RULE_HINWEIS(Ubar_600016, "/UBAR/Steuerberater/Ubar_600016", 1, "E6000022")\n')
        self.regeldatei('RULE_BETEILIGTE(vk_vkBeteiligter_req_2, "/SE/vk_vkBeteiligter_req", 0, "Beteiligter_2")\n',
                        "se.def")
        rc, err, header, tabellen = self.lauf()
        self.assertEqual(rc, 0, err)
        for name in ("Ubar_600044", "Ubar_600016", "vk_vkBeteiligter_req_2"):
            self.assertIn("void %s(R_mirt_q35_2022* validator" % name, header)
        self.assertEqual(len(re.findall(r"^void ", header, re.M)), 3)
        self.assertIn('{&Ubar_600044, "Ubar_600044", &k[0]},', tabellen)
        self.assertIn('{nullptr, "Ubar_600003", &k[1]},', tabellen)
        # The hint rule stands in the all-rules and the hint list, the
        # participant rule in the run order and in its key field's trio.
        dispatch = tabellen[:tabellen.index("const TeilTabellen& ")]
        self.assertEqual(dispatch.count('{&Ubar_600016, "Ubar_600016",'), 2)
        self.assertEqual(dispatch.count('{&vk_vkBeteiligter_req_2, "vk_vkBeteiligter_req_2",'), 2)
        self.assertEqual(tabellen.count('"mvk_'), 1600)

    def test_unknown_rule(self):
        self.regeldatei('RULE_PFLICHT(Ubar_699999, "/UBAR/Allg/Ubar_699999", 0, "E6000017")\n')
        self.fehlschlag(r"Allg\.def:1: Ubar_699999 is in no dispatch list and no participant table")

    def test_rule_declared_twice(self):
        self.regeldatei('RULE_PFLICHT(Ubar_600044, "/UBAR/Allg/Ubar_600044", 0, "E6000017")\n')
        self.regeldatei('RULE_PFLICHT(Ubar_600044, "/UBAR/Allg/Ubar_600044", 0, "E6000017")\n', "zweite.def")
        self.fehlschlag(r"\.def:1: Ubar_600044 is declared twice \(first at .*\.def:1\)")

    def test_key_is_not_path_and_name(self):
        self.regeldatei('RULE_PFLICHT(Ubar_600044, "/UBAR/Ubar_600044", 0, "E6000017")\n')
        self.fehlschlag(r'Ubar_600044 has the key "/UBAR/Ubar_600044", expected "/UBAR/Allg/Ubar_600044"')

    def test_participant_key_keeps_no_digit(self):
        self.regeldatei('RULE_BETEILIGTE(vk_vkBeteiligter_req_2, "/SE/vk_vkBeteiligter_req_2", 0, "Beteiligter_2")\n')
        self.fehlschlag(r'expected "/SE/vk_vkBeteiligter_req"')

    def test_kind_differs_from_the_hint_flag(self):
        self.regeldatei('RULE_PFLICHT(Ubar_600016, "/UBAR/Steuerberater/Ubar_600016", 0, "E6000016")\n')
        self.fehlschlag(r"Ubar_600016 has the kind 0, but the list gives 1")
        self.regeldatei('RULE_PFLICHT(Ubar_600044, "/UBAR/Allg/Ubar_600044", 2, "E6000017")\n')
        self.fehlschlag(r"Ubar_600044 has the kind 2, expected 0 or 1")

    def test_row_needs_its_four_arguments_on_the_first_line(self):
        self.regeldatei('RULE_PFLICHT(Ubar_600044,\n  "/UBAR/Allg/Ubar_600044", 0, "E6000017")\n')
        self.fehlschlag(r"Allg\.def:1: a rule row needs name, key, kind and anchor")

    # The list data, mutated in a copy.
    def mutiere(self, datei, alt, neu, anzahl=1):
        ziel = os.path.join(self.tmp, "dispatch")
        shutil.copytree(DISPATCH, ziel)
        pfad = os.path.join(ziel, datei)
        with open(pfad) as f:
            text = f.read()
        self.assertEqual(text.count(alt), anzahl, alt)
        with open(pfad, "w") as f:
            f.write(text.replace(alt, neu))
        self.dispatch = ziel

    def test_list_count(self):
        self.mutiere("Alle.def", 'DISPATCH_ALLE(LuF, 26, "/LuF/Forst_BAus_P51/GesamtSum", Regel_670107, 0)\n', "")
        self.fehlschlag(r"LuF: 25 rules, expected 26")

    def test_unknown_container(self):
        self.mutiere("Alle.def", '(SZ, 1, "/SZ/Erm_Massgeblicher_GuV/Steuerfreier_Gewinn"',
                     '(SZ, 1, "/SZ/Erm_Massgeblicher_GuV/Steuerfrei"')
        self.fehlschlag(r"SZ 1: /SZ/Erm_Massgeblicher_GuV/Steuerfrei is no container of the form")

    def test_hint_rules_stand_at_the_tail(self):
        self.mutiere("Alle.def", "Ubar_600022, 0)", "Ubar_600022, 1)")
        self.fehlschlag(r"UBAR: the hint rules are not the tail of the list")

    def test_name_twice_in_the_lists(self):
        self.mutiere("Alle.def", "Regel_670107, 0)", "Regel_670106, 0)")
        self.fehlschlag(r"Regel_670106 stands in LuF and in LuF")

    def test_avse_is_avubar_renamed(self):
        self.mutiere("Alle.def", "AVSE_657700, 0)", "AVSE_657799, 0)")
        self.fehlschlag(r"AVSE is not AVUBAR with")

    def test_stray_line_in_the_list_data(self):
        self.mutiere("FehlerHinweis.def", "Ubar_600017)", "Ubar_600017)\nXX")
        self.fehlschlag(r"not a row: XX")

    def test_error_list_differs(self):
        self.mutiere("FehlerHinweis.def", '"/UBAR/Steuerberater", Ubar_600017)', '"/UBAR/Steuerberater", Ubar_600015)')
        self.fehlschlag(r"UBAR: the error list differs from the all-rules list")


if __name__ == "__main__":
    unittest.main()
