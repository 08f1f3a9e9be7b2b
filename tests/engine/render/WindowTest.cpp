/*
 * Feeds made-up SDL events to a real window and checks what comes out of its callbacks, its state
 * and its pixels. The fixture opens the window, starts a frame and records pointer and key events
 * in vectors. Tests put events on SDL's queue, where they stay until PollEvents hands them to the
 * callbacks, so results are read only after a poll. The drawing test uses the frame begun in the
 * fixture instead of events.
 */
#include "engine/sdl/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace eng;

namespace {
// SDL's dummy video driver gives a real window and software renderer without a display.
class WindowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its video part starts, so it must be set before the window
        // opens. The 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        window = sdl::Window::Open({"test", 360, 640, true, false});
        ASSERT_TRUE(window);
        // This background colour is what the capture test later expects in the corner its
        // rectangle doesn't reach.
        window->BeginFrame(Rgb(0));
        window->onPointer = [this](const PointerEvent& e) { pointers.push_back(e); };
        window->onKey = [this](const sdl::KeyEvent& k) { keys.push_back(k.key); };
        window->PollEvents();  // the window's own start-up events
        pointers.clear();
    }
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // Positions are window pixels from the top left. SDL_Event is a union, so the motion and
    // button members must be filled according to the type; writing the wrong one would put the
    // coordinates where the reader doesn't look.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which, e.motion.x = x, e.motion.y = y;
        } else {
            e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
        }
        Push(e);
    }
    // Finger positions are fractions of the window, not pixels: 0.5 across a width of 360 is 180.
    // SDL_MOUSE_TOUCHID as the touch marks an event SDL derived from the mouse.
    void Finger(Uint32 type, float x, float y, SDL_FingerID id, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch, e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
        Push(e);
    }
    std::unique_ptr<sdl::Window> window;
    std::vector<PointerEvent> pointers;
    std::vector<std::string> keys;
};
}  // namespace

TEST_F(WindowEvents, OnePhysicalPressReachesTheGameOnce) {
    // A finger, plus the mouse events SDL makes from it: only the finger counts.
    Finger(SDL_FINGERDOWN, 0.5f, 0.25f, 77);
    // Same spot as the finger before it (0.25 of 640 is 160), so counting both would give a second
    // Down for one press.
    Mouse(SDL_MOUSEBUTTONDOWN, 180, 160, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERMOTION, 0.5f, 0.5f, 77);
    Mouse(SDL_MOUSEMOTION, 180, 320, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERUP, 0.5f, 0.5f, 77);
    Mouse(SDL_MOUSEBUTTONUP, 180, 320, SDL_TOUCH_MOUSEID);
    // A mouse press, plus the touch events SDL makes from it: only the mouse counts.
    Mouse(SDL_MOUSEMOTION, 10, 10);  // hovering: no button, no event
    Mouse(SDL_MOUSEBUTTONDOWN, 90, 160);
    Finger(SDL_FINGERDOWN, 0.25f, 0.25f, 1, SDL_MOUSE_TOUCHID);
    Mouse(SDL_MOUSEMOTION, 100, 160);
    Mouse(SDL_MOUSEBUTTONUP, 100, 160);
    Finger(SDL_FINGERUP, 0.25f, 0.25f, 1, SDL_MOUSE_TOUCHID);
    // A finger lifted that was never down is ignored.
    Finger(SDL_FINGERUP, 0.1f, 0.1f, 5);
    window->PollEvents();

    // Thirteen events go in and six must come out. The first finger, at (0.5, 0.25), is pixel
    // (180, 160) from the top, and 640 - 160 gives the expected y of 480.
    struct Expect {
        PointerPhase phase;
        PointerSource src;
        Vec2 screen;
    } expect[] = {
        {PointerPhase::Down, PointerSource::Touch, {180, 480}},  // y measured from the bottom
        {PointerPhase::Move, PointerSource::Touch, {180, 320}},
        {PointerPhase::Up, PointerSource::Touch, {180, 320}},
        {PointerPhase::Down, PointerSource::Mouse, {90, 480}},
        {PointerPhase::Move, PointerSource::Mouse, {100, 480}},
        {PointerPhase::Up, PointerSource::Mouse, {100, 480}},
    };
    // Must stop the test on a mismatch, because the loop indexes expect by the size of pointers.
    ASSERT_EQ(pointers.size(), std::size(expect));
    for (size_t i = 0; i < pointers.size(); ++i) {
        EXPECT_EQ(pointers[i].phase, expect[i].phase) << i;
        EXPECT_EQ(pointers[i].source, expect[i].src) << i;
        EXPECT_EQ(pointers[i].screen, expect[i].screen) << i;
    }
    EXPECT_EQ(pointers[0].id, pointers[2].id) << "a finger keeps its id for the whole press";
}

