/*
 * Wraps SDL's calls for links, the clipboard and rumble. Haptics looks for its device on first use
 * and remembers the outcome, even a failure, so one plugged in later is not noticed.
 */
#include "engine/sdl/Desktop.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace eng::sdl {

bool OpenUrl(const std::string& url) {
    LogInfo("link: " + url);
    return SDL_OpenURL(url.c_str()) == 0;
}

bool SetClipboardText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

Haptics::~Haptics() {
    // A non-null haptic_ means the subsystem is still held. When Ready fails, it has already given
    // it back.
    if (haptic_ != nullptr) {
        SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

bool Haptics::Ready() {
    if (tried_) return haptic_ != nullptr;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
    if (SDL_NumHaptics() > 0) {
        SDL_Haptic* h = SDL_HapticOpen(0);
        // A device that opens but cannot rumble is closed again and counts as none.
        if (h != nullptr && SDL_HapticRumbleInit(h) == 0) {
            haptic_ = h;
            LogInfo(std::string("haptics: ") + SDL_HapticName(0));
            return true;
        }
        if (h != nullptr) SDL_HapticClose(h);
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    LogInfo("haptics: no haptic device");
    return false;
}

bool Haptics::Vibrate(const std::vector<int>& patternMs) {
    if (!Ready()) return false;
    Uint32 on = 0;
    // Odd entries are the on times: {0, 100, 50, 200} gives 300 ms. Negative entries count as
    // zero.
    for (size_t i = 1; i < patternMs.size(); i += 2) on += static_cast<Uint32>(std::max(patternMs[i], 0));
    if (on == 0) return true;
    return SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), 0.6f, on) == 0;
}

}  // namespace eng::sdl
