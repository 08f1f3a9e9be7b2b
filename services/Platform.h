#pragma once
// What the services reach on the device: the host that opens links, copies text, vibrates
// and answers a few questions about the installation. engine/sdl implements it for the
// desktop; NullPlatform stands in where there is no such host (headless runs, tests).
//
// The return values say only whether a request was handed on, never that the player saw
// anything: a browser asked to open a link may still show nothing.

#include <string>
#include <vector>

class Platform {
public:
    virtual ~Platform() = default;

    // Asks the system to show the link in a browser. False: there is no browser to ask.
    virtual bool OpenUrl(const std::string& url) = 0;
    // Asks the host to open its own app store (the "oppo" channel). False: it has none.
    virtual bool OpenOwnAppStore() { return false; }
    // The system share sheet. False: there is none (the services then copy the text).
    virtual bool ShowShareSheet(const std::string& title, const std::string& text) { return false; }
    // False: there is no clipboard.
    virtual bool SetClipboard(const std::string& text) = 0;
    // Host method "StartShock": a vibration pattern of alternating off / on milliseconds,
    // starting with off; `repeat` -1 plays it once. False: no haptic device.
    virtual bool Vibrate(const std::vector<int>& patternMs, int repeat) = 0;
    // Whether a vibration can be felt at all (a phone, a plugged-in rumble device).
    virtual bool HasHaptics() { return false; }
    // Host method "getChannelName": the distribution channel ("googleplay", "oppo", ...).
    virtual std::string ChannelName() = 0;
    // Host method "isSDKEnable": whether the makers' services are switched on in this build.
    virtual bool IsSDKEnable() = 0;
    // The device's locale, such as "zh_CN.UTF-8", "zh-Hans" or "en_US".
    virtual std::string DeviceLocale() = 0;
};

// No browser, clipboard or haptics; channel "desktop"; the locale from LC_ALL,
// LC_MESSAGES or LANG (in that order), "en_US" when none is set.
class NullPlatform : public Platform {
public:
    bool OpenUrl(const std::string& url) override { return false; }
    bool SetClipboard(const std::string& text) override { return false; }
    bool Vibrate(const std::vector<int>& patternMs, int repeat) override { return false; }
    std::string ChannelName() override { return "desktop"; }
    bool IsSDKEnable() override { return false; }
    std::string DeviceLocale() override;
};

// The language part of a locale name, lower case: "zh" for "zh_CN.UTF-8" and "zh-Hans".
std::string LocaleLanguage(const std::string& locale);
