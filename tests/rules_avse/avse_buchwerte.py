"""The closing book values and the completeness rules of the nine AVSE
fixed-asset groups, stated here from the rules' descriptions (each group's
columns and the ids of its four rules on the sum line and on the rows), with
one oracle for all four case tables: C is folded with fractions.Fraction
from a case's terms (an absent term counts as 0), and presence is decided by
the case's values alone. Also the groups' columns by role, so that tables
can fill them.
"""

from fractions import Fraction

from beteiligte import Daten, befund, bei, zeilen
from faelle import betrag

SUMMEN = "avse/buchwert_summen.def"
ZEILEN = "avse/buchwert_zeilen.def"
VOLL_SUMMEN = "avse/vollstaendigkeit_summen.def"
VOLL_ZEILEN = "avse/vollstaendigkeit_zeilen.def"

# Per group, on the sum line and on the rows: the columns in formula order (begin value, additions,
# special depreciation, AfA/release amount, disposals, as far as the group has them; "-" where it has
# none), the closing value, and the ids of the mismatch, the negative, the closing-value-missing (A)
# and the closing-value-without-basis (B) rule.
_GRUPPEN = """
E6507015 E6507017 -        -        E6507021 E6507023  658006 658008 659501 659502
E6507035 E6507037 E6507045 E6507039 E6507041 E6507043  658010 658012 659503 659504
E6507055 E6507057 -        E6507059 E6507061 E6507063  658015 658017 659505 659506
E6507115 E6507117 -        -        E6507121 E6507123  658021 658024 659507 659508
E6507135 E6507137 -        E6507139 E6507141 E6507143  658030 658033 659509 659510
E6507225 E6507226 -        E6507227 E6507228 E6507229  658046 658048 659511 659512
E6507315 E6507317 E6507319 E6507321 E6507323 E6507325  658055 658057 659513 659514
E6507335 E6507337 E6507339 E6507341 E6507343 E6507345  658060 658062 659515 659516
E6507355 E6507357 E6507359 E6507361 E6507363 E6507365  658065 658063 659517 659518
"""
_GRUPPEN_ZEILEN = """
E6507014 E6507016 -        -        E6507020 E6507022  658106 658108 659529 659530
E6507034 E6507036 E6507044 E6507038 E6507040 E6507042  658110 658112 659531 659532
E6507054 E6507056 -        E6507058 E6507060 E6507062  658115 658117 659533 659534
E6507114 E6507116 -        -        E6507120 E6507122  658121 658124 659535 659536
E6507134 E6507136 -        E6507138 E6507140 E6507142  658130 658133 659537 659538
E6507246 E6507247 -        E6507248 E6507249 E6507250  658146 658148 659539 659540
E6507314 E6507316 E6507318 E6507320 E6507322 E6507324  658155 658157 659541 659542
E6507334 E6507336 E6507338 E6507340 E6507342 E6507344  658160 658162 659543 659544
E6507354 E6507356 E6507358 E6507360 E6507362 E6507364  658165 658163 659545 659546
"""


class Buchwert:
    """A closing-value rule: role (DIFF: C >= 0 and the closing value
    differs from C; NEG: C < 0), the fields of its hatWert test and the
    signed terms [(field, minus)]."""

    def __init__(self, regelid, anker, zeilen, rolle, praesenz, terme):
        self.id, self.anker, self.zeilen = regelid, anker, zeilen
        self.rolle, self.praesenz, self.terme = rolle, praesenz, terme

    def c(self, werte):
        """C folded left to right, an absent term 0."""
        c = Fraction(0)
        for f, minus in self.terme:
            w = betrag(werte(f)) if werte(f) is not None else Fraction(0)
            c = c - w if minus else c + w
        return c

    def meldet(self, werte):
        if werte(self.anker) is None or all(werte(f) is None for f in self.praesenz):
            return False
        c = self.c(werte)
        return c < 0 if self.rolle == "NEG" else c >= 0 and betrag(werte(self.anker)) != c


class Vollstaendig:
    """A presence rule: its steps [(test, fields)], each must hold."""

    def __init__(self, regelid, anker, zeilen, tests):
        self.id, self.anker, self.zeilen, self.tests = regelid, anker, zeilen, tests

    def meldet(self, werte):
        for test, felder in self.tests:
            da = [werte(f) is not None for f in felder]
            if not {"hatWert": any(da), "alleHabenWert": all(da), "isLeer": not any(da)}[test]:
                return False
        return True


