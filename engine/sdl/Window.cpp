/*
 * Opens the SDL window with its renderer and canvas, turns SDL events into callbacks, and paces
 * the frames. Open() settles on hardware or software drawing before SDL's video starts, because
 * the hints depend on it. A frame runs from BeginFrame(), which fits frame_ to the current
 * drawable size, through drawing on the canvas to Present(). The input handlers use that same
 * frame_ to convert positions, so pointer events are placed by the layout of the latest frame.
 */
#include "engine/sdl/Window.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/StartupTimeline.h"

namespace eng::sdl {

namespace {

// Whether the machine has a graphics device an accelerated renderer could use.
// Without one, OpenGL is Mesa's software rasteriser, which takes a few hundred
// milliseconds to start and draws no faster than SDL's own software renderer.
bool HasGpuDevice() {
#ifdef __linux__
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    // With the error_code overload a missing /dev/dri yields an empty range instead of an
    // exception, and the function ends up returning false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
#else
    // Other systems are taken to have a graphics device; Open() still falls back if no accelerated
    // renderer can be made.
    return true;
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& o) {
    // Hints are set before video starts and the window is created, so that both see them.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    const bool software = o.software || !HasGpuDevice();
    if (software) {
        if (!o.software) LogInfo("window: no graphics device found; drawing with the software renderer");
        // SDL would otherwise put the software renderer's window surface on
        // the screen through an OpenGL texture, starting GL after all. (An
        // SDL_FRAMEBUFFER_ACCELERATION set in the environment still wins.)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // A failure here returns before a Window exists, so its destructor does not shut down
    // subsystems that never started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogError(std::string("window: SDL video failed to start: ") + SDL_GetError());
        return nullptr;
    }
    StartupTimeline::Mark("sdl init");
    // From here on an early return destroys w, whose destructor undoes the SDL start and whatever
    // had been created by then.
    std::unique_ptr<Window> w(new Window());
    int width = o.width, height = o.height;
    // One missing dimension is enough to have both replaced.
    if (width <= 0 || height <= 0) {
        // The largest phone shape the screen's usable area holds: on a
        // high-DPI screen the usable area has more points, so the window grows with it.
        SDL_Rect usable{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
        const Vec2 size = PortraitWindowSize({static_cast<float>(usable.w), static_cast<float>(usable.h)});
        width = static_cast<int>(size.x);
        height = static_cast<int>(size.y);
        LogInfo("window: " + std::to_string(width) + " x " + std::to_string(height) + " of a usable " +
                std::to_string(usable.w) + " x " + std::to_string(usable.h));
    }
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        LogError(std::string("window: cannot create the window: ") + SDL_GetError());
        return nullptr;
    }
    StartupTimeline::Mark("window");
    Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (o.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, flags);
    if (!w->renderer_ && !software) {
        LogWarning(std::string("window: no accelerated renderer (") + SDL_GetError() + "), using software");
        // The second attempt asks for software alone, without vsync; Present() then times the
        // frames itself if the renderer reports none.
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->renderer_) {
        LogError(std::string("window: cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    StartupTimeline::Mark("renderer");
    SDL_RendererInfo info;
    // Records what the renderer really provides, which may differ from the flags asked for. vsync_
    // decides the pacing in Present(), software_ whether the canvas may draw directly.
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0) {
        w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        w->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        LogInfo(std::string("window: renderer ") + info.name +
                (w->vsync_ ? " with vsync" : ", timed frames"));
    }
    // SDL's software renderer draws into the window surface; shapes can go there directly.
    std::function<SDL_Surface*()> direct;
    // The surface is fetched at each call, not stored, because SDL makes a new one after a resize.
    // The captured window pointer stays good since the canvas is destroyed before the window.
    if (w->software_) direct = [win = w->window_] { return SDL_GetWindowSurface(win); };
    w->canvas_ = std::make_unique<SdlCanvas>(w->renderer_, std::move(direct));
    w->lastPresent_ = SDL_GetPerformanceCounter();
    return w;
}

Window::~Window() {
    // Goes from dependent to owner: the canvas holds textures of the renderer, and the renderer
    // draws to the window.
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

// Sleeps until an event arrives or ms milliseconds pass, then handles everything else that is
// queued.
void Window::WaitEvents(int ms) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, ms)) Handle(e);
    PollEvents();
}

// Minimising and an app-level background event can both report the same departure. away_ lets only
// the first through, so each onWillEnterBackground is followed by a return before it can be called
// again.
void Window::Leave() {
    if (away_) return;
    away_ = true;
    if (onWillEnterBackground) onWillEnterBackground();
}

void Window::Return() {
    if (!away_) return;
    away_ = false;
    if (onDidEnterForeground) onDidEnterForeground();
}

// For a window of 400 x 800 points with a device size of 800 x 1600, the point (100, 200) becomes
// (200, 1200). The max() keeps a zero-sized window from dividing by zero.
Vec2 Window::MouseToScreen(int x, int y) const {
    // Mouse coordinates are window points; the drawable may have more pixels
    // (high DPI). Screen pixels count from the bottom-left.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = frame_.device.x / std::max(ww, 1), sy = frame_.device.y / std::max(wh, 1);
    return {x * sx, frame_.device.y - y * sy};
}

// Gives SDL's finger a small number that stays the same from press to release. The entry is erased
// on release, so a later touch gets a new number even if SDL reuses its own id.
int Window::FingerId(long long sdlFinger, bool release) {
    auto it = fingers_.find(sdlFinger);
    int id = it != fingers_.end() ? it->second : (fingers_[sdlFinger] = nextFinger_++);
    if (release) fingers_.erase(sdlFinger);
    return id;
}

void Window::Handle(const SDL_Event& e) {
    auto pointer = [this](PointerPhase phase, Vec2 screen, int id, PointerSource src) {
        if (onPointer) onPointer(PointerEvent{phase, screen, id, src});
    };
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            if (onQuit) onQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Leave();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Return();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events. They are skipped because the finger events
            // below already cover them.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_RIGHT) {
                // The right button acts on the press; its release is swallowed and never reaches
                // the pointer callbacks.
                if (e.type == SDL_MOUSEBUTTONDOWN && onSecondaryPress) onSecondaryPress();
                break;
            }
            if (e.button.button != SDL_BUTTON_LEFT) break;
            mouseHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
            pointer(mouseHeld_ ? PointerPhase::Down : PointerPhase::Up, MouseToScreen(e.button.x, e.button.y),
                    0, PointerSource::Mouse);
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only as part of a drag, so plain hovering sends nothing.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
            pointer(PointerPhase::Move, MouseToScreen(e.motion.x, e.motion.y), 0, PointerSource::Mouse);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The mirror case of the mouse check: touches that SDL makes up from the mouse are
            // skipped.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            bool up = e.type == SDL_FINGERUP;
            // Moves and releases of a finger with no recorded press are dropped. FingerId() would
            // otherwise invent a number, and the receiver would see a Move or Up without a Down.
            if (e.type != SDL_FINGERDOWN && !fingers_.contains(e.tfinger.fingerId)) break;
            int id = FingerId(e.tfinger.fingerId, up);
            // Finger coordinates are 0..1 of the window, y down.
            Vec2 screen{e.tfinger.x * frame_.device.x, (1 - e.tfinger.y) * frame_.device.y};
            pointer(e.type == SDL_FINGERDOWN ? PointerPhase::Down
                    : up                     ? PointerPhase::Up
                                             : PointerPhase::Move,
                    screen, id, PointerSource::Touch);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || !onWheel) break;
            float notches = static_cast<float>(e.wheel.y);
            // With flipped ("natural") scrolling SDL reports the opposite sign, so it is turned
            // back to keep one meaning for notches.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            int x = 0, y = 0;
            // The position is taken from SDL's current mouse state, in window points as
            // MouseToScreen() expects.
            SDL_GetMouseState(&x, &y);
            if (notches != 0) onWheel(MouseToScreen(x, y), notches);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (onKey)
                onKey(KeyEvent{SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0});
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Leave();
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN)
                Return();
            // A window that loses focus mid-drag never sends the release.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseHeld_) {
                // Also stops later motion from being sent as a drag that has been cancelled.
                mouseHeld_ = false;
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                pointer(PointerPhase::Cancel, MouseToScreen(x, y), 0, PointerSource::Mouse);
            }
            break;
        default:
            break;
    }
}

