#pragma once
// What the desktop offers the game's services: a browser for links, the
// clipboard and, where one is plugged in, a haptic device. Including this
// header pulls no SDL in.
//
// SDL_OpenURL reports success whenever it could start the system's opener,
// even when no browser ever shows the page, so OpenUrl only says that the
// link was handed on, and logs "link: <url>" in every case.

#include <string>
#include <vector>

namespace eng::sdl {

// True when the system's opener accepted the link.
bool OpenUrl(const std::string& url);
// False when there is no clipboard (no video subsystem, or SDL refused).
bool SetClipboardText(const std::string& text);

// The first haptic device, opened on first use.
class Haptics {
public:
    Haptics() = default;
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    // Plays the "on" parts of an off / on pattern (milliseconds, starting with
    // off) as one rumble of their total length. False: no haptic device.
    bool Vibrate(const std::vector<int>& patternMs);
    // Whether a haptic device is there (asked of SDL once).
    bool Available() { return Ready(); }

private:
    bool Ready();
    void* haptic_ = nullptr;  // SDL_Haptic
    bool tried_ = false;
};

}  // namespace eng::sdl
