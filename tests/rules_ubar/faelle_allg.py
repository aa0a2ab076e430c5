"""Cases of the general data (/UBAR/Allg): taxpayer and business, legal form,
kind of income, owner, land disposals."""

from faelle import B, Fall, betrag
from faelle_abw_zeitraum import datumsregeln

TID = {"110", "120", "130", "140", "150", "160", "190"}
LEGAL_FORM = "E6000602"


def beteiligte(se, er):
    """se participants of SE and er of ER, each with key and name."""
    w = {}
    for n in range(1, se + 1):
        w["Beteiligter_2[%d]" % n] = str(n)
        w["E6300001[%d]" % n] = "Beteiligter %d" % n
    for n in range(1, er + 1):
        w["Beteiligter_1[%d]" % n] = str(n)
        w["E6600001[%d]" % n] = "Beteiligter %d" % n
    return w


def viele(name, se, er):
    return Fall(name, beteiligte(se, er), [B("600003", "E6300001")] if se > 500 or er > 500 else [])


# The legal-form entry rules: rule, further field, groups that may not enter it.
EINTRAG = [
    ("600067", "E6003703", {"KOE"}),
    ("600069", "E6005002", {"KOE"}),
    ("600070", "E6003101", {"KOE"}),
    ("600071", "E6005102", {"KOE"}),
    ("600072", "E6002701", {"KOE"}),
    ("600073", "E6003702", {"KOE"}),
    ("600074", "E6007102", {"KOE"}),
    ("600075", "E6006601", {"KOE", "PG"}),
    ("600076", "E6006701", {"KOE", "PG"}),
]
GRUPPE = {"350": "KOE", "310": "KOE", "210": "PG", "220": "PG", "120": "TID", "130": "TID"}


def eintraege(w, _fall):
    """The legal-form entry rules over every further field given."""
    gruppe = GRUPPE.get(w.get(LEGAL_FORM))
    return [B(regel, LEGAL_FORM) for regel, feld, gruppen in EINTRAG if gruppe in gruppen and w.get(feld) is not None]


def eintragsfaelle():
    alle = {feld: "0,00" for _, feld, _ in EINTRAG}
    faelle = [Fall("legal form %s with every entry 0,00" % form, dict(alle, **{LEGAL_FORM: form}), eintraege)
              for form in ("350", "210", "120")]
    faelle += [Fall("legal form 350, only %s" % feld, {feld: "1,00"}, eintraege) for _, feld, _ in EINTRAG]
    return faelle


def schuldzinsen(zinsen, sz=False):
    w = {LEGAL_FORM: "120", "E6004303": zinsen, "E6006601": "1,00", "E6006701": "1,00"}
    if sz:
        w["E6014101"] = "1,00"

    def erwartet(werte, _fall):
        return [B("600068", LEGAL_FORM)] if not sz and betrag(werte["E6004303"]) > 2050 else []

    return Fall("natural person, other debt interest %s%s" % (zinsen, ", appendix SZ" if sz else ""), w, erwartet)


# The disposal fields of the asset register; item fields in row 1.
ABGAENGE = ["E6007020[1]", "E6007021", "E6007040[1]", "E6007041", "E6007060[1]", "E6007061", "E6007120[1]",
            "E6007121", "E6007140[1]", "E6007141"]


def abgang(name, frage, werte):
    # A partnership: some disposal fields are home-office fields, which a
    # corporation may not enter.
    w = dict(werte, E6000019=frage, E6000602="210")

    def erwartet(v, _fall):
        betraege = [betrag(v[f]) for f in ABGAENGE if v.get(f) is not None]
        fragen = [] if frage is not None else [B("600050", "E6000019")]
        return fragen + ([B("600051", "E6000019")] if frage == "2" and betraege and sum(betraege) != 0 else [])

    return Fall(name, w, erwartet)


def art(name, werte, weitere=()):
    """A case of the kind-of-income rules; the date rules by their oracle."""
    return Fall(name, werte, lambda w, f: datumsregeln(w, f) + list(weitere))


