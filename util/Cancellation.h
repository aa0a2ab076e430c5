#pragma once
// Whether the caller of the request this thread works on has given it up.
// A long step (the formal check, the rules, the write-back) asks between
// groups of its work with checkCancelled(), which is a test of a thread-local
// pointer while nobody asks; the operation that set the question up catches
// Cancelled and answers with its own code.

#include <functional>

namespace mirt::util {

// Thrown by checkCancelled. No std::exception: handlers that turn a step's
// failure into a finding or a log line leave it alone.
struct Cancelled {};

// For its life on the thread that made it, checkCancelled asks `question`
// (an empty one asks nothing). Nested questions: the innermost holds, and the
// outer one again once it has gone.
class CancelQuestion {
public:
    explicit CancelQuestion(std::function<bool()> question);
    ~CancelQuestion();
    CancelQuestion(const CancelQuestion&) = delete;
    CancelQuestion& operator=(const CancelQuestion&) = delete;

private:
    std::function<bool()> question_;
    const std::function<bool()>* previous_;
};

// Throws Cancelled when the thread's question answers true.
void checkCancelled();

// The same, every `every`-th call of one counter (a power of two): for loops
// over values, which ask once per group of them.
inline void checkCancelledEvery(unsigned& counter, unsigned every = 4096) {
    if ((++counter & (every - 1)) == 0) checkCancelled();
}

}  // namespace mirt::util
