#!/usr/bin/env python3
"""Generate the constant tables of the form Q35 from its Markdown description.

Usage: gen_q35_meta.py FORM.md [-o OUTDIR]

Reads the form description (the field rows of every section, the format
records, the form description record, the header marks and the permitted
characters) and writes validator/meta/Q35Tabellen.cpp: the form description
record, the container table, the three field arrays with their list, the
format records with their value lists, the SbKz entries, the annotations and
the ranges of the permitted characters, all as constexpr data.

Every count the form is known to have is checked; a mismatch stops the script
with a message that names the section and the count, and nothing is written.
Standard library only.
"""

import argparse
import os
import re
import sys
from collections import Counter, OrderedDict

from regelimport.markdown import tables_with_cells

# ---------------------------------------------------------------------------
# What the form is known to look like. Any difference stops the generator.

SECTIONS = ["UBAR", "AVUBAR", "SZ", "SE", "AVSE", "ER", "LuF", "Vorsatz"]

# section: (row lines, implicit containers, containers, Einz lists, fields,
#           first field number, SbKz entries)
EXPECTED = {
    "UBAR": (166, 90, 256, 74, 286, 0, 100),
    "AVUBAR": (33, 18, 51, 13, 181, 286, 92),
    "SZ": (18, 7, 25, 5, 37, 467, 10),
    "SE": (162, 84, 246, 72, 261, 504, 95),
    "AVSE": (35, 17, 52, 13, 186, 765, 95),
    "ER": (60, 29, 89, 27, 200, 951, 91),
    "LuF": (13, 3, 16, 0, 27, 1151, 19),
    "Vorsatz": (2, 0, 2, 0, 19, 1178, 0),
}
EXPECTED_TOTALS = dict(rows=489, implicit=248, containers=737, einz=204,
                       fields=1197, sbkz=502)

BOUNDARY_FIELDS = {
    0: "E6000302", 285: "E6000032", 286: "E6007011", 466: "E6007519",
    467: "E6014101", 503: "E6013901", 504: "Beteiligter_2", 764: "E6306320",
    765: "Beteiligter_0", 950: "E6507519", 951: "Beteiligter_1",
    1150: "E6600889", 1151: "E6700401", 1177: "E6701501",
    1178: "Unterfallart", 1196: "AdresseRueckuebermittlung",
    499: "E6012303", 500: "E6012304", 999: "E6607352", 1000: "E6607354",
}

FORMAT_KIND_COUNTS = dict(number=10, string=17, date=2, yes=1, yesno=1,
                          predefined=4, enumeration=5)
EXPECTED_OWN_LINES = 75
EXPECTED_MARKS = {"J": 3, "E": 19}
EXPECTED_TRANSIENT = 1
EXPECTED_KEY_FIELDS = 3
EXPECTED_ANNOTATED = 4
EXPECTED_LEGAL_FORM_GROUPS = {"KOE": 14, "PG": 11, "TID": 7}
EXPECTED_DESCRIPTION_ROWS = 18

ARRAY_SIZE = 500          # field records per array
MAX_INDEX_LIST = 99       # containers ending in /Einz
MAX_INDEX_GROUP = 99999   # the partner groups, one instance per participant

# Type codes of the field records.
TYPE_CODE = dict(number=0, string=1, date=2, yes=4, yesno=5, predefined=6,
                 enumeration=7)
TERMINATOR_TYPE_CODE = 10

LINE_RE = re.compile(r"^(?:[0-9]|[1-9][0-9]|1[01][0-9]|12[0-6]|81[abc]|96[abc])$")


class GenError(Exception):
    pass


def fail(msg):
    raise GenError(msg)


def expect(cond, msg):
    if not cond:
        fail(msg)


# ---------------------------------------------------------------------------
# Reading the document.

def split_blocks(lines):
    """Blocks of the document, each starting at a level-1 heading."""
    blocks, cur = [], []
    for ln in lines:
        if ln.startswith("# ") and cur:
            blocks.append(cur)
            cur = []
        cur.append(ln)
    if cur:
        blocks.append(cur)
    return blocks


def dash(text):
    return text.strip() in ("–", "-", "—")


def int_or_none(text):
    text = text.strip()
    return -1 if dash(text) else int(text)


def quoted_or_empty(text):
    text = text.strip()
    if dash(text):
        return ""
    m = re.fullmatch(r'"(.*)"', text)
    expect(m, "expected a quoted text, got %r" % text)
    return m.group(1)


def yes_no(text):
    text = text.strip()
    expect(text in ("yes", "no"), "expected yes or no, got %r" % text)
    return text == "yes"


def one_table(lines, header, what):
    tables = tables_with_cells(lines, header)
    expect(len(tables) == 1, "%s: expected one table, found %d" % (what, len(tables)))
    return tables[0]


def one_match(pattern, text, what, flags=0):
    found = re.findall(pattern, text, flags)
    expect(len(found) == 1, "%s: expected one match, found %d" % (what, len(found)))
    return found[0]


def name_list(text):
    """`A`, `B` and `C` -> [A, B, C]"""
    names = re.findall(r"`([^`]+)`", text)
    expect(names, "no names in %r" % text)
    return names


# ---------------------------------------------------------------------------
# Field rows.

ROW_RE = re.compile(r"^- `(/[^`]+)`(?: \(([^)]*)\))?: (.*)$")
FIELD_RE = re.compile(
    r"^`([^`]+)` ([A-Z][A-Z0-9]*)(?: ([0-9]{2})/([0-9]+))?(?: line ([0-9]+[a-c]?))?$")
