#!/usr/bin/env python3
"""scripts/find_rule.py over the committed tree: a rule found by its id or its
name, the cases that expect its findings, and only the C++ lines that name it;
a rule without an id (the participant-key rules) by its name, with the cases
that expect its formal finding.

Usage: find_rule_test.py ROOT"""

import os
import re
import subprocess
import sys
import unittest

QUELLE = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
SKRIPT = os.path.join(QUELLE, "scripts", "find_rule.py")
sys.path.insert(0, os.path.join(QUELLE, "scripts"))
import gen_dispatch_tables  # noqa: E402


def finde(*suche):
    p = subprocess.run([sys.executable, SKRIPT, "--quelle", QUELLE] + list(suche), capture_output=True, text=True)
    bloecke = []  # (rule name, its lines) in the order printed
    for zeile in p.stdout.splitlines():
        if not zeile.startswith(" "):
            bloecke.append((zeile, []))
        else:
            bloecke[-1][1].append(zeile.strip())
    return p.returncode, bloecke, p.stderr


def art(block, was):
    return [z[len(was) + 2:] for z in block if z.startswith(was + ": ")]


class FindeRegel(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.ohne_id = [r.name for r in gen_dispatch_tables.lies_regeln(os.path.join(QUELLE, "rules"))[0]
                       if r.kennung is None]
        cls.rc, cls.liste, cls.err = finde("600010", "Ubar_600010", "Regel_670106", "2", *cls.ohne_id)
        cls.bloecke = dict(cls.liste)

    def test_a_rule_without_id_by_its_name(self):
        block = self.bloecke["vk_vkBeteiligter_req_2"]
        self.assertRegex(block[0], r"^row: rules/vorsatz_luf/beteiligter\.def:\d+ RULE_KEY_REQUIRED key "
                                   r"/SE/vk_vkBeteiligter_req kind 0 anchor Beteiligter_2 \(no id; formal error "
                                   r"mandatoryField\)$")
        # Its cases are those of its formal finding at its key field, not
        # those of the other key rules of SE or of the other appendices.
        faelle = art(block, "case")
        self.assertIn("tests/rules_schluessel/faelle_beteiligter_schluessel.py: SE 2 ohne Schlüssel", faelle)
        self.assertIn("tests/rules_schluessel/faelle_beteiligter_schluessel.py: alle drei in SE", faelle)
        self.assertNotIn("tests/rules_schluessel/faelle_beteiligter_schluessel.py: drei gleiche SE-Schlüssel", faelle)
        self.assertNotIn("tests/rules_schluessel/faelle_beteiligter_schluessel.py: AVSE 1 ohne Schlüssel", faelle)

    def test_every_rule_without_id_has_its_cases_found(self):
        self.assertTrue(self.ohne_id)
        for name in self.ohne_id:
            with self.subTest(name):
                block = self.bloecke[name]
                self.assertNotIn("of no known key", block[0])
                self.assertTrue(art(block, "case"), block)

    def test_a_test_line_names_the_rule(self):
        # Nothing is taken from the name's last digits: every line shown
        # holds the rule's name or its id standing alone.
        falsch = []
        for name, block in self.bloecke.items():
            kennung = re.search(r"_(\d{6})$", name)
            for ort in art(block, "test"):
                pfad, nr = ort.rsplit(":", 1)
                with open(os.path.join(QUELLE, pfad), encoding="utf-8", errors="replace") as f:
                    zeile = f.read().split("\n")[int(nr) - 1]
                if name not in zeile and not (kennung and re.search(r"(?<!\w)%s(?!\d)" % kennung.group(1), zeile)):
                    falsch.append("%s: %s" % (name, ort))
        self.assertEqual(falsch[:5], [], "%d lines that do not name their rule" % len(falsch))

    def test_a_rule_by_its_id_and_by_its_name(self):
        (name_id, block_id), (name, block) = self.liste[:2]
        self.assertEqual((name_id, name), ("Ubar_600010", "Ubar_600010"))
        self.assertEqual(block_id, block)
        self.assertRegex(block[0], r"^row: rules/ubar/allg\.def:\d+ RULE_\w+ key /UBAR/Allg/Ubar_600010 kind 0 "
                                   r"anchor E6000017$")
        self.assertTrue(art(block, "case"))
        self.assertTrue(art(self.bloecke["Regel_670106"], "case"))

    def test_no_rule_of_a_name_or_id(self):
        # "2" is no rule, although names end in "_2"; the run fails for it alone.
        self.assertEqual(self.rc, 1, self.err)
        self.assertEqual([n for n, _ in self.liste if not n.startswith(("Ubar_", "Regel_", "vk_"))],
                         ["2: no rule row has this name or id"])


if __name__ == "__main__":
    unittest.main()
