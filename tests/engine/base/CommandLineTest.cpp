/*
 * Checks which texts are accepted as command-line numbers and how the related messages read. One
 * table sends the same text through ParseNumber twice, for a full 64-bit range and for 1 to 8, so
 * a row shows whether the spelling or the range refused it.
 */
#include "engine/base/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using eng::cli::ParseNumber;

TEST(CommandLineTest, NumbersAreWholeDecimalsInRange) {
    struct Row {
        const char* text;
        std::optional<uint64_t> u64;  // as a seed of 0 .. 2^64-1
        std::optional<int> small;     // as a count of 1 .. 8
    };
    constexpr uint64_t kMax64 = std::numeric_limits<uint64_t>::max();
    const Row rows[] = {
        {"0", 0, std::nullopt},
        {"5", 5, 5},
        {"8", 8, 8},
        {"9", 9, std::nullopt},
        {"007", 7, 7},
        {"18446744073709551615", kMax64, std::nullopt},
        {"18446744073709551616", std::nullopt, std::nullopt},  // one beyond 64 bits
        {"99999999999999999999999", std::nullopt, std::nullopt},
        {"-1", std::nullopt, std::nullopt},
        {"-0", std::nullopt, std::nullopt},
        {"+5", std::nullopt, std::nullopt},
        {"5abc", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt},
        {"5 ", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Row& r : rows) {
        // This range ends at the type's own maximum, so 18446744073709551616 can only be refused
        // by noticing the overflow while parsing. "0" passes here but not on the next line, where
        // the minimum is 1.
        EXPECT_EQ(ParseNumber<uint64_t>(r.text, 0, kMax64), r.u64) << '"' << r.text << '"';
        EXPECT_EQ(ParseNumber<int>(r.text, 1, 8), r.small) << '"' << r.text << '"';
    }
    // A signed range may take a minus sign.
    EXPECT_EQ(ParseNumber<int>("-3", -5, 5), -3);
    // Well formed but one below the minimum: refused, not clamped to -5.
    EXPECT_EQ(ParseNumber<int>("-6", -5, 5), std::nullopt);
}

TEST(CommandLineTest, ReasonsNameTheFlagTheRangeAndTheValue) {
    EXPECT_EQ(eng::cli::NumberWanted("--seed", 0, 4294967295u, "abc"),
              "--seed takes a whole number from 0 to 4294967295, not abc");
    EXPECT_EQ(eng::cli::UnknownOption("--x"), "unknown option --x");
    // rfind from position 0 can match only at the start, which makes this a prefix test; the text
    // after the space is left open.
    EXPECT_EQ(eng::cli::VersionLine("blockaway").rfind("blockaway ", 0), 0u);
}

}  // namespace
