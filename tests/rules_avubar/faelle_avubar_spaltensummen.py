"""Cases of the missing and reconciled column totals of the land and
buildings lists (/AVUBAR/Grundstueck, 17 + 19 rules); the oracle computes
every finding of the section, the totals with fractions.Fraction."""

from fractions import Fraction

from avubar_grundstueck import GRUPPEN, LUECKEN, SPALTEN, SUITE, cent, fall, gruppe_summe, gruppe_zeile  # noqa: F401

# Two rows of every column (rows 1 and 3); the closing values follow from
# the other columns, so that only the totals matter.
ZEILEN = {
    "Grund_u_Boden": [dict(kosten="500,00", anfang="400,00", zugang="100,25", abgang="50,00"),
                      dict(kosten="80,10", anfang="80,00", zugang="-0,05", abgang="0,00")],
    "Gebaeude": [dict(kosten="1000,00", anfang="900,00", zugang="200,00", sonder="-10,00", afa="30,00",
                      abgang="20,00"),
                 dict(kosten="50,00", anfang="40,00", zugang="0,00", sonder="5,55", afa="3,33", abgang="1,11")],
    "Andere": [dict(kosten="70,00", anfang="60,00", zugang="15,00", afa="6,00", abgang="9,00"),
               dict(kosten="0,01", anfang="0,00", zugang="0,10", afa="0,05", abgang="0,05")],
}


def mit_ende(gruppe, z):
    werte = [Fraction(z.get(s, "0").replace(",", ".")) for s in ("anfang", "zugang", "sonder", "afa", "abgang")]
    return dict(z, ende=cent(werte[0] + werte[1] - werte[2] - werte[3] - werte[4]), bez="Posten")


def spalten_summe(gruppe, s, abweichung=0):
    return cent(sum(Fraction(mit_ende(gruppe, z)[s].replace(",", ".")) for z in ZEILEN[gruppe]) + abweichung)


def gruppe(gruppe, abweichung=0, ohne=(), anders=None):
    """The group's two rows and its totals: each total the rows' sum plus
    `abweichung` (or `anders` for the one column it names), none for `ohne`."""
    w = {}
    for r, z in zip((1, 3), ZEILEN[gruppe]):
        w.update(gruppe_zeile(gruppe, r, **mit_ende(gruppe, z)))
    for s in SPALTEN:
        if GRUPPEN[gruppe][s] and s not in ohne:
            w.update(gruppe_summe(gruppe, **{s: spalten_summe(gruppe, s, anders[1] if anders and anders[0] == s
                                                              else abweichung)}))
    return w


FAELLE = [fall("%s: every total the exact sum" % g, gruppe(g)) for g in GRUPPEN] + \
    [fall("%s: every total the sum + 0,01" % g, gruppe(g, Fraction("0.01"))) for g in GRUPPEN] + \
    [fall("%s: every total the sum - 0,01" % g, gruppe(g, Fraction("-0.01"))) for g in GRUPPEN] + \
    [fall("%s: every total missing" % g, gruppe(g, ohne=SPALTEN)) for g in GRUPPEN] + [
    fall("buildings: one total 0,01 off, the others right", gruppe("Gebaeude", anders=("afa", Fraction("0.01")))),
    fall("land: two columns without their totals", gruppe("Grund_u_Boden", ohne=("anfang", "abgang"))),
    fall("land: rows 500,00 and -200,00 in additions against 300,00",
         dict(gruppe_zeile("Grund_u_Boden", 1, bez="a", zugang="500,00"),
              **gruppe_zeile("Grund_u_Boden", 2, bez="b", zugang="-200,00"),
              **gruppe_summe("Grund_u_Boden", zugang="300,00"))),
    fall("land: rows 500,00 and -200,00 in additions against 300,01",
         dict(gruppe_zeile("Grund_u_Boden", 1, bez="a", zugang="500,00"),
              **gruppe_zeile("Grund_u_Boden", 2, bez="b", zugang="-200,00"),
              **gruppe_summe("Grund_u_Boden", zugang="300,01"))),
    fall("buildings: a total 100,00 against rows of 0,00",
         dict(gruppe_zeile("Gebaeude", 1, bez="a", kosten="0,00"), **gruppe_zeile("Gebaeude", 2, bez="b", kosten="0,00"),
              **gruppe_summe("Gebaeude", kosten="100,00"))),
    fall("buildings: a total 0,00 against rows of 0,00",
         dict(gruppe_zeile("Gebaeude", 1, bez="a", kosten="0,00"), **gruppe_zeile("Gebaeude", 2, bez="b", kosten="0,00"),
              **gruppe_summe("Gebaeude", kosten="0,00"))),
    fall("other rights: a column filled in rows 1 and 5 only, rows 2 to 4 other columns",
         dict(gruppe_zeile("Andere", 1, bez="a", kosten="100,00"), **gruppe_zeile("Andere", 2, bez="b"),
              **gruppe_zeile("Andere", 5, bez="e", kosten="250,00"), **gruppe_summe("Andere", kosten="350,00"))),
    fall("other rights: a total without rows", gruppe_summe("Andere", kosten="500,00")),
    fall("land: costs in a row, total 0,00", dict(gruppe_zeile("Grund_u_Boden", 2, bez="a", kosten="10,00"),
                                                  **gruppe_summe("Grund_u_Boden", kosten="0,00"))),
    fall("land: costs total without cost rows", dict(gruppe_zeile("Grund_u_Boden", 1, bez="a", anfang="5,00",
                                                                  ende="5,00"),
                                                     **gruppe_summe("Grund_u_Boden", kosten="7,00", anfang="5,00",
                                                                    ende="5,00"))),
    fall("land: a row value with letters in a column with its total",
         dict(gruppe_zeile("Grund_u_Boden", 1, bez="a", kosten="10,00"),
              **gruppe_zeile("Grund_u_Boden", 2, bez="b", kosten="zehn"),
              **gruppe_summe("Grund_u_Boden", kosten="99,00")),
         formal=[("zahlHatUngueltigeZeichen", "E6007012[2]")]),
    fall("land: the costs rows with letters only, no total",
         dict(gruppe_zeile("Grund_u_Boden", 1, bez="a", kosten="zehn")),
         formal=[("zahlHatUngueltigeZeichen", "E6007012[1]")]),
]
