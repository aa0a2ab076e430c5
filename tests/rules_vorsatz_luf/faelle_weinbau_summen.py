"""Cases of the viticulture total of line 12, the choice of the actual
expenses (line 5) and the confirmation of line 4 (/LuF/Weinbau, /LuF/Allg)."""

from faelle import Fall
from vorsatz_luf import AUSGABEN, BESTAETIGUNG, EINTRAG, nur, weinbau_summen

SUITE = ["vorsatz_luf/weinbau_summen.def"]

# A complete line 6 and line 7, so that the line rules stay silent where it matters.
ZEILE6 = {"E6700601": "240", "E6700602": "0,25", "E6700603": "60,00"}
BESTAETIGT = {"E6700401": "1"}


def fall(name, werte, *regeln):
    return Fall(name, werte, nur(weinbau_summen, *regeln))


FAELLE = [
    fall("no LuF entries", {}),
    fall("only the forestry application", {"E6701201": "1"}),
    fall("total 100,00 against 60,00 + 39,99", dict(ZEILE6, **BESTAETIGT, E6700702="39,99", E6701101="100,00"),
         "670013"),
    fall("total 100,00 against 60,00 + 40,00", dict(ZEILE6, **BESTAETIGT, E6700702="40,00", E6701101="100,00")),
    fall("total 100,00 against 60,00 + 40,01", dict(ZEILE6, **BESTAETIGT, E6700702="40,01", E6701101="100,00"),
         "670013"),
    fall("every line expense", dict(BESTAETIGT, **{f: "%d,%02d" % (i + 1, i) for i, f in enumerate(AUSGABEN)},
                                    E6701101="21,15")),
    fall("a total without any line expense", dict(BESTAETIGT, E6700601="240", E6701101="60,00"), "670014"),
    fall("a total of 0,00 without any line expense", dict(BESTAETIGT, E6701101="0,00"), "670014"),
    fall("one expense of line 9 without a total", dict(BESTAETIGT, E6700902="12,00"), "670012"),
    fall("reference amounts without expenses or total", dict(BESTAETIGT, E6700601="240", E6700703="0,45")),
    fall("0,00 against 0,00", dict(BESTAETIGT, E6700603="0,00", E6701101="0,00")),
    fall("actual expenses with only the total", dict(BESTAETIGT, E6700501="1", E6701101="60,00"), "670000",
         "670014"),
    fall("actual expenses with only expenses", dict(BESTAETIGT, E6700501="1", E6700702="5,00"), "670012"),
    fall("actual expenses with a reference amount of line 11, no confirmation", {"E6700501": "1", "E6701004": "1,10"},
         "670000", "670050"),
    fall("no confirmation, only the receipts of line 14", {"E6701301": "100,00"}, "670050"),
    fall("no confirmation, only the flat rate of line 14", {"E6701302": "20,00"}),
    fall("no confirmation, only the application of line 13", {"E6701201": "1"}),
    fall("no confirmation, only the forestry total", {"E6701501": "20,00"}, "670050"),
    fall("no confirmation, only the line-5 choice", {"E6700501": "1"}),
]
# Each of the 13 entry fields alone draws the confirmation rule (the total
# alone also the rule of a total without expenses).
GANZZAHLIG = ("E6700601", "E6700701", "E6700801", "E6700901", "E6701001", "E6701005")
FAELLE += [fall("no confirmation, only %s" % f, {f: "1" if f in GANZZAHLIG else "1,00"},
                *(["670050", "670014"] if f == "E6701101" else ["670050"]))
           for f in EINTRAG]
