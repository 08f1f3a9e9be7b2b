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
    eng::LogInfo("after");
    EXPECT_TRUE(outer.Contains("outer line"));
    EXPECT_TRUE(outer.Contains("after"));
    EXPECT_FALSE(outer.Contains("inner line"));
}
