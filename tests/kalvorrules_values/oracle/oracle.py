#!/usr/bin/env python3
"""Oracle checks of the engine's values against Python's standard library.

Usage: oracle.py DRIVER

Generates seeded random cases, hands them to the driver (OracleDriver.cpp)
and compares its answers with what fractions, decimal, datetime and zoneinfo
give. The representation rules of the engine (the fraction a result is stored
as, and when it leaves the 64-bit range) are modelled here from their
definition; every value is checked against Fraction.
"""
import calendar
import datetime
import math
import random
import subprocess
import sys
from decimal import ROUND_CEILING, ROUND_FLOOR, ROUND_HALF_UP, Context, Decimal
from fractions import Fraction
from zoneinfo import ZoneInfo

MIN64, MAX64 = -(2**63), 2**63 - 1
UNGUELTIG = "Ungueltiger Wert"
SEED = 20220601


# --- Exact fractions --------------------------------------------------------

def ggt(a, b):
    """gcd of the absolute values, 0 when either is 0."""
    return 0 if a == 0 or b == 0 else math.gcd(a, b)


def in64(v):
    return MIN64 <= v <= MAX64


def kuerze(z, n):
    if n != 1:
        g = ggt(z, n)
        if g > 1:
            z, n = z // g, n // g
    return z, n


