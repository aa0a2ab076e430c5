"""The columns of the ER decrease amounts: (items field, total field,
items-without-total rule id, sum rule id, class, column, negatives admitted);
the class totals of the two grand totals in form-line order; the formulas
of the profit effect and the taxable profit (sign, field), left to right.
Kept by hand; scripts/gen_er_minder_regeln.py writes it anew from the tables of a new year."""

SPALTEN = [
    ('E6607020', 'E6607021', '669201', '669202', 'Grund_u_Boden', 'begin', False),
    ('E6607022', 'E6607023', '669203', '669204', 'Grund_u_Boden', 'neutral', True),
    ('E6607024', 'E6607025', '669205', '669206', 'Grund_u_Boden', 'effective', True),
    ('E6607040', 'E6607041', '669211', '669212', 'Gebaeude', 'begin', False),
    ('E6607042', 'E6607043', '669213', '669214', 'Gebaeude', 'neutral', True),
    ('E6607044', 'E6607045', '669215', '669216', 'Gebaeude', 'effective', True),
    ('E6607060', 'E6607061', '669221', '669222', 'Andere', 'begin', False),
    ('E6607062', 'E6607063', '669223', '669224', 'Andere', 'neutral', True),
    ('E6607064', 'E6607065', '669225', '669226', 'Andere', 'effective', True),
    ('E6607249', 'E6607228', '669231', '669232', 'Immaterielle_WG', 'begin', False),
    ('E6607250', 'E6607229', '669233', '669234', 'Immaterielle_WG', 'neutral', True),
    ('E6607254', 'E6607255', '669235', '669236', 'Immaterielle_WG', 'effective', True),
    ('E6607322', 'E6607323', '669241', '669242', 'KFZ', 'begin', False),
    ('E6607324', 'E6607325', '669243', '669244', 'KFZ', 'neutral', True),
    ('E6607326', 'E6607327', '669245', '669246', 'KFZ', 'effective', True),
    ('E6607342', 'E6607343', '669251', '669252', 'Buero', 'begin', False),
    ('E6607344', 'E6607345', '669253', '669254', 'Buero', 'neutral', True),
    ('E6607346', 'E6607347', '669255', '669256', 'Buero', 'effective', True),
    ('E6607362', 'E6607363', '669261', '669262', 'Andere_bewegl_WG', 'begin', False),
    ('E6607364', 'E6607365', '669263', '669264', 'Andere_bewegl_WG', 'neutral', True),
    ('E6607366', 'E6607367', '669265', '669266', 'Andere_bewegl_WG', 'effective', True),
    ('E6607622', 'E6607623', '669271', '669272', 'Sammel', 'begin', False),
    ('E6607386', 'E6607395', '669273', '669274', 'Sammel', 'neutral', True),
    ('E6607626', 'E6607627', '669275', '669276', 'Sammel', 'effective', True),
    ('E6607420', 'E6607421', '669301', '669302', 'Unternehmensanteile', 'begin', False),
    ('E6607422', 'E6607423', '669303', '669304', 'Unternehmensanteile', 'neutral', True),
    ('E6607424', 'E6607425', '669305', '669306', 'Unternehmensanteile', 'effective', True),
    ('E6607440', 'E6607441', '669311', '669312', 'Andere_Finanzanlagen', 'begin', False),
    ('E6607442', 'E6607443', '669313', '669314', 'Andere_Finanzanlagen', 'neutral', True),
    ('E6607444', 'E6607445', '669315', '669316', 'Andere_Finanzanlagen', 'effective', True),
    ('E6607516', 'E6607517', '669321', '669322', 'Umlaufvermoegen', 'begin', False),
    ('E6607518', 'E6607519', '669323', '669324', 'Umlaufvermoegen', 'neutral', True),
    ('E6607520', 'E6607521', '669325', '669326', 'Umlaufvermoegen', 'effective', True),
    ('E6607720', 'E6607721', '669331', '669332', 'Rueckl_6c_6b', 'begin', False),
    ('E6607722', 'E6607723', '669333', '669334', 'Rueckl_6c_6b', 'neutral', True),
    ('E6607724', 'E6607725', '669335', '669336', 'Rueckl_6c_6b', 'effective', True),
    ('E6607740', 'E6607741', '669341', '669342', 'Sonst_Korrekturen', 'begin', False),
    ('E6607742', 'E6607743', '669343', '669344', 'Sonst_Korrekturen', 'neutral', True),
    ('E6607744', 'E6607745', '669345', '669346', 'Sonst_Korrekturen', 'effective', True),
]

KLASSENSUMMEN = {
    'mehr': ['E6607017', 'E6607037', 'E6607057', 'E6607226', 'E6607317', 'E6607337', 'E6607357', 'E6607393', 'E6607637', 'E6607417', 'E6607437', 'E6607515', 'E6607717', 'E6607737'],
    'minder': ['E6607025', 'E6607045', 'E6607065', 'E6607255', 'E6607327', 'E6607347', 'E6607367', 'E6607627', 'E6607425', 'E6607445', 'E6607521', 'E6607725', 'E6607745'],
}

FORMELN = {
    '669555': [('+', 'E6600810'), ('-', 'E6600820')],
    '669605': [('+', 'E6600830'), ('+', 'E6600864'), ('+', 'E6600862')],
}
