/*
 * Keeps one question pointer per thread. Each CancelQuestion saves the pointer it replaces and
 * restores it on destruction, so nested questions must end innermost first.
 */
#include "util/Cancellation.h"

#include <utility>

namespace mirt::util {

namespace {
thread_local const std::function<bool()>* current = nullptr;
}  // namespace

CancelQuestion::CancelQuestion(std::function<bool()> q) : question_(std::move(q)), previous_(current) {
    current = question_ ? &question_ : nullptr;
}

CancelQuestion::~CancelQuestion() { current = previous_; }

void checkCancelled() {
    if (current != nullptr && (*current)()) throw Cancelled{};
}

}  // namespace mirt::util
