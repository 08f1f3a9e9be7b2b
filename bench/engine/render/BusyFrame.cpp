// One frame of a busy menu-like scene drawn by the software renderer at
// 720 x 1280: a gradient backdrop, 48 stage tiles (rounded rect with a shadow,
// a number, three stars), 24 lines of Chinese and English text and a few
// buttons. The goal is 4 ms or less per frame.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Button.h"
#include "engine/base/Label.h"
#include "engine/base/SceneRenderer.h"
#include "engine/base/Sprite.h"
#include "engine/headless/HeadlessScreen.h"

using namespace eng;

namespace {

std::unique_ptr<Node> BusyScene() {
    auto root = std::make_unique<Node>("Canvas");
    RoundRect& bg = root->Add<RoundRect>("BG");
    bg.size = {720, 1280};
    bg.gradient = true;
    bg.color = Rgb(0x58C4F6);
    bg.gradientTo = Rgb(0x7B5CD6);
    for (int i = 0; i < 48; ++i) {
        RoundRect& tile = root->Add<RoundRect>("Stage_" + std::to_string(i + 1));
        tile.size = {104, 104};
        tile.radius = Corners::All(20);
        tile.color = Rgb(0x8FD3FF);
        tile.gradient = true;
        tile.gradientTo = Rgb(0x4A90E2);
        tile.shadow = Rgb(0x2A1B5C, 60);
        tile.localPosition = {-300.f + (i % 6) * 120, 420.f - (i / 6) * 120, 0};
        Label& num = tile.Add<Label>("num", std::to_string(i + 1));
        num.fontSize = 40;
        num.bold = true;
        num.size = {104, 60};
        num.localPosition = {0, 8, 0};
        for (int s = 0; s < 3; ++s) {
            RoundRect& star = tile.Add<RoundRect>("star");
            star.size = {20, 20};
            star.radius = Corners::All(10);
            star.color = Rgb(0xFFC400);
            star.localPosition = {-26.f + s * 26, -34, 0};
        }
    }
    for (int i = 0; i < 24; ++i) {
        Label& l = root->Add<Label>(
            "Line", i % 2 ? "再完成<color=#DE7501FF>3</color>个关卡" : "Complete 3 more stages");
        l.fontSize = 26;
        l.size = {340, 36};
        l.localPosition = {i < 12 ? -180.f : 180.f, -540.f + (i % 12) * 8, 0};
    }
    for (int i = 0; i < 4; ++i) {
        Button& b = root->Add<Button>("Btn");
        b.color = Rgb(0xFFB020);
        b.radius = Corners::All(40);
        b.size = {160, 80};
        b.localPosition = {-270.f + i * 180, -600, 0};
        Label& t = b.Add<Label>("Text", i % 2 ? "开始" : "Play");
        t.fontSize = 36;
        t.size = b.size;
    }
    return root;
}

void BM_BusyFrameSoftware720x1280(benchmark::State& state) {
    headless::HeadlessScreen screen(720, 1280);
    auto scene = BusyScene();
    RenderStats stats;
    // The first frame renders and caches the text; steady frames are measured.
    screen.BeginFrame(Rgb(0));
    DrawScene(screen.canvas(), *scene);
    screen.EndFrame();
    for (auto _ : state) {
        screen.BeginFrame(Rgb(0));
        stats = DrawScene(screen.canvas(), *scene);
        screen.EndFrame();
    }
    state.counters["graphics"] = stats.graphics;
    state.counters["drawCalls"] = screen.canvas().drawCalls();
}
BENCHMARK(BM_BusyFrameSoftware720x1280)->Unit(benchmark::kMillisecond);

}  // namespace