def addiere(a, b, vorzeichen):
    if a is None or b is None:
        return None
    (za, na), (zb, nb) = a, b
    if na == nb:
        z, n = za + vorzeichen * zb, na
    else:
        g = math.gcd(na, nb)
        z, n = za * (nb // g) + vorzeichen * zb * (na // g), (na // g) * nb
    if not in64(z) or n > MAX64:
        return None
    return kuerze(z, n)


def multipliziere(a, b):
    if a is None or b is None:
        return None
    (za, na), (zb, nb) = a, b
    if nb != 1:
        g = ggt(za, nb)
        if g > 1:
            za, nb = za // g, nb // g
    if na != 1:
        g = ggt(zb, na)
        if g > 1:
            zb, na = zb // g, na // g
    z, n = za * zb, na * nb
    if not in64(z) or n > MAX64:
        return None
    return kuerze(z, n)


def dividiere(a, b):
    if a is None or b is None or b[0] == 0:
        return None
    (za, na), (zb, nb) = a, b
    if zb != 1:
        g = ggt(za, zb)
        if g > 1:
            za, zb = za // g, zb // g
    if na != 1:
        g = ggt(nb, na)
        if g > 1:
            nb, na = nb // g, na // g
    z, n = za * nb, na * zb
    if not in64(z) or not in64(n):
        return None
    if n < 0:
        z, n = -z, -n
        if not in64(z) or not in64(n):
            return None
    return kuerze(z, n)


def text(q):
    if q is None:
        return UNGUELTIG
    z, n = q
    return str(z) if n == 1 else f"{z}/{n}"


def operand(z, n):
    """The value the driver builds as text z divided by text n."""
    return dividiere((z, 1), (n, 1))


def zufallszahl(rng):
    art = rng.random()
    if art < 0.05:
        return rng.choice([MIN64, MAX64, MIN64 + 1, MAX64 - 1, 0, 1, -1, 2**62, -(2**62)])
    bits = rng.choice([4, 8, 16, 24, 32, 40, 48, 56, 60, 62, 63])
    v = rng.randrange(0, 2**bits)
    return max(MIN64, -v) if rng.random() < 0.4 else min(MAX64, v)


def zufallsnenner(rng):
    art = rng.random()
    if art < 0.3:
        return 1
    if art < 0.6:
        return 100
    if art < 0.62:
        return 0  # an invalid operand
    return max(1, min(MAX64, abs(zufallszahl(rng))))


def pruefe_wert(q, erwartet, fehler, fall):
    if q is not None and Fraction(*q) != erwartet:
        fehler.append(f"{fall}: Wert {text(q)} ist nicht {erwartet}")


def zahl_faelle(rng, anzahl):
    faelle = []
    for _ in range(anzahl):
        za, na, zb, nb = zufallszahl(rng), zufallsnenner(rng), zufallszahl(rng), zufallsnenner(rng)
        if rng.random() < 0.1:
            nb = na  # equal denominators
        faelle.append((f"zahl {za} {na} {zb} {nb}", (za, na, zb, nb)))
    return faelle


def zahl_erwartet(args, fehler):
    za, na, zb, nb = args
    a, b = operand(za, na), operand(zb, nb)
    s, d, p, q = addiere(a, b, 1), addiere(a, b, -1), multipliziere(a, b), dividiere(a, b)
    if a is not None and b is not None:
        fa, fb = Fraction(*a), Fraction(*b)
        fall = f"{za}/{na} {zb}/{nb}"
        pruefe_wert(s, fa + fb, fehler, fall + " +")
        pruefe_wert(d, fa - fb, fehler, fall + " -")
        pruefe_wert(p, fa * fb, fehler, fall + " *")
        if fb != 0:
            pruefe_wert(q, fa / fb, fehler, fall + " /")
        rel = [fa < fb, fa <= fb, fa > fb, fa >= fb, fa == fb, fa != fb]
    else:
        rel = [False] * 6
    return " ".join([text(s), text(d), text(p), text(q), "".join("1" if r else "0" for r in rel)])


def runde_ganz(x, modus):
    """x rounded to an integer by decimal: half away from zero, ceiling, floor."""
    negativ = x < 0
    ax = abs(x)
    if modus == 1:
        art = ROUND_FLOOR if negativ else ROUND_CEILING
    elif modus == 2:
        art = ROUND_CEILING if negativ else ROUND_FLOOR
    else:
        art = ROUND_HALF_UP
    # Shift by a power of ten so that one rounding to the integer digits of
    # the shifted value rounds ax itself to an integer.
    stellen = len(str(ax.numerator // ax.denominator)) + 2
    versatz = 10**stellen
    y = ax + versatz
    ctx = Context(prec=stellen + 1, rounding=art)
    r = int(ctx.divide(Decimal(y.numerator), Decimal(y.denominator))) - versatz
    return -r if negativ else r


def runde_faelle(rng, anzahl):
    faelle = []
    for _ in range(anzahl):
        z, n = zufallszahl(rng), zufallsnenner(rng) or 7
        if rng.random() < 0.2:
            n = rng.choice([2, 8, 200, 1000, 2000])  # halves land exactly on the boundary
        k = rng.randrange(0, 19)
        faelle.append((f"runde {z} {n} {k}", (z, n, k)))
    return faelle


def runde_erwartet(args, fehler):
    z, n, k = args
    a = operand(z, n)
    teile = []
    for modus in range(3):
        r = runde_ganz(Fraction(*a) * 10**k, modus)
        p = 10**k
        rz, rn = kuerze(r, p)
        if in64(rz) and in64(rn):
            teile.append(text((rz, rn)))
            ganz, rest = divmod(abs(r), p)
            s = ("-" if r < 0 else "") + str(ganz)
            if k > 0:
                s += "," + str(rest).rjust(k, "0")
            teile.append(s)
        else:
            teile += [UNGUELTIG, UNGUELTIG]
    return " ".join(teile)


# --- Dates ------------------------------------------------------------------

JAHR, MONAT, TAG, STUNDE, MINUTE, SEKUNDE = 1, 2, 5, 11, 12, 13
BEREICH = "exception Year is out of valid range: 1400..9999"


def plus_monate(t, monate, am_monatsende):
    """The month rule: a last day lands on the last day (years), other days
    keep their number clipped to the month (months)."""
    gesamt = t.year * 12 + t.month - 1 + monate
    jahr, monat = divmod(gesamt, 12)
    monat += 1
    if not 1400 <= jahr <= 9999:
        return None
    letzter = calendar.monthrange(jahr, monat)[1]
    tag = min(t.day, letzter)
    if am_monatsende and t.day == calendar.monthrange(t.year, t.month)[1]:
        tag = letzter
    return t.replace(year=jahr, month=monat, day=tag)


def ganze_jahre(von, bis):
    j = bis.year - von.year
    if plus_monate(von, 12 * j, True) > bis:
        j -= 1
    return j


def ganze_monate(von, bis):
    m = 12 * ganze_jahre(von, bis)
    while True:
        t = plus_monate(von, m + 1, False)
        if t is None or t > bis:
            return m
        m += 1


def mikro(td):
    return (td.days * 86400 + td.seconds) * 10**6 + td.microseconds


def gegen_null(a, b):
    q = abs(a) // b
    return -q if a < 0 else q


def iso(t):
    return t.isoformat(timespec="seconds")


def zufallszeit(rng):
    jahr = rng.choice([1400, 1600, 1700, 1800, 1900, 1999, 2000, 2004, 2020, 2021, 2022, 2023, 2024, 2100,
                       2400, 9998, 9999])
    monat = rng.randrange(1, 13)
    letzter = calendar.monthrange(jahr, monat)[1]
    tag = rng.choice([1, 2, 15, 27, 28, 29, 30, 31, letzter])
    tag = min(tag, letzter)
    if rng.random() < 0.5:
        return datetime.datetime(jahr, monat, tag)
    return datetime.datetime(jahr, monat, tag, rng.randrange(24), rng.randrange(60), rng.randrange(60))


def datums_faelle(rng, anzahl):
    faelle = []
    for _ in range(anzahl):
        einheit = rng.choice([JAHR, MONAT, TAG, STUNDE, MINUTE, SEKUNDE, 7])
        t1 = zufallszeit(rng)
        if rng.random() < 0.5:
            t2 = zufallszeit(rng)
        else:  # near dates: differences of a few units
            try:
                t2 = t1 + datetime.timedelta(seconds=rng.randrange(-90 * 86400, 90 * 86400))
            except OverflowError:
                t2 = t1
            if t2.year < 1400:
                t2 = t1
        faelle.append((f"diff {iso(t1)} {iso(t2)} {einheit}", ("diff", t1, t2, einheit)))
        k = rng.choice([rng.randrange(-40, 41), rng.randrange(-5000, 5000), rng.randrange(-10**7, 10**7)])
        faelle.append((f"plus {iso(t1)} {k} {einheit}", ("plus", t1, k, einheit)))
    # Leap years: the end of February plus years and days, and back.
    for jahr in range(1896, 2105):
        for tag in (28, 29):
            if tag > calendar.monthrange(jahr, 2)[1]:
                continue
            t = datetime.datetime(jahr, 2, tag, 12)
            for k, einheit in ((1, JAHR), (4, JAHR), (-1, JAHR), (100, JAHR), (1, TAG), (365, TAG), (12, MONAT)):
                faelle.append((f"plus {iso(t)} {k} {einheit}", ("plus", t, k, einheit)))
            for ziel in (datetime.datetime(jahr + 1, 2, 28, 12), datetime.datetime(jahr + 4, 3, 1)):
                for einheit in (JAHR, MONAT, TAG):
                    faelle.append((f"diff {iso(t)} {iso(ziel)} {einheit}", ("diff", t, ziel, einheit)))
    return faelle


def datum_erwartet(args, fehler):
    art, t1, x, einheit = args
    if art == "diff":
        t2 = x
        if einheit == JAHR:
            return str(-ganze_jahre(t2, t1) if t2 < t1 else ganze_jahre(t1, t2))
        if einheit == MONAT:
            return str(-ganze_monate(t2, t1) if t2 < t1 else ganze_monate(t1, t2))
        us = mikro(t2 - t1)
        teiler = {TAG: 86400, STUNDE: 3600, MINUTE: 60}.get(einheit, 1)
        return str(gegen_null(us, teiler * 10**6))
    k = x
    if einheit in (JAHR, MONAT):
        t = plus_monate(t1, 12 * k if einheit == JAHR else k, einheit == JAHR)
        return BEREICH if t is None else iso(t)
    sekunden = {TAG: 86400, STUNDE: 3600, MINUTE: 60}.get(einheit, 1)
    try:
        t = t1 + datetime.timedelta(seconds=k * sekunden)
    except OverflowError:
        return BEREICH
    return iso(t) if t.year >= 1400 else BEREICH


def ortszeit_faelle():
    faelle = []
    for jahr in range(1996, 2038):
        for monat in (3, 10):
            letzter = datetime.date(jahr, monat, calendar.monthrange(jahr, monat)[1])
            sonntag = letzter - datetime.timedelta(days=(letzter.weekday() + 1) % 7)
            mitte = datetime.datetime(sonntag.year, sonntag.month, sonntag.day, tzinfo=datetime.timezone.utc)
            start = int(mitte.timestamp()) - 24 * 3600
            for stunde in range(48):
                for s in (start + stunde * 3600 - 1, start + stunde * 3600):
                    faelle.append((f"ortszeit {s}", ("ortszeit", s)))
    return faelle


BERLIN = ZoneInfo("Europe/Berlin")


def ortszeit_erwartet(args, fehler):
    return iso(datetime.datetime.fromtimestamp(args[1], BERLIN).replace(tzinfo=None))


# --- Driver -----------------------------------------------------------------

def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    rng = random.Random(SEED)
    pruefungen = [(f, zahl_erwartet) for f in zahl_faelle(rng, 4000)]
    pruefungen += [(f, runde_erwartet) for f in runde_faelle(rng, 3000)]
    pruefungen += [(f, datum_erwartet) for f in datums_faelle(rng, 3000)]
    pruefungen += [(f, ortszeit_erwartet) for f in ortszeit_faelle()]

    eingabe = "".join(zeile + "\n" for (zeile, _), _ in pruefungen)
    lauf = subprocess.run([sys.argv[1]], input=eingabe, capture_output=True, text=True, check=True)
    antworten = lauf.stdout.split("\n")
    fehler = []
    for i, ((zeile, args), erwartung) in enumerate(pruefungen):
        erwartet = erwartung(args, fehler)
        antwort = antworten[i] if i < len(antworten) else "<keine Antwort>"
        if antwort != erwartet:
            fehler.append(f"{zeile}\n  erwartet {erwartet}\n  erhalten {antwort}")
    for f in fehler[:20]:
        print(f)
    print(f"{len(pruefungen)} Faelle, {len(fehler)} Abweichungen (seed {SEED})")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
