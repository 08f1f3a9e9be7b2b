#pragma once
// Hints where no advertising network can ever answer (the desktop game): the
// free-hint offer (watch a video for a hint) would only ever say "No
// resource", so it is not shown, and instead every kStagesPerHint-th first win
// of an UNBLOCK or ESCAPE stage gives one hint. The wins toward the next hint
// are kept under "WinsForHint".

#include <string>

namespace WinHints {

inline constexpr int kStagesPerHint = 5;

// Whether the free-hint offer can ever pay out (an advertising network that may have a video).
bool VideoOfferPossible();
// Counts a first win when the offer cannot pay; true when it gave a hint.
bool CountFirstWin();

// The hint button's badge: the hints left; at none "+" where a press opens the
// free-hint offer, "0" where the press can only say how the next hint comes.
std::string BadgeText(int hints);

std::string NoHintsText(bool chinese);   // hints are out: how the next one comes
std::string HintGivenText(bool chinese); // a win gave one

}  // namespace WinHints
