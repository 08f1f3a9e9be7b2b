// From pressing the hint button to the first guide step drawn: StartGuide,
// then one frame (the guide routine waits a frame, solves the board, shows
// step 0 and announces it) and that frame drawn by the software renderer at
// 720 x 1280. Run on the stage with the largest bestStep among the shipped
// level files of each mode (a built-in stage when none are shipped). The goal
// is one frame, 16 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bench/BusyStages.h"
#include "core/Mode.h"
#include "engine/base/Assets.h"
#include "engine/base/Frame.h"
#include "engine/base/Input.h"
#include "engine/base/SceneRenderer.h"
#include "engine/base/Sprite.h"
#include "engine/headless/HeadlessScreen.h"
#include "play/SlidingPlay.h"
#include "state/GameManager.h"
#include "state/Prefs.h"

namespace {

// The shipped stage of `mode` with the largest bestStep, with its tier and number.
struct Pick {
    Level level;
    int tier = 1, stage = 1;
    bool shipped = false;
};
Pick Hardest(GameManager& gm, int mode) {
    Pick best;
    best.shipped = false;
    best.level = BusyStage(mode);
    int most = -1;
    for (int tier = 1; tier <= 8; ++tier) {
        if (!std::filesystem::exists(eng::Assets::Root() / "LevelData" /
                                     (std::to_string(mode) + "-" + std::to_string(tier) + ".json")))
            continue;
        auto stages = gm.ReadLevelFile(mode, tier);
        if (!stages) continue;
        for (size_t i = 0; i < stages->size(); ++i) {
            const auto& s = (*stages)[i];
            if (s && s->bestStep > most) {
                most = s->bestStep;
                best = {*s, tier, static_cast<int>(i) + 1, true};
            }
        }
    }
    return best;
}

// Sets up the hardest stage of `mode` in a fresh controller.
std::unique_ptr<SlidingPlay> Setup(int mode, Pick& pick) {
    eng::Frame::Reset();
    eng::Input::Main().Reset();
    Prefs::SetStore(nullptr);
    if (!std::getenv("BLOCKAWAY_ASSETS"))
        eng::Assets::SetRoot(std::filesystem::path(BLOCKAWAY_SOURCE_DIR) / "assets");
    GameManager& gm = GameManager::Instance();
    gm.ReadSliderPrefabs();
    pick = Hardest(gm, mode);
    gm.set_model(mode);
    gm.set_level(pick.tier);
    gm.set_stage(pick.stage);
    gm.set_ed(false);
    StageList list(static_cast<size_t>(pick.stage));
    list[static_cast<size_t>(pick.stage - 1)] = pick.level;
    gm.set_levelDatas(std::move(list));
    auto play = std::make_unique<SlidingPlay>(gm);
    play->StartPlay();
    eng::Frame::Step(1.f / 60);
    return play;
}

void GuideStart(benchmark::State& state, int mode) {
    Pick pick;
    auto owned = Setup(mode, pick);
    SlidingPlay& play = *owned;
    eng::headless::HeadlessScreen screen{720, 1280};
    eng::RoundRect backdrop;
    backdrop.size = {720, 1280};
    GameGuide& guide = ModeOf(mode) == Mode::Unblock ? static_cast<GameGuide&>(play.m1Guide()) : play.m2Guide();
    size_t steps = 0;
    for (auto _ : state) {
        play.StartGuide();
        eng::Frame::Step(1.f / 60);
        screen.BeginFrame(eng::Rgb(0x101322));
        eng::DrawScene(screen.canvas(), backdrop);
        eng::DrawScene(screen.canvas(), play);
        screen.EndFrame();
        if (guide.stepCount != 0) state.SkipWithError("the guide did not show its first step");
        steps = guide.bestSteps.size();
        state.PauseTiming();
        play.GuideOver();
        state.ResumeTiming();
    }
    state.counters["solution_steps"] = static_cast<double>(steps);
    state.counters["bestStep"] = pick.level.bestStep;
    state.counters["shipped_stage"] = pick.shipped ? 1 : 0;
    state.SetLabel("tier " + std::to_string(pick.tier) + " stage " + std::to_string(pick.stage));
    play.OnDisable();
    eng::Frame::Reset();
}

// The solver's share of it.
void SolveOnly(benchmark::State& state, int mode) {
    Pick pick;
    auto play = Setup(mode, pick);
    for (auto _ : state) benchmark::DoNotOptimize(play->solver(*play->boardGO));
    play->OnDisable();
    eng::Frame::Reset();
}

// One frame of the board drawn, with no guide.
void DrawOnly(benchmark::State& state, int mode) {
    Pick pick;
    auto play = Setup(mode, pick);
    eng::headless::HeadlessScreen screen{720, 1280};
    for (auto _ : state) {
        screen.BeginFrame(eng::Rgb(0x101322));
        eng::DrawScene(screen.canvas(), *play);
        screen.EndFrame();
    }
    play->OnDisable();
    eng::Frame::Reset();
}

BENCHMARK_CAPTURE(DrawOnly, Unblock, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawOnly, Escape, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveOnly, Unblock, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveOnly, Escape, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GuideStart, Unblock, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GuideStart, Escape, 2)->Unit(benchmark::kMillisecond);

}  // namespace
