/*
 * Draws small node trees onto a RecordingCanvas and reads back the texts, rectangles and clips it
 * noted. The tests cover sibling order and skipped nodes, how alpha and transforms combine from
 * parent to child, and how a scroll view clips its content.
 */
#include "engine/base/SceneRenderer.h"

#include <gtest/gtest.h>

#include "RecordingCanvas.h"
#include "engine/base/Label.h"
#include "engine/base/ScrollView.h"
#include "engine/base/Sprite.h"

using namespace eng;

TEST(SceneRenderer, DrawsInTreeOrderAndSkipsWhatCannotBeSeen) {
    RecordingCanvas c;
    Node root("Canvas");
    auto label = [&](Node& parent, const char* text) -> Label& {
        Label& l = parent.Add<Label>(text, text);
        l.fontSize = 20;
        return l;
    };
    Node& panel = root.Add<Node>("Panel");
    label(panel, "a");
    Label& b = label(panel, "b");
    label(panel, "c");
    label(root, "d").drawOrder = -1;  // drawn before the panel, its earlier sibling
    Label& hidden = label(root, "hidden");
    hidden.SetActive(false);
    Node& faded = root.Add<Node>("Faded");
    faded.alpha = 0;
    label(faded, "invisible");
    b.drawOrder = 1;  // after c among its siblings

    RenderStats stats = DrawScene(c, root);
    std::string order;
    for (auto& t : c.texts) order += t.text;
    // d comes first at -1, then the panel's subtree with b moved behind c. Neither the inactive
    // label nor the child of the alpha 0 node appears, and the count below leaves them out too.
    EXPECT_EQ(order, "dacb");
    EXPECT_EQ(stats.graphics, 4);
}

TEST(SceneRenderer, AlphaMultipliesDownAndTransformsCompose) {
    RecordingCanvas c;
    Node root("Canvas");
    Node& group = root.Add<Node>("Group");
    group.alpha = 0.5f;
    group.localPosition = {100, 50, 0};
    group.localScale = {2, 2, 1};
    RoundRect& box = group.Add<RoundRect>("Box");
    box.alpha = 0.5f;
    box.size = {10, 10};
    box.color = Rgb(0xFF0000);
    box.localPosition = {5, 0, 0};
    DrawScene(c, root);
    ASSERT_EQ(c.rects.size(), 1u);
    EXPECT_EQ(c.rects[0].color.a, 64);                      // 255 x 0.5 x 0.5
    EXPECT_EQ(c.rects[0].device, (Rect{100, 40, 20, 20}));  // (100 + 2*5 - 10, 50 - 10), 20 wide
    // The box is centred on its origin, so its world position is the middle of that rectangle: 100
    // + 20 / 2 and 40 + 20 / 2.
    EXPECT_EQ(WorldTransform(box).Apply({0, 0}), Vec2(110, 50));
}

TEST(SceneRenderer, AScrollViewClipsItsContentAndRestoresTheClip) {
    RecordingCanvas c;
    Node root("Canvas");
    ScrollView& view = root.Add<ScrollView>("ScrollRect");
    view.size = {200, 100};
    view.content().Add<Label>("Item", "x");
    root.Add<Label>("After", "y");
    DrawScene(c, root);
    // Two entries are expected: one sets the clip for the content, the other removes it and is
    // recorded with width -1.
    ASSERT_EQ(c.clips.size(), 2u);
    EXPECT_EQ(c.clips[0], (Rect{-100, -50, 200, 100}));
    EXPECT_EQ(c.clips[1].w, -1) << "lifted before the next sibling";
    ASSERT_EQ(c.texts.size(), 2u);
}
