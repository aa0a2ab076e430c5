"""Cases of the deviating business year (/UBAR/Abw_Zeitraum), and the oracle of
the rules that read its dates: begin E6000302 ("dd.mm."), end E6000303."""

from faelle import B, Fall, VZ, datum, heute_von, tag_monat


def datumsregeln(w, fall):
    """The findings of the date rules, from the values with datetime.
    600080 and 600081 of the general data read the dates with the kind of income."""
    beginn, ende = tag_monat(w.get("E6000302")), datum(w.get("E6000303"))
    art = w.get("E6000603")
    aus = []
    if (beginn is None) != (ende is None):
        aus.append(B("600022", "E6000302"))
    if ende is not None and (ende.year < VZ or ende.year - 1 > VZ):
        aus.append(B("600023", "E6000303"))
    if beginn is not None and ende is not None and (
            ende.year < VZ or (ende.year == VZ and (ende.month, ende.day) < beginn)):
        aus.append(B("600025", "E6000303"))
    if ende is not None and ende > heute_von(fall):
        aus.append(B("600026", "E6000303"))
    if art == "1" and beginn is None and ende is None:
        aus.append(B("600080", "E6000603"))
    if art is not None and art != "1" and ende is not None and ende.year - 1 == VZ:
        aus.append(B("600081", "E6000603"))
    return aus


def zeitraum(name, beginn, ende, heute="20240115", **weitere):
    return Fall(name, dict({"E6000302": beginn, "E6000303": ende}, **weitere), datumsregeln, heute=heute)


FAELLE = [
    zeitraum("no deviating year", None, None),
    zeitraum("begin without end", "01.07.", None),
    zeitraum("end without begin", None, "30.06.2022"),
    zeitraum("end 31.12.2021 without begin", None, "31.12.2021"),
    zeitraum("end 31.12.2021 with begin 01.07.", "01.07.", "31.12.2021"),
    zeitraum("end 30.06.2023 with begin 01.07.", "01.07.", "30.06.2023"),
    zeitraum("end 30.06.2022 with begin 01.07.", "01.07.", "30.06.2022"),
    zeitraum("end 10.03.2022 with begin 15.03.", "15.03.", "10.03.2022"),
    zeitraum("end 15.03.2022 with begin 15.03.", "15.03.", "15.03.2022"),
    zeitraum("end 16.03.2022 with begin 15.03.", "15.03.", "16.03.2022"),
    zeitraum("end 01.01.2024 with begin 02.01.", "02.01.", "01.01.2024"),
    zeitraum("end 31.12.2023 with begin 01.01.", "01.01.", "31.12.2023"),
    zeitraum("end equal to today", "01.07.", "30.06.2023", heute="20230630"),
    zeitraum("end the day after today", "02.07.", "01.07.2023", heute="20230630"),
    zeitraum("end long after today", "01.07.", "30.06.2023", heute="20221231"),
]
