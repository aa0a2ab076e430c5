"""Cases of the goods line (line 26, E6001601) against the disposals of
current assets of the asset register (AVUBAR line 22, E6007517)."""

from faelle import B, Fall, betrag

REGELN = {"607907"}
WARE, ABGANG = "E6001601", "E6007517"
# Another field of the register, so that it is present with its disposals empty.
ANDERES = "E6007513"


def oracle(w, _fall):
    ware, abgang = betrag(w.get(WARE)), betrag(w.get(ABGANG))
    if abgang is None:
        return []
    if (ware is not None and ware < abgang) or (ware is None and abgang > 0):
        return [B("607907", WARE)]
    return []


def fall(ware, abgang, weitere=None):
    w = {WARE: ware, ABGANG: abgang}
    w.update(weitere or {})
    return Fall("goods %s, disposals %s%s" % (ware, abgang, " (register present)" if weitere else ""), w, oracle)


FAELLE = [
    fall("100,00", "150,00"),
    fall("149,99", "150,00"),
    fall("150,00", "150,00"),
    fall("150,01", "150,00"),
    fall("200,00", "150,00"),
    fall(None, "150,00"),
    fall(None, "0,01"),
    fall(None, "0,00"),
    fall("100,00", None, {ANDERES: "10,00"}),
    fall("100,00", None),
    fall(None, None),
    fall("-5,00", "0,00"),
    fall("0,00", "150,00"),
    fall("0,00", "0,00"),
]

# The cases the rule's statement names, against the oracle.
assert [bool(oracle(f.werte, f)) for f in FAELLE] == [True, True, False, False, False, True, True, False, False,
                                                     False, False, True, True, False]
