#pragma once
// Autoplay: `blockaway --headless --autoplay MODE TIER FIRST LAST` plays the
// stages FIRST..LAST of a tier of UNBLOCK (1) or ESCAPE (2). Each stage is
// opened as the stage grid opens it and played by following the hint
// solver's steps with real drags (PlayDriver); it passes when the result panel
// came up, the move counter equals the stage's bestStep and the stored star
// key <mode>-<tier>-<stage> holds 3. One line per stage on stdout, then a
// summary with the time taken; exit 0 only when every stage passed.
//
// A stage counts as the player's win: its stars, move record and the stages
// it opens are stored in the data folder, so later stages of a fresh folder
// open as they are reached.

#include <functional>

#include "app/Options.h"

class GameScene;

int RunAutoplay(GameScene& scene, const AutoplayRange& range, std::function<void()> update,
                std::function<void()> draw);
