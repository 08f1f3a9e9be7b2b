#pragma once
// The menu art, drawn in code and registered with the sprite registry under
// the resource paths the panels use:
//
//   Sprites/icon/music_On, music_Off      sound switch of the menus
//   Sprites/icon/soundOn, soundOff        sound button of the in-game bar
//   Sprites/icon/gift_01 .. gift_03       the daily-challenge gift per challenge
//   Sprites/icon/setting, rank, contact, close, back, home, play, pause,
//                rate, share, check_On, check_Off
//   Sprites/english/language, Sprites/chinese/language     language button
//   Sprites/english/moregames, Sprites/chinese/moregames   cross-promotion button
//   Sprites/logo/logo_E, Sprites/logo/logo_C               the title wordmarks
//   Sprites/logo/appIcon                                    the game's icon (the wordmark's "B")
//
// Round icons draw their own face (a soft white disc with a shadow), so a
// button that swaps its sprite swaps its whole look.

namespace MenuSprites {

inline constexpr const char* musicOn = "Sprites/icon/music_On";
inline constexpr const char* musicOff = "Sprites/icon/music_Off";
inline constexpr const char* soundOn = "Sprites/icon/soundOn";
inline constexpr const char* soundOff = "Sprites/icon/soundOff";
inline constexpr const char* logoE = "Sprites/logo/logo_E";
inline constexpr const char* logoC = "Sprites/logo/logo_C";
inline constexpr const char* appIcon = "Sprites/logo/appIcon";

// The Chinese title of the game drawn by logo_C.
inline constexpr const char* chineseTitle = "滑块解谜";

// Registers every picture above (again: replaces them). Idempotent.
void Register();

}  // namespace MenuSprites
