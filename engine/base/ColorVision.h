#pragma once
// How colours look to a player with red-green colour blindness, and how far
// apart two colours look. The simulation is the full-severity model of
// Machado, Oliveira and Fernandes (2009), applied in linear RGB; distance
// is CIE76 delta E in CIELAB (D65): about 2 is just noticeable, 10 and more
// tell two pieces apart at a glance.

#include <string_view>

#include "engine/base/Color.h"

namespace eng {

enum class ColorVision { Normal, Deuteranopia, Protanopia };

std::string_view ColorVisionName(ColorVision v);  // "normal", "deuteranopia", "protanopia"

// The colour as seen with `vision` (alpha kept).
Color SeenAs(Color c, ColorVision vision);

// CIE76 delta E between two colours as they are (alpha ignored).
float DeltaE(Color a, Color b);

// DeltaE of the two as seen with `vision`.
inline float SeenDeltaE(Color a, Color b, ColorVision vision) {
    return DeltaE(SeenAs(a, vision), SeenAs(b, vision));
}

}  // namespace eng
