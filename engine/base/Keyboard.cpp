/*
 * Turns the backend's key changes into presses. Feed first absorbs the Ctrl and Shift keys, down
 * or up, into per-side bits, then offers any other key going down to intercept, and raises pressed
 * only if that declines.
 */
#include "engine/base/Keyboard.h"

#include <cctype>

namespace eng {

namespace {
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void SetBit(int& bits, int bit, bool on) {
    bits = on ? (bits | bit) : (bits & ~bit);
}
}  // namespace

Keyboard& Keyboard::Main() {
    static Keyboard keyboard;
    return keyboard;
}

bool Keyboard::Is(const KeyPress& press, std::string_view name) {
    return SameName(press.key, name);
}

void Keyboard::Feed(std::string_view key, bool down, bool repeat) {
    // Each side has its own bit: with both Ctrls held (3), releasing the left leaves 2, so ctrl()
    // stays true.
    if (SameName(key, "Left Ctrl")) return SetBit(ctrl_, 1, down);
    if (SameName(key, "Right Ctrl")) return SetBit(ctrl_, 2, down);
    if (SameName(key, "Left Shift")) return SetBit(shift_, 1, down);
    if (SameName(key, "Right Shift")) return SetBit(shift_, 2, down);
    if (!down || key.empty()) return;
    const KeyPress press{std::string(key), ctrl(), shift(), repeat};
    if (intercept && intercept(press)) return;
    pressed.Invoke(press);
}

}  // namespace eng
