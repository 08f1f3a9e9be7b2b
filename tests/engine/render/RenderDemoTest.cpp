/*
 * Draws the demo scene on an offscreen screen and judges the result by its pixels. The fixture's
 * Draw runs one whole frame and returns its capture, and Differences counts how many pixels
 * changed between two captures within a layout rectangle. Text is tested by comparison with a
 * frame that lacks it, so no reference images are needed. The fixture registers the sprites before
 * a scene is drawn.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DemoScene.h"
#include "engine/base/Frame.h"
#include "engine/base/SceneRenderer.h"
#include "engine/base/Sprites.h"
#include "engine/base/UiInput.h"
#include "engine/headless/HeadlessScreen.h"
#include "engine/sdl/FontFinder.h"

using namespace eng;

namespace {

const Color kLetterbox = Rgb(0x1B1530);

class RenderDemo : public ::testing::Test {
protected:
    void SetUp() override {
        Frame::Reset();
        RegisterDemoSprites();
        ASSERT_TRUE(screen.ok());
    }
    void TearDown() override { Frame::Reset(); }

    sdl::Image Draw(Node& root) {
        screen.BeginFrame(kLetterbox);
        DrawScene(screen.canvas(), root);
        screen.EndFrame();
        auto img = screen.Capture();
        EXPECT_TRUE(img);
        return img ? *img : sdl::Image{};
    }
    // Pixels inside a layout rect that differ between two captures.
    int Differences(const sdl::Image& a, const sdl::Image& b, Rect layout) {
        const CanvasFrame& f = screen.frame();
        // Layout y points up and image rows run down, so the rectangle's top edge gives the first
        // row. The mapping comes from the fixture's own screen, so both captures must be taken
        // from it. Clamping keeps the loops inside the first image.
        Vec2 p = f.LayoutToDevice().Apply({layout.x, layout.Top()});
        int x0 = std::max(0, int(p.x)), y0 = std::max(0, int(p.y));
        int x1 = std::min(a.width, int(p.x + layout.w * f.scale)),
            y1 = std::min(a.height, int(p.y + layout.h * f.scale));
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Color u = a.At(x, y), v = b.At(x, y);
                // The three channel differences are added up and must exceed 30, so a shift of 10
                // in every channel does not count as a change.
                if (std::abs(u.r - v.r) + std::abs(u.g - v.g) + std::abs(u.b - v.b) > 30) ++n;
            }
        return n;
    }
    headless::HeadlessScreen screen{720, 1280};
};

Rect LabelRect(const Label& l) {
    return l.WorldRect();
}

}  // namespace

TEST_F(RenderDemo, DrawsTheSceneWithRealTextAndWritesAPng) {
    DemoScene d = BuildDemoScene();
    UiRouter router(*d.root);
    // Hold the middle tile down so the screenshot shows the press feedback.
    router.Feed({PointerPhase::Down, screen.frame().LayoutToScreen(d.heldTile->position().xy()), 0,
                 PointerSource::Mouse},
                screen.frame());
    ASSERT_TRUE(d.heldTile->pressed());
    sdl::Image full = Draw(*d.root);

    // Each label really puts glyphs on the screen: blank its text and compare.
    for (Label* l : {d.title, d.message, d.messageEn}) {
        std::string text = l->text;
        l->text.clear();
        sdl::Image blank = Draw(*d.root);
        // Restored before the next label is tried, so each blanked frame differs from the full one
        // by a single label.
        l->text = text;
        EXPECT_GT(Differences(full, blank, LabelRect(*l)), 300) << l->name;
    }

    // The rich-text runs come out in their own colour (#DE7501).
    int orange = 0;
    Rect r = LabelRect(*d.message);
    Vec2 tl = screen.frame().LayoutToDevice().Apply({r.x, r.Top()});
    // Device coordinates again: the range equals layout units here because the screen is 720 x
    // 1280, the same size as the canvas.
    for (int y = int(tl.y); y < int(tl.y + r.h); ++y)
        for (int x = int(tl.x); x < int(tl.x + r.w); ++x) {
            Color c = full.At(x, y);
            if (std::abs(c.r - 0xDE) < 24 && std::abs(c.g - 0x75) < 24 && c.b < 40) ++orange;
        }
    EXPECT_GT(orange, 40);

    Draw(*d.root);  // the full scene again for the screenshot
    std::filesystem::path out = std::filesystem::path(BLOCKAWAY_SOURCE_DIR) / "build" / "render-demo.png";
    if (const char* dir = std::getenv("BLOCKAWAY_SCREENSHOT_DIR"))
        out = std::filesystem::path(dir) / "render-demo.png";
    ASSERT_TRUE(screen.Screenshot(out));
    std::ifstream f(out, std::ios::binary);
    // Zeroed, so a file that is missing or too short fails the comparison below. A PNG file starts
    // with a non-text byte followed by the letters PNG, hence the offset of 1.
    char sig[8] = {};
    f.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

TEST_F(RenderDemo, ChineseGlyphsAreNotTheMissingGlyphBox) {
    auto font = sdl::FindGameFont(false);
    ASSERT_TRUE(font) << "install fonts-noto-cjk";
    EXPECT_TRUE(sdl::FontCovers(*font, "Blockaway 关卡设置完成"));
    // The glyph comparison below depends on this: the character can stand for a missing glyph only
    // if the font does not cover it.
    EXPECT_FALSE(sdl::FontCovers(*font, "\U0010FFFD"));

    // Draw one character big on a plain background and capture it.
    auto glyph = [&](const char* utf8) {
        Node root("Canvas");
        Label& l = root.Add<Label>("Glyph", utf8);
        l.size = {400, 400};
        l.fontSize = 200;
        l.color = Rgb(0x000000);
        screen.BeginFrame(Rgb(0xFFFFFF));
        DrawScene(screen.canvas(), root);
        screen.EndFrame();
        return *screen.Capture();
    };
    sdl::Image missing = glyph("\U0010FFFD");  // no font has it: the missing-glyph box
    sdl::Image blank = glyph(" ");
    Rect box{-200, -200, 400, 400};
    for (const char* ch : {"关", "卡", "设", "A"}) {
        sdl::Image g = glyph(ch);
        // Both checks are needed. A character that drew nothing would still differ from the
        // missing-glyph box, and the box itself would still differ from a blank frame.
        EXPECT_GT(Differences(g, blank, box), 500) << ch << " draws something";
        EXPECT_GT(Differences(g, missing, box), 500) << ch << " is not the missing-glyph box";
    }
}

TEST_F(RenderDemo, LetterboxesAWideScreen) {
    headless::HeadlessScreen wide{800, 400};
    ASSERT_TRUE(wide.ok());
    Node root("Canvas");
    RoundRect& bg = root.Add<RoundRect>("BG");
    bg.size = {720, 1280};
    bg.color = Rgb(0xFF0000);
    wide.BeginFrame(kLetterbox);
    DrawScene(wide.canvas(), root);
    wide.EndFrame();
    auto img = wide.Capture();
    ASSERT_TRUE(img);
    // The canvas is 225 x 400 pixels in the middle; bars either side.
    EXPECT_EQ(img->At(400, 200), Rgb(0xFF0000));
    EXPECT_EQ(img->At(10, 200), kLetterbox);
    EXPECT_EQ(img->At(790, 200), kLetterbox);
    // The scale is 400 / 1280 = 0.3125, so the canvas is 225 wide and starts at 287.5. Column 289
    // is just inside its left edge, and row 5 shows that it reaches the top.
    EXPECT_EQ(img->At(int(400 - 225 / 2.f) + 2, 5), Rgb(0xFF0000));
}
