"""Kept by hand; scripts/gen_se_ermittlung_regeln.py writes it anew from the tables of a new year.

The lists, the formula of line 89 and the legal-form groups of the SE
profit determination, as data for its case tables and tests."""

# (list section, designation, amount, total, (pair, missing-total, sum id)) below /SE/Sonderberechnung/Ermittlung_Gewinn/
LISTEN = [('Gewinnzuschlag_6c_u_6b', 'E6306403', 'E6306404', 'E6306401', ('630444', '630445', '630446')), ('InvestAbzugsbetrag_P7g', 'E6304807', 'E6304808', 'E6304804', ('630447', '630448', '630449')), ('Ergebnisanteil_Bet_PersG', 'E6306708', 'E6306709', 'E6306703', ('630450', '630451', '630452')), ('P3_26_26a_26b_abziehbar', 'E6307209', 'E6307210', 'E6307203', ('630504', '630505', '630506')), ('P3_sonst', 'E6307252', 'E6307253', 'E6307204', ('630507', '630508', '630509')), ('P3_26_26a_26b_nicht_abziehbar', 'E6307254', 'E6307255', 'E6307206', ('630510', '630511', '630512')), ('P3c_1', 'E6307256', 'E6307257', 'E6307207', ('630513', '630514', '630515'))]
# (list, designation, amount, correction, total, total correction, ids of rules 1 to 6)
KORREKTUR_LISTEN = [('Teileinkuenfte_P8b', 'E6306906', 'E6306907', 'E6306909', 'E6306902', 'E6306903', ('630453', '630454', '630455', '630456', '630457', '630646')), ('Teilfreistellung_InvStG', 'E6308106', 'E6308107', 'E6308108', 'E6308104', 'E6308105', ('630694', '630695', '630696', '630697', '630698', '630693'))]
# (list, designation, value, total, (pair, sum, items-only id))
WECHSEL = ('Wechsel_Gewinnermittlung', 'E6306705', 'E6306706', 'E6306702', ('630690', '630691', '630692'))
# (list path below /SE/Sonderberechnung/Erg_Angabe/Rueckl_stille_Reserve/, designation, amount, total, (pair, missing-total, sum id))
RESERVEN = [('Bildung_Uebertragung/Ruecklage_P6c_P6b', 'E6305904', 'E6305905', 'E6305901', ('630458', '630459', '630460')), ('Bildung_Uebertragung/Rueckl_P6c_P6b', 'E6306904', 'E6306905', 'E6306901', ('630461', '630462', '630463')), ('Bildung_Uebertragung/Ausgleichsposten_P4g', 'E6305403', 'E6305404', 'E6305401', ('630464', '630465', '630466')), ('Aufloesung/Ruecklage_P6c_P6b', 'E6305906', 'E6305907', 'E6305902', ('630467', '630468', '630469')), ('Aufloesung/Ausgleichsposten_P4g', 'E6305405', 'E6305406', 'E6305402', ('630470', '630471', '630472'))]
# The presence rules of the result lines: (id, field).
PRAESENZ = [('630640', 'E6306801'), ('630641', 'E6307002'), ('630642', 'E6307202')]
# The sum rules of the result lines: (id, declared field, addends).
SUMMEN = [('630644', 'E6307002', ('E6306801', 'E6308105', 'E6306903')), ('630645', 'E6307202', ('E6307002', 'E6307102')), ('630660', 'E6308503', ('E6306801', 'E6307102'))]
# Line 89: (id, field, the operands in the formula's order with their signs).
ZEILE_89 = ('630648', 'E6306801', [('+', 'E6305501'), ('-', 'E6305601'), ('-', 'E6307203'), ('-', 'E6307204'), ('-', 'E6307205'), ('+', 'E6307206'), ('+', 'E6307207'), ('+', 'E6307208'), ('+', 'E6309612'), ('+', 'E6309607'), ('+', 'E6309606'), ('+', 'E6307302'), ('+', 'E6307402'), ('+', 'E6307502'), ('+', 'E6306401'), ('-', 'E6304804'), ('+', 'E6306702'), ('+', 'E6306703')])
# The limits: id -> (kind, anchor, fields, limit or (legal form, group)).
GRENZEN = {'630678': ('hoechstens', 'E6307203', ('E6307203',), '3000'), '630679': ('rechtsform', 'E6307205', ('E6307205', 'E6307208'), ('E6000602', 'KOE')), '630680': ('summe_hoechstens', 'E6307203', ('E6307203', 'E6307204', 'E6307205'), 'E6301201'), '630681': ('summe_hoechstens', 'E6307206', ('E6307206', 'E6307207', 'E6307208'), 'E6305301')}
# (code, group) of the legal form's table, in code-list order.
RECHTSFORMGRUPPEN = [('310', 'KOE'), ('320', 'KOE'), ('350', 'KOE'), ('360', 'KOE'), ('370', 'KOE'), ('450', 'KOE'), ('490', 'KOE'), ('510', 'KOE'), ('590', 'KOE'), ('621', 'KOE'), ('810', 'KOE'), ('820', 'KOE'), ('834', 'KOE'), ('910', 'KOE'), ('200', 'PG'), ('210', 'PG'), ('220', 'PG'), ('230', 'PG'), ('240', 'PG'), ('250', 'PG'), ('260', 'PG'), ('270', 'PG'), ('280', 'PG'), ('290', 'PG'), ('920', 'PG'), ('110', 'TID'), ('120', 'TID'), ('130', 'TID'), ('140', 'TID'), ('150', 'TID'), ('160', 'TID'), ('190', 'TID')]
