#pragma once
// The game data without which nothing can be shown: the panel table and the
// block templates. A missing level file only costs its tier (the stage lists
// say so), but without these the game would open a blank screen.

#include <optional>
#include <string>

// The first required file missing under the assets root, as a full path; none when all are there.
std::optional<std::string> MissingRequiredAsset();
