#!/usr/bin/env python3
"""The field-to-rule tables of scripts/gen_dispatch_tables.py: rules filed
under their anchor field in run order, the ranges of the error checker
derived from the fields that carry rules, and a build that fails on an
unknown anchor, a field whose rules come from several lists without a run
order, or an order line that no longer fits."""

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
sys.path.insert(0, os.path.join(QUELLE, "scripts"))
import gen_dispatch_tables  # noqa: E402


class TeilTabellen(unittest.TestCase):
    """Over a copy of the committed rows and order lists, changed in one place."""

    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        shutil.copytree(os.path.join(QUELLE, "rules"), os.path.join(self.tmp, "rules"))
        shutil.copytree(os.path.join(QUELLE, "validator", "dispatch"), os.path.join(self.tmp, "dispatch"))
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

    def lauf(self):
        shutil.rmtree(self.aus, ignore_errors=True)
        p = subprocess.run([sys.executable, SKRIPT, "--dispatch", os.path.join(self.tmp, "dispatch"),
                            "--container", CONTAINER, "--rules", os.path.join(self.tmp, "rules"),
                            "--tables", os.path.join(self.aus, "T.cpp"), "--listen", self.aus],
                           capture_output=True, text=True)
        if p.returncode != 0:
            self.assertFalse(os.path.exists(self.aus), "nothing is written on a fault")
            return p.returncode, p.stderr, None
        with open(os.path.join(self.aus, "T.cpp"), encoding="utf-8") as t:
            text = t.read()
        return 0, p.stderr, text[text.index("const TeilTabellen& generierteTeilTabellen() {"):]

    def lies(self, name):
        with open(os.path.join(self.aus, name), encoding="utf-8") as f:
            return f.read()

    def bereiche(self):
        return [tuple(int(x) for x in m) for m in
                re.findall(r"^TEIL_BEREICH\((\d+), (\d+), (\d+), (\d+), (\d+)\)$", self.lies("TeilBereiche.def"), re.M)]

    def fehlschlag(self, muster):
        rc, err, _ = self.lauf()
        self.assertNotEqual(rc, 0)
        self.assertRegex(err, muster)

    def test_mixed_fields_run_in_their_line_whatever_the_row_order(self):
        # Field 8 mixes the declaration-wide list (600044, 600010) with the
        # UBAR list (600052); the rows of allg.def stand in id order.
        rc, err, teil = self.lauf()
        self.assertEqual(rc, 0, err)
        f1 = re.search(r"static const RegelEintrag regeln_f1\[\] = \{\n(.*?)\n    \};", teil, re.S).group(1)
        namen = re.findall(r'"(\w+)"', f1)
        start = namen.index("Ubar_600044")
        self.assertEqual(namen[start:start + 3], ["Ubar_600044", "Ubar_600010", "Ubar_600052"])
        self.assertIn('TEIL_GEMISCHT(8, "E6000017", 1, Ubar_600044, 1)\nTEIL_GEMISCHT(8, "E6000017", 2, Ubar_600010, 1)\n'
                      'TEIL_GEMISCHT(8, "E6000017", 3, Ubar_600052, 0)\n', self.lies("TeilZeilen.def"))
        # The entries share the dispatch tables' timing keys; the participant
        # rules stand in no field table.
        self.assertNotIn("vk_vkBeteiligter", teil)
        # A header field without rules is written out as such.
        self.assertRegex(self.lies("TeilZeilen.def"), r'TEIL_VORSATZ_OHNE\(\d+, "\w+"\)')

    def test_ranges_follow_the_fields_with_rules(self):
        rc, err, teil = self.lauf()
        self.assertEqual(rc, 0, err)
        vorher = self.bereiche()
        self.assertEqual([b[0] for b in vorher], list(range(1, 17)))
        self.assertTrue(all(b[3] == 50 for b in vorher[:-1]) and 0 < vorher[-1][3] <= 50, vorher)
        for b in vorher:
            self.assertIn("TeilBereich{%d, %d, zeilen_f%d}" % (b[1], b[2], b[0]), teil)
        # A rule moved from a field of two or more rules to a field without
        # rules in the first gap between two ranges makes that field the first
        # of the later range; the ranges before it stay.
        a = gen_dispatch_tables.leite_ab(os.path.join(self.tmp, "dispatch"), CONTAINER, os.path.join(self.tmp, "rules"))
        k, luecke = next((k, f) for k, (b, n) in enumerate(zip(vorher, vorher[1:])) for f in range(b[2] + 1, n[1]))
        feld = next(f for f in sorted(a.reihen[0]) if f > luecke and len(a.reihen[0][f]) >= 2)
        regel = next(r for r in a.zeilen if r.name == a.reihen[0][feld][-1])
        pfad, nr = regel.ort.rsplit(":", 1)
        with open(pfad, encoding="utf-8") as f:
            zeilen = f.read().split("\n")
        kopf = zeilen[int(nr) - 1]
        self.aendere(os.path.relpath(pfad, self.tmp), kopf,
                     kopf.replace(', "%s"' % regel.anker, ', "%s"' % a.felder[luecke][0], 1))
        rc, err, teil = self.lauf()
        self.assertEqual(rc, 0, err)
        nachher = self.bereiche()
        self.assertEqual(nachher[k + 1][1], luecke)
        self.assertEqual(nachher[:k + 1], vorher[:k + 1])
        self.assertIn("        {regeln_f%d + 0, 1},  // %d\n" % (k + 2, luecke), teil)

    def test_unknown_anchor(self):
        for anker in ("E6999999", "/UBAR/Allg/E6000017", "e6000017"):
            with self.subTest(anker):
                self.tearDown()
                self.setUp()
                self.aendere("rules/ubar/allg.def", 'RULE_REQUIRED(Ubar_600010, "/UBAR/Allg/Ubar_600010", 0, "E6000017",',
                             'RULE_REQUIRED(Ubar_600010, "/UBAR/Allg/Ubar_600010", 0, "%s",' % anker)
                self.fehlschlag(r'allg\.def:\d+: Ubar_600010 has the anchor "%s", which names no field' % re.escape(anker))

    def test_mixed_field_without_a_line(self):
        # Ubar_600086 of the UBAR list moves to field 2, whose rule 600035 is
        # of the declaration-wide list.
        self.aendere("rules/ubar/allg.def", '(Ubar_600086, "/UBAR/Allg/Ubar_600086", 0, "E6000502",',
                     '(Ubar_600086, "/UBAR/Allg/Ubar_600086", 0, "E6000016",')
        self.fehlschlag(r"allg\.def:\d+: field 2 \(E6000016\): the error rules Ubar_600035, Ubar_600086 come from the "
                        r"lists Erklaerung, UBAR; give their run order in a line of validator/dispatch/Gemischt\.liste")
        with open(os.path.join(self.tmp, "dispatch", "Gemischt.liste"), "a", encoding="utf-8") as f:
            f.write("E6000016 Ubar_600086 Ubar_600035\n")
        rc, err, teil = self.lauf()
        self.assertEqual(rc, 0, err)
        self.assertIn('TEIL_GEMISCHT(2, "E6000016", 1, Ubar_600086, 0)\nTEIL_GEMISCHT(2, "E6000016", 2, Ubar_600035, 1)',
                      self.lies("TeilZeilen.def"))

    def test_order_lines_that_no_longer_fit(self):
        faelle = [
            ("a rule anchored elsewhere", "E6000017 Ubar_600044 Ubar_600010 Ubar_600052",
             "E6000017 Ubar_600044 Ubar_600010 Ubar_600052 Ubar_600086",
             r"Gemischt\.liste:\d+: Ubar_600086 is no error rule anchored at E6000017"),
            ("against a list's order", "E6000017 Ubar_600044 Ubar_600010 Ubar_600052",
             "E6000017 Ubar_600010 Ubar_600044 Ubar_600052",
             r"Gemischt\.liste:\d+: the rules of the Erklaerung list do not stand in that list's order"),
            ("an unknown field", "E6000017 Ubar_600044", "E6999999 Ubar_600044", r"Gemischt\.liste:\d+: E6999999 names no field"),
        ]
        for was, alt, neu, muster in faelle:
            with self.subTest(was):
                self.tearDown()
                self.setUp()
                self.aendere("dispatch/Gemischt.liste", alt, neu)
                self.fehlschlag(muster)


if __name__ == "__main__":
    unittest.main()
