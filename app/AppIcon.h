#pragma once
// The game's icons as pixels, drawn by the game's own renderer from the menu
// art: the window's icon and the PNGs installed for the desktop (the in-game
// wordmark's "B"), and the web page's home-screen icons (the start menu's sky
// behind its BLOCK AWAY wordmark). blockaway-icons writes both kinds.

#include <optional>

#include "engine/sdl/Capture.h"

// size x size pixels on a clear background; nullopt (logged) when no offscreen
// renderer can be made.
std::optional<eng::sdl::Image> DrawAppIcon(int size);

// size x size pixels, opaque. The wordmark stays inside the middle 80 % circle,
// so the icon also works where the system masks it to a circle.
std::optional<eng::sdl::Image> DrawWebIcon(int size);
