/*
 * Checks that a date is accepted only as a real day written with four, two and two digits, and
 * that a fixed date stands in for today until it is released.
 */
#include "state/GameClock.h"

#include <gtest/gtest.h>

namespace {

TEST(GameClockTest, OnlyRealCalendarDatesAreAccepted) {
    struct Row {
        const char* date;
        bool ok;
    };
    const Row rows[] = {
        {"2026-12-22", true},  {"2024-02-29", true},  {"2023-02-29", false},  {"2026-13-01", false},
        {"2026-00-10", false}, {"2026-04-31", false}, {"2026-1-01", false},   {"2026/01/01", false},
        {"26-01-01", false},   {"", false},           {"2026-01-01x", false}, {"20a6-01-01", false},
    };
    for (const Row& row : rows) EXPECT_EQ(GameClock::IsDate(row.date), row.ok) << row.date;
}

TEST(GameClockTest, FixedDateHoldsUntilReleasedAndABadOneIsRefused) {
    ASSERT_TRUE(GameClock::SetToday("2027-01-05"));
    EXPECT_EQ(GameClock::Today(), "2027-01-05");
    EXPECT_FALSE(GameClock::SetToday("tomorrow"));
    EXPECT_EQ(GameClock::Today(), "2027-01-05");
    // Releases the date for later tests as well, since GameClock keeps it outside the fixture.
    ASSERT_TRUE(GameClock::SetToday(std::nullopt));
    EXPECT_TRUE(GameClock::IsDate(GameClock::Today()));
}

}  // namespace
