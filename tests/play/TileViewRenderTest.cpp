// The number tiles as the software renderer draws them: on every board size
// each tile shows its number inside its own face, and the empty cell shows none.

#include <gtest/gtest.h>

#include "TilePlayFixture.h"
#include "engine/base/SceneRenderer.h"
#include "engine/headless/HeadlessScreen.h"
#include "play/BoardView.h"
#include "play/TileView.h"

namespace {

class TileViewRenderTest : public TilePanelTest {
protected:
    eng::sdl::Image Draw() {
        screen.BeginFrame(eng::Rgb(0x202840));
        eng::DrawScene(screen.canvas(), *area);
        screen.EndFrame();
        auto img = screen.Capture();
        EXPECT_TRUE(img);
        return img ? *img : eng::sdl::Image{};
    }
    // Number-white pixels in the square of half-width `half` layout units
    // around a layout point, outside the square of half-width `inner`.
    int WhitePixels(const eng::sdl::Image& img, eng::Vec2 layout, float half, float inner = -1) {
        const eng::CanvasFrame& f = screen.frame();
        int count = 0;
        for (float dy = -half; dy <= half; dy += 1 / f.scale) {
            for (float dx = -half; dx <= half; dx += 1 / f.scale) {
                if (std::abs(dx) <= inner && std::abs(dy) <= inner) continue;
                const eng::Vec2 d = f.LayoutToDevice().Apply({layout.x + dx, layout.y + dy});
                const int x = static_cast<int>(d.x), y = static_cast<int>(d.y);
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                const eng::Color c = img.At(x, y);
                if (c.r > 235 && c.g > 235 && c.b > 235) ++count;
            }
        }
        return count;
    }

    eng::headless::HeadlessScreen screen{720, 1280};
};

TEST_F(TileViewRenderTest, EveryTileShowsItsNumberWithinItsFaceOnEveryBoardSize) {
    ASSERT_TRUE(screen.ok());
    for (int tier = 1; tier <= TilePlay::kTiers; ++tier) {
        Tier(tier);
        NewController();
        play->StartPlay();
        const M3Board& b = *play->board;
        const eng::sdl::Image img = Draw();
        const float cell = b.sliderSize * b.sliderScal * 100;  // layout units
        for (int row = 0; row < b.size; ++row) {
            for (int column = 0; column < b.size; ++column) {
                const eng::Vec2 p = b.gridPos(row, column);
                const eng::Vec3 at = b.TransformPoint({p.x, p.y, 0});
                const int number = b.GetNumByCoord(Cell(column, row));
                const int inside = WhitePixels(img, at.xy(), 0.36f * cell);
                const std::string where =
                    std::to_string(b.size) + "x" + std::to_string(b.size) + " tile " + std::to_string(number);
                if (number == 0) {
                    EXPECT_EQ(inside, 0) << where << ": the empty cell";
                    continue;
                }
                // At least a few percent of the face is glyph, and none of it
                // reaches the tile's edge.
                EXPECT_GT(inside, static_cast<int>(0.02f * cell * cell)) << where;
                EXPECT_EQ(WhitePixels(img, at.xy(), 0.49f * cell, 0.40f * cell), 0) << where;
            }
        }
    }
}

TEST_F(TileViewRenderTest, TheTargetBoardLooksLikeTheBoardButTakesNoTouch) {
    play->LoadTarget();
    ASSERT_NE(play->tragetBoard, nullptr);
    int views = 0;
    for (NumberTile* tile : play->tragetBoard->sliders) {
        auto* view = tile->FindAs<TileView>("View");
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->collider.enabled);
        ++views;
    }
    EXPECT_EQ(views, 15);
    EXPECT_NE(play->tragetBoard->FindAs<BoardView>("BoardView"), nullptr);
}

// The board's picture leaves out the slot under each resting tile, so it is
// drawn again when a slide ends with the tiles on other cells, and comes back
// to the same picture when the move is undone.
TEST_F(TileViewRenderTest, TheBoardPictureFollowsTheCellsTheTilesRestOn) {
    Tier(1);
    NewController();
    play->StartPlay();
    M3Board& b = *play->board;
    const auto* view = b.FindAs<BoardView>("BoardView");
    ASSERT_NE(view, nullptr);
    const uint64_t atStart = view->ContentKey();
    const Cell gap = b.nullGrid;
    const Cell beside = gap.x > 0 ? Cell(gap.x - 1, gap.y) : Cell(gap.x + 1, gap.y);
    Tap(beside);
    Settle();
    ASSERT_EQ(b.nullGrid, beside);
    EXPECT_NE(view->ContentKey(), atStart);
    play->Undo();
    Settle();
    EXPECT_EQ(view->ContentKey(), atStart);
}

}  // namespace
