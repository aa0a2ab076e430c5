"""Cases of the completeness of the pooled items and of the total of
releases (rules 609001 to 609008, 609519 to 609522, 609547, 609548); the
oracle computes every finding from the values."""

from avubar_finanz import GESAMT, LUECKEN, SUITE, fall, gruppe_summe, vorjahr, zeilen  # noqa: F401


def jahr(j, anfang=None, afa=None, ende=None):
    return fall("%s: opening %s, release %s, residual %s" % (j, anfang, afa, ende), vorjahr(j, anfang, afa, ende))


FAELLE = [
    jahr("VZm1", anfang="0,00"),
    jahr("VZm1", afa="10,00"),
    jahr("VZm1", ende="10,00"),
    jahr("VZm1", anfang="10,00", afa="10,00", ende="0,00"),
    jahr("VZm2", afa="10,00"),
    jahr("VZm2", anfang="10,00"),
    jahr("VZm2", ende="0,00"),
    jahr("VZm3", afa="10,00"),
    jahr("VZm3", anfang="10,00"),
    jahr("VZm3", ende="0,00"),
    jahr("VZm4", afa="0,00"),
    jahr("VZm4", afa="500,00"),
    jahr("VZm4", anfang="0,00"),
    jahr("VZm4", anfang="500,00"),
    jahr("VZm4", anfang="500,00", afa="500,00"),
    # Format A: a negative value is refused before any rule reads it.
    fall("VZm4: only a negative release", vorjahr("VZm4", afa="-5,00"),
         formal=[("zahlMitVorzeichen", "E6017406")]),
    fall("VZm1 with the residual refused (letters), opening 10,00, no release",
         vorjahr("VZm1", anfang="10,00", ende="zehn"), formal=[("zahlHatUngueltigeZeichen", "E6017394")]),
    fall("year's pool sums: only the release sum", gruppe_summe("VZ", afa="10,00")),
    fall("year's pool sums: only the closing sum", gruppe_summe("VZ", ende="10,00")),
    fall("year's pool sums: only the closing sum 0,00", gruppe_summe("VZ", ende="0,00")),
    fall("year's pool sums: only the additions sum", gruppe_summe("VZ", zugang="10,00")),
    fall("year's pool sums: additions, release and closing", gruppe_summe("VZ", zugang="10,00", afa="2,00",
                                                                           ende="8,00")),
    fall("year's pool row 1: only the release", zeilen("VZ", (1, dict(afa="10,00")))),
    fall("year's pool row 1: only the closing value", zeilen("VZ", (1, dict(ende="10,00")))),
    fall("year's pool row 1: only the additions", zeilen("VZ", (1, dict(zugang="10,00")))),
    fall("year's pool rows 1 and 3 with the release only, row 2 empty",
         zeilen("VZ", (1, dict(afa="1,00")), (3, dict(afa="3,00"))), geordnet=True),
    fall("total of releases alone", {GESAMT: "10,00"}),
    fall("total of releases 0,00 with the fourth year's release 0,00",
         dict({GESAMT: "0,00"}, **vorjahr("VZm4", "0,00", "0,00"))),
    fall("the fourth year's release 0,00, no total, no opening", vorjahr("VZm4", afa="0,00")),
    fall("the third year's release 20,00, no total", vorjahr("VZm3", "20,00", "20,00", "0,00")),
]
