// The grammars of the plug-in built beside the command, loaded at build time
// (host/tools/GrammarPrepare.cpp); the validator takes them only when the
// served schemas are exactly the texts they were loaded from.
#include <cstddef>

#include "prepared_grammars_stamp.h"

__asm__(
    ".section .rodata.mirthost_grammars,\"a\",@progbits\n"
    ".balign 16\n"
    ".globl mirthost_grammars_begin\n"
    ".hidden mirthost_grammars_begin\n"
    "mirthost_grammars_begin:\n"
    ".incbin \"" MIRTHOST_GRAMMAR_FILE
    "\"\n"
    ".globl mirthost_grammars_end\n"
    ".hidden mirthost_grammars_end\n"
    "mirthost_grammars_end:\n"
    ".previous\n");

extern "C" const unsigned char mirthost_grammars_begin[];
extern "C" const unsigned char mirthost_grammars_end[];

namespace mirthost {

extern const char kPreparedGrammarsStamp[];
const char kPreparedGrammarsStamp[] = MIRTHOST_GRAMMAR_STAMP;

const unsigned char* preparedGrammars(std::size_t& size) {
    size = static_cast<std::size_t>(mirthost_grammars_end - mirthost_grammars_begin);
    return mirthost_grammars_begin;
}

}  // namespace mirthost
