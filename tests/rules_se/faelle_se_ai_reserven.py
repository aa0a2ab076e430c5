"""Cases of the balancing items under section 4g, the grand totals of the
two reserve sides and the transfer of the special income and expense totals
of the partners' special calculation. Expected findings from the oracle of
se_invest.py; the edge cases also state theirs."""

from beteiligte import befund
from se_invest import AUSGLEICH, PAARE, SEITEN, SUITE, fall, teilnehmer, vereint  # noqa: F401

F, R, V = "E6305401", "E6305402", "E6300801"
OHNE, MIT, ZU_KLEIN = AUSGLEICH["NONZERO_THEN_EMPTY"], AUSGLEICH["CUSTOM"], AUSGLEICH["PRESENCE_COMPARE"]
BILDUNG, AUFLOESUNG = "E6306301", "E6306302"
B6C, UEB, B6C_A = "E6305901", "E6306901", "E6305902"
(EIN_T, EIN_C), (AUS_T, AUS_C) = sorted(PAARE)
EIN, AUS = PAARE[(EIN_T, EIN_C)], PAARE[(AUS_T, AUS_C)]
SB, SA = SEITEN[BILDUNG], SEITEN[AUFLOESUNG]
IDS_4G = {OHNE, MIT, ZU_KLEIN}
IDS_SEITEN = set(v for s in SEITEN.values() for k, v in s.items() if k != "teile")
IDS_PAARE = set(v for p in PAARE.values() for v in p.values())


def g(name, werte, erwartet, ids):
    return fall(name, werte, pruefe=(ids, erwartet))


def p1(**w):
    return teilnehmer(1, w)


# Formation and release given together keep the reserve sides consistent:
# each case gives the grand totals that match, so only the 4g rules speak.
def vier_g(f=None, r=None, v=None, p=1):
    w = {F: f, R: r, V: v}
    if f is not None:
        w[BILDUNG] = f
    if r is not None:
        w[AUFLOESUNG] = r
    return teilnehmer(p, w)


