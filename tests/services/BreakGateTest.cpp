/*
 * Runs EnableShowInter over a table of screens: the top panel's name, if there is one, a tutorial
 * flag and three guide values. The answer depends on the panel first, then on the flag or the
 * guide values.
 */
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
    // The tutorial flag blocks "Game" but not "GameOver", which needs a guide value of exactly 1:
    // {0, 1, 0} passes, while {2, 0, 0} is refused on "Mode3Over".
    const Row rows[] = {
        {"empty stack", {std::nullopt, false, G{1, 1, 1}}, false, "TopPanel is Null"},
        {"settings on top", {"Setting", false, G{1, 1, 1}}, false, "toppanel uiType Setting"},
        {"pause on top", {"Pause", false, G{1, 1, 1}}, false, nullptr},
        {"free hints on top", {"MovieFree", false, G{1, 1, 1}}, false, nullptr},
        {"tutorial stage in play", {"Game", true, G{1, 1, 1}}, false, "不显示插屏，教程关卡"},
        {"other stage in play, mode 3 guided", {"Game", false, G{0, 0, 1}}, true, nullptr},
        {"other stage in play", {"Game", false, G{1, 0, 0}}, true, nullptr},
        {"result panel of the tutorial stage", {"GameOver", true, G{0, 1, 0}}, true, nullptr},
        {"result panel, no guide seen", {"GameOver", false, G{0, 0, 0}}, false, "不显示插屏，第一关未通过"},
        {"guide value other than 1", {"Mode3Over", false, G{2, 0, 0}}, false, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        eng::LogCapture log;
        EXPECT_EQ(EnableShowInter(row.in), row.allowed);
        // A null logLine leaves the log unchecked.
        if (row.logLine) EXPECT_TRUE(log.Contains(row.logLine));
    }
}
