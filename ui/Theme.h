#pragma once
// The look of the menus in one place: palette, type sizes and the shapes that
// every panel shares. Panels take their colours from here so that the start
// menu, the selections and the dialogs read as one game.

#include "engine/base/Canvas.h"

namespace Theme {

using eng::Color;
using eng::Rgb;

// ---- palette --------------------------------------------------------------
// The sky behind every menu: a soft blue to violet wash.
inline constexpr Color skyTop = Rgb(0x5AA9FF);
inline constexpr Color skyBottom = Rgb(0x8A6CF2);
inline constexpr Color skyBlock = Rgb(0xFFFFFF, 34);  // the faint floating blocks on the sky

inline constexpr Color ink = Rgb(0x3A3F63);        // text on light cards
inline constexpr Color inkSoft = Rgb(0x7A80A6);    // secondary text on light cards
inline constexpr Color paper = Rgb(0xFFFFFF);      // card faces
inline constexpr Color paperEdge = Rgb(0xE6E8F5);  // card outlines, separators
inline constexpr Color shadow = Rgb(0x2A1F66, 70);
inline constexpr Color textShadow = Rgb(0x2A1F66, 110);
inline constexpr Color dim = Rgb(0x14102E, 150);  // the backdrop behind a dialog

// A gradient pair, top colour first.
struct Gradient {
    Color top, bottom;
};
inline constexpr Gradient unblockFace{Rgb(0xFFB648), Rgb(0xFF7A3D)};  // mode 1, warm orange
inline constexpr Gradient escapeFace{Rgb(0x5EDB9A), Rgb(0x23B27A)};   // mode 2, fresh green
inline constexpr Gradient nPuzzleFace{Rgb(0xFF86C0), Rgb(0xE2508F)};  // mode 3, berry pink
inline constexpr Gradient dailyFace{Rgb(0xFFE067), Rgb(0xFFAE2B)};    // the daily challenge, gold
inline constexpr Gradient primaryFace{Rgb(0x5FC8FF), Rgb(0x3D86F0)};  // the main action of a dialog
inline constexpr Gradient quietFace{Rgb(0xF3F4FB), Rgb(0xDADDF0)};    // the second action of a dialog
inline constexpr Gradient iconFace{Rgb(0xFFFFFF), Rgb(0xE4E7F7)};     // round icon buttons
inline constexpr Gradient dangerFace{Rgb(0xFF8A80), Rgb(0xF0524A)};   // close buttons
inline constexpr Gradient titleRibbon{Rgb(0xFF9E5E), Rgb(0xF2645A)};  // dialog title ribbons

inline constexpr Color iconGlyph = Rgb(0x5B5FD6);  // glyphs on round icon buttons
inline constexpr Color iconOff = Rgb(0xA3A7C2);    // glyphs of a switched-off state

// ---- type -----------------------------------------------------------------
inline constexpr float titleSize = 64;    // panel titles
inline constexpr float buttonSize = 48;   // words on the big mode buttons
inline constexpr float bodySize = 34;     // dialog text
inline constexpr float captionSize = 26;  // captions under icons, small badges

// ---- shapes ---------------------------------------------------------------
inline constexpr float cardRadius = 36;
inline constexpr float buttonRadius = 44;
inline constexpr float iconDiameter = 104;  // round icon buttons
inline constexpr eng::Vec2 shadowOffset{0, -10};

}  // namespace Theme
