// The rendered-string cache under text that changes every frame (the tile
// mode's clock): steady labels stay rendered and the cache stays bounded.

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/headless/HeadlessScreen.h"

using namespace eng;

TEST(TextCache, AClockTickingForMinutesNeverDropsTheSteadyLabels) {
    headless::HeadlessScreen screen(90, 160);
    ASSERT_TRUE(screen.ok());
    sdl::TextRenderer& text = screen.canvas().text();
    if (!text.HasFont()) GTEST_SKIP() << "no font on this machine";
    for (int frame = 0; frame < 3000; ++frame) {
        ASSERT_TRUE(text.Mask("Best", 30, true));
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%05.2f", frame / 3600, (frame % 3600) / 60.0);
        ASSERT_TRUE(text.Mask(clock, 30, true));
        ASSERT_TRUE(text.Holds("Best", 30, true)) << "dropped at frame " << frame;
        ASSERT_LE(text.cachedStrings(), 768);
        // Without frame ends nothing ages, so the size limit alone must keep order.
        if (frame < 2000) text.EndFrame();
    }
}
