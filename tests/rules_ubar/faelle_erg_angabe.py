"""Cases of the reserves, hidden reserves and balancing items
(/UBAR/Erg_Angabe/Rueckl_stille_Reserve), with the oracle of their 25 rules:
sums and bounds with fractions.Fraction."""

from fractions import Fraction

from faelle import B, Fall, betrag

# The five lists: designation, amount, total, and the pair, missing-total and sum rules.
LISTEN = [
    ("E6005904", "E6005905", "E6005901", "600458", "600459", "600460"),
    ("E6006904", "E6006905", "E6006901", "600461", "600462", "600463"),
    ("E6005403", "E6005404", "E6005401", "600464", "600465", "600466"),
    ("E6005906", "E6005907", "E6005902", "600467", "600468", "600469"),
    ("E6005405", "E6005406", "E6005402", "600470", "600471", "600472"),
]
BILDUNG, BILDUNG_SUMME = ["E6005901", "E6006901", "E6005401"], "E6006301"
AUFLOESUNG, AUFLOESUNG_SUMME = ["E6005902", "E6005402"], "E6006302"


def zeilen(w, feld):
    """The row numbers 1 to 99 and values of a list field."""
    aus = {}
    for r in range(1, 100):
        if w.get("%s[%d]" % (feld, r)) is not None:
            aus[r] = w["%s[%d]" % (feld, r)]
    if w.get(feld) is not None:
        aus[1] = w[feld]
    return aus


def listenregeln(w, listen):
    aus = []
    for d, a, t, paar, ohne, summe in listen:
        bez, betr = zeilen(w, d), zeilen(w, a)
        for r in sorted(betr):
            if r not in bez and betrag(betr[r]) != 0:
                aus.append(B(paar, "%s[%d]" % (d, r)))
        if betr and w.get(t) is None:
            aus.append(B(ohne, t))
        if betr and w.get(t) is not None and betrag(w[t]) != sum(betrag(v) for v in betr.values()):
            aus.append(B(summe, t))
    return aus


def gesamtsumme(w, teile, gesamt, ohne_gesamt, ohne_teile, abweichung):
    gegeben = [betrag(w[t]) for t in teile if w.get(t) is not None]
    aus = []
    if gegeben and w.get(gesamt) is None:
        aus.append(B(ohne_gesamt, gesamt))
    if w.get(gesamt) is not None and not gegeben:
        aus.append(B(ohne_teile, gesamt))
    if w.get(gesamt) is not None and gegeben and betrag(w[gesamt]) != sum(gegeben):
        aus.append(B(abweichung, gesamt))
    return aus


def reserven(w, _fall):
    aus = listenregeln(w, LISTEN)
    aus += gesamtsumme(w, BILDUNG, BILDUNG_SUMME, "600859", "600862", "600875")
    aus += gesamtsumme(w, AUFLOESUNG, AUFLOESUNG_SUMME, "600889", "600884", "600990")
    gebildet, aufgeloest, anlage = (betrag(w.get(f)) for f in ("E6005401", "E6005402", "E6000801"))
    if gebildet is not None and gebildet > 0 and aufgeloest is None:
        aus.append(B("600872", "E6005402"))
    if gebildet is not None and aufgeloest is not None and \
            aufgeloest < gebildet * Fraction("0.20") - Fraction("0.01"):
        aus.append(B("600873", "E6005402"))
    if gebildet is not None and anlage is not None and gebildet > anlage:
        aus.append(B("600874", "E6005401"))
    if w.get("E6006320") is not None and w.get(BILDUNG_SUMME) is None and w.get(AUFLOESUNG_SUMME) is None:
        aus.append(B("600891", "E6006320"))
    return aus


def fall(name, werte):
    return Fall(name, werte, reserven)


def ausgleich(gebildet, aufgeloest):
    """A balancing item formed and released, with both grand totals in order."""
    w = {"E6005401": gebildet, "E6006301": gebildet, "E6005402": aufgeloest}
    if aufgeloest is not None:
        w["E6006302"] = aufgeloest
    return fall("balancing item %s, released %s" % (gebildet, aufgeloest), w)


