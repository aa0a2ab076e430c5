"""The oracle of the AVSE rules of the financial and current assets, the
pooled items and the total of releases, stated here from the rules'
descriptions (fields, tests in order, comparison), and the cases of every
rule (one that makes it report and one that keeps it silent), made from
that statement and checked against the oracle. A row whose field, test or
operator differs from the statement fails one of these cases.

The oracle decides from a case's values alone: presence by whether a value
is given, amounts with fractions.Fraction (an absent amount counts as 0),
per participant and, for the row rules, per row of the participant's list.
"""

from fractions import Fraction

from beteiligte import FORMULAR, Daten, anzeige, avse, bei, befund, partner, se
from faelle import Fall, betrag

# Two participants whose keys differ from their positions.
ZWEI = partner(se(1, "7"), se(2, "3"), avse(1, "3"), avse(2, "7"))


def ist_zeilenfeld(feld):
    return "/Einz/" in FORMULAR.pfad[feld]


def liste_von(feld):
    return FORMULAR.pfad[feld].rsplit("/", 1)[0]


class Ref:
    """A field of a row; `alle`: the rows 1 to 99 of its list."""

    def __init__(self, feld, alle=False):
        self.feld, self.alle = feld, alle


def refs(text):
    """"E6507412* E6507413" -> the fields; a star stands for rows 1 to 99 of the list."""
    return [Ref(f.rstrip("*"), f.endswith("*")) for f in text.split()]


def schritte(text):
    """"hatWert E1 E2; isLeer E3" -> [(test, [Ref])], in test order."""
    return [(t.split()[0], refs(" ".join(t.split()[1:]))) for t in text.split(";")]


class Regel:
    """A rule as its description states it: the presence steps in order, then
    the family's comparison. A rule anchored in a list (`Einz`) runs per row."""

    def __init__(self, familie, regelid, anker, tests="", **vergleich):
        self.familie, self.id, self.anker = familie, regelid, anker
        self.name = "AVSE_" + regelid
        self.zeilen = ist_zeilenfeld(anker)
        self.schritte = schritte(tests) if tests else []
        for k, v in vergleich.items():
            setattr(self, k, v)

    # -- the values of a case at participant p, row r
    def werte(self, d, ref, p, r):
        """The given values a reference covers."""
        if ref.alle:
            return [w for w in d.zeilen(ref.feld, p).values()]
        w = d.wert(ref.feld, p, r if self.zeilen and ist_zeilenfeld(ref.feld) else None)
        return [] if w is None else [w]

    def zahl(self, d, feld, p, r):
        w = self.werte(d, Ref(feld), p, r)
        return betrag(w[0]) if w else Fraction(0)

    def test(self, d, art, liste, p, r):
        gegeben = [bool(self.werte(d, ref, p, r)) for ref in liste]
        if art == "alleHabenWert":
            return all(gegeben)
        if art == "hatWert":
            return any(gegeben)
        if art == "isLeer":
            return not any(gegeben)
        raise ValueError(art)

    def haelt(self, d, p, r):
        if not all(self.test(d, art, liste, p, r) for art, liste in self.schritte):
            return False
        if self.familie == "TOTAL_RECONCILE":
            teile = [w for ref in self.teile for w in self.werte(d, ref, p, r)]
            return bool(self.werte(d, Ref(self.gesamt), p, r)) and bool(teile) and \
                self.zahl(d, self.gesamt, p, r) != sum((betrag(w) for w in teile), Fraction(0))
        if self.familie == "NONZERO_THEN_EMPTY":
            return bool(self.werte(d, Ref(self.wert), p, r)) and self.zahl(d, self.wert, p, r) != 0 and \
                self.test(d, "isLeer", self.leer, p, r)
        if self.familie == "PRESENCE_COMPARE":
            return self.zahl(d, self.links, p, r) != self.zahl(d, self.rechts, p, r)
        if self.familie == "CLOSING_VALUE":
            if not self.werte(d, Ref(self.anker), p, r) or \
                    not self.test(d, "alleHabenWert" if self.praesenz_alle else "hatWert", self.praesenz, p, r):
                return False
            c = self.c(d, p, r)
            return (c >= 0 and self.zahl(d, self.anker, p, r) != c) if self.rolle == "DIFF" else c < 0
        return True

    def c(self, d, p, r):
        aus = Fraction(0)
        for minus, f in self.terme:
            aus += -self.zahl(d, f, p, r) if minus else self.zahl(d, f, p, r)
        return aus

    def zeilen_von(self, d, p):
        """The rows the rule visits that matter: row 1 and every row of the
        participant's list that holds a value."""
        if not self.zeilen:
            return [None]
        liste = liste_von(self.anker)
        aus = {1}
        for feld in FORMULAR.pfad:
            if liste_von(feld) == liste:
                aus |= {r for r in d.zeilen(feld, p) if r <= 99}
        return sorted(aus)

    def befunde(self, d):
        return [befund(self.id, self.anker, p, r) for p in (d.positionen() or [1])
                for r in self.zeilen_von(d, p) if self.haelt(d, p, r)]