OPTS_RE = re.compile(
    r"^(?:up to ([0-9]+), )?(?:index field `([^`]+)`, )?line ([0-9]+[a-c]?)$")


class Row:
    def __init__(self, path, max_index, index_field, line, fields):
        self.path = path
        self.max_index = max_index
        self.index_field = index_field
        self.line = line
        self.fields = fields  # list of (name, key, sb, kz, own line)
        self.section = path.split("/")[1]


def parse_rows(lines):
    rows = []
    for ln in lines:
        m = ROW_RE.match(ln)
        if not m or not m.group(3).startswith("`"):
            continue
        path, opts, rest = m.groups()
        max_index, index_field, line = 1, "", None
        if opts is not None:
            om = OPTS_RE.match(opts)
            expect(om, "row %s: options not understood: %r" % (path, opts))
            if om.group(1):
                max_index = int(om.group(1))
            index_field = om.group(2) or ""
            line = om.group(3)
        fields = []
        for tok in rest.split(", "):
            fm = FIELD_RE.match(tok.strip())
            expect(fm, "row %s: field not understood: %r" % (path, tok))
            name, key, sb, kz, own = fm.groups()
            expect(line is None or own is None,
                   "row %s: field %s has a line of its own besides the row's" % (path, name))
            expect(line is not None or own is not None,
                   "row %s: field %s has no line" % (path, name))
            fields.append((name, key, sb, kz, own))
        rows.append(Row(path, max_index, index_field, line, fields))
    return rows


# ---------------------------------------------------------------------------
# Format records.

class Fmt:
    def __init__(self, kind, key, nfields, values):
        self.kind = kind
        self.key = key
        self.nfields = nfields
        self.values = values  # dict, depends on kind


def parse_formats(lines):
    text = "\n".join(lines)
    fmts = OrderedDict()

    def add(f):
        expect(f.key not in fmts, "format %s defined twice" % f.key)
        fmts[f.key] = f

    # Number formats.
    num_header = ["key", "fields", "negative", "zero", "plus", "digits before point",
                  "decimal places, maximum", "enforced length min, max",
                  '"MinLaenge", "MaxLaenge"', "type name", "value min, max"]
    for c in one_table(lines, num_header, "number formats"):
        expect(len(c) == 11, "number format row has %d cells" % len(c))
        n, m = [int_or_none(x) for x in c[6].split(",")]
        lmin, lmax = [int_or_none(x) for x in c[7].split(",")]
        pmin, pmax = [int_or_none(x) for x in c[8].split(",")]
        vmin, vmax = [quoted_or_empty(x) for x in c[10].split(",")]
        type_name = quoted_or_empty(c[9])
        money = type_name in ("GeldBetragMitCent", "GeldBetragOhneCent")
        expect(money or type_name == "Zahl", "number %s: type name %r" % (c[0], type_name))
        derived = ("GeldBetragOhneCent" if n == 0 else "GeldBetragMitCent") if money else "Zahl"
        expect(derived == type_name, "number %s: type name %r does not follow from "
               "the decimal places %d" % (c[0], type_name, n))
        add(Fmt("number", c[0], int(c[1]), dict(
            negative=yes_no(c[2]), zero=yes_no(c[3]), plus=yes_no(c[4]),
            digits=int_or_none(c[5]), n=n, m=m, lmin=lmin, pmin=pmin, lmax=lmax,
            pmax=pmax, money=money, vmin=vmin, vmax=vmax)))

    # String formats without a pattern.
    str_header = ["key", "fields", "enforced length min, max", "declared length min, max"]
    for c in one_table(lines, str_header, "string formats"):
        lmin, lmax = [int_or_none(x) for x in c[2].split(",")]
        pmin, pmax = [int_or_none(x) for x in c[3].split(",")]
        add(Fmt("string", c[0], int(c[1]), dict(
            lmin=lmin, lmax=lmax, pmin=pmin, pmax=pmax, pattern="", error="")))

    # String formats with a pattern; an error text ends at the last quote.
    pat_re = re.compile(
        r'^- ([A-Z][A-Z0-9]*) \(([0-9]+) fields?\), '
        r'(?:length ([0-9]+) to ([0-9]+)|enforced length up to ([0-9]+) '
        r'\(declared ([0-9]+) to ([0-9]+)\)): pattern "([^"]*)", error text "(.*)"[^"]*$')
    npat = 0
    for ln in lines:
        m = pat_re.match(ln)
        if not m:
            continue
        key, nf, a, b, up, da, db, pattern, error = m.groups()
        if a is not None:
            lmin, lmax, pmin, pmax = int(a), int(b), int(a), int(b)
        else:
            lmin, lmax, pmin, pmax = -1, int(up), int(da), int(db)
        add(Fmt("string", key, int(nf), dict(
            lmin=lmin, lmax=lmax, pmin=pmin, pmax=pmax, pattern=pattern, error=error)))
        npat += 1
    expect(npat > 0, "no string formats with a pattern found")

    # Date formats.
    sentence = one_match(r"^Date formats: (.*)$", text, "date formats", re.M)
    for key, nf, pattern, check, code in re.findall(
            r'([A-Z][A-Z0-9]*) \(([0-9]+) fields?\) pattern "([^"]*)", '
            r'year check (on|off), code ([0-9]+)', sentence):
        add(Fmt("date", key, int(nf), dict(pattern=pattern, check=(check == "on"),
                                          code=int(code))))

    # Yes and yes/no.
    sentence = one_match(r"^Yes and yes/no: (.*)$", text, "yes formats", re.M)
    for key, nf, yes, no in re.findall(
            r'([A-Z][A-Z0-9]*) \(([0-9]+) fields?\) yes text "([^"]*)"'
            r'(?:, no text "([^"]*)")?', sentence):
        if no:
            add(Fmt("yesno", key, int(nf), dict(yes=yes, no=no)))
        else:
            add(Fmt("yes", key, int(nf), dict(yes=yes)))

    # Predefined types.
    sentence = one_match(r"^Predefined types: (.*)$", text, "predefined types", re.M)
    for key, nf, a, b, tname in re.findall(
            r'([A-Z][A-Z0-9]*) \(([0-9]+) fields?\) (?:lengths )?([0-9]+) to ([0-9]+), '
            r'type "([^"]*)"', sentence):
        add(Fmt("predefined", key, int(nf), dict(lmin=int(a), lmax=int(b), type=tname)))

    # Enumerations.
    legal = one_table(lines, ["value", "group", "display text"], "legal-form table")
    start = None
    for i, ln in enumerate(lines):
        if ln.strip() == "Enumerations:":
            expect(start is None, "enumerations listed twice")
            start = i + 1
    expect(start is not None, "no enumerations found")
    i = start
    while i < len(lines) and not lines[i].strip():
        i += 1
    enum_errors = {}
    while i < len(lines) and lines[i].startswith("- "):
        ln = lines[i]
        i += 1
        m = re.match(r"^- ([A-Z][A-Z0-9]*) \(([0-9]+) fields?[^)]*\): (.*)$", ln)
        expect(m, "enumeration not understood: %r" % ln)
        key, nf, body = m.groups()
        same = re.match(r"^the same error text as ([A-Z][A-Z0-9]*); (.*)$", body)
        if same:
            expect(same.group(1) in enum_errors, "enumeration %s: unknown %s"
                   % (key, same.group(1)))
            error, rest = enum_errors[same.group(1)], same.group(2)
        else:
            em = re.match(r'^error text "(.*?)"; (.*)$', body)
            expect(em, "enumeration %s: no error text" % key)
            error, rest = em.groups()
        enum_errors[key] = error
        cat_m = re.match(r'^([0-9]+) values with display texts and one category '
                         r'"([^"]+)" \(table below\)\.?$', rest)
        if cat_m:
            values = [quoted_or_empty(r[0]) for r in legal]
            groups = [r[1] for r in legal]
            texts = [quoted_or_empty(r[2]) for r in legal]
            expect(len(values) == int(cat_m.group(1)),
                   "enumeration %s: %s values announced, %d in the table"
                   % (key, cat_m.group(1), len(values)))
            categories = [cat_m.group(2)]
            cat_values = groups
        else:
            vm = re.match(r'^(?:values|the single value) ((?:"[^"]*"(?:, )?)+) with the '
                          r'display texts? ((?:"[^"]*"(?:, )?)+); no categories\.?$', rest)
            expect(vm, "enumeration %s: values not understood: %r" % (key, rest))
            values = re.findall(r'"([^"]*)"', vm.group(1))
            texts = re.findall(r'"([^"]*)"', vm.group(2))
            categories, cat_values = [], []
        expect(len(values) == len(texts), "enumeration %s: %d values, %d display texts"
               % (key, len(values), len(texts)))
        expect(len(set(values)) == len(values), "enumeration %s: repeated value" % key)
        add(Fmt("enumeration", key, int(nf), dict(
            error=error, values=values, texts=texts, categories=categories,
            cat_values=cat_values)))
    return fmts


