#!/usr/bin/python3
"""Writes the oracle table of the national VAT number checks.

Usage: /usr/bin/python3 gen_ustid_stdnum.py [OUTPUT]

Needs Debian's python3-stdnum. OUTPUT defaults to
tests/kalvorrules_ustid/StdnumUstIdNr.inc next to this script's parent. Every
row is ORAKEL(code, national part, verdict) with the verdict of stdnum's
module of that country called with the national part alone.

Per country and accepted length the script draws about fifty national parts
shaped like that country's numbers (fixed seed) and writes each with every
value of its check character (the check character found by asking stdnum
which value makes the number valid), plus one-digit mutations of the body of
the valid number. Generated parts hold capitals and digits only, and only
parts that stdnum's compact() leaves unchanged; the targeted rows at the end
(the cases where the checks are known to differ) may break both rules.
"""

import datetime
import itertools
import os
import random
import sys

import stdnum
from stdnum import luhn
from stdnum.at import uid
from stdnum.be import vat as be_vat
from stdnum.bg import vat as bg_vat
from stdnum.cy import vat as cy_vat
from stdnum.cz import dic
from stdnum.de import vat as de_vat
from stdnum.dk import cvr
from stdnum.ee import kmkr
from stdnum.es import nif
from stdnum.fi import alv
from stdnum.fr import tva as fr_tva
from stdnum.gb import vat as gb_vat
from stdnum.gr import vat as gr_vat
from stdnum.hr import oib
from stdnum.hu import anum
from stdnum.ie import vat as ie_vat
from stdnum.iso7064 import mod_97_10
from stdnum.it import iva
from stdnum.lt import pvm
from stdnum.lu import tva as lu_tva
from stdnum.lv import pvn
from stdnum.mt import vat as mt_vat
from stdnum.nl import btw
from stdnum.nl import bsn
from stdnum.pl import nip
from stdnum.pt import nif as pt_nif
from stdnum.ro import cf
from stdnum.se import vat as se_vat
from stdnum.si import ddv
from stdnum.sk import dph

SEED = 17
BASEN = 50

MODUL = {
    "AT": uid, "BE": be_vat, "BG": bg_vat, "CY": cy_vat, "CZ": dic, "DE": de_vat, "DK": cvr, "EE": kmkr,
    "EL": gr_vat, "ES": nif, "FI": alv, "FR": fr_tva, "GB": gb_vat, "XI": gb_vat, "HR": oib, "HU": anum,
    "IE": ie_vat, "IT": iva, "LT": pvm, "LU": lu_tva, "LV": pvn, "MT": mt_vat, "NL": btw, "PL": nip,
    "PT": pt_nif, "RO": cf, "SE": se_vat, "SI": ddv, "SK": dph,
}

D = "0123456789"
L = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
DL = D + L

rng = random.Random(SEED)
zeilen = []
gesehen = set()


def urteil(code, teil):
    return MODUL[code].is_valid(teil)


def ziffern(n):
    return "".join(rng.choice(D) for _ in range(n))


def ziffer_ohne_null():
    return rng.choice(D[1:])


def datum(von, bis):
    """A random date between the two years (inclusive)."""
    anfang = datetime.date(von, 1, 1).toordinal()
    ende = datetime.date(bis, 12, 31).toordinal()
    return datetime.date.fromordinal(rng.randint(anfang, ende))


def zeile(code, teil, gezielt=False):
    if (code, teil) in gesehen:
        return
    if not gezielt:
        assert all(c in DL for c in teil), teil
        if MODUL[code].compact(teil) != teil:
            return
    gesehen.add((code, teil))
    zeilen.append((code, teil, urteil(code, teil)))


def gb_code():
    return "XI" if rng.random() < 0.25 else "GB"


def varianten(code, basis, pruefstellen, mutationen=1, voll=False, gezielt=False):
    """Rows for the base: the check positions filled so that stdnum accepts
    the number (when some fill does), then every value of each check position
    with the others at that fill (with `voll` every combination), then
    one-digit mutations of the body of the filled number."""
    basis = list(basis)
    stellen = sorted(pruefstellen)
    fuellung = [basis[p] for p in stellen]
    for kombination in itertools.product(*(pruefstellen[p] for p in stellen)):
        kandidat = basis[:]
        for p, c in zip(stellen, kombination):
            kandidat[p] = c
        if urteil(code, "".join(kandidat)):
            fuellung = list(kombination)
            break
    for p, c in zip(stellen, fuellung):
        basis[p] = c
    if voll:
        for kombination in itertools.product(*(pruefstellen[p] for p in stellen)):
            kandidat = basis[:]
            for p, c in zip(stellen, kombination):
                kandidat[p] = c
            zeile(code, "".join(kandidat), gezielt)
    else:
        for p in stellen:
            for c in pruefstellen[p]:
                kandidat = basis[:]
                kandidat[p] = c
                zeile(code, "".join(kandidat), gezielt)
    koerper = [i for i in range(len(basis)) if i not in pruefstellen and basis[i] in D]
    for _ in range(mutationen if koerper else 0):
        i = rng.choice(koerper)
        kandidat = basis[:]
        kandidat[i] = rng.choice([c for c in D if c != basis[i]])
        zeile(code, "".join(kandidat), gezielt)


