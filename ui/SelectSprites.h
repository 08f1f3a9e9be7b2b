#pragma once
// The art of the selection and result panels, drawn in code and registered
// with the sprite registry under the paths the panels use:
//
//   Sprites/icon/star, starGray          earned and missing star
//   Sprites/icon/suo                     the lock of a tier or stage
//   Sprites/icon/pai3, paiyy             tier badges: complete, open
//   Sprites/icon/pai                     a board level with a best time
//   Sprites/icon/reward                  the gift marker of every tenth stage
//   Sprites/icon/gift_lv_d, gift_lv_s    the stage-gift box and its lid
//   Sprites/icon/gift_0N_d, gift_0N_s    the daily gift box and lid of mode N
//   Sprites/icon/movie                   the free-hint video button
//   Sprites/level/btnBg0 .. btnBg8       stage faces: locked, then tier 1..8
//   Sprites/chinese/new, english/new     the new-record badge
//
// Every stage face carries its tier's colour so the eight tiers read apart,
// and a locked face is grey with a lock so the state does not rest on colour.

#include <string>

namespace SelectSprites {

inline constexpr const char* star = "Sprites/icon/star";
inline constexpr const char* starGray = "Sprites/icon/starGray";
inline constexpr const char* lock = "Sprites/icon/suo";
inline constexpr const char* badgeDone = "Sprites/icon/pai3";
inline constexpr const char* badgeOpen = "Sprites/icon/paiyy";

// "Sprites/level/btnBg" + index: 0 locked, 1..8 an open stage of that tier.
std::string StageFace(int index);

// Registers every picture above (again: replaces them). Idempotent.
void Register();

}  // namespace SelectSprites
