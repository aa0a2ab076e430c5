"""Cases of the residual value of the third earlier pool, the final release
of the fourth and the total of releases (rules 606836, 606959, 606960); the
oracle computes every finding, the total with fractions.Fraction."""

from avubar_finanz import AUFLOESUNGEN, GESAMT, LUECKEN, SUITE, betragssumme, fall, vorjahr  # noqa: F401


def vzm3(anfang, afa, ende):
    return fall("third earlier pool: opening %s, release %s, residual %s" % (anfang, afa, ende),
                vorjahr("VZm3", anfang, afa, ende))


def vzm4(anfang, afa):
    return fall("fourth earlier pool: opening %s, release %s" % (anfang, afa), vorjahr("VZm4", anfang, afa))


def gesamt(total, *aufloesungen, name=None):
    """The total against the five release amounts (None: not given), each
    pool with its other values consistent."""
    w = {GESAMT: total} if total is not None else {}
    for feld, v in zip(AUFLOESUNGEN, aufloesungen):
        if v is not None:
            w[feld] = v
    w.update(pools_um(w))
    return fall(name or "total %s against releases %s" % (total, aufloesungen), w)


def pools_um(w):
    """Opening values and residual values that make each given release consistent."""
    aus = {}
    anfang = {"E6017393": ("E6017392", "E6017394"), "E6017397": ("E6017396", "E6017398"),
              "E6017402": ("E6017401", "E6017403"), "E6017406": ("E6017405", None)}
    for afa, (a, e) in anfang.items():
        if afa in w:
            aus[a] = w[afa]
            if e:
                aus[e] = "0,00"
    if "E6007394" in w:
        aus.update({"E6007393": w["E6007394"], "E6007395": "0,00"})
    return aus


FAELLE = [
    vzm3("1000,00", "200,00", "800,00"),
    vzm3("1000,00", "200,00", "900,00"),
    vzm3("1000,00", "200,00", "0,00"),
    vzm3("1000,00", None, "1000,00"),
    vzm3("1000,00", None, "800,00"),
    vzm3("100,00", "150,00", "0,00"),
    vzm3("100,00", "150,00", "50,00"),
    vzm3("100,00", "100,00", "0,00"),
    vzm3("100,00", "100,00", "0,01"),
    vzm3(None, "100,00", "0,00"),
    vzm3("100,00", "10,00", None),
    vzm4("600,00", "600,00"),
    vzm4("600,00", "500,00"),
    vzm4("600,00", "700,00"),
    vzm4("600,00", "0,00"),
    vzm4("600,00", "600,01"),
    vzm4("600,00", None),
    vzm4(None, "600,00"),
    gesamt("500,00", "200,00", "100,00", "100,00", "100,00", None),
    gesamt("499,99", "200,00", "100,00", "100,00", "100,00", None),
    gesamt("0,00", "200,00", "100,00", "100,00", "100,00", None),
    gesamt(betragssumme("0,01", "0,02", "0,03", "0,04", "0,05"), "0,01", "0,02", "0,03", "0,04", "0,05"),
    gesamt("0,14", "0,01", "0,02", "0,03", "0,04", "0,05"),
    gesamt("300,00", None, None, None, None, None, name="total 300,00, no release amount"),
    gesamt(None, "200,00", "100,00", None, None, None, name="releases 200,00 and 100,00, no total"),
    # The year's pool enters through its sum field only, not its rows.
    fall("total 100,00, the year's pool only in rows (release 50,00), first earlier year 100,00",
         dict({GESAMT: "100,00", "E6007384[1]": "50,00", "E6007385[1]": "50,00", "E6007386[1]": "0,00",
               "E6007381[1]": "Werkzeuge"}, **vorjahr("VZm1", "100,00", "100,00", "0,00"))),
    fall("total 150,00, the year's pool only in rows (release 50,00), first earlier year 100,00",
         dict({GESAMT: "150,00", "E6007384[1]": "50,00", "E6007385[1]": "50,00", "E6007386[1]": "0,00",
               "E6007381[1]": "Werkzeuge"}, **vorjahr("VZm1", "100,00", "100,00", "0,00"))),
]
