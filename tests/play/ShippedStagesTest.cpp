// Every stage of the shipped level packs played the way a player follows the
// hint: for each guide step a short drag on its block through the real touch
// path, until the board reports the win. Each stage must be won in exactly
// its bestStep moves, open the result panel (the stage gift on a tenth stage
// never won before) and leave the dispatcher off.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "engine/base/Assets.h"
#include "tests/play/PlayFixture.h"

namespace {

class ShippedStagesTest : public PlayTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    // Follows the guide to the end and the exit animation; returns the moves counted.
    int FollowGuide() {
        play->StartGuide();
        frames::Step();
        for (int guard = 0; play->guideStep.x != -1 && guard < 400; ++guard) {
            const HintStep s = play->guideStep;
            const float g = board().gridSize;
            const eng::Vec2 on = Screen(board().CellCorner(at(s.x)) + eng::Vec2(g / 2, -g / 2));
            Drag(on, Shift(on, {0.01f, 0.01f}), 1);
            frames::Run(0.25f);
        }
        frames::Run(1.5f);
        return moves;
    }
};

TEST_P(ShippedStagesTest, FollowingTheHintWinsInBestStepMoves) {
    const auto [mode, tier] = GetParam();
    const std::string name = std::to_string(mode) + "-" + std::to_string(tier) + ".json";
    if (!std::filesystem::exists(eng::Assets::Root() / "LevelData" / name))
        GTEST_SKIP() << "no level file " << name;
    const auto stages = game.ReadLevelFile(mode, tier);
    ASSERT_TRUE(stages);
    for (int stage = 1; stage <= static_cast<int>(stages->size()); ++stage) {
        SCOPED_TRACE(name + " stage " + std::to_string(stage));
        const auto& record = (*stages)[static_cast<size_t>(stage - 1)];
        ASSERT_TRUE(record);
        panels.clear();
        moves = 0;
        Start(mode, *record, tier, stage);
        EXPECT_EQ(FollowGuide(), record->bestStep);
        EXPECT_EQ(panels, std::vector<int>{stage % 10 == 0 ? kPanelEveryDayOver : kPanelGameOver});
        EXPECT_FALSE(play->input().enabled());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTier, ShippedStagesTest,
                         ::testing::Combine(::testing::Values(1, 2), ::testing::Range(1, 9)),
                         [](const auto& info) {
                             return "mode" + std::to_string(std::get<0>(info.param)) + "_tier" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
