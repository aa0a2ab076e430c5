#pragma once
// Whether the caller of the request this thread works on has given it up.
// A long step (the formal check, the rules, the write-back) asks between
// groups of its work with pruefeAbbruch(), which is a test of a thread-local
// pointer while nobody asks; the operation that set the question up catches
// Abgebrochen and answers with its own code.

#include <functional>

namespace mirt::util {

// Thrown by pruefeAbbruch. No std::exception: handlers that turn a step's
// failure into a finding or a log line leave it alone.
struct Abgebrochen {};

// For its life on the thread that made it, pruefeAbbruch asks `frage` (an
// empty one asks nothing). Nested questions: the innermost holds, and the
// outer one again once it has gone.
class AbbruchFrage {
public:
    explicit AbbruchFrage(std::function<bool()> frage);
    ~AbbruchFrage();
    AbbruchFrage(const AbbruchFrage&) = delete;
    AbbruchFrage& operator=(const AbbruchFrage&) = delete;

private:
    std::function<bool()> frage_;
    const std::function<bool()>* vorige_;
};

// Throws Abgebrochen when the thread's question answers true.
void pruefeAbbruch();

// The same, every `alle`-th call of one counter (a power of two): for loops
// over values, which ask once per group of them.
inline void pruefeAbbruchAlle(unsigned& zaehler, unsigned alle = 4096) {
    if ((++zaehler & (alle - 1)) == 0) pruefeAbbruch();
}

}  // namespace mirt::util