def abgleich(regelid, gesamt, teile):
    """The declared total has a value, a part has one, and the total differs
    from the exact sum of the parts."""
    return Regel("TOTAL_RECONCILE", regelid, gesamt, "alleHabenWert %s; hatWert %s" % (gesamt, teile),
                 gesamt=gesamt, teile=refs(teile))


def kette(regelid, anker, praesenz):
    return Regel("PRESENCE_CHAIN", regelid, anker, praesenz)


def schlusswert(regelid, rolle, anker, praesenz, terme):
    """The closing value `anker` against C = the terms ("E1 +E2 -E3"): DIFF
    reports when C >= 0 and the value differs from C, NEG when C < 0; the
    presence test before is hatWert, or alleHabenWert where `praesenz` starts
    with "alle"."""
    alle = praesenz.startswith("alle ")
    return Regel("CLOSING_VALUE", regelid, anker, rolle=rolle, praesenz_alle=alle,
                 praesenz=refs(praesenz[5:] if alle else praesenz),
                 terme=[(t.startswith("-"), t.lstrip("+-")) for t in terme.split()])


# --- The rules as their descriptions state them ----------------------------------

# Declared column sum (anchor) against the exact sum of its rows.
_SUMMEN = """657802 E6507415 E6507414  657803 E6507417 E6507416  657804 E6507421 E6507420
657805 E6507423 E6507422  657807 E6507413 E6507412  657808 E6507393 E6507384  657809 E6507394 E6507385
657810 E6507395 E6507386  657812 E6507435 E6507434  657813 E6507437 E6507436  657814 E6507441 E6507440
657815 E6507443 E6507442  657816 E6507433 E6507432  657822 E6507515 E6507514  657823 E6507517 E6507516
657824 E6507519 E6507518  657825 E6507513 E6507512"""


def _dreier(text):
    t = text.split()
    return [t[i:i + 3] for i in range(0, len(t), 3)]


SUMMENABGLEICH = [abgleich(i, s, c + "*") for i, s, c in _dreier(_SUMMEN)]

# The total of releases against the five pools' release amounts (the year's pool by its sum line).
AUFLOESUNG_GESAMT = [abgleich("656960", "E6517399", "E6507394 E6517393 E6517397 E6517402 E6517406")]

# The fourth earlier year: both values declared and the release not the whole begin value.
VZM4 = [Regel("PRESENCE_COMPARE", "656959", "E6517406", "alleHabenWert E6517406; alleHabenWert E6517405",
              links="E6517406", rechts="E6517405")]

# A row with an amount needs its designation (isLeer on the designation, then hatWert on the row's amounts).
BEZEICHNUNG = [kette("656510", "E6507411", "isLeer E6507411; hatWert E6507412 E6507414 E6507416 E6507420 E6507422"),
               kette("656512", "E6507431", "isLeer E6507431; hatWert E6507432 E6507434 E6507436 E6507440 E6507442"),
               kette("656513", "E6507511", "isLeer E6507511; hatWert E6507512 E6507514 E6507516 E6507518"),
               kette("656514", "E6507381", "isLeer E6507381; hatWert E6507384 E6507385 E6507386")]

# A column with a value in any of rows 1 to 99 needs its sum (the anchor).
_FEHLT = """656903 E6507386 E6507395  656911 E6507412 E6507413  656912 E6507414 E6507415
656913 E6507416 E6507417  656914 E6507420 E6507421  656915 E6507422 E6507423  656931 E6507432 E6507433
656932 E6507434 E6507435  656933 E6507436 E6507437  656934 E6507440 E6507441  656935 E6507442 E6507443
656941 E6507512 E6507513  656942 E6507514 E6507515  656943 E6507516 E6507517  656944 E6507518 E6507519"""
SUMME_FEHLT = [kette(i, s, "hatWert %s*; isLeer %s" % (c, s)) for i, c, s in _dreier(_FEHLT)]