# ---------------------------------------------------------------------------
# Description record.

DESCRIPTION_HEADER = ["field", "type", "value in this form", "meaning"]
NAMESPACE_CONSTANTS = {"data namespace": "kDatenNamespace",
                       "attachments namespace": "kAnhaengeNamespace"}


def parse_description(lines):
    rows = one_table(lines, DESCRIPTION_HEADER, "form description record")
    expect(len(rows) == EXPECTED_DESCRIPTION_ROWS, "form description record: %d fields, "
           "%d expected" % (len(rows), EXPECTED_DESCRIPTION_ROWS))
    out = []
    for field, typ, value, _meaning in rows:
        if field in NAMESPACE_CONSTANTS:
            out.append(NAMESPACE_CONSTANTS[field])
        elif typ == "text":
            out.append(("s", "" if value == "empty" else quoted_or_empty(value)))
        elif typ == "char":
            m = re.fullmatch(r"'(.)'", value)
            expect(m, "description %s: char %r" % (field, value))
            out.append(("c", m.group(1)))
        elif typ == "unsigned 32-bit":
            out.append(("u", int(value)))
        elif typ == "bool":
            expect(value in ("true", "false"), "description %s: bool %r" % (field, value))
            out.append(("b", value == "true"))
        elif typ.startswith("pointer"):
            expect(value == "null", "description %s: pointer %r" % (field, value))
            out.append(("n", None))
        else:
            fail("description %s: type %r not understood" % (field, typ))
    return out


# ---------------------------------------------------------------------------
# Header marks, transient field and annotations.

def parse_header_marks(text):
    marks = one_match(r'Their inserted marks: "([A-Z])" for ((?:`[^`]+`(?:, | and )?)+), '
                      r'"([A-Z])" for all others\.', text, "header inserted marks")
    listed_mark, names, other_mark = marks[0], name_list(marks[1]), marks[2]
    transient = one_match(r"`([^`]+)` is the only transient field of the form", text,
                          "transient field")
    ann = one_match(r'Annotations \(key "([^"]+)"\): (.*?)\.\s*$', text,
                    "header annotations", re.M)
    key, body = ann
    annotations = OrderedDict()
    for clause in re.split(r", (?=the )", body):
        cm = re.match(r'^the (?:empty value|value "([^"]*)") on ((?:`[^`]+`(?:, | and )?)+)$',
                      clause)
        expect(cm, "annotation clause not understood: %r" % clause)
        for n in name_list(cm.group(2)):
            expect(n not in annotations, "annotation on %s given twice" % n)
            annotations[n] = (key, cm.group(1) or "")
    return dict(listed_mark=listed_mark, listed=names, other_mark=other_mark,
                transient=transient, annotations=annotations)


