// One frame of the game at the start menu with the software renderer at
// 720 x 1280: the update (input, clock, routines, tweens) and the drawing of
// the whole scene into the offscreen screen. Goal: 4 ms or less. Counters:
// update_ms and draw_ms, the two halves of one frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/GameScene.h"
#include "engine/base/Log.h"
#include "engine/headless/HeadlessScreen.h"
#include "services/Platform.h"
#include "ui/UIManager.h"

namespace {

void BM_StartMenuFrame(benchmark::State& state) {
    eng::SetLogLevel(eng::LogLevel::Warning);
    const auto dir = std::filesystem::temp_directory_path() / "blockaway-bench-frame";
    std::filesystem::remove_all(dir);
    Options o;
    o.dataDir = dir.string();
    o.lang = "en";
    eng::headless::HeadlessScreen screen(720, 1280);
    {
        GameScene scene(o, std::make_shared<NullPlatform>(), nullptr, nullptr);
        auto frame = [&] {
            scene.Update(1.f / 60);
            screen.BeginFrame(eng::Rgb(0x14102A));
            scene.Draw(screen.canvas());
            screen.EndFrame();
        };
        for (int i = 0; i < 120; ++i) frame();  // entry animations finish, text caches fill
        BasePanel* top = UIManager::Instance().GetTopPanel();
        state.SetLabel(top ? std::string(UIPanelTypeName(top->GetUIPanelType())) : "no panel open");
        double update = 0, draw = 0;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            scene.Update(1.f / 60);
            const auto t1 = std::chrono::steady_clock::now();
            screen.BeginFrame(eng::Rgb(0x14102A));
            scene.Draw(screen.canvas());
            screen.EndFrame();
            const auto t2 = std::chrono::steady_clock::now();
            update += std::chrono::duration<double, std::milli>(t1 - t0).count();
            draw += std::chrono::duration<double, std::milli>(t2 - t1).count();
        }
        if (state.iterations() > 0) {
            state.counters["update_ms"] = update / double(state.iterations());
            state.counters["draw_ms"] = draw / double(state.iterations());
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartMenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace
