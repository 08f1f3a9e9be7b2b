#include "app/FrameCapture.h"

#include <gtest/gtest.h>

namespace {

// Which device rectangle a layout area is read from, on a plain and a letterboxed screen.
TEST(FrameCaptureTest, LayoutAreaIsReadFromItsDeviceRectangleClampedToTheCanvas) {
    struct Row {
        const char* label;
        eng::Vec2 device;
        eng::Rect layout;
        eng::Rect read;
    };
    // Layout y runs upward from the centre, device y downward from the top. On the 560 x 640
    // screen the scale is 0.5, so the canvas is 360 wide with bars of 100; the 360 x 640 quarter
    // is read as 180 x 320 at (100, 0). Past the edge, x 200 to 600 is cut at 360, which leaves a
    // width of 160 from 560.
    const Row rows[] = {
        {"whole canvas", {720, 1280}, {-360, -640, 720, 1280}, {0, 0, 720, 1280}},
        {"top-left quarter", {720, 1280}, {-360, 0, 360, 640}, {0, 0, 360, 640}},
        {"bottom strip", {720, 1280}, {-360, -640, 720, 100}, {0, 1180, 720, 100}},
        {"half scale, bars left and right", {560, 640}, {-360, 0, 360, 640}, {100, 0, 180, 320}},
        {"past the canvas edge", {720, 1280}, {200, 500, 400, 400}, {560, 0, 160, 140}},
    };
    for (const Row& row : rows) {
        std::optional<eng::Rect> read;
        FrameCapture capture([&](const eng::Rect* r) {
            read = *r;
            eng::sdl::Image image;
            // One pixel is enough for LastImage to count as not empty.
            image.width = image.height = 1;
            image.rgba = {1, 2, 3, 255};
            return std::optional(image);
        });
        capture.AfterDraw(eng::CanvasFrame::Fit(row.device));
        EXPECT_FALSE(read) << row.label << ": nothing is read before a capture is asked for";
        capture.CaptureNextFrame(row.layout);
        capture.AfterDraw(eng::CanvasFrame::Fit(row.device));
        ASSERT_TRUE(read) << row.label;
        EXPECT_EQ(*read, row.read) << row.label << ": read " << read->x << "," << read->y << " " << read->w
                                   << "x" << read->h;
        EXPECT_FALSE(capture.LastImage().empty()) << row.label;
        read.reset();
        capture.AfterDraw(eng::CanvasFrame::Fit(row.device));
        EXPECT_FALSE(read) << row.label << ": one request, one capture";
    }
}

TEST(FrameCaptureTest, AreaOutsideTheCanvasCapturesNothing) {
    bool called = false;
    FrameCapture capture([&](const eng::Rect*) {
        called = true;
        return std::optional<eng::sdl::Image>();
    });
    // The canvas ends at x = 360, so an area starting at 400 has nothing left after clamping and
    // the reader must not be called.
    capture.CaptureNextFrame({400, 0, 100, 100});
    capture.AfterDraw(eng::CanvasFrame::Fit({720, 1280}));
    EXPECT_FALSE(called);
    EXPECT_TRUE(capture.LastImage().empty());
}

}  // namespace

namespace {

TEST(FrameCaptureTest, WithADrawHookTheImageIsThereRightAfterTheRequest) {
    int draws = 0;
    FrameCapture capture(
        [](const eng::Rect*) {
            eng::sdl::Image image;
            image.width = image.height = 1;
            image.rgba = {9, 9, 9, 255};
            return std::optional(image);
        },
        [&] {
            ++draws;
            return eng::CanvasFrame::Fit({720, 1280});
        });
    capture.CaptureNextFrame({-330, -400, 660, 770});
    EXPECT_EQ(draws, 1);
    EXPECT_FALSE(capture.LastImage().empty());
    // The draw inside the request already used it up, so this call must not run the hook again.
    capture.AfterDraw(eng::CanvasFrame::Fit({720, 1280}));  // nothing left to do
    EXPECT_EQ(draws, 1);
}

}  // namespace