def letzte(teil, alphabet=D):
    """Check position: the last character."""
    return {len(teil) - 1: alphabet}


# --- Germany, Austria, Denmark, Finland, Greece, Hungary, Poland, Croatia, Slovenia

def einfache():
    for i in range(BASEN):
        erste = "0" if i % 10 == 9 else ziffer_ohne_null()
        t = erste + ziffern(8)
        varianten("DE", t, letzte(t))
        t = "U" + ziffern(8)
        varianten("AT", t, letzte(t))
        t = ("0" if i % 10 == 9 else ziffer_ohne_null()) + ziffern(7)
        varianten("DK", t, letzte(t))
        t = ziffern(8)
        varianten("FI", t, letzte(t))
        t = ziffern(9)
        varianten("EL", t, letzte(t))
        t = ziffern(8)
        varianten("HU", t, letzte(t))
        t = ziffern(10)
        varianten("PL", t, letzte(t))
        t = ziffern(11)
        varianten("HR", t, letzte(t))
        t = ("0" if i % 10 == 9 else ziffer_ohne_null()) + ziffern(7)
        varianten("SI", t, letzte(t))


# --- Belgium, Luxembourg, Malta, Sweden: two-digit checks

def zweistellige():
    for i in range(BASEN):
        erste = rng.choice("23456789") if i % 10 == 9 else rng.choice("01")
        t = erste + ziffern(9)
        varianten("BE", t, {8: D, 9: D}, voll=i < 3)
        t = ziffern(8)
        varianten("LU", t, {6: D, 7: D}, voll=i < 3)
        t = ziffer_ohne_null() + ziffern(7)
        varianten("MT", t, {6: D, 7: D}, voll=i < 4)
        t = ziffern(10) + "01"
        varianten("SE", t, {9: D, 10: D})
    # Belgian numbers whose first eight digits leave remainder 0, 95 or 96.
    for rest in (0, 95, 96):
        a = rng.randrange(0, 20000000 // 97 - 1) * 97 + rest
        varianten("BE", "%08d00" % a, {8: D, 9: D}, voll=True)


# --- Great Britain and Northern Ireland

def britannien():
    bereiche = [(0, 99999), (100000, 999999), (1000000, 9489999), (9490001, 9700000), (9700001, 9990000),
                (9990001, 9999999), (1000000, 1000000), (0, 0)]
    for i in range(BASEN):
        von, bis = bereiche[i % len(bereiche)]
        t = "%07d00" % rng.randint(von, bis)
        varianten(gb_code(), t, {7: D, 8: D}, voll=i < len(bereiche))
        t = "%07d00%03d" % (rng.randint(von, bis), rng.randint(1, 999))
        varianten(gb_code(), t, {7: D, 8: D}, voll=i < 2)
    for praefix in ("GD", "HA"):
        for k in range(490, 510):
            zeile(gb_code(), "%s%03d" % (praefix, k))
        for _ in range(BASEN // 2):
            zeile(gb_code(), "%s%03d" % (praefix, rng.randint(0, 999)))


# --- Bulgaria

def bulgarien():
    for i in range(BASEN):
        t = ziffern(9)
        varianten("BG", t, letzte(t))
        if i % 2 == 0:
            d = datum(1900, 2025)
            monat = d.month + (40 if d.year >= 2000 else 0)
            t = "%02d%02d%02d%s" % (d.year % 100, monat, d.day, ziffern(4))
        else:
            t = ziffern(10)
        varianten("BG", t, letzte(t))


# --- Estonia, France, Ireland, Italy

def estland():
    for i in range(BASEN):
        t = (ziffern(2) if i % 10 == 9 else "10") + ziffern(7)
        varianten("EE", t, letzte(t))


FR_ALPHABET = D + L


def frankreich():
    for i in range(BASEN):
        siren = ziffern(8)
        siren += luhn.calc_check_digit(siren) if i % 4 < 2 else rng.choice(D)
        if i % 2 == 0:
            varianten("FR", "00" + siren, {0: D, 1: D})
        else:
            varianten("FR", "A0" + siren, {0: FR_ALPHABET, 1: FR_ALPHABET})


def irland():
    for i in range(BASEN):
        if i % 2 == 0:
            t = ziffern(7) + "A"
        else:
            t = rng.choice(D) + rng.choice(L) + ziffern(5) + "A"
        varianten("IE", t, {7: L})
        t = ziffern(7) + "A" + (rng.choice(L[9:]) if i % 5 == 4 else rng.choice("ABCDEFGHI"))
        varianten("IE", t, {7: L, 8: L} if i % 5 == 4 else {7: L})


ITALIEN_AEMTER = ["%03d" % k for k in range(1, 101)] + ["120", "121", "888", "999", "000", "101", "500"]


def italien():
    for i in range(BASEN):
        t = ziffern(7) + rng.choice(ITALIEN_AEMTER) + "0"
        varianten("IT", t, letzte(t))


# --- Latvia, Lithuania

def lettland():
    for i in range(BASEN):
        if i % 3 == 0:
            t = rng.choice("456789") + ziffern(10)
        elif i % 3 == 1:
            d = datum(1900, 2025)
            jahrhundert = (d.year - 1800) // 100
            t = "%02d%02d%02d%d%s" % (d.day, d.month, d.year % 100, jahrhundert, ziffern(4))
        else:
            t = rng.choice("0123") + ziffern(10)
        varianten("LV", t, letzte(t))


def litauen():
    for i in range(BASEN):
        t = ziffern(7) + "10"
        varianten("LT", t, letzte(t))
        t = ziffern(10) + "10"
        varianten("LT", t, letzte(t))


# --- Netherlands

def niederlande():
    for i in range(BASEN):
        t = ziffern(9) + "B%02d" % rng.randint(1, 20)
        varianten("NL", t, {8: D, 10: D})


# --- Portugal, Romania, Slovakia

def portugal_rumaenien():
    for i in range(BASEN):
        t = ("0" if i % 10 == 9 else ziffer_ohne_null()) + ziffern(8)
        varianten("PT", t, letzte(t))
        for laenge in range(5, 11):
            t = ("0" if i % 10 == 9 else ziffer_ohne_null()) + ziffern(laenge - 1)
            varianten("RO", t, letzte(t))


def slowakei():
    for i in range(BASEN):
        if i % 2 == 0:
            t = ziffer_ohne_null() + rng.choice(D) + rng.choice("234789") + ziffern(7)
        else:
            d = datum(1954, 2025)
            monat = d.month + rng.choice((0, 50))
            t = "%02d%02d%02d%s" % (d.year % 100, monat, d.day, ziffern(4))
        varianten("SK", t, letzte(t))


# --- Spain

def spanien():
    for i in range(BASEN):
        # Legal entities, personal numbers, foreigners and the K, L, M
        # numbers, a few first letters that no rule takes.
        f = rng.choice(("ABCDEFGHJNPQRSUVW", D, "KLMXYZ", "ABCDEFGHJNPQRSUVW", "IOT")[i % 5])
        varianten("ES", f + ziffern(7) + "A", {8: DL})


# --- Czech Republic

def tschechien():
    for i in range(BASEN):
        t = ("9" if i % 10 == 9 else rng.choice("012345678")) + ziffern(7)
        varianten("CZ", t, letzte(t))
        # Nine digits: birth numbers before 1954 (a few from 1880 to 1899)
        # and special numbers.
        if i % 2 == 0:
            d = datum(1880, 1899) if i % 10 == 8 else datum(1900, 1953)
            monat = d.month + (50 if i % 4 else 0)
            t = "%02d%02d%02d%s" % (d.year % 100, monat, d.day, ziffern(3))
        else:
            t = "6" + ziffern(8)
        varianten("CZ", t, letzte(t))
        # Ten digits: birth numbers from 1954 on.
        d = datum(1954, 2025)
        monat = d.month + (50 if i % 2 else 0)
        t = "%02d%02d%02d%s" % (d.year % 100, monat, d.day, ziffern(4))
        varianten("CZ", t, letzte(t))


# --- Cyprus

def zypern():
    for i in range(BASEN):
        erste = rng.choice("78") if i % 10 == 9 else rng.choice("0134569")
        t = erste + ziffern(7) + "A"
        varianten("CY", t, {8: L})


# --- The cases where the checks are known to differ

def gezielte():
    g = dict(gezielt=True)
    # Great Britain: the "+ 55" scheme at and below the limit, all zeros,
    # branch 000, the eleven-character government and health forms.
    for t in ("100000034", "000000042", "000000000", "980780684000"):
        zeile("GB", t, **g)
    # The limits of the ranges of the first seven digits, with the check
    # pairs that leave remainder 0, 42 and 55.
    for k in (0, 1, 99999, 100000, 999999, 1000000, 1000001, 9490000, 9490001, 9700000, 9700001, 9990000,
              9990001, 9999999):
        for rest in (0, 42, 55):
            for paar in range(100):
                t = "%07d%02d" % (k, paar)
                if gb_vat.checksum(t) == rest:
                    zeile(gb_code(), t, **g)
    for praefix, von, bis in (("GD", 0, 499), ("HA", 500, 999)):
        for _ in range(3):
            n = rng.randint(von, bis)
            zeile(gb_code(), "%s8888%03d%02d" % (praefix, n, n % 97), **g)
    # Belgium: nine-digit national parts (stdnum pads them).
    for t in ("403019261", "0403019261"):
        varianten("BE", t, letzte(t), mutationen=0, **g)
    # Ireland: nine characters with a letter at position 1; "+" and "*"
    # at position 1.
    for t in ("8D79739IA", "8D79739IB", "8+79739I", "8*79739I"):
        varianten("IE", t, {7: L}, mutationen=0, **g)
    # Italy: first seven digits 0.
    varianten("IT", "00000000018", {10: D}, mutationen=0, **g)
    # Malta: first six digits 100000.
    varianten("MT", "10000000", {6: D, 7: D}, mutationen=0, voll=True, **g)
    # The Netherlands: the all-zero classic number; modulus-97 numbers
    # without "B"; modulus-97 numbers with "B" and suffix 01 or 99.
    zeile("NL", "000000000B01", **g)
    for buchstabe in "AXZ":
        varianten("NL", ziffern(9) + buchstabe + "00", {10: D, 11: D}, mutationen=0, voll=True, **g)
    for suffix in ("01", "99"):
        while True:
            t = ziffern(9) + "B" + suffix
            if not bsn.is_valid(t[:9]) and mod_97_10.is_valid("NL" + t):
                zeile("NL", t, **g)
                break
    # Czech Republic: 29 February 00 in nine digits; month codes +20 and
    # +70; ten digits before 1985 whose first nine leave remainder 10;
    # ten digits of a year after the current one and below 54.
    varianten("CZ", "000229123", {8: D}, mutationen=0, **g)
    for offset in (20, 70):
        d = datum(1954, 2025)
        t = "%02d%02d%02d%s" % (d.year % 100, d.month + offset, d.day, ziffern(4))
        varianten("CZ", t, letzte(t), mutationen=0, **g)
        d = datum(1900, 1953)
        t = "%02d%02d%02d%s" % (d.year % 100, d.month + offset, d.day, ziffern(3))
        zeile("CZ", t, **g)
    gefunden = 0
    while gefunden < 3:
        d = datum(1954, 1984)
        t = "%02d%02d%02d%s" % (d.year % 100, d.month, d.day, ziffern(3))
        if int(t) % 11 == 10:
            varianten("CZ", t + "0", letzte(t + "0"), mutationen=0, **g)
            gefunden += 1
    for _ in range(3):
        d = datetime.date(rng.randint(2030, 2053), rng.randint(1, 12), rng.randint(1, 28))
        t = "%02d%02d%02d%s0" % (d.year % 100, d.month, d.day, ziffern(3))
        varianten("CZ", t, letzte(t), mutationen=0, **g)
    # Bulgaria: 29 February 00 in a person number.
    varianten("BG", "0002290001", {9: D}, mutationen=0, **g)


def main():
    ausgabe = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "kalvorrules_ustid", "StdnumUstIdNr.inc")
    for teil in (einfache, zweistellige, britannien, bulgarien, estland, frankreich, irland, italien, lettland,
                 litauen, niederlande, portugal_rumaenien, slowakei, spanien, tschechien, zypern, gezielte):
        teil()
    with open(ausgabe, "w", encoding="ascii") as f:
        f.write("// Generated by tests/oracle/gen_ustid_stdnum.py with python3-stdnum %s, seed %d; do not edit.\n"
                % (stdnum.__version__, SEED))
        f.write("// ORAKEL(code, national part, stdnum's verdict): %d rows.\n" % len(zeilen))
        for code, teil, gueltig in zeilen:
            f.write('ORAKEL("%s","%s",%d)\n' % (code, teil, 1 if gueltig else 0))


if __name__ == "__main__":
    main()
