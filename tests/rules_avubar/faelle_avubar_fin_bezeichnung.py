"""Cases of the row designations of the financial assets, the current assets
and the pool of the year (rules 606510, 606512 to 606514); the oracle
computes every finding of these sections from the values."""

from avubar_finanz import LUECKEN, SUITE, fall, gruppe_zeile, zeilen  # noqa: F401

FAELLE = [
    fall("current assets row 1: only disposals, no designation", gruppe_zeile("UV", 1, abgang="100,00")),
    fall("current assets row 1: designation and every amount",
         gruppe_zeile("UV", 1, bez="Wertpapiere", kosten="500,00", zugang="0,00", abgang="100,00", ende="400,00")),
    fall("shares row 1: only the closing value 0,00, no designation", gruppe_zeile("UA", 1, ende="0,00")),
    fall("shares row 1: only a designation", gruppe_zeile("UA", 1, bez="GmbH-Anteil")),
    fall("other financial assets row 1: only the cost, no designation", gruppe_zeile("AND", 1, kosten="10,00")),
    fall("other financial assets row 2 without designation, row 1 with one",
         dict(gruppe_zeile("AND", 1, bez="Darlehen", anfang="5,00", ende="5,00"),
              **gruppe_zeile("AND", 2, anfang="7,00", ende="7,00"))),
    fall("pool row 1: only the release, no designation", gruppe_zeile("VZ", 1, afa="40,00")),
    fall("pool row 1: a designation and no amounts", gruppe_zeile("VZ", 1, bez="Werkzeuge")),
    fall("pool rows 1 and 3 without designation, row 2 with one",
         dict(gruppe_zeile("VZ", 1, zugang="100,00", afa="20,00", ende="80,00"),
              **gruppe_zeile("VZ", 2, bez="Werkzeuge", zugang="50,00", afa="10,00", ende="40,00"),
              **gruppe_zeile("VZ", 3, zugang="5,00", afa="1,00", ende="4,00")), geordnet=True),
    # A refused amount is not given for hatWert: no designation finding.
    fall("shares row 1: only a negative opening value, no designation", gruppe_zeile("UA", 1, anfang="-5,00"),
         formal=[("zahlMitVorzeichen", "E6007414[1]")]),
    fall("shares row 1: only negative additions (signed), no designation", gruppe_zeile("UA", 1, zugang="-5,00")),
]
