// blockaway-webicons OUT_DIR: the web page's home-screen icons, icon-192.png
// and icon-512.png, drawn from the game's own art: the start menu's sky and
// its BLOCK AWAY wordmark. The wordmark stays inside the middle 80 % circle,
// so the icon also works where the system masks it to a circle.

#include <cstdio>
#include <filesystem>

#include "engine/base/Sprites.h"
#include "engine/headless/HeadlessScreen.h"
#include "ui/MenuSprites.h"
#include "ui/Theme.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: blockaway-webicons OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    MenuSprites::Register();
    eng::headless::HeadlessScreen screen(720, 1280);  // one layout unit per pixel
    if (!screen.ok()) return 1;
    bool ok = true;
    for (int size : {192, 512}) {
        const float s = static_cast<float>(size);
        const eng::Rect icon{-s / 2, -s / 2, s, s};  // layout units, origin at the centre, y up
        screen.BeginFrame(Theme::skyBottom);
        auto& canvas = screen.canvas();
        canvas.FillGradient(icon, Theme::skyTop, Theme::skyBottom, eng::GradientDir::Vertical);
        const float w = s * 0.74f, h = w * 0.5f;  // the wordmark's two rows of tiles
        eng::Sprites::Draw(MenuSprites::logoE, canvas, {-w / 2, -h / 2, w, h}, eng::Rgb(0xFFFFFF));
        screen.EndFrame();
        const eng::Rect pixels{(720 - s) / 2, (1280 - s) / 2, s, s};  // device pixels, y down
        const auto file = out / ("icon-" + std::to_string(size) + ".png");
        const bool wrote = screen.Screenshot(file, &pixels);
        std::printf("%s %s\n", wrote ? "wrote" : "FAILED", file.c_str());
        ok &= wrote;
    }
    return ok ? 0 : 1;
}
