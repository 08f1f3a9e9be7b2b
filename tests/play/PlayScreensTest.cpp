// Renders a board of each sliding mode in play with the guide's arrow and
// highlight on the headless software screen, checks that the pieces land
// where the board says, and writes the pictures (BLOCKAWAY_SCREENSHOT_DIR,
// else build/) for a look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/SceneRenderer.h"
#include "engine/base/Sprite.h"
#include "engine/headless/HeadlessScreen.h"
#include "tests/play/PlayFixture.h"

namespace {

using BO = BlockOrientation;

// Cells are row then column, and a bar grows rightwards when horizontal and downwards when
// vertical. The escape block covers (2, 1) and (2, 2); its row is shut by the bar over (1, 3) to
// (3, 3) and by the one over (0, 5) to (2, 5), so the guide has real moves to show.
Level UnblockPuzzle() {
    return Level(
        {Bar(0, BO::Horizontal, {2, 1}, 2), Bar(1, BO::Vertical, {0, 0}, 2), Bar(7, BO::Vertical, {1, 3}, 3),
         Bar(2, BO::Horizontal, {0, 1}, 2), Bar(8, BO::Horizontal, {5, 0}, 3),
         Bar(3, BO::Vertical, {3, 0}, 2), Bar(4, BO::Vertical, {4, 4}, 2), Bar(9, BO::Vertical, {0, 5}, 3),
         Bar(6, BO::Horizontal, {3, 4}, 2)},
        {Bar(10, BO::None, {4, 2}, 1)});
}

// The pieces fill 17 of the 20 cells in rows 0 to 4 and columns 0 to 3, leaving (2, 1), (4, 1) and
// (4, 2) free. A changed piece must not overlap another and must leave the stage solvable, or no
// arrow appears.
Level EscapePuzzle() {
    return Level(
        {Piece(0, BO::Horizontal, {{0, 1}, {0, 2}, {1, 1}, {1, 2}}), Piece(2, BO::Vertical, {{0, 0}, {1, 0}}),
         Piece(2, BO::Vertical, {{0, 3}, {1, 3}}), Piece(6, BO::Horizontal, {{2, 0}, {3, 0}, {3, 1}}),
         Piece(3, BO::Horizontal, {{2, 2}, {2, 3}}), Piece(1, BO::Horizontal, {{3, 2}}),
         Piece(1, BO::Horizontal, {{3, 3}}), Piece(1, BO::Horizontal, {{4, 0}}),
         Piece(1, BO::Horizontal, {{4, 3}})},
        {});
}

class PlayScreensTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        ASSERT_TRUE(screen.ok());
        backdrop.size = {eng::kCanvasWidth, eng::kCanvasHeight};
        backdrop.gradient = true;
        backdrop.color = eng::Rgb(0x3E4A89);
        backdrop.gradientTo = eng::Rgb(0x1C2146);
    }
    // The backdrop is drawn before the board because later drawing covers earlier drawing. A
    // failed capture gives an empty image, so callers check the width before they read pixels.
    eng::sdl::Image Render(const std::string& file) {
        screen.BeginFrame(eng::Rgb(0x101322));
        eng::DrawScene(screen.canvas(), backdrop);
        eng::DrawScene(screen.canvas(), *play);
        screen.EndFrame();
        std::filesystem::path out = std::filesystem::path(BLOCKAWAY_SOURCE_DIR) / "build" / file;
        if (const char* dir = std::getenv("BLOCKAWAY_SCREENSHOT_DIR"))
            out = std::filesystem::path(dir) / file;
        EXPECT_TRUE(screen.Screenshot(out));
        auto img = screen.Capture();
        return img ? *img : eng::sdl::Image{};
    }
    // The device pixel of a board-space point.
    eng::Color PixelAt(const eng::sdl::Image& img, eng::Vec2 boardPoint) {
        // The camera takes the point from board to world space and the frame takes it on to device
        // pixels; the casts drop the fraction.
        const eng::Vec2 d = screen.frame().LayoutToDevice().Apply(play->camera().BoardToWorld(boardPoint));
        return img.At(static_cast<int>(d.x), static_cast<int>(d.y));
    }
    // The corner is the cell's top left and y points up, so the middle lies half a cell to the
    // right and half a cell down.
    eng::Vec2 Middle(Cell c) {
        const float g = board().gridSize;
        return board().CellCorner(c) + eng::Vec2(g / 2, -g / 2);
    }

    eng::headless::HeadlessScreen screen{720, 1280};
    eng::RoundRect backdrop;
};

bool Reddish(eng::Color c) {
    return c.r > 170 && c.g < 120 && c.b < 120;
}

TEST_F(PlayScreensTest, UnblockBoardWithTheGuide) {
    Start(1, UnblockPuzzle(), 3);
    play->StartGuide();
    frames::Step(2);
    ASSERT_NE(play->m1Guide().arrow, nullptr) << "the stage has a solution";
    const auto img = Render("play-unblock-guide.png");
    ASSERT_GT(img.width, 0);
    EXPECT_TRUE(Reddish(PixelAt(img, Middle({2, 1}) + eng::Vec2(-0.35f, -0.3f))))
        << "the escape block's body";
    // Cell (2, 4) is the free gap between the bars in columns 3 and 5, so red here would mean a
    // block drawn in the wrong place.
    EXPECT_FALSE(Reddish(PixelAt(img, Middle({2, 4}))));
}

TEST_F(PlayScreensTest, EscapeBoardWithTheGuide) {
    Start(2, EscapePuzzle());
    play->StartGuide();
    frames::Step(2);
    ASSERT_NE(play->m2Guide().arrow, nullptr) << "the stage has a solution";
    const auto img = Render("play-escape-guide.png");
    ASSERT_GT(img.width, 0);
    // The offset goes right and down from the block's top left cell, which stays inside its 2 x 2
    // body.
    EXPECT_TRUE(Reddish(PixelAt(img, Middle({0, 1}) + eng::Vec2(0.1f, -0.1f)))) << "the escape block's body";
}

}  // namespace
