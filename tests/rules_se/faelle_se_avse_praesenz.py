"""Cases of the asset-register sums required in SE and the SE amounts
required in AVSE, matched by participant key: an AVSE source without the SE
line (at SE's not-found participant when SE lacks the key) and an SE line
without its AVSE source. The rules are stated here: per SE line the rule of
a source without the line (SOURCE_ONLY) and of the line without any source
(TARGET_ONLY)."""

from beteiligte import avse, partner, se
from faelle import Fall
from se_partner import ABGAENGE_OHNE_UMLAUF, Partner, Uebertrag

SUITE = ["se/avse_praesenz.def"]
REGELN_ = [Uebertrag(i, z, teil, q) for quelle_allein, ziel_allein, z, q in [
    ("636840", "637901", "E6301901", "E6507071"), ("636847", "637902", "E6302001", "E6507227"),
    ("637849", "637903", "E6302101", "E6507372"), ("637847", "637904", "E6302201", "E6507045 E6507371"),
    ("637851", "637906", "E6303302", "E6517399"), ("637900", "637905", "E6302401", ABGAENGE_OHNE_UMLAUF)]
    for i, teil in ((quelle_allein, "SOURCE_ONLY"), (ziel_allein, "TARGET_ONLY"))]
SE_FELDER = sorted({r.ziel for r in REGELN_})
AVSE_FELDER = sorted({q for r in REGELN_ for q in r.quellen})


def orakel(w, _fall):
    t = Partner(w)
    aus = []
    for k in t.schluessel:
        for r in REGELN_:
            ziel = t.se_wert(r.ziel, k) is not None
            quelle = any(t.avse_wert(q, k) is not None for q in r.quellen)
            if (r.teil == "SOURCE_ONLY" and quelle and not ziel) or (r.teil == "TARGET_ONLY" and ziel and not quelle):
                aus.append(t.se_anker(r.id, r.ziel, k))
    return aus


FAELLE = [
    Fall("SE keyed 5 with every line, AVSE keyed 6 with every source: all twelve", partner(
        se(1, "5", {f: "1,00" for f in SE_FELDER}), avse(1, "6", {f: "1,00" for f in AVSE_FELDER})), orakel),
    Fall("both sides at key 07 / 7, values 0: nothing", partner(
        se(1, "07", {f: "0,00" for f in SE_FELDER}), avse(1, "7", {f: "0,00" for f in AVSE_FELDER})), orakel),
    Fall("each source alone at its own key", partner(
        se(1, "1"), *(avse(n, str(n), {f: "3,00"}) for n, f in enumerate(AVSE_FELDER, start=1))), orakel),
    Fall("each SE line alone at its own key, AVSE with line 29 only", partner(
        avse(1, "1", {"E6507517": "5,00"}),
        *(se(n, str(n), {f: "3,00"}) for n, f in enumerate(SE_FELDER, start=1))), orakel),
    Fall("line 31 against line 7 only, line 35 against one disposal", partner(
        se(1, "1", {"E6302201": "1,00", "E6302401": "1,00"}), avse(1, "1", {"E6507045": "1,00", "E6507441": "0,00"})),
        []),
    Fall("an AVSE-only key with line 9, an SE-only key with line 23", partner(
        se(1, "2", {"E6301901": "4,00"}), avse(1, "3", {"E6507071": "4,00"})), orakel),
]
