#include "app/AppIcon.h"

#include "engine/base/CanvasFrame.h"
#include "engine/base/Sprites.h"
#include "engine/headless/HeadlessScreen.h"
#include "ui/MenuSprites.h"

std::optional<eng::sdl::Image> DrawAppIcon(int size) {
    MenuSprites::Register();
    eng::headless::HeadlessScreen screen(size, size);
    if (!screen.ok()) return std::nullopt;
    const float s = static_cast<float>(size);
    // The offscreen frame becomes the main one while it draws; the running
    // window's frame comes back after, whatever the window has drawn so far.
    const eng::CanvasFrame windowFrame = eng::CanvasFrame::Main();
    screen.BeginFrame(eng::Color{0, 0, 0, 0});
    // One layout unit per pixel, origin at the bottom left, y up.
    screen.canvas().SetView(eng::Affine2{1, 0, 0, -1, 0, s});
    eng::Sprites::Draw(MenuSprites::appIcon, screen.canvas(), eng::Rect{0, 0, s, s}, eng::Rgb(0xFFFFFF));
    screen.EndFrame();
    std::optional<eng::sdl::Image> icon = screen.Capture();
    eng::CanvasFrame::SetMain(windowFrame);
    return icon;
}
