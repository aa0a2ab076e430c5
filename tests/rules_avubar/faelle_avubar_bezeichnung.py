"""Cases of the row designations of the land and buildings lists
(/AVUBAR/Grundstueck, rules 606500 to 606502); the oracle computes every
finding of the section."""

from avubar_grundstueck import LUECKEN, SUITE, fall, gruppe_summe, gruppe_zeile  # noqa: F401

FAELLE = [
    fall("land: an amount without designation in row 1",
         dict(gruppe_zeile("Grund_u_Boden", 1, kosten="100,00"), **gruppe_summe("Grund_u_Boden", kosten="100,00"))),
    fall("land: a designation with amounts", dict(
        gruppe_zeile("Grund_u_Boden", 1, bez="Acker", anfang="100,00", ende="100,00"),
        **gruppe_summe("Grund_u_Boden", anfang="100,00", ende="100,00"))),
    fall("land: a designation without amount", gruppe_zeile("Grund_u_Boden", 1, bez="Acker")),
    fall("land: rows 2 and 7 without designation, the others with",
         dict(gruppe_zeile("Grund_u_Boden", 1, bez="a", kosten="1,00"),
              **gruppe_zeile("Grund_u_Boden", 2, kosten="2,00"),
              **gruppe_zeile("Grund_u_Boden", 3, bez="c", kosten="3,00"),
              **gruppe_zeile("Grund_u_Boden", 7, kosten="7,00"),
              **gruppe_summe("Grund_u_Boden", kosten="13,00")), geordnet=True),
    fall("land: an amount 0,00 without designation", gruppe_zeile("Grund_u_Boden", 4, abgang="0,00")),
    fall("buildings: only a negative addition", gruppe_zeile("Gebaeude", 1, zugang="-50,00")),
    fall("buildings: only a negative special depreciation", gruppe_zeile("Gebaeude", 2, sonder="-10,00")),
    fall("buildings: only a depreciation, designated", gruppe_zeile("Gebaeude", 1, bez="Halle", afa="30,00")),
    fall("buildings: each amount column alone without designation, rows 1 to 7",
         dict(gruppe_zeile("Gebaeude", 1, kosten="1,00"), **gruppe_zeile("Gebaeude", 2, anfang="2,00"),
              **gruppe_zeile("Gebaeude", 3, zugang="3,00"), **gruppe_zeile("Gebaeude", 4, sonder="4,00"),
              **gruppe_zeile("Gebaeude", 5, afa="5,00"), **gruppe_zeile("Gebaeude", 6, abgang="6,00"),
              **gruppe_zeile("Gebaeude", 7, ende="7,00"))),
    fall("other rights: each amount column alone without designation, rows 1 to 6",
         dict(gruppe_zeile("Andere", 1, kosten="1,00"), **gruppe_zeile("Andere", 2, anfang="2,00"),
              **gruppe_zeile("Andere", 3, zugang="3,00"), **gruppe_zeile("Andere", 4, afa="4,00"),
              **gruppe_zeile("Andere", 5, abgang="5,00"), **gruppe_zeile("Andere", 6, ende="6,00"))),
    fall("other rights: a designated row", gruppe_zeile("Andere", 1, bez="Erbbaurecht", anfang="10,00",
                                                         ende="10,00")),
    fall("rows in row 99 only", gruppe_zeile("Andere", 99, abgang="1,00")),
    fall("rows without designation and without Sum elements in all three groups",
         dict(gruppe_zeile("Grund_u_Boden", 1, anfang="1,00", ende="1,00"),
              **gruppe_zeile("Gebaeude", 1, anfang="2,00", ende="2,00"),
              **gruppe_zeile("Andere", 1, anfang="3,00", ende="3,00"))),
    fall("no AVUBAR", {}),
]
