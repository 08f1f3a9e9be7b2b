#pragma once
// The in-game icons, drawn in code and registered with the sprite registry
// (round faces like the menu icons, so the play screen matches the menus):
//
//   Sprites/icon/zd_On, zd_Off   vibration switch, on and off
//   Sprites/icon/hint            a light bulb (hint)
//   Sprites/icon/undo            a curved arrow back (undo one move)
//   Sprites/icon/restart         a circular arrow (restart the stage)
//   Sprites/icon/giveUp          a white flag (ZUVEDA: give up, deal anew)

namespace GameSprites {

inline constexpr const char* vibrateOn = "Sprites/icon/zd_On";
inline constexpr const char* vibrateOff = "Sprites/icon/zd_Off";
inline constexpr const char* hint = "Sprites/icon/hint";
inline constexpr const char* undo = "Sprites/icon/undo";
inline constexpr const char* restart = "Sprites/icon/restart";
inline constexpr const char* giveUp = "Sprites/icon/giveUp";

// Registers every picture above (again: replaces them).
void Register();

}  // namespace GameSprites