# The earlier years' pools and the total of releases: (id, anchor, steps).
SAMMELPOSTEN_PRAESENZ = [kette(i, a, p) for i, a, p in [
    ("659001", "E6517403", "hatWert E6517401 E6517402; isLeer E6517403"),
    ("659002", "E6517403", "hatWert E6517402 E6517403; isLeer E6517401"),
    ("659005", "E6517399", "hatWert E6507394 E6517393 E6517397 E6517402 E6517406; isLeer E6517399"),
    ("659006", "E6517399", "alleHabenWert E6517399; isLeer E6507394 E6517393 E6517397 E6517402 E6517406"),
    ("659007", "E6517398", "hatWert E6517396 E6517397; isLeer E6517398"),
    ("659008", "E6517398", "hatWert E6517397 E6517398; isLeer E6517396"),
    ("659521", "E6517394", "hatWert E6517392 E6517393; isLeer E6517394"),
    ("659522", "E6517394", "hatWert E6517393 E6517394; isLeer E6517392")]]

# The fourth earlier year, anchored at the release: one field declared and not 0, the other empty.
VZM4_LEER = [Regel("NONZERO_THEN_EMPTY", "659003", "E6517406", "alleHabenWert E6517406", wert="E6517406",
                   leer=refs("E6517405")),
             Regel("NONZERO_THEN_EMPTY", "659004", "E6517406", "alleHabenWert E6517405", wert="E6517405",
                   leer=refs("E6517406"))]

# A closing value missing beside its terms, or given without its basis: (id, anchor, steps).
SCHLUSSWERT_PRAESENZ = [kette(i, a, p) for i, a, p in [
    ("659519", "E6507395", "hatWert E6507393 E6507394; isLeer E6507395"),
    ("659520", "E6507395", "alleHabenWert E6507395; isLeer E6507393"),
    ("659523", "E6507423", "hatWert E6507415 E6507417 E6507421; isLeer E6507423"),
    ("659524", "E6507423", "alleHabenWert E6507423; isLeer E6507415 E6507417"),
    ("659525", "E6507443", "hatWert E6507435 E6507437 E6507441; isLeer E6507443"),
    ("659526", "E6507443", "alleHabenWert E6507443; isLeer E6507435 E6507437"),
    ("659527", "E6507519", "hatWert E6507513 E6507515 E6507517; isLeer E6507519"),
    ("659528", "E6507519", "alleHabenWert E6507519; isLeer E6507513 E6507515"),
    ("659547", "E6507386", "hatWert E6507384 E6507385; isLeer E6507386"),
    ("659548", "E6507386", "hatWert E6507385 E6507386; isLeer E6507384"),
    ("659549", "E6507422", "hatWert E6507414 E6507416 E6507420; isLeer E6507422"),
    ("659550", "E6507422", "hatWert E6507420 E6507422; isLeer E6507414 E6507416"),
    ("659551", "E6507442", "hatWert E6507434 E6507436 E6507440; isLeer E6507442"),
    ("659552", "E6507442", "hatWert E6507440 E6507442; isLeer E6507434 E6507436"),
    ("659553", "E6507518", "hatWert E6507512 E6507514 E6507516; isLeer E6507518"),
    ("659554", "E6507518", "hatWert E6507516 E6507518; isLeer E6507512 E6507514")]]

# Closing values of the financial and current assets: closing, first term, additions, disposals per place;
# the mismatch rule tests the first term and the additions, the negative rule all three terms.
_SCHLUSS = """658070 658073 E6507423 E6507415 E6507417 E6507421  658075 658077 E6507443 E6507435 E6507437 E6507441
658080 658082 E6507519 E6507513 E6507515 E6507517  658170 658173 E6507422 E6507414 E6507416 E6507420
658175 658177 E6507442 E6507434 E6507436 E6507440  658180 658182 E6507518 E6507512 E6507514 E6507516"""


