"""Cases of the flat-rate forestry expenses (/LuF/Forst_BAus_P51, lines 13
to 16) and of their receipts against the business receipts of the main form."""

import fractions

from faelle import Fall
from vorsatz_luf import HAUPTFORM, auf_cent, forst, nur

SUITE = ["vorsatz_luf/forst.def"]

ANTRAG = {"E6701201": "1"}
# Main-form receipts high enough for every case below that does not test them.
EINNAHMEN = {"E6000401": "100000,00"}


def text(x):
    """An amount as the form writes it."""
    cent = x * 100
    assert cent.denominator == 1
    vorzeichen = "-" if cent < 0 else ""
    return "%s%d,%02d" % (vorzeichen, abs(cent.numerator) // 100, abs(cent.numerator) % 100)


def betrag(s):
    return fractions.Fraction(s.replace(",", "."))


def konsistent(stamm, eingeschlagen):
    """Lines 14 to 16 consistent for the two receipts: the rates rounded up
    to the cent, the total their sum."""
    w = dict(ANTRAG, **EINNAHMEN)
    summe = fractions.Fraction(0)
    for einnahmen, feld_e, feld_p, satz in ((stamm, "E6701301", "E6701302", fractions.Fraction(20, 100)),
                                            (eingeschlagen, "E6701401", "E6701402", fractions.Fraction(55, 100))):
        if einnahmen is not None:
            pauschal = auf_cent(satz * betrag(einnahmen))
            w[feld_e], w[feld_p] = einnahmen, text(pauschal)
            summe += pauschal
    if stamm is not None or eingeschlagen is not None:
        w["E6701501"] = text(summe)
    return w


def fall(name, werte, *regeln):
    return Fall(name, werte, nur(forst, *regeln))


def satzfall(zeile, einnahmen, abweichung, *regeln):
    """Line 14 or 15 with the expected amount shifted by `abweichung` cents."""
    feld_e, feld_p, satz = {14: ("E6701301", "E6701302", fractions.Fraction(20, 100)),
                            15: ("E6701401", "E6701402", fractions.Fraction(55, 100))}[zeile]
    pauschal = auf_cent(satz * betrag(einnahmen)) + fractions.Fraction(abweichung, 100)
    w = dict(ANTRAG, **EINNAHMEN, **{feld_e: einnahmen, feld_p: text(pauschal), "E6701501": text(pauschal)})
    return fall("line %d: %s receipts, flat rate %+d cents" % (zeile, einnahmen, abweichung), w, *regeln)


FAELLE = [
    fall("consistent lines 14 to 16", konsistent("1000,00", "100,01")),
    fall("only line 15, consistent", konsistent(None, "0,01")),
    fall("no application, receipts of line 14 only", dict(EINNAHMEN, E6701301="1000,00"), "670100", "670101"),
    fall("no application, flat rates only", dict(EINNAHMEN, E6701302="200,00", E6701402="55,00"),
         "670101", "670103", "670105"),
    fall("no application, only the total", dict(EINNAHMEN, E6701501="200,00"), "670100", "670107"),
    satzfall(14, "1000,00", 0),
    satzfall(14, "1000,00", -1, "670102"),
    satzfall(14, "1000,00", 1, "670102"),
    # 20 percent of 100,01 is 20,002: 20,01 is expected, 20,00 is reported.
    satzfall(14, "100,01", 0),
    satzfall(14, "100,01", -1, "670102"),
    # 55 percent of 100,01 is 55,0055, of 0,01 it is 0,0055: both rounded up.
    satzfall(15, "100,01", 0),
    satzfall(15, "100,01", -1, "670104"),
    satzfall(15, "0,01", 0),
    satzfall(15, "0,01", -1, "670104"),
    satzfall(14, "0,00", 0),
    satzfall(14, "0,00", 1, "670102"),
    fall("the total with only the line-15 amount, equal", dict(ANTRAG, **EINNAHMEN, E6701402="55,00",
                                                               E6701501="55,00"), "670103"),
    fall("the total with only the line-15 amount, one cent off", dict(ANTRAG, **EINNAHMEN, E6701402="55,00",
                                                                      E6701501="55,01"), "670103", "670106"),
    fall("the total differs from both amounts", dict(konsistent("1000,00", "100,00"), E6701501="255,01"), "670106"),
    fall("the total with both amounts empty", dict(ANTRAG, **EINNAHMEN, E6701501="10,00"), "670107"),
    fall("flat rates without a total", dict(ANTRAG, **EINNAHMEN, E6701301="100,00", E6701302="20,00"), "670105"),
]


def hauptform(name, werte, einnahmen, *regeln):
    """Forestry receipts consistent in themselves against the main-form totals given."""
    w = konsistent(*einnahmen)
    del w["E6000401"]
    w.update(werte)
    return fall(name, w, *regeln)


SUMME = fractions.Fraction(0)
VERTEILT = {}
for i, f in enumerate(HAUPTFORM):
    VERTEILT[f] = text(fractions.Fraction(100 * (i + 1), 1))
    SUMME += 100 * (i + 1)
FAELLE += [
    # Receipts equal to the five totals together (1.500,00), and one cent above.
    hauptform("receipts equal to the main-form receipts", VERTEILT, (text(SUMME - 500), "500,00")),
    hauptform("receipts one cent above the main-form receipts", VERTEILT, (text(SUMME - 500), "500,01"),
              "670108"),
    hauptform("a negative main-form total lowers the sum", dict(VERTEILT, E6000101="-100,00"),
              (text(SUMME - 500), "500,00"), "670108"),
    hauptform("line 12 of the main form does not count", {"E6000201": "5000,00", "E6000401": "100,00"},
              ("100,01", None), "670108"),
    hauptform("no main-form receipts at all", {}, ("0,01", None), "670108"),
    hauptform("no forestry receipts", {"E6000401": "-100,00"}, (None, None)),
]
