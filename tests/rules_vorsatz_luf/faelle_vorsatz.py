"""Cases of the declaration header (/Vorsatz): the mandatory fields, the
identification numbers, the return transmission, the kind of order number
and the declared year with the hint on an early transmission."""

import datetime

from stdnum.de import idnr

from faelle import VZ, Fall
from vorsatz_luf import PFLICHT, nur, vorsatz

SUITE = ["vorsatz_luf/vorsatz.def"]


def gueltige_idnr(anfang):
    """The first valid identification number (python3-stdnum) from the ten
    digits `anfang` upwards, with its check digit."""
    n = int(anfang)
    while True:
        kandidat = str(n) + idnr.mod_11_10.calc_check_digit(str(n))
        if idnr.is_valid(kandidat):
            return kandidat
        n += 1


ID = gueltige_idnr("8609574270")
ID_EHEFRAU = gueltige_idnr("4719382650")
FALSCHE_ID = ID[:-1] + str((int(ID[-1]) + 1) % 10)
assert not idnr.is_valid(FALSCHE_ID)
ADRESSE = "bescheid@kanzlei-beispiel.de"


def jahr(datum):
    return datetime.datetime.strptime(datum, "%Y%m%d").year


def hinweisfall(zeitraum, heute):
    """The hint depends on the run's year (datetime) and the declared year."""
    erwartet = ["109000009"] if jahr(heute) <= VZ and zeitraum == str(VZ) else []
    if zeitraum != str(VZ):
        erwartet.append("109000005")
    return Fall("Zeitraum %s, test date %s, with hints" % (zeitraum, heute), {"Zeitraum": zeitraum},
                nur(vorsatz, *erwartet), hinweise=True, heute=heute)


FAELLE = [
    Fall("the base header", {}, nur(vorsatz)),
    # Without a header the framework still writes the tax-office number from
    # the recipient: the other nine mandatory fields are reported.
    Fall("a block without a header", {}, nur(vorsatz, *[r for r, f in PFLICHT if f != "Bundesfinanzamtsnummer"]),
         ohne=["/Vorsatz"]),
    Fall("a blank recipient", {}, nur(vorsatz, "10436"), empfaenger=" "),
    Fall("no Rueckuebermittlung", {"Bescheid": None}, nur(vorsatz, "10438")),
    Fall("Bescheid 2 with only the address", {"AdresseRueckuebermittlung": ADRESSE}, nur(vorsatz, "10437")),
    Fall("Bescheid 2 with only the key", {"SchluesselRueckuebermittlung": "K-2022-0001"}, nur(vorsatz, "10437")),
    Fall("Bescheid 2 with address and key", {"AdresseRueckuebermittlung": ADRESSE,
                                             "SchluesselRueckuebermittlung": "K-2022-0001"}, nur(vorsatz, "10437")),
    Fall("Bescheid 2 with neither", {}, nur(vorsatz)),
    # An empty key passes the framework's key check; a present one it would refuse here.
    Fall("Bescheid 1 with the address", {"Bescheid": "1", "ArtRueckuebermittlung": "INTERNET",
                                         "AdresseRueckuebermittlung": ADRESSE}, nur(vorsatz)),
    Fall("O with a tax number", {"OrdNrArt": "O"}, nur(vorsatz, "10434")),
    Fall("S without a tax number", {"StNr": None}, nur(vorsatz, "10433")),
    Fall("O without a tax number", {"OrdNrArt": "O", "StNr": None}, nur(vorsatz)),
    Fall("S with a tax number", {}, nur(vorsatz)),
    Fall("no OrdNrArt", {"OrdNrArt": None}, nur(vorsatz, "10423")),
    Fall("a valid ID", {"ID": ID}, nur(vorsatz, "10079")),
    Fall("a valid IDEhefrau", {"IDEhefrau": ID_EHEFRAU}, nur(vorsatz, "10080")),
    Fall("both identification numbers", {"ID": ID, "IDEhefrau": ID_EHEFRAU}, nur(vorsatz, "10079", "10080")),
    Fall("Zeitraum 2021", {"Zeitraum": "2021"}, nur(vorsatz, "109000005")),
    Fall("Zeitraum 2023", {"Zeitraum": "2023"}, nur(vorsatz, "109000005")),
    Fall("no Zeitraum", {"Zeitraum": None}, nur(vorsatz, "109000004")),
    Fall("no Zeitraum, with hints in 2022", {"Zeitraum": None}, nur(vorsatz, "109000004"), hinweise=True,
         heute="20221231"),
    hinweisfall("2022", "20221231"),
    hinweisfall("2022", "20210615"),
    hinweisfall("2022", "20230101"),
    hinweisfall("2021", "20221231"),
    Fall("Zeitraum 2022 in 2022 without hints", {}, nur(vorsatz), heute="20221231"),
    # Values the formal check refuses reach no rule of the header.
    Fall("Zeitraum 22", {"Zeitraum": "22"}, [], formal=[("stringZuKurz", "Zeitraum")]),
    Fall("Zeitraum 20a2", {"Zeitraum": "20a2"}, [], formal=[("stringFalschesMuster", "Zeitraum")]),
    Fall("an ID with a wrong check digit", {"ID": FALSCHE_ID}, [], formal=[("ungueltigeIDNummer", "ID")]),
    Fall("OrdNrArt s", {"OrdNrArt": "s"}, [], formal=[("stringFalschesMuster", "OrdNrArt")]),
]