# ---------------------------------------------------------------------------
# Permitted characters.

def parse_permitted_chars(lines):
    start = None
    total = None
    for i, ln in enumerate(lines):
        m = re.match(r"^The permitted characters, ([0-9]+) code points:\s*$", ln)
        if m:
            expect(start is None, "permitted characters listed twice")
            start, total = i + 1, int(m.group(1))
    expect(start is not None, "no permitted characters found")
    i = start
    while i < len(lines) and not lines[i].strip():
        i += 1
    ranges = []
    while i < len(lines) and lines[i].startswith("- "):
        for a, b in re.findall(r"U\+([0-9A-F]{4})(?: to U\+([0-9A-F]{4}))?", lines[i]):
            lo = int(a, 16)
            hi = int(b, 16) if b else lo
            expect(lo <= hi, "permitted characters: range %s to %s" % (a, b))
            expect(not ranges or lo > ranges[-1][1], "permitted characters out of order")
            ranges.append((lo, hi))
        i += 1
    count = sum(hi - lo + 1 for lo, hi in ranges)
    expect(count == total, "permitted characters: %d code points, %d announced"
           % (count, total))
    return ranges, count


# ---------------------------------------------------------------------------
# Building containers and fields.

class Container:
    def __init__(self, path, max_index, index_field, implicit):
        self.path = path
        self.max_index = max_index
        self.index_field = index_field
        self.implicit = implicit
        self.section = path.split("/")[1]


class Field:
    pass


def build(rows, fmts, marks):
    by_section = OrderedDict((s, []) for s in SECTIONS)
    for r in rows:
        expect(r.section in by_section, "row %s: unknown section" % r.path)
        by_section[r.section].append(r)

    containers, cpos = [], {}
    fields = []
    partner_sections = set()
    for sec in SECTIONS:
        for r in by_section[sec]:
            parts = r.path.split("/")[1:]
            for k in range(1, len(parts)):
                prefix = "/" + "/".join(parts[:k])
                if prefix not in cpos:
                    cpos[prefix] = len(containers)
                    containers.append(Container(prefix, 1, "", True))
            expect(r.path not in cpos, "container %s listed twice or after its "
                   "descendants" % r.path)
            cpos[r.path] = len(containers)
            containers.append(Container(r.path, r.max_index, r.index_field, False))
            if r.index_field:
                expect(len(parts) == 1, "index field below the top: %s" % r.path)
                partner_sections.add(sec)

    for sec in SECTIONS:
        for r in by_section[sec]:
            for name, key, sb, kz, own in r.fields:
                f = Field()
                f.number = len(fields)
                f.name = name
                f.section = sec
                f.container = r.path
                f.key = key
                expect(key in fmts, "field %s: unknown format %s" % (name, key))
                f.fmt = fmts[key]
                f.line = own if own is not None else r.line
                f.own_line = own is not None
                f.is_key = bool(r.index_field) and name.startswith(r.index_field + "_")
                f.path = r.path + "/" + (r.index_field if f.is_key else name)
                partner = sec in partner_sections and not f.is_key
                f.level = 0 if partner else -1
                f.repetition = partner
                f.sbkz = None
                if sb is not None:
                    expect(not f.is_key, "participant key %s has an SbKz entry" % name)
                    idx = (1, -1, -1, -1, -1) if partner else (-1, -1, -1, -1, -1)
                    f.sbkz = (idx, sb, kz)
                f.mark = "E" if f.is_key else ""
                f.mandatory = f.is_key
                f.index_field = f.is_key
                f.transient = False
                f.annotation = None
                fields.append(f)

    header = [f for f in fields if f.section == "Vorsatz"]
    names = {f.name for f in header}
    for n in marks["listed"] + [marks["transient"]] + list(marks["annotations"]):
        expect(n in names, "header field %s not found" % n)
    for f in header:
        f.mark = marks["listed_mark"] if f.name in marks["listed"] else marks["other_mark"]
        f.transient = f.name == marks["transient"]
        f.annotation = marks["annotations"].get(f.name)
    return containers, fields, by_section


# ---------------------------------------------------------------------------
# Checks.

def is_under(path, root):
    return path == root or path.startswith(root + "/")


