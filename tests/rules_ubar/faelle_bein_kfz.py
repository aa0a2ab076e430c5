"""Cases of the two hints on private car use against travel costs, with the
register's vehicle depreciation (appendix AVUBAR) given, empty, and the
appendix left out; sums with fractions.Fraction."""

from fractions import Fraction

from bein_zeilen import REGISTER, Z19, kfzbefunde, text
from faelle import B, Fall

REGELN = {"600576", "600577"}

ARBEITSWEG, LEASING, AFA, SCHULDZINS = "E6002701", "E6005801", "E6002101", "E6004202"
# Another total of the register's vehicles: the appendix is there, its depreciation total is not.
ANDERE_KFZ_SUMME = "E6007313"


def fall(name, werte, erwartet=kfzbefunde, hinweise=True, **kw):
    return Fall(name, werte, erwartet, hinweise=hinweise, **kw)


def gleich_und_darueber(name, werte, kosten, regel):
    """The private share equal to the travel costs (silent) and a cent above them (the hint)."""
    return [fall(name + ": private share equal to the travel costs", dict(werte, **{Z19: text(kosten)}), []),
            fall(name + ": private share a cent above the travel costs",
                 dict(werte, **{Z19: text(kosten + Fraction(1, 100))}), [B(regel, Z19)])]


MIT_REGISTER = {REGISTER: "100,00", LEASING: "250,00", SCHULDZINS: "49,99", AFA: "5000,00"}
OHNE_REGISTER = {AFA: "100,00", LEASING: "250,00", SCHULDZINS: "49,99", ANDERE_KFZ_SUMME: "1000,00"}

FAELLE = [
    fall("600 against 500 with the register total 0", {Z19: "600,00", LEASING: "500,00", REGISTER: "0,00"},
         [B("600576", Z19)]),
    fall("600 against 500 with the register total 100", {Z19: "600,00", LEASING: "500,00", REGISTER: "100,00"}, []),
    fall("600 against 500 with the register total absent",
         {Z19: "600,00", LEASING: "500,00", ANDERE_KFZ_SUMME: "1000,00"}, [B("600577", Z19)]),
    fall("600 against 500 with the appendix left out",
         {Z19: "600,00", LEASING: "500,00", REGISTER: "100,00", ANDERE_KFZ_SUMME: "1000,00"}, [B("600577", Z19)],
         ohne=["/AVUBAR"]),
    fall("600 against 500 without hints", {Z19: "600,00", LEASING: "500,00"}, [], hinweise=False),
    fall("600 against 500 and line 31 with the register total 0",
         {Z19: "600,00", LEASING: "500,00", REGISTER: "0,00", AFA: "1000,00"}, [B("600576", Z19)]),
    fall("only the trips to work above the travel costs",
         {ARBEITSWEG: "300,01", LEASING: "300,00", REGISTER: "0,00"}, [B("600576", Z19)]),
    fall("only the trips to work, the register empty", {ARBEITSWEG: "300,01", LEASING: "300,00"},
         [B("600577", Z19)]),
    fall("no costs, a private share of 0,01", {Z19: "0,01"}, [B("600577", Z19)]),
    fall("no costs, a private share of 0", {Z19: "0,00"}, []),
    fall("no private share, no costs, the register total 0", {REGISTER: "0,00"}, []),
    fall("private share and trips above the costs", {Z19: "200,00", ARBEITSWEG: "150,00", LEASING: "300,00",
                                                     "E6005903": "20,00", "E6006003": "20,00",
                                                     "E6006103": "9,99"}),
] + gleich_und_darueber("register given", MIT_REGISTER, Fraction("399.99"), "600576") \
  + gleich_und_darueber("register empty", OHNE_REGISTER, Fraction("399.99"), "600577")
