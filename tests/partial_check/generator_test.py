#!/usr/bin/env python3
"""The field-to-rule tables of scripts/gen_dispatch_tables.py: rules filed
under their anchor field in run order, and a build that fails on a row
without anchor, an unknown anchor, a mixed row the written-out table lacks,
a row outside the ranges or a row that differs from a written-out one."""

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


def zeile(name, pfad, anker, art=0):
    return 'RULE_CUSTOM(%s, "%s/%s", %d, "%s",\n    "id", "text")\n' % (name, pfad, name, art, anker)


class TeilTabellen(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.regeln = os.path.join(self.tmp, "rules")
        os.makedirs(self.regeln)
        self.dispatch = DISPATCH

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def regeldatei(self, text, name="a.def"):
        with open(os.path.join(self.regeln, name), "w") as f:
            f.write(text)

    def lauf(self):
        tabellen = os.path.join(self.tmp, "out", "DispatchTabellen.cpp")
        p = subprocess.run([sys.executable, SKRIPT, "--dispatch", self.dispatch, "--container", CONTAINER,
                            "--rules", self.regeln, "--header", os.path.join(self.tmp, "out", "R.h"),
                            "--tables", tabellen], capture_output=True, text=True)
        if p.returncode != 0:
            self.assertFalse(os.path.exists(tabellen), "nothing is written on a fault")
            return p.returncode, p.stderr, None
        with open(tabellen) as t:
            return 0, p.stderr, t.read()

    def fehlschlag(self, muster):
        rc, err, _ = self.lauf()
        self.assertNotEqual(rc, 0)
        self.assertRegex(err, muster)

    def teil(self, text):
        """The body of generierteTeilTabellen()."""
        return text[text.index("const TeilTabellen& generierteTeilTabellen() {"):]

    def schluessel(self, text, name):
        """The timing key index of the rule in the dispatch tables."""
        return re.search(r'\{&%s, "%s", &k\[(\d+)\]\}' % (name, name), text).group(1)

    def test_rules_stand_under_their_anchor_in_run_order(self):
        # Field 8 mixes the declaration-wide list (600044, 600010) with the
        # UBAR list (600052): the written-out order, whatever the row order.
        self.regeldatei(zeile("Ubar_600052", "/UBAR/Allg", "E6000017") + zeile("Ubar_600010", "/UBAR/Allg", "E6000017")
                        + zeile("Ubar_600044", "/UBAR/Allg", "E6000017"))
        # Field 505 of /SE/Bet holds a rule of /UBAR/Allg before its own.
        self.regeldatei(zeile("SE_631010", "/SE/Bet", "E6300001") + zeile("Ubar_600003", "/UBAR/Allg", "E6300001"),
                        "b.def")
        # A hint rule, a header rule, a participant rule (in no table).
        self.regeldatei(zeile("Ubar_600016", "/UBAR/Steuerberater", "E6000022", 1)
                        + zeile("Vorsatzdaten_Zeitraum_VZ", "/Vorsatz", "Zeitraum")
                        + 'RULE_BETEILIGTE(vk_vkBeteiligter_req_2, "/SE/vk_vkBeteiligter_req", 0, "Beteiligter_2")\n',
                        "c.def")
        rc, err, text = self.lauf()
        self.assertEqual(rc, 0, err)
        teil = self.teil(text)
        f1 = re.search(r"static const RegelEintrag regeln_f1\[\] = \{\n(.*?)\n    \};", teil, re.S).group(1)
        self.assertEqual(re.findall(r'"(\w+)"', f1), ["Ubar_600044", "Ubar_600010", "Ubar_600052"])
        self.assertIn("        {regeln_f1 + 0, 3},  // 8\n", teil)
        self.assertIn("        {nullptr, 0},  // 9\n", teil)
        f7 = re.search(r"static const RegelEintrag regeln_f7\[\] = \{\n(.*?)\n    \};", teil, re.S).group(1)
        self.assertEqual(re.findall(r'"(\w+)"', f7), ["Ubar_600003", "SE_631010"])
        self.assertIn("        {regeln_f7 + 0, 2},  // 505\n", teil)
        self.assertIn("        {regeln_h + 0, 1},  // 283\n", teil)
        self.assertIn("        {regeln_f16 + 0, 1},  // 1184\n", teil)
        self.assertNotIn("vk_vkBeteiligter_req_2", teil)
        # The entries share the dispatch tables' timing keys.
        for name in ("Ubar_600044", "Ubar_600052", "SE_631010", "Ubar_600016"):
            self.assertIn('{&%s, "%s", &k[%s]},' % (name, name, self.schluessel(text, name)), teil)
        # The fixed ranges, whatever the rules present.
        self.assertIn("TeilBereich{0, 68, zeilen_f1}", teil)
        self.assertIn("TeilBereich{1161, 1193, zeilen_f16}}},", teil)
        self.assertIn("        TeilBereich{31, 1184, zeilen_h},\n", teil)
        self.assertIn("static const RegelListe zeilen_f4[79] = {", teil)

    def test_no_rules_gives_empty_rows(self):
        rc, err, text = self.lauf()
        self.assertEqual(rc, 0, err)
        teil = self.teil(text)
        self.assertNotIn("RegelEintrag", teil)
        # 0 to 1193 without the 10 numbers of the gaps, and 31 to 1184.
        self.assertEqual(teil.count("{nullptr, 0},"), 1184 + 1154)

    def test_row_without_anchor(self):
        self.regeldatei('RULE_CUSTOM(Ubar_600010, "/UBAR/Allg/Ubar_600010", 0,\n    "E6000017")\n')
        self.fehlschlag(r"a\.def:1: a rule row needs name, key, kind and anchor on its first line")

    def test_unknown_anchor(self):
        for anker in ("E6999999", "/UBAR/Allg/E6000017", "", "e6000017"):
            self.regeldatei(zeile("Ubar_600010", "/UBAR/Allg", anker))
            self.fehlschlag(r'a\.def:1: Ubar_600010 has the anchor "%s", which names no field' % re.escape(anker))

    def test_mixed_row_the_table_lacks(self):
        # Field 3 gets a declaration-wide and a UBAR rule.
        self.regeldatei(zeile("Ubar_600003", "/UBAR/Allg", "E6000011") + zeile("Ubar_600067", "/UBAR/Allg", "E6000011"))
        self.fehlschlag(r"field 3 \(E6000011\): the error rules Ubar_600003, Ubar_600067 come from the lists "
                        r"Erklaerung, UBAR, but the mixed rows lack the field")

    def test_rule_outside_its_written_out_row(self):
        # A rule the mixed row of field 9 does not hold.
        self.regeldatei(zeile("Ubar_600078", "/UBAR/Allg", "E6000602") + zeile("Ubar_600065", "/UBAR/Allg", "E6000602"))
        self.fehlschlag(r"field 9 \(E6000602\): the error rules filed there are \[Ubar_600065, Ubar_600078\], "
                        r"the mixed row gives \[Ubar_600065\]")
        # A rule of a written-out row anchored elsewhere.
        self.regeldatei(zeile("Ubar_600065", "/UBAR/Allg", "E6000603"))
        self.fehlschlag(r"field 9 \(E6000602\): .* are \[\], the mixed row gives \[Ubar_600065\]")

    def test_hint_and_header_rows_follow_their_tables(self):
        self.regeldatei(zeile("Ubar_600016", "/UBAR/Steuerberater", "E6000016", 1))
        self.fehlschlag(r"field 283 \(E6000022\): the hint rules filed there are \[\], the hint row gives \[Ubar_600016\]")
        self.fehlschlag(r"field 2 \(E6000016\): the hint rules Ubar_600016 stand in no row of the hint table")
        self.regeldatei(zeile("Vorsatzdaten_Zeitraum_VZ", "/Vorsatz", "TeleNummer"))
        self.fehlschlag(r"field 1190 \(TeleNummer\): the error rules filed there are \[Vorsatzdaten_Zeitraum_VZ\], "
                        r"the header row gives \[\]")

    def test_rows_outside_the_ranges(self):
        # 213 lies in the gap before range 4, 1194 above range 16.
        for kennung, feld in (("E6007307", 213), ("ArtRueckuebermittlung", 1194)):
            self.regeldatei(zeile("Ubar_600067", "/UBAR/Allg", kennung))
            self.fehlschlag(r"field %d \(%s\): the error rules Ubar_600067 lie in no range of the error checker"
                            % (feld, kennung))

    def test_broken_written_out_table(self):
        ziel = os.path.join(self.tmp, "dispatch")
        shutil.copytree(DISPATCH, ziel)
        self.dispatch = ziel
        pfad = os.path.join(ziel, "TeilZeilen.def")
        with open(pfad) as f:
            text = f.read()
        with open(pfad, "w") as f:
            f.write(text.replace("TEIL_GEMISCHT(4, \"E6000023\", 1, Ubar_600011, 1)",
                                 "TEIL_GEMISCHT(4, \"E6000023\", 1, Ubar_600011, 0)"))
        self.fehlschlag(r"mixed row 4: Ubar_600011 is in the declaration-wide list")
        with open(pfad, "w") as f:
            f.write(text.replace('TEIL_HINWEIS(40, "E6000901", 2, Ubar_600577)\n', ""))
        self.fehlschlag(r"the hint table does not hold every hint rule once")
        with open(pfad, "w") as f:
            f.write(text.replace('TEIL_VORSATZ(1179, "Vorgang"', 'TEIL_VORSATZ(1179, "Vorsatz"'))
        self.fehlschlag(r'field 1179 is written out as "Vorsatz", the field table differs')


if __name__ == "__main__":
    unittest.main()
