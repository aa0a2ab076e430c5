"""The winery of the examples with many participants, for the host's tests
of large runs."""

import os
import re


def mit_beteiligten(beispiele, anzahl, pfad):
    """Writes to `pfad` the winery (examples/ubar_2022_weingut.xml) with
    `anzahl` participants: participant 2's SE, AVSE and ER repeated under the
    keys 11, 12, ...; returns `pfad`."""
    text = open(os.path.join(beispiele, "ubar_2022_weingut.xml"), encoding="utf-8").read()
    for art in ("SE", "AVSE", "ER"):
        block = re.search(r"( *<%s>\s*<Beteiligter>2</Beteiligter>.*?</%s>\n)" % (art, art), text, re.S).group(1)
        weitere = "".join(block.replace("<Beteiligter>2</Beteiligter>", "<Beteiligter>%d</Beteiligter>" % k)
                          for k in range(11, 11 + anzahl - 3))
        text = text.replace(block, block + weitere, 1)
    with open(pfad, "w", encoding="utf-8") as f:
        f.write(text)
    return pfad