def check(containers, fields, fmts, by_section, lines, text):
    # Counts per section.
    totals = Counter()
    for sec in SECTIONS:
        exp_rows, exp_impl, exp_cont, exp_einz, exp_fields, exp_first, exp_sbkz = EXPECTED[sec]
        cs = [c for c in containers if c.section == sec]
        fs = [f for f in fields if f.section == sec]
        got = dict(rows=len(by_section[sec]), implicit=sum(c.implicit for c in cs),
                   containers=len(cs), einz=sum(c.path.endswith("/Einz") for c in cs),
                   fields=len(fs), sbkz=sum(f.sbkz is not None for f in fs))
        exp = dict(rows=exp_rows, implicit=exp_impl, containers=exp_cont, einz=exp_einz,
                   fields=exp_fields, sbkz=exp_sbkz)
        for what in exp:
            expect(got[what] == exp[what], "%s: %d %s, %d expected"
                   % (sec, got[what], what, exp[what]))
            totals[what] += got[what]
        expect(fs and fs[0].number == exp_first, "%s: first field number %d, %d expected"
               % (sec, fs[0].number if fs else -1, exp_first))
    for what, n in EXPECTED_TOTALS.items():
        expect(totals[what] == n, "form: %d %s, %d expected" % (totals[what], what, n))

    # Names, paths and order.
    for what, key in (("unique name", lambda f: f.name), ("field path", lambda f: f.path)):
        dup = [k for k, n in Counter(map(key, fields)).items() if n > 1]
        expect(not dup, "%s not unique: %s" % (what, ", ".join(dup[:5])))
    expect(len({c.path for c in containers}) == len(containers), "container paths not unique")
    pos = {c.path: i for i, c in enumerate(containers)}
    for i, c in enumerate(containers):
        parent = c.path.rsplit("/", 1)[0]
        if parent:
            expect(parent in pos and pos[parent] < i, "container %s before its parent" % c.path)
        # pre-order: the subtree of c is the contiguous run after c
        j = i + 1
        while j < len(containers) and is_under(containers[j].path, c.path):
            j += 1
        rest = [d.path for d in containers[j:] if is_under(d.path, c.path)]
        expect(not rest, "subtree of %s not contiguous (%s)" % (c.path, rest[0] if rest else ""))
        if c.implicit:
            expect(i + 1 < len(containers) and
                   containers[i + 1].path.rsplit("/", 1)[0] == c.path,
                   "implicit container %s not directly before its first child" % c.path)
    last = -1
    for f in fields:
        expect(f.container in pos, "field %s: no container %s" % (f.name, f.container))
        expect(pos[f.container] >= last, "field %s out of container order" % f.name)
        last = pos[f.container]
        expected_path = f.container + "/" + f.name
        expect(f.path == expected_path or f.is_key,
               "field %s: path %s" % (f.name, f.path))
        expect(LINE_RE.match(f.line), "field %s: line %r" % (f.name, f.line))

    # Maximum indexes.
    for c in containers:
        if c.path.endswith("/Einz"):
            want = MAX_INDEX_LIST
        elif c.index_field:
            want = MAX_INDEX_GROUP
        else:
            want = 1
        expect(c.max_index == want, "container %s: maximum index %d, %d expected"
               % (c.path, c.max_index, want))
    groups = sorted(c.path for c in containers if c.max_index == MAX_INDEX_GROUP)
    expect(groups == ["/AVSE", "/ER", "/SE"], "partner groups: %s" % groups)

    # Boundary fields.
    for nr, name in sorted(BOUNDARY_FIELDS.items()):
        expect(fields[nr].name == name, "field %d is %s, %s expected"
               % (nr, fields[nr].name, name))

    # Formats: kinds, field counts per key, per section.
    kinds = Counter(f.kind for f in fmts.values())
    for kind, n in FORMAT_KIND_COUNTS.items():
        expect(kinds[kind] == n, "formats: %d of kind %s, %d expected" % (kinds[kind], kind, n))
    expect(len(fmts) == sum(FORMAT_KIND_COUNTS.values()),
           "formats: %d records, %d expected" % (len(fmts), sum(FORMAT_KIND_COUNTS.values())))
    used = Counter(f.key for f in fields)
    for key, fm in fmts.items():
        expect(used[key] == fm.nfields, "format %s: %d fields, %d expected"
               % (key, used[key], fm.nfields))
    check_section_formats(lines, fields)

    # Type codes per section.
    check_type_codes(text, fields)

    # SbKz.
    for sec in SECTIONS:
        pairs = [(f.sbkz[1], f.sbkz[2]) for f in fields if f.section == sec and f.sbkz]
        dup = [p for p, n in Counter(pairs).items() if n > 1]
        if dup:
            fail("%s: SbKz %s/%s repeats" % (sec, dup[0][0], dup[0][1]))
    check_sachbereiche(lines, text, fields)

    # Own lines, marks, flags and annotations.
    own = sum(f.own_line for f in fields)
    expect(own == EXPECTED_OWN_LINES, "form: %d fields with their own line, %d expected"
           % (own, EXPECTED_OWN_LINES))
    marks = Counter(f.mark for f in fields if f.mark)
    expect(dict(marks) == EXPECTED_MARKS, "inserted marks: %s, %s expected"
           % (dict(marks), EXPECTED_MARKS))
    n = sum(f.transient for f in fields)
    expect(n == EXPECTED_TRANSIENT, "form: %d transient fields, %d expected"
           % (n, EXPECTED_TRANSIENT))
    keys = [f for f in fields if f.is_key]
    expect(len(keys) == EXPECTED_KEY_FIELDS and all(f.key == "BN" for f in keys),
           "participant keys: %s" % [(f.name, f.key) for f in keys])
    n = sum(f.annotation is not None for f in fields)
    expect(n == EXPECTED_ANNOTATED, "form: %d annotated fields, %d expected"
           % (n, EXPECTED_ANNOTATED))
    rf = [fm for fm in fmts.values() if fm.values.get("categories")]
    expect(len(rf) == 1, "enumerations with categories: %d, 1 expected" % len(rf))
    groups = Counter(rf[0].values["cat_values"])
    expect(dict(groups) == EXPECTED_LEGAL_FORM_GROUPS, "legal-form groups: %s, %s expected"
           % (dict(groups), EXPECTED_LEGAL_FORM_GROUPS))


