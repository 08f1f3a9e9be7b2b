#pragma once
// The game in a window, run one frame at a time by a driver: the desktop
// calls Step() in a loop, the web page once per browser animation frame.
// Everything the loop needs between frames (window, sound device, scene, the
// last frame's time) lives here rather than on a driver's stack, so a step
// can return to the browser between frames.
//
//   Step():  the window's pending events, then (unless the window is away)
//            the game's update by the time since the last step, drawing and
//            presenting.

#include <chrono>
#include <functional>
#include <memory>

#include "app/FrameCapture.h"
#include "app/GameScene.h"
#include "app/Options.h"
#include "engine/sdl/Window.h"
#include "services/Platform.h"

// The log line of the first frame on the screen, with the start-up timeline.
void LogFirstFrame();

class WindowGame {
public:
    enum class Outcome {
        Ran,   // a frame was updated and presented
        Away,  // the window is in the background: nothing stepped, no time passed
        Done,  // the game is to end; the driver calls Finish()
    };

    // nullptr with a log line when no window can be opened. `stop` says that
    // a signal asked the game to end; `window` gives the window's size (the
    // software flag comes from the options).
    static std::unique_ptr<WindowGame> Open(const Options& options, std::shared_ptr<Platform> platform,
                                            std::function<bool()> stop, eng::sdl::WindowOptions window = {});
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    Outcome Step();
    // How long the last step that ran spent in each of its parts, in milliseconds.
    struct StepParts {
        float events = 0, update = 0, draw = 0, present = 0;
    };
    const StepParts& lastStep() const { return lastStep_; }
    void Finish();  // the game's quit: progress flushed, managers ended; once

    eng::sdl::Window& window() { return *window_; }
    GameScene& scene() { return *scene_; }

private:
    WindowGame() = default;
    void Draw();

    std::unique_ptr<eng::sdl::Window> window_;
    std::unique_ptr<FrameCapture> capture_;
    std::unique_ptr<GameScene> scene_;
    std::function<bool()> stop_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    StepParts lastStep_;
    bool first_ = true;
    bool finished_ = false;
};
