"""The importer library of the rule tables: what turns the Markdown
description of a year's rules into the rows of rules/**/*.def.

    modell     the one rule model (Regel), the checks of names, ids, counts and
               the place in a script that a check's message names (stelle);
    zellen     the cell readers, one meaning each (code, wort, zitat, feldnamen,
               felder_in, code_felder, markierte_felder, code_terme, ...);
    markdown   sections and tables of a Markdown document;
    formular   the form's fields from the committed tables, the check of a
               range shape, the kit's families, the bodies beside the rows,
               the keys a rule's anchor gives it, the rows of a written .def,
               the keys of the dispatch lists;
    zeilen     the row writer: the range shapes, the row head (written there
               alone), the rows, the head of a .def, the files and an
               importer's command line;
    register   what the importers of the asset register share.

The importers of the sections are scripts/gen_*_regeln.py; the driver that
runs them over a folder of descriptions is scripts/import_rules.py. The rows
are kept by hand: an importer is run only for a new year's tables, and its
output is compared with the committed rows before it replaces them.
Standard library only.
"""

from .formular import (TABELLEN, WURZEL, Formfelder, Gruppenfelder, dispatch_schluessel,
                       kit_familien, koerper_im_ordner, pruefe_gestalt, pruefe_koerper, schluessel_zum_anker,
                       tabellen_von, zeilen_der_def)
from .modell import Fehler, Regel, lies_abschnitte, pruefe_anzahl, pruefe_kennung, pruefe_regeln, stelle
from .zeilen import (ZEILENFORM, ZEILENFORM_KURZ, befehlszeile, c_text, def_text, feldliste, gestalt,
                     haupt, kit_argumente, kopf, kopfzeile, regel_zeile, schreibe, schreibe_defs, verteile,
                     zahl_der_zeilen, zeile_der_regel)
from .zellen import (ausdruck_terme, code, code_felder, code_terme, erster_code, feld_id, feldnamen, felder_in,
                     gruppen, markierte_felder, meldungen, satz, wort, zeichen, zeilen_der_datei, zelle, zitat,
                     zitat_in, zitate)

__all__ = [
    "TABELLEN",
    "WURZEL",
    "Formfelder",
    "Gruppenfelder",
    "dispatch_schluessel",
    "gestalt",
    "kit_familien",
    "koerper_im_ordner",
    "pruefe_gestalt",
    "pruefe_koerper",
    "schluessel_zum_anker",
    "tabellen_von",
    "zeilen_der_def",
    "Fehler",
    "Regel",
    "lies_abschnitte",
    "pruefe_anzahl",
    "pruefe_kennung",
    "pruefe_regeln",
    "stelle",
    "ZEILENFORM",
    "ZEILENFORM_KURZ",
    "befehlszeile",
    "c_text",
    "def_text",
    "feldliste",
    "haupt",
    "kit_argumente",
    "kopf",
    "kopfzeile",
    "regel_zeile",
    "schreibe",
    "schreibe_defs",
    "verteile",
    "zahl_der_zeilen",
    "zeile_der_regel",
    "ausdruck_terme",
    "code",
    "code_felder",
    "code_terme",
    "erster_code",
    "feld_id",
    "feldnamen",
    "felder_in",
    "gruppen",
    "markierte_felder",
    "meldungen",
    "satz",
    "wort",
    "zeichen",
    "zeilen_der_datei",
    "zelle",
    "zitat",
    "zitat_in",
    "zitate",
]