def parse_key_counts(text):
    """'S 106 fields, A 80, and one field each of DM, DT and T60' -> Counter"""
    counts = Counter()
    text = text.strip().rstrip(".")
    each = re.search(r"(?:, )?and one field each of (.*)$", text)
    if each:
        for k in re.split(r", | and ", each.group(1)):
            counts[k.strip()] += 1
        text = text[:each.start()]
    for part in filter(None, (p.strip() for p in text.split(","))):
        m = re.fullmatch(r"([A-Z][A-Z0-9]*) ([0-9]+)(?: fields?)?", part)
        expect(m, "format count not understood: %r" % part)
        counts[m.group(1)] += int(m.group(2))
    return counts


def section_blocks(lines):
    """(sections of its rows, text) of every block of the document with rows."""
    for block in split_blocks(lines):
        secs = sorted({r.section for r in parse_rows(block)})
        if secs:
            yield secs, " ".join(block)


def check_section_formats(lines, fields):
    seen = set()
    for secs, body in section_blocks(lines):
        for m in re.finditer(r"Formats in (this section|`([A-Za-z]+)`): ([^;.]*)", body):
            sec = m.group(2) or (secs[0] if len(secs) == 1 else None)
            expect(sec in SECTIONS, "format sentence without a section: %r" % m.group(0))
            want = parse_key_counts(m.group(3))
            got = Counter(f.key for f in fields if f.section == sec)
            expect(got == want, "%s: formats %s, %s expected"
                   % (sec, dict(sorted(got.items())), dict(sorted(want.items()))))
            seen.add(sec)
    missing = [s for s in SECTIONS if s not in seen and s != "Vorsatz"]
    expect(not missing, "no format sentence for %s" % ", ".join(missing))


KIND_WORDS = {"number": "number", "numbers": "number", "string": "string",
              "strings": "string", "date": "date", "dates": "date", "yes": "yes",
              "yes/no": "yesno", "predefined": "predefined", "enumeration": "enumeration",
              "enumerations": "enumeration"}


def check_type_codes(text, fields):
    sentence = one_match(r"Type codes by section: ([^\n]*)", text, "type codes by section")
    parts = re.findall(r"`([A-Za-z]+)` ([^;`]*)", sentence)
    expect(sorted(p[0] for p in parts) == sorted(SECTIONS),
           "type codes named for %s" % [p[0] for p in parts])
    for sec, body in parts:
        want = Counter()
        for n, word in re.findall(r"([0-9]+) ([a-z/]+)", body):
            expect(word in KIND_WORDS, "type code word %r" % word)
            want[KIND_WORDS[word]] += int(n)
        got = Counter(f.fmt.kind for f in fields if f.section == sec)
        expect(got == want, "%s: type codes %s, %s expected"
               % (sec, dict(sorted(got.items())), dict(sorted(want.items()))))


def check_sachbereiche(lines, text, fields):
    actual = {s: {f.sbkz[1] for f in fields if f.section == s and f.sbkz} for s in SECTIONS}
    # One sentence names them for every section.
    sentence = one_match(r"Sachbereich by section: ([^\n]*)", text, "Sachbereich by section")
    named = dict((s, set(re.findall(r'"([0-9]+)"', b)))
                 for s, b in re.findall(r"`([A-Za-z]+)` ((?:\"[0-9]+\"(?:, )?)+)", sentence))
    for s in SECTIONS:
        want = named.get(s, set())
        expect(actual[s] == want, "%s: Sachbereiche %s, %s expected"
               % (s, sorted(actual[s]), sorted(want)))
    # The description of each section names its own.
    seen = set()
    for secs, body in section_blocks(lines):
        for sent in re.split(r"(?<=\.) (?=[A-Z])", body):
            if "Sachbereich" not in sent or not re.search(r'"[0-9]{2}"', sent):
                continue
            m = re.search(r"Formats in `([A-Za-z]+)`", sent)
            sec = m.group(1) if m else (secs[0] if len(secs) == 1 else None)
            expect(sec in SECTIONS, "Sachbereich sentence without a section: %r" % sent)
            want = set(re.findall(r'"([0-9]{2})"', sent))
            expect(actual[sec] == want, "%s: Sachbereiche %s, %s named"
                   % (sec, sorted(actual[sec]), sorted(want)))
            seen.add(sec)
            # '"15" for `/UBAR/Allg` and ..., "51" and "52" under `/SE/Sonder...`'
            places = [(set(re.findall(r'"([0-9]{2})"', codes)), name_list(paths))
                      for codes, paths in re.findall(
                          r'((?:"[0-9]{2}"(?:, | and )?)+) (?:for|under) '
                          r'((?:`/[^`]+`(?:, | and )?)+)', sent)]
            if not places:
                continue
            for f in fields:
                if f.section != sec or not f.sbkz:
                    continue
                allowed = [c for c, ps in places if any(is_under(f.path, p) for p in ps)]
                expect(allowed, "%s: field %s with Sachbereich %s lies in no named part"
                       % (sec, f.name, f.sbkz[1]))
                expect(f.sbkz[1] in allowed[0], "%s: field %s has Sachbereich %s, %s named "
                       "for its part" % (sec, f.name, f.sbkz[1], sorted(allowed[0])))
    missing = [s for s in SECTIONS if actual[s] and s not in seen]
    expect(not missing, "no Sachbereich sentence for %s" % ", ".join(missing))


# ---------------------------------------------------------------------------
# Output.

def cstr(s):
    if s is None:
        return "nullptr"
    out = s.replace("\\", "\\\\").replace('"', '\\"')
    return '"' + out + '"'


def cbool(b):
    return "true" if b else "false"


KIND_PREFIX = dict(number="kZahl", string="kString", date="kDatum", yes="kJa",
                   yesno="kJaNein", predefined="kVordefiniert", enumeration="kEnum")


