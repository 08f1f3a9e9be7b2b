// One frame of the in-game panel on the software renderer at 720 x 1280: the
// frame step (clock, routines, tweens, the touch dispatcher) and the drawing
// of the whole screen — backdrop, HUD, board, buttons. The goal is 4 ms or
// less. Cases: UNBLOCK and ESCAPE with the guide's arrow running, and ZUVEDA
// in play on 4 x 4 and 10 x 10 with its clock, at rest and with a line of
// tiles always sliding.

#include <benchmark/benchmark.h>

#include "bench/BusyStages.h"
#include "core/Mode.h"
#include "engine/base/CanvasFrame.h"
#include "engine/base/Frame.h"
#include "engine/base/SceneRenderer.h"
#include "engine/headless/HeadlessScreen.h"
#include "state/GameManager.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "ui/Game.h"
#include "ui/MenuPanels.h"
#include "ui/UIManager.h"

namespace {

void DrawFrame(eng::headless::HeadlessScreen& screen) {
    eng::Frame::Step(1.f / 60);
    screen.BeginFrame(eng::Rgb(0x20183F));
    eng::DrawScene(screen.canvas(), *UIManager::Instance().CanvasTransform());
    screen.EndFrame();
}

// mode 1 or 2: stage 1 of tier 1, the guided tutorial; mode 3: tier `tier`,
// and with `sliding` a new line move every 12 frames (a slide lasts 0.2 s),
// from the tile farthest along the gap's row.
void InGame(benchmark::State& state, int mode, int tier, bool sliding = false) {
    eng::headless::HeadlessScreen screen(720, 1280);
    if (!screen.ok()) {
        state.SkipWithError("no offscreen screen");
        return;
    }
    eng::CanvasFrame::SetMain(screen.frame());
    MenuPanels::Register();
    RegisterGamePanel();
    GameManager& gm = GameManager::Instance();
    gm.ReadSliderPrefabs();
    Prefs::Store().SetInt(PlayerPre::tipCount, 10);
    gm.set_model(mode);
    gm.set_level(tier);
    gm.set_stage(1);
    gm.set_ed(false);
    if (ModeOf(mode) != Mode::Tiles) {
        StageList list(1);
        list[0] = BusyStage(mode);
        gm.set_levelDatas(std::move(list));
    }
    Prefs::Store().SetString(PlayerPre::NPuzzleGameSaveKey(tier), "");
    UIManager::Instance().PushPanel(UIPanelType::Game);
    if (ModeOf(mode) == Mode::Tiles)
        dynamic_cast<Game*>(UIManager::Instance().TryGetPanel(UIPanelType::Game))->OnStartBtnClick();
    eng::Frame::Run(1.f);
    DrawFrame(screen);  // warms the text cache, as the first shown frame does
    Game* game = dynamic_cast<Game*>(UIManager::Instance().TryGetPanel(UIPanelType::Game));
    M3Board* board = sliding && game && game->m3play ? game->m3play->board : nullptr;
    int frame = 0, moves = 0;
    for (auto _ : state) {
        if (board && frame++ % 12 == 0) {
            const Cell gap = board->nullGrid;
            const int last = board->size - 1;
            if (NumberTile* far = board->GetSliderByCoord(Cell(gap.x < last / 2 + 1 ? last : 0, gap.y)))
                board->ClickSlider(*far);
            moves += board->nullGrid == gap ? 0 : 1;
        }
        DrawFrame(screen);
    }
    if (board) state.counters["moves"] = moves;
    UIManager::ResetForTests();
    eng::Frame::Reset();
}

void BM_UnblockWithGuide(benchmark::State& state) {
    InGame(state, 1, 1);
}
void BM_EscapeWithGuide(benchmark::State& state) {
    InGame(state, 2, 1);
}
void BM_Tiles4x4(benchmark::State& state) {
    InGame(state, 3, 2);
}
void BM_Tiles10x10(benchmark::State& state) {
    InGame(state, 3, 8);
}
void BM_Tiles10x10Sliding(benchmark::State& state) {
    InGame(state, 3, 8, true);
}

}  // namespace

BENCHMARK(BM_UnblockWithGuide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscapeWithGuide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tiles4x4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tiles10x10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tiles10x10Sliding)->Unit(benchmark::kMillisecond);
