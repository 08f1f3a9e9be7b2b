/*
 * Checks the conversion between screen pixels and board units in both directions. A frame fitted
 * to the device size removes the bars and the scaling, then the board node's offset and scale are
 * undone; without a node a fixed division by 100 remains. The camera gets node and frame by
 * address, so both are declared where they outlive its use.
 */
#include "play/BoardCamera.h"

#include <gtest/gtest.h>

namespace {

// Screen pixels (origin bottom-left) through a letterboxed canvas to board space and back.
TEST(BoardCameraTest, ConvertsThroughTheLetterboxAndTheBoardNode) {
    eng::Node space("SliderCanvas");
    space.localScale = eng::Vec3(100, 100, 1);
    space.localPosition = eng::Vec3(0, -40);
    struct Row {
        const char* label;
        eng::Vec2 device;  // drawable size in pixels
        eng::Vec2 screen;
        eng::Vec2 board;
    };
    // In the last row the scale is 0.5 and the bars are (1000 - 640) / 2 = 180 high, so (230, 525)
    // is canvas point (460, 690). From the centre that is (100, 50), and the node's -40 makes it
    // (100, 90) / 100 = (1, 0.9).
    const Row rows[] = {
        {"canvas-sized screen, centre", {720, 1280}, {360, 640}, {0, 0.4f}},
        {"canvas-sized screen, up right", {720, 1280}, {460, 690}, {1, 0.9f}},
        {"bars left and right", {1440, 1280}, {820, 690}, {1, 0.9f}},
        {"half-size screen, bars above and below", {360, 1000}, {230, 525}, {1, 0.9f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const eng::CanvasFrame frame = eng::CanvasFrame::Fit(row.device);
        BoardCamera camera(&space);
        camera.SetFrame(&frame);
        const eng::Vec2 b = camera.ScreenToBoard(row.screen);
        EXPECT_NEAR(b.x, row.board.x, 1e-4);
        EXPECT_NEAR(b.y, row.board.y, 1e-4);
        const eng::Vec2 back = camera.BoardToScreen(b);
        EXPECT_NEAR(back.x, row.screen.x, 1e-3);
        EXPECT_NEAR(back.y, row.screen.y, 1e-3);
    }
}

TEST(BoardCameraTest, WithoutABoardNodeBoardSpaceIsTheCanvasOverOneHundred) {
    const eng::CanvasFrame frame = eng::CanvasFrame::Fit({720, 1280});
    BoardCamera camera;
    camera.SetFrame(&frame);
    const eng::Vec2 b = camera.ScreenToBoard({360 + 256, 640 - 128});
    EXPECT_NEAR(b.x, 2.56f, 1e-4);
    EXPECT_NEAR(b.y, -1.28f, 1e-4);
}

}  // namespace
