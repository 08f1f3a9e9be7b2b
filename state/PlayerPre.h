#pragma once
// Every stored key of the game (their names are in StoredKeys) and the helpers
// that compose the per-stage and per-level keys. Composed keys join plain
// decimal numbers: mode 1, tier 3, stage 12 is "1-3-12"; its move record is
// "NormalModeBest-1-3-12"; the best time of number-tile level 4 is "BestTime4".
// All reads and writes go to Prefs::Store().

#include <array>
#include <string>
#include <string_view>

#include "state/StoredKeys.h"

struct PlayerPre : StoredKeys {
    // Completion counts reported to the attribution service, ascending.
    static constexpr std::array<int, 10> unblockCompleteLevel{1, 2, 3, 4, 5, 10, 25, 50, 100, 200};
    static constexpr std::array<int, 10> escapeCompleteLevel{1, 2, 3, 4, 5, 10, 20, 30, 40, 50};
    static constexpr std::array<int, 10> npuzzleCompleteLevel{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    static constexpr std::array<int, 10> unblockCompleteTotal{5, 10, 50, 100, 200, 300, 400, 800, 1000, 1600};
    static constexpr std::array<int, 10> escapeCompleteTotal{5, 10, 25, 50, 100, 150, 200, 250, 300, 400};
    static constexpr std::array<int, 9> npuzzleCompleteTotal{1, 2, 5, 10, 20, 25, 30, 40, 50};

    // Composed keys.
    static std::string LvKey(int mode, int level, int lv);      // "<mode>-<tier>-<stage>"
    static std::string NmBestKey(int mode, int level, int lv);  // "NormalModeBest-<mode>-<tier>-<stage>"
    static std::string EveryDayKey(int mode);                   // "EveryDay<n>" (int; "EveryDay" is a string)
    static std::string EdLevelKey(int mode);                    // "EDLevel<n>"
    static std::string NPuzzleGameSaveKey(int level);           // "NPuzzleGameSave<level>"
    static std::string GuideKey(int mode);                      // "Guide<n>"
    static std::string NPuzzleCompleteCountKey(int level);
    static std::string NPuzzleLevelCountKey(int level);
    static std::string BestTimeKey(int level);    // "BestTime<level>"
    static std::string EDBestTimeKey(int level);  // "DilyChallenge+<level>"

    // Stage states: absent locked, 0 open, 1..3 passed with that many stars.
    // SetLvKey writes nothing unless mode is 1 or 2, 1 <= level <= 8 and 1 <= lv <= 200.
    static void SetLvKey(int mode, int level, int lv, int value);
    static int GetLvKey(int mode, int level, int lv, int defaultValue);
    static bool HasLvKey(std::string_view mode, int level, int lv);
    static bool HasLvKey(int mode, int level, int lv);

    static void SetVoiceState(int state);
    static int GetVoiceState();  // 0 (off) when absent

    static void SetBestTime(int level, float value);
    static float GetBestTime(int level, float defuslt);
    static void SetEDBestTime(int level, float value);
    static float GetEDBestTime(int level, float defuslt);
};
