"""The itemised lists and line groups of the business income as their rules
state them, and the oracles of those rules, amounts with fractions.Fraction."""

from fractions import Fraction

import listendreier
from faelle import B, betrag
from listendreier import text, zeilen  # noqa: F401

# The itemised lists: designation, amount and total, and the ids of their pair, missing-total and sum
# rules, in the order of the dispatch.
LISTEN = listendreier.listen("""
E6000102 E6000103 E6000101 600300 600301 600302
E6000202 E6000203 E6000201 600303 600304 600305
E6000304 E6000305 E6000301 600306 600307 600308
E6000402 E6000403 E6000401 600309 600310 600311
E6000503 E6000504 E6000501 600312 600313 600314
E6000605 E6000606 E6000601 600315 600316 600317
E6000702 E6000703 E6000701 600318 600319 600320
E6000802 E6000803 E6000801 600321 600322 600323
E6000902 E6000903 E6000901 600324 600325 600326
E6001002 E6001003 E6001001 600327 600328 600329
""")
# The single lines of the total of line 22 (lines 11 and 13 to 21), and the lines that may carry VAT.
EINZELZEILEN = "E6000101 E6000301 E6000401 E6000501 E6000601 E6000701 E6000801 E6000901 E6001001 E6001101".split()
UST_ZEILEN = "E6000401 E6000801 E6000901 E6001001".split()

# Lines by form line.
Z11, Z12, Z13, Z14, Z15, Z16 = "E6000101", "E6000201", "E6000301", "E6000401", "E6000501", "E6000601"
Z17, Z18, Z19, Z20, Z21, Z22 = "E6000701", "E6000801", "E6000901", "E6001001", "E6001101", "E6001201"
QUELLE_21 = "E6006302"


def liste(total):
    return listendreier.liste(LISTEN, total)


def listenbefunde(w, _fall=None):
    """The findings of the 30 list rules, in the order of the dispatch: per
    list the missing-total rule, the sum rule, then the pair rule by row."""
    return listendreier.listenbefunde(LISTEN, w, paar_zuerst=False)


def gegeben(w, *felder):
    return [betrag(w[f]) for f in felder if w.get(f) is not None]


def summenbefunde(w, fall):
    """The findings of the seven rules of the totals and the VAT received;
    the two hints only in a run with hints."""
    z = {f: betrag(w.get(f)) for f in (Z11, Z12, Z14, Z16, Z22)}
    aus = []
    if z[Z12] is not None and z[Z11] is None:
        aus.append(B("600210", Z11))
    if z[Z14] is not None and z[Z14] != 0 and z[Z16] is None:
        aus.append(B("600240", Z16))
    if z[Z22] is None:
        aus.append(B("600253", Z22))
    einzeln = gegeben(w, *EINZELZEILEN)
    if z[Z22] is not None and z[Z22] != 0 and not einzeln:
        aus.append(B("600260", Z22))
    if z[Z22] is not None and einzeln and z[Z22] != sum(einzeln):
        aus.append(B("600271", Z22))
    if fall.hinweise and z[Z16] is not None:
        if z[Z14] is not None and z[Z14] >= 0 and z[Z16] < z[Z14] * Fraction("0.07") - 1:
            aus.append(B("600250", Z16))
        ust = gegeben(w, *UST_ZEILEN)
        if ust and sum(ust) >= 0 and z[Z16] > sum(ust) * Fraction("0.19") + 1:
            aus.append(B("600272", Z16))
    return aus


# The private share and the travel costs of the two hints on private car use.
REGISTER = "E6007321"
PRIVAT = [Z19, "E6002701"]
FAHRT_MIT_REGISTER = ["E6005801", "E6005903", "E6006003", "E6006103", "E6004202", REGISTER]
FAHRT_OHNE_REGISTER = ["E6002101", "E6005801", "E6005903", "E6006003", "E6006103", "E6004202"]


def kfzbefunde(w, fall):
    """The findings of the two hints, in a run with hints."""
    privat = gegeben(w, *PRIVAT)
    if not fall.hinweise or not privat:
        return []
    if w.get(REGISTER) is not None:
        regel, fahrt = "600576", FAHRT_MIT_REGISTER
    else:
        regel, fahrt = "600577", FAHRT_OHNE_REGISTER
    return [B(regel, Z19)] if sum(privat) > sum(gegeben(w, *fahrt)) else []


def uebertragbefunde(w, _fall=None):
    """The findings of the transfer of the reserve dissolutions into line 21."""
    ziel, quelle = betrag(w.get(Z21)), betrag(w.get(QUELLE_21))
    if ziel is not None and quelle is None:
        return [B("604008", Z21)]
    if quelle is not None and ziel is None:
        return [B("604009", Z21)]
    if ziel is not None and ziel != quelle:
        return [B("604010", Z21)]
    return []