def fmt_name(fm):
    return KIND_PREFIX[fm.kind] + fm.key


def emit_formats(fmts, out):
    for kind, title, rtype in (("number", "Number formats", "ZahlFormatRecord"),
                               ("string", "String formats", "StringFormatRecord"),
                               ("date", "Date formats", "DatumFormatRecord"),
                               ("yes", "Yes format", "JaFormatRecord"),
                               ("yesno", "Yes/no format", "JaNeinFormatRecord"),
                               ("predefined", "Predefined types", "VordefiniertFormatRecord"),
                               ("enumeration", "Closed enumerations", "EnumerationFormatRecord")):
        out.append("// %s." % title)
        for fm in (f for f in fmts.values() if f.kind == kind):
            v = fm.values
            name = fmt_name(fm)
            if kind == "number":
                body = "%s, %s, %s, %d, %d, %d, %d, %d, %d, %d, %s, %s, %s" % (
                    cbool(v["negative"]), cbool(v["zero"]), cbool(v["plus"]), v["digits"],
                    v["n"], v["m"], v["lmin"], v["pmin"], v["lmax"], v["pmax"],
                    cbool(v["money"]), cstr(v["vmin"]), cstr(v["vmax"]))
            elif kind == "string":
                body = "%d, %d, %d, %d, %s, %s, false, false" % (
                    v["lmin"], v["lmax"], v["pmin"], v["pmax"], cstr(v["pattern"]),
                    cstr(v["error"]))
            elif kind == "date":
                body = "%s, %s, %d" % (cstr(v["pattern"]), cbool(v["check"]), v["code"])
            elif kind == "yes":
                body = cstr(v["yes"])
            elif kind == "yesno":
                body = "%s, %s" % (cstr(v["yes"]), cstr(v["no"]))
            elif kind == "predefined":
                body = "%d, %d, %s" % (v["lmin"], v["lmax"], cstr(v["type"]))
            else:
                lists = []
                for suffix, items in (("Werte", v["values"]), ("Texte", v["texts"]),
                                      ("Kategorien", v["categories"]),
                                      ("KategorieWerte", v["cat_values"])):
                    if not items:
                        lists.append("nullptr")
                        continue
                    out.append("constexpr const char* %s%s[] = {" % (name, suffix))
                    for it in items:
                        out.append("    %s," % cstr(it))
                    out.append("    nullptr};")
                    lists.append(name + suffix)
                body = "%s, %s, \"\"" % (cstr(v["error"]), ", ".join(lists))
            out.append("constexpr %s %s = {%s};" % (rtype, name, body))
        out.append("")


def emit_field(f, sbkz_index, ann_names):
    sbkz = "1, &kSbKz[%d]" % sbkz_index[f.number] if f.sbkz else "0, nullptr"
    rep = "1, kSbKzRepetition1" if f.repetition else "0, nullptr"
    ann = ann_names[f.annotation] if f.annotation else "nullptr"
    return ("    {%d, %s, %s, 1, %d, &%s, \"\", \"\", %s, false, %s, %s, %s, nullptr, %s, %d, "
            "%s, %s, %s}," % (f.number, cstr(f.name), cstr(f.path), TYPE_CODE[f.fmt.kind],
                              fmt_name(f.fmt), cstr(f.mark), cstr(f.line), cbool(f.transient),
                              cbool(f.mandatory), cbool(f.index_field), f.level, rep, sbkz, ann))


FIELD_TERMINATOR = ("    {0, nullptr, nullptr, 0, %d, nullptr, nullptr, nullptr, nullptr, false, "
                    "nullptr, false, false, nullptr, false, -1, 0, nullptr, 0, nullptr, nullptr},"
                    % TERMINATOR_TYPE_CODE)


def desc_value(v):
    if isinstance(v, str):
        return v
    kind, x = v
    return {"s": lambda: cstr(x), "c": lambda: "'%s'" % x, "u": lambda: "%d" % x,
            "b": lambda: cbool(x), "n": lambda: "nullptr"}[kind]()


