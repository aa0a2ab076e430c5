"""Cases of the ER participant block: name and tax-office number required,
and its four items against the SE participant with the same participant key."""

from er_faelle import BUFA, IDNR, STNR, beteiligte, er, se, verbinde
from faelle import B, Fall

SUITE = ["er/beteiligte.def"]

FAELLE = [
    Fall("ER und SE gleich", beteiligte(1, 2), []),
    Fall("ER mit Steuernummer ohne Namen",
         verbinde(beteiligte(1), er(2, "2", name=None), se(2, "2")), [B("661010", "E6600001[2]")]),
    # Participant 2 holds only SE data: N = 2, and no ER instance 2.
    Fall("Beteiligter nur mit SE", verbinde(beteiligte(1), se(2, "2", name=None, bufa=None)), []),
    Fall("Name ohne Finanzamtsnummer",
         verbinde(beteiligte(1), er(2, "2", bufa=None), se(2, "2")), [B("661015", "E6600003[2]")]),
    Fall("ohne Namen und Finanzamtsnummer",
         verbinde(er(1, "1", name=None, bufa=None), se(1, "1")),
         [B("661010", "E6600001[1]"), B("661015", "E6600003[1]")]),
    Fall("Namen nur in der Schreibung verschieden",
         verbinde(er(1, "1", name="Anna Jäger"), se(1, "1", name="ANNA JÄGER")), [B("661011", "E6600001[1]")]),
    Fall("Name nur in SE", verbinde(er(1, "1", name=None), se(1, "1")), [B("661010", "E6600001[1]")]),
    Fall("Name nur in ER", verbinde(er(1, "1"), se(1, "1", name=None)), []),
    Fall("Schlüssel nur in ER oder nur in SE, Namen verschieden",
         verbinde(er(1, "1", name="Anna"), se(1, "2", name="Berta")), []),
    Fall("Steuernummern verschieden",
         verbinde(er(1, "1", stnr=STNR[0]), se(1, "1", stnr=STNR[1])), [B("661016", "E6600002[1]")]),
    Fall("Finanzamtsnummern verschieden",
         verbinde(er(1, "1", bufa=BUFA[0]), se(1, "1", bufa=BUFA[1])), [B("661017", "E6600003[1]")]),
    Fall("Identifikationsnummern verschieden",
         verbinde(er(1, "1", idnr=IDNR[0]), se(1, "1", idnr=IDNR[1])), [B("661018", "E6600004[1]")]),
    Fall("alle vier verschieden bei Beteiligtem 2 von 2",
         verbinde(beteiligte(1), er(2, "2"), se(2, "2", name="Berta Jäger", stnr=STNR[1], bufa=BUFA[1], idnr=IDNR[1])),
         [B(i, f + "[2]") for i, f in
          (("661011", "E6600001"), ("661016", "E6600002"), ("661017", "E6600003"), ("661018", "E6600004"))]),
    # Key "10" is ER instance 2 and SE instance 1; each finding names its ER
    # instance, key "10" first.
    Fall("Schlüssel 2 und 10 mit verschiedenen Namen",
         verbinde(er(1, "2", name="Zwei ER"), er(2, "10", name="Zehn ER"), se(1, "10", name="Zehn SE"),
                  se(2, "2", name="Zwei SE")),
         [B("661011", "E6600001[2]"), B("661011", "E6600001[1]")], geordnet=True),
]
