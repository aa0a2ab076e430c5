/*
 * Draws codes of three symbols from generateTeleNummer and judges only the returned text, because
 * a single draw cannot be predicted. The tests go from free draws, over a set of excluded texts,
 * to sets that leave no code at all. An excluded text counts wherever it stands inside a code, so
 * one or two symbols are enough to rule out many codes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <stdexcept>
#include <string>

#include "comp/mirtzok2/print/TeleNummer.h"

namespace {

using mirt::zok2::generateTeleNummer;

const std::string kAlphabet = "123456789ABCDEFGHIJKLMNPQRSTUVWXYZ";

TEST(TeleNummer, ThreeSymbolsOfTheAlphabetIntoTheOutText) {
    std::set<char> gesehen;
    for (int i = 0; i < 300; ++i) {
        std::string out = "alt";
        std::string& r = generateTeleNummer(out, {});
        EXPECT_EQ(&r, &out);
        ASSERT_EQ(out.size(), 3u);
        for (char c : out) {
            EXPECT_NE(kAlphabet.find(c), std::string::npos) << out;
            gesehen.insert(c);
        }
    }
    // Neither zero nor O, and the draws spread over the alphabet.
    EXPECT_EQ(gesehen.count('0') + gesehen.count('O'), 0u);
    // 300 rounds of three symbols make 900 draws from 34 symbols, so fewer than 26 different ones
    // would point to a lopsided choice.
    EXPECT_GT(gesehen.size(), 25u);
}

TEST(TeleNummer, ExcludedTextsNeverOccur) {
    std::set<std::string> einsVorn;
    for (char c : kAlphabet) einsVorn.insert(std::string("1") + c);
    // "1" may only stand last; an empty excluded text removes nothing.
    einsVorn.insert("");
    for (int i = 0; i < 300; ++i) {
        std::string out;
        generateTeleNummer(out, einsVorn);
        ASSERT_EQ(out.size(), 3u);
        EXPECT_NE(out[0], '1') << out;
        EXPECT_NE(out[1], '1') << out;
    }
}

TEST(TeleNummer, AnExhaustingSetFailsQuickly) {
    std::set<std::string> alle;
    for (char c : kAlphabet) alle.insert(std::string(1, c));
    std::string out;
    EXPECT_THROW(generateTeleNummer(out, alle), std::runtime_error);

    // Every pair excluded: no code of three symbols is left.
    std::set<std::string> paare;
    for (char a : kAlphabet)
        for (char b : kAlphabet) paare.insert(std::string{a, b});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(generateTeleNummer(out, paare), std::runtime_error);
    // The limit is checked only after the call has returned: it catches a slow search, while an
    // endless one would hang the test.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