def _schluss():
    t = _SCHLUSS.split()
    aus = []
    for i in range(0, len(t), 6):
        diff, neg, s, b, z, a = t[i:i + 6]
        terme = "%s +%s -%s" % (b, z, a)
        aus += [schlusswert(diff, "DIFF", s, "%s %s" % (b, z), terme),
                schlusswert(neg, "NEG", s, "%s %s %s" % (b, z, a), terme)]
    return aus


FINANZ_SCHLUSSWERT = _schluss()

# Residual values of the pools: kind A (mismatch, base declared) and kind B (negative) per pool:
# residual (anchor), base, release; D = base - release.
_REST = """658067 658064 E6507395 E6507393 E6507394  658167 658164 E6507386 E6507384 E6507385
658068 658090 E6517394 E6517392 E6517393  658071 658091 E6517398 E6517396 E6517397
656836 658092 E6517403 E6517401 E6517402"""


def _rest():
    t = _REST.split()
    aus = []
    for i in range(0, len(t), 5):
        a, b, r, basis, abzug = t[i:i + 5]
        terme = "%s -%s" % (basis, abzug)
        aus += [schlusswert(a, "DIFF", r, "alle " + basis, terme),
                schlusswert(b, "NEG", r, "%s %s" % (basis, abzug), terme)]
    return aus


SAMMELPOSTEN_RESTWERT = _rest()


def orakel_von(regeln):
    def orakel(w, _fall):
        d = Daten(w)
        return [b for r in regeln for b in r.befunde(d)]
    return orakel


# --- The cases of every row -------------------------------------------------------

# A valid amount for every field (all AVSE amounts of these rules are
# non-negative except the additions, which are signed).
BETRAG = "12,50"


def platz(regel, werte, p, r):
    """The values {field: text} at participant p, in row r of a row rule;
    the rows before r hold only a designation (rows are positional)."""
    aus = {}
    for feld, wert in werte.items():
        if regel.zeilen and ist_zeilenfeld(feld):
            aus["%s[%d]" % (feld, r)] = wert
        elif ist_zeilenfeld(feld):
            aus["%s[1]" % feld] = wert
        else:
            aus[feld] = wert
    if regel.zeilen:
        bez = bezeichnung_der_liste(liste_von(regel.anker))
        for z in range(1, r):
            aus["%s[%d]" % (bez, z)] = "Wirtschaftsgut %d" % z
    return bei(p, aus)


def bezeichnung_der_liste(liste):
    return min((FORMULAR.nummer[pf], f) for f, pf in FORMULAR.pfad.items() if pf.rsplit("/", 1)[0] == liste)[1]


def meldend(regel):
    """Values that make the rule report: every presence step held by its
    first field (all fields for alleHabenWert), the amounts set so that the
    comparison holds by 0,01."""
    w = {}
    leer = set()
    for art, liste in regel.schritte:
        if art == "isLeer":
            leer |= {ref.feld for ref in liste}
    for art, liste in regel.schritte:
        if art == "alleHabenWert":
            w.update({ref.feld: BETRAG for ref in liste})
        elif art == "hatWert" and not any(ref.feld in w for ref in liste):
            frei = [ref.feld for ref in liste if ref.feld not in leer]
            w[frei[0]] = BETRAG
    if regel.familie == "TOTAL_RECONCILE":
        w.update({ref.feld: BETRAG for ref in regel.teile})
        w[regel.gesamt] = anzeige(Fraction(12.5) * len(regel.teile) + Fraction(1, 100))
    elif regel.familie == "NONZERO_THEN_EMPTY":
        w[regel.wert] = BETRAG
    elif regel.familie == "PRESENCE_COMPARE":
        w[regel.links], w[regel.rechts] = "12,51", BETRAG
    elif regel.familie == "CLOSING_VALUE":
        w.update({f: BETRAG for _, f in regel.terme})
        if regel.rolle == "NEG":
            w[regel.terme[-1][1]] = "100,00"
            w[regel.anker] = "0,00"
        else:
            erster = regel.terme[0][1]
            w[erster] = "100,00"
            w[regel.anker] = anzeige(Fraction(100) + sum(Fraction(25, 2) * (-1 if m else 1)
                                                         for m, _ in regel.terme[1:]) + Fraction(1, 100))
    return w


