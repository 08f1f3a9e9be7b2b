/*
 * Translates panel types to and from names through one table whose order must match the enum:
 * "Pause" sits at index 2, its value.
 */
#include "ui/UIPanelType.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 15> kNames = {
    "GameStart", "Setting",       "Pause",          "Game",         "GameOver",
    "Mode3Over", "ModeNorSelect", "ModeMathSelect", "Unlock",       "Comment",
    "MovieFree", "Levels",        "EveryDay",       "EveryDayOver", "None"};
}

std::optional<UIPanelType> ParseUIPanelType(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<UIPanelType>(i);
    return std::nullopt;
}

std::string_view UIPanelTypeName(UIPanelType type) {
    // A negative value wraps to a huge index and so also yields "?".
    auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}
