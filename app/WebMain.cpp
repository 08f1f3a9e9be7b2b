// blockaway on the web page: the same game in the page's canvas, one frame
// per browser animation frame. The page's script has mounted the data folder
// from IndexedDB before this runs; every finished write is copied back at the
// end of its frame, and the page's going away flushes progress first. The
// page passes ?lang=zh|en as --lang; otherwise a first launch takes the
// browser's language. The 4 x 4 hint's tables (the small set, without
// threads to build the large one) are read or built in the browser's idle
// time from the start, so a first hint seldom waits for them.

#include <chrono>
#include <iostream>

#include "app/Options.h"
#include "app/WebPlatform.h"
#include "app/WebProbe.h"
#include "app/WindowGame.h"
#include "app/WriteJournal.h"
#include "core/FifteenPatternTables.h"
#include "engine/base/Log.h"
#include "engine/base/StartupTimeline.h"
#include "engine/web/WebPage.h"

namespace {

// Lives for as long as the page: the browser calls back into it every frame.
struct WebGame {
    std::unique_ptr<WindowGame> game;
    unsigned long long syncedWrites = 0;
    bool first = true;

    void Frame() {
        const auto start = std::chrono::steady_clock::now();
        const WindowGame::Outcome step = game->Step();
        if (step == WindowGame::Outcome::Ran)
            NoteFrameTime(std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count(),
                          game->lastStep());
        if (first && step == WindowGame::Outcome::Ran) eng::web::MarkFirstFrame(), first = false;
        if (const WriteJournal* journal = game->scene().journal();
            journal && !journal->InBatch() && journal->FinishedWrites() != syncedWrites) {
            syncedWrites = journal->FinishedWrites();
            eng::web::SyncDataFolder();
        }
        if (step == WindowGame::Outcome::Done) {
            game->Finish();
            eng::web::SyncDataFolder();
            eng::web::StopAnimationFrames();
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    eng::StartupTimeline::Mark("main");
    const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) std::cerr << "blockaway: " << parsed.error << " (page arguments ignored)\n";
    const Options o = parsed.error.empty() ? parsed.options : Options{};
    fifteen::SetTableSet(fifteen::TableSet::FiveFiveFive);  // before the scene names their cache file
    // The window is the canvas at the size the page's style gives it.
    eng::sdl::WindowOptions window;
    if (const auto [w, h] = eng::web::CanvasCssSize(); w > 0 && h > 0) window.width = w, window.height = h;
    static WebGame web;
    web.game = WindowGame::Open(o, std::make_shared<WebPlatform>(), [] { return false; }, window);
    if (!web.game) {
        eng::LogError("the game cannot draw on this page");
        return 1;
    }
    GameScene& scene = web.game->scene();
    eng::web::OnPageVisibility([&scene] { scene.WillEnterBackground(); }, [&scene] { scene.DidEnterForeground(); });
    eng::web::SetProbe([&scene](const std::string& what, const std::string& arg) { return WebProbe(scene, what, arg); });
    eng::web::RunEveryAnimationFrame([] { web.Frame(); });
    eng::web::RunWhileIdle([](double msLeft) {
        if (!fifteen::WarmUpShared(std::chrono::microseconds(static_cast<int64_t>(msLeft * 1000)))) return true;
        eng::web::SyncDataFolder();  // into IndexedDB now, not only with the next save
        return false;
    });
    return 0;
}
