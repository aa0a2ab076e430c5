#!/usr/bin/env python3
"""The cell readers of the importers (scripts/regelimport/zellen.py): each
reads one way of writing a value, and the readers of fields and terms tell
apart what their neighbours accept."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))

from regelimport.modell import Fehler  # noqa: E402
from regelimport import zellen  # noqa: E402

E1, E2, E3 = "E6000001", "E6000002", "E6000003"
# One cell with a field as code, one quoted and one bare.
GEMISCHT = '`%s` against "%s" and %s' % (E1, E2, E3)


class Felder(unittest.TestCase):
    def test_each_reader_takes_its_marks(self):
        for leser, erwartet in [(zellen.felder_in, [E1, E2, E3]),
                                (zellen.code_felder, [E1]),
                                (zellen.markierte_felder, [E1, E2])]:
            with self.subTest(leser.__name__):
                self.assertEqual(leser(GEMISCHT), erwartet)
                self.assertEqual(leser("no field, E600000 is too short"), [])

    def test_field_names_list(self):
        self.assertEqual(zellen.feldnamen("%s, %s" % (E1, E2)), [E1, E2])
        for zelle in ["%s %s" % (E1, E2), "`%s`" % E1, ""]:
            with self.subTest(zelle), self.assertRaises(Fehler):
                zellen.feldnamen(zelle)


class Code(unittest.TestCase):
    def test_one_code_span(self):
        self.assertEqual(zellen.code(" `%s` " % E1), E1)
        self.assertEqual(zellen.code("`/SE/Liste_1`"), "/SE/Liste_1")
        for zelle in ["%s" % E1, "`%s` (the total)" % E1, "``"]:
            with self.subTest(zelle), self.assertRaises(Fehler):
                zellen.code(zelle)

    def test_the_message_names_the_cell(self):
        with self.assertRaisesRegex(Fehler, "not a rule name: 'x'"):
            zellen.code("x", "rule name")

    def test_first_code_span(self):
        self.assertEqual(zellen.erster_code("`%s` (the release amount)" % E1), E1)
        with self.assertRaises(Fehler):
            zellen.erster_code("the amount `%s`" % E1)


class Terme(unittest.TestCase):
    def test_code_terms(self):
        self.assertEqual(zellen.code_terme("`%s` + `%s` \u2212 `%s`" % (E1, E2, E3)),
                         [("+", E1), ("+", E2), ("-", E3)])
        self.assertEqual(zellen.code_terme("`%s`" % E1), [("+", E1)])
        # Only fields as code, one space around each sign.
        for zelle in ["%s + `%s`" % (E1, E2), "(`%s` + `%s`)" % (E1, E2), "`%s` +`%s`" % (E1, E2), ""]:
            with self.subTest(zelle), self.assertRaises(Fehler):
                zellen.code_terme(zelle)

    def test_expression_terms(self):
        for zelle, erwartet in [("(`%s` + %s) \u2212 %s" % (E1, E2, E3), [("+", E1), ("+", E2), ("-", E3)]),
                                ("%s - %s" % (E1, E2), [("+", E1), ("-", E2)]),
                                ("`%s`" % E1, [("+", E1)])]:
            with self.subTest(zelle):
                self.assertEqual(zellen.ausdruck_terme(zelle), erwartet)
        for zelle in ["\u2212 %s" % E1, "no terms", ""]:
            with self.subTest(zelle), self.assertRaises(Fehler):
                zellen.ausdruck_terme(zelle)


if __name__ == "__main__":
    unittest.main()
