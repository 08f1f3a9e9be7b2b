/*
 * Checks the overlay shown above the game by building it on a bare canvas node and reading alpha,
 * text and touch blocking after each call, with stepped frames as the toast's clock.
 */
#include "ui/ServiceOverlay.h"

#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/base/Frame.h"

namespace {

TEST(ServiceOverlay, ToastFadesInRealTimeAndRestartsOnANewTip) {
    eng::Frame::Reset();
    eng::Node canvas("Top");
    ServiceOverlay overlay(canvas);
    EXPECT_EQ(overlay.toast->alpha, 0);
    eng::Clock::Main().timeScale = 0;  // a paused game

    overlay.PopTip("Copied");
    EXPECT_EQ(overlay.toastText->text, "Copied");
    EXPECT_EQ(overlay.toast->alpha, 1);
    EXPECT_FALSE(overlay.toast->blocksRaycasts) << "a toast never takes touches";
    eng::Frame::Run(1.5f);
    overlay.PopTip("Again");  // restarts the two seconds
    // Three seconds after the first tip its own two would be over, but the second tip is only 1.5
    // s old. One more second takes it to 2.5 s, and it is gone.
    eng::Frame::Run(1.5f);
    EXPECT_EQ(overlay.toast->alpha, 1);
    eng::Frame::Run(1.0f);
    EXPECT_EQ(overlay.toast->alpha, 0);
    eng::Frame::Reset();
}

TEST(ServiceOverlay, BreakAndLoadingVeilsBlockTouchesWhileShown) {
    eng::Node canvas("Top");
    ServiceOverlay overlay(canvas);
    overlay.SetAdBreakVisible(true);
    EXPECT_TRUE(overlay.adBreak->blocksRaycasts);
    EXPECT_EQ(canvas.Find("AdBreak/AdBreakText")->activeSelf, true);
    overlay.SetAdBreakVisible(false);
    EXPECT_EQ(overlay.adBreak->alpha, 0);
    overlay.SetLoadingVisible(true);
    EXPECT_EQ(overlay.loading->alpha, 1);
}

}  // namespace
