"""Cases of the disposal of company shares against the main form's profit
correction (rule 600649); the oracle computes every finding of the financial
assets, the current assets and the pools from the values."""

from fractions import Fraction

from avubar_finanz import LUECKEN, SUITE, cent, fall, gruppe_summe, zeilen  # noqa: F401
from faelle import betrag


def abgang(summe, **hauptformular):
    """The shares sums: opening 10000,00, the disposals `summe` and the
    closing value they leave; the main form's correction fields (gesamt
    E6006902, korrektur E6006903) as given."""
    w = gruppe_summe("UA", anfang="10000,00", abgang=summe)
    try:
        w["E6007423"] = cent(Fraction(10000) - betrag(summe or "0,00"))
    except (TypeError, ValueError, AttributeError):
        w["E6007423"] = "10000,00"
    felder = {"gesamt": "E6006902", "korrektur": "E6006903"}
    w.update({felder[k]: v for k, v in hauptformular.items()})
    return w


FAELLE = [
    fall("disposals sum 5000,00, no correction", abgang("5000,00")),
    fall("disposals sum 0,01, no correction", abgang("0,01")),
    fall("disposals sum 5000,00, only the correction amount 0,00", abgang("5000,00", korrektur="0,00")),
    fall("disposals sum 5000,00, only the correction amount -250,00", abgang("5000,00", korrektur="-250,00")),
    fall("disposals sum 5000,00, only the total correction", abgang("5000,00", gesamt="-2000,00")),
    fall("disposals sum 0,00, no correction", abgang("0,00")),
    fall("no disposals sum, no correction", abgang(None)),
    # The rule reads the sum only: disposals in the rows draw the missing sum.
    fall("disposals in rows 1 and 2 only, no correction",
         zeilen("UA", (1, dict(anfang="100,00", abgang="100,00", ende="0,00")),
                (2, dict(anfang="50,00", abgang="10,00", ende="40,00")))),
    fall("a disposals sum that is no amount, no correction", abgang("fünf"),
         formal=[("zahlHatUngueltigeZeichen", "E6007421")]),
]
