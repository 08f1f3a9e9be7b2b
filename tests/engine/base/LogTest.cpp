/*
 * Checks that the innermost LogCapture alone receives lines, and that the recent-lines buffer has
 * a fixed size.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureSeesDebugLinesAndNests) {
    eng::LogCapture outer;
    eng::LogDebug("outer line");
    {
        eng::LogCapture inner;
        eng::LogWarning("inner line");
        EXPECT_TRUE(inner.Contains("inner"));
        EXPECT_FALSE(inner.Contains("outer"));
    }
    // With inner gone, lines reach outer again.
    eng::LogInfo("after");
    EXPECT_TRUE(outer.Contains("outer line"));
    EXPECT_TRUE(outer.Contains("after"));
    EXPECT_FALSE(outer.Contains("inner line"));
}

TEST(RecentLog, KeepsTheLastLinesWrittenOut) {
    for (size_t i = 0; i < eng::kRecentLines + 5; ++i) eng::LogInfo("line " + std::to_string(i));
    const auto recent = eng::RecentLines();
    ASSERT_EQ(recent.size(), eng::kRecentLines);
    EXPECT_EQ(recent.front(), "[info] line 5");
    EXPECT_EQ(recent.back(), "[info] line " + std::to_string(eng::kRecentLines + 4));
}