def generate(desc, containers, fields, fmts, ranges, nchars):
    out = []
    out.append("// Constant tables of the form Q35, 2022: form description, section tree,")
    out.append("// field records, format records, SbKz entries, annotations and permitted")
    out.append("// characters. Generated by scripts/gen_q35_meta.py; do not edit by hand.")
    out.append("// Rerun the script and commit its output with it.")
    out.append("")
    out.append('#include "validator/meta/Q35Tabellen.h"')
    out.append("")
    out.append('#include "validator/meta/Namespaces.h"')
    out.append('#include "validator/meta/TabellenPruefung.h"')
    out.append("")
    out.append("#include <cstddef>")
    out.append("#include <cstdint>")
    out.append("#include <iterator>")
    out.append("")
    out.append("namespace mirt_q35_2022 {")
    out.append("")
    out.append("using namespace kalvorrules_48_0;")
    out.append("")
    out.append("namespace {")
    out.append("")
    emit_formats(fmts, out)

    out.append("// SbKz entries, in field order.")
    out.append("constexpr SbKzRecord kSbKz[] = {")
    sbkz_index = {}
    for f in fields:
        if f.sbkz:
            sbkz_index[f.number] = len(sbkz_index)
            idx, sb, kz = f.sbkz
            out.append("    {{%s}, %s, %s}," % (", ".join(map(str, idx)), cstr(sb), cstr(kz)))
    out.append("};")
    out.append("")
    out.append("// Index levels at which the SbKz lookup of a partner field takes index 1.")
    out.append("constexpr std::uint32_t kSbKzRepetition1[] = {0};")
    out.append("")
    out.append("// Annotations of the header fields.")
    ann_names = {}
    for f in fields:
        if f.annotation and f.annotation not in ann_names:
            name = "kAnnotation%d" % (len(ann_names) + 1)
            ann_names[f.annotation] = name
            out.append("constexpr AnnotationRecord %s[] = {{%s, %s}, {nullptr, nullptr}};"
                       % (name, cstr(f.annotation[0]), cstr(f.annotation[1])))
    out.append("")
    arrays = [fields[i:i + ARRAY_SIZE] for i in range(0, len(fields), ARRAY_SIZE)]
    for k, arr in enumerate(arrays):
        out.append("// Field records %d to %d." % (arr[0].number, arr[-1].number))
        out.append("constexpr MetaFeldRecord kFelder%d[] = {" % k)
        for f in arr:
            out.append(emit_field(f, sbkz_index, ann_names))
        out.append(FIELD_TERMINATOR)
        out.append("};")
        out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("constexpr MetaDatenartRecord kQ35Beschreibung = {")
    out.append("    " + ", ".join(desc_value(v) for v in desc) + "};")
    out.append("")
    out.append("constexpr MetaContainerRecord kQ35Container[] = {")
    for c in containers:
        out.append("    {%s, %d, %s, -1, \"\", nullptr}," % (
            cstr(c.path), c.max_index, cstr(c.index_field)))
    out.append("    {nullptr, 0xFFFFFFFFu, nullptr, -1, nullptr, nullptr},")
    out.append("};")
    out.append("")
    out.append("constexpr MetaFeldTable kQ35FeldTabellen = {%s, nullptr};"
               % ", ".join("kFelder%d" % k for k in range(len(arrays))))
    out.append("")
    out.append("constexpr ZeichenBereich kErlaubteZeichenBereiche[] = {")
    for lo, hi in ranges:
        out.append("    {0x%04X, 0x%04X}," % (lo, hi))
    out.append("};")
    out.append("constexpr std::size_t kAnzahlErlaubteZeichenBereiche = "
               "std::size(kErlaubteZeichenBereiche);")
    out.append("")
    out.append("// Array lengths and the counts of every section.")
    for k, arr in enumerate(arrays):
        out.append("static_assert(std::size(kFelder%d) == %d + 1, \"field array %d: %d records "
                   "and the terminator expected\");" % (k, len(arr), k, len(arr)))
    out.append("static_assert(std::size(kQ35Container) == kAnzahlContainer + 1, "
               "\"%d containers and the terminator expected\");" % len(containers))
    out.append("static_assert(std::size(kQ35FeldTabellen) == %d, \"%d field arrays and the "
               "null pointer expected\");" % (len(arrays) + 1, len(arrays)))
    out.append("static_assert(std::size(kSbKz) == %d, \"%d SbKz entries expected\");"
               % (len(sbkz_index), len(sbkz_index)))
    out.append("static_assert(tabellen::anzahlZeichen(kErlaubteZeichenBereiche) == %d, "
               "\"%d permitted characters expected\");" % (nchars, nchars))
    out.append("static_assert(tabellen::anzahlFelder(kQ35FeldTabellen) == kAnzahlFelder, "
               "\"%d fields expected\");" % len(fields))
    out.append("static_assert(tabellen::nummernLueckenlos(kQ35FeldTabellen), "
               "\"field numbers must equal the positions\");")
    for sec in SECTIONS:
        _r, _i, n_cont, n_einz, n_fields, first, n_sbkz = EXPECTED[sec]
        root = cstr("/" + sec)
        out.append("static_assert(tabellen::anzahlContainer(kQ35Container, %s) == %d, "
                   "\"%s: %d containers expected\");" % (root, n_cont, sec, n_cont))
        out.append("static_assert(tabellen::anzahlListen(kQ35Container, %s) == %d, "
                   "\"%s: %d /Einz lists expected\");" % (root, n_einz, sec, n_einz))
        out.append("static_assert(tabellen::felderIn(kQ35FeldTabellen, %s, %d, %d), "
                   "\"%s: fields %d to %d expected\");"
                   % (root, first, first + n_fields, sec, first, first + n_fields - 1))
        out.append("static_assert(tabellen::anzahlSbKz(kQ35FeldTabellen, %s) == %d, "
                   "\"%s: %d SbKz entries expected\");" % (root, n_sbkz, sec, n_sbkz))
    out.append("")
    out.append("}  // namespace mirt_q35_2022")
    return "\n".join(out) + "\n"


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("source", help="Markdown description of the form")
    ap.add_argument("-o", "--out", default=os.path.join(here, "..", "validator", "meta"),
                    help="output directory (default: validator/meta)")
    args = ap.parse_args(argv)
    with open(args.source, encoding="utf-8") as fh:
        text = fh.read()
    lines = text.split("\n")
    try:
        rows = parse_rows(lines)
        fmts = parse_formats(lines)
        desc = parse_description(lines)
        marks = parse_header_marks(text)
        ranges, nchars = parse_permitted_chars(lines)
        containers, fields, by_section = build(rows, fmts, marks)
        check(containers, fields, fmts, by_section, lines, text)
        code = generate(desc, containers, fields, fmts, ranges, nchars)
    except GenError as e:
        print("gen_q35_meta: %s" % e, file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    target = os.path.join(args.out, "Q35Tabellen.cpp")
    with open(target, "w", encoding="utf-8", newline="\n") as fh:
        fh.write(code)
    print("gen_q35_meta: %d containers, %d fields, %d formats -> %s"
          % (len(containers), len(fields), len(fmts), os.path.relpath(target)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