TEST_F(WindowEvents, LifecycleAndKeysReachTheirCallbacks) {
    int background = 0, quits = 0;
    window->onWillEnterBackground = [&] { ++background; };
    window->onQuit = [&] { ++quits; };
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    Push(e);
    // Clears the whole union, so no field of the previous event leaks into the next one.
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    Push(e);
    e = {};
    e.type = SDL_QUIT;
    Push(e);
    window->PollEvents();
    EXPECT_EQ(background, 1);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(window->quitRequested());
    EXPECT_EQ(keys, std::vector<std::string>{"Escape"});
}

// Window events and app events can both announce the same departure or return. The callbacks must
// fire only when away() changes, whichever source speaks first.
TEST_F(WindowEvents, MinimisingIsGoingToTheBackgroundOncePerTimeAway) {
    int left = 0, returned = 0;
    window->onWillEnterBackground = [&] { ++left; };
    window->onDidEnterForeground = [&] { ++returned; };
    // Polls after each push, so a step's counts reflect that step and not a later one.
    auto windowEvent = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
        window->PollEvents();
    };
    auto appEvent = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        Push(e);
        window->PollEvents();
    };
    // The counts are running totals, so the rows depend on their order. RESTORED raises returned
    // from 0 to 1 after the minimise, but leaves it at 1 two rows later, when the window is no
    // longer away.
    struct Step {
        const char* what;
        std::function<void()> happen;
        int left, returned;
        bool away;
    };
    const Step steps[] = {
        {"shown at start: not a return", [&] { windowEvent(SDL_WINDOWEVENT_SHOWN); }, 0, 0, false},
        {"minimised", [&] { windowEvent(SDL_WINDOWEVENT_MINIMIZED); }, 1, 0, true},
        {"the system reports it too", [&] { appEvent(SDL_APP_WILLENTERBACKGROUND); }, 1, 0, true},
        {"restored", [&] { windowEvent(SDL_WINDOWEVENT_RESTORED); }, 1, 1, false},
        {"the system reports the return too", [&] { appEvent(SDL_APP_DIDENTERFOREGROUND); }, 1, 1, false},
        {"restored from maximised: not a return", [&] { windowEvent(SDL_WINDOWEVENT_RESTORED); }, 1, 1,
         false},
        {"sent away by the system", [&] { appEvent(SDL_APP_WILLENTERBACKGROUND); }, 2, 1, true},
        {"back, maximised", [&] { windowEvent(SDL_WINDOWEVENT_MAXIMIZED); }, 2, 2, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.happen();
        EXPECT_EQ(left, step.left);
        EXPECT_EQ(returned, step.returned);
        EXPECT_EQ(window->away(), step.away);
    }
}

TEST_F(WindowEvents, DrawsAndCapturesThroughTheSoftwareRenderer) {
    EXPECT_TRUE(window->software());
    EXPECT_EQ(window->frame().scale, 0.5f);
    window->canvas().FillRect({-100, -100, 200, 200}, Rgb(0x00FF00));
    // Taken before Present, since SDL treats the back buffer's content as undefined once it has
    // been presented.
    auto img = window->Capture();
    ASSERT_TRUE(img);
    // The rectangle covers the origin, which lands in the middle of the window: half of 360 by 640
    // is (180, 320).
    EXPECT_EQ(img->At(180, 320), Rgb(0x00FF00));
    EXPECT_EQ(img->At(5, 5), Rgb(0));
    window->Present();
}
