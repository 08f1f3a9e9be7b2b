#pragma once
// eng::Keyboard: the desktop keys as the game sees them. The backend feeds
// every key change (SDL key names: "Escape", "Z", "H", "Left Ctrl"); the
// keyboard keeps the Ctrl and Shift state itself, so a backend that reports
// bare key names is enough, and raises `pressed` once per key that goes down
// (auto-repeat included, flagged). Panels subscribe while they are in front.
//
//   window.onKey = [](const KeyEvent& e) { eng::Keyboard::Main().Feed(e.key, e.down, e.repeat); };

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Event.h"

namespace eng {

struct KeyPress {
    std::string key;  // the backend's key name, e.g. "Z"
    bool ctrl = false;
    bool shift = false;
    bool repeat = false;
};

class Keyboard {
public:
    static Keyboard& Main();

    Event<const KeyPress&> pressed;
    // Sees every press first; returning true keeps it from `pressed` (an
    // overlay in front of every panel, such as the key help, takes the keys).
    std::function<bool(const KeyPress&)> intercept;

    // One key change from the backend.
    void Feed(std::string_view key, bool down, bool repeat = false);
    // Forgets the held modifiers (focus lost, a test's SetUp).
    void Reset() { ctrl_ = shift_ = 0; }

    bool ctrl() const { return ctrl_ != 0; }
    bool shift() const { return shift_ != 0; }

    // Case-insensitive key-name comparison ("z" names the key "Z").
    static bool Is(const KeyPress& press, std::string_view name);

private:
    int ctrl_ = 0, shift_ = 0;  // bit 0 left, bit 1 right
};

}  // namespace eng
