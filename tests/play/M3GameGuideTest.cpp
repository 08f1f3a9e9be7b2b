#include "play/M3GameGuide.h"

#include <gtest/gtest.h>

#include "Model3Fixture.h"

namespace {

using M3GameGuideTest = Model3Test;

// A guided solve: the hand sits on the tile to move, other tiles are refused,
// and after the last step the guide ends and releases the touches.
TEST_F(M3GameGuideTest, LeadsThroughASolutionOneTileAtATime) {
    Tier(1);
    std::vector<int> activated;
    play->activePanel.Subscribe([&](int t) { activated.push_back(t); });
    play->StartPlay();
    const std::vector<Cell> taps = SolverTaps();
    ASSERT_FALSE(taps.empty());
    // The tile numbers in the order the solution moves them.
    std::vector<int> seq;
    {
        TileGrid replay;
        replay.CreateSlider(play->board->layout);
        for (Cell c : taps) {
            seq.push_back(replay.GetNumByCoord(c));
            replay.ClickSlider(c);
        }
    }
    play->gameGuide.StartGuide(play->board->sliders, seq);
    play->guiding = true;
    ASSERT_NE(play->gameGuide.hand(), nullptr);

    for (size_t step = 0; step < taps.size(); ++step) {
        ASSERT_EQ(play->guideStep, seq[step]) << "step " << step;
        // The hand points at the tile's cell.
        const eng::Vec2 cell = play->board->gridPos(taps[step].y, taps[step].x);
        const eng::Vec3 hand = play->gameGuide.hand()->position();
        const eng::Vec3 at = play->board->TransformPoint({cell.x, cell.y, 0});
        EXPECT_NEAR(hand.x, at.x, 1e-3f);
        EXPECT_NEAR(hand.y, at.y, 1e-3f);
        // Another tile next to the gap is not taken.
        for (eng::Vec2 v : play->board->GetNullUDLR()) {
            const Cell other(static_cast<int>(v.x), static_cast<int>(v.y));
            if (other == taps[step]) continue;
            const TileLayout before = play->board->layout;
            Tap(other);
            EXPECT_EQ(play->board->layout, before) << "step " << step;
            break;
        }
        Tap(taps[step]);
        Settle();
    }
    EXPECT_TRUE(play->board->CheckVictory());
    EXPECT_EQ(play->guideStep, -1);
    EXPECT_FALSE(play->gameGuide.running());
    EXPECT_EQ(play->gameGuide.hand(), nullptr);
    EXPECT_FALSE(play->guiding);
    EXPECT_EQ(activated, std::vector<int>{Model3Play::kPanelGame});
}

TEST_F(M3GameGuideTest, SwitchingTheControllerOffEndsTheGuide) {
    play->StartPlay();
    play->gameGuide.StartGuide(play->board->sliders, {1, 2, 3});
    play->guiding = true;
    play->OnDisable();
    EXPECT_FALSE(play->guiding);
    EXPECT_EQ(play->gameGuide.hand(), nullptr);
    EXPECT_TRUE(play->gameGuide.moveSeq.empty());
    EXPECT_EQ(play->gameGuide.stepCount, 0);
    // Starting play again also switches a guide off.
    play->OnEnable();
    play->gameGuide.StartGuide(play->board->sliders, {1, 2, 3});
    play->StartPlay();
    EXPECT_FALSE(play->gameGuide.running());
}

}  // namespace
