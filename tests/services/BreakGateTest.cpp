#include "services/BreakGate.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

TEST(BreakGate, ScreensThatMayBeInterrupted) {
    using G = std::array<int, 3>;
    struct Row {
        const char* label;
        BreakGateInput in;
        bool allowed;
        const char* logLine;  // null: none expected
    };
    const Row rows[] = {
        {"empty stack", {std::nullopt, 1, 2, 3, G{1, 1, 1}}, false, "TopPanel is Null"},
        {"settings on top", {"Setting", 1, 2, 3, G{1, 1, 1}}, false, "toppanel uiType Setting"},
        {"pause on top", {"Pause", 1, 2, 3, G{1, 1, 1}}, false, nullptr},
        {"free hints on top", {"MovieFree", 1, 2, 3, G{1, 1, 1}}, false, nullptr},
        {"tutorial stage, mode 1", {"Game", 1, 1, 1, G{1, 1, 1}}, false, "不显示插屏，教程关卡"},
        {"tutorial stage, mode 2", {"Game", 2, 1, 1, G{1, 1, 1}}, false, "不显示插屏，教程关卡"},
        {"mode 3 level 1 is no tutorial", {"Game", 3, 1, 1, G{0, 0, 1}}, true, nullptr},
        {"second stage in play", {"Game", 1, 1, 2, G{1, 0, 0}}, true, nullptr},
        {"result panel, guide 2 seen", {"GameOver", 2, 1, 1, G{0, 1, 0}}, true, nullptr},
        {"result panel, no guide seen", {"GameOver", 1, 3, 4, G{0, 0, 0}}, false, "不显示插屏，第一关未通过"},
        {"guide value other than 1", {"Mode3Over", 3, 2, 1, G{2, 0, 0}}, false, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        eng::LogCapture log;
        EXPECT_EQ(EnableShowInter(row.in), row.allowed);
        if (row.logLine) EXPECT_TRUE(log.Contains(row.logLine));
    }
}