def still(regel, w):
    """The same values made silent at the rule's last condition."""
    w = dict(w)
    if regel.familie == "TOTAL_RECONCILE":
        w[regel.gesamt] = anzeige(betrag(w[regel.gesamt]) - Fraction(1, 100))
    elif regel.familie == "NONZERO_THEN_EMPTY":
        w[regel.wert] = "0,00"
    elif regel.familie == "PRESENCE_COMPARE":
        w[regel.links] = w[regel.rechts]
    elif regel.familie == "CLOSING_VALUE":
        if regel.rolle == "NEG":
            w[regel.terme[-1][1]] = "0,00"
        else:
            w[regel.anker] = anzeige(betrag(w[regel.anker]) - Fraction(1, 100))
    else:
        # An empty field given (a zero is a value), or else the fields of the
        # last presence test taken away.
        leer = [liste for art, liste in regel.schritte if art == "isLeer"]
        if leer:
            w[leer[0][0].feld] = "0,00"
        else:
            for ref in regel.schritte[-1][1]:
                w.pop(ref.feld, None)
    return w


def mit_anker(regel, w):
    """A closing-value rule's values with the anchor set anew from the terms
    given: C + 0,01 for the mismatch rule (0,01 where C is below 0: a closing
    value is never negative), 0,00 for the negative rule."""
    if regel.familie != "CLOSING_VALUE":
        return w
    c = sum((-betrag(w[f]) if m else betrag(w[f]) for m, f in regel.terme if f in w), Fraction(0))
    anker = anzeige(max(c, Fraction(0)) + Fraction(1, 100)) if regel.rolle == "DIFF" else "0,00"
    return dict(w, **{regel.anker: anker})


def varianten(regel):
    """Values that decide each field of the rule's presence tests on its own:
    for hatWert only that field of the list given (the rule reports), for
    isLeer that field given as well (silent), for alleHabenWert that field
    taken away (silent). A row that tests another field than stated, or the
    right field by another test, decides one of them otherwise."""
    basis = meldend(regel)
    aus = []
    tests = list(regel.schritte)
    if regel.familie == "CLOSING_VALUE":
        tests.append(("alleHabenWert" if regel.praesenz_alle else "hatWert", regel.praesenz))
    for art, liste in tests:
        for ref in liste:
            andere = {x.feld for x in liste} - {ref.feld}
            if regel.familie == "CLOSING_VALUE":
                # The value alone among the terms as well.
                andere |= {f for _, f in regel.terme} - {ref.feld}
            if art == "hatWert":
                w = {k: v for k, v in basis.items() if k not in andere}
                w[ref.feld] = BETRAG
            elif art == "isLeer":
                w = dict(basis, **{ref.feld: "0,00"})
            else:
                w = {k: v for k, v in basis.items() if k != ref.feld}
            aus.append(("%s %s" % (art, ref.feld), art == "hatWert", mit_anker(regel, w)))
    return aus


def faelle_jeder_zeile(regeln, orakel, p=2, r=2):
    """A reporting and a silent case of every rule, at participant p (row r
    in the row rules), and one declaration of the rule's variants (one
    participant each); each checked against the oracle first."""
    aus = []
    for regel in regeln:
        for name, werte, soll in (("reports", meldend(regel), True), ("silent", still(regel, meldend(regel)), False)):
            fall = Fall("%s %s" % (regel.name, name), partner(ZWEI, platz(regel, werte, p, r)), orakel)
            ids = {b.regel for b in orakel(fall.werte, fall)}
            if (regel.id in ids) != soll:
                raise AssertionError("the %s case of %s does not decide it: %s" % (name, regel.name, ids))
            aus.append(fall)
        teile = varianten(regel)
        if not teile:
            continue
        instanzen = [partner(se(i, str(40 + i)), avse(i, str(40 + i)), platz(regel, w, i, r))
                     for i, (_, _, w) in enumerate(teile, start=1)]
        fall = Fall("%s each tested field alone" % regel.name, partner(*instanzen), orakel)
        gemeldet = {b.feld.split("[")[1].split(",")[0].rstrip("]") for b in orakel(fall.werte, fall)
                    if b.regel == regel.id}
        for i, (name, soll, _) in enumerate(teile, start=1):
            # The closing values decide by C as well; the presence tests alone by their kind.
            if regel.familie != "CLOSING_VALUE" and (str(i) in gemeldet) != soll:
                raise AssertionError("the variant %s of %s does not decide it" % (name, regel.name))
        aus.append(fall)
    return aus
