// No include guard: included before the .def rows of a DefRegel table
// (tests/rules_harness/Regeltabelle.h), DefRegelnAus.h after them.

#define MIRT_DEF_REGEL(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, ...) \
    {#NAME, KEY, KIND, ANCHOR, &NAME, MIRT_DEF_##SHAPE},
// The participant-key families take no id and message.
#define MIRT_DEF_SCHLUESSELREGEL(NAME, KEY, KIND, ANCHOR, SHAPE, ...) \
    {#NAME, KEY, KIND, ANCHOR, &NAME, MIRT_DEF_##SHAPE},
#define MIRT_DEF_SINGLE(T) ::mirt_q35_2022::test::DefRegel::Gestalt::Single, T, 0
#define MIRT_DEF_GROUP(T) ::mirt_q35_2022::test::DefRegel::Gestalt::Group, T, 0
#define MIRT_DEF_KEYED(T, ...) ::mirt_q35_2022::test::DefRegel::Gestalt::Keyed, T, 0
#define MIRT_DEF_ROWS(T, P) ::mirt_q35_2022::test::DefRegel::Gestalt::Rows, T, P
#define MIRT_DEF_GROUP_ROWS(T, P) ::mirt_q35_2022::test::DefRegel::Gestalt::GroupRows, T, P

#define RULE_ADDBACK_LIMIT MIRT_DEF_REGEL
#define RULE_CLOSING_VALUE MIRT_DEF_REGEL
#define RULE_CODE_AND_PRESENCE MIRT_DEF_REGEL
#define RULE_KEY_AGREEMENT MIRT_DEF_REGEL
#define RULE_KEY_REQUIRED MIRT_DEF_SCHLUESSELREGEL
#define RULE_KEY_SOLO MIRT_DEF_SCHLUESSELREGEL
#define RULE_KEY_UNIQUE MIRT_DEF_SCHLUESSELREGEL
#define RULE_LEGAL_FORM_ENTRY MIRT_DEF_REGEL
#define RULE_LIST_TRIPLE MIRT_DEF_REGEL
#define RULE_NONZERO_THEN_EMPTY MIRT_DEF_REGEL
#define RULE_PRESENCE_CHAIN MIRT_DEF_REGEL
#define RULE_PRESENCE_COMPARE MIRT_DEF_REGEL
#define RULE_PRODUCT_CHECK MIRT_DEF_REGEL
#define RULE_REQUIRED MIRT_DEF_REGEL
#define RULE_TOTAL_RECONCILE MIRT_DEF_REGEL
#define RULE_TRANSFER MIRT_DEF_REGEL
#define RULE_CUSTOM(NAME, KEY, KIND, ANCHOR, ...) \
    {#NAME, KEY, KIND, ANCHOR, &NAME, ::mirt_q35_2022::test::DefRegel::Gestalt::Custom, 0, 0},

// The rows that are no rules (FELDLISTE, AUSGABENZEILEN) expand to nothing,
// Zeilenmakros.h's default.
#include "rules/frame/Zeilenmakros.h"
