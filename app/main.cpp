// blockaway: the game. Reads the flags, builds the game scene and runs it in a
// window (SDL, 60 frames a second) or headless (fixed 1/60 s frames as fast as
// the machine allows, drawn offscreen), optionally driven by a script.

#include <atomic>
#include <csignal>
#include <iostream>

#include "app/AppIcon.h"
#include "app/Autoplay.h"
#include "app/DesktopPlatform.h"
#include "app/FrameCapture.h"
#include "app/GameScene.h"
#include "app/Options.h"
#include "app/PlayCommands.h"
#include "app/PlayDriver.h"
#include "app/RecallCommands.h"
#include "app/ScriptRunner.h"
#include "app/WindowGame.h"
#include "engine/base/Assets.h"
#include "engine/base/Color.h"
#include "engine/base/CommandLine.h"
#include "engine/base/Input.h"
#include "engine/base/Log.h"
#include "engine/base/StartupTimeline.h"
#include "engine/headless/HeadlessScreen.h"
#include "engine/sdl/Window.h"
#include "state/GameFacade.h"
#include "state/Prefs.h"
#include "state/SaveNotice.h"
#include "ui/RequiredAssets.h"

namespace {

const eng::Color kLetterbox = eng::Rgb(0x14102A);
std::atomic<bool> stopRequested{false};

void OnSignal(int) {
    stopRequested = true;
}

// Progress the store could not take by the time the game quit: the player is
// told on stderr (and in the window by a message box), in the game's language.
void TellUnsaved(GameScene& scene, bool window) {
    const size_t unsaved = scene.unsavedAtQuit();
    if (unsaved == 0) return;
    const bool chinese = scene.facade().language() == Language::Chinese;
    const std::string text = SaveNotice::UnsavedAtQuit(unsaved, Prefs::Store().Problem(), chinese);
    std::cerr << "blockaway: " << text << "\n";
    if (window) eng::sdl::ShowMessage(SaveNotice::For(Prefs::Store().Problem(), chinese).title, text);
}

int RunHeadless(const Options& o) {
    eng::headless::HeadlessScreen screen(720, 1280);
    if (!screen.ok()) return 1;  // logged by the screen
    GameScene* live = nullptr;
    auto draw = [&] {
        screen.BeginFrame(kLetterbox);
        if (live) live->Draw(screen.canvas());
        screen.EndFrame();
        return screen.frame();
    };
    FrameCapture capture([&](const eng::Rect* r) { return screen.Capture(r); }, draw);
    GameScene scene(o, std::make_shared<NullPlatform>(), nullptr, &capture);
    live = &scene;

    // Headless frames are only looked at through screenshots and captures, so
    // a script's frames update the game and leave drawing to those requests.
    auto frame = [&] {
        scene.Update(1.f / 60);
        draw();
    };
    auto update = [&] { scene.Update(1.f / 60); };
    update();
    eng::StartupTimeline::Mark("first update");
    draw();
    LogFirstFrame();

    if (o.autoplay) {
        const int code = RunAutoplay(
            scene, *o.autoplay, [&] { scene.Update(1.f / 60); }, draw);
        scene.Quit();
        TellUnsaved(scene, false);
        return code;
    }
    if (o.script) {
        PlayDriver driver(scene, update);
        ScriptRunner runner({scene, update,
                             [&](const std::filesystem::path& p) {
                                 draw();
                                 return screen.Screenshot(p);
                             },
                             o.screenshotDir});
        AddRecallCommands(runner);
        AddPlayCommands(runner, driver);
        const int code = runner.RunFile(*o.script);
        scene.Quit();
        TellUnsaved(scene, false);
        return code;
    }
    while (!stopRequested) frame();
    scene.Quit();
    TellUnsaved(scene, false);
    return 0;
}

int RunWindow(const Options& o) {
    auto game = WindowGame::Open(o, std::make_shared<DesktopPlatform>(), [] { return stopRequested.load(); });
    if (!game) {
        std::cerr << "blockaway: no window can be opened here; try --headless\n";
        return 1;
    }
    if (auto icon = DrawAppIcon(64)) game->window().SetIcon(*icon);
    for (;;) {
        const WindowGame::Outcome step = game->Step();
        if (step == WindowGame::Outcome::Done) break;
        if (step == WindowGame::Outcome::Away) game->window().WaitEvents(100);
    }
    game->Finish();
    TellUnsaved(game->scene(), true);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    eng::StartupTimeline::Mark("main");
    const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return eng::cli::UsageError("blockaway", parsed.error);
    const Options& o = parsed.options;
    if (o.help || o.version) {
        std::cout << (o.help ? Usage() : eng::cli::VersionLine("blockaway") + "\n");
        return eng::cli::kExitOk;
    }
    if (o.assets) eng::Assets::SetRoot(*o.assets);
    if (auto missing = MissingRequiredAsset()) {
        std::cerr << "blockaway: the game data is incomplete: " << *missing
                  << " is missing (give the game data folder with --assets DIR)\n";
        return 2;
    }
    std::signal(SIGTERM, OnSignal);
    if (o.headless) std::signal(SIGINT, OnSignal);  // the window gets SIGINT through SDL as a quit
    return o.headless ? RunHeadless(o) : RunWindow(o);
}
