// One frame of the start menu on the software renderer at 720 x 1280: the
// frame step (clock, delayed calls, tweens) and the drawing of every panel on
// the canvas. The goal is 4 ms or less. Two cases: the menu at rest, and the
// first second after entering, while the entry animation runs.

#include <benchmark/benchmark.h>

#include "engine/base/Frame.h"
#include "engine/base/SceneRenderer.h"
#include "engine/headless/HeadlessScreen.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "ui/MenuPanels.h"
#include "ui/UIManager.h"

namespace {

void DrawFrame(eng::headless::HeadlessScreen& screen) {
    eng::Frame::Step(1.f / 60);
    screen.BeginFrame(eng::Rgb(0x20183F));
    eng::DrawScene(screen.canvas(), *UIManager::Instance().CanvasTransform());
    screen.EndFrame();
}

void StartMenu(benchmark::State& state, bool animating) {
    eng::headless::HeadlessScreen screen(720, 1280);
    if (!screen.ok()) {
        state.SkipWithError("no offscreen screen");
        return;
    }
    MenuPanels::Register();
    for (int n = 1; n <= 3; ++n) Prefs::Store().SetInt(PlayerPre::GuideKey(n), 1);  // the daily button shows
    UIManager::Instance().PushPanel(UIPanelType::GameStart);
    eng::Frame::Run(2.5f);
    DrawFrame(screen);  // warms the text cache, as the first shown frame does
    int frames = 0;
    for (auto _ : state) {
        if (animating && frames++ % 60 == 0) UIManager::Instance().PushPanel(UIPanelType::GameStart);
        DrawFrame(screen);
    }
    UIManager::ResetForTests();
    eng::Frame::Reset();
}

void BM_StartMenuAtRest(benchmark::State& state) {
    StartMenu(state, false);
}
void BM_StartMenuEntering(benchmark::State& state) {
    StartMenu(state, true);
}

}  // namespace

BENCHMARK(BM_StartMenuAtRest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartMenuEntering)->Unit(benchmark::kMillisecond);
