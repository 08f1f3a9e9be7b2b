#include "app/AppIcon.h"

#include <functional>

#include "engine/base/CanvasFrame.h"
#include "engine/base/Sprites.h"
#include "engine/headless/HeadlessScreen.h"
#include "ui/MenuSprites.h"
#include "ui/Theme.h"

namespace {

// Runs `paint` on a size x size offscreen canvas of one layout unit per pixel,
// origin at the bottom left, y up, and returns its pixels.
std::optional<eng::sdl::Image> Paint(int size, eng::Color clear,
                                     const std::function<void(eng::Canvas&, float)>& paint) {
    MenuSprites::Register();
    eng::headless::HeadlessScreen screen(size, size);
    if (!screen.ok()) return std::nullopt;
    const float s = static_cast<float>(size);
    // The offscreen frame becomes the main one while it draws; the running
    // window's frame comes back after, whatever the window has drawn so far.
    const eng::CanvasFrame windowFrame = eng::CanvasFrame::Main();
    screen.BeginFrame(clear);
    screen.canvas().SetView(eng::Affine2{1, 0, 0, -1, 0, s});
    paint(screen.canvas(), s);
    screen.EndFrame();
    std::optional<eng::sdl::Image> icon = screen.Capture();
    eng::CanvasFrame::SetMain(windowFrame);
    return icon;
}

}  // namespace

std::optional<eng::sdl::Image> DrawAppIcon(int size) {
    return Paint(size, eng::Color{0, 0, 0, 0}, [](eng::Canvas& canvas, float s) {
        eng::Sprites::Draw(MenuSprites::appIcon, canvas, eng::Rect{0, 0, s, s}, eng::Rgb(0xFFFFFF));
    });
}

std::optional<eng::sdl::Image> DrawWebIcon(int size) {
    return Paint(size, Theme::skyBottom, [](eng::Canvas& canvas, float s) {
        canvas.FillGradient(eng::Rect{0, 0, s, s}, Theme::skyTop, Theme::skyBottom, eng::GradientDir::Vertical);
        const float w = s * 0.74f, h = w * 0.5f;  // the wordmark's two rows of tiles
        eng::Sprites::Draw(MenuSprites::logoE, canvas, {(s - w) / 2, (s - h) / 2, w, h}, eng::Rgb(0xFFFFFF));
    });
}
