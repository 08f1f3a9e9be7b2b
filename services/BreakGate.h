#pragma once
// The game's own gate in front of the break pacing: whether the screen the player is on
// may be interrupted by an advertising break at all.
//
//   top panel                                 -> allowed
//   none                                      -> no  ("TopPanel is Null")
//   "Setting", "Pause", "MovieFree"           -> no
//   "Game" on the tutorial stage              -> no
//   anything else                             -> only once a walk-through or a mode-3
//                                                game has been started ("Guide" 1..3 = 1)

#include <array>
#include <optional>
#include <string>

struct BreakGateInput {
    std::optional<std::string> topPanel;  // the panel type's name; none when the stack is empty
    bool tutorialStage = false;           // the stage in play is the tutorial (the game state knows)
    std::array<int, 3> guide{};           // the stored "Guide" + 1, + 2, + 3
};

bool EnableShowInter(const BreakGateInput& input);
