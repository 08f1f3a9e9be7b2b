#pragma once
// The game's icon as pixels: the window's icon, and the PNGs installed for the
// desktop (blockaway-icons writes them at build time). Drawn by the game's own
// renderer from the menu art, so every icon is the in-game wordmark's "B".

#include <optional>

#include "engine/sdl/Capture.h"

// size x size pixels on a clear background; nullopt (logged) when no offscreen
// renderer can be made.
std::optional<eng::sdl::Image> DrawAppIcon(int size);
