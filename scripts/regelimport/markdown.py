"""Reading sections and tables of a Markdown document, shared by the table
generators of scripts/."""
import pathlib
import re
import sys


def document_lines(doc):
    """The lines of the one document named on the command line; without it the
    usage `doc` stops the script."""
    if len(sys.argv) != 2:
        sys.exit(doc)
    return pathlib.Path(sys.argv[1]).read_text(encoding="utf-8").splitlines()


def matching_lines(lines, pattern):
    """The matches of `pattern` on every line that it matches in full (stripped)."""
    return [m for m in (re.fullmatch(pattern, line.strip()) for line in lines) if m]


def section(lines, title):
    """The lines of the section whose heading ends with ': ' + title."""
    for i, line in enumerate(lines):
        if line.startswith("# ") and line.endswith(": " + title):
            end = next((j for j in range(i + 1, len(lines)) if lines[j].startswith("# ")), len(lines))
            return lines[i + 1:end]
    sys.exit(f"section '{title}' not found")


def cells(row):
    """The stripped cells of one table row."""
    return [c.strip() for c in row.strip().strip("|").split("|")]


def tables_with_cells(part, header):
    """The rows (as cells) of every table whose header row has exactly the
    cells `header`, one list per table, in document order."""
    tables = []
    i = 0
    while i < len(part):
        if part[i].startswith("|") and cells(part[i]) == header:
            rows = []
            j = i + 2  # header and separator
            while j < len(part) and part[j].startswith("|"):
                rows.append(cells(part[j]))
                j += 1
            tables.append(rows)
            i = j
        else:
            i += 1
    return tables


def table_with_header(part, header_start):
    """The header row and the cells of the rows of the first table whose
    header row starts so."""
    for i, line in enumerate(part):
        if line.startswith(header_start):
            rows = []
            for row in part[i + 2:]:
                if not row.startswith("|"):
                    break
                rows.append(cells(row))
            return line, rows
    sys.exit(f"table '{header_start}' not found")


def table_rows(part, header_start):
    """The cells of the rows of the first table whose header row starts so."""
    return table_with_header(part, header_start)[1]
