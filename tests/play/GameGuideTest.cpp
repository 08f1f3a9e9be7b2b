#include "play/GameGuide.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "state/PlayerPre.h"
#include "tests/play/PlayFixture.h"

inline void PrintTo(const HintStep& s, std::ostream* os) {
    *os << "(" << s.x << ", " << s.y << ", " << s.z << ")";
}

namespace {

using BO = BlockOrientation;

Level UnblockStage() {
    return Level({Bar(0, BO::Horizontal, {2, 0}, 2), Bar(1, BO::Vertical, {1, 3}, 2),
                  Bar(2, BO::Horizontal, {4, 0}, 2), Bar(7, BO::Vertical, {0, 5}, 3)},
                 {});
}

class GameGuideTest : public PlayTest {
protected:
    // Starts the walk-through with `steps` instead of the solver's answer.
    void Guide(std::vector<HintStep> steps) {
        play->solver = [steps](SliderBoard&) { return steps; };
        play->StartGuide();
        frames::Step();  // the routine waits one frame
    }
    std::vector<HintStep> announced;
    void Listen(GameGuide& g) {
        g.SetGuideIndex.Subscribe([this](HintStep s) { announced.push_back(s); });
    }
};

TEST_F(GameGuideTest, UnblockAcceptsOnlyTheGuidedBlockAndStepsBackOnUndo) {
    Start(1, UnblockStage());
    Guide({{1, 0, 3}, {0, 2, 4}});
    GameGuide& guide = play->m1Guide();
    EXPECT_EQ(play->guideStep, HintStep(1, 0, 3));
    EXPECT_TRUE(game.inGuide);
    EXPECT_EQ(Prefs::Store().GetInt(PlayerPre::GuideKey(1), 0), 1);
    ASSERT_NE(guide.arrow, nullptr);

    // Another block: the arrow hides while it is held, nothing moves.
    const eng::Vec2 other = CellCentre({4, 0});
    frames::Finger(eng::PointerPhase::Down, other);
    frames::Step();
    EXPECT_FALSE(guide.arrow->activeSelf);
    frames::Finger(eng::PointerPhase::Move, Shift(other, {2, 0}));
    frames::Step();
    frames::Finger(eng::PointerPhase::Up, Shift(other, {2, 0}));
    frames::Step();
    frames::Run(0.3f);
    EXPECT_TRUE(guide.arrow->activeSelf);
    EXPECT_EQ(at(2), Cell(4, 0));
    EXPECT_EQ(moves, 0);

    // The guided block goes to the guided cell whatever the drag.
    const eng::Vec2 car = CellCentre({2, 3});
    Drag(car, Shift(car, {0, -0.3f}));
    frames::Run(0.3f);
    EXPECT_EQ(at(1), Cell(0, 3));
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(play->guideStep, HintStep(0, 2, 4));

    play->Undo();
    frames::Run(0.3f);
    EXPECT_EQ(at(1), Cell(1, 3));
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(play->guideStep, HintStep(1, 0, 3)) << "the undone step is shown again";
    EXPECT_EQ(guide.stepCount, 0);
    guide.PreStep();
    EXPECT_EQ(guide.stepCount, 0) << "no step before the first";

    // Leaving the stage ends the guide; the tutorial key stays.
    play->OnDisable();
    EXPECT_FALSE(game.inGuide);
    EXPECT_EQ(guide.arrow, nullptr);
    EXPECT_EQ(play->guideStep, HintStep(-1, -1, -1));
    EXPECT_EQ(Prefs::Store().GetInt(PlayerPre::GuideKey(1), 0), 1);
}

TEST_F(GameGuideTest, FollowingTheSolverWinsAndEndsWithTheDispatcherOff) {
    Start(1, UnblockStage());
    Listen(play->m1Guide());
    play->StartGuide();  // the real hint solver
    frames::Step();
    const std::vector<HintStep> solution = play->m1Guide().bestSteps;
    ASSERT_FALSE(solution.empty());
    for (int guard = 0; play->guideStep.x != -1 && guard < 20; ++guard) {
        const HintStep s = play->guideStep;
        const float g = board().gridSize;
        Tap(Screen(board().CellCorner(at(s.x)) + eng::Vec2(g / 2, -g / 2)));
        frames::Run(0.25f);
    }
    std::vector<HintStep> expected = solution;
    expected.push_back({-1, -1, -1});
    EXPECT_EQ(announced, expected) << "each step once, in order, then the end";
    EXPECT_EQ(moves, static_cast<int>(solution.size()));
    EXPECT_EQ(play->m1Guide().arrow, nullptr);
    EXPECT_FALSE(game.inGuide);

    // The exit animation has started: input is off from here on.
    EXPECT_FALSE(play->input().enabled());
    const eng::Vec2 car = CellCentre({4, 0});
    Drag(car, Shift(car, {2, 0}));
    frames::Run(1.f);
    EXPECT_EQ(at(2), Cell(4, 0));
    EXPECT_EQ(panels, std::vector<int>{kPanelGameOver});
    ASSERT_GE(feedback.vibrations.size(), 2u);
    EXPECT_EQ(std::vector<int>(feedback.vibrations.end() - 2, feedback.vibrations.end()),
              (std::vector<int>{2, 2}));
}

TEST_F(GameGuideTest, ArrowAndHighlightFollowTheBlockShape) {
    Start(1, UnblockStage());
    Guide({{3, 2, 5}});  // the vertical truck of length 3, two rows down
    GameGuide& guide = play->m1Guide();
    const float g = board().gridSize;
    ASSERT_NE(guide.arrow, nullptr);
    EXPECT_EQ(guide.arrow->localRotation, 270);
    EXPECT_EQ(guide.arrow->dir, eng::Vec2(0, -1));
    EXPECT_FLOAT_EQ(guide.guideRect->size.x, g);
    EXPECT_FLOAT_EQ(guide.guideRect->size.y, 3 * g);
    const eng::Vec2 centre = board().CellCorner({0, 5}) + eng::Vec2(g / 2, -1.5f * g);
    EXPECT_NEAR(guide.src.x, centre.x, 1e-4);
    EXPECT_NEAR(guide.src.y, centre.y, 1e-4);
    EXPECT_NEAR(guide.guideRect->localPosition.y, centre.y - 2 * g, 1e-4);
    EXPECT_NEAR(guide.guideRect->localPosition.x, centre.x, 1e-4);

    // A step to the cell the block stands on keeps the arrow unturned and still.
    guide.bestSteps = {{1, 1, 3}};
    guide.stepCount = -1;
    guide.NextStep();
    EXPECT_EQ(guide.arrow->localRotation, 0);
    EXPECT_EQ(guide.arrow->dir, eng::Vec2(0, 0));
}

TEST_F(GameGuideTest, EscapeGuidedDragMovesOneCellAndAdvancesOnArrival) {
    Start(2, Level({Piece(0, BO::Horizontal, {{0, 1}, {0, 2}, {1, 1}, {1, 2}}),
                    Piece(1, BO::Horizontal, {{2, 1}})},
                   {}));
    Listen(play->m2Guide());
    Guide({{0, 1, 1}});
    GameGuide& guide = play->m2Guide();
    EXPECT_EQ(Prefs::Store().GetInt(PlayerPre::GuideKey(2), 0), 1);
    EXPECT_FLOAT_EQ(guide.guideRect->size.x, 2 * board().gridSize) << "a 2 x 2 block gets a 2 x 2 highlight";
    EXPECT_FLOAT_EQ(guide.guideRect->size.y, 2 * board().gridSize);
    EXPECT_EQ(guide.arrow->localRotation, 270);

    // The escape block cannot go down yet (the small block stands below it): nothing happens.
    const eng::Vec2 from = CellCentre({0, 1});
    Drag(from, Shift(from, {0.5f, 0}));
    frames::Run(0.3f);
    EXPECT_EQ(at(0), Cell(0, 1));
    EXPECT_EQ(play->guideStep, HintStep(0, 1, 1));

    // Freeing the way by hand is refused too: only the guided block can be picked.
    const eng::Vec2 small = CellCentre({2, 1});
    Drag(small, Shift(small, {0.5f, 0}));
    frames::Run(0.3f);
    EXPECT_EQ(at(1), Cell(2, 1));

    guide.bestSteps = {{1, 2, 2}, {0, 1, 1}};
    guide.stepCount = -1;
    guide.NextStep();
    Drag(small, Shift(small, {0, 0.01f}));  // any drag: one cell towards the guided cell
    frames::Run(0.3f);
    EXPECT_EQ(at(1), Cell(2, 2));
    EXPECT_EQ(play->guideStep, HintStep(0, 1, 1)) << "advanced when the block arrived";
    EXPECT_EQ(undoCount(), 1) << "a guided move is recorded, so undo can take it back";
    EXPECT_EQ(moves, 1);
}

// A stage the level file could not give builds an empty board: touches and
// the hint do nothing, and an empty solution starts no guide.
TEST_F(GameGuideTest, EmptyStageAndEmptySolutionEndAtOnce) {
    game.set_model(1);
    game.set_level(1);
    game.set_stage(3);
    game.set_levelDatas(StageList(3));  // entry 3 refused by the reader
    play = std::make_unique<SlidingPlay>(game);
    play->sliderEvent.Subscribe([this](int n) { moves += n; });
    Listen(play->m1Guide());
    eng::LogCapture log;
    play->StartPlay();
    frames::Step();
    EXPECT_TRUE(log.Contains("no stage record"));
    ASSERT_NE(play->boardGO, nullptr);
    EXPECT_TRUE(board().sliders.empty());
    Tap(Screen({0, 0}));
    play->StartGuide();
    frames::Step();
    EXPECT_TRUE(announced.empty());
    EXPECT_FALSE(game.inGuide);
    EXPECT_EQ(play->m1Guide().arrow, nullptr);
    EXPECT_EQ(moves, 0);
}

// The highlight and the arrow's start cover the whole block, in cells
// (columns, rows), whatever orientation the stage record gives it.
TEST_F(GameGuideTest, HighlightCoversTheBlock) {
    struct Row {
        const char* label;
        SliderData block;
        Cell size;
    };
    const Row rows[] = {
        {"2 x 2 lying: two lead cells", Piece(0, BO::Horizontal, {{0, 1}, {0, 2}, {1, 1}, {1, 2}}), {2, 2}},
        {"2 x 2 without orientation", Piece(0, BO::None, {{0, 1}, {0, 2}, {1, 1}, {1, 2}}), {2, 2}},
        {"upright 2 x 1", Piece(0, BO::Vertical, {{0, 1}, {1, 1}}), {1, 2}},
        {"1 x 2 without orientation", Piece(0, BO::None, {{0, 1}, {0, 2}}), {2, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        Start(2, Level({row.block}, {}));
        Guide({{0, 2, 1}});
        GameGuide& guide = play->m2Guide();
        ASSERT_NE(guide.guideRect, nullptr);
        const float g = board().gridSize;
        EXPECT_NEAR(guide.guideRect->size.x, row.size.x * g, 1e-4);
        EXPECT_NEAR(guide.guideRect->size.y, row.size.y * g, 1e-4);
        const eng::Vec2 corner = board().CellCorner({0, 1});
        EXPECT_NEAR(guide.src.x, corner.x + row.size.x * g / 2, 1e-4);
        EXPECT_NEAR(guide.src.y, corner.y - row.size.y * g / 2, 1e-4);
        play->GuideOver();
    }
}

}  // namespace
