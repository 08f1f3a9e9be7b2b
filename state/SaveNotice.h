#pragma once
// What the player is told when their progress cannot be saved: the start
// menu's notice (once a run) and the line printed when the game quits with
// writes still not on disk. English and Chinese.

#include <cstddef>
#include <string>

#include "engine/base/Preferences.h"

namespace SaveNotice {

struct Texts {
    std::string title;   // "Progress cannot be saved"
    std::string reason;  // why, in the player's terms
    std::string effect;  // what it means for the run
};

Texts For(eng::SaveProblem problem, bool chinese);

// "3 changes to your progress could not be saved: <reason>"
std::string UnsavedAtQuit(size_t unsaved, eng::SaveProblem problem, bool chinese);

}  // namespace SaveNotice
