"""The base declaration draws no finding of the general business-expense rules."""

from faelle import Fall

SUITE = ["ubar/baus/baus_general.def"]

FAELLE = [Fall("the base declaration", {}, [])]
