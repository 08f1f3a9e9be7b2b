#pragma once
// The neutral pointer stream: what a backend makes of mouse buttons and
// fingers. One physical press reaches the game once, whichever device made it.

#include "engine/base/Math.h"

namespace eng {

enum class PointerPhase { Down, Move, Up, Cancel };
enum class PointerSource { Mouse, Touch };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    Vec2 screen;  // pixels, origin at the bottom-left of the drawable
    int id = 0;   // 0 for the mouse's left button; a finger's id for touches
    PointerSource source = PointerSource::Mouse;
};

}  // namespace eng
