// One frame of a 10 x 10 number-tile board in play, drawn by the software
// renderer at 720 x 1280: the backdrop, the board frame with its 100 slots and
// 99 tiles (shadow, gradient face, rim, number with its shadow). Steady frames
// are measured, and frames with a line of tiles sliding (the clock and tweens
// advance, so positions change every frame). The goal is 4 ms or less.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/Frame.h"
#include "engine/base/SceneRenderer.h"
#include "engine/base/Sprite.h"
#include "engine/headless/HeadlessScreen.h"
#include "play/TilePlay.h"
#include "state/GameManager.h"
#include "state/Prefs.h"

namespace {

struct TileScene {
    eng::Node root{"Canvas"};
    eng::Node* area = nullptr;
    std::unique_ptr<TilePlay> play;

    explicit TileScene(int tier) {
        eng::Frame::Reset();
        Prefs::SetStore(nullptr);
        GameManager& gm = GameManager::Instance();
        gm.set_model(3);
        gm.set_ed(false);
        gm.set_level(tier);
        auto& bg = root.Add<eng::RoundRect>("BG");
        bg.size = {720, 1280};
        bg.gradient = true;
        bg.color = eng::Rgb(0x5B86C9);
        bg.gradientTo = eng::Rgb(0x2E3F74);
        area = &root.Add<eng::Node>("PlayArea");
        area->localScale = eng::Vec3(100, 100, 1);
        play = std::make_unique<TilePlay>(*area);
        play->StartPlay();
    }
    ~TileScene() {
        play.reset();
        eng::Frame::Reset();
    }
};

void Frame(eng::headless::HeadlessScreen& screen, eng::Node& root) {
    screen.BeginFrame(eng::Rgb(0x1B1530));
    eng::DrawScene(screen.canvas(), root);
    screen.EndFrame();
}

void BM_TileBoard10x10Steady(benchmark::State& state) {
    eng::headless::HeadlessScreen screen(720, 1280);
    TileScene scene(8);
    Frame(screen, scene.root);  // the first frame renders and caches the numbers
    for (auto _ : state) Frame(screen, scene.root);
    state.counters["drawCalls"] = screen.canvas().drawCalls();
}
BENCHMARK(BM_TileBoard10x10Steady)->Unit(benchmark::kMillisecond);

void BM_TileBoard10x10Sliding(benchmark::State& state) {
    eng::headless::HeadlessScreen screen(720, 1280);
    TileScene scene(8);
    Frame(screen, scene.root);
    int frame = 0;
    for (auto _ : state) {
        // A new line move every 12 frames, from the tile farthest along the gap's row.
        if (frame++ % 12 == 0) {
            M3Board& b = *scene.play->board;
            const Cell gap = b.nullGrid;
            const Cell far(gap.x < 5 ? 9 : 0, gap.y);
            b.ClickSlider(*b.GetSliderByCoord(far));
        }
        eng::Frame::Step(1.f / 60);
        Frame(screen, scene.root);
    }
}
BENCHMARK(BM_TileBoard10x10Sliding)->Unit(benchmark::kMillisecond);

}  // namespace
