// No include guard: closes what DefRegelnAn.h opened.

#include "rules/frame/Zeilenmakros.h"

#undef MIRT_DEF_GROUP_ROWS
#undef MIRT_DEF_ROWS
#undef MIRT_DEF_KEYED
#undef MIRT_DEF_GROUP
#undef MIRT_DEF_SINGLE
#undef MIRT_DEF_SCHLUESSELREGEL
#undef MIRT_DEF_REGEL
