/*
 * Tests that a piece of work given to EinmalAusfuehrung runs until it succeeds once and is skipped
 * from then on. A run that throws passes its exception to its own caller and leaves the work open
 * for the next one. The concurrent cases use test::gleichzeitig to start the callers together, and
 * sleeps inside the work to make them overlap.
 */
#include "kalvorrules/meta/EinmalAusfuehrung.h"

#include "Gleichzeitig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace kalvorrules_48_0 {
namespace {

TEST(EinmalAusfuehrung, RunsOnceAndAgainAfterAThrow) {
    EinmalAusfuehrung einmal;
    int laeufe = 0;
    EXPECT_THROW(einmal.ausfuehren([&] {
        ++laeufe;
        throw std::runtime_error("kaputt");
    }),
                 std::runtime_error);
    EXPECT_FALSE(einmal.istErledigt());
    einmal.ausfuehren([&] { ++laeufe; });
    einmal.ausfuehren([&] { ++laeufe; });
    // The throwing run counts as 1 and the first good run as 2; the third call finds the work done
    // and skips it.
    EXPECT_EQ(laeufe, 2);
    EXPECT_TRUE(einmal.istErledigt());
}

TEST(EinmalAusfuehrung, ConcurrentCallersRunTheWorkOnce) {
    EinmalAusfuehrung einmal;
    std::atomic<int> laeufe{0};
    std::atomic<int> fertig{0};
    test::gleichzeitig(8, [&](int) {
        einmal.ausfuehren([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Counting after the sleep means a caller let through too early would still read 0 and
            // be left out of `fertig`.
            ++laeufe;
        });
        // Whoever returns sees the work done.
        if (einmal.istErledigt() && laeufe.load() == 1) {
            ++fertig;
        }
    });
    EXPECT_EQ(laeufe.load(), 1);
    EXPECT_EQ(fertig.load(), 8);
}

// Callers waiting while the first run throws: one of them runs the work
// again, and nobody hangs.
TEST(EinmalAusfuehrung, AWaitingCallerRetriesAfterTheFirstRunThrew) {
    EinmalAusfuehrung einmal;
    std::atomic<int> versuche{0};
    std::atomic<int> fehler{0};
    test::gleichzeitig(4, [&](int) {
        try {
            einmal.ausfuehren([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (++versuche == 1) {
                    throw std::runtime_error("erster Versuch");
                }
            });
        } catch (const std::runtime_error&) {
            ++fehler;
        }
    });
    EXPECT_EQ(versuche.load(), 2);
    EXPECT_EQ(fehler.load(), 1);
    EXPECT_TRUE(einmal.istErledigt());
}

}  // namespace
}  // namespace kalvorrules_48_0
