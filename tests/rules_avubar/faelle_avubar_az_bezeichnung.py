"""Cases of the row designations of the study room's and the intangible
assets' lists (rules 606503, 606504, 606515); the oracle computes every
finding of the study room, the intangible assets and the vehicle sums."""

from avubar_az_iwg import LUECKEN, REGELN, fall, gruppe_summe, gruppe_zeile  # noqa: F401

FAELLE = [
    fall("land share: row 3 without designation with a closing value",
         dict(gruppe_zeile("AZ_GuB", 3, ende="5,00"), **gruppe_summe("AZ_GuB", ende="5,00"))),
    fall("land share: a designated row with amounts, one without amounts, one with neither",
         dict(gruppe_zeile("AZ_GuB", 1, bez="Zimmer", anfang="100,00", ende="100,00"),
              **gruppe_zeile("AZ_GuB", 2, bez="leer"),
              **gruppe_summe("AZ_GuB", anfang="100,00", ende="100,00"))),
    fall("land share: rows 2 and 7 without designation, in order",
         dict(gruppe_zeile("AZ_GuB", 1, bez="a", kosten="1,00"), **gruppe_zeile("AZ_GuB", 2, kosten="2,00"),
              **gruppe_zeile("AZ_GuB", 3, bez="c", kosten="3,00"), **gruppe_zeile("AZ_GuB", 7, kosten="7,00"),
              **gruppe_summe("AZ_GuB", kosten="13,00")), geordnet=True),
    fall("land share: an amount 0,00 without designation", gruppe_zeile("AZ_GuB", 4, abgang="0,00")),
    fall("building share: only the depreciation, no designation", gruppe_zeile("AZ_Geb", 1, afa="30,00")),
    fall("building share: only the depreciation, designated", gruppe_zeile("AZ_Geb", 1, bez="Zimmer", afa="30,00")),
    fall("building share: each amount column alone without designation, rows 1 to 6",
         dict(gruppe_zeile("AZ_Geb", 1, kosten="1,00"), **gruppe_zeile("AZ_Geb", 2, anfang="2,00"),
              **gruppe_zeile("AZ_Geb", 3, zugang="-3,00"), **gruppe_zeile("AZ_Geb", 4, afa="4,00"),
              **gruppe_zeile("AZ_Geb", 5, abgang="5,00"), **gruppe_zeile("AZ_Geb", 6, ende="6,00"))),
    fall("intangible assets: only the depreciation, no designation", gruppe_zeile("IWG", 1, afa="30,00")),
    fall("intangible assets: each amount column alone without designation, rows 1 to 6",
         dict(gruppe_zeile("IWG", 1, kosten="1,00"), **gruppe_zeile("IWG", 2, anfang="2,00"),
              **gruppe_zeile("IWG", 3, zugang="3,00"), **gruppe_zeile("IWG", 4, afa="4,00"),
              **gruppe_zeile("IWG", 5, abgang="5,00"), **gruppe_zeile("IWG", 6, ende="6,00"))),
    fall("intangible assets: designated rows", dict(gruppe_zeile("IWG", 1, bez="Lizenz", kosten="9,00"),
                                                    **gruppe_zeile("IWG", 2, bez="Patent", anfang="1,00"))),
    fall("intangible assets: row 99 only, without designation", gruppe_zeile("IWG", 99, abgang="1,00")),
    fall("building share rows beside a land-share row 5: the visited rows 1 to 4 hold nothing",
         dict(gruppe_zeile("AZ_GuB", 5, bez="e", anfang="1,00", ende="1,00"),
              **gruppe_zeile("AZ_Geb", 1, anfang="2,00", ende="2,00"))),
    fall("no AVUBAR", {}),
]
FAELLE.append(fall("AVUBAR left out of a declaration with undesignated rows",
                   dict(gruppe_zeile("AZ_GuB", 1, kosten="1,00"), **gruppe_zeile("IWG", 2, afa="1,00")),
                   ohne=("/AVUBAR",)))
