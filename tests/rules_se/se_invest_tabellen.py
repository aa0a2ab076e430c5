"""Kept by hand; scripts/gen_se_ausgleich_invest_regeln.py writes it anew from the tables of a new year.

The reserve sides, the transfer pairs and the add-back blocks of the SE
profit determination, as data for its case tables."""

# grand total -> {'teile': list totals, kind: id}
SEITEN = {'E6306301': {'teile': ('E6305901', 'E6306901', 'E6305401'), 'list totals without grand total': '630859', 'grand total without list totals': '630862', 'grand total differs from the sum': '630875'}, 'E6306302': {'teile': ('E6305902', 'E6305402'), 'list totals without grand total': '630889', 'grand total without list totals': '630884', 'grand total differs from the sum': '630990'}}
# (total, carried-over value) -> {member: id}
PAARE = {('E6301201', 'E6305501'): {'TARGET_ONLY': '634028', 'SOURCE_ONLY': '634029', 'DIFFER': '634030'}, ('E6305301', 'E6305601'): {'TARGET_ONLY': '634038', 'SOURCE_ONLY': '634039', 'DIFFER': '634040'}}
# (year, block, (A, K, H, R, S), ids of rules 1 to 6, percentage)
BLOECKE = [('2021', 'InvestAbzugsbetrag_P7g_VZm1', ('E6307505', 'E6307506', 'E6307507', 'E6307508', 'E6307502'), ('630683', '630684', '630685', '630686', '630687', '630714'), '50'), ('2020', 'InvestAbzugsbetrag_P7g_VZm2', ('E6307405', 'E6307406', 'E6307407', 'E6307408', 'E6307402'), ('630673', '630674', '630675', '630676', '630677', '630713'), '50'), ('2018', 'InvestAbzugsbetrag_P7g_VZm4', ('E6309602', 'E6309603', 'E6309604', 'E6309605', 'E6309606'), ('630705', '630706', '630708', '630707', '630709', '630711'), '40'), ('2017', 'InvestAbzugsbetrag_P7g_VZm5', ('E6309608', 'E6309609', 'E6309610', 'E6309611', 'E6309607'), ('630715', '630716', '630720', '630717', '630721', '630718'), '40'), ('2016', 'InvestAbzugsbetrag_P7g_VZm6', ('E6309613', 'E6309614', 'E6309615', 'E6309616', 'E6309612'), ('630722', '630723', '630727', '630724', '630728', '630725'), '40')]
# 2019: (year, block, (A, K, H, R, S), (rule no., id), id -> percentage, id -> period test)
BLOCK_2019 = ('2019', 'InvestAbzugsbetrag_P7g_VZm3', ('E6307305', 'E6307306', 'E6307307', 'E6307308', 'E6307302'), ((1, '630663'), (2, '630664'), (3, '630665'), (4, '630666'), (5, '630667'), (2, '630688'), (6, '630712')), {'630664': '40', '630688': '50', '630712': '50'}, {'630664': 'PERIOD_EMPTY', '630688': 'PERIOD_GIVEN', '630712': 'PERIOD_GIVEN'})
REGEL_81A = '630726'
AUSGLEICH = {'NONZERO_THEN_EMPTY': '630872', 'CUSTOM': '630873', 'PRESENCE_COMPARE': '630874'}
