"""The base declaration of the runner draws no finding of the 42 rules of
the business income, errors and hints."""

from faelle import BASIS, Fall

SUITE = ["ubar/bein/bein.def"]

FAELLE = [
    Fall("the base declaration, with hints", {}, [], hinweise=True),
]

assert BASIS.get("E6001201") is not None, "the base declaration gives line 22"
