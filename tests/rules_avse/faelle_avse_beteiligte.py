"""Cases of the AVSE participant rules: an AVSE needs an SE with the same
participant key, the participant's name and tax-office number are given in
every AVSE, and name, tax number, tax-office number and identification
number agree with the SE of the same key, byte for byte. Keys differ from
positions; valid tax numbers and identification numbers are checked with
python3-stdnum."""

from stdnum.de import idnr, stnr
from stdnum.iso7064 import mod_11_10

from beteiligte import Daten, avse, befund, partner, se
from faelle import Fall

SUITE = ["avse/beteiligter_anlage_se.def", "avse/beteiligter_angaben.def", "avse/beteiligter_abgleich.def"]
# (rule id, SE field, AVSE field): both given for a key and their texts differ byte for byte.
ABGLEICH = [("651011", "E6300001", "E6500001"), ("651016", "E6300002", "E6500002"),
            ("651017", "E6300003", "E6500003"), ("651018", "E6300004", "E6500004")]
# (rule id, field): an AVSE instance whose field is empty.
ANGABEN = [("651010", "E6500001"), ("651015", "E6500003")]


def _idnr(stamm):
    n = stamm + mod_11_10.calc_check_digit(stamm)
    assert idnr.is_valid(n), n
    return n


STNR = ["9181081508155", "9198012345675"]
assert all(stnr.is_valid(n) for n in STNR)
IDNR = [_idnr("8609574271"), _idnr("4789130653")]
BUFA = ["9181", "9198"]


def orakel(w, _fall):
    """The findings in the order of the run: the rules in their list order,
    the key rules by key text, the presence rules by position."""
    d = Daten(w)
    se_pos = {d.schluessel(p, "Beteiligter_2"): p for p in d.positionen("Beteiligter_2")}
    avse_pos = {d.schluessel(p): p for p in d.positionen()}
    schluessel = sorted(set(se_pos) | set(avse_pos), key=lambda k: k.encode())
    aus = [befund("651003", "Beteiligter_0", avse_pos[k]) for k in schluessel if k in avse_pos and k not in se_pos]
    presence = {regel: [befund(regel, feld, p) for p in d.positionen() if d.wert(feld, p) is None]
                for regel, feld in ANGABEN}
    abgleich = {}
    for regel, se_feld, feld in ABGLEICH:
        abgleich[regel] = []
        for k in schluessel:
            if k in se_pos and k in avse_pos:
                a, s = d.wert(feld, avse_pos[k]), d.wert(se_feld, se_pos[k])
                if a is not None and s is not None and a != s:
                    abgleich[regel].append(befund(regel, feld, avse_pos[k]))
    for regel in sorted(set(presence) | set(abgleich)):
        aus += presence.get(regel, []) + abgleich.get(regel, [])
    return aus


def fall(name, *instanzen):
    return Fall(name, partner(*instanzen), orakel, geordnet=True)


def voll(position, schluessel, art, i):
    """An instance with tax number, tax-office number and identification number number i."""
    werte = {"E6300002" if art is se else "E6500002": STNR[i], "E6300004" if art is se else "E6500004": IDNR[i]}
    return art(position, schluessel, werte, bufa=BUFA[i])


FAELLE = [
    fall("matching SE and AVSE for two keys: nothing",
         se(1, "7"), se(2, "3"), avse(1, "3"), avse(2, "7")),
    fall("an AVSE key without SE: AVSE_651003 at that AVSE, by position",
         se(1, "7"), avse(1, "7"), avse(2, "5")),
    fall("an SE key without AVSE: nothing", se(1, "7"), se(2, "8"), avse(1, "7")),
    fall("a declaration without AVSE: nothing", se(1, "7")),
    fall("names differing only in case", se(1, "4", name="Müller GmbH"), avse(1, "4", name="MÜLLER GmbH")),
    fall("the name given in AVSE only", se(1, "4", name=None), avse(1, "4", name="Müller GmbH")),
    fall("the name missing in AVSE: AVSE_651010 alone", se(1, "4"), se(2, "9"), avse(1, "9"),
         avse(2, "4", name=None)),
    fall("the tax-office number missing in AVSE: AVSE_651015 alone", se(1, "4"), avse(1, "4", bufa=None)),
    fall("name mismatches for keys 2 (first AVSE) and 10 (second) come by key text",
         se(1, "10", name="Anna Jäger"), se(2, "2", name="Peter Brandt"),
         avse(1, "2", name="Peter Brand"), avse(2, "10", name="Anna Jaeger")),
    fall("distinct tax numbers, tax-office numbers and identification numbers",
         voll(1, "12", se, 0), voll(1, "12", avse, 1)),
    fall("the same tax number, tax-office number and identification number: nothing",
         voll(1, "12", se, 1), voll(1, "12", avse, 1)),
]
