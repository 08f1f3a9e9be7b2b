#pragma once
// The desktop window: resizable, high-DPI aware, the 720 x 1280 canvas fitted
// and letterboxed inside it, 60 frames per second (vsync when the renderer
// has it, else timed). It turns SDL's events into the engine's neutral ones:
//
//   mouse (left button) and fingers  -> onPointer, one stream; SDL makes mouse
//                                       events from touches and touches from
//                                       the mouse, and both copies are dropped
//                                       so a drag reaches the game once
//   keys                             -> onKey (SDL key names: "Escape", "AC Back", "F12")
//   the mouse wheel                  -> onWheel (the pointer's place, notches up +)
//   window close / SIGINT            -> onQuit, then quitRequested()
//   SDL_APP_WILLENTERBACKGROUND, or
//   the window minimised             -> onWillEnterBackground (flush progress here)
//   SDL_APP_DIDENTERFOREGROUND, or
//   the window shown again           -> onDidEnterForeground
//                                       (each once per time away, whichever
//                                       of the two reports it first)
//
// Including this header pulls no SDL in.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/base/CanvasFrame.h"
#include "engine/base/Pointer.h"
#include "engine/sdl/Capture.h"
#include "engine/sdl/SdlCanvas.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng::sdl {

struct WindowOptions {
    std::string title = "Blockaway";
    int width = 450, height = 800;  // window points; 0: the largest phone shape the screen holds
    bool software = false;          // force SDL's software renderer
    bool vsync = true;
};

struct KeyEvent {
    std::string key;  // SDL_GetKeyName of the key
    bool down = true;
    bool repeat = false;
};

// A message box with an OK button over the game's window (or on its own); it
// waits for the player. For what the player must hear when the game quits.
void ShowMessage(const std::string& title, const std::string& text);

class Window {
public:
    // nullptr with a log line when SDL video or the renderer cannot start.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event, calling the callbacks below.
    void PollEvents();
    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    // In the background (minimised): the program should neither step nor draw.
    bool away() const { return away_; }
    // Sleeps until an event comes or `ms` pass, then handles what is pending.
    void WaitEvents(int ms);

    // Refits the canvas frame to the current drawable size (publishing it as
    // CanvasFrame::Main), clears to the letterbox colour and sets the view.
    void BeginFrame(Color letterbox);
    // Sends the frame to the screen and, without vsync, waits out the rest of 1/60 s.
    void Present();

    // The picture the desktop shows for the window (title bar, task switcher).
    void SetIcon(const Image& icon);

    SdlCanvas& canvas() { return *canvas_; }
    const CanvasFrame& frame() const { return frame_; }
    bool software() const { return software_; }
    // Pixels of the last drawn frame (before Present), a device rectangle or all.
    std::optional<Image> Capture(const Rect* deviceRect = nullptr);

    std::function<void(const PointerEvent&)> onPointer;
    std::function<void(const KeyEvent&)> onKey;
    std::function<void()> onSecondaryPress;  // the right mouse button went down
    std::function<void(Vec2 screen, float notches)> onWheel;

    // Fullscreen on the window's display (the canvas letterboxed), or back.
    void ToggleFullscreen();
    bool fullscreen() const;
    std::function<void()> onQuit;
    std::function<void()> onWillEnterBackground;
    std::function<void()> onDidEnterForeground;

private:
    Window() = default;
    void Handle(const SDL_Event& e);
    Vec2 MouseToScreen(int x, int y) const;
    int FingerId(long long sdlFinger, bool release);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    CanvasFrame frame_;
    void Leave();
    void Return();
    bool quit_ = false, vsync_ = false, software_ = false, mouseHeld_ = false, away_ = false;
    unsigned long long lastPresent_ = 0;
    std::unordered_map<long long, int> fingers_;  // SDL finger id -> our small id
    int nextFinger_ = 1;
};

}  // namespace eng::sdl
