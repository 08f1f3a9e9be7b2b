// The game's scene on a screen of another shape than 9:16: the letterbox
// around the canvas keeps its colour even where a shape reaches past the
// canvas edge (the menus' drifting background blocks do).

#include <gtest/gtest.h>

#include "engine/base/SceneRenderer.h"
#include "engine/base/Sprite.h"
#include "engine/headless/HeadlessScreen.h"

using namespace eng;

TEST(Letterbox, ShapesPastTheCanvasEdgeStayOffTheLetterbox) {
    headless::HeadlessScreen screen{90, 200};  // 90 x 160 of canvas, 20 px bands above and below
    ASSERT_TRUE(screen.ok());
    Node root{"Canvas"};
    auto& block = root.Add<RoundRect>("Block");
    block.size = {300, 300};
    block.localPosition = {0, 640, 0};  // half of it above the canvas's top edge
    block.color = Rgb(0xFFFFFF);
    const Color letterbox = Rgb(0x14102A);

    screen.BeginFrame(letterbox);
    DrawCanvasScene(screen.canvas(), root);
    screen.EndFrame();
    const auto shot = screen.Capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->At(45, 10), letterbox) << "the band above the canvas";
    EXPECT_EQ(shot->At(45, 19), letterbox) << "its last row";
    EXPECT_EQ(shot->At(45, 21), Rgb(0xFFFFFF)) << "the block inside the canvas";
}
