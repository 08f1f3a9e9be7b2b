#pragma once
// The game's panels, one value each; the panel table (assets/UIPanelType.json)
// gives each the layout it is built from.

#include <cstdint>
#include <optional>
#include <string_view>

enum class UIPanelType : int32_t {
    GameStart = 0,
    Setting = 1,
    Pause = 2,
    Game = 3,
    GameOver = 4,
    Mode3Over = 5,
    ModeNorSelect = 6,
    ModeMathSelect = 7,
    Unlock = 8,
    Comment = 9,
    MovieFree = 10,
    Levels = 11,
    EveryDay = 12,
    EveryDayOver = 13,
    None = 14,
};

// "GameStart" -> GameStart; nullopt for a name that is not a panel type.
std::optional<UIPanelType> ParseUIPanelType(std::string_view name);
// GameStart -> "GameStart"; "?" for a value outside the enumeration.
std::string_view UIPanelTypeName(UIPanelType type);
