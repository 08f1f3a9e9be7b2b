#pragma once
// The names of the game's stored keys. They live apart from PlayerPre, which
// composes and reads them, so that the range check of the store (StoredRanges)
// can name them without reaching back into the code that reads the store.

#include <string>

struct StoredKeys {
    static inline const std::string Launched = "Launched";
    static inline const std::string voiceState = "Voice";
    static inline const std::string Vibrate = "Vibrate";
    static inline const std::string tipCount = "Tip";
    static inline const std::string winsForHint = "WinsForHint";  // first wins toward the next free hint
    static inline const std::string nmBest = "NormalModeBest";
    static inline const std::string everyDay = "EveryDay";
    static inline const std::string edLevel = "EDLevel";
    static inline const std::string nPuzzleGameSave = "NPuzzleGameSave";
    static inline const std::string edNPuzzleGameSave = "EveryDayNPuzzleGameSave";
    static inline const std::string edNPuzzleLevel = "DailyChallengeLevel";
    static inline const std::string comment = "Comment";
    static inline const std::string guide = "Guide";
    static inline const std::string sysLan = "SystemLanguage";
    static inline const std::string nPuzzleCompleteCount = "NPuzzleCompleteCount";
    static inline const std::string nPuzzleLevelCount = "NPuzzleLevelCount";
    static inline const std::string bestTime = "BestTime";
    static inline const std::string edBestTime = "DilyChallenge+";  // spelled so, plus sign included
};
