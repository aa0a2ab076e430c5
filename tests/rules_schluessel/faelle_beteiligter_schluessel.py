"""Cases of the participant-key rules of AVSE, ER and SE: a key required
where an instance holds data, a key given alone, a key repeated within one
appendix. They report formal errors on the key field ("formalePruefung",
the catalogue's error key and text), so the cases compare those alone; a
case names every formal finding of its run."""

from er_faelle import er, se, verbinde
from faelle import Fall

FORMAL = True

PFLICHT = "'$%s$': Das Feld muss angegeben werden."
EINDEUTIG = "'$%s$': Die Werte des Feldes müssen eindeutig sein."
ALLEIN = ("Sie haben angegeben, dass Sie Angaben für '%s' machen möchten, haben aber außer der Angabe im Feld "
          "'$%s$' keine weiteren Angaben getätigt.")


def feld(name, p):
    """The key field of instance p as the host names it (and as its identification text)."""
    return "/%s[%d]/Beteiligter[1]" % ({"Beteiligter_0": "AVSE", "Beteiligter_1": "ER", "Beteiligter_2": "SE"}[name], p)


def pflicht(name, p):
    return ("mandatoryField", "%s[%d]" % (name, p), PFLICHT % feld(name, p))


def eindeutig(name, p):
    return ("uniqueIndex", "%s[%d]" % (name, p), EINDEUTIG % feld(name, p))


def allein(name, p, wert):
    return ("solitaryIndex", "%s[%d]" % (name, p), ALLEIN % (wert, feld(name, p)))


def avse(p, schluessel):
    """AVSE instance p with its key (None: none) and its participant's name."""
    werte = {"E6500001[%d]" % p: "Beteiligter %d" % p}
    if schluessel is not None:
        werte["Beteiligter_0[%d]" % p] = schluessel
    return werte


def er_ohne(p, schluessel):
    """ER instance p; None leaves the key out."""
    return er(p, schluessel) if schluessel is not None else {k: v for k, v in er(p, "0").items()
                                                              if not k.startswith("Beteiligter_")}


def nur_schluessel(name, p, wert):
    return {"%s[%d]" % (name, p): wert}


FAELLE = [
    Fall("keine Beteiligten", {}, [], formal=[]),
    Fall("jeder Anhang mit eigenem Schlüssel", verbinde(avse(1, "1"), er(1, "1"), se(1, "1"), avse(2, "2")), [],
         formal=[]),
    # The key is missing where the instance holds data, and only there.
    Fall("ER 2 mit Daten ohne Schlüssel", verbinde(er(1, "1"), er_ohne(2, None), er(3, "3")), [],
         formal=[pflicht("Beteiligter_1", 2)]),
    Fall("AVSE 1 ohne Schlüssel", verbinde(avse(1, None), avse(2, "2")), [], formal=[pflicht("Beteiligter_0", 1)]),
    Fall("SE 2 ohne Schlüssel", verbinde(se(1, "4"), {k: v for k, v in se(2, "5").items() if "Beteiligter" not in k}),
         [], formal=[pflicht("Beteiligter_2", 2)]),
    # An instance of its key alone; its value replaces the placeholder of the text.
    Fall("SE 2 nur mit Schlüssel", verbinde(se(1, "4"), nur_schluessel("Beteiligter_2", 2, "17")), [],
         formal=[allein("Beteiligter_2", 2, "17")]),
    Fall("AVSE 1 nur mit Schlüssel", verbinde(nur_schluessel("Beteiligter_0", 1, "3"), avse(2, "2")), [],
         formal=[allein("Beteiligter_0", 1, "3")]),
    Fall("ER nur mit Schlüssel", nur_schluessel("Beteiligter_1", 1, "12"), [], formal=[allein("Beteiligter_1", 1, "12")]),
    # Data in the last section of an appendix alone is data: no lone key.
    Fall("Schlüssel mit Daten nur im letzten Abschnitt",
         verbinde(nur_schluessel("Beteiligter_0", 1, "3"), {"E6507512[1,1]": "10,00"},
                  nur_schluessel("Beteiligter_1", 1, "3"), {"E6600863[1]": "5,00"},
                  nur_schluessel("Beteiligter_2", 1, "3"), {"E6300015[1,1]": "5,00"}), [], formal=[]),
    # Repeated keys: every instance that carries one, the others not.
    Fall("ER-Schlüssel 7, 8, 7", verbinde(er(1, "7"), er(2, "8"), er(3, "7")), [],
         formal=[eindeutig("Beteiligter_1", 1), eindeutig("Beteiligter_1", 3)]),
    Fall("drei gleiche SE-Schlüssel", verbinde(se(1, "5"), se(2, "5"), se(3, "5")), [],
         formal=[eindeutig("Beteiligter_2", p) for p in (1, 2, 3)]),
    # The keys of different appendices are never compared.
    Fall("AVSE 7, 7 und ER 7", verbinde(avse(1, "7"), avse(2, "7"), er(1, "7")), [],
         formal=[eindeutig("Beteiligter_0", 1), eindeutig("Beteiligter_0", 2)]),
    # Keys compare as numbers, exactly. The formal check refuses a plus sign
    # in every number field, so "+7" never reaches the rules and repeats
    # nothing (the number comparison of "+7" is an in-process case).
    Fall("7 und +7", verbinde(er(1, "7"), er(2, "+7")), [], formal=[("zahlMitPlus", "Beteiligter_1[2]")]),
    Fall("07 und 7", verbinde(se(1, "07"), se(2, "7")), [],
         formal=[eindeutig("Beteiligter_2", 1), eindeutig("Beteiligter_2", 2)]),
    Fall("7 und 70", verbinde(er(1, "7"), er(2, "70")), [], formal=[]),
    # Keys 2 and 10 stand apart although "10" sorts before "2" as a text.
    Fall("2, 10 und 2 in AVSE", verbinde(avse(1, "2"), avse(2, "10"), avse(3, "2")), [],
         formal=[eindeutig("Beteiligter_0", 1), eindeutig("Beteiligter_0", 3)]),
    # The three rules of one appendix side by side: a missing, a lone and a
    # repeated key each draw their own error, once.
    Fall("alle drei in SE",
         verbinde(se(1, "9"), {k: v for k, v in se(2, "0").items() if "Beteiligter" not in k},
                  nur_schluessel("Beteiligter_2", 3, "6"), se(4, "9")), [],
         formal=[eindeutig("Beteiligter_2", 1), pflicht("Beteiligter_2", 2), allein("Beteiligter_2", 3, "6"),
                 eindeutig("Beteiligter_2", 4)]),
]
