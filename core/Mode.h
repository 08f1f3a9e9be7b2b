#pragma once
// The game's modes and everything that differs between them as data: one row per mode.
// The mode's number (1, 2, 3) is what the store, the level files and the daily draws keep
// ("1-1-1", "LevelData/2-3.json", "Guide3"), so it stays the mode's value.
//
// Adding a mode: a row in kModes, a rules module in core/ (its board state and moves) and a
// play area in ui/ (PlayAreas.cpp); docs/HACKING.md walks through it.

#include <array>
#include <string>

#include "core/Level.h"

enum class Mode : int {
    None = 0,  // a number that names no mode (nothing selected yet, or a broken value)
    Unblock = 1,
    Escape = 2,
    Tiles = 3,  // ZUVEDA, the number tiles
};

struct ModeInfo {
    Mode mode;
    const char* name;       // the code's name, "Unblock"
    const char* trackName;  // the analytics events' suffix: "Complete_<trackName>", "Hit<trackName>"
    bool sliding;           // blocks slide on a fixed board (UNBLOCK, ESCAPE); else number tiles
    int rows, cols;         // the board; 0 for the tile boards, whose size is the tier
    int tiers;              // tiers (for the tiles: board sizes 3 x 3 .. 10 x 10)
    int stagesPerTier;      // stages in one level file; 0 where there is no level file
    Cell exitCell;          // where the block that must leave stands when it goes; (-1, -1) for none
    const char* chineseNumeral;  // the mode's number in the Chinese top bar
};

inline constexpr std::array<ModeInfo, 3> kModes{{
    {Mode::Unblock, "Unblock", "Unblock", true, 6, 6, 8, 200, Cell(2, 4), "一"},
    {Mode::Escape, "Escape", "Escape", true, 5, 4, 8, 50, Cell(3, 1), "二"},
    {Mode::Tiles, "Tiles", "nPuzzle", false, 0, 0, 8, 0, Cell(-1, -1), "三"},
}};

// The mode a stored or selected number names; Mode::None for any other number.
constexpr Mode ModeOf(int number) {
    for (const ModeInfo& m : kModes)
        if (static_cast<int>(m.mode) == number) return m.mode;
    return Mode::None;
}

constexpr int Number(Mode mode) {
    return static_cast<int>(mode);
}

// The row of a mode, or nullptr for Mode::None.
constexpr const ModeInfo* FindMode(Mode mode) {
    for (const ModeInfo& m : kModes)
        if (m.mode == mode) return &m;
    return nullptr;
}

// The mode's place in kModes (0 for the first row), -1 for Mode::None. Lists
// kept per mode in a file (the escape block templates) follow the table's order.
constexpr int ModeIndex(Mode mode) {
    for (size_t i = 0; i < kModes.size(); ++i)
        if (kModes[i].mode == mode) return static_cast<int>(i);
    return -1;
}

constexpr bool IsSliding(Mode mode) {
    const ModeInfo* m = FindMode(mode);
    return m && m->sliding;
}

// Stages in one level file of the mode; 0 for a mode without level files or no mode.
constexpr int StagesPerTier(Mode mode) {
    const ModeInfo* m = FindMode(mode);
    return m ? m->stagesPerTier : 0;
}

// The analytics suffix of the mode; `fallback` for no mode.
constexpr const char* TrackName(Mode mode, const char* fallback) {
    const ModeInfo* m = FindMode(mode);
    return m ? m->trackName : fallback;
}

// "LevelData/<mode>-<tier>.json", the level file of a sliding mode's tier (by the mode's
// number, so a log line can name the file a broken number asked for).
std::string LevelFileName(int mode, int tier);
