#include "app/AppIcon.h"

#include <gtest/gtest.h>

#include "engine/base/CanvasFrame.h"

namespace {

// The icon fills its square on a clear background: see-through corners (the
// tile's rounded ones) around an opaque, coloured tile, at every installed size.
TEST(AppIconTest, AnOpaqueTileOnAClearSquare) {
    for (int size : {16, 64, 256}) {
        const std::optional<eng::sdl::Image> icon = DrawAppIcon(size);
        ASSERT_TRUE(icon) << size;
        ASSERT_EQ(icon->width, size);
        ASSERT_EQ(icon->height, size);
        EXPECT_EQ(icon->At(0, 0).a, 0) << size;
        EXPECT_EQ(icon->At(size - 1, 0).a, 0) << size;
        // Beside the letter, on the tile's face: opaque and far from grey.
        const eng::Color face = icon->At(size / 6, size / 2);
        EXPECT_EQ(face.a, 255) << size;
        EXPECT_GT(std::abs(int(face.r) - int(face.b)), 60) << size;
    }
}

// Drawing the icon once the window runs leaves the window's canvas frame as it was.
TEST(AppIconTest, KeepsTheMainCanvasFrame) {
    const eng::CanvasFrame before = eng::CanvasFrame::Fit({450, 800});
    eng::CanvasFrame::SetMain(before);
    ASSERT_TRUE(DrawAppIcon(32));
    EXPECT_EQ(eng::CanvasFrame::Main().device.x, before.device.x);
    EXPECT_EQ(eng::CanvasFrame::Main().scale, before.scale);
}

}  // namespace
