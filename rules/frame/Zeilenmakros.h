// No include guard: included twice around the rows of one or more .def
// files. The first include opens: every row macro the consumer has not
// defined expands to nothing, so a consumer defines only the rows it reads.
// The second closes: it undefines every row macro, the consumer's as well.
//
//     #define RULE_TOTAL_RECONCILE(NAME, KEY, KIND, ANCHOR, ID, MSG, SHAPE, T, PARTS_) {T, PARTS_},
//     const Spalte kSpalten[] = {
//     #include "rules/frame/Zeilenmakros.h"
//     #include "rules/er/mehrbetrag_summen.def"
//     #include "rules/er/minderbetrag_anlagen.def"
//     #include "rules/frame/Zeilenmakros.h"
//     };
//
// A macro used inside a row's arguments (PARTS, GROUP, FELD_ZEILEN, ...)
// is expanded only where the consumer's row macro keeps that argument; the
// consumer defines it then, and undefines it itself.

#ifndef MIRT_ZEILENMAKROS_OFFEN
#define MIRT_ZEILENMAKROS_OFFEN

// The default: a row that expands to nothing. The row macros below name it
// rather than take parameters themselves: a row macro with its arguments is
// the kit's (Familien.h), where the row checker reads them.
#define MIRT_ZEILE_OHNE_AUSGABE(...)

#ifndef RULE_ADDBACK_LIMIT
#define RULE_ADDBACK_LIMIT MIRT_ZEILE_OHNE_AUSGABE
#endif
#ifndef RULE_CLOSING_VALUE
#define RULE_CLOSING_VALUE MIRT_ZEILE_OHNE_AUSGABE
#endif
#ifndef RULE_CODE_AND_PRESENCE
#define RULE_CODE_AND_PRESENCE MIRT_ZEILE_OHNE_AUSGABE
#endif
#ifndef RULE_CUSTOM
#define RULE_CUSTOM MIRT_ZEILE_OHNE_AUSGABE
#endif
#ifndef RULE_KEY_AGREEMENT
#define RULE_KEY_AGREEMENT MIRT_ZEILE_OHNE_AUSGABE
#endif
#ifndef RULE_KEY_REQUIRED
#define RULE_KEY_REQUIRED MIRT_ZEILE_OHNE_AUSGABE
#endif
#ifndef RULE_KEY_SOLO
#define RULE_KEY_SOLO MIRT_ZEILE_OHNE_AUSGABE
#endif
#ifndef RULE_KEY_UNIQUE
#define RULE_KEY_UNIQUE MIRT_ZEILE_OHNE_AUSGABE
#endif
#ifndef RULE_LEGAL_FORM_ENTRY
#define RULE_LEGAL_FORM_ENTRY MIRT_ZEILE_OHNE_AUSGABE
#endif
#ifndef RULE_LIST_TRIPLE
#define RULE_LIST_TRIPLE MIRT_ZEILE_OHNE_AUSGABE
#endif
#ifndef RULE_NONZERO_THEN_EMPTY
#define RULE_NONZERO_THEN_EMPTY MIRT_ZEILE_OHNE_AUSGABE
#endif
#ifndef RULE_PRESENCE_CHAIN
#define RULE_PRESENCE_CHAIN MIRT_ZEILE_OHNE_AUSGABE
#endif
#ifndef RULE_PRESENCE_COMPARE
#define RULE_PRESENCE_COMPARE MIRT_ZEILE_OHNE_AUSGABE
#endif
#ifndef RULE_PRODUCT_CHECK
#define RULE_PRODUCT_CHECK MIRT_ZEILE_OHNE_AUSGABE
#endif
#ifndef RULE_REQUIRED
#define RULE_REQUIRED MIRT_ZEILE_OHNE_AUSGABE
#endif
#ifndef RULE_TOTAL_RECONCILE
#define RULE_TOTAL_RECONCILE MIRT_ZEILE_OHNE_AUSGABE
#endif
#ifndef RULE_TRANSFER
#define RULE_TRANSFER MIRT_ZEILE_OHNE_AUSGABE
#endif
// Rows of a .def that are no rules: a named field list, and the expense
// lines of the business expenses.
#ifndef FELDLISTE
#define FELDLISTE MIRT_ZEILE_OHNE_AUSGABE
#endif
#ifndef AUSGABENZEILEN
#define AUSGABENZEILEN MIRT_ZEILE_OHNE_AUSGABE
#endif

#else

#undef MIRT_ZEILENMAKROS_OFFEN
#undef MIRT_ZEILE_OHNE_AUSGABE
#undef RULE_ADDBACK_LIMIT
#undef RULE_CLOSING_VALUE
#undef RULE_CODE_AND_PRESENCE
#undef RULE_CUSTOM
#undef RULE_KEY_AGREEMENT
#undef RULE_KEY_REQUIRED
#undef RULE_KEY_SOLO
#undef RULE_KEY_UNIQUE
#undef RULE_LEGAL_FORM_ENTRY
#undef RULE_LIST_TRIPLE
#undef RULE_NONZERO_THEN_EMPTY
#undef RULE_PRESENCE_CHAIN
#undef RULE_PRESENCE_COMPARE
#undef RULE_PRODUCT_CHECK
#undef RULE_REQUIRED
#undef RULE_TOTAL_RECONCILE
#undef RULE_TRANSFER
#undef FELDLISTE
#undef AUSGABENZEILEN

#endif
