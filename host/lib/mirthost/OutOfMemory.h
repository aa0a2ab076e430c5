#pragma once

// Memory exhaustion, wherever it happens, ends a run for one reason, "not
// enough memory", and check with its result line (610001032).

#include <new>
#include <ostream>

namespace mirthost {

// The new handler the commands run under: notes that an allocation failed
// (memoryExhausted), lets go of the reserve kept for reporting it, and
// throws std::bad_alloc.
void onOutOfMemory();
// Takes the reserve and installs onOutOfMemory for the process; false when
// not even the reserve can be had.
bool prepareForOutOfMemory();
// A memory failure the host met without the new handler (a mapping, a
// library's own allocation): noted as onOutOfMemory notes it, then
// std::bad_alloc.
[[noreturn]] void throwOutOfMemory();
// Whether an allocation failed since the last resetMemoryExhausted().
bool memoryExhausted();
void resetMemoryExhausted();
// The end of a run that ran out of memory: for check its result line (plain
// or JSON, written without allocating), for another command a line on `err`.
// The exit status, 3.
int reportOutOfMemory(bool check, bool json, std::ostream& out, std::ostream& err);

// The command of the process, for a failure nothing can catch (below).
void setOutOfMemoryCommand(bool check, bool json);
// The new handler for code that cannot pass an exception on (a static
// initialiser, which runs before main or inside dlopen): it reports as
// reportOutOfMemory does, to the standard streams, and ends the process with
// exit status 3.
[[noreturn]] void endForWantOfMemory();
// While it lives, endForWantOfMemory is the new handler.
class FatalOutOfMemory {
public:
    FatalOutOfMemory();
    ~FatalOutOfMemory();
    FatalOutOfMemory(const FatalOutOfMemory&) = delete;
    FatalOutOfMemory& operator=(const FatalOutOfMemory&) = delete;

private:
    std::new_handler before_;
};

}  // namespace mirthost
