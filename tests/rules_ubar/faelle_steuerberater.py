"""Cases of the tax adviser's cooperation (/UBAR/Steuerberater); Ubar_600016
is a hint and runs only when hints are asked for."""

from faelle import B, Fall

MITWIRKENDER = {"E6000028": "Steuerkanzlei Eich", "E6000030": "Am Markt 3", "E6000031": "Passau"}

FAELLE = [
    Fall("client number without cooperation, hints", {"E6000022": "M-17"},
         [B("600016", "E6000022"), B("600017", "E6000022")], hinweise=True),
    Fall("client number without cooperation, errors only", {"E6000022": "M-17"}, [B("600017", "E6000022")]),
    Fall("client number and adviser without cooperation, hints", dict(MITWIRKENDER, E6000022="M-17"),
         [B("600016", "E6000022")], hinweise=True, ergebnis=610001003),
    Fall("client number, adviser without town", dict(MITWIRKENDER, E6000022="M-17", E6000035="1", E6000031=None),
         [B("600017", "E6000022")], hinweise=True),
    Fall("cooperation without anything else", {"E6000035": "1"}, [B("600015", "E6000035")], hinweise=True),
    Fall("cooperation with the adviser's name", {"E6000035": "1", "E6000028": "Steuerkanzlei Eich"}, [],
         hinweise=True),
    Fall("everything given", dict(MITWIRKENDER, E6000022="M-17", E6000035="1"), [], hinweise=True),
]
