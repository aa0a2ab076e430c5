#!/usr/bin/env python3
"""Generates the built-in character table of util/utf8str in two stages.

  extract TEXT_FILE [OUT]   reads the repertoire, the class map and the
                            exceptions from the table's written description
                            (a Markdown file given on the command line) and
                            writes the small extraction file
                            (default: util/utf8str/CharacterRepertoire.txt).
  build [IN] [OUT]          turns the extraction file into the X-macro table
                            (default: util/utf8str/CharacterTable.def).
  check [IN] [DEF]          rebuilds the table from the extraction file and
                            fails when it differs from the committed one.

Only the second stage runs in the tests; it needs nothing but Python 3
(unicodedata for the general categories and case mappings, the iso8859_15
codec for the Latin-9 bytes).
"""
import difflib
import os
import re
import sys
import unicodedata

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DEFAULT_EXTRACT = os.path.join(ROOT, "util", "utf8str", "CharacterRepertoire.txt")
DEFAULT_DEF = os.path.join(ROOT, "util", "utf8str", "CharacterTable.def")

DIRECT_ENTRIES = 512       # code points 0..511 are stored by position
END_CODE_POINT = 0xFFFF    # empty entry and end of the list
NO_CLASS = 20
LATIN9_FLAG = 1 << 16

# Unicode simple case mappings that Python's str.lower()/str.upper() (full
# mappings) do not give as one character.
SIMPLE_LOWER = {0x0130: 0x0069}

CONTROL_WORDS = {"tab": 0x09, "line feed": 0x0A, "carriage return": 0x0D}


def fail(msg):
    sys.stderr.write("gen_character_table: %s\n" % msg)
    sys.exit(1)


# ---------------------------------------------------------------- stage 1

def find_item(lines, start):
    for line in lines:
        if line.startswith(start):
            return line[len(start):].strip()
    fail("no line starting with %r" % start)


def extract(text):
    lines = [l.rstrip("\n") for l in text.splitlines()]
    out = []

    ranges = find_item(lines, "- Repertoire, in hexadecimal ranges:")
    ranges = ranges.split(".")[0]
    for item in ranges.split(","):
        m = re.fullmatch(r"\s*([0-9A-F]{4})(?:-([0-9A-F]{4}))?\s*", item)
        if not m:
            fail("bad range %r" % item)
        out.append("range %s %s" % (m.group(1), m.group(2) or m.group(1)))

    classes = find_item(lines, "- Classes:")
    m = re.search(r"\(([^)]*)\),\s*except that(.*)$", classes)
    if not m:
        fail("class map not found")
    for item in m.group(1).split(";"):
        c = re.fullmatch(r"\s*([A-Z][a-z]):\s*(\d+)/(\d+)\s*", item)
        if not c:
            fail("bad class item %r" % item)
        out.append("class %s %s %s" % c.groups())
    pending = []
    for tok in re.finditer(r"U\+([0-9A-F]{4})|\((\d+)/(\d+)\)", m.group(2)):
        if tok.group(1):
            pending.append(tok.group(1))
        else:
            for cp in pending:
                out.append("force %s %s %s" % (cp, tok.group(2), tok.group(3)))
            pending = []
    if pending:
        fail("forced class without a class pair")

    partner = find_item(lines, "- Case partner:")
    for cp in re.findall(r"none for U\+([0-9A-F]{4})", partner):
        out.append("no-partner %s" % cp)

    latin9 = find_item(lines, "- Latin-9 code:")
    m = re.search(r"except (.*?), which carry their byte without the flag", latin9)
    if not m:
        fail("Latin-9 exceptions not found")
    rest = m.group(1)
    for word, cp in CONTROL_WORDS.items():
        if re.search(r"\b%s\b" % word, rest):
            out.append("latin9-unflagged %04X" % cp)
    for cp in re.findall(r"U\+([0-9A-F]{4})", rest):
        out.append("latin9-unflagged %s" % cp)

    head = ["# Permitted repertoire of the built-in character table and its exceptions.",
            "# Extracted by scripts/gen_character_table.py; input of its 'build' stage.",
            "#   range FIRST LAST            code points (hex) in the repertoire",
            "#   class CATEGORY COARSE FINE  classes of a Unicode general category",
            "#   force CP COARSE FINE        classes set for one code point",
            "#   no-partner CP               code point without a case partner",
            "#   latin9-unflagged CP         ISO 8859-15 byte kept, Latin-9 flag not set"]
    return "\n".join(head + out) + "\n"


# ---------------------------------------------------------------- stage 2

