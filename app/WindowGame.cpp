/*
 * Builds the window, the frame capture, the sound device and the scene, joins them by callbacks,
 * and then runs the game one step per call. Input reaches the scene through the window's handlers
 * while a step polls events; the same step then updates, draws and presents, timing each part. The
 * first step is special: it gets a fixed time and reports the start-up timeline. The quit work
 * sits behind a flag, so the driver and the destructor can both ask for it.
 */
#include "app/WindowGame.h"

#include <algorithm>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Input.h"
#include "engine/base/Log.h"
#include "engine/base/StartupTimeline.h"
#include "engine/sdl/SdlAudio.h"

namespace {

const eng::Color kLetterbox = eng::Rgb(0x14102A);

}  // namespace

void LogFirstFrame() {
    // Read before the mark and the report, so their own cost is not in the logged figure.
    const double ms = eng::StartupTimeline::SinceStart();
    eng::StartupTimeline::Mark("present");
    eng::StartupTimeline::Report();
    eng::LogInfo("first frame presented " + std::to_string(static_cast<int>(ms)) + " ms after start");
}

std::unique_ptr<WindowGame> WindowGame::Open(const Options& o, std::shared_ptr<Platform> platform,
                                             std::function<bool()> stop, eng::sdl::WindowOptions wo) {
    wo.software = o.software;
    wo.width = wo.height = 0;  // the largest phone shape the screen holds
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<WindowGame> g(new WindowGame());
    g->window_ = eng::sdl::Window::Open(wo);
    if (!g->window_) return nullptr;
    g->stop_ = std::move(stop);
    // The callbacks hold plain pointers to the window and the game. Both stay valid when the
    // returned unique_ptr is moved, since the objects themselves do not move.
    g->capture_ = std::make_unique<FrameCapture>(
        [w = g->window_.get()](const eng::Rect* r) { return w->Capture(r); },
        [w = g->window_.get(), game = g.get()] {
            game->Draw();
            return w->frame();
        });
    auto audio = eng::sdl::SdlAudioDevice::Open();
    eng::StartupTimeline::Mark("audio device");
    g->scene_ = std::make_unique<GameScene>(o, std::move(platform), std::move(audio), g->capture_.get());
    GameScene& scene = *g->scene_;
    eng::sdl::Window& window = *g->window_;
    window.onPointer = [&scene](const eng::PointerEvent& e) { scene.Pointer(e); };
    window.onWillEnterBackground = [&scene] { scene.WillEnterBackground(); };
    window.onDidEnterForeground = [&scene] { scene.DidEnterForeground(); };
    window.onQuit = [&scene] { scene.Quit(); };
    window.onKey = [&scene, w = &window](const eng::sdl::KeyEvent& e) {
        // Holding F11 down toggles once, as repeats are skipped. The key is still passed on to the
        // scene.
        if (e.key == "F11" && e.down && !e.repeat) w->ToggleFullscreen();
        scene.Key(e.key, e.down, e.repeat);
    };
    window.onWheel = [&scene](eng::Vec2 screen, float notches) { scene.Wheel(screen, notches); };
    window.onSecondaryPress = [] { eng::Input::Main().secondaryPress.Invoke(); };
    return g;
}

// Members go in reverse order: the scene before the capture and the window
// whose callbacks point into it.
WindowGame::~WindowGame() {
    // Runs before any member is destroyed, so the scene can still quit with its window and capture
    // in place. It does nothing if the driver has already finished the game or if Open failed
    // before there was a scene.
    Finish();
}

void WindowGame::Draw() {
    window_->BeginFrame(kLetterbox);
    // The capture's callback can reach this from the moment it is made, which is before the scene
    // exists; then only the background is begun.
    if (scene_) scene_->Draw(window_->canvas());
}

WindowGame::Outcome WindowGame::Step() {
    if (window_->quitRequested() || stop_()) return Outcome::Done;
    const auto polled = std::chrono::steady_clock::now();
    window_->PollEvents();
    // Asked again because the events just polled may have brought the quit; no further frame is
    // run after it.
    if (window_->quitRequested() || stop_()) return Outcome::Done;
    const auto now = std::chrono::steady_clock::now();
    auto since = [](std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t).count();
    };
    // In the background the game stands still, as a phone's does (the clock
    // of a tile game included), and no time passes for it.
    if (window_->away()) {
        // Moved along while away, or the first frame back would be charged with the absence, up to
        // the 0.1 s cap.
        last_ = now;
        return Outcome::Away;
    }
    // A long stall (a dragged window, a debugger, a hidden tab) counts as one short frame.
    const float dt = std::min(std::chrono::duration<float>(now - last_).count(), 0.1f);
    last_ = now;
    // Steps that end as Away or Done return above, so lastStep_ keeps the figures of the last
    // frame that ran.
    lastStep_.events = std::chrono::duration<float, std::milli>(now - polled).count();
    // On the first frame last_ still dates from the object's construction, so dt would count the
    // loading of the scene; a load of 0.8 s would give 0.1 instead of 1/60.
    scene_->Update(first_ ? 1.f / 60 : dt);
    lastStep_.update = since(now);
    if (first_) eng::StartupTimeline::Mark("first update");
    const auto drawn = std::chrono::steady_clock::now();
    Draw();
    lastStep_.draw = since(drawn);
    if (first_) eng::StartupTimeline::Mark("first frame drawn");
    const auto presented = std::chrono::steady_clock::now();
    window_->Present();
    lastStep_.present = since(presented);
    // Cleared last, since the start-up marks above test it too.
    if (first_) LogFirstFrame(), first_ = false;
    return Outcome::Ran;
}

void WindowGame::Finish() {
    if (finished_ || !scene_) return;
    // Set before Quit(), so a call to Finish() from within it returns at once.
    finished_ = true;
    scene_->Quit();
}