class Gruppe:
    """A group's columns by role: `spalten` in formula order, `mindernd` the
    reducing ones (special depreciation, AfA, disposals as far as the group
    has them), and the ids of its four rules."""

    def __init__(self, zeile, auf_zeilen):
        t = zeile.split()
        self.spalten = [f for f in t[:5] if f != "-"]
        self.abschluss = t[5]
        self.beginn, self.zugaenge = self.spalten[0], self.spalten[1]
        self.mindernd = self.spalten[2:]
        self.zeilen = auf_zeilen
        self.abweichung, self.negativ, self.fehlt, self.ohne_basis = t[6:10]

    def buchwerte(self):
        terme = [(f, f in self.mindernd) for f in self.spalten]
        return [Buchwert(self.abweichung, self.abschluss, self.zeilen, "DIFF", [self.beginn, self.zugaenge], terme),
                Buchwert(self.negativ, self.abschluss, self.zeilen, "NEG", self.spalten, terme)]

    def vollstaendig(self):
        """A: a column given and the closing value empty. B: on the sum line
        the closing sum given, on a row the closing value or a reducing
        column given; begin value and additions both empty."""
        basis = [self.beginn, self.zugaenge]
        b_erst = ("hatWert", self.mindernd + [self.abschluss]) if self.zeilen else \
            ("alleHabenWert", [self.abschluss])
        return [Vollstaendig(self.fehlt, self.abschluss, self.zeilen,
                             [("hatWert", self.spalten), ("isLeer", [self.abschluss])]),
                Vollstaendig(self.ohne_basis, self.abschluss, self.zeilen, [b_erst, ("isLeer", basis)])]


GRUPPEN_SUMMEN = [Gruppe(z, False) for z in _GRUPPEN.strip().splitlines()]
GRUPPEN_ZEILEN = [Gruppe(z, True) for z in _GRUPPEN_ZEILEN.strip().splitlines()]
BUCHWERT_SUMMEN = [r for g in GRUPPEN_SUMMEN for r in g.buchwerte()]
BUCHWERT_ZEILEN = [r for g in GRUPPEN_ZEILEN for r in g.buchwerte()]
VOLL_SUMMEN_REGELN = [r for g in GRUPPEN_SUMMEN for r in g.vollstaendig()]
VOLL_ZEILEN_REGELN = [r for g in GRUPPEN_ZEILEN for r in g.vollstaendig()]
ALLE = BUCHWERT_SUMMEN + BUCHWERT_ZEILEN + VOLL_SUMMEN_REGELN + VOLL_ZEILEN_REGELN


def orakel_von(regeln):
    """The oracle of a table over `regeln`: every participant, for the row
    rules every row of the participant that holds one of the rule's fields."""

    def orakel(w, _fall):
        d = Daten(w)
        aus = []
        for p in d.positionen():
            for r in regeln:
                felder = {r.anker} | {f for f, _ in getattr(r, "terme", [])} | \
                    {f for _, fs in getattr(r, "tests", []) for f in fs}
                if not r.zeilen:
                    if r.meldet(lambda f: d.wert(f, p)):
                        aus.append(befund(r.id, r.anker, p))
                    continue
                reihen = sorted({z for f in felder for z in d.zeilen(f, p)})
                for z in reihen:
                    if r.meldet(lambda f, z=z: d.wert(f, p, z)):
                        aus.append(befund(r.id, r.anker, p, z))
        return aus

    return orakel


def summe_werte(position, gruppe, werte):
    """Sum fields of one group of a participant: {role index or field: value}."""
    return bei(position, {gruppe.spalten[k] if isinstance(k, int) else k: v for k, v in werte.items()})


def zeile_werte(position, gruppe, reihe, werte):
    """Fields of one row of one group; the rows before it hold a designation."""
    aus = {}
    for k, v in werte.items():
        feld = gruppe.spalten[k] if isinstance(k, int) else k
        aus.update(bei(position, zeilen(feld, {reihe: v})))
    return aus


def anzeige(wert):
    cent = wert * 100
    n = abs(cent.numerator)
    return "%s%d,%02d" % ("-" if cent < 0 else "", n // 100, n % 100)


def mit_abschluss(gruppe, werte, delta="0"):
    """The values of a group's columns (by role index) with the closing value
    C + delta, C folded from them as the rules do."""
    c = Fraction(0)
    for k, v in werte.items():
        c = c - betrag(v) if gruppe.spalten[k] in gruppe.mindernd else c + betrag(v)
    aus = dict(werte)
    aus[gruppe.abschluss] = anzeige(c + Fraction(delta))
    return aus