def read_extraction(text):
    repertoire, classes, forced, no_partner, unflagged = [], {}, {}, set(), set()
    for n, line in enumerate(text.splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        f = line.split()
        try:
            if f[0] == "range":
                a, b = int(f[1], 16), int(f[2], 16)
                if b < a:
                    raise ValueError
                repertoire.extend(range(a, b + 1))
            elif f[0] == "class":
                classes[f[1]] = (int(f[2]), int(f[3]))
            elif f[0] == "force":
                forced[int(f[1], 16)] = (int(f[2]), int(f[3]))
            elif f[0] == "no-partner":
                no_partner.add(int(f[1], 16))
            elif f[0] == "latin9-unflagged":
                unflagged.add(int(f[1], 16))
            else:
                raise ValueError
        except (ValueError, IndexError):
            fail("line %d of the extraction file: %r" % (n, line))
    if sorted(set(repertoire)) != repertoire:
        fail("repertoire ranges overlap or are not ascending")
    return repertoire, classes, forced, no_partner, unflagged


def single(s):
    return ord(s) if len(s) == 1 else None


def entry(cp, members, classes, forced, no_partner, unflagged):
    ch = chr(cp)
    if cp in forced:
        coarse, fine = forced[cp]
    else:
        cat = unicodedata.category(ch)
        if cat not in classes:
            fail("U+%04X has the category %s, which has no classes" % (cp, cat))
        coarse, fine = classes[cat]
    try:
        byte = ch.encode("iso8859_15")[0]
        latin9 = byte if cp in unflagged else byte | LATIN9_FLAG
    except UnicodeEncodeError:
        latin9 = 0
    partner = None
    if cp not in no_partner:
        if fine == 6:
            partner = SIMPLE_LOWER.get(cp, single(ch.lower()))
        elif fine == 7:
            partner = single(ch.upper())
    if partner is None or partner == cp or partner not in members:
        partner = 0
    return (cp, coarse, fine, latin9, partner)


def build(text):
    repertoire, classes, forced, no_partner, unflagged = read_extraction(text)
    members = set(repertoire)
    rows = []
    for cp in range(DIRECT_ENTRIES):
        if cp in members:
            rows.append(entry(cp, members, classes, forced, no_partner, unflagged))
        else:
            rows.append((END_CODE_POINT, NO_CLASS, NO_CLASS, 0, 0))
    for cp in repertoire:
        if cp >= DIRECT_ENTRIES:
            rows.append(entry(cp, members, classes, forced, no_partner, unflagged))
    rows.append((END_CODE_POINT, NO_CLASS, NO_CLASS, 0, 0))

    out = ["// Generated by scripts/gen_character_table.py from CharacterRepertoire.txt",
           "// (Unicode %s general categories and case mappings); do not edit."
           % unicodedata.unidata_version,
           "// %d entries: code points 0..511 by position (0xFFFF marks an empty entry),"
           % len(rows),
           "// then the permitted code points from U+0200 up in ascending order, then the end entry.",
           "// MIRT_CHARACTER(codePoint, coarseClass, fineClass, latin9Code, casePartner)"]
    for r in rows:
        out.append("MIRT_CHARACTER(0x%04X, %d, %d, 0x%05X, 0x%04X)" % r)
    return "\n".join(out) + "\n"


def strip_version(text):
    # The Unicode version of the generating interpreter is informative only.
    return re.sub(r"\(Unicode [^ ]+ ", "(Unicode ", text, count=1)


def main(argv):
    if len(argv) < 2 or argv[1] not in ("extract", "build", "check"):
        sys.stderr.write(__doc__)
        return 2
    cmd, args = argv[1], argv[2:]
    if cmd == "extract":
        if not args:
            fail("extract needs the description file")
        with open(args[0], encoding="utf-8") as f:
            result = extract(f.read())
        with open(args[1] if len(args) > 1 else DEFAULT_EXTRACT, "w", encoding="utf-8") as f:
            f.write(result)
        return 0
    src = args[0] if args else DEFAULT_EXTRACT
    dst = args[1] if len(args) > 1 else DEFAULT_DEF
    with open(src, encoding="utf-8") as f:
        result = build(f.read())
    if cmd == "build":
        with open(dst, "w", encoding="utf-8") as f:
            f.write(result)
        return 0
    with open(dst, encoding="utf-8") as f:
        committed = f.read()
    if strip_version(committed) != strip_version(result):
        sys.stdout.writelines(difflib.unified_diff(
            committed.splitlines(True), result.splitlines(True), dst, "regenerated", n=1))
        print("gen_character_table: %s differs from its regeneration" % dst)
        return 1
    print("gen_character_table: %s matches its regeneration" % dst)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
