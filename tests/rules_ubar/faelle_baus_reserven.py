"""Cases of the reserve formations (line 124, E6006301) carried into the
business expenses (line 65, E6005201)."""

from faelle import B, Fall

REGELN = {"604018", "604019", "604020"}
ZIEL = "E6005201"

FAELLE = [
    Fall("both empty", {}, []),
    Fall("line 65 800, line 124 empty", {ZIEL: "800,00"}, [B("604018", ZIEL)]),
    Fall("line 124 0, line 65 empty", {"E6006301": "0,00"}, [B("604019", ZIEL)]),
    Fall("line 65 800, line 124 800,01", {ZIEL: "800,00", "E6006301": "800,01"}, [B("604020", ZIEL)]),
    Fall("line 65 800, line 124 799,99", {ZIEL: "800,00", "E6006301": "799,99"}, [B("604020", ZIEL)]),
    Fall("line 65 = line 124 = 800", {ZIEL: "800,00", "E6006301": "800,00"}, []),
    Fall("line 65 = line 124 = 0", {ZIEL: "0,00", "E6006301": "0,00"}, []),
    Fall("line 65 800, only the release total", {ZIEL: "800,00", "E6006302": "800,00"}, [B("604018", ZIEL)]),
]
