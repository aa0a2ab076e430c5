"""Cases of the row designations of the movable assets and of the negative
depreciation of other movable assets against the income type (rules 606507
to 606509, 600083); the oracle computes the findings from the values."""

from avubar_bewegliche import BEZEICHNUNG, LUECKEN, NEGATIVE_AFA, fall_in, gruppe_zeile, zeilen  # noqa: F401

REGELN = set(BEZEICHNUNG.values()) | {NEGATIVE_AFA}
fall = fall_in(REGELN)


def andere_afa(afa, art, r=2):
    w = zeilen("Andere", (r, dict(afa=afa, ende="0,00")))
    w["E6000603"] = art
    return fall("other assets row %d depreciation %s, income type %s" % (r, afa, art), w)


FAELLE = [
    fall("vehicles row 1: only the acquisition date", gruppe_zeile("KFZ", 1, datum="01.03.2022")),
    fall("vehicles row 1: designation and every amount", gruppe_zeile(
        "KFZ", 1, bez="Transporter", datum="01.03.2022", kosten="30000,00", anfang="20000,00", zugang="0,00",
        sonder="0,00", afa="5000,00", abgang="0,00", ende="15000,00")),
    fall("vehicles row 1: only the cost 0,00", gruppe_zeile("KFZ", 1, kosten="0,00")),
    fall("vehicles without rows, office row 1 designated", gruppe_zeile("Buero", 1, bez="Tisch", anfang="1,00")),
    fall("office rows 1 and 3 without designation, row 2 with one",
         dict(gruppe_zeile("Buero", 1, anfang="100,00"), **gruppe_zeile("Buero", 2, bez="Tisch", anfang="5,00"),
              **gruppe_zeile("Buero", 3, abgang="7,00")), geordnet=True),
    fall("other assets row 4: only the closing value", zeilen("Andere", (4, dict(bez=None, ende="1,00")))),
    fall("other assets row 1: only additions -5,00", gruppe_zeile("Andere", 1, zugang="-5,00")),
    andere_afa("-100,00", "2"),
    andere_afa("-100,00", "3"),
    andere_afa("-100,00", "1"),
    andere_afa("-100,00", None),
    andere_afa("-0,01", "2"),
    andere_afa("0,00", "2"),
    andere_afa("100,00", "2"),
    andere_afa("-100,00", "2", r=1),
    fall("other assets rows 2 and 3 negative, income type 2",
         dict(zeilen("Andere", (2, dict(afa="-1,00")), (3, dict(afa="-2,00"))), E6000603="2"), geordnet=True),
    # A negative depreciation of vehicles or office equipment is a formal
    # error; the negative-depreciation rule never looks at those groups.
    fall("vehicles row 1 depreciation -100,00", gruppe_zeile("KFZ", 1, bez="PKW", afa="-100,00"),
         formal=[("zahlMitVorzeichen", "E6007320[1]")]),
    fall("office row 1 depreciation -100,00", gruppe_zeile("Buero", 1, bez="PC", afa="-100,00"),
         formal=[("zahlMitVorzeichen", "E6007340[1]")]),
]
