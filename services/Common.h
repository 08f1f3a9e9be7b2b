#pragma once
// Small services the game reaches directly: the device language, the diagnostic switch
// and the toast.

#include <string>
#include <string_view>

class Common {
public:
    // True when the device's locale is a Chinese one (language "zh").
    static bool DeviceIsChinese();
    // The language of the services' own texts: the configured answer, else the device's.
    static bool ChineseTexts();
};

class ResetAD {
public:
    // Toggles the services' diagnostic mode, which the UI reads to show the build date.
    static void AdLogSwitch();
    static bool Diagnostic();
    // One of the services' own diagnostic lines: written out (info) while the
    // diagnostic mode is on, kept to the debug level while it is off.
    static void Trace(std::string_view line);
};

class Toast {
public:
    // Shows the text in the toast, restarting it when it is already up.
    static void PopTip(const std::string& tip);
};
