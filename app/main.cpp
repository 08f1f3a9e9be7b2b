// blockaway: the game. Reads the flags, builds the game scene and runs it in a
// window (SDL, 60 frames a second) or headless (fixed 1/60 s frames as fast as
// the machine allows, drawn offscreen), optionally driven by a script.

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>

#include "app/Autoplay.h"
#include "app/DesktopPlatform.h"
#include "app/FrameCapture.h"
#include "app/GameScene.h"
#include "app/Options.h"
#include "app/PlayCommands.h"
#include "app/PlayDriver.h"
#include "app/ScriptRunner.h"
#include "engine/base/Color.h"
#include "engine/base/Input.h"
#include "engine/base/Log.h"
#include "engine/base/StartupTimeline.h"
#include "engine/headless/HeadlessScreen.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/Window.h"

namespace {

const eng::Color kLetterbox = eng::Rgb(0x14102A);
std::atomic<bool> stopRequested{false};

void OnSignal(int) {
    stopRequested = true;
}

void LogFirstFrame() {
    const double ms = eng::StartupTimeline::SinceStart();
    eng::StartupTimeline::Mark("present");
    eng::StartupTimeline::Report();
    eng::LogInfo("first frame presented " + std::to_string(static_cast<int>(ms)) + " ms after start");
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
        AddPlayCommands(runner, driver);
        const int code = runner.RunFile(*o.script);
        scene.Quit();
        return code;
    }
    while (!stopRequested) frame();
    scene.Quit();
    return 0;
}

int RunWindow(const Options& o) {
    eng::sdl::WindowOptions wo;
    wo.software = o.software;
    auto window = eng::sdl::Window::Open(wo);
    if (!window) {
        std::cerr << "blockaway: no window can be opened here; try --headless\n";
        return 1;
    }
    GameScene* live = nullptr;
    auto draw = [&] {
        window->BeginFrame(kLetterbox);
        if (live) live->Draw(window->canvas());
        return window->frame();
    };
    FrameCapture capture([&](const eng::Rect* r) { return window->Capture(r); }, draw);
    auto audio = eng::sdl::SdlAudioDevice::Open();
    eng::StartupTimeline::Mark("audio device");
    GameScene scene(o, std::make_shared<DesktopPlatform>(), std::move(audio), &capture);
    live = &scene;
    window->onPointer = [&](const eng::PointerEvent& e) { scene.Pointer(e); };
    window->onWillEnterBackground = [&] { scene.WillEnterBackground(); };
    window->onDidEnterForeground = [&] { scene.DidEnterForeground(); };
    window->onQuit = [&] { scene.Quit(); };
    window->onKey = [&](const eng::sdl::KeyEvent& e) { scene.Key(e.key, e.down, e.repeat); };
    window->onSecondaryPress = [] { eng::Input::Main().secondaryPress.Invoke(); };

    auto last = std::chrono::steady_clock::now();
    bool first = true;
    while (!window->quitRequested() && !stopRequested) {
        window->PollEvents();
        // Minimised: the game stands still, as a phone's does in the background
        // (the clock of a tile game included), and no time passes for it.
        while (window->away() && !window->quitRequested() && !stopRequested) {
            window->WaitEvents(100);
            last = std::chrono::steady_clock::now();
        }
        const auto now = std::chrono::steady_clock::now();
        // A long stall (a dragged window, a debugger) counts as one short frame.
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        last = now;
        scene.Update(first ? 1.f / 60 : dt);
        if (first) eng::StartupTimeline::Mark("first update");
        draw();
        if (first) eng::StartupTimeline::Mark("first frame drawn");
        window->Present();
        if (first) LogFirstFrame(), first = false;
    }
    scene.Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    eng::StartupTimeline::Mark("main");
    const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "blockaway: " << parsed.error << "\n" << Usage();
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::cout << Usage();
        return 0;
    }
    std::signal(SIGTERM, OnSignal);
    if (o.headless) std::signal(SIGINT, OnSignal);  // the window gets SIGINT through SDL as a quit
    return o.headless ? RunHeadless(o) : RunWindow(o);
}
