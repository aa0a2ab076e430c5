"""Cases of the withdrawals and contributions of a sole proprietorship
(/UBAR/Zus_Angabe_EinzelUntern/Entnahme_Einlage), with the oracle of their
rules: the two itemised lists and the totals against the rest of the form.
The cases are those of a natural person (legal form 120, group TID) unless
they say otherwise."""

from faelle import B, Fall, betrag
from faelle_erg_angabe import listenregeln

LISTEN = [
    ("E6006603", "E6006604", "E6006601", "600480", "600481", "600482"),
    ("E6006704", "E6006707", "E6006701", "600483", "600484", "600485"),
]
TID = {"110", "120", "130", "140", "150", "160", "190"}
KOE_PG = {"350", "310", "210", "220"}


def zahl(w, feld):
    """The amount, 0 for an empty field (as the rules read it)."""
    return betrag(w.get(feld)) or 0


def entnahmen(w, _fall):
    aus = listenregeln(w, LISTEN)
    form = w.get("E6000602")
    if form in KOE_PG:
        aus += [B(r, "E6000602") for r, f in (("600075", "E6006601"), ("600076", "E6006701")) if w.get(f) is not None]
    if form in TID:
        nutzung = [f for f in ("E6000901", "E6001001") if w.get(f) is not None]
        zu_klein = w.get("E6006601") is None or sum(betrag(w[f]) for f in nutzung) > betrag(w["E6006601"])
        if nutzung and zu_klein and w.get("E6004303") is not None and betrag(w["E6004303"]) > 2050:
            aus.append(B("600902", "E6006601"))
        if zahl(w, "E6006701") < zahl(w, "E6006103"):
            aus.append(B("600903", "E6006701"))
        if w.get("E6006601") is None or w.get("E6006701") is None:
            aus.append(B("600904", "E6006601"))
        # The debt interest also concerns the appendix SZ, which no case gives.
        if w.get("E6004303") is not None and betrag(w["E6004303"]) > 2050:
            aus.append(B("600068", "E6000602"))
    return aus


def fall(name, werte, form="120"):
    return Fall(name, dict({"E6000602": form}, **werte), entnahmen)


SUMMEN = {"E6006601": "500,00", "E6006701": "500,00"}

FAELLE = [
    fall("a withdrawal row 12,50 without designation", dict(SUMMEN, **{"E6006604[1]": "12,50"})),
    fall("a withdrawal row with designation and no amount", dict(SUMMEN, **{"E6006603[1]": "Kfz"})),
    fall("a withdrawal row 0,00 without designation", dict(SUMMEN, **{"E6006604[1]": "0,00"})),
    fall("three complete withdrawal rows adding up", {
        "E6006603[1]": "a", "E6006604[1]": "100,00", "E6006603[2]": "b", "E6006604[2]": "250,50",
        "E6006603[3]": "c", "E6006604[3]": "149,50", "E6006601": "500,00", "E6006701": "1,00"}),
    fall("three complete withdrawal rows, total off by 0,01", {
        "E6006603[1]": "a", "E6006604[1]": "100,00", "E6006603[2]": "b", "E6006604[2]": "250,50",
        "E6006603[3]": "c", "E6006604[3]": "149,50", "E6006601": "500,01", "E6006701": "1,00"}),
    fall("withdrawal rows without total", {"E6006603[1]": "a", "E6006604[1]": "100,00", "E6006701": "1,00"}),
    fall("a contribution row 12,50 without designation", dict(SUMMEN, **{"E6006707[1]": "12,50"})),
    fall("contribution amount in row 2 only", dict(SUMMEN, **{"E6006704[2]": "x", "E6006707[2]": "500,00"})),
    fall("contribution rows without total", {"E6006601": "1,00", "E6006704[1]": "x", "E6006707[1]": "7,00"}),

    fall("vehicle use 300 and other 200, debt interest 2050,00",
         {"E6000901": "300,00", "E6001001": "200,00", "E6004303": "2050,00", "E6006701": "1,00"}),
    fall("vehicle use 300 and other 200, debt interest 2050,01, no withdrawals",
         {"E6000901": "300,00", "E6001001": "200,00", "E6004303": "2050,01", "E6006701": "1,00"}),
    fall("vehicle use 300 and other 200, debt interest 2050,01, withdrawals 499,99",
         {"E6000901": "300,00", "E6001001": "200,00", "E6004303": "2050,01", "E6006601": "499,99",
          "E6006701": "1,00"}),
    fall("vehicle use 300 and other 200, debt interest 2050,01, withdrawals 500,00",
         {"E6000901": "300,00", "E6001001": "200,00", "E6004303": "2050,01", "E6006601": "500,00",
          "E6006701": "1,00"}),
    fall("no vehicle use, debt interest 3000", {"E6004303": "3000,00", "E6006701": "1,00"}),
    fall("corporation, vehicle use 300, debt interest 3000", {"E6000901": "300,00", "E6004303": "3000,00"},
         form="350"),

    fall("travel costs above the contributions", {"E6006601": "1,00", "E6006701": "10,00", "E6006103": "10,01"}),
    fall("travel costs equal to the contributions", {"E6006601": "1,00", "E6006701": "10,00", "E6006103": "10,00"}),
    fall("travel costs without contributions", {"E6006601": "1,00", "E6006103": "0,01"}),
    fall("contributions 0,00 without travel costs", {"E6006601": "1,00", "E6006701": "0,00"}),
    fall("partnership, travel costs above the contributions", {"E6006701": "1,00", "E6006103": "5,00"},
         form="210"),

    fall("both totals given", SUMMEN),
    fall("withdrawals only", {"E6006601": "1,00"}),
    fall("neither total, debt interest empty", {}),
    fall("neither total, legal form 310", {}, form="310"),
]
