// One-time work with a retry after a failure: the first caller runs the work,
// concurrent callers wait for it. When the work throws, the exception reaches
// its caller, nothing counts as done, and the next caller (one of those
// waiting, or a later one) runs the work again. Once the work has completed,
// callers only read an atomic flag and take no lock.
//
// Unlike std::call_once, a throwing callable cannot leave the flag locked.
// The work must not call ausfuehren on the same object (it would wait for
// itself).
#pragma once

#include <atomic>
#include <mutex>
#include <utility>

namespace kalvorrules_48_0 {

class EinmalAusfuehrung {
public:
    EinmalAusfuehrung() = default;
    EinmalAusfuehrung(const EinmalAusfuehrung&) = delete;
    EinmalAusfuehrung& operator=(const EinmalAusfuehrung&) = delete;

    template <typename Arbeit>
    void ausfuehren(Arbeit&& arbeit) {
        if (erledigt_.load(std::memory_order_acquire)) {
            return;
        }
        std::lock_guard<std::mutex> sperre(mutex_);
        if (erledigt_.load(std::memory_order_relaxed)) {
            return;
        }
        std::forward<Arbeit>(arbeit)();
        erledigt_.store(true, std::memory_order_release);
    }

    bool istErledigt() const { return erledigt_.load(std::memory_order_acquire); }

private:
    std::atomic<bool> erledigt_{false};
    std::mutex mutex_;
};

}  // namespace kalvorrules_48_0
