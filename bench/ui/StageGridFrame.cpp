// One frame of the stage grid with all 200 stage buttons of a tier on the
// software renderer at 720 x 1280: the frame step and the drawing of the
// panel. The goal is 4 ms or less. Two cases: the grid at rest, and the grid
// while it scrolls (a new scroll position every frame, so the rows drawn change).

#include <benchmark/benchmark.h>

#include <optional>

#include "core/StageValidator.h"
#include "engine/base/Frame.h"
#include "engine/base/SceneRenderer.h"
#include "engine/headless/HeadlessScreen.h"
#include "state/GameManager.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "ui/Levels.h"
#include "ui/MenuPanels.h"
#include "ui/SelectPanels.h"
#include "ui/UIManager.h"

namespace {

// One frame; returns the number of graphics drawn.
int DrawFrame(eng::headless::HeadlessScreen& screen) {
    eng::Frame::Step(1.f / 60);
    screen.BeginFrame(eng::Rgb(0x20183F));
    auto stats = eng::DrawScene(screen.canvas(), *UIManager::Instance().CanvasTransform());
    screen.EndFrame();
    return stats.graphics;
}

void StageGrid(benchmark::State& state, bool scrolling) {
    eng::headless::HeadlessScreen screen(720, 1280);
    if (!screen.ok()) {
        state.SkipWithError("no offscreen screen");
        return;
    }
    MenuPanels::Register();
    SelectPanels::Register();
    for (int n = 1; n <= 3; ++n) Prefs::Store().SetInt(PlayerPre::GuideKey(n), 1);
    // Half the tier won with mixed stars, the rest locked: every kind of button shows.
    for (int s = 1; s <= 100; ++s) PlayerPre::SetLvKey(1, 1, s, s % 3 + 1);
    PlayerPre::SetLvKey(1, 1, 101, 0);
    auto& gm = GameManager::Instance();
    gm.modelStageCount = {200, 50};
    gm.set_model(1);
    gm.set_level(1);
    Level level;
    level.bestStep = 10;
    gm.set_levelDatas(StageList(200, std::optional<Level>(level)));
    gm.SetModelRecord(1);
    auto& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::Levels);
    auto* levels = static_cast<Levels*>(ui.GetPanel(UIPanelType::Levels));
    eng::Frame::Run(1);
    DrawFrame(screen);  // warms the text cache, as the first shown frame does
    float position = 1;
    int graphics = 0;
    for (auto _ : state) {
        if (scrolling) {
            position -= 0.01f;
            if (position < 0) position = 1;
            levels->scrollRect->SetVerticalNormalizedPosition(position);
        }
        graphics = DrawFrame(screen);
    }
    state.counters["buttons"] = Levels::kButtons;
    state.counters["graphicsDrawn"] = graphics;  // the rows outside the window are skipped
    UIManager::ResetForTests();
    eng::Frame::Reset();
}

void BM_StageGridAtRest(benchmark::State& state) {
    StageGrid(state, false);
}
void BM_StageGridScrolling(benchmark::State& state) {
    StageGrid(state, true);
}

}  // namespace

BENCHMARK(BM_StageGridAtRest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageGridScrolling)->Unit(benchmark::kMillisecond);