FAELLE = [
    # Formally valid and without any finding: every case starts from it.
    Fall("the base declaration", {}, [], ergebnis=0),

    viele("500 SE and 500 ER", 500, 500),
    viele("501 SE", 501, 0),
    viele("501 ER, 500 SE", 500, 501),
    viele("300 of each", 300, 300),

    Fall("no kind of business", {"E6000017": None}, [B("600010", "E6000017")]),
    Fall("no name", {"E6000016": None},
         [B("600035", "E6000016")]),
    Fall("no answer to the land question", {"E6000019": None}, [B("600050", "E6000019")]),
    Fall("land question answered yes", {"E6000019": "1"}, []),

    Fall("new case without address and lead tax number",
         {"OrdNrArt": "O", "E6000023": None, "E6000024": None, "E6000025": None}, [B("600011", "E6000023")]),
    Fall("new case with the street only", {"OrdNrArt": "O", "E6000024": None, "E6000025": None},
         [B("600013", "E6000023")]),
    Fall("tax number case without address", {"E6000023": None, "E6000024": None, "E6000025": None}, []),
    Fall("new case with the lead tax number only",
         {"OrdNrArt": "O", "E6000023": None, "E6000024": None, "E6000025": None, "E6000026": "9181081508155"},
         []),
    Fall("postcode missing", {"E6000024": None}, [B("600013", "E6000023")]),

    Fall("notice data requested", {"Bescheid": "1"}, [B("600044", "E6000017")]),
    Fall("notice data not requested", {"Bescheid": "2"}, []),

    abgang("no land sold, a building disposal of 100,00", "2", {"E6007040[1]": "100,00"}),
    abgang("no land sold, every disposal 0,00", "2", {f: "0,00" for f in ABGAENGE}),
    abgang("no land sold, disposals that add up to 0", "2", {"E6007021": "50,00", "E6007041": "0,00"}),
    abgang("land sold, a disposal of 100,00", "1", {"E6007040[1]": "100,00"}),
    abgang("no answer, a disposal of 100,00", None, {"E6007040[1]": "100,00"}),

    Fall("name equal to the kind of business", {"E6000016": "Bäckerei", "E6000017": "Bäckerei"},
         [B("600052", "E6000017")]),
    Fall("name differs in case", {"E6000016": "Bäckerei", "E6000017": "bäckerei"}, []),

    Fall("no legal form", {LEGAL_FORM: None}, [B("600065", LEGAL_FORM)]),
    Fall("legal form 999", {LEGAL_FORM: "999", "E6003703": "0,00", "E6006601": "1,00"}, []),
    Fall("corporation with SZ", {LEGAL_FORM: "310", "E6014101": "1,00"}, [B("600066", LEGAL_FORM)]),
    Fall("partnership with SZ", {LEGAL_FORM: "220", "E6014101": "1,00"}, [B("600066", LEGAL_FORM)]),
    Fall("natural person with SZ", {LEGAL_FORM: "130", "E6014101": "1,00", "E6006601": "1,00",
                                    "E6006701": "1,00"}, []),
] + eintragsfaelle() + [
    schuldzinsen("2050,00"),
    schuldzinsen("2050,01"),
    schuldzinsen("3000,00", sz=True),

    Fall("corporation, home office in row 5 only", {"E6007132[5]": "1,00"}, [B("600077", LEGAL_FORM)]),
    Fall("corporation, home office total only", {"E6007139": "0,00"}, [B("600077", LEGAL_FORM)]),
    Fall("partnership, home office", {LEGAL_FORM: "210", "E6007132[1]": "1,00"}, []),
    Fall("natural person, home office", {LEGAL_FORM: "120", "E6007132[1]": "1,00", "E6006601": "1,00",
                                         "E6006701": "1,00"}, []),

    art("no kind of income", {"E6000603": None, "E6002101": "-1,00", "E6000301": "1,00", "E6002403": "1,00",
                              "E6000303": "30.06.2023", "E6000302": "01.07."}, [B("600078", "E6000603")]),
    Fall("no owner", {"E6000604": None}, [B("600079", "E6000604")]),
    Fall("owner both", {"E6000604": "3"}, []),

    art("agriculture without business year", {"E6000603": "1"}),
    art("agriculture with the begin only", {"E6000603": "1", "E6000302": "01.07."}),
    art("agriculture with the business year", {"E6000603": "1", "E6000302": "01.07.", "E6000303": "30.06.2023"}),
    art("trade, year ending 30.06.2023", {"E6000302": "01.07.", "E6000303": "30.06.2023"}),
    art("self-employed, year ending 30.06.2023", {"E6000603": "3", "E6000302": "01.07.", "E6000303": "30.06.2023"}),
    art("trade, year ending 31.12.2022", {"E6000302": "01.01.", "E6000303": "31.12.2022"}),
    art("trade, year ending 31.12.2024", {"E6000302": "01.01.", "E6000303": "31.12.2024"}),

    Fall("self-employed, depreciation -0,01", {"E6000603": "3", "E6002101": "-0,01"}, [B("600082", "E6000603")]),
    Fall("self-employed, depreciation 0,00", {"E6000603": "3", "E6002101": "0,00"}, []),
    art("agriculture, depreciation -0,01", {"E6000603": "1", "E6002101": "-0,01", "E6000302": "01.07.",
                                            "E6000303": "30.06.2023"}),
    Fall("self-employed, register depreciation -0,01", {"E6000603": "3", "E6007361": "-0,01"},
         [B("600084", "E6000603")]),
    Fall("trade, register depreciation 5,00", {"E6007361": "5,00"}, []),

    Fall("transfer without payment, line 102 0,00", {"E6000502": "2", "E6006702": "0,00"},
         [B("600086", "E6000502")]),
    Fall("sold, line 102", {"E6000502": "1", "E6006702": "10,00"}, []),
    Fall("transfer without payment, no line 102", {"E6000502": "2"}, []),

    Fall("self-employed with LuF", {"E6000603": "3", "E6700401": "1"}, [B("600087", "E6000603")]),
    Fall("trade with LuF", {"E6700401": "1"}, []),
    Fall("self-employed with line 25", {"E6000603": "3", "E6002403": "1,00"}, [B("600087", "E6000603")]),
    Fall("self-employed, neither LuF nor line 24 or 25", {"E6000603": "3"}, []),

    Fall("trade with average-rate receipts", {"E6000301": "100,00"}, [B("600232", "E6000603")]),
    art("agriculture with average-rate receipts", {"E6000603": "1", "E6000301": "100,00", "E6000302": "01.07.",
                                                   "E6000303": "30.06.2023"}),
]
