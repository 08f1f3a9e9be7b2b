// Subtrees kept as offscreen pictures: when they are redrawn, and that a
// frame shown from the picture matches the same frame drawn shape by shape.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Frame.h"
#include "engine/base/Label.h"
#include "engine/base/LayerCache.h"
#include "engine/base/SceneRenderer.h"
#include "engine/base/Sprite.h"
#include "engine/headless/HeadlessScreen.h"

using namespace eng;

namespace {

// A rounded box that counts how often it is drawn.
class CountingBox : public RoundRect {
public:
    using RoundRect::RoundRect;
    int draws = 0;
    void Draw(Canvas& c) override {
        ++draws;
        RoundRect::Draw(c);
    }
};

// A sky like the panels' backdrop (an opaque gradient with turned, faint
// blocks on it), and a translucent card with a shadow and outline over it.
struct Scene {
    Node root{"Canvas"};
    CountingBox* sky;
    CountingBox* card;
    RoundRect* block;
    Label* caption;

    Scene() {
        sky = &root.Add<CountingBox>("Sky");
        sky->size = {720, 1280};
        sky->gradient = true;
        sky->color = Rgb(0x5B7BE0);
        sky->gradientTo = Rgb(0x1E2A6B);
        for (int i = 0; i < 3; ++i) {
            auto& b = sky->Add<RoundRect>("Block");
            b.size = {150.f + 40 * i, 110};
            b.localPosition = {-200.f + 200 * i, 300.f - 250 * i, 0};
            b.localRotation = 11.f + 9 * i;
            b.radius = Corners::All(22);
            b.color = Rgb(0xFFFFFF, 30);
            block = &b;
        }
        caption = &sky->Add<Label>("Caption", "Stage 12");
        caption->size = {300, 60};
        caption->localPosition = {0, 420, 0};
        caption->fontSize = 44;
        card = &root.Add<CountingBox>("Card");
        card->size = {400, 260};
        card->localPosition = {30.5f, -120.25f, 0};
        card->radius = Corners::All(40);
        card->color = Rgb(0xFFE0B0, 160);
        card->shadow = Rgb(0x000000, 90);
        card->outline = Rgb(0xFFFFFF, 120);
        card->outlineWidth = 6;
        auto& dot = card->Add<RoundRect>("Dot");
        dot.size = {90, 90};
        dot.radius = Corners::All(45);
        dot.color = Rgb(0xE04060, 200);
    }
};

class CachedLayer : public ::testing::Test {
protected:
    void SetUp() override {
        Frame::Reset();
        ASSERT_TRUE(screen.ok());
    }
    sdl::Image Draw(Node& root) {
        screen.BeginFrame(Rgb(0x1B1530));
        DrawScene(screen.canvas(), root);
        screen.EndFrame();
        auto img = screen.Capture();
        EXPECT_TRUE(img);
        return img ? *img : sdl::Image{};
    }
    // The largest difference of any channel of any pixel.
    static int MaxDifference(const sdl::Image& a, const sdl::Image& b) {
        EXPECT_EQ(a.rgba.size(), b.rgba.size());
        int worst = 0;
        for (size_t i = 0; i < std::min(a.rgba.size(), b.rgba.size()); ++i)
            worst = std::max(worst, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
        return worst;
    }
    headless::HeadlessScreen screen{180, 320};
};

TEST_F(CachedLayer, RecordsOnceTheSubtreeHoldsStillAndThenOnlyCopiesIt) {
    Scene s;
    s.sky->CacheAsLayer(true);
    for (int i = 0; i < 6; ++i) Draw(s.root);
    // Drawn directly on the first frame, into the picture on the second, then never again.
    EXPECT_EQ(s.sky->draws, 2);
    EXPECT_EQ(s.sky->layerCache()->recordings, 1);
    EXPECT_EQ(s.card->draws, 6);  // outside the layer
}

TEST_F(CachedLayer, AChangeInsideTheSubtreeRedrawsIt) {
    struct Case {
        const char* what;
        void (*change)(Scene&);
    };
    const Case cases[] = {
        {"marked dirty", [](Scene& s) { s.sky->MarkDirty(); }},
        {"a child moved", [](Scene& s) { s.block->localPosition.x += 3; }},
        {"a child hidden", [](Scene& s) { s.block->SetActive(false); }},
        {"a child recoloured", [](Scene& s) { s.block->color = Rgb(0xFF0000, 60); }},
        {"a corner radius changed", [](Scene& s) { s.block->radius = Corners::All(5); }},
        {"a caption retold", [](Scene& s) { s.caption->text = "Stage 13"; }},
        {"a caption made bold", [](Scene& s) { s.caption->bold = true; }},
        {"the root resized", [](Scene& s) { s.sky->size.y = 1000; }},
        {"the root moved", [](Scene& s) { s.sky->localPosition.y = 40; }},
        {"the root faded", [](Scene& s) { s.sky->alpha = 0.5f; }},
        {"a child added",
         [](Scene& s) {
             s.sky->Add<RoundRect>("New").size = {40, 40};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.sky->CacheAsLayer(true);
        for (int i = 0; i < 3; ++i) Draw(s.root);
        c.change(s);
        const sdl::Image changed = Draw(s.root);
        Draw(s.root);
        Draw(s.root);
        EXPECT_EQ(s.sky->draws, 4);  // the changed frame directly, the next into the picture
        EXPECT_EQ(s.sky->layerCache()->recordings, 2);
        // The copied picture shows the change.
        s.sky->CacheAsLayer(false);
        EXPECT_LE(MaxDifference(Draw(s.root), changed), 2);
    }
}

TEST_F(CachedLayer, SomethingChangingEveryFrameIsDrawnDirectlyAndNeverRecorded) {
    Scene s;
    s.sky->CacheAsLayer(true);
    for (int i = 0; i < 5; ++i) {
        s.block->localRotation += 2;
        Draw(s.root);
    }
    EXPECT_EQ(s.sky->draws, 5);
    EXPECT_EQ(s.sky->layerCache()->recordings, 0);
}

TEST_F(CachedLayer, AMovingSubjectIsCopiedShiftedAndRecordedAgainWhereItStops) {
    // The screen shows the 720 x 1280 canvas at a quarter: 4 layout units a pixel.
    Scene plain, cached;
    cached.card->CacheAsLayer(true);
    for (int i = 0; i < 3; ++i) Draw(cached.root);
    ASSERT_EQ(cached.card->draws, 2);
    // Whole pixels a frame, as a list scrolled by whole pixels: the shifted copy is the drawing.
    for (int i = 1; i <= 4; ++i) {
        for (Scene* s : {&plain, &cached}) s->card->localPosition.y += 12;  // 3 pixels
        EXPECT_LE(MaxDifference(Draw(cached.root), Draw(plain.root)), 2) << "frame " << i;
    }
    EXPECT_EQ(cached.card->draws, 2);
    EXPECT_EQ(cached.card->layerCache()->recordings, 1);
    // Part of a pixel a frame: shown shifted to the nearest pixel, then recorded where it rests.
    for (int i = 0; i < 3; ++i) {
        for (Scene* s : {&plain, &cached}) s->card->localPosition.x += 1.7f;
        Draw(cached.root);
    }
    EXPECT_EQ(cached.card->draws, 2);
    const sdl::Image atRest = Draw(cached.root);
    EXPECT_EQ(cached.card->layerCache()->recordings, 2);
    EXPECT_LE(MaxDifference(atRest, Draw(plain.root)), 2);
}

TEST_F(CachedLayer, AMovingSubjectFirstSeenMovingIsRecordedOnItsSecondFrame) {
    struct Case {
        const char* what;
        float y;    // where the card starts
        int draws;  // over six moving frames
        int recordings;
    };
    const Case cases[] = {
        {"on the screen", -120.25f, 2, 1},
        // Half of it below the bottom edge: never recorded whole, so it is
        // drawn while it moves rather than recorded on every frame.
        {"partly off the screen", -640, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.card->localPosition.y = c.y;
        s.card->CacheAsLayer(true);
        for (int i = 0; i < 6; ++i) {
            s.card->localPosition.x += 2.5f;
            Draw(s.root);
        }
        EXPECT_EQ(s.card->draws, c.draws);
        EXPECT_EQ(s.card->layerCache()->recordings, c.recordings);
    }
}

TEST_F(CachedLayer, CopiedFramesMatchDrawnFrames) {
    // Opaque and translucent pictures, at a fractional position, under a clip.
    struct Case {
        const char* what;
        bool sky, card, clipped;
    };
    const Case cases[] = {{"opaque sky", true, false, false},
                          {"translucent card over the sky", false, true, false},
                          {"both", true, true, false},
                          {"both inside a clip", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene plain, cached;
        if (c.sky) cached.sky->CacheAsLayer(true);
        if (c.card) cached.card->CacheAsLayer(true);
        // The clip is in force around the whole scene, as a scroll view's is.
        auto draw = [&](Node& root) {
            screen.BeginFrame(Rgb(0x1B1530));
            if (c.clipped) screen.canvas().PushClip({-200, -300, 330, 420});
            DrawScene(screen.canvas(), root);
            if (c.clipped) screen.canvas().PopClip();
            screen.EndFrame();
            auto img = screen.Capture();
            return img ? *img : sdl::Image{};
        };
        const sdl::Image want = draw(plain.root);
        for (int i = 0; i < 3; ++i) draw(cached.root);
        EXPECT_LE(MaxDifference(draw(cached.root), want), 2);
        if (c.sky) EXPECT_EQ(cached.sky->layerCache()->recordings, 1);
        if (c.card) {
            EXPECT_EQ(cached.card->layerCache()->recordings, 1);
            // The picture keeps only the card's box (400 x 260 units, a quarter of that in pixels).
            EXPECT_LT(cached.card->layerCache()->width, 130);
            EXPECT_LT(cached.card->layerCache()->height, 100);
        }
    }
}

TEST_F(CachedLayer, TextIsRecordedWithTheShapesButTurnedTextIsDrawnDirectly) {
    struct Case {
        const char* what;
        float turn;  // of the caption, in degrees
        int draws;   // of the card over five frames
        bool kept;   // a picture is held afterwards
    };
    const Case cases[] = {
        {"straight caption: drawn, recorded, then copied", 0, 2, true},
        // Every frame directly, plus the one attempt at recording on the second.
        {"turned caption: drawn every frame", 30, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene plain, cached;
        for (Scene* s : {&plain, &cached}) {
            auto& caption = s->card->Add<Label>("Caption", "Stage 12");
            caption.fontSize = 40;
            caption.size = {300, 60};
            caption.color = Rgb(0x30204A, 220);
            caption.localRotation = c.turn;
        }
        cached.card->CacheAsLayer(true);
        const sdl::Image want = Draw(plain.root);
        sdl::Image got;
        for (int i = 0; i < 5; ++i) got = Draw(cached.root);
        EXPECT_EQ(cached.card->draws, c.draws);
        EXPECT_EQ(cached.card->layerCache()->recordings, 1);
        EXPECT_EQ(cached.card->layerCache()->valid, c.kept);
        EXPECT_LE(MaxDifference(got, want), 2);
        Scene bare;  // the caption does show
        EXPECT_GT(MaxDifference(got, Draw(bare.root)), 100);
    }
}

}  // namespace