void Window::ToggleFullscreen() {
    const bool on = !fullscreen();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        LogWarning(std::string("window: fullscreen cannot be switched: ") + SDL_GetError());
}

bool Window::fullscreen() const {
    // The desktop fullscreen value includes the bit of ordinary fullscreen, so either mode counts.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// The drawable size is read every frame, so a resize or a move to another screen takes effect at
// the next one.
void Window::BeginFrame(Color letterbox) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    frame_ = CanvasFrame::Fit({static_cast<float>(w), static_cast<float>(h)});
    CanvasFrame::SetMain(frame_);
    canvas_->BeginFrame(letterbox);
    // Set after the canvas's own BeginFrame(), which resets the transform.
    canvas_->SetView(frame_.LayoutToDevice());
}

// Ends the canvas frame first so that batched shapes are in the pixels being read. It has to run
// before Present(), after which the back buffer's content is not guaranteed.
std::optional<Image> Window::Capture(const Rect* deviceRect) {
    canvas_->EndFrame();
    return ReadPixels(renderer_, deviceRect);
}

void Window::Present() {
    canvas_->EndFrame();
    SDL_RenderPresent(renderer_);
    Uint64 freq = SDL_GetPerformanceFrequency();
    if (!vsync_) {
        // Without vsync each frame is stretched to a sixtieth of a second. At a billion ticks per
        // second the target is 16,666,666 ticks after the last present; if 10,000,000 have passed,
        // the remaining 6,666,666 give a delay of 6 ms, rounded down.
        Uint64 target = lastPresent_ + freq / 60;
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < target) SDL_Delay(static_cast<Uint32>((target - now) * 1000 / freq));
    }
    // Read after the wait, so a slow frame is not made up for by shortening the ones that follow.
    lastPresent_ = SDL_GetPerformanceCounter();
}

void Window::SetIcon(const Image& icon) {
    if (icon.width <= 0 || icon.height <= 0) return;
    // The surface borrows the icon's pixels instead of copying them, so icon must outlive it, and
    // rgba must hold width * height * 4 bytes. The const_cast is there only because SDL takes a
    // plain pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(icon.rgba.data()), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        LogWarning(std::string("window: cannot make the icon surface: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface);  // SDL copies the pixels
    SDL_FreeSurface(surface);
}

// Needs no Window, so it can also report that opening one failed. It blocks until the user closes
// the box.
void ShowMessage(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), nullptr);
}

}  // namespace eng::sdl
