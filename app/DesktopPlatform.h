#pragma once
// The services' platform on the desktop: links go to the system's opener, the
// clipboard is SDL's, vibration uses a haptic device where one is plugged in.
// The locale is read as NullPlatform reads it (LC_ALL, LC_MESSAGES, LANG).

#include "engine/sdl/Desktop.h"
#include "services/Platform.h"

class DesktopPlatform : public NullPlatform {
public:
    bool OpenUrl(const std::string& url) override { return eng::sdl::OpenUrl(url); }
    bool SetClipboard(const std::string& text) override { return eng::sdl::SetClipboardText(text); }
    bool Vibrate(const std::vector<int>& patternMs, int repeat) override {
        return haptics_.Vibrate(patternMs);
    }
    bool HasHaptics() override { return haptics_.Available(); }

private:
    eng::sdl::Haptics haptics_;
};
