"""Cases of the flat-rate lines: the allowance of line 23 against the
income (line 22), and lines 24 and 25 against their LuF totals."""

from faelle import B, Fall, betrag

REGELN = {"600546", "600699", "600700", "600701", "600702", "600703", "600704"}
PAUSCHALE, EINNAHMEN = "E6002304", "E6001201"
# line, LuF total, another field of its LuF section; source-only, differ, target-only rules.
SAETZE = [
    ("E6002402", "E6701101", "E6700603", "600699", "600700", "600701"),
    ("E6002403", "E6701501", "E6701301", "600702", "600703", "600704"),
]


def oracle(w, _fall):
    aus = []
    p, e = betrag(w.get(PAUSCHALE)), betrag(w.get(EINNAHMEN))
    if p is not None and p != 0 and e is not None and p > e:
        aus.append(B("600546", PAUSCHALE))
    for zeile, luf, _, ohne_ziel, abweichung, ohne_quelle in SAETZE:
        z, q = betrag(w.get(zeile)), betrag(w.get(luf))
        if q is not None and z is None:
            aus.append(B(ohne_ziel, zeile))
        if z is not None and q is not None and z != q:
            aus.append(B(abweichung, zeile))
        if z is not None and q is None:
            aus.append(B(ohne_quelle, zeile))
    return aus


def fall(name, werte):
    return Fall(name, werte, oracle)


def satzfaelle():
    aus = []
    for zeile, luf, anderes, _, _, _ in SAETZE:
        aus += [
            fall("%s and %s empty" % (zeile, luf), {}),
            fall("%s = %s = 1200" % (zeile, luf), {zeile: "1200,00", luf: "1200,00"}),
            fall("%s 1200 against %s 1200,01" % (zeile, luf), {zeile: "1200,00", luf: "1200,01"}),
            fall("%s 1200 against %s 1199,99" % (zeile, luf), {zeile: "1200,00", luf: "1199,99"}),
            fall("%s empty, %s 0" % (zeile, luf), {luf: "0,00"}),
            fall("%s 0, the LuF section present with %s empty" % (zeile, luf), {zeile: "0,00", anderes: "5,00"}),
            fall("%s 500 without LuF" % zeile, {zeile: "500,00"}),
            fall("%s = %s = 0" % (zeile, luf), {zeile: "0,00", luf: "0,00"}),
        ]
    return aus


FAELLE = [
    fall("allowance 0 against income 0", {PAUSCHALE: "0,00", EINNAHMEN: "0,00"}),
    fall("allowance 0 against income -5", {PAUSCHALE: "0,00", EINNAHMEN: "-5,00"}),
    fall("allowance 1000 against income 999", {PAUSCHALE: "1000,00", EINNAHMEN: "999,00"}),
    fall("allowance 1000 against income 999,99", {PAUSCHALE: "1000,00", EINNAHMEN: "999,99"}),
    fall("allowance equal to the income", {PAUSCHALE: "1000,00", EINNAHMEN: "1000,00"}),
    fall("allowance without income", {PAUSCHALE: "1000,00", EINNAHMEN: None}),
    fall("allowance 100 against income -500", {PAUSCHALE: "100,00", EINNAHMEN: "-500,00"}),
] + satzfaelle()