FAELLE = [
    # 4g
    g("4g: 1000 without a release", vier_g("1000,00"), [befund(OHNE, R, 1)], IDS_4G),
    g("4g: a release of 0", vier_g("1000,00", "0,00"), [befund(MIT, R, 1)], IDS_4G),
    g("4g: release 199,99", vier_g("1000,00", "199,99"), [], IDS_4G),
    g("4g: release 200", vier_g("1000,00", "200,00"), [], IDS_4G),
    g("4g: release 199,98", vier_g("1000,00", "199,98"), [befund(MIT, R, 1)], IDS_4G),
    g("4g: 100,03 with 20,00", vier_g("100,03", "20,00"), [], IDS_4G),
    g("4g: 100,03 with 19,99", vier_g("100,03", "19,99"), [befund(MIT, R, 1)], IDS_4G),
    g("4g: formation 0 without release", vier_g("0,00"), [], IDS_4G),
    g("4g: formation 0 with release 0", vier_g("0,00", "0,00"), [], IDS_4G),
    g("4g: no formation, release and income", vier_g(None, "5,00", "1,00"), [], IDS_4G),
    g("4g: income 999", vier_g("1000,00", "1000,00", "999,00"), [befund(ZU_KLEIN, F, 1)], IDS_4G),
    g("4g: income 1000", vier_g("1000,00", "1000,00", "1000,00"), [], IDS_4G),
    g("4g: income -5", vier_g("1000,00", "1000,00", "-5,00"), [befund(ZU_KLEIN, F, 1)], IDS_4G),
    g("4g: no income", vier_g("1000,00", "1000,00"), [], IDS_4G),
    g("4g: two participants, the income of 1 does not serve 2",
      vereint(vier_g("1000,00", "1000,00", "5000,00", p=1), vier_g("1000,00", None, None, p=2)),
      [befund(OHNE, R, 2)], IDS_4G),
    g("4g: participant 2 only below the fifth",
      vereint(vier_g("1000,00", "200,00", p=1), vier_g("1000,00", "100,00", p=2)), [befund(MIT, R, 2)], IDS_4G),
    # Reserve sides
    g("formation: 1000 + 500 against 1500", p1(**{B6C: "1000,00", UEB: "500,00", BILDUNG: "1500,00"}), [], IDS_SEITEN),
    g("formation: 1000 + 500 against 1400", p1(**{B6C: "1000,00", UEB: "500,00", BILDUNG: "1400,00"}),
      [befund(SB["grand total differs from the sum"], BILDUNG, 1)], IDS_SEITEN),
    g("formation: 1000 + 500 against 1500,01", p1(**{B6C: "1000,00", UEB: "500,00", BILDUNG: "1500,01"}),
      [befund(SB["grand total differs from the sum"], BILDUNG, 1)], IDS_SEITEN),
    g("formation: a list total alone", p1(**{UEB: "10,00"}),
      [befund(SB["list totals without grand total"], BILDUNG, 1)], IDS_SEITEN),
    g("formation: a list total of 0 alone", p1(**{B6C: "0,00"}),
      [befund(SB["list totals without grand total"], BILDUNG, 1)], IDS_SEITEN),
    g("formation: the grand total alone", p1(**{BILDUNG: "10,00"}),
      [befund(SB["grand total without list totals"], BILDUNG, 1)], IDS_SEITEN),
    g("formation: the grand total 0 alone", p1(**{BILDUNG: "0,00"}),
      [befund(SB["grand total without list totals"], BILDUNG, 1)], IDS_SEITEN),
    g("formation: 0 with 0", p1(**{B6C: "0,00", BILDUNG: "0,00"}), [], IDS_SEITEN),
    g("nothing given", p1(), [], IDS_SEITEN | IDS_4G | IDS_PAARE),
    g("release: 200 + 50 against 250", p1(**{B6C_A: "200,00", R: "50,00", AUFLOESUNG: "250,00"}), [], IDS_SEITEN),
    g("release: 200 + 50 against 240", p1(**{B6C_A: "200,00", R: "50,00", AUFLOESUNG: "240,00"}),
      [befund(SA["grand total differs from the sum"], AUFLOESUNG, 1)], IDS_SEITEN),
    g("release: a list total alone", p1(**{B6C_A: "1,00"}),
      [befund(SA["list totals without grand total"], AUFLOESUNG, 1)], IDS_SEITEN),
    g("release: the grand total alone", p1(**{AUFLOESUNG: "1,00"}),
      [befund(SA["grand total without list totals"], AUFLOESUNG, 1)], IDS_SEITEN),
    g("two participants, participant 2 without its grand total",
      vereint(teilnehmer(1, {B6C: "5,00", BILDUNG: "5,00"}), teilnehmer(2, {B6C: "5,00"})),
      [befund(SB["list totals without grand total"], BILDUNG, 2)], IDS_SEITEN),
    # Transfers
    g("income 12000 against 12000", p1(**{EIN_T: "12000,00", EIN_C: "12000,00"}), [], IDS_PAARE),
    g("income 12000 against 11999,99", p1(**{EIN_T: "12000,00", EIN_C: "11999,99"}),
      [befund(EIN["DIFFER"], EIN_C, 1)], IDS_PAARE),
    g("income total alone", p1(**{EIN_T: "12000,00"}), [befund(EIN["SOURCE_ONLY"], EIN_C, 1)], IDS_PAARE),
    g("income carried over alone", p1(**{EIN_C: "12000,00"}), [befund(EIN["TARGET_ONLY"], EIN_C, 1)], IDS_PAARE),
    g("income total 0 alone", p1(**{EIN_T: "0,00"}), [befund(EIN["SOURCE_ONLY"], EIN_C, 1)], IDS_PAARE),
    g("income -500 against 500", p1(**{EIN_T: "-500,00", EIN_C: "500,00"}),
      [befund(EIN["DIFFER"], EIN_C, 1)], IDS_PAARE),
    g("expenses 800 against 900", p1(**{AUS_T: "800,00", AUS_C: "900,00"}),
      [befund(AUS["DIFFER"], AUS_C, 1)], IDS_PAARE),
    g("expenses 800 against 800", p1(**{AUS_T: "800,00", AUS_C: "800,00"}), [], IDS_PAARE),
    g("expense total alone", p1(**{AUS_T: "800,00"}), [befund(AUS["SOURCE_ONLY"], AUS_C, 1)], IDS_PAARE),
    g("expenses carried over alone", p1(**{AUS_C: "800,00"}), [befund(AUS["TARGET_ONLY"], AUS_C, 1)], IDS_PAARE),
    g("only instance 3 wrong",
      vereint(*[teilnehmer(p, {EIN_T: "100,00", EIN_C: "100,00" if p != 3 else "100,01"}) for p in (1, 2, 3, 4)]),
      [befund(EIN["DIFFER"], EIN_C, 3)], IDS_PAARE),
]