def listenfaelle():
    """Per list: an amount without designation and total, and a total off by 0,01."""
    aus = []
    for d, a, t, _, _, _ in LISTEN:
        aus.append(fall("%s: a row amount 12,50 without designation" % a, {a + "[1]": "12,50"}))
        aus.append(fall("%s: a total off by 0,01" % t, {d + "[1]": "x", a + "[1]": "10,00", d + "[2]": "y",
                                                       a + "[2]": "2,50", t: "12,51"}))
    return aus


FAELLE = listenfaelle() + [
    fall("three rows without designations", {"E6005905[1]": "1,00", "E6005905[2]": "2,00", "E6005905[3]": "3,00",
                                             "E6005901": "6,00", "E6006301": "6,00"}),
    fall("a designation without amount", {"E6006904[1]": "Grundstück"}),
    fall("an amount 0,00 without designation", {"E6006905[1]": "0,00", "E6006901": "0,00", "E6006301": "0,00"}),
    fall("an amount in row 2 only", {"E6005406[2]": "40,00", "E6005405[2]": "Posten", "E6005402": "40,00",
                                     "E6006302": "40,00"}),
    fall("three rows adding up to the total", {
        "E6005906[1]": "a", "E6005907[1]": "10,00", "E6005906[2]": "b", "E6005907[2]": "20,50",
        "E6005906[3]": "c", "E6005907[3]": "0,25", "E6005902": "30,75", "E6006302": "30,75"}),
    fall("a total off by 0,01", {
        "E6005906[1]": "a", "E6005907[1]": "10,00", "E6005906[2]": "b", "E6005907[2]": "20,50",
        "E6005902": "30,51", "E6006302": "30,51"}),
    fall("rows without total", {"E6005403[1]": "a", "E6005404[1]": "60,00", "E6005403[2]": "b",
                                "E6005404[2]": "30,00"}),
    fall("a total of 100 with rows 60 and 30", {"E6005403[1]": "a", "E6005404[1]": "60,00", "E6005403[2]": "b",
                                                "E6005404[2]": "30,00", "E6005401": "100,00", "E6006301": "100,00",
                                                "E6005402": "20,00", "E6006302": "20,00"}),
    fall("a total without rows", {"E6005901": "5,00", "E6006301": "5,00"}),

    fall("formation grand total missing, sub-sum 0,00", {"E6005901": "0,00"}),
    fall("formation grand total 300 = 100 + 200", {"E6005901": "100,00", "E6006901": "200,00",
                                                   "E6006301": "300,00"}),
    fall("formation grand total 300 with 100 only", {"E6005901": "100,00", "E6006301": "300,00"}),
    fall("formation grand total without sub-sums", {"E6006301": "300,00"}),
    fall("release grand total 50 = 20 + 30", {"E6005902": "20,00", "E6005402": "30,00", "E6006302": "50,00"}),
    fall("release sub-sums without grand total", {"E6005902": "20,00", "E6005402": "30,00"}),
    fall("release grand total without sub-sums", {"E6006302": "50,00"}),
    fall("release grand total 50 with 20 and 30,01", {"E6005902": "20,00", "E6005402": "30,01",
                                                       "E6006302": "50,00"}),
    fall("explanations without grand totals", {"E6006320": "Erläuterung"}),
    fall("explanations with formation grand total 0,00",
         {"E6006320": "Erläuterung", "E6005901": "0,00", "E6006301": "0,00"}),

    ausgleich("0,00", None),
    ausgleich("0,01", None),
    ausgleich("100,00", "19,99"),
    ausgleich("100,00", "19,98"),
    ausgleich("100,03", "20,00"),
    ausgleich("100,03", "19,99"),
    ausgleich("0,05", "0,00"),
    ausgleich("100,00", "0,00"),

    fall("balancing item equal to the income from fixed assets",
         {"E6005401": "10,00", "E6006301": "10,00", "E6000801": "10,00", "E6005402": "2,00", "E6006302": "2,00"}),
    fall("balancing item without income from fixed assets",
         {"E6005401": "10,00", "E6006301": "10,00", "E6005402": "2,00", "E6006302": "2,00"}),
    fall("balancing item 0,00 above an income of -50,00",
         {"E6005401": "0,00", "E6006301": "0,00", "E6000801": "-50,00"}),
]
